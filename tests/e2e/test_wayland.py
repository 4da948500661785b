"""On Wayland (run-e2e-weston.sh): the main window on the compositor, the pointer readout and
the title magnifier from positions within the window, dragging by a free spot, the tray through
a notification-item host on D-Bus, and the about window's speckles on the program's own overlay
window, also under XWayland."""

import os
import select
import socket
import subprocess
import time

import dbus
import pyatspi

from kmde2e import ROOT, ProgramTest, kmd_bytes, showing, wait_for, walk

MONDAY = "2024-09-09"
TITLE = "Kortelmund v 2.2"
SHOTS = os.environ.get("KMD_E2E_SHOTS", "")
HERE = os.path.dirname(os.path.abspath(__file__))


class Compositor:
    """The pointer and the window list of weston, through the module of the runner."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_UNIX)
        self.sock.connect(os.environ["KMD_WESTON_INPUT_SOCKET"])
        self.io = self.sock.makefile("rw")

    def ask(self, command):
        self.io.write(command + "\n")
        self.io.flush()
        return self.io.readline().strip()

    def windows(self):
        self.io.write("windows\n")
        self.io.flush()
        found = []
        while True:
            line = self.io.readline().rstrip("\n")
            if line == "end":
                return found
            x, y, w, h, title = line.split(" ", 4)
            found.append((int(x), int(y), int(w), int(h), title))

    def window(self, title):
        return next((w for w in self.windows() if w[4] == title), None)

    def move(self, x, y):
        assert self.ask("move %d %d" % (x, y)) == "ok"

    def click(self, x, y, button="left"):
        self.move(x, y)
        assert self.ask("press " + button) == "ok"
        assert self.ask("release " + button) == "ok"

    def screenshot(self):
        """The screen as (width, height, RGB bytes)."""
        before = set(os.listdir(SHOTS))
        subprocess.run(["weston-screenshooter"], cwd=SHOTS, check=True, timeout=30)
        name = wait_for("the screenshot", lambda: next(iter(set(os.listdir(SHOTS)) - before), None))
        path = os.path.join(SHOTS, name)
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                              check=True, text=True).stdout.split()
        pixels = subprocess.run(["convert", path, "rgb:-"], capture_output=True, check=True).stdout
        os.remove(path)
        return int(size[0]), int(size[1]), pixels


def read_line(stream, timeout=15.0):
    """The next line of a child's output, or "" when none comes in time."""
    ready, _, _ = select.select([stream], [], [], timeout)
    return stream.readline().strip() if ready else ""


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return e.x, e.y, e.width, e.height


def white_squares(width, height, pixels, region=None):
    """How many white 5 x 5 squares the picture shows (their top-left pixels), within region
    (x0, y0, x1, y1) if given."""
    def white(x, y):
        i = 3 * (y * width + x)
        return pixels[i:i + 3] == b"\xff\xff\xff"
    x0, y0, x1, y1 = region or (0, 0, width, height)
    count = 0
    for y in range(max(y0, 1), min(y1, height - 5)):
        for x in range(max(x0, 1), min(x1, width - 5)):
            if white(x, y) and not white(x - 1, y) and not white(x, y - 1) \
                    and white(x + 4, y + 4) and not white(x + 5, y + 4):
                count += 1
    return count


