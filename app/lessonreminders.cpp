// Reminders before today's lessons, the mark on the lesson now running in today's view, and the
// calendar export: the main window's side of LessonClock and CalendarExportDialog.

#include "app/lessonclock.h"
#include "app/mainlayout.h"
#include "app/mainwindowui.h"
#include "app/tform1.h"
#include "calendar/tclock.h"
#include "export/calendarexport.h"
#include "platform/clockwatch.h"
#include "timetable/cp1251.h"
#include "timetable/daylessons.h"
#include "widgets/errorreport.h"
#include "widgets/firstpaint.h"
#include "widgets/trayicon.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace {

// The status bar's word on the next lesson, in the place of the greeting and the current file
// until the lesson begins. A panel of its own rather than a message of the bar: the bar's
// messages go as soon as the pointer passes a menu item or a tool button.
class NextLessonWord : public QObject
{
public:
    NextLessonWord(QStatusBar *bar, QLabel *greeting, QLabel *file)
        : QObject(bar)
        , m_label(new QLabel(bar))
        , m_covered{greeting, file}
    {
        setObjectName(QStringLiteral("nextLessonWord"));
        m_label->setObjectName(QStringLiteral("nextLesson"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setFixedWidth(greeting->width() + file->width());
        m_label->hide();
        bar->insertWidget(0, m_label);
        m_end.setSingleShot(true);
        m_end.setTimerType(Qt::PreciseTimer); // a coarse one may end the word early
        connect(&m_end, &QTimer::timeout, this, &NextLessonWord::clear);
    }

    void say(const QString &text, const QDateTime &until)
    {
        m_label->setText(text);
        for (QLabel *l : m_covered)
            l->hide();
        m_label->show();
        m_until = until;
        waitForTheStart();
    }

    // The clock moved: the word goes at once if its lesson has begun meanwhile.
    void recheck()
    {
        if (m_end.isActive())
            clear();
    }

private:
    void waitForTheStart()
    {
        const qint64 left = TClock::currentDateTime().msecsTo(m_until);
        m_end.start(int(std::clamp<qint64>(left, 1, 24 * 3600 * 1000)));
    }

    void clear()
    {
        if (TClock::currentDateTime() < m_until) {
            waitForTheStart(); // the clock was set back meanwhile
            return;
        }
        m_label->hide();
        m_label->clear();
        for (QLabel *l : m_covered)
            l->show();
    }

    QLabel *m_label;
    std::array<QLabel *, 2> m_covered;
    QDateTime m_until;
    QTimer m_end;
};

} // namespace

void TForm1::buildLessonClock()
{
    // Reminders follow the first-week item as it stands, as the Today command would if pressed
    // now; the mark follows the view on show.
    m_lessonClock = new LessonClock(
        [this](QDate date) {
            return LessonClock::timed(
                kmd::lessonsOn(shownTimetable(), date, m_ui->N18->isChecked() ? 0 : 1, shownRows()),
                date, m_lessonMinutes);
        },
        this);
    connect(m_lessonClock, &LessonClock::runningChanged, this, &TForm1::markRunningLessons);
    connect(m_lessonClock, &LessonClock::reminderDue, this, &TForm1::announceLesson);
    connect(m_lessonClock, &LessonClock::dateChanged, this, &TForm1::dayTurnedOver);
    auto *word = new NextLessonWord(m_ui->StBar1, m_ui->statusPanels[0], m_ui->statusPanels[1]);
    connect(m_lessonClock, &LessonClock::timeMoved, word, &NextLessonWord::recheck);
    // The system's word on clock changes and wake-ups, listened to once the window is on the
    // screen: nothing is due before then that the start-up did not work out.
    widgets::afterFirstPaint(this, [this] {
        auto *watch = new platform::ClockWatch(m_lessonClock);
        connect(watch, &platform::ClockWatch::clockChanged, m_lessonClock,
                &LessonClock::clockChanged);
        watch->start();
    });
}

void TForm1::applyReminders()
{
    if (m_lessonClock)
        m_lessonClock->setReminders(m_remind, m_remindBefore);
}

void TForm1::lessonViewChanged()
{
    if (!m_lessonClock)
        return;
    QList<TimedLesson> shown;
    const int weekday = m_todayViewDate.dayOfWeek();
    if (m_state.CurrentView == 8 && weekday >= 1 && weekday <= kmd::Days) {
        shown = LessonClock::timed(
            kmd::lessonsOfDay(shownTimetable(), m_state.WeekKind, weekday, shownRows()),
            m_todayViewDate, m_lessonMinutes);
    }
    m_lessonClock->setShownLessons(shown);
}

void TForm1::announceLesson(const TimedLesson &lesson)
{
    if (m_ui->CoolTrayIcon1->notify(QStringLiteral("Скоро занятие"), lesson.announcement))
        return;
    // Without a notification area no message box may take the focus from what the user is
    // doing: the status bar says what comes next, until it begins.
    m_ui->StBar1->findChild<NextLessonWord *>(QStringLiteral("nextLessonWord"))
        ->say(QStringLiteral("Следующее занятие: ") + lesson.announcement, lesson.start);
}

kmd::Timetable TForm1::shownTimetable() const
{
    kmd::Timetable t;
    t.grid = m_state.Grid;
    for (int n = 1; n <= kmd::Lessons; ++n) {
        if (auto *label = findChild<QLabel *>(mainlayout::cellLabelName("time", n)))
            t.times[std::size_t(n - 1)] = kmd::cp1251::encodeLossy(label->text());
    }
    return t;
}

int TForm1::shownRows() const
{
    for (int n = 1; n <= kmd::Lessons; ++n) {
        if (m_ui->countItems[std::size_t(n - 1)]->isChecked())
            return n;
    }
    return kmd::Lessons; // no count chosen: all rows are on show
}

void TForm1::calendarExportItemClick()
{
    widgets::runCommand(this, [this] {
        // Made at the first use, like the colour and file dialogs, to keep the start short.
        if (!m_calendarExport)
            m_calendarExport = new CalendarExportDialog(windowIcon(), this);
        m_calendarExport->setSource(shownTimetable(), m_ui->N18->isChecked() ? 0 : 1, shownRows());
        m_calendarExport->setLessonMinutes(m_lessonMinutes);
        m_calendarExport->exec();
        if (m_calendarExport->lessonMinutes() != m_lessonMinutes)
            writeLessonMinutes(m_calendarExport->lessonMinutes());
    });
}
