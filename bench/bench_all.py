#!/usr/bin/env python3
"""Every speed figure of the program beside its yardstick, in one run: idle wake-ups (shown,
hidden to the tray, minimised), start-up to the window mapped and to the first paint, peak memory
at the first paint, and the timetable file's read and write (printed as bench_timetablefile
prints them). Programs and their yardsticks run alternately on one private Xvfb display, since
the machine's speed drifts; ratios are taken within a round.

usage: bench_all.py <build dir> [rounds] [start-ups a round] [idle seconds]

The build dir holds bin/kortelmund, bench/minimal_window, bench/minimal_text_window,
bench/minimal_menu_window, bench/minimal_faces_window, bench/first_frame_watch and
bench/bench_timetablefile. The start-up targets are judged against minimal_faces_window, the
yardstick: a window of the main window's size with a menu bar and one line of text in each face
and size that the main window's first screen draws, which is the least a window that draws that
screen's texts pays. The same window with its line in one face (minimal_menu_window, the floor
before), without the menu bar (minimal_text_window) and the bare window (minimal_window) are
printed beside it.

The first paint is measured twice. The programs' own probe reports the window's first exposure
and its first paint as Qt sees them, and the peak resident memory then (VmHWM). first_frame_watch
sees every program alike from the X server's side, without the probe: from its spawn of the
program to the server's map of the first window and to the first change of that window's
contents (X DAMAGE), reading the peak memory from /proc as the change is reported. Needs Xvfb,
xdotool and trayer (Debian: xvfb, xdotool, trayer), and libxcb-damage0-dev for the watcher."""

import os
import statistics
import subprocess
import sys
import time

import benchlib

TITLE = "Kortelmund v 2.2"
CLIENT_HEIGHT = 507
FREE_SPOT = (760, 300)  # client pixels where only the background picture lies
MINIMISE_BUTTON = (532, 448)  # the middle of "Свернуть"

TARGETS = {
    "idle shown": ("<= 2.5 a second", lambda v: v <= 2.5),
    "idle tray": ("~0", lambda v: v <= 0.5),
    "idle minimised": ("~0", lambda v: v <= 0.5),
    "paint": ("<= 1.05x", lambda r: r <= 1.05),
    "map->paint": ("<= 1.20x", lambda r: r <= 1.20),
    "rss": ("<= 1.02x", lambda r: r <= 1.02),
}
YARDSTICK = "faces"


def xdotool(display, *args):
    env = dict(os.environ, DISPLAY=display)
    done = subprocess.run(["xdotool"] + [str(a) for a in args], env=env, capture_output=True,
                          text=True, timeout=30)
    return done.stdout


def window_of(display, title, visible_only=True):
    args = ["search"] + (["--onlyvisible"] if visible_only else []) + ["--name", "^%s$" % title]
    ids = xdotool(display, *args).split()
    return ids[0] if ids else None


