"""Shared pieces of the start-up and idle benchmarks: a private Xvfb display, a copy of the
program in a folder of its own (so its kmd1.ini is its own), a working folder with a valid
timetable, the first-paint probe's report and the wake-ups of a running process."""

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


def start_weston(renderer="pixman"):
    """A private Wayland compositor: Debian's weston with its headless back end and no input
    device, so no pointer is over any window; it draws with pixman, or given renderer="gl" with
    OpenGL (Mesa's llvmpipe without a GPU). Returns the process, the folder it runs in (remove it
    after the process has ended) and the environment a Wayland client needs for it."""
    run = tempfile.mkdtemp(prefix="kmd-bench-wayland-")
    os.chmod(run, 0o700)
    proc = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-" + renderer,
                             "--width=1280", "--height=1024", "--socket=kmd-bench",
                             "--idle-time=0", "--log=" + os.path.join(run, "weston.log")],
                            env=dict(os.environ, XDG_RUNTIME_DIR=run),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(os.path.join(run, "kmd-bench")):
            break
        time.sleep(0.1)
    else:
        proc.terminate()
        proc.wait()
        shutil.rmtree(run, ignore_errors=True)
        raise RuntimeError("weston did not start")
    return proc, run, {"XDG_RUNTIME_DIR": run, "WAYLAND_DISPLAY": "kmd-bench",
                       "QT_QPA_PLATFORM": "wayland"}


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
        try:
            shutil.copy2(executable, self.exe)
            with open(os.path.join(self.wd, "kmd.kmd"), "wb") as f:
                f.write(timetable_bytes())
        except BaseException:
            self.cleanup()
            raise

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


PROBE_KEYS = ("window-mapped-ms", "window-mapped-clock-ns", "first-paint-ms",
              "first-paint-clock-ns", "peak-rss-kb")


def parse_probe(text):
    figures = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] in PROBE_KEYS:
            figures[parts[0]] = float(parts[1])
    return figures


def run_to_first_paint(exe, cwd, display, timeout=60):
    """Starts exe, lets it quit at its first paint; returns a dict of milliseconds from the
    harness's spawn ("spawn->map", "spawn->paint") and from the kernel's process start time
    ("start->map", "start->paint"), and the peak resident memory ("rss", KiB). A program whose
    probe does not report the map has no map figures."""
    spawn_ns = time.monotonic_ns()
    done = subprocess.run([exe], cwd=cwd, env=environment(display, True), timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    figures = parse_probe(done.stderr)
    if "first-paint-clock-ns" not in figures:
        raise RuntimeError("%s reported no first paint (exit %d):\n%s" % (exe, done.returncode, done.stderr))
    result = {
        "spawn->paint": (figures["first-paint-clock-ns"] - spawn_ns) / 1e6,
        "start->paint": figures["first-paint-ms"],
        "rss": figures.get("peak-rss-kb", 0.0),
    }
    if "window-mapped-clock-ns" in figures:
        result["spawn->map"] = (figures["window-mapped-clock-ns"] - spawn_ns) / 1e6
        result["start->map"] = figures["window-mapped-ms"]
    return result


def run_watched(watcher, exe, cwd, display, timeout=60):
    """Starts exe under first_frame_watch, which sees its first window from the X server's side
    (the map, the first change of its contents by X DAMAGE) and reads its peak memory from
    /proc as that change is reported; returns milliseconds from the watcher's spawn of the
    program ("watched map", "watched paint", "watched map->paint") and KiB ("watched rss" and
    what was resident then: "anon", "file", "shmem"). The program's own probe is off."""
    env = environment(display, False)
    env.pop("KMD_FIRST_PAINT_PROBE", None)
    for _ in range(3):
        done = subprocess.run([watcher, exe], cwd=cwd, env=env, timeout=timeout,
                              capture_output=True, text=True)
        # On a busy machine the server now and then refuses a connection: try that once more.
        if done.returncode != 2:
            break
    figures = {}
    for line in done.stdout.splitlines():
        parts = line.split()
        if len(parts) == 2:
            figures[parts[0]] = float(parts[1])
    if done.returncode != 0 or "watched-paint-ms" not in figures:
        raise RuntimeError("%s under %s saw no first frame (exit %d):\n%s"
                           % (exe, watcher, done.returncode, done.stderr))
    return {
        "watched map": figures["watched-map-ms"],
        "watched paint": figures["watched-paint-ms"],
        "watched map->paint": figures["watched-paint-ms"] - figures["watched-map-ms"],
        "watched rss": figures["watched-peak-rss-kb"],
        "anon": figures["watched-rss-anon-kb"],
        "file": figures["watched-rss-file-kb"],
        "shmem": figures["watched-rss-shmem-kb"],
    }


def context_switches_by_thread(pid):
    """Voluntary and involuntary context switches so far of each thread of the process, by
    thread id, with the thread's name."""
    counts = {}
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except FileNotFoundError:
        return counts
    for tid in tids:
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
            total = 0
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
            counts[int(tid)] = (name, total)
        except (FileNotFoundError, ProcessLookupError):
            pass
    return counts


def context_switches(pid):
    """Voluntary and involuntary context switches of every thread of the process, so far."""
    # Threads (Qt's XCB event reader, D-Bus, the thread pool) wake too; count them all.
    return sum(total for _, total in context_switches_by_thread(pid).values())


def cpu_ms(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)
    return ticks * 1000.0 / os.sysconf("SC_CLK_TCK")


def measure_idle(pid, seconds, by_thread=None):
    """Wake-ups a second and CPU share over `seconds` of a running process, every thread
    counted. Given a dict as `by_thread`, fills it with the wake-ups a second of the main thread
    ("main") and of each other thread, by its name (threads of one name added up)."""
    before, c0, t0 = context_switches_by_thread(pid), cpu_ms(pid), time.monotonic()
    time.sleep(seconds)
    after, c1, t1 = context_switches_by_thread(pid), cpu_ms(pid), time.monotonic()
    span = t1 - t0
    woken = 0
    for tid, (name, total) in after.items():
        rate = (total - before.get(tid, (name, 0))[1]) / span
        woken += rate
        if by_thread is not None:
            key = "main" if tid == pid else name
            by_thread[key] = by_thread.get(key, 0.0) + rate
    return woken, 100.0 * (c1 - c0) / (span * 1000.0)


def start_shown(box, display, wayland=None):
    """Starts the program of the sandbox and waits for its first paint; returns the process. On
    the X display named, or given the environment of start_weston(), on that compositor."""
    env = environment(display, False)
    if wayland:
        env.pop("DISPLAY", None)
        env.update(wayland)
    proc = subprocess.Popen([box.exe], cwd=box.wd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in proc.stderr:
        if line.startswith("peak-rss-kb"):
            break
    # Nothing reads stderr from here on; the program says nothing more unless it fails.
    return proc


def stop(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
