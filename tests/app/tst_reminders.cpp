// Reminders, the mark on the lesson now running and the calendar export, on the real main window
// without a notification area: the options and their keys, the status bar's word on what comes
// next, the frame that follows the clock, and a term's file read back by a real iCalendar parser
// against what the window shows on every date of the term.

#include "app/mainlayout.h"
#include "appfixture.h"
#include "calendarcheck.h"
#include "checks.h"
#include "controls.h"
#include "modalanswer.h"
#include "platform/isolated.h"
#include "steppedclock.h"
#include "windowtest.h"

#include "export/calendarexport.h"
#include "timetable/cp1251.h"

#include <QAction>
#include <QDateEdit>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QtTest>

using apptest::Run;

namespace {

// Monday 7 November 2005, numerator week; the cell-naming timetable starts its lessons on the
// hour from 8:00 ("w1d1l2" at 9:00, a lab in room a2).
const QDate Monday(2005, 11, 7);

QDateTime at(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(Monday, QTime(h, m, s, ms));
}

QAction *item(TForm1 *form, const char *name)
{
    return form->findChild<QAction *>(QLatin1String(name));
}

// The status bar's word on the next lesson.
QString message(TForm1 *form)
{
    auto *word = form->findChild<QLabel *>(QStringLiteral("nextLesson"));
    // The words; the lesson's texts are isolated in it (see tst_lessonclock).
    return word && word->isVisibleTo(form) ? kmdtest::withoutIsolates(word->text()) : QString();
}

// The rows that carry the running-lesson frame.
QList<int> markedRows(TForm1 *form)
{
    QList<int> rows;
    for (int row = 1; row <= kmd::Lessons; ++row) {
        auto *frame = form->findChild<QWidget *>(QStringLiteral("runningFrame%1").arg(row));
        if (frame && frame->isVisibleTo(form))
            rows << row;
    }
    return rows;
}

void answerMinutes(int minutes)
{
    kmdtest::whenShown<QInputDialog>([minutes](QInputDialog *d) {
        d->setIntValue(minutes);
        d->accept();
    });
}

// The cell-naming timetable with lesson 2 of numerator Monday changed.
QByteArray timetableWithLesson2(const QByteArray &pred, const QByteArray &time)
{
    QList<QByteArray> lines = apptest::timetableBytes().split('\n');
    // Line 2 + 3i is the subject of lesson i (numerator Monday lesson 2: i = 1), line 326 + k
    // the start time of lesson k + 1.
    lines[4] = pred + '\r';
    lines[326] = time + '\r';
    return lines.join('\n');
}

// ---- a term for the calendar export ----

// Subjects name their cell, some rows are free, lesson 5 has a start time that cannot be read,
// the rooms need escaping.
QByteArray termTimetable()
{
    kmd::Timetable t;
    const char *times[]
        = {"8.00", "9:40", "11.20", "13.00", "---", "16:20", "18.00", "19.40", "21:20"};
    for (int l = 1; l <= kmd::Lessons; ++l)
        t.times[l - 1] = times[l - 1];
    for (int w = 1; w <= kmd::WeekKinds; ++w)
        for (int d = 1; d <= kmd::Days; ++d)
            for (int l = 1; l <= kmd::Lessons; ++l) {
                kmd::TPara &p = t.grid.at(w, d, l);
                if ((w + d + l) % 3 == 0) {
                    p = {"-", "-", "-", 0};
                    continue;
                }
                p.pred = kmd::cp1251::encodeLossy(
                    QStringLiteral("Предмет %1-%2-%3; часть, \\ %3").arg(w).arg(d).arg(l));
                p.tip = l % 2 ? kmd::TypeLecture : kmd::TypeNone;
                p.aud = l == 4
                    ? QByteArray("-")
                    : "k." + QByteArray::number(d) + ", " + QByteArray::number(100 * w + l);
            }
    return kmd::serializeTimetable(t);
}

// "H.MM" or "H:MM" in minutes, read here on its own terms rather than by the program's reader.
int minutesOf(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2})[.:](\\d\\d)$"));
    const QRegularExpressionMatch m = time.match(text);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// A floating date and time as the parser prints it; counted in UTC, where no clock change
// shifts the minutes.
QString isoAt(QDate date, int minutes)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC)
        .addSecs(60 * minutes)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << w;
    }
    return shown;
}

