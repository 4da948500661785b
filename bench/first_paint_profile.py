#!/usr/bin/env python3
"""Where a program's main thread spends its time up to its first paint: the program runs under
`perf record` with call graphs on a private Xvfb, and only the main thread's samples taken before
the first paint that the program reports are kept. Prints the frames that take the most of them
(each sample counts once for every frame on its stack), or, given a frame, what it calls.

usage: first_paint_profile.py [--from-map] <program> [runs] [frame] [lines]

runs defaults to 10 and lines to 40; frame is a function name as perf prints it, such as
TForm1::TForm1 or QWidgetRepaintManager::paintAndFlush. Needs perf (Debian's linux-perf) and the
right to use it (kernel.perf_event_paranoid at 2 or below). With --from-map only the samples from
the window's first exposure on are kept: what the program does between its map and its first
paint. perf slows the program down, so the
figures are shares, not timings."""

import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

import benchlib

FREQUENCY = 20000  # samples a second
HEADER = re.compile(r"\s*\S.*?\s+(\d+)/(\d+)\s+(\d+)\.(\d+):")


def main_thread_stacks(box, display, data, from_map=False):
    """The main thread's stacks (innermost frame first) from one run, up to its first paint, and
    from the window's first exposure on if from_map."""
    env = benchlib.environment(display, True)
    done = subprocess.run(["perf", "record", "-q", "-k", "CLOCK_MONOTONIC", "-F", str(FREQUENCY),
                           "--call-graph", "dwarf,32768", "-o", data, box.exe],
                          cwd=box.wd, env=env, capture_output=True, text=True, timeout=120)
    probe = benchlib.parse_probe(done.stderr)
    paint_ns = probe.get("first-paint-clock-ns")
    start_ns = probe.get("window-mapped-clock-ns", 0) if from_map else 0
    if paint_ns is None:
        raise RuntimeError("%s reported no first paint:\n%s" % (box.exe, done.stderr))
    fields = "comm,pid,tid,time,ip,sym,dso"
    script = subprocess.run(["perf", "script", "-i", data, "-F", fields, "--ns"],
                            capture_output=True, text=True, check=True).stdout
    stacks = []
    for sample in script.split("\n\n"):
        lines = sample.strip("\n").split("\n")
        header = HEADER.match(lines[0]) if lines else None
        if not header or header.group(1) != header.group(2):
            continue  # not a sample, or another thread's
        if not start_ns <= int(header.group(3)) * 10**9 + int(header.group(4)) <= paint_ns:
            continue
        frames = []
        for line in lines[1:]:
            parts = line.split(None, 1)
            if len(parts) == 2 and "[kernel.kallsyms]" not in parts[1]:
                frames.append(re.sub(r"\+0x[0-9a-f]+", "", parts[1]).split(" (")[0])
        stacks.append(frames)
    return stacks


def main():
    args = sys.argv[1:]
    from_map = "--from-map" in args
    args = [a for a in args if a != "--from-map"]
    if not args:
        print(__doc__)
        return 2
    if not shutil.which("perf"):
        print("needs perf: apt-get install linux-perf")
        return 2
    program = args[0]
    runs = int(args[1]) if len(args) > 1 else 10
    frame = args[2] if len(args) > 2 else None
    lines = int(args[3]) if len(args) > 3 else 40

    box = benchlib.Sandbox(program)
    stacks = []
    try:
        xvfb, display = benchlib.start_xvfb()
        try:
            for _ in range(3):  # warm the file cache
                benchlib.run_to_first_paint(box.exe, box.wd, display)
            with tempfile.TemporaryDirectory() as folder:
                data = os.path.join(folder, "perf.data")
                for _ in range(runs):
                    stacks += main_thread_stacks(box, display, data, from_map)
        finally:
            xvfb.terminate()
            xvfb.wait()
    finally:
        box.cleanup()

    counts = collections.Counter()
    if frame:
        for frames in stacks:
            if frame in frames:
                # The outermost call of the frame, so that recursion counts once.
                at = len(frames) - 1 - frames[::-1].index(frame)
                counts[frames[at - 1] if at > 0 else "(the frame itself)"] += 1
    else:
        for frames in stacks:
            counts.update(set(frames) - {"[unknown]"})
    total = len(stacks) / runs
    print("%s: %d runs, %.0f main-thread samples a run %s the first paint (%d a second)"
          % (os.path.basename(program), runs, total,
             "from the map to" if from_map else "up to", FREQUENCY))
    if frame:
        print("%s: in %.0f samples a run; what it calls:" % (frame, sum(counts.values()) / runs))
    print("%10s %7s  %s" % ("a run", "share", "frame"))
    for name, count in counts.most_common(lines):
        print("%10.1f %6.1f%%  %s" % (count / runs, 100.0 * count / len(stacks), name[:110]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
