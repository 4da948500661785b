"""The installed program as the Debian package puts it (run-installed.sh): started once by root,
which must write nothing where the program lies, then by a user who owns nothing there: the
first start, a setting and a restart, the one default timetable whatever the working folder,
the editor's first save, a second start, the autostart item and the command line."""

import glob
import os
import subprocess
import time

import pyatspi

from kmde2e import BIN, EXE, WD, ProgramTest, kmd_bytes, press, read_bytes, read_ini, \
    remove_any, showing, wait_for, walk

MONDAY = "2024-09-09"   # a numerator week with the first-week item ticked
HOME = os.environ.get("KMD_E2E_HOME", os.path.expanduser("~"))
CONFIG = os.path.join(HOME, ".config")
DATA = os.path.join(HOME, ".local", "share", "kortelmund")
TIMETABLE = os.path.join(DATA, "kmd.kmd")
AUTOSTART = os.path.join(CONFIG, "autostart", "example.kortelmund.Kortelmund.desktop")
# Where the package was unpacked: the tree that holds usr/bin.
SYSTEM = os.path.dirname(os.path.dirname(BIN))
# A kmd1.ini that an older version left beside the executable (run-installed.sh plants it).
LEFTOVER = os.environ.get("KMD_E2E_LEFTOVER")


def settings_files():
    return glob.glob(os.path.join(CONFIG, "**", "kmd1.ini"), recursive=True)


def tree(folder):
    """Every file and folder under `folder` with its size and time."""
    found = []
    for where, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(where, name)
            info = os.lstat(path)
            found.append((path, info.st_size, info.st_mtime_ns))
    return sorted(found)


def window_state(title="Kortelmund v 2.2"):
    """The main window's ICCCM state on the X server ("Normal", "Iconic"), and whether it is the
    active window."""
    state = subprocess.run(["xprop", "-name", title, "WM_STATE"], capture_output=True, text=True).stdout
    active = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True,
                            text=True).stdout.strip()
    return ("Iconic" if "Iconic" in state else "Normal" if "Normal" in state else None), active == title


def run(*arguments, env=None, cwd=None):
    environment = dict(os.environ)
    environment.update(env or {})
    environment = {k: v for k, v in environment.items() if v is not None}
    return subprocess.run([EXE, *arguments], env=environment, cwd=cwd or WD, capture_output=True,
                          text=True, timeout=30)


class InstalledTest(ProgramTest):
    """Each test starts with no settings, no timetable and no autostart entry of the user's; the
    folder of the program is left as it is."""

    def setUp(self):
        self.programs = []
        for name in os.listdir(WD):
            remove_any(os.path.join(WD, name))
        for path in [os.path.join(CONFIG, "kortelmund"), DATA, AUTOSTART, os.path.join(HOME, "kmd.kmd")]:
            if os.path.lexists(path):
                remove_any(path)

    def first_start(self, **kwargs):
        program = self.start(MONDAY, **kwargs)
        self.assertEqual(program.answer("OK"), "Файл расписания %s не найден!\r\n"
                         "Будет создан пустой файл %s" % (TIMETABLE, TIMETABLE))
        program.main_window()
        return program

    def kortelmunds_on_the_bus(self):
        desktop = pyatspi.Registry.getDesktop(0)
        return [a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                if a is not None and a.name == "kortelmund"]


class AsRoot(InstalledTest):
    def test_root_writes_nothing_where_the_program_lies(self):
        if os.geteuid() != 0:
            self.skipTest("not run as root")
        before = tree(SYSTEM)
        program = self.first_start()
        program.menu("Настройка", "Занятий в день", "4")
        ini = wait_for("root's settings in its configuration folder", settings_files)[0]
        wait_for("par=4", lambda: read_ini(ini).get("par") == "4")
        self.assertTrue(program.no_message_box())
        self.assertEqual(program.quit(), 0)
        self.assertEqual(tree(SYSTEM), before)


