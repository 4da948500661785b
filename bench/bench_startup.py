#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the main window's first paint, and peak
memory by then, for the program and for a minimal Qt Widgets window, run alternately on one
private Xvfb display. Prints medians and the ratio of the two.

usage: bench_startup.py <kortelmund> <minimal_window> [runs] [minimal_text_window]

With the third program (the minimal window with one line of text) it also prints the ratio
against that one: the part of the start-up that any window drawing text pays for its fonts."""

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
    if len(sys.argv) > 4:
        boxes["minimal + text"] = benchlib.Sandbox(sys.argv[4])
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
    print("%-16s %22s %22s %16s" % ("", "spawn->paint ms", "proc start->paint ms", "peak RSS KiB"))
    for name, rows in results.items():
        spawn = [r[0] for r in rows]
        probe = [r[1] for r in rows]
        rss = [r[2] for r in rows]
        summary[name] = (statistics.median(spawn), statistics.median(probe), max(rss))
        print("%-16s %8.1f (%6.1f-%6.1f) %8.1f (%6.1f-%6.1f) %16d" % (
            name, summary[name][0], min(spawn), max(spawn),
            summary[name][1], min(probe), max(probe), summary[name][2]))
    app, base = summary["kortelmund"], summary["minimal window"]
    print("ratio kortelmund / minimal: time %.2f (spawn) %.2f (probe), peak memory %.2f"
          % (app[0] / base[0], app[1] / base[1], app[2] / base[2]))
    if "minimal + text" in summary:
        text = summary["minimal + text"]
        print("ratio kortelmund / minimal + text: time %.2f (spawn) %.2f (probe), peak memory %.2f"
              % (app[0] / text[0], app[1] / text[1], app[2] / text[2]))
    print("target: within 1.50 for time and memory")
    return 0


if __name__ == "__main__":
    sys.exit(main())