// The events that the window's Today view shows now, for `date`, as the parser prints them:
// "start end summary|description|location".
QStringList eventsOnScreen(const Run &run, QDate date, int rows, int lessonMinutes)
{
    if (!kmdtest::control<QFrame>(run.form, "Panel32")->isHidden())
        return {}; // the day-off panel covers the rows
    QList<int> starts;
    for (int n = 1; n <= rows; ++n)
        starts << minutesOf(run.text(mainlayout::cellLabelName("time", n)));
    QStringList out;
    for (int n = 1; n <= rows; ++n) {
        const QString pred = run.text(mainlayout::cellLabelName("pred", n));
        if (pred.trimmed().isEmpty() || pred.trimmed() == QLatin1String("-"))
            continue;
        auto named = [](const QString &t) {
            return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("-") ? QString() : t;
        };
        const QString tip = named(run.text(mainlayout::cellLabelName("tip", n)));
        const QString aud = named(run.text(mainlayout::cellLabelName("aud", n)));
        const int start = starts[n - 1];
        QString when;
        if (start < 0) {
            when = date.toString(Qt::ISODate) + ' ' + date.addDays(1).toString(Qt::ISODate);
        } else {
            int end = start + lessonMinutes;
            for (int s : starts) {
                if (s > start && s < end)
                    end = s;
            }
            when = isoAt(date, start) + ' ' + isoAt(date, end);
        }
        out << when + ' ' + pred + '|' + tip + '|' + aud;
    }
    out.sort();
    return out;
}

QMap<QDate, QStringList> eventsInFile(const QJsonArray &events)
{
    QMap<QDate, QStringList> byDate;
    for (const QJsonValue &v : events) {
        const QJsonObject e = v.toObject();
        const QString start = e.value("start").toString();
        byDate[QDate::fromString(start.left(10), Qt::ISODate)] << start + ' '
                + e.value("end").toString() + ' ' + e.value("summary").toString() + '|'
                + e.value("description").toString() + '|' + e.value("location").toString();
    }
    for (QStringList &l : byDate)
        l.sort();
    return byDate;
}

// Exports through the window: the term, the lesson length, the file name in the save dialog.
// Returns the window's word on the result.
QString exportTerm(TForm1 *form, QDate first, QDate last, int minutes, const QString &path)
{
    auto result = std::make_shared<QString>();
    kmdtest::whenShown<CalendarExportDialog>([=](CalendarExportDialog *d) {
        d->findChild<QDateEdit *>(QStringLiteral("termFirst"))->setDate(first);
        d->findChild<QDateEdit *>(QStringLiteral("termLast"))->setDate(last);
        d->findChild<QSpinBox *>(QStringLiteral("lessonMinutes"))->setValue(minutes);
        // Pressed from the dialog's own event loop, so that the save dialog is answered too.
        QTimer::singleShot(0, d, [=] {
            d->findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
            *result = d->findChild<QLabel *>(QStringLiteral("result"))->text();
            d->reject();
        });
    });
    kmdtest::acceptFileDialog(path);
    item(form, "calendarExportItem")->trigger();
    return *result;
}

} // namespace

class TestReminders : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        kmdtest::verifyZoneInEffect();
    }

    void optionsAreKept();
    void optionWriteFailureLeavesRemindersOff();
    void minutesWithinTheirRange_data();
    void minutesWithinTheirRange();
    void statusBarSaysWhatComesNext();
    void nothingToAnnounce_data();
    void nothingToAnnounce();
    void markFollowsTheClockInTodaysView();
    void dayTurnsOverByItself_data();
    void dayTurnsOverByItself();
    void clockMovedUnderTheWindow();
    void calendarShowsWhatTheWindowShows();

private:
    apptest::SteppedClock m_clock;
};

