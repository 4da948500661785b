#!/usr/bin/python3
"""A month of the program left running, hidden in the notification area with reminders on, on a
clock that libfaketime runs fast (Qt's timers with it). It starts on a Sunday evening in
Europe/Berlin, so the month crosses the end of summer time and the change of the week-parity
rule between October and November. For every simulated day it prints the reminders due (nine
lessons on each school day, ten minutes before), how many came right and once, missing,
repeated or wrong, the latest one in minutes, and the program's resident memory, open file
descriptors, threads and X windows at the day's end.

usage: bench/bench_month.py <kortelmund> [days] [rate]    (30 days at x3600 by default: 12 min)

The notification area and the desktop's notifications are the benchmark's own, on a private
D-Bus session bus: the program's tray icon registers with it and every reminder arrives as a
notification. Needs Xvfb, openbox, dbus-daemon, libfaketime, xdotool and Debian's python3-dbus
and python3-gi; run with /usr/bin/python3."""

import datetime
import glob
import os
import subprocess
import sys
import time
import zoneinfo

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

import benchlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import sni_host  # noqa: E402  the tests' notification-area host

ZONE = zoneinfo.ZoneInfo("Europe/Berlin")
START = datetime.datetime(2024, 10, 13, 20, 0, tzinfo=ZONE)  # a Sunday evening
TIMES = ["8.00", "9.40", "11.20", "13.00", "14.40", "16.20", "18.00", "19.40", "21.20"]
LEAD = datetime.timedelta(minutes=10)
NOTIFICATIONS = "org.freedesktop.Notifications"


def timetable():
    lines = ["v22"]
    for w in (1, 2):
        for d in range(1, 7):
            for l in range(1, 10):
                lines += ["W%dD%dL%d" % (w, d, l), "-", str(100 + l)]
    lines += TIMES
    return b"".join(line.encode() + b"\r\n" for line in lines)


def week_kind(date):
    """The program's parity rule, the first week a numerator week."""
    s = date.isoweekday() + date.day + date.year
    return s % 2 + 1 if date.month in (9, 10) else (s + 1) % 2 + 1


def due_on(date):
    """{announcement: start} of the reminders due on `date`."""
    if date.isoweekday() == 7:
        return {}
    kind, day = week_kind(date), date.isoweekday()
    out = {}
    for l, text in enumerate(TIMES, 1):
        h, m = map(int, text.split("."))
        start = datetime.datetime(date.year, date.month, date.day, h, m, tzinfo=ZONE)
        out["%s — W%dD%dL%d, -, ауд. %d" % (text, kind, day, l, 100 + l)] = start
    return out


