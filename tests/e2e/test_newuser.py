"""The road of a new user: first start in an empty folder, a timetable typed in the editor and
saved, reloaded and seen, a Sunday and the Monday after it, colours, lessons a day, the HTML
export opened in a browser, and the settings kept over a restart."""

import os
import subprocess

from kmde2e import WD, ProgramTest, kmd_bytes, press, read_bytes, read_ini, showing, wait_for, walk

MONDAY = "2024-09-09"   # a numerator week by the parity rule with the first-week item ticked
SUNDAY = "2024-09-08"


class NewUser(ProgramTest):
    def test_first_start_in_an_empty_folder_and_the_second_start(self):
        program = self.start(MONDAY)
        text = program.answer("OK")
        self.assertEqual(text, "Файл расписания kmd.kmd не найден!\r\nБудет создан пустой файл kmd.kmd")
        program.main_window()
        self.assertEqual(os.path.getsize(os.path.join(WD, "kmd.kmd")), 0)
        self.assertEqual(read_ini().get("par"), "9")
        self.assertEqual(program.status()[1], "текущий файл: kmd.kmd")
        self.assertTrue(program.status()[0].startswith("Здравствуйте, "))
        rows = program.rows()
        self.assertEqual([r[0] for r in rows], [str(n) for n in range(1, 10)])
        self.assertEqual({r[1:5] for r in rows}, {("", "", "", "")})
        self.assertTrue(all(r[5] for r in rows))
        self.assertEqual(program.quit(), 0)

        program = self.start(MONDAY)
        text = program.answer("OK")
        self.assertTrue(text.startswith("Найден файл старого образца!\r\n"), text)
        self.assertEqual({r[2] for r in program.rows()}, {""})
        program.quit()

    def test_type_a_timetable_save_it_reload_and_see_it(self):
        self.write("kmd.kmd", kmd_bytes())
        program = self.start(MONDAY)
        main = program.main_window()
        program.press_button("Редактор")
        editor = program.window("Редактор", roles=("dialog", "frame"))
        texts = [a for a in walk(editor) if a.getRoleName() == "text" and showing(a)]
        times = texts[:9]
        times[0].queryEditableText().setTextContents("8.00")
        lesson = [a for a in walk(editor) if a.getRoleName() in ("text", "combo box")
                  and showing(a)][9:]
        # After the nine start times: subject, type (a combo box with its text), room, per lesson.
        subject, type_box, room = lesson[0], lesson[1], lesson[3]
        self.assertEqual(type_box.getRoleName(), "combo box")
        # A screen reader tells the look-alike fields apart by their names.
        self.assertEqual(times[0].name, "Время начала, 1-я пара")
        self.assertEqual([subject.name, lesson[2].name, room.name],
                         ["Числитель, понедельник, 1-я пара, " + f
                          for f in ("предмет", "тип", "аудитория")])
        subject.queryEditableText().setTextContents("Физика")
        lesson[2].queryEditableText().setTextContents("лекция")
        room.queryEditableText().setTextContents("301")

        program.press_button("Сохранить", editor)
        # Qt's own dialog speaks Russian, as the program does.
        save = program.window("Сохранись!!!", roles=("dialog", "frame"))
        self.assertTrue({"Сохранить", "Отмена"} <= set(program.button_names(save)),
                        program.button_names(save))
        program.file_dialog("Сохранись!!!", os.path.join(WD, "kmd.kmd"))
        # The save dialog asks before replacing the file the program started with.
        box, _ = program.message_box()
        self.assertEqual(program.button_names(box), ["Да", "Нет"])
        self.assertIn("kmd.kmd", program.answer("Да"))
        expected = kmd_bytes(pred={(1, 1, 1): "Физика"}, tip={(1, 1, 1): "лекция"},
                             aud={(1, 1, 1): "301"}, times=["8.00"])
        wait_for("the saved file", lambda: read_bytes(os.path.join(WD, "kmd.kmd")) == expected)

        # Saved, so closing asks nothing; the main window shows the new texts only after a reload.
        program.close_window(editor, "Закрыть")
        self.assertEqual(program.rows()[0][2], "-")
        program.press_button("Перезагрузить расписание", main)
        wait_for("the reloaded lesson", lambda: program.rows()[0][:5] == ("1", "8.00", "Физика", "лекция", "301"))
        self.assertEqual(program.day_and_week(), ("Понедельник", "числитель"))
        program.quit()

        # A new start shows the same without a message.
        program = self.start(MONDAY)
        program.main_window()
        self.assertEqual(program.rows()[0][2], "Физика")
        self.assertTrue(program.no_message_box())
        program.quit()

    def test_a_sunday_and_the_monday_after_it(self):
        self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): "числПН", (2, 1, 1): "знамПН",
                                             (1, 6, 1): "числСБ"}))
        program = self.start(SUNDAY)
        program.main_window()
        self.assertEqual(program.date_line(), "08 сентября 2024 г., Воскресение")
        self.assertEqual(program.day_and_week(), ("Выходной!!!", ""))
        program.press_button("Завтра")
        wait_for("tomorrow's Monday", lambda: program.day_and_week() == ("Понедельник", "числитель"))
        self.assertEqual(program.rows()[0][2], "числПН")
        program.quit()

        program = self.start(MONDAY)
        program.main_window()
        self.assertEqual(program.date_line(), "09 сентября 2024 г., Понедельник")
        self.assertEqual(program.day_and_week(), ("Понедельник", "числитель"))
        self.assertEqual(program.rows()[0][2], "числПН")
        # A weekday picked by hand follows the week-kind selector.
        program.press_button("СБ")
        wait_for("Saturday", lambda: program.rows()[0][2] == "числСБ")
        program.press_button("ПН")
        press(program.find(program.main_window(), "radio button", "Знаменатель"))
        wait_for("the denominator Monday", lambda: program.rows()[0][2] == "знамПН")
        self.assertEqual(program.day_and_week(), ("Понедельник", "знаменатель"))
        program.quit()

    def test_colours_lessons_a_day_and_first_week_are_kept_over_a_restart(self):
        self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 5): "пятая", (2, 1, 1): "знамПН"}))
        program = self.start(MONDAY)
        program.main_window()

        program.menu("Настройка", "Цвет", "Лекции", modal=True)
        dialog = program.window(None, roles=("dialog",), besides=("Kortelmund v 2.2",))
        self.assertEqual(dialog.name, "Выбор цвета")
        self.assertTrue({"OK", "Отмена"} <= set(program.button_names(dialog)),
                        program.button_names(dialog))
        spins = [a for a in walk(dialog) if a.getRoleName() == "spin button" and showing(a)]
        red = next((a for a in spins if "красн" in a.name.lower()), spins[3])
        red.queryValue().currentValue = 255
        program.press_button("OK", dialog)
        wait_for("lekcolor", lambda: (read_ini() or {}).get("lekcolor") == "255")

        program.menu("Настройка", "Занятий в день", "4")
        wait_for("rows 5 to 9 hidden", lambda: [r[5] for r in program.rows()] == [True] * 4 + [False] * 5)
        self.assertEqual(read_ini().get("par"), "4")
        # Hidden rows still hold the day's lessons.
        self.assertEqual(program.rows()[4][2], "пятая")

        program.menu("Настройка", "1-я неделя - числитель")
        wait_for("firstweek", lambda: read_ini().get("firstweek") == "0")
        program.quit()

        program = self.start(MONDAY)
        program.main_window()
        self.assertEqual([r[5] for r in program.rows()], [True] * 4 + [False] * 5)
        self.assertTrue(program.menu_checked("Настройка", "Занятий в день", "4"))
        self.assertFalse(program.menu_checked("Настройка", "1-я неделя - числитель"))
        # The first week is now a denominator week, so this Monday is one too.
        self.assertEqual(program.day_and_week(), ("Понедельник", "знаменатель"))
        self.assertEqual(program.rows()[0][2], "знамПН")
        self.assertEqual(read_ini().get("lekcolor"), "255")
        program.quit()

    def test_html_export_opens_in_a_browser(self):
        self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): "Physics", (2, 1, 1): "Chemistry"},
                                        tip={(1, 1, 1): "лекция"}, times=["8.00", "9.40"]))
        program = self.start(MONDAY)
        program.press_button("Экспорт в HTML", program.main_window())
        exporter = program.window("Экспорт в HTML", roles=("dialog", "frame"))
        opener = program.find(exporter, "check box", "Запустить файл после экспорта")
        press(opener)  # no shell open under test; the browser below reads the file instead
        wait_for("the tick removed", lambda: not opener.getState().contains(__import__("pyatspi").STATE_CHECKED))
        program.press_button("Экспорт", exporter)
        target = os.path.join(WD, "week.html")
        save = program.window(None, roles=("dialog",), besides=("Экспорт в HTML",))
        program.file_dialog(save.name, target)
        wait_for("the HTML file", lambda: os.path.exists(target) and read_bytes(target).endswith(b"</html> \r\n"))

        dom = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                              "--dump-dom", "file://" + target], capture_output=True, timeout=60).stdout.decode("latin-1")
        self.assertIn("<table", dom)
        self.assertIn("Physics", dom)
        self.assertIn("Chemistry", dom)
        self.assertIn("9.40", dom)
        # Six days of nine lessons, two rows each (both week kinds).
        self.assertEqual(dom.count("<tr>"), 6 * 9 * 2)
        program.close_window(exporter, "Выход")
        program.quit()