void TestReminders::optionsAreKept()
{
    m_clock.set(at(10, 0));
    Run run;
    TForm1 *form = run.startWithTimetable();
    QVERIFY(item(form, "remindItem")->isCheckable());
    QVERIFY(!item(form, "remindItem")->isChecked());
    QCOMPARE(item(form, "remindLeadItem")->text(), QStringLiteral("Напоминать за 10 мин..."));
    QCOMPARE(item(form, "lessonLengthItem")->text(),
             QStringLiteral("Длительность занятия 90 мин..."));

    item(form, "remindItem")->trigger();
    QCOMPARE(run.settings().readNumber(kmd::settings::Remind), 1);
    answerMinutes(25);
    item(form, "remindLeadItem")->trigger();
    QCOMPARE(run.settings().readNumber(kmd::settings::RemindBefore), 25);
    answerMinutes(45);
    item(form, "lessonLengthItem")->trigger();
    QCOMPARE(run.settings().readNumber(kmd::settings::LessonLength), 45);
    // A cancelled question keeps the value.
    kmdtest::rejectNextDialog();
    item(form, "lessonLengthItem")->trigger();
    QCOMPARE(run.settings().readNumber(kmd::settings::LessonLength), 45);
    QCOMPARE(item(form, "lessonLengthItem")->text(),
             QStringLiteral("Длительность занятия 45 мин..."));

    // The next start takes them up; the other keys are as they were.
    run.form.reset();
    form = run.start();
    QVERIFY(item(form, "remindItem")->isChecked());
    QCOMPARE(item(form, "remindLeadItem")->text(), QStringLiteral("Напоминать за 25 мин..."));
    QCOMPARE(item(form, "lessonLengthItem")->text(),
             QStringLiteral("Длительность занятия 45 мин..."));
    QCOMPARE(run.settings().readText(kmd::settings::LessonsPerDay).text, QStringLiteral("9"));

    item(form, "remindItem")->trigger();
    QCOMPARE(run.settings().readText(kmd::settings::Remind).text, QStringLiteral("0"));
}

void TestReminders::minutesWithinTheirRange_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read"); // what a start makes of it
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("maximum");

    const QString lead = QStringLiteral("remindLeadItem"),
                  length = QStringLiteral("lessonLengthItem");
    QTest::newRow("lead 0: the default") << QByteArray("remindbefore") << 0 << 10 << lead << 720;
    QTest::newRow("lead 1") << QByteArray("remindbefore") << 1 << 1 << lead << 720;
    QTest::newRow("lead 720") << QByteArray("remindbefore") << 720 << 720 << lead << 720;
    QTest::newRow("lead 721: the default")
        << QByteArray("remindbefore") << 721 << 10 << lead << 720;
    QTest::newRow("length 0: the default")
        << QByteArray("lessonlength") << 0 << 90 << length << 600;
    QTest::newRow("length 1") << QByteArray("lessonlength") << 1 << 1 << length << 600;
    QTest::newRow("length 600") << QByteArray("lessonlength") << 600 << 600 << length << 600;
    QTest::newRow("length 601: the default")
        << QByteArray("lessonlength") << 601 << 90 << length << 600;
}

// The minutes of the reminders and of a lesson, stored and asked for, at the edges of their range.
void TestReminders::minutesWithinTheirRange()
{
    QFETCH(QByteArray, key);
    QFETCH(int, stored);
    QFETCH(int, read);
    QFETCH(QString, item);
    QFETCH(int, maximum);
    m_clock.set(at(10, 0));
    Run run;
    run.writeSettings(key + "=" + QByteArray::number(stored) + "\r\n");
    TForm1 *form = run.startWithTimetable();
    auto *action = form->findChild<QAction *>(item);
    QVERIFY(action);
    QVERIFY2(action->text().contains(QStringLiteral(" %1 мин...").arg(read)),
             qPrintable(action->text()));

    // The question offers the range and starts at the value in force.
    int minimum = -1, highest = -1, offered = -1;
    kmdtest::whenShown<QInputDialog>([&](QInputDialog *d) {
        minimum = d->intMinimum();
        highest = d->intMaximum();
        offered = d->intValue();
        d->reject();
    });
    action->trigger();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(minimum, 1);
    QCOMPARE(highest, maximum);
    QCOMPARE(offered, read);
}

void TestReminders::optionWriteFailureLeavesRemindersOff()
{
    m_clock.set(at(8, 55)); // lesson 2 at 9:00 would be announced at once
    Run run;
    TForm1 *form = run.startWithTimetable();
    // The settings file turns into a folder: every write to it fails from now on.
    QVERIFY(QFile::remove(run.settingsPath));
    QVERIFY(QDir().mkpath(run.settingsPath));
    kmdtest::ShownBox report;
    kmdtest::answerMessageBox(QMessageBox::Ok, &report);
    item(form, "remindItem")->trigger();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(report.text,
             QStringLiteral("Unable to write to ") + platform::isolated(run.settingsPath)
                 + QStringLiteral("."));
    QVERIFY(!item(form, "remindItem")->isChecked());
    QVERIFY(message(form).isEmpty());
}