class Installed(InstalledTest):
    def test_first_start_a_setting_and_a_restart(self):
        self.assertFalse(os.access(BIN, os.W_OK), "the user must own nothing where the program lies")
        self.assertTrue(EXE.endswith("/usr/bin/kortelmund"), EXE)
        leftover = read_bytes(LEFTOVER) if LEFTOVER else None

        program = self.first_start(cwd=HOME)
        # Start-up went to its end: no settings error, the greeting and the date are there.
        self.assertTrue(program.no_message_box())
        self.assertTrue(program.status()[0].startswith("Здравствуйте, "), program.status())
        self.assertEqual(program.status()[1], "текущий файл: " + TIMETABLE)
        self.assertEqual(program.date_line(), "09 сентября 2024 г., Понедельник")
        found = wait_for("the settings file in the user's configuration folder", settings_files)
        self.assertEqual(found, [os.path.join(CONFIG, "kortelmund", "kmd1.ini")])
        ini = found[0]
        self.assertEqual(read_ini(ini).get("par"), "9")
        self.assertFalse(os.path.exists(os.path.join(HOME, "kmd.kmd")))

        program.menu("Настройка", "Занятий в день", "4")
        wait_for("par=4", lambda: read_ini(ini).get("par") == "4")
        wait_for("rows 5 to 9 hidden", lambda: [r[5] for r in program.rows()] == [True] * 4 + [False] * 5)
        self.assertTrue(program.no_message_box())
        self.assertEqual(program.quit(), 0)

        # The empty timetable made at the first start now brings the old-format warning.
        program = self.start(MONDAY)
        self.assertTrue(program.answer("OK").startswith("Найден файл старого образца!"))
        program.main_window()
        self.assertEqual([r[5] for r in program.rows()], [True] * 4 + [False] * 5)
        self.assertTrue(program.menu_checked("Настройка", "Занятий в день", "4"))
        self.assertEqual(settings_files(), [ini])
        self.assertEqual(program.quit(), 0)
        # A settings file beside the executable, left by an older version, is neither read nor
        # written.
        if leftover is not None:
            self.assertEqual(read_bytes(LEFTOVER), leftover)

    def test_the_same_timetable_from_any_working_folder(self):
        os.makedirs(DATA)
        with open(TIMETABLE, "wb") as f:
            f.write(kmd_bytes(pred={(1, 1, 1): "Физика"}, times=["8.00"]))
        for folder in (HOME, WD, "/"):
            program = self.start(MONDAY, cwd=folder)
            program.main_window()
            self.assertTrue(program.no_message_box(), folder)
            self.assertEqual(program.rows()[0][:3], ("1", "8.00", "Физика"), folder)
            self.assertEqual(program.quit(), 0)
        self.assertEqual(os.listdir(WD), [])
        self.assertFalse(os.path.exists(os.path.join(HOME, "kmd.kmd")))

    def test_the_first_save_under_the_proposed_name_is_what_reload_shows(self):
        program = self.first_start()
        main = program.main_window()
        program.press_button("Редактор")
        editor = program.window("Редактор", roles=("dialog", "frame"))
        texts = [a for a in walk(editor) if a.getRoleName() == "text" and showing(a)]
        texts[9].queryEditableText().setTextContents("Химия")
        program.press_button("Сохранить", editor)
        dialog = program.window("Сохранись!!!", roles=("dialog", "frame"))
        # The name it proposes, as it stands.
        press(program.find(dialog, "push button", "Сохранить"))
        # The empty file of the first start is there: the dialog asks before replacing it.
        program.answer("Да")
        wait_for("the saved timetable", lambda: b"\xd5\xe8\xec\xe8\xff" in read_bytes(TIMETABLE))
        self.assertEqual(sorted(os.listdir(DATA)), ["kmd.kmd"])
        program.close_window(editor, "Закрыть")
        program.press_button("Перезагрузить расписание", main)
        wait_for("the saved lesson after a reload", lambda: program.rows()[0][2] == "Химия")
        program.quit()

    def test_a_second_start_brings_the_first_to_the_front(self):
        program = self.first_start()
        main = program.main_window()
        # Without a notification area "Свернуть" minimises to the task bar.
        program.press_button("Свернуть")
        wait_for("the window minimised", lambda: window_state() == ("Iconic", False))
        second = run()
        self.assertEqual((second.returncode, second.stdout, second.stderr), (0, "", ""))
        wait_for("the first window back in front", lambda: window_state() == ("Normal", True))
        self.assertTrue(showing(main))
        self.assertEqual(len(self.kortelmunds_on_the_bus()), 1)

        # A copy killed outright leaves nothing that stops the next start.
        program.kill()
        program = self.start(MONDAY)
        program.answer("OK")  # the empty timetable of the first start
        program.main_window()
        second = run()
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(len(self.kortelmunds_on_the_bus()), 1)
        self.assertEqual(program.quit(), 0)

    def test_a_start_during_the_first_ones_message_and_two_starts_at_once(self):
        program = self.start(MONDAY)
        box, text = program.message_box()
        self.assertIn("не найден", text)
        # The running copy answers from inside its start-up message; the message stays up.
        second = run()
        self.assertEqual(second.returncode, 0, second.stderr)
        wait_for("the message in front", lambda: window_state("Error") == ("Normal", True))
        program.answer("OK")
        program.main_window()
        self.assertEqual(program.quit(), 0)

        environment = dict(os.environ)
        starts = [subprocess.Popen([EXE], cwd=WD, env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True) for _ in range(2)]
        try:
            # One of the two hands over and ends; the other shows the old-format warning.
            wait_for("one of the two to end", lambda: any(p.poll() is not None for p in starts), 30)
            ended = next(p for p in starts if p.poll() is not None)
            self.assertEqual(ended.returncode, 0, ended.stderr.read())
            running = next(p for p in starts if p is not ended)
            self.assertIsNone(running.poll())
            wait_for("one copy on the bus", lambda: len(self.kortelmunds_on_the_bus()) == 1)
        finally:
            for p in starts:
                if p.poll() is None:
                    p.kill()
                p.wait()

    def test_the_autostart_item_makes_and_removes_the_entry(self):
        program = self.first_start()
        self.assertFalse(program.menu_checked("Настройка", "Запускать при входе в систему"))
        program.menu("Настройка", "Запускать при входе в систему")
        wait_for("the autostart entry", lambda: os.path.exists(AUTOSTART))
        with open(AUTOSTART, encoding="utf-8") as f:
            entry = f.read().splitlines()
        self.assertIn("Exec=%s --autostart" % EXE, entry)
        self.assertIn("Type=Application", entry)
        wait_for("the item checked", lambda: program.menu_checked("Настройка", "Запускать при входе в систему"))
        desktop_file_validate = subprocess.run(["desktop-file-validate", AUTOSTART], capture_output=True, text=True)
        self.assertEqual(desktop_file_validate.returncode, 0, desktop_file_validate.stdout)

        program.menu("Настройка", "Запускать при входе в систему")
        wait_for("the entry removed", lambda: not os.path.exists(AUTOSTART))
        self.assertFalse(program.menu_checked("Настройка", "Запускать при входе в систему"))
        self.assertTrue(program.no_message_box())
        self.assertEqual(program.quit(), 0)

    def test_started_at_login_it_goes_to_the_tray_and_a_second_start_brings_it_out(self):
        trayer = subprocess.Popen(["trayer", "--edge", "bottom", "--SetDockType", "true"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for("the notification area", lambda: subprocess.run(
                ["xdotool", "search", "--class", "trayer"], capture_output=True).returncode == 0)
            os.makedirs(DATA)
            with open(TIMETABLE, "wb") as f:
                f.write(kmd_bytes())
            program = self.start(MONDAY, args=["--autostart"])
            wait_for("the tray icon", lambda: subprocess.run(
                ["xdotool", "search", "--name", "Kortelmund"], capture_output=True).returncode == 0)
            time.sleep(0.5)  # nothing else may come up
            self.assertFalse(any(showing(w) for w in program.windows()), "a window came up")
            second = run()
            self.assertEqual(second.returncode, 0, second.stderr)
            program.main_window()
            self.assertEqual(program.quit(), 0)
        finally:
            trayer.terminate()
            trayer.wait()

    def test_the_command_line(self):
        for no_display in (False, True):
            env = {"DISPLAY": None, "WAYLAND_DISPLAY": None} if no_display else {}
            done = run("--help", env=env)
            self.assertEqual(done.returncode, 0)
            self.assertTrue(done.stdout.startswith("Использование: kortelmund"), done.stdout)
            self.assertIn("--autostart", done.stdout)
            done = run("--version", env=env)
            self.assertEqual((done.returncode, done.stdout), (0, "Kortelmund 2.2\n"))
            done = run("--frob", env=env)
            self.assertEqual(done.returncode, 2)
            self.assertIn("«--frob»", done.stderr)
            self.assertEqual(done.stdout, "")
        for env in ({"DISPLAY": None, "WAYLAND_DISPLAY": None},
                    {"DISPLAY": ":4095", "WAYLAND_DISPLAY": None}):
            done = run(env=env)
            self.assertEqual(done.returncode, 1, env)
            self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
            self.assertIn("дисплей", done.stderr)
        self.assertEqual(settings_files(), [])
