"""Bad input on disk: garbage, empty, huge, NUL-filled and CR-only files as the timetable and as
the settings file, and names that are no file at all (FIFOs, devices, folders, files far too
large), as the timetable, as the settings file and as the target of a save. The program neither
crashes nor hangs, destroys nothing that is not its own file, says what it refused, and shows
the texts as it read them."""

import os
import random
import stat
import time
import unittest

from kmde2e import BIN, INI, ROOT, WD, ProgramTest, kmd_bytes, read_bytes, read_ini, wait_for

MONDAY = "2024-09-09"
MISSING = "Файл расписания kmd.kmd не найден!\r\nБудет создан пустой файл kmd.kmd"
# What a label of the day view is given at most; the grid keeps the whole text.
SHOWN_LIMIT = 1000


def garbage():
    # Without 0x1A: how a Ctrl-Z inside a line is read is the reader's own choice.
    rng = random.Random(7)
    return bytes(b for b in (rng.randrange(256) for _ in range(64 * 1024)) if b != 0x1A)


def huge():
    # A valid file whose every text is 100 000 bytes long: about 32 MB.
    fill = {(w, d, l): ("%d%d%d" % (w, d, l)).ljust(100000, "Ж")
            for w in (1, 2) for d in range(1, 7) for l in range(1, 10)}
    return kmd_bytes(pred=fill, tip=fill, aud=fill)


BAD_FILES = {
    "garbage": garbage,
    "empty": lambda: b"",
    "huge": huge,
    "NUL-filled": lambda: b"\0" * 65536,
    "CR-only": lambda: b"\r" * 65536,
}


def lines_as_read(data):
    """The file's lines by the program's line rules: LF ends a line, a CR before it belongs to the
    line end, any other CR is dropped, and past the end every line is empty."""
    lines = [line[:-1] if line.endswith(b"\r") else line for line in data.split(b"\n")]
    return [line.replace(b"\r", b"") for line in lines]


def shown(text):
    """A text as a label of the day view shows it: a bounded beginning. The accessibility bus
    carries a text only up to its first NUL character."""
    beginning = text[:SHOWN_LIMIT].decode("cp1251", "replace")
    if len(text) > SHOWN_LIMIT:
        beginning += "\u2026"
    return beginning.split("\0")[0]


def sparse(path, size, head=b""):
    """A file of `size` bytes that takes no room on the disk beyond its head."""
    with open(path, "wb") as f:
        f.write(head)
        f.truncate(size)


def make_device(path):
    """A null device of its own: a test that went wrong would harm no device of the system."""
    try:
        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
    except PermissionError:
        raise unittest.SkipTest("this user may not make a device")


def kind(path):
    return stat.S_IFMT(os.lstat(path).st_mode)


class BadTimetable(ProgramTest):
    def test_bad_timetable_files(self):
        for name, make in BAD_FILES.items():
            with self.subTest(name), self.fresh():
                data = make()
                self.write("kmd.kmd", data)
                program = self.start(MONDAY)
                if not data.startswith(b"v22\r\n"):
                    text = program.answer("OK", timeout=60)
                    self.assertTrue(text.startswith("Найден файл старого образца!"), text)
                program.main_window()
                lines = lines_as_read(data) + [b""] * 400
                rows = wait_for("the lesson rows", program.rows, 60)
                self.assertEqual(program.day_and_week(), ("Понедельник", "числитель"))
                # Monday of the numerator week, lesson 1: lines 2 to 4; start times from 326.
                expected = tuple(shown(lines[i]) for i in (325, 1, 2, 3))
                self.assertEqual(rows[0][1:5], expected)
                program.press_button("ВТ")
                wait_for("Tuesday", lambda: program.day_and_week()[0] == "Вторник", 60)
                self.assertEqual(program.quit(), 0)
                # Nothing reads a timetable file back into it.
                with open(os.path.join(program.cwd, "kmd.kmd"), "rb") as f:
                    self.assertEqual(f.read(), data)

    def test_names_that_are_no_timetable_file(self):
        """Each gets the start's missing-file message at once, then the general report says what
        it is; nothing is made or changed under the name, and the window works."""
        path = os.path.join(WD, "kmd.kmd")
        cases = {
            "FIFO nobody writes": (lambda: os.mkfifo(path), "это канал (FIFO), а не файл."),
            "link to /dev/zero": (lambda: os.symlink("/dev/zero", path),
                                  "это устройство, а не файл."),
            "folder": (lambda: os.mkdir(path), "это папка, а не файл."),
            # The 2 GiB file: "v22", a line "A", then NUL bytes.
            "2 GiB file": (lambda: sparse(path, 2 << 30, b"v22\r\nA\r\n"),
                           "файл слишком велик: больше 128 МиБ."),
        }
        for name, (make, why) in cases.items():
            with self.subTest(name), self.fresh():
                make()
                before = os.lstat(path)
                started = time.monotonic()
                program = self.start(MONDAY)
                self.assertEqual(program.answer("OK"), MISSING)
                self.assertEqual(program.answer("OK"), "%s: %s" % (path, why))
                self.assertLess(time.monotonic() - started, 30)
                program.main_window()
                program.press_button("ВТ")
                wait_for("Tuesday", lambda: program.day_and_week()[0] == "Вторник")
                after = os.lstat(path)
                self.assertEqual((kind(path), after.st_size), (stat.S_IFMT(before.st_mode),
                                                              before.st_size))
                self.assertEqual(os.listdir(WD), ["kmd.kmd"])
                self.assertEqual(program.quit(), 0)

    def test_a_64_mib_subject_in_every_window(self):
        subject = ("Матанализ " * 7000000)[:64 << 20].encode("cp1251")
        data = kmd_bytes(pred={(1, 1, 1): subject})
        self.write("kmd.kmd", data)
        program = self.start(MONDAY)
        program.main_window()
        wait_for("the subject", lambda: program.rows()[0][2] == shown(subject), 60)

        from test_faults import editor_load
        editor = editor_load(program, os.path.join(WD, "kmd.kmd"))
        program.close_window(editor, "Закрыть")
        program.press_button("Экспорт в HTML", program.main_window())
        exporter = program.window("Экспорт в HTML", roles=("dialog", "frame"))
        self.assertTrue(program.no_message_box())
        program.close_window(exporter, "Выход")
        program.press_button("ВТ")
        wait_for("Tuesday", lambda: program.day_and_week()[0] == "Вторник")
        self.assertEqual(program.quit(), 0)
        self.assertEqual(read_bytes(os.path.join(WD, "kmd.kmd")), data)


