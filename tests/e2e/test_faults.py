"""Faults a user meets: the program killed while it saves, a read-only folder and a full disk for
the timetable, the settings file and the HTML file. The old files stay whole, the message says
what failed, and the program goes on.

KMD_E2E_KILLS sets the number of kills while saving (10 by default; the soak uses hundreds)."""

import os
import random
import shutil
import subprocess
import time
import unittest

from kmde2e import (BIN, EXE, ROOT, WD, Program, ProgramTest, kmd_bytes, press, read_bytes,
                    read_ini, showing, wait_for)

MONDAY = "2024-09-09"


def large_timetable(tag, size=20000):
    """About 6.5 MB by default: every text is `size` bytes long and tells which file it came from."""
    fill = {(w, d, l): (tag + "-%d-%d-%d-" % (w, d, l)).ljust(size, "x")
            for w in (1, 2) for d in range(1, 7) for l in range(1, 10)}
    return kmd_bytes(pred=fill, tip=fill, aud=fill, times=[tag] * 9)


def mount_tmpfs(path, size="4m"):
    os.makedirs(path, exist_ok=True)
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", path],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise unittest.SkipTest("mount is not permitted here (%s); read-only and full-disk runs "
                                "need a tmpfs" % done.stderr.strip())


def make_read_only(path):
    subprocess.run(["mount", "-o", "remount,ro", path], check=True)


def unmount(path):
    subprocess.run(["umount", "-l", path], capture_output=True)


def editor_load(program, path):
    program.press_button("Редактор")
    editor = program.window("Редактор", roles=("dialog", "frame"))
    program.press_button("Загрузить", editor)
    program.file_dialog("Откройся!!!", path, accept="Открыть")
    return editor


def editor_save(program, editor, path, replace=True):
    program.press_button("Сохранить", editor)
    program.file_dialog("Сохранись!!!", path)
    if replace:
        program.answer("Да")


def first_subject(editor):
    from kmde2e import walk
    texts = [a for a in walk(editor) if a.getRoleName() == "text" and showing(a)]
    return texts[9].queryText().getText(0, 40)


class KilledWhileSaving(ProgramTest):
    def test_a_kill_leaves_the_old_file_or_the_new_one(self):
        runs = int(os.environ.get("KMD_E2E_KILLS", "10"))
        # Large enough that the write takes a while, so kills land inside it too.
        old, new = large_timetable("old", 30000), large_timetable("new", 30000)
        source = os.path.join(ROOT, "new.kmd")
        with open(source, "wb") as f:
            f.write(new)
        target = os.path.join(WD, "kmd.kmd")

        def one_run(delay):
            self.write("kmd.kmd", old)
            program = Program(MONDAY)
            try:
                editor = editor_load(program, source)
                wait_for("the large file in the editor", lambda: first_subject(editor).startswith("new-1-1-1-"), 60)
                program.press_button("Сохранить", editor)
                program.file_dialog("Сохранись!!!", target)
                box, _ = program.message_box()
                yes = program.find(box, "push button", "Да")
                started = time.monotonic()
                press(yes)
                if delay is None:
                    wait_for("the saved file", lambda: read_bytes(target) == new, 60, interval=0.001)
                    return time.monotonic() - started
                time.sleep(max(0.0, delay - (time.monotonic() - started)))
            finally:
                program.kill()
            return None

        # How long a save takes here, so that the kills fall before, inside and after the write.
        span = one_run(None)
        outcomes = {"old": 0, "new": 0}
        rng = random.Random(int(os.environ.get("KMD_E2E_SEED", "1")))
        for run in range(runs):
            one_run(rng.uniform(0.0, 1.5 * span))
            data = read_bytes(target)
            self.assertIn(data, (old, new), "run %d left a mix of %d bytes" % (run, len(data)))
            outcomes["old" if data == old else "new"] += 1
            for name in os.listdir(WD):
                if name != "kmd.kmd":
                    os.remove(os.path.join(WD, name))  # a temporary file the kill left behind
        print("\n%d kills while saving (a save takes %.0f ms): %d left the old file, %d the new one"
              % (runs, span * 1000, outcomes["old"], outcomes["new"]))


