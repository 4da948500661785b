#!/usr/bin/env python3
"""Idle benchmark: with the main window open and nothing happening, how often the program wakes
(context switches per second, every thread counted, and each thread's share) and how much CPU
time it spends, beside two yardsticks of the same size: a minimal Qt window, which never paints
again once shown, and the same window with a small face that changes once a second as the
program's clocks do (one frame a second: Qt's own cost of the ticks on this display). On a private
Xvfb display, or with --wayland on a private weston with its headless back end, which has no
pointer: the pointer is over none of the windows. Weston draws with pixman, which hands a frame's
buffer back to the program as soon as the next one comes and tells it that the frame is shown at
its next repaint, two answers a frame; with --gl it draws with OpenGL, which hands the buffer back
in that repaint, one answer a frame.

usage: bench_idle.py [--wayland [--gl]] <kortelmund> [seconds] [minimal_window
                     [minimal_ticking_window]]

seconds defaults to 10; the yardsticks to the ones in bench/ beside the program's bin/ folder.
--wayland needs Debian's weston and qt6-wayland."""

import os
import shutil
import sys
import time

import benchlib


def idle(exe, display, wayland, seconds):
    box = benchlib.Sandbox(exe)
    try:
        proc = benchlib.start_shown(box, display, wayland)
        try:
            # Let the first paints, the clocks' first ticks and the work after them settle.
            time.sleep(1.5)
            threads = {}
            rate, cpu = benchlib.measure_idle(proc.pid, seconds, threads)
            return rate, cpu, threads
        finally:
            benchlib.stop(proc)
    finally:
        box.cleanup()


def main():
    args = sys.argv[1:]
    wayland_asked = "--wayland" in args
    renderer = "gl" if "--gl" in args else "pixman"
    args = [a for a in args if a not in ("--wayland", "--gl")]
    if not args:
        print(__doc__)
        return 2
    program = args[0]
    seconds = float(args[1]) if len(args) > 1 else 10.0
    bench = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "bench")
    minimal = args[2] if len(args) > 2 else os.path.join(bench, "minimal_window")
    ticking = args[3] if len(args) > 3 else os.path.join(bench, "minimal_ticking_window")
    subjects = [("kortelmund", program)] + [
        (name, exe) for name, exe in (("minimal window", minimal), ("ticking window", ticking))
        if os.path.exists(exe)]
    if wayland_asked:
        server, run, wayland = benchlib.start_weston(renderer)
        display = None
    else:
        server, display = benchlib.start_xvfb()
        run, wayland = None, None
    try:
        print("idle over %.1f s on %s, the pointer over none of the windows" % (
            seconds, "Wayland (weston, headless, %s)" % renderer if wayland else "X11 (Xvfb)"))
        for name, exe in subjects:
            rate, cpu, threads = idle(exe, display, wayland, seconds)
            shares = ", ".join("%s %.2f" % ("main thread" if t == "main" else t, r)
                               for t, r in sorted(threads.items(),
                                                  key=lambda kv: (kv[0] != "main", kv[0])))
            print("%-16s %5.2f wake-ups a second (%s), CPU %.2f %%" % (name, rate, shares, cpu))
    finally:
        server.terminate()
        server.wait()
        if run:
            shutil.rmtree(run, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