class BadSettings(ProgramTest):
    def test_bad_settings_files(self):
        for name, make in BAD_FILES.items():
            if name == "huge":
                continue  # larger than any settings file: see the test below
            with self.subTest(name), self.fresh():
                self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): "Физика"}))
                with open(INI, "wb") as f:
                    f.write(make())
                program = self.start(MONDAY)
                program.main_window()
                # Nothing in these files is a setting, so every default holds.
                wait_for("Monday", lambda: program.rows()[0][2] == "Физика", 60)
                self.assertTrue(all(r[5] for r in program.rows()))
                self.assertTrue(program.no_message_box())
                self.assertEqual(program.status()[1], "текущий файл: kmd.kmd")
                self.assertTrue(program.menu_checked("Настройка", "1-я неделя - числитель"))
                # Start-up wrote the lesson count, readable by the rules of the file.
                self.assertEqual(read_ini().get("par"), "9")
                self.assertEqual(program.quit(), 0)

    def test_names_that_are_no_settings_file(self):
        """Reading gives every default at once; the start's write of the lesson count fails with
        the settings file's own message and leaves the thing as it was; the program goes on."""
        cases = {
            "FIFO nobody writes": lambda: os.mkfifo(INI),
            "device": lambda: make_device(INI),
            "link to a device": lambda: (make_device(os.path.join(ROOT, "null")),
                                         os.symlink(os.path.join(ROOT, "null"), INI)),
            "folder": lambda: os.mkdir(INI),
            # The 2 GiB settings file, sparse: it must stay so.
            "2 GiB file": lambda: sparse(INI, 2 << 30, b"[options]\r\npar=4\r\n"),
            "one line of 32 MiB": lambda: sparse(INI, 32 << 20, b"x" * (32 << 20)),
        }
        for name, make in cases.items():
            with self.subTest(name), self.fresh():
                self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): "Физика"}))
                make()
                before = os.lstat(INI)
                program = self.start(MONDAY)
                self.assertEqual(program.answer("OK"), "Unable to write to %s." % INI)
                # The start stops at the failed write, and the window opens all the same.
                program.main_window()
                after = os.lstat(INI)
                self.assertEqual((after.st_mode, after.st_size, after.st_blocks),
                                 (before.st_mode, before.st_size, before.st_blocks))
                if name == "link to a device":
                    self.assertEqual(kind(os.path.join(ROOT, "null")), stat.S_IFCHR)
                self.assertEqual(program.quit(), 0)
            if name == "link to a device":
                os.remove(os.path.join(ROOT, "null"))

    def test_settings_from_windows_and_from_editors(self):
        name = "Расписание.kmd"
        self.write(name, kmd_bytes(pred={(1, 1, 1): "Физика"}))
        cases = {
            # Windows keeps names in its code page.
            "Windows-1251 name": b"[options]\r\nfname=" + name.encode("cp1251") + b"\r\npar=4\r\n",
            # Notepad puts a byte-order mark before the first line.
            "byte-order mark": b"\xEF\xBB\xBF[options]\r\nfname=" + name.encode("utf-8")
                               + b"\r\npar=4\r\n",
        }
        for case, ini in cases.items():
            with self.subTest(case):
                with open(INI, "wb") as f:
                    f.write(ini)
                program = self.start(MONDAY)
                program.main_window()
                wait_for("Monday", lambda: program.rows()[0][2] == "Физика")
                self.assertTrue(program.no_message_box())
                self.assertEqual(program.status()[1], "текущий файл: " + name)
                self.assertEqual([r[5] for r in program.rows()], [True] * 4 + [False] * 5)
                self.assertEqual(program.quit(), 0)
                # The start wrote the same count back: the file is as it was, mark and all.
                self.assertEqual(read_bytes(INI), ini)
                self.assertEqual(os.listdir(WD), [name])

    def test_a_name_longer_than_the_settings_file_keeps(self):
        # Folders that exist, so that a file could be made under the cut name.
        folders = WD
        while len(folders) < 2030:
            folders = os.path.join(folders, "d" * min(40, 2030 - len(folders)))
            os.mkdir(folders)
        name = os.path.join(folders, "timetable-of-the-term.kmd")
        cut = name[:2047]
        with open(INI, "wb") as f:
            f.write(b"[options]\r\nfname=" + name.encode() + b"\r\n")
        program = self.start(MONDAY)
        text = program.answer("OK")
        self.assertTrue(text.startswith("Файл расписания %s не найден!" % cut), text[-80:])
        program.answer("OK")  # the general report: the cut name names no file
        program.main_window()
        self.assertEqual(os.listdir(folders), [])
        self.assertEqual(program.quit(), 0)

    def test_a_linked_settings_file_stays_a_link(self):
        real = os.path.join(ROOT, "real-kmd1.ini")
        with open(real, "wb") as f:
            f.write(b"[options]\r\npar=9\r\nlekcolor=255\r\n")
        os.symlink(real, INI)
        self.write("kmd.kmd", kmd_bytes())
        program = self.start(MONDAY)
        program.main_window()
        program.menu("Настройка", "Занятий в день", "4")
        wait_for("four rows", lambda: [r[5] for r in program.rows()] == [True] * 4 + [False] * 5)
        self.assertEqual(program.quit(), 0)
        self.assertEqual(os.readlink(INI), real)
        self.assertEqual(read_bytes(real), b"[options]\r\npar=4\r\nlekcolor=255\r\n")
        os.remove(INI)
        os.remove(real)