class Notifications(dbus.service.Object):
    def __init__(self, bus, clock):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.clock = clock
        self.received = []  # (fake time, body)

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        # Outside names and texts come isolated for the bidirectional algorithm.
        plain = str(body).replace("\u2068", "").replace("\u2069", "")
        self.received.append((self.clock(), plain))
        return dbus.UInt32(len(self.received))

    @dbus.service.method(NOTIFICATIONS, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return dbus.Array(["body"], signature="s")

    @dbus.service.method(NOTIFICATIONS, in_signature="u")
    def CloseNotification(self, number):
        pass

    @dbus.service.method(NOTIFICATIONS, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("kmd-bench", "kortelmund", "1", "1.2")


def resources(pid, display):
    def count(path):
        try:
            return len(os.listdir(path))
        except OSError:
            return -1
    rss = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    windows = subprocess.run(["xdotool", "search", "--pid", str(pid)], capture_output=True,
                             text=True, env=dict(os.environ, DISPLAY=display)).stdout.split()
    return rss, count("/proc/%d/fd" % pid), count("/proc/%d/task" % pid), len(windows)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    days = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    rate = float(sys.argv[3]) if len(sys.argv) > 3 else 3600.0
    faketime = next(iter(sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))), None)
    if not faketime:
        print("libfaketime is missing (Debian: faketime)")
        return 1

    xvfb, display = benchlib.start_xvfb()
    wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bus_daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus_daemon.stdout.readline().strip()
    box = benchlib.Sandbox(sys.argv[1])
    proc = None
    try:
        DBusGMainLoop(set_as_default=True)
        bus = dbus.bus.BusConnection(address)
        watcher = sni_host.Watcher(bus)
        names = [dbus.service.BusName(n, bus, do_not_queue=True)
                 for n in (sni_host.WATCHER, "org.kde.StatusNotifierHost-kmd", NOTIFICATIONS)]
        with open(os.path.join(box.wd, "kmd.kmd"), "wb") as f:
            f.write(timetable())
        with open(os.path.join(box.bin, "kmd1.ini"), "wb") as f:
            f.write(b"[options]\r\nremind=1\r\nremindbefore=10\r\n")

        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", TZ="Europe/Berlin",
                   DBUS_SESSION_BUS_ADDRESS=address, LD_PRELOAD=faketime, NO_FAKE_STAT="1",
                   FAKETIME="@%s x%g" % (START.strftime("%Y-%m-%d %H:%M:%S"), rate))
        env.pop("QT_QPA_PLATFORMTHEME", None)
        # Made before the program starts: Qt asks for the server as its tray icon is made.
        notifications = Notifications(bus, None)
        proc = subprocess.Popen([box.exe], cwd=box.wd, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        # The faked clock runs from the process's start, which the kernel counts in ticks since
        # boot; counted in UTC, since the month's wall clock goes back an hour once.
        with open("/proc/%d/stat" % proc.pid) as f:
            ticks = int(f.read().rsplit(")", 1)[1].split()[19])
        began = ticks / os.sysconf("SC_CLK_TCK")
        start_utc = START.astimezone(datetime.timezone.utc)
        clock = lambda: (start_utc + datetime.timedelta(seconds=(
            time.clock_gettime(time.CLOCK_BOOTTIME) - began) * rate)).astimezone(ZONE)
        notifications.clock = clock
        loop = GLib.MainLoop()

        def hide():
            # Minimised by the window manager, the window goes to the notification area.
            found = subprocess.run(["xdotool", "search", "--name", "Kortelmund v 2.2"],
                                   capture_output=True, text=True,
                                   env=dict(os.environ, DISPLAY=display)).stdout.split()
            if not found:
                return True  # not mapped yet: try again
            subprocess.run(["xdotool", "windowminimize", found[0]],
                           env=dict(os.environ, DISPLAY=display))
            return False

        GLib.timeout_add(50, hide)

        first = START.date() + datetime.timedelta(days=1)
        samples = {}
        day_ends = [datetime.datetime.combine(first + datetime.timedelta(days=i),
                                              datetime.time(23, 59), ZONE) for i in range(days)]

        def sample():
            while day_ends and clock() >= day_ends[0]:
                samples[day_ends.pop(0).date()] = resources(proc.pid, display)
            if not day_ends or proc.poll() is not None:
                loop.quit()
                return False
            return True

        GLib.timeout_add(50, sample)
        loop.run()
        del watcher, names

        print("A month at x%g, from %s (Europe/Berlin), hidden in the notification area"
              % (rate, START.strftime("%a %Y-%m-%d %H:%M")))
        print("%-15s %4s %5s %5s %5s %5s %6s %8s %4s %4s %4s"
              % ("day", "kind", "due", "right", "miss", "twice", "wrong", "rss KiB", "fds",
                 "thr", "win"))
        totals = [0, 0, 0, 0, 0]
        latest = 0.0
        for date, (rss, fds, threads, windows) in sorted(samples.items()):
            due = due_on(date)
            got = [(t, b) for t, b in notifications.received if t.date() == date]
            bodies = [b for _, b in got]
            right = sum(1 for b in due if bodies.count(b) == 1)
            missing = sum(1 for b in due if b not in bodies)
            twice = sum(bodies.count(b) - 1 for b in due if bodies.count(b) > 1)
            wrong = sum(1 for b in bodies if b not in due)
            for t, b in got:
                if b in due:
                    latest = max(latest, (t - (due[b] - LEAD)).total_seconds() / 60)
            kind = "-" if date.isoweekday() == 7 else "чз"[week_kind(date) - 1]
            print("%-15s %4s %5d %5d %5d %5d %6d %8d %4d %4d %4d"
                  % (date.strftime("%a %Y-%m-%d"), kind, len(due), right, missing, twice, wrong,
                     rss, fds, threads, windows))
            for i, v in enumerate((len(due), right, missing, twice, wrong)):
                totals[i] += v
        print("month: %d due, %d right and once, %d missing, %d repeated, %d wrong; the latest "
              "came %.1f min after its time (the clock is read to %.1f min at x%g)"
              % (*totals, latest, rate / os.sysconf("SC_CLK_TCK") / 60, rate))
        if proc.poll() is not None:
            print("the program ended early with %d" % proc.returncode)
    finally:
        if proc:
            benchlib.stop(proc)
        box.cleanup()
        for p in (bus_daemon, wm, xvfb):
            p.terminate()
            p.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