void TestReminders::statusBarSaysWhatComesNext()
{
    // Reminders on, ten minutes before; lesson 2 starts at 9:00.
    m_clock.set(at(8, 49, 59, 200));
    Run run;
    run.writeSettings("remind=1\r\n");
    TForm1 *form = run.startWithTimetable();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QVERIFY(message(form).isEmpty());

    const QString next = QStringLiteral("Следующее занятие: 9:00 — w1d1l2, лаба, ауд. a2");
    m_clock.set(at(8, 50));
    QTRY_COMPARE(message(form), next);
    // No box comes up and the window keeps the focus.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QApplication::activeWindow(), form);
    QCOMPARE(shownWindows(), QList<QWidget *>{form});

    // Started inside the lead, the word comes at once and stays until the lesson begins.
    run.form.reset();
    m_clock.set(at(8, 59, 59));
    form = run.start();
    QCOMPARE(message(form), next);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The word stands in the place of the greeting and the file; the pointer's place stays.
    QVERIFY(!run.label(QStringLiteral("StBar1_0"))->isVisible());
    QVERIFY(!run.label(QStringLiteral("StBar1_1"))->isVisible());
    QVERIFY(run.label(QStringLiteral("StBar1_2"))->isVisible());
    QCOMPARE(run.label(QStringLiteral("nextLesson"))->geometry().left(),
             run.label(QStringLiteral("StBar1_0"))->x());
    // The timers aimed at 9:00 (the word's end and the lesson clock's) fire and find the clock
    // short of it: the word stays.
    const int reads = m_clock.reads();
    QTRY_VERIFY(m_clock.reads() >= reads + 2);
    QCOMPARE(message(form), next);
    m_clock.set(at(9, 0));
    QTRY_VERIFY(message(form).isEmpty());
    QVERIFY(run.label(QStringLiteral("StBar1_0"))->isVisible());
    QVERIFY(run.label(QStringLiteral("StBar1_1"))->isVisible());
    QCOMPARE(run.statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
}

void TestReminders::nothingToAnnounce_data()
{
    QTest::addColumn<QByteArray>("subject");
    QTest::addColumn<QByteArray>("time");

    QTest::newRow("no subject") << QByteArray("-") << QByteArray("9:00");
    QTest::newRow("empty subject") << QByteArray("") << QByteArray("9:00");
    QTest::newRow("blanks around the dash") << QByteArray(" - ") << QByteArray("9:00");
    QTest::newRow("a start time that cannot be read") << QByteArray("Физика") << QByteArray("9ч");
}

void TestReminders::nothingToAnnounce()
{
    QFETCH(QByteArray, subject);
    QFETCH(QByteArray, time);
    m_clock.set(at(8, 55));
    Run run;
    run.writeSettings("remind=1\r\n");
    run.folder.write(QStringLiteral("kmd.kmd"), timetableWithLesson2(subject, time));
    TForm1 *form = run.start();
    QVERIFY(message(form).isEmpty());
    QCOMPARE(markedRows(form), QList<int>{1});
    // Lesson 3 at 10:00 comes in its turn.
    m_clock.set(at(9, 50));
    item(form, "remindItem")->trigger();
    item(form, "remindItem")->trigger();
    QCOMPARE(message(form), QStringLiteral("Следующее занятие: 10:00 — w1d1l3, лекция, ауд. a3"));
}

void TestReminders::markFollowsTheClockInTodaysView()
{
    m_clock.set(at(8, 59, 59, 200));
    Run run;
    TForm1 *form = run.startWithTimetable();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(markedRows(form), QList<int>{1});
    // Drawn around the whole row, in red, in the gap above the cells.
    auto *frame = form->findChild<QWidget *>(QStringLiteral("runningFrame1"));
    QCOMPARE(frame->geometry(), QRect(132, 140, 617, 33));
    QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage shot = form->centralWidget()->grab().toImage();
    const QColor edge = shot.pixelColor(400, 141);
    QVERIFY2(edge.red() > 150 && edge.green() < 80 && edge.blue() < 80, qPrintable(edge.name()));

    // It moves on by itself as the clock passes 9:00.
    QCOMPARE(markedRows(form), QList<int>{1});
    m_clock.set(at(9, 0));
    QTRY_COMPARE(markedRows(form), QList<int>{2});

    // Only today's view carries it.
    kmdtest::control<QPushButton>(form, "Button1")->click();
    QVERIFY(markedRows(form).isEmpty());
    kmdtest::control<QPushButton>(form, "Button8")->click();
    QCOMPARE(markedRows(form), QList<int>{2});
    kmdtest::control<QPushButton>(form, "Button7")->click();
    QVERIFY(markedRows(form).isEmpty());
    kmdtest::control<QPushButton>(form, "Button8")->click();

    // With one row a day, lesson 1 is the last on show and runs for a lesson's length.
    m_clock.set(at(9, 20));
    item(form, "N11")->trigger();
    QCOMPARE(markedRows(form), QList<int>{1});
    m_clock.set(at(9, 31));
    item(form, "N91")->trigger();
    QCOMPARE(markedRows(form), QList<int>{2});
    item(form, "N11")->trigger();
    QVERIFY(markedRows(form).isEmpty());
    item(form, "N91")->trigger();

    // A Sunday has no lessons to mark.
    m_clock.set(QDateTime(QDate(2005, 11, 6), QTime(9, 30)));
    kmdtest::control<QPushButton>(form, "Button8")->click();
    QVERIFY(markedRows(form).isEmpty());
}

void TestReminders::dayTurnsOverByItself_data()
{
    QTest::addColumn<QDate>("date");     // the day before midnight
    QTest::addColumn<QString>("chosen"); // the button pressed before midnight, or none
    QTest::addColumn<QString>("dateLine");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("subject"); // of the first row; none under the day-off panel

    const QDate monday(2024, 9, 9);
    QTest::newRow("Monday night to Tuesday")
        << monday << QString() << "10 сентября 2024 г., Вторник"
        << "Вторник"
        << "числитель"
        << "w1d2l1";
    QTest::newRow("Saturday to Sunday: the day off")
        << QDate(2024, 9, 14) << QString() << "15 сентября 2024 г., Воскресение"
        << "Выходной!!!" << QString() << QString();
    QTest::newRow("Sunday to Monday: lessons again")
        << QDate(2024, 9, 15) << QString() << "16 сентября 2024 г., Понедельник"
        << "Понедельник"
        << "знаменатель"
        << "w2d1l1";
    QTest::newRow("the week kind changes at the month's end")
        << QDate(2025, 1, 31) << QString() << "01 февраля 2025 г., Суббота"
        << "Субботу"
        << "знаменатель"
        << "w2d6l1";
    QTest::newRow("a chosen weekday stays") << monday << "Button4"
                                            << "10 сентября 2024 г., Вторник"
                                            << "Среду"
                                            << "числитель"
                                            << "w1d3l1";
    QTest::newRow("tomorrow moves on") << monday << "Button7"
                                       << "10 сентября 2024 г., Вторник"
                                       << "Среду"
                                       << "числитель"
                                       << "w1d3l1";
}

void TestReminders::dayTurnsOverByItself()
{
    QFETCH(QDate, date);
    QFETCH(QString, chosen);
    QFETCH(QString, dateLine);
    QFETCH(QString, day);
    QFETCH(QString, week);
    QFETCH(QString, subject);
    m_clock.set(QDateTime(date, QTime(23, 59, 58)));
    Run run;
    TForm1 *form = run.startWithTimetable();
    if (!chosen.isEmpty())
        form->findChild<QPushButton *>(chosen)->click();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(run.text(QStringLiteral("Label21")) != dateLine);

    m_clock.set(QDateTime(date.addDays(1), QTime(0, 0)));
    QTRY_COMPARE(run.text(QStringLiteral("Label21")), dateLine);
    QCOMPARE(run.text(QStringLiteral("Label36")), day);
    QCOMPARE(run.text(QStringLiteral("Label46")), week);
    QCOMPARE(kmdtest::control<QWidget>(form, "Panel32")->isVisible(), subject.isEmpty());
    if (!subject.isEmpty())
        QCOMPARE(run.text(QStringLiteral("pred1")), subject);
    // The selector stays where the user left it.
    QVERIFY(kmdtest::control<QRadioButton>(form, "RadioButton1")->isChecked());
}

void TestReminders::clockMovedUnderTheWindow()
{
    // Reminders ten minutes before; lessons on the hour from 8.00, lesson 2 running. Nobody
    // tells the window of the moves below: it finds them itself.
    m_clock.set(at(9, 30));
    Run run;
    run.writeSettings("remind=1\r\n");
    TForm1 *form = run.startWithTimetable();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(markedRows(form), QList<int>{2});

    m_clock.set(at(7, 30)); // set back two hours: nothing runs yet
    QTRY_VERIFY(markedRows(form).isEmpty());
    QVERIFY(message(form).isEmpty());

    // Woken five minutes before the 11.00 lesson, its reminder time long passed.
    m_clock.set(at(10, 55));
    QTRY_COMPARE(markedRows(form), QList<int>{3});
    QTRY_COMPARE(message(form),
                 QStringLiteral("Следующее занятие: 11:00 — w1d1l4, %1, ауд. a4")
                     .arg(run.text(QStringLiteral("tip4"))));
    // Set on past its start: the word goes and the mark moves on.
    m_clock.set(at(11, 1));
    QTRY_COMPARE(markedRows(form), QList<int>{4});
    QTRY_VERIFY(message(form).isEmpty());

    // On to the next day.
    m_clock.set(QDateTime(Monday.addDays(1), QTime(9, 30)));
    QTRY_COMPARE(run.text(QStringLiteral("Label21")), QStringLiteral("08 ноября 2005 г., Вторник"));
    QCOMPARE(run.text(QStringLiteral("pred1")), QStringLiteral("w1d2l1"));
    QTRY_COMPARE(markedRows(form), QList<int>{2});
}

void TestReminders::calendarShowsWhatTheWindowShows()
{
    // A term of three weeks around Tuesday 1 April 2025, where the week kind changes in the
    // middle of a week; the first week of term a denominator week; seven lessons a day.
    const QDate first(2025, 3, 24), last(2025, 4, 13);
    const int rows = 7, minutes = 80;
    m_clock.set(QDateTime(first, QTime(10, 0)));
    Run run;
    run.writeSettings("firstweek=0\r\npar=7\r\n");
    run.folder.write(QStringLiteral("kmd.kmd"), termTimetable());
    TForm1 *form = run.start();

    const QString path = run.folder.filePath(QStringLiteral("term.ics"));
    const QString said = exportTerm(form, first, last, minutes, path);
    const kmdtest::CalendarCheck check = kmdtest::checkCalendarFile(path);
    if (!check.parserFound)
        QSKIP("python3-icalendar is not installed");
    QVERIFY2(check.problems.isEmpty(), qPrintable(check.problems.join('\n')));
    QCOMPARE(said, QStringLiteral("Записано занятий: %1.").arg(check.events.size()));
    // The length chosen in the export is kept.
    QCOMPARE(run.settings().readText(kmd::settings::LessonLength).text, QString::number(minutes));

    const QMap<QDate, QStringList> inFile = eventsInFile(check.events);
    int days = 0;
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        m_clock.set(QDateTime(date, QTime(10, 0)));
        kmdtest::control<QPushButton>(form, "Button8")->click();
        const QStringList shown = eventsOnScreen(run, date, rows, minutes);
        if (date.dayOfWeek() == 7)
            QVERIFY(shown.isEmpty());
        else
            QVERIFY(!shown.isEmpty());
        QCOMPARE(inFile.value(date), shown);
        ++days;
    }
    QCOMPARE(days, 21);
    for (QDate d : inFile.keys())
        QVERIFY2(d >= first && d <= last, qPrintable(d.toString(Qt::ISODate)));

    // A second export of the same term, later, carries the same UIDs: a calendar replaces the
    // events instead of doubling them.
    m_clock.set(QDateTime(last, QTime(18, 0)));
    const QString again = run.folder.filePath(QStringLiteral("again.ics"));
    exportTerm(form, first, last, minutes, again);
    const kmdtest::CalendarCheck second = kmdtest::checkCalendarFile(again);
    QVERIFY(second.problems.isEmpty());
    // Stamped with the moment of the export, in UTC, whatever the local zone.
    QVERIFY(!kmdtest::stampsOf(run.folder.read(QStringLiteral("again.ics"))).isEmpty());
    for (const QByteArray &stamp : kmdtest::stampsOf(run.folder.read(QStringLiteral("again.ics"))))
        QCOMPARE(stamp, kmdtest::utcStamp(QDateTime(last, QTime(18, 0))));
    QStringList uids, uidsAgain;
    for (const QJsonValue &v : check.events)
        uids << v.toObject().value("uid").toString();
    for (const QJsonValue &v : second.events)
        uidsAgain << v.toObject().value("uid").toString();
    QCOMPARE(uidsAgain, uids);
    QVERIFY(run.folder.read(QStringLiteral("term.ics"))
            != run.folder.read(QStringLiteral("again.ics")));
}

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