def wait_for_window(display, title, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        wid = window_of(display, title)
        if wid:
            return wid
        time.sleep(0.05)
    raise RuntimeError("no window named %r appeared" % title)


def menu_bar_height(display, wid):
    shell = dict(line.split("=", 1) for line in
                 xdotool(display, "getwindowgeometry", "--shell", wid).split())
    return int(shell["HEIGHT"]) - CLIENT_HEIGHT


def point_at_client(display, wid, spot, click=False):
    top = menu_bar_height(display, wid)
    xdotool(display, "mousemove", "--window", wid, spot[0], top + spot[1])
    if click:
        xdotool(display, "click", "1")


def idle_of_program(box, display, state, seconds):
    """Wake-ups a second and CPU share of the program in one state: shown with the pointer on
    it, hidden to the tray, or minimised (no notification area)."""
    trayer = None
    if state == "tray":
        trayer = subprocess.Popen(["trayer", "--edge", "bottom", "--SetDockType", "true"],
                                  env=dict(os.environ, DISPLAY=display),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)  # the notification area claims its selection
    proc = benchlib.start_shown(box, display)
    try:
        wid = wait_for_window(display, TITLE)
        if state == "shown":
            point_at_client(display, wid, FREE_SPOT)
        else:
            point_at_client(display, wid, MINIMISE_BUTTON, click=True)
        time.sleep(1.0)  # let the first paints, the clocks' first ticks and the minimise settle
        if state == "tray" and window_of(display, TITLE):
            print("warning: the window did not go to the tray", file=sys.stderr)
        threads = {}
        woken, cpu = benchlib.measure_idle(proc.pid, seconds, threads)
        return woken, cpu, threads
    finally:
        benchlib.stop(proc)
        if trayer:
            trayer.terminate()
            trayer.wait()


def idle_of_reference(box, display, seconds):
    proc = benchlib.start_shown(box, display)
    try:
        wid = wait_for_window(display, "minimal")
        point_at_client(display, wid, FREE_SPOT)
        time.sleep(1.0)
        return benchlib.measure_idle(proc.pid, seconds)
    finally:
        benchlib.stop(proc)


def start_ups(boxes, display, runs, watcher):
    # The pointer away from where the windows appear, as when a program is started from elsewhere.
    xdotool(display, "mousemove", 1279, 1023)
    results = {name: [] for name in boxes}
    # One warm-up run each, so the file cache is as warm for the first as for the last run.
    for box in boxes.values():
        benchlib.run_to_first_paint(box.exe, box.wd, display)
    for _ in range(runs):
        for name, box in boxes.items():
            results[name].append(benchlib.run_to_first_paint(box.exe, box.wd, display))
    if watcher:
        for i in range(runs):
            for name, box in boxes.items():
                results[name][i].update(benchlib.run_watched(watcher, box.exe, box.wd, display))
    medians = {}
    for name, rows in results.items():
        # The peak memory is the highest of the round; the rest of what was resident, the median.
        medians[name] = {key: (max(r[key] for r in rows) if key in ("rss", "watched rss")
                               else statistics.median(r[key] for r in rows))
                         for key in rows[0]}
        if "spawn->map" in medians[name]:
            medians[name]["map->paint"] = statistics.median(r["spawn->paint"] - r["spawn->map"]
                                                            for r in rows)
    return medians


def spread(values, fmt):
    if not values:
        return "-"
    if len(values) == 1:
        return fmt % values[0]
    return (fmt + " (" + fmt + "-" + fmt + ")") % (statistics.median(values), min(values),
                                                  max(values))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    paths = {
        "kortelmund": os.path.join(build, "bin", "kortelmund"),
        "minimal": os.path.join(build, "bench", "minimal_window"),
        "text": os.path.join(build, "bench", "minimal_text_window"),
        "menu": os.path.join(build, "bench", "minimal_menu_window"),
        "faces": os.path.join(build, "bench", "minimal_faces_window"),
    }
    files_bench = os.path.join(build, "bench", "bench_timetablefile")
    watcher = os.path.abspath(os.path.join(build, "bench", "first_frame_watch"))
    if not os.path.exists(watcher):
        print("%s is not built: no figures from the X server's side" % watcher, file=sys.stderr)
        watcher = None

    xvfb, display = benchlib.start_xvfb()
    boxes = {name: benchlib.Sandbox(path) for name, path in paths.items()}
    rows = []  # one dict of figures a round
    files_output = []
    try:
        for r in range(rounds):
            figures = {}
            for state in ("shown", "tray", "minimised"):
                figures["idle " + state] = idle_of_program(boxes["kortelmund"], display, state,
                                                           seconds)
            figures["idle reference"] = idle_of_reference(boxes["menu"], display, seconds)
            figures["start"] = start_ups(boxes, display, runs, watcher)
            rows.append(figures)
            if os.path.exists(files_bench):
                done = subprocess.run([files_bench], capture_output=True, text=True, timeout=600)
                files_output.append(done.stdout.rstrip("\n") + done.stderr.rstrip("\n"))
            print("round %d of %d done" % (r + 1, rounds), file=sys.stderr)
    finally:
        for box in boxes.values():
            box.cleanup()
        xvfb.terminate()
        xvfb.wait()

    print("%d round(s): %d start-ups of each program a round, alternately, with its probe and "
          "again under first_frame_watch; idle over %.0f s a state" % (rounds, runs, seconds))
    print("figures: median of the rounds (min-max); a start-up figure is the median of its "
          "round, peak memory the highest")
    print("yardstick: minimal_faces_window (a menu bar and one line of text in each face of the "
          "first screen); beside it minimal_menu_window (the line in one face), "
          "minimal_text_window (no menu bar), minimal_window (bare)")
    header = "%-44s %-22s %-22s %-22s %s" % ("measure", "kortelmund", "yardstick", "ratio", "target")
    print(header)
    print("-" * len(header))

    def line(name, program, reference, ratio, key, fmt="%.1f"):
        target, met = TARGETS.get(key, ("", None))
        verdict = ""
        if met is not None:
            judged = ratio if ratio else program
            verdict = " met" if all(met(v) for v in judged) else " NOT MET"
        print("%-44s %-22s %-22s %-22s %s%s" % (
            name, spread(program, fmt) if program else "",
            spread(reference, fmt) if reference else "", spread(ratio, "%.2f") if ratio else "",
            target, verdict))

    for state, label in (("shown", "wake-ups a second, shown"),
                         ("tray", "wake-ups a second, hidden to the tray"),
                         ("minimised", "wake-ups a second, minimised")):
        line(label, [f["idle " + state][0] for f in rows],
             [f["idle reference"][0] for f in rows] if state == "shown" else None, None,
             "idle " + state)
    threads = sorted({name for f in rows for name in f["idle shown"][2]},
                     key=lambda n: (n != "main", n))
    for name in threads:
        line("   shown: the %s thread" % name if name == "main" else "   shown: %s" % name,
             [f["idle shown"][2].get(name, 0.0) for f in rows], None, None, "", "%.2f")
    line("CPU %, shown", [f["idle shown"][1] for f in rows],
         [f["idle reference"][1] for f in rows], None, "", "%.2f")

    others = (("menu", "   against minimal_menu_window"),
              ("text", "   against minimal_text_window"),
              ("minimal", "   against minimal_window"))

    def start_row(label, key, target_key, fmt="%.1f", beside=True):
        program = [f["start"]["kortelmund"].get(key) for f in rows]
        if None in program:
            print("%-44s (not reported by this build)" % label)
            return
        for floor, suffix in ((YARDSTICK, ""),) + (others if beside else ()):
            reference = [f["start"][floor][key] for f in rows]
            ratios = [p / q if q else 0.0 for p, q in zip(program, reference)]
            line(suffix or label, program if not suffix else [], reference, ratios,
                 target_key if not suffix else "", fmt)

    print("as the probes report (Qt's exposure of the window, its first paint, VmHWM then):")
    start_row("start-up to the window exposed, ms", "spawn->map", "")
    start_row("start-up to the first paint, ms", "spawn->paint", "paint")
    start_row("exposed to the first paint, ms", "map->paint", "")
    start_row("peak memory at the first paint, KiB", "rss", "rss", "%.0f")
    if watcher:
        print("as the X server sees it (first_frame_watch: the map, the first X DAMAGE, /proc):")
        start_row("start-up to the window mapped, ms", "watched map", "")
        start_row("start-up to the first paint, ms", "watched paint", "paint")
        start_row("mapped to the first paint, ms", "watched map->paint", "map->paint")
        start_row("peak memory at the first paint, KiB", "watched rss", "rss", "%.0f")
        for key, label in (("anon", "anonymous (heap, stacks)"), ("file", "files (code, fonts)"),
                           ("shmem", "shared (the window's pixels)")):
            start_row("   resident then: " + label + ", KiB", key, "", "%.0f", beside=False)

    for r, text in enumerate(files_output):
        print("timetable file read and write (bench_timetablefile), round %d:" % (r + 1))
        for out in text.splitlines():
            print("  " + out)
    if not os.path.exists(files_bench):
        print("timetable file read and write: %s is not built" % files_bench)
    return 0


if __name__ == "__main__":
    sys.exit(main())
