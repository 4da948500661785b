"""The installed program, run by a user who owns nothing where it lies: the first start, a
setting changed, and the setting kept over a restart. The folder of the executable takes no
file, so the settings live in the user's configuration folder (run-installed.sh)."""

import glob
import os

from kmde2e import BIN, EXE, ProgramTest, read_ini, wait_for

MONDAY = "2024-09-09"
HOME = os.environ.get("KMD_E2E_HOME", os.path.expanduser("~"))


def settings_files():
    config = os.environ.get("XDG_CONFIG_HOME") or os.path.join(HOME, ".config")
    return glob.glob(os.path.join(config, "**", "kmd1.ini"), recursive=True)


class Installed(ProgramTest):
    def test_first_start_a_setting_and_a_restart(self):
        self.assertFalse(os.access(BIN, os.W_OK), "the user must own nothing where the program lies")
        self.assertTrue(EXE.endswith("/usr/bin/kortelmund"), EXE)

        program = self.start(MONDAY)
        self.assertEqual(program.answer("OK"),
                         "Файл расписания kmd.kmd не найден!\r\nБудет создан пустой файл kmd.kmd")
        program.main_window()
        # Start-up went to its end: no settings error, the greeting and the date are there.
        self.assertTrue(program.no_message_box())
        self.assertTrue(program.status()[0].startswith("Здравствуйте, "), program.status())
        self.assertEqual(program.date_line(), "09 сентября 2024 г., Понедельник")
        self.assertFalse(os.path.exists(os.path.join(BIN, "kmd1.ini")))
        found = wait_for("the settings file in the user's configuration folder", settings_files)
        self.assertEqual(len(found), 1, found)
        ini = found[0]
        self.assertEqual(read_ini(ini).get("par"), "9")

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
