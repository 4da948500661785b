"""A running program as days go by and clocks move: the day turns over at midnight by itself
(into a Sunday, out of one, across a change of week kind, a chosen weekday kept), a wall clock
set back and forward is followed at once (the running-lesson frame, the reminder of a lesson not
yet begun, the date), a program stopped and resumed catches up, and the clocks going to summer
time and back disturb nothing. Each case takes seconds: midnight is reached by starting just
before it, and the wall clock is moved through libfaketime's timestamp file while the monotonic
clock that timers run on goes on."""

import os
import signal
import time

from kmde2e import BIN, FAKETIME_LIBRARY, ROOT, ProgramTest, kmd_bytes, wait_for

# Subjects name their week and day ("Ч2" numerator Tuesday, "З1" denominator Monday).
TIMETABLE = kmd_bytes(
    pred={(w, d, l): "%s%d-%d" % ("ЧЗ"[w - 1], d, l) for w in (1, 2) for d in range(1, 7)
          for l in range(1, 5)},
    tip={(1, 1, l): "лекция" for l in range(1, 5)},
    aud={(1, 1, l): str(100 + l) for l in range(1, 5)},
    times=["8.00", "9.40", "11.20", "13.00"])

# How long a moved clock may go unnoticed, counting libfaketime's own second of caching the file.
NOTICED = 5.0


