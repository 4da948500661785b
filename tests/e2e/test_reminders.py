"""Reminders and the running-lesson mark in a whole run of the program on a faked clock: the
clock runs on from the moment set, so the reminder comes and the mark moves on by themselves.
There is no notification area on this display, so the status bar says what comes next."""

from kmde2e import BIN, ProgramTest, kmd_bytes, read_ini, wait_for

MONDAY = "2024-09-09"  # a numerator week with the first-week item ticked

TIMETABLE = kmd_bytes(pred={(1, 1, 1): "Физика", (1, 1, 2): "Химия"},
                      tip={(1, 1, 1): "лекция", (1, 1, 2): "лаба"},
                      aud={(1, 1, 1): "301", (1, 1, 2): "120"}, times=["8.00", "9.40"])


class Reminders(ProgramTest):
    def start_at(self, moment):
        # The faked clock starts at `moment` and runs on.
        return self.start(MONDAY, env={"FAKETIME": "@%s %s" % (MONDAY, moment)})

    def test_the_status_bar_says_what_comes_next(self):
        self.write("kmd.kmd", TIMETABLE)
        self.write("kmd1.ini", b"[options]\r\nremind=1\r\n", folder=BIN)
        program = self.start_at("09:29:57")
        program.main_window()
        word = "Следующее занятие: 9.40 — Химия, лаба, ауд. 120"
        self.assertNotIn(word, program.status())
        wait_for("the word on the next lesson", lambda: word in program.status())
        # No box comes up for it.
        self.assertTrue(program.no_message_box())
        self.assertEqual(read_ini().get("remind"), "1")
        program.quit()

    def test_the_mark_moves_on_as_the_clock_passes_a_start_time(self):
        self.write("kmd.kmd", TIMETABLE)
        program = self.start_at("09:39:56")
        program.main_window()
        self.assertEqual(wait_for("the mark", lambda: program.marked_row()), 1)
        wait_for("the mark on lesson 2", lambda: program.marked_row() == 2)
        # Reminders stay off unless turned on.
        self.assertFalse(program.menu_checked("Настройка", "Напоминать о занятиях"))
        program.quit()
