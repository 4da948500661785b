"""Bad input on disk: garbage, empty, huge, NUL-filled and CR-only files as the timetable and as
the settings file. The program neither crashes nor hangs, and shows the texts as it read them."""

import os
import random

from kmde2e import INI, ProgramTest, kmd_bytes, read_ini, wait_for

MONDAY = "2024-09-09"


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
    # The accessibility bus carries a text only up to its first NUL character.
    return text.decode("cp1251", "replace").split("\0")[0]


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


class BadSettings(ProgramTest):
    def test_bad_settings_files(self):
        for name, make in BAD_FILES.items():
            if name == "huge":
                make = lambda: b"x" * (32 * 1024 * 1024)  # noqa: E731  one line without end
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