class Clock(ProgramTest):
    def start_before_midnight(self, date, seconds=52):
        """The program on a clock that runs on from `seconds` before midnight after `date`."""
        self.write("kmd.kmd", TIMETABLE)
        started = time.monotonic()
        program = self.start(date, env={"FAKETIME": "@%s 23:59:%02d" % (date, seconds)})
        program.main_window()
        return program, started

    def start_moved(self, moment, tz=None):
        """The program on a wall clock that the test moves (set_clock), timers on the real
        monotonic clock."""
        self.clock_file = os.path.join(ROOT, "clock")
        self.set_clock(moment)
        env = {"LD_PRELOAD": FAKETIME_LIBRARY, "NO_FAKE_STAT": "1",
               "FAKETIME_TIMESTAMP_FILE": self.clock_file, "FAKETIME_DONT_FAKE_MONOTONIC": "1",
               "FAKETIME_CACHE_DURATION": "1"}
        if tz:
            env["TZ"] = tz
        program = self.start(env=env)
        program.main_window()
        return program

    def set_clock(self, moment):
        with open(self.clock_file, "w") as f:
            f.write("@%s\n" % moment)

    def test_the_day_turns_over_at_midnight(self):
        cases = [
            # (the evening's date, its date line, the morning's date line, day, week word,
            #  first row's subject, or None under the day-off panel)
            ("2024-09-09", "09 сентября 2024 г., Понедельник", "10 сентября 2024 г., Вторник",
             "Вторник", "числитель", "Ч2-1"),
            ("2024-09-14", "14 сентября 2024 г., Суббота", "15 сентября 2024 г., Воскресение",
             "Выходной!!!", "", None),
            ("2024-09-15", "15 сентября 2024 г., Воскресение", "16 сентября 2024 г., Понедельник",
             "Понедельник", "знаменатель", "З1-1"),
            # The month's end turns the week kind in the middle of the week.
            ("2025-01-31", "31 января 2025 г., Пятница", "01 февраля 2025 г., Суббота",
             "Субботу", "знаменатель", "З6-1"),
        ]
        for evening, before, after, day, week, subject in cases:
            with self.subTest(evening), self.fresh():
                program, started = self.start_before_midnight(evening)
                if time.monotonic() - started < 5:
                    self.assertEqual(program.date_line(), before)
                wait_for("the date line of %s" % after, lambda: program.date_line() == after,
                         timeout=30)
                self.assertEqual(program.day_and_week(), (day, week))
                self.assertEqual(program.day_off_shown(), subject is None)
                if subject:
                    self.assertEqual(program.rows()[0][2], subject)
                program.quit()

    def test_a_chosen_weekday_stays_over_midnight(self):
        program, _ = self.start_before_midnight("2024-09-09")
        program.press_button("СР")
        wait_for("Wednesday", lambda: program.day_and_week() == ("Среду", "числитель"))
        wait_for("the new date", lambda: program.date_line() == "10 сентября 2024 г., Вторник",
                 timeout=30)
        self.assertEqual(program.day_and_week(), ("Среду", "числитель"))
        self.assertEqual(program.rows()[0][2], "Ч3-1")
        program.quit()

    def test_a_clock_set_back_and_forward_is_followed_at_once(self):
        self.write("kmd.kmd", TIMETABLE)
        self.write("kmd1.ini", b"[options]\r\nremind=1\r\n", folder=BIN)
        program = self.start_moved("2024-09-09 09:45:00")
        marked = program.marked_row
        self.assertEqual(wait_for("the mark on the 9.40 lesson", marked), 2)

        self.set_clock("2024-09-09 07:45:00")  # two hours back: nothing runs
        wait_for("the mark gone", lambda: marked() is None, timeout=NOTICED)

        # A laptop opened two minutes before the 11.20 lesson: its reminder still comes.
        self.set_clock("2024-09-09 11:18:00")
        word = "Следующее занятие: 11.20 — Ч1-3, лекция, ауд. 103"
        wait_for("the reminder of 11.20", lambda: word in program.status(), timeout=NOTICED)
        self.assertEqual(marked(), 2)

        self.set_clock("2024-09-09 13:05:00")  # forward: the 13.00 lesson runs
        wait_for("the mark on the 13.00 lesson", lambda: marked() == 4, timeout=NOTICED)
        wait_for("the word gone", lambda: word not in program.status(), timeout=NOTICED)

        self.set_clock("2024-09-10 09:50:00")  # on to the next day
        wait_for("the next day", lambda: program.date_line() == "10 сентября 2024 г., Вторник",
                 timeout=NOTICED)
        self.assertEqual(program.rows()[0][2], "Ч2-1")
        self.assertEqual(marked(), 2)
        program.quit()

    def test_a_stopped_program_catches_up_when_resumed(self):
        self.write("kmd.kmd", TIMETABLE)
        program = self.start("2024-09-09", env={"FAKETIME": "@2024-09-09 09:39:54"})
        self.assertEqual(wait_for("the mark on the 8.00 lesson", program.marked_row), 1)
        # Stopped (as by a debugger or a job control key) over the start of the 9.40 lesson.
        os.killpg(program.proc.pid, signal.SIGSTOP)
        time.sleep(8)
        os.killpg(program.proc.pid, signal.SIGCONT)
        wait_for("the mark on the 9.40 lesson", lambda: program.marked_row() == 2,
                 timeout=NOTICED)
        program.quit()

    def test_summer_time_begins_and_ends(self):
        cases = [
            # (a moment before the clocks turn, that Sunday's date line, the Monday after)
            ("2025-03-30 01:59:57", "30 марта 2025 г., Воскресение",
             "31 марта 2025 г., Понедельник", "числитель"),
            ("2024-10-27 01:59:57", "27 октября 2024 г., Воскресение",
             "28 октября 2024 г., Понедельник", "знаменатель"),
        ]
        for before, sunday, monday, week in cases:
            with self.subTest(before), self.fresh():
                self.write("kmd.kmd", TIMETABLE)
                program = self.start_moved(before, tz="Europe/Berlin")
                # Up and running after the turn of the clocks (an hour ahead, or back over 2.00
                # to 3.00 once more): still the same Sunday.
                self.assertEqual(program.date_line(), sunday)
                self.assertTrue(program.day_off_shown())
                date = before.split()[0]
                # The evening of that day, which is an hour shorter or longer, ends at midnight.
                self.set_clock("%s 23:59:57" % date)
                wait_for("Monday", lambda: program.date_line() == monday, timeout=NOTICED + 3)
                self.assertEqual(program.day_and_week(), ("Понедельник", week))
                program.quit()
