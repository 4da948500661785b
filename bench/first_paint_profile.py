#!/usr/bin/env python3
"""Where a program's main thread spends its time up to its first paint: the program runs under
`perf record` with call graphs on a private Xvfb, and only the main thread's samples taken before
the first paint that the program reports are kept. Prints the frames that take the most of them
(each sample counts once for every frame on its stack), or, given a frame, what it calls.

usage: first_paint_profile.py <program> [runs] [frame] [lines]

runs defaults to 10 and lines to 40; frame is a function name as perf prints it, such as
TForm1::TForm1 or QWidgetRepaintManager::paintAndFlush. Needs perf (Debian's linux-perf) and the
right to use it (kernel.perf_event_paranoid at 2 or below). perf slows the program down, so the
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


def main_thread_stacks(box, display, data):
    """The main thread's stacks (innermost frame first) from one run, up to its first paint."""
    env = benchlib.environment(display, True)
    done = subprocess.run(["perf", "record", "-q", "-k", "CLOCK_MONOTONIC", "-F", str(FREQUENCY),
                           "--call-graph", "dwarf,32768", "-o", data, box.exe],
                          cwd=box.wd, env=env, capture_output=True, text=True, timeout=120)
    paint_ns = benchlib.parse_probe(done.stderr).get("first-paint-clock-ns")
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
        if int(header.group(3)) * 10**9 + int(header.group(4)) > paint_ns:
            continue
        frames = []
        for line in lines[1:]:
            parts = line.split(None, 1)
            if len(parts) == 2 and "[kernel.kallsyms]" not in parts[1]:
                frames.append(re.sub(r"\+0x[0-9a-f]+", "", parts[1]).split(" (")[0])
        stacks.append(frames)
    return stacks


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    if not shutil.which("perf"):
        print("needs perf: apt-get install linux-perf")
        return 2
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    frame = sys.argv[3] if len(sys.argv) > 3 else None
    lines = int(sys.argv[4]) if len(sys.argv) > 4 else 40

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
                    stacks += main_thread_stacks(box, display, data)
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
    print("%s: %d runs, %.0f main-thread samples a run up to the first paint (%d a second)"
          % (os.path.basename(program), runs, total, FREQUENCY))
    if frame:
        print("%s: in %.0f samples a run; what it calls:" % (frame, sum(counts.values()) / runs))
    print("%10s %7s  %s" % ("a run", "share", "frame"))
    for name, count in counts.most_common(lines):
        print("%10.1f %6.1f%%  %s" % (count / runs, 100.0 * count / len(stacks), name[:110]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
