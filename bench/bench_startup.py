#!/usr/bin/env python3
"""Start-up benchmark: time from process start until the main window is mapped and until its
first paint, and peak memory by then, for the program and for a minimal Qt Widgets window, run
alternately on one private Xvfb display. Prints medians and the ratio of the two.

usage: bench_startup.py <kortelmund> <minimal_window> [runs] [minimal_menu_window]

It also prints the ratios against the yardstick, minimal_faces_window (the window with a menu bar
and one line of text in each face and size of the main window's first screen: the least a window
that draws those texts pays), where it is built beside minimal_window; against the minimal window
with a menu bar and one line of text in one face: the one named, or else minimal_menu_window; and
against minimal_text_window (the line of text without the menu bar) where that is built. The
targets are judged against the yardstick; bench_all.py adds the figures from the X server's side."""

import os
import statistics
import sys

import benchlib


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    program, minimal = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    xvfb, display = benchlib.start_xvfb()
    boxes = {"kortelmund": benchlib.Sandbox(program), "minimal window": benchlib.Sandbox(minimal)}
    folder = os.path.dirname(minimal)
    floor = sys.argv[4] if len(sys.argv) > 4 else os.path.join(folder, "minimal_menu_window")
    text = os.path.join(folder, "minimal_text_window")
    faces = os.path.join(folder, "minimal_faces_window")
    for name, path in (("menu + text", floor), ("minimal + text", text), ("faces", faces)):
        if os.path.exists(path):
            boxes[name] = benchlib.Sandbox(path)
    results = {name: [] for name in boxes}
    try:
        # One warm-up run each, so the file cache is as warm for the first as for the last run.
        for box in boxes.values():
            benchlib.run_to_first_paint(box.exe, box.wd, display)
        for _ in range(runs):
            for name, box in boxes.items():
                results[name].append(benchlib.run_to_first_paint(box.exe, box.wd, display))
    finally:
        for box in boxes.values():
            box.cleanup()
        xvfb.terminate()
        xvfb.wait()

    summary = {}
    print("%d runs each, alternately; medians (min-max)" % runs)
    print("%-16s %22s %22s %22s %16s" % ("", "spawn->map ms", "spawn->paint ms",
                                         "proc start->paint ms", "peak RSS KiB"))
    for name, rows in results.items():
        columns = [[r.get(key, 0.0) for r in rows] for key in ("spawn->map", "spawn->paint",
                                                              "start->paint")]
        rss = max(r["rss"] for r in rows)
        summary[name] = [statistics.median(c) for c in columns] + [rss]
        print("%-16s" % name + "".join(" %8.1f (%6.1f-%6.1f)" % (statistics.median(c), min(c), max(c))
                                       for c in columns) + " %16d" % rss)
    app = summary["kortelmund"]
    for name, label in (("minimal window", "minimal"), ("minimal + text", "minimal + text"),
                        ("menu + text", "menu + text"), ("faces", "faces (the yardstick)")):
        if name not in summary:
            continue
        base = summary[name]
        map_ratio = "%.2f" % (app[0] / base[0]) if base[0] else "-"
        print("ratio kortelmund / %s: map %s (spawn), paint %.2f (spawn) %.2f (probe), "
              "peak memory %.2f" % (label, map_ratio, app[1] / base[1], app[2] / base[2],
                                    app[3] / base[3]))
    print("targets against the faces window: first paint within 1.05, peak memory within 1.02")
    return 0


if __name__ == "__main__":
    sys.exit(main())