class ReadOnlyAndFull(ProgramTest):
    def setUp(self):
        super().setUp()
        self.mounts = []

    def tearDown(self):
        super().tearDown()
        for path in reversed(self.mounts):
            unmount(path)

    def tmpfs(self, name, size="4m"):
        path = os.path.join(ROOT, name)
        mount_tmpfs(path, size)
        self.mounts.append(path)
        return path

    def assert_goes_on(self, program):
        program.press_button("ВТ")
        wait_for("the main window to answer", lambda: program.day_and_week()[0] == "Вторник")

    def test_timetable_saved_into_a_read_only_folder(self):
        folder = self.tmpfs("ro-timetable")
        old = kmd_bytes(pred={(1, 1, 1): "old"})
        self.write("kmd.kmd", old, folder)
        make_read_only(folder)
        self.write("kmd.kmd", kmd_bytes())
        program = self.start(MONDAY)
        program.press_button("Редактор")
        editor = program.window("Редактор", roles=("dialog", "frame"))
        editor_save(program, editor, os.path.join(folder, "kmd.kmd"))
        text = program.answer("OK")
        print("\nread-only timetable folder: %r" % text)
        self.assertIn("kmd.kmd", text)
        self.assertEqual(read_bytes(os.path.join(folder, "kmd.kmd")), old)
        program.close_window(editor, "Закрыть")
        self.assert_goes_on(program)

    def test_timetable_saved_onto_a_full_disk(self):
        folder = self.tmpfs("full", "1m")
        old = kmd_bytes(pred={(1, 1, 1): "old"})
        self.write("kmd.kmd", old, folder)
        source = os.path.join(ROOT, "large.kmd")
        with open(source, "wb") as f:
            f.write(large_timetable("new"))
        self.write("kmd.kmd", kmd_bytes())
        program = self.start(MONDAY)
        editor = editor_load(program, source)
        wait_for("the large file in the editor", lambda: first_subject(editor).startswith("new-1-1-1-"), 60)
        editor_save(program, editor, os.path.join(folder, "kmd.kmd"))
        text = program.answer("OK", timeout=60)
        print("\nfull disk, timetable: %r" % text)
        # The system's reason, in the program's Russian, after the file's full path.
        self.assertEqual(text, "%s: на диске нет места." % os.path.join(folder, "kmd.kmd"))
        self.assertEqual(read_bytes(os.path.join(folder, "kmd.kmd")), old)
        self.assertEqual(os.listdir(folder), ["kmd.kmd"], "a partial temporary file was left")
        program.close_window(editor, "Закрыть")
        self.assert_goes_on(program)

    def test_settings_file_in_a_read_only_folder(self):
        folder = self.tmpfs("ro-bin", "64m")
        exe = os.path.join(folder, "kortelmund")
        shutil.copy2(EXE, exe)
        ini = b"[options]\r\npar=9\r\nlekcolor=255\r\n"
        self.write("kmd1.ini", ini, folder)
        make_read_only(folder)
        self.write("kmd.kmd", kmd_bytes())
        program = Program(MONDAY, exe=exe)
        self.programs.append(program)
        # Start-up writes the lesson count back; that fails, and the window opens all the same.
        text = program.answer("OK")
        print("\nread-only settings folder at start: %r" % text)
        self.assertEqual(text, "Unable to write to %s." % os.path.join(folder, "kmd1.ini"))
        program.main_window()
        program.menu("Настройка", "Занятий в день", "4", modal=True)
        self.assertIn("kmd1.ini", program.answer("OK"))
        self.assertTrue(all(r[5] for r in program.rows()), "rows hidden though the count was not saved")
        self.assertEqual(read_bytes(os.path.join(folder, "kmd1.ini")), ini)
        self.assert_goes_on(program)

    def test_html_exported_into_a_read_only_folder(self):
        folder = self.tmpfs("ro-html")
        old = b"<html>old</html>\r\n"
        self.write("week.html", old, folder)
        make_read_only(folder)
        self.write("kmd.kmd", kmd_bytes())
        program = self.start(MONDAY)
        program.press_button("Экспорт в HTML", program.main_window())
        exporter = program.window("Экспорт в HTML", roles=("dialog", "frame"))
        program.press_button("Экспорт", exporter)
        save = program.window(None, roles=("dialog",), besides=("Экспорт в HTML",))
        program.file_dialog(save.name, os.path.join(folder, "week.html"))
        text = program.answer("OK")
        print("\nread-only HTML folder: %r" % text)
        self.assertIn("week.html", text)
        self.assertEqual(read_bytes(os.path.join(folder, "week.html")), old)
        program.close_window(exporter, "Выход")
        self.assert_goes_on(program)


class LongTexts(ProgramTest):
    def test_a_text_longer_than_a_line_edit_default_survives_load_and_save(self):
        # 40 000 bytes: more than the 32 767 characters a line edit holds unless told otherwise.
        data = kmd_bytes(pred={(1, 1, 1): "long-".ljust(40000, "y")})
        source = os.path.join(ROOT, "long.kmd")
        with open(source, "wb") as f:
            f.write(data)
        self.write("kmd.kmd", kmd_bytes())
        program = self.start(MONDAY)
        editor = editor_load(program, source)
        wait_for("the file in the editor", lambda: first_subject(editor).startswith("long-"))
        target = os.path.join(WD, "kmd.kmd")
        editor_save(program, editor, target)
        wait_for("the save", lambda: read_bytes(target) != kmd_bytes())
        self.assertEqual(len(read_bytes(target)), len(data))
        self.assertEqual(read_bytes(target), data)