class Wayland(ProgramTest):
    def setUp(self):
        super().setUp()
        self.compositor = Compositor()
        self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): "Физика"}))

    def tearDown(self):
        super().tearDown()
        self.compositor.io.close()
        self.compositor.sock.close()

    def client_origin(self, program, title=TITLE):
        """Where the window's inside (Qt's window, below the decorations) lies on the screen:
        the compositor knows the window with its decorations, AT-SPI the inside's size; the
        decorations are as wide left, right and below."""
        frame = program.window(title)
        _, _, width, height = extents(frame)
        x, y, w, h, _ = wait_for("the window on the compositor", lambda: self.compositor.window(title))
        side = (w - width) // 2
        return x + side, y + (h - height - side)

    def on_screen(self, program, acc, dx=0.5, dy=0.5, title=TITLE):
        ox, oy = self.client_origin(program, title)
        x, y, w, h = extents(acc)
        return ox + x + int(w * dx), oy + y + int(h * dy)

    def test_window_is_on_the_compositor_and_reads_its_day(self):
        program = self.start(MONDAY)
        program.main_window()
        self.assertEqual(os.environ.get("QT_QPA_PLATFORM"), "wayland")
        x, y, w, h, _ = wait_for("the main window mapped", lambda: self.compositor.window(TITLE))
        self.assertGreaterEqual(w, 781)
        self.assertGreaterEqual(h, 507)
        self.assertEqual(program.rows()[0][2], "Физика")
        self.assertEqual(program.day_and_week(), ("Понедельник", "числитель"))
        program.quit()

    def test_readout_is_the_position_within_the_window(self):
        program = self.start(MONDAY)
        main = program.main_window()
        ox, oy = self.client_origin(program)
        # Free spots of the window, away from every control.
        for x, y in ((20, 300), (40, 360)):
            self.compositor.move(ox + x, oy + y)
            wait_for("readout %d,%d" % (x, y), lambda: program.status()[2] == "%d,%d" % (x, y))
        del main
        program.quit()

    def letter(self, program, caption):
        win = program.main_window()
        return next(a for a in walk(win, max_depth=3) if a.getRoleName() == "label" and a.name == caption
                    and extents(a)[1] < 140)

    def test_magnifier_swells_the_letter_under_the_pointer(self):
        program = self.start(MONDAY)
        program.main_window()
        k = self.letter(program, "K")
        rest = extents(k)
        self.compositor.move(*self.on_screen(program, k))
        wait_for("K swollen", lambda: extents(k)[3] > rest[3] + 10)
        # A free spot puts the letters at rest again.
        ox, oy = self.client_origin(program)
        self.compositor.move(ox + 20, oy + 300)
        wait_for("K at rest", lambda: extents(k)[3] == rest[3])
        program.quit()

    def test_dragging_by_a_free_spot_moves_the_window_and_a_letter_does_not(self):
        program = self.start(MONDAY)
        program.main_window()
        k = self.letter(program, "K")
        before = wait_for("the window", lambda: self.compositor.window(TITLE))
        # A free spot: the picture between the day buttons' panel and the lesson rows.
        inside = self.client_origin(program)
        for start, moves in ((self.on_screen(program, k), False),
                             ((inside[0] + 125, inside[1] + 300), True)):
            where = self.compositor.window(TITLE)
            self.compositor.move(*start)
            self.assertEqual(self.compositor.ask("press left"), "ok")
            for step in range(1, 11):
                self.compositor.move(start[0] + 6 * step, start[1] + 4 * step)
                time.sleep(0.02)
            self.assertEqual(self.compositor.ask("release left"), "ok")
            if moves:
                wait_for("the window moved", lambda: self.compositor.window(TITLE)[:2] != where[:2])
            else:
                time.sleep(0.3)
                self.assertEqual(self.compositor.window(TITLE)[:2], where[:2])
        del before
        program.quit()

    def test_tray_through_a_notification_item_host(self):
        host = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "sni_host.py")],
                                stdout=subprocess.PIPE, text=True)
        try:
            self.assertEqual(read_line(host.stdout), "ready")
            program = self.start(MONDAY)
            program.main_window()
            program.press_button("Свернуть")
            item = read_line(host.stdout)
            self.assertTrue(item, "no notification item registered")
            wait_for("the window gone from the compositor", lambda: self.compositor.window(TITLE) is None)
            bus = dbus.SessionBus()
            service, _, path = item.partition("/")
            obj = bus.get_object(service, "/" + path if path else "/StatusNotifierItem")
            props = dbus.Interface(obj, dbus.PROPERTIES_IFACE)
            self.assertEqual(str(props.Get("org.kde.StatusNotifierItem", "Status")), "Active")
            tooltip = props.Get("org.kde.StatusNotifierItem", "ToolTip")
            self.assertEqual(str(tooltip[2]), "Kortelmund")
            self.assertTrue(props.Get("org.kde.StatusNotifierItem", "IconPixmap"))
            # The host's activation, a click on the icon, brings the window back.
            dbus.Interface(obj, "org.kde.StatusNotifierItem").Activate(0, 0)
            wait_for("the window back", lambda: self.compositor.window(TITLE) is not None)
            self.assertTrue(showing(program.main_window()))
            program.quit()
        finally:
            host.terminate()
            host.wait()
            host.stdout.close()

    def speckles_reach_the_screen(self, program):
        program.menu("Помощь", "О Программе", modal=True)
        about = program.window("О программе", roles=("dialog", "frame"))
        title = next(a for a in walk(about) if a.getRoleName() == "label" and a.name.startswith("Kortelmund"))
        self.compositor.click(*self.on_screen(program, title, title="О программе"), button="right")
        counts = []
        def enough():
            counts.append(white_squares(*self.compositor.screenshot()))
            return counts[-1] >= 50
        wait_for("speckles on the screen", enough, timeout=20, interval=0.3)
        program.close_window(about, "OK")
        # They go on after the window is closed, and the overlay lets the pointer through.
        wait_for("speckles still", lambda: white_squares(*self.compositor.screenshot()) >= 50, timeout=20)
        tomorrow = self.on_screen(program, program.find(program.main_window(), "push button", "Завтра"))
        self.compositor.click(*tomorrow)
        wait_for("tomorrow shown", lambda: program.day_and_week()[0] == "Вторник")

    def test_speckles_on_an_overlay_window(self):
        program = self.start(MONDAY)
        program.main_window()
        self.speckles_reach_the_screen(program)
        program.quit()

    def test_speckles_under_xwayland(self):
        display = os.environ.get("KMD_E2E_XWAYLAND_DISPLAY")
        if not display:
            self.skipTest("weston started no XWayland")
        program = self.start(MONDAY, env={"QT_QPA_PLATFORM": "xcb", "DISPLAY": display,
                                          "WAYLAND_DISPLAY": ""})
        program.main_window()
        self.speckles_reach_the_screen(program)
        program.quit()
