"""Driving the real program from outside, as a user and a screen reader see it: AT-SPI for the
windows' controls and texts, files on disk for what the program wrote.

The runner (run-e2e.sh) provides a private display, D-Bus session and accessibility bus, and the
environment variables KMD_E2E_ROOT, KMD_E2E_EXE (the program copied into a folder of its own)
and KMD_E2E_WD (an empty working folder)."""

import contextlib
import glob
import os
import shutil
import signal
import subprocess
import time
import unittest

import pyatspi
from gi.repository import Atspi

ROOT = os.environ.get("KMD_E2E_ROOT", "")
EXE = os.environ.get("KMD_E2E_EXE", "")
WD = os.environ.get("KMD_E2E_WD", "")
BIN = os.path.dirname(EXE)
INI = os.path.join(BIN, "kmd1.ini")

TIMEOUT = 15.0


FAKETIME_LIBRARY = next(iter(sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))), "libfaketime.so.1")

def wait_for(what, probe, timeout=TIMEOUT, interval=0.05):
    """Polls probe() until it gives something true; fails with `what` when time runs out."""
    end = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < end:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # the tree changes under us while windows open and close
            last_error = error
        time.sleep(interval)
    raise AssertionError("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))


def words(text):
    """A text the program shows, without the invisible marks that isolate the names in it."""
    return text.replace("\u2068", "").replace("\u2069", "")


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(acc, depth=0, max_depth=14):
    yield acc
    if depth < max_depth:
        for child in children(acc):
            yield from walk(child, depth + 1, max_depth)


def extents(acc):
    return acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def press(acc):
    acc.queryAction().doAction(0)


def press_into_modal(acc):
    """Presses a control whose command opens a modal dialog. Qt answers the accessibility call
    only when the command returns, that is when the dialog closes, so the call is left without
    waiting for its reply."""
    Atspi.set_timeout(300, -1)
    try:
        acc.queryAction().doAction(0)
    except Exception:
        pass
    finally:
        Atspi.set_timeout(-1, -1)


def kmd_bytes(pred=None, tip=None, aud=None, times=None):
    """A timetable file in the current form: dicts keyed (w, d, l) override the defaults "-",
    times is a list of up to nine start times."""
    lines = [b"v22"]
    for w in (1, 2):
        for d in range(1, 7):
            for l in range(1, 10):
                for table in (pred, tip, aud):
                    text = (table or {}).get((w, d, l), "-")
                    lines.append(text.encode("cp1251") if isinstance(text, str) else text)
    times = list(times or []) + ["---"] * 9
    lines += [t.encode("cp1251") if isinstance(t, str) else t for t in times[:9]]
    return b"".join(line + b"\r\n" for line in lines)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_ini(path=None):
    """The settings file (by default the one next to the program) as {lower-case key: value} of
    section options."""
    values, section = {}, None
    try:
        with open(path or INI, "rb") as f:
            text = f.read().decode("cp1251", "replace")
    except FileNotFoundError:
        return None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line.strip("[]").lower()
        elif "=" in line and section == "options":
            key, value = line.split("=", 1)
            values[key.strip().lower()] = value.strip()
    return values


class Program:
    """One run of the program in the working folder, optionally on a date set with faketime."""

    def __init__(self, date=None, cwd=None, env=None, exe=None, args=()):
        self.cwd = cwd or WD
        self.exe = exe or EXE
        command = [self.exe, *args]
        environment = dict(os.environ)
        if date:
            # libfaketime preloaded straight into the program rather than through the faketime
            # wrapper, so that the program is the one process whose leftovers kill() removes.
            # Only the clock is set back: with file times faked too, fontconfig takes its caches
            # for stale, reads every font again at each start and leaves caches behind that
            # every later program on the machine finds stale.
            environment.update(LD_PRELOAD=FAKETIME_LIBRARY, FAKETIME="@%s 10:00:00" % date,
                               NO_FAKE_STAT="1")
        environment.update(env or {})
        self.log = open(os.path.join(ROOT, "program.log"), "ab")
        self.proc = subprocess.Popen(command, cwd=self.cwd, env=environment, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        self.app = wait_for("the program on the accessibility bus", self._find_app)

    def _find_app(self):
        if self.proc.poll() is not None:
            self.log.flush()
            with open(self.log.name, "rb") as f:
                said = f.read()[-2000:].decode("utf-8", "replace")
            raise AssertionError("the program ended with %s; it said:\n%s" % (self.proc.returncode, said))
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "kortelmund":
                try:
                    if app.get_process_id() != self.proc.pid and self.proc.args[0] == self.exe:
                        continue
                except Exception:
                    pass
                return app
        return None

    # ---- windows ----
    def windows(self):
        return list(children(self.app))

    def window(self, name=None, roles=("frame", "dialog", "alert", "window"), timeout=TIMEOUT,
               besides=()):
        def probe():
            for w in children(self.app):
                if w.getRoleName() in roles and (name is None or w.name == name) and showing(w) \
                        and w.name not in besides:
                    return w
            return None
        return wait_for("window %r" % name, probe, timeout)

    def main_window(self):
        return self.window("Kortelmund v 2.2", roles=("frame",))

    def message_box(self, timeout=TIMEOUT):
        """The message box on show: (box, its text)."""
        def probe():
            for w in children(self.app):
                if w.getRoleName() == "alert" and showing(w):
                    for acc in walk(w, max_depth=3):
                        if acc.getRoleName() == "label" and acc.name:
                            return w, words(acc.name)
            return None
        return wait_for("a message box", probe, timeout)

    def answer(self, button="OK", timeout=TIMEOUT):
        """Presses `button` in the message box on show and returns the box's text."""
        box, text = self.message_box(timeout)
        press(self.find(box, "push button", button))
        wait_for("the message box to close", lambda: not showing(box) or box not in self.windows())
        return text

    def button_names(self, window):
        """The names of the push buttons on show in `window`, without mnemonic marks."""
        return sorted(a.name.replace("&", "") for a in walk(window)
                      if a.getRoleName() == "push button" and showing(a))

    def no_message_box(self):
        for w in children(self.app):
            if w.getRoleName() == "alert" and showing(w):
                return False
        return True

    # ---- controls ----
    def find(self, root, role, name=None, nth=0, timeout=TIMEOUT, only_showing=True):
        def probe():
            found = [a for a in walk(root) if a.getRoleName() == role
                     and (name is None or a.name == name) and (not only_showing or showing(a))]
            return found[nth] if len(found) > nth else None
        return wait_for("%s %r in %r" % (role, name, root.name), probe, timeout)

    def close_window(self, window, button):
        """Presses the window's own closing button and waits until it is gone."""
        self.press_button(button, window)
        wait_for("%r to close" % window.name, lambda: not showing(window))

    def press_button(self, name, root=None):
        # Several controls may carry one name (a tool button is named after its hint, which can
        # be a command button's caption); a tool button runs its command inside the accessibility
        # call, so a command that opens a modal window would hold the reply back.
        press_into_modal(self.find(root or self.main_window(), "push button", name))

    def menu(self, *path, modal=False):
        """Runs a menu command of the main window, e.g. menu("Настройка", "Цвет", "Лекции");
        modal: the command opens a dialog."""
        node = self.find(self.main_window(), "menu bar", only_showing=False)
        for name in path:
            node = wait_for("menu item %r" % name, lambda: next(
                (a for a in walk(node, max_depth=3)
                 if a.getRoleName() == "menu item" and a.name == name), None))
        (press_into_modal if modal else press)(node)

    def menu_checked(self, *path):
        node = self.find(self.main_window(), "menu bar", only_showing=False)
        for name in path:
            node = next(a for a in walk(node, max_depth=3)
                        if a.getRoleName() == "menu item" and a.name == name)
        return node.getState().contains(pyatspi.STATE_CHECKED)

    # ---- what the main window shows ----
    def _surface_labels(self):
        win = self.main_window()
        return [a for a in walk(win, max_depth=3) if a.getRoleName() == "label"]

    def date_line(self):
        labels = self._surface_labels()
        names = [a.name for a in labels]
        return labels[names.index("Сегодня - ") + 1].name

    def day_and_week(self):
        """(day label, week word) of the caption row."""
        labels = self._surface_labels()
        names = [a.name for a in labels]
        # The visible caption, then a hidden second caption, then the day and the week word.
        first = names.index("Вы лицезреете расписание на")
        return labels[first + 2].name, labels[first + 3].name

    def rows(self):
        """The nine lesson rows as (number, time, subject, type, room, shown)."""
        win = self.main_window()
        cells = []
        for frame in walk(win, max_depth=3):
            if frame.getRoleName() == "frame" and frame.childCount == 1:
                label = frame.getChildAtIndex(0)
                if label is not None and label.getRoleName() == "label":
                    cells.append((label.name, showing(frame)))
        cells = cells[:45]
        if len(cells) != 45:
            raise AssertionError("expected 45 lesson cells, found %d" % len(cells))
        return [tuple(c[0] for c in cells[5 * r:5 * r + 5]) + (cells[5 * r][1],) for r in range(9)]

    def status(self):
        bar = self.find(self.main_window(), "status bar", only_showing=False)
        return [words(a.name) for a in children(bar) if a.getRoleName() == "label"]

    def marked_row(self):
        """The row (1..9) that the running-lesson frame stands around, or None."""
        main = self.main_window()
        frames = [a for a in walk(main, max_depth=4) if a.name == "Идёт занятие" and showing(a)]
        if not frames:
            return None
        frame = extents(frames[0])
        subjects = [a for a in walk(main, max_depth=3)
                    if a.getRoleName() == "frame" and a.childCount == 1
                    and a.getChildAtIndex(0).getRoleName() == "label"][:45][2::5]
        for row, cell in enumerate(subjects, 1):
            box = extents(cell)
            if frame.y < box.y and box.y + box.height < frame.y + frame.height \
                    and frame.x < box.x and box.x + box.width < frame.x + frame.width:
                return row
        return None

    def day_off_shown(self):
        return self.day_and_week()[0] == "Выходной!!!"

    # ---- file dialogs (Qt's own widget dialogs on this display) ----
    def file_dialog(self, title, path, accept="Сохранить"):
        """Types `path` into the file dialog titled `title` and accepts it with the button
        `accept` (Qt's own dialogs speak Russian, as the program does)."""
        dialog = self.window(title, roles=("dialog", "frame"))
        edits = [a for a in walk(dialog) if a.getRoleName() == "text" and showing(a)
                 and a.getState().contains(pyatspi.STATE_EDITABLE)]
        name_box = next(a for a in edits if "name" in (a.name or "").lower()) if any(
            "name" in (a.name or "").lower() for a in edits) else edits[-1]
        name_box.queryEditableText().setTextContents(path)
        buttons = [a for a in walk(dialog) if a.getRoleName() == "push button" and showing(a)]
        wanted = next(b for b in buttons if b.name.replace("&", "") == accept)
        press(wanted)
        return dialog

    # ---- ending ----
    def quit(self):
        self.press_button("Выход")
        return self.wait_ended()

    def wait_ended(self, timeout=TIMEOUT):
        try:
            return self.proc.wait(timeout=timeout)
        finally:
            self.log.close()

    def kill(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
        self.proc.wait()
        self.log.close()
        # libfaketime keeps a shared-memory segment and a semaphore named after the process id
        # and removes them at exit; a killed program leaves them, and a later program that gets
        # the same id would then fail to start.
        for name in ("faketime_shm_%d", "sem.faketime_sem_%d"):
            with contextlib.suppress(OSError):
                os.unlink(os.path.join("/dev/shm", name % self.proc.pid))


def remove_any(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    else:
        os.remove(path)


class ProgramTest(unittest.TestCase):
    """Each test starts from an empty working folder and no settings file; every program it
    started is ended afterwards."""

    def setUp(self):
        self.programs = []
        # Whatever a test left under the names: files, links, FIFOs, devices, folders.
        for name in os.listdir(WD):
            remove_any(os.path.join(WD, name))
        if os.path.lexists(INI):
            remove_any(INI)

    def tearDown(self):
        for program in self.programs:
            program.kill()

    @contextlib.contextmanager
    def fresh(self):
        """A clean folder and no program running, for one case of a table."""
        self.tearDown()
        self.setUp()
        try:
            yield
        finally:
            self.tearDown()
            self.programs = []

    def start(self, date=None, **kwargs):
        program = Program(date, **kwargs)
        self.programs.append(program)
        return program

    def write(self, name, data, folder=None):
        path = os.path.join(folder or WD, name)
        with open(path, "wb") as f:
            f.write(data)
        return path