class BadTargets(ProgramTest):
    """Saves onto names that are no file: refused with a message that names them, and nothing
    is written."""

    def test_timetable_saved_onto_a_fifo_and_a_device(self):
        from test_faults import editor_save
        self.write("kmd.kmd", kmd_bytes())
        cases = {"FIFO": (os.mkfifo, "это канал (FIFO), а не файл."),
                 "device": (make_device, "это устройство, а не файл.")}
        for case, (make, why) in cases.items():
            with self.subTest(case):
                target = os.path.join(ROOT, "target-%s.kmd" % case)
                make(target)
                program = self.start(MONDAY)
                program.press_button("Редактор")
                editor = program.window("Редактор", roles=("dialog", "frame"))
                editor_save(program, editor, target)
                self.assertEqual(program.answer("OK"), "%s: %s" % (target, why))
                self.assertNotEqual(kind(target), stat.S_IFREG)
                program.close_window(editor, "Закрыть")
                self.assertEqual(program.quit(), 0)
                os.remove(target)

    def test_html_exported_onto_a_device(self):
        self.write("kmd.kmd", kmd_bytes())
        target = os.path.join(ROOT, "week.html")
        make_device(target)
        program = self.start(MONDAY)
        program.press_button("Экспорт в HTML", program.main_window())
        exporter = program.window("Экспорт в HTML", roles=("dialog", "frame"))
        program.press_button("Экспорт", exporter)
        save = program.window(None, roles=("dialog",), besides=("Экспорт в HTML",))
        program.file_dialog(save.name, target)
        self.assertEqual(program.answer("OK"), "%s: это устройство, а не файл." % target)
        self.assertEqual(kind(target), stat.S_IFCHR)
        program.close_window(exporter, "Выход")
        self.assertEqual(program.quit(), 0)
        os.remove(target)


class LibrariesInTheWorkingFolder(ProgramTest):
    def test_libraries_beside_the_timetable_are_not_loaded(self):
        # A folder the user opens timetables from may hold anything, also files named like the
        # libraries the program runs on; the program loads its libraries from the system only.
        with self.fresh():
            self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): "Физика"}))
            for name in ("libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6", "libc.so.6"):
                self.write(name, b"not a library")
            program = self.start(MONDAY)
            program.main_window()
            wait_for("Monday", lambda: program.rows()[0][2] == "Физика", 60)
            self.assertEqual(program.quit(), 0)
