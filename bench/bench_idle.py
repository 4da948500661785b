#!/usr/bin/env python3
"""Idle benchmark: with the main window open and nothing happening, how often the program wakes
(context switches per second) and how much CPU time it spends over ten seconds.

usage: bench_idle.py <kortelmund> [seconds]"""

import sys
import time

import benchlib


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    xvfb, display = benchlib.start_xvfb()
    box = benchlib.Sandbox(sys.argv[1])
    proc = benchlib.start_shown(box, display)
    try:
        time.sleep(1.0)  # let the first paints and the clocks' first ticks settle
        rate, cpu = benchlib.measure_idle(proc.pid, seconds)
        print("idle over %.1f s: %.1f wake-ups per second (all threads), CPU %.2f %%"
              % (seconds, rate, cpu))
    finally:
        benchlib.stop(proc)
        box.cleanup()
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
