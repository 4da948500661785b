"""Shared pieces of the start-up and idle benchmarks: a private Xvfb display, a copy of the
program in a folder of its own (so its kmd1.ini is its own), a working folder with a valid
timetable, and the first-paint probe's report."""

import os
import shutil
import subprocess
import tempfile
import time


def start_xvfb():
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    return proc, ":" + display


def timetable_bytes():
    lines = ["v22"] + ["-"] * 324 + ["---"] * 9
    return b"".join(line.encode() + b"\r\n" for line in lines)


class Sandbox:
    """A temporary folder holding bin/<program> and a working folder wd/ with kmd.kmd."""

    def __init__(self, executable):
        self.root = tempfile.mkdtemp(prefix="kmd-bench-")
        self.bin = os.path.join(self.root, "bin")
        self.wd = os.path.join(self.root, "wd")
        os.makedirs(self.bin)
        os.makedirs(self.wd)
        self.exe = os.path.join(self.bin, os.path.basename(executable))
        shutil.copy2(executable, self.exe)
        with open(os.path.join(self.wd, "kmd.kmd"), "wb") as f:
            f.write(timetable_bytes())

    def cleanup(self):
        shutil.rmtree(self.root, ignore_errors=True)


def environment(display, quit_after_paint):
    env = dict(os.environ)
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", KMD_FIRST_PAINT_PROBE="1")
    env.pop("QT_QPA_PLATFORMTHEME", None)
    env.pop("KMD_FIRST_PAINT_QUIT", None)
    if quit_after_paint:
        env["KMD_FIRST_PAINT_QUIT"] = "1"
    return env


def parse_probe(text):
    figures = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] in ("first-paint-ms", "first-paint-clock-ns", "peak-rss-kb"):
            figures[parts[0]] = float(parts[1])
    return figures


def run_to_first_paint(exe, cwd, display, timeout=60):
    """Starts exe, lets it quit at its first paint; returns (ms from spawn, ms by the probe's
    process-start origin, peak RSS in KiB)."""
    spawn_ns = time.monotonic_ns()
    done = subprocess.run([exe], cwd=cwd, env=environment(display, True), timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    figures = parse_probe(done.stderr)
    if "first-paint-clock-ns" not in figures:
        raise RuntimeError("%s reported no first paint (exit %d):\n%s" % (exe, done.returncode, done.stderr))
    spawn_ms = (figures["first-paint-clock-ns"] - spawn_ns) / 1e6
    return spawn_ms, figures["first-paint-ms"], figures.get("peak-rss-kb", 0.0)
