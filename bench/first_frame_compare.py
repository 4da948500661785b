#!/usr/bin/env python3
"""Compares the main window's first screen as two builds of the program show it, pixel for pixel:
each is started on a private Xvfb display of its own with the same timetable and the same frozen clock
(faketime), and its window is read back from the X server once it has painted and settled. A
change meant to make the first frame cheaper must leave every pixel of it as it was.

usage: first_frame_compare.py <program A> <program B> [out dir] [frozen time]

Prints the number of differing pixels and leaves a.png, b.png (and diff.png where they differ)
in the out dir. Needs Xvfb, xdotool, faketime and ImageMagick (import, compare)."""

import os
import subprocess
import sys
import time

import benchlib

TITLE = "Kortelmund v 2.2"


def window_of(display):
    env = dict(os.environ, DISPLAY=display)
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE],
                          env=env, capture_output=True, text=True, timeout=30)
    ids = done.stdout.split()
    return ids[0] if ids else None


def shot(exe, frozen, out):
    # A display of its own: no window of the other program's lingers on it.
    xvfb, display = benchlib.start_xvfb()
    box = benchlib.Sandbox(exe)
    env = benchlib.environment(display, False)
    # The clocks' face and the day shown come from the frozen wall clock; the event loop keeps
    # the machine's own steady clock.
    env.update(DONT_FAKE_MONOTONIC="1")
    proc = subprocess.Popen(["faketime", "-f", frozen, box.exe], cwd=box.wd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        for _ in range(200):
            window = window_of(display)
            if window:
                break
            time.sleep(0.05)
        if not window:
            raise RuntimeError("%s showed no window" % exe)
        time.sleep(1.5)  # the frames after the first, if any, have come
        subprocess.run(["import", "-window", window, out], env=dict(os.environ, DISPLAY=display),
                       check=True, timeout=30)
    finally:
        benchlib.stop(proc)
        box.cleanup()
        xvfb.terminate()
        xvfb.wait()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    out = sys.argv[3] if len(sys.argv) > 3 else "."
    frozen = sys.argv[4] if len(sys.argv) > 4 else "2027-01-05 10:08:07"
    os.makedirs(out, exist_ok=True)
    a, b = os.path.join(out, "a.png"), os.path.join(out, "b.png")
    shot(os.path.abspath(sys.argv[1]), frozen, a)
    shot(os.path.abspath(sys.argv[2]), frozen, b)
    done = subprocess.run(["compare", "-metric", "AE", a, b, os.path.join(out, "diff.png")],
                          capture_output=True, text=True)
    differing = done.stderr.strip()
    print("differing pixels: %s" % differing)
    return 0 if differing == "0" else 1


if __name__ == "__main__":
    sys.exit(main())
