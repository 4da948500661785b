#!/usr/bin/env python3
"""Idle benchmark: with the main window open and nothing happening, how often the program wakes
(context switches per second) and how much CPU time it spends over ten seconds.

usage: bench_idle.py <kortelmund> [seconds]"""

import os
import subprocess
import sys
import time

import benchlib


def wakeups(pid):
    total = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split()[1])
    # Threads (Qt's XCB event reader, dbus) wake too; count them all.
    for tid in os.listdir("/proc/%d/task" % pid):
        if int(tid) == pid:
            continue
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def cpu_ms(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)
    return ticks * 1000.0 / os.sysconf("SC_CLK_TCK")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    xvfb, display = benchlib.start_xvfb()
    box = benchlib.Sandbox(sys.argv[1])
    proc = subprocess.Popen([box.exe], cwd=box.wd, env=benchlib.environment(display, False),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        for line in proc.stderr:
            if line.startswith("peak-rss-kb"):
                break
        time.sleep(1.0)  # let the first paints and the clocks' first ticks settle
        w0, c0, t0 = wakeups(proc.pid), cpu_ms(proc.pid), time.monotonic()
        time.sleep(seconds)
        w1, c1, t1 = wakeups(proc.pid), cpu_ms(proc.pid), time.monotonic()
        span = t1 - t0
        print("idle over %.1f s: %.1f wake-ups per second (all threads), CPU %.0f ms (%.2f %%)"
              % (span, (w1 - w0) / span, c1 - c0, 100.0 * (c1 - c0) / (span * 1000.0)))
    finally:
        proc.terminate()
        proc.wait(timeout=10)
        box.cleanup()
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
