// Today and tomorrow: the week kind worked out from the date, and the day-off panel.

#include "app/mainwindowui.h"
#include "app/tform1.h"
#include "calendar/tclock.h"
#include "timetable/daylessons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

void TForm1::pressWeekday(int weekday)
{
    QPushButton *buttons[] = {m_ui->Button1, m_ui->Button3, m_ui->Button4,
                              m_ui->Button5, m_ui->Button6, m_ui->Button2};
    buttons[weekday - 1]->click();
}

void TForm1::showDayOff(const QString &restMessage)
{
    m_ui->Panel32->resize(m_ui->Panel32->width(), 281);
    m_ui->Panel32->show();
    m_ui->Panel32->raise();
    setDayLabel(QStringLiteral("Выходной!!!"));
    m_ui->Label46->clear();
    m_ui->Label46->adjustSize();
    m_ui->Label35->setText(restMessage);
}

void TForm1::Button8Click()
{
    m_state.WeekOffset = m_ui->N18->isChecked() ? 0 : 1;
    m_state.WeekComputed = true;
    const QDate date(m_ui->Clock1->Year(), m_ui->Clock1->Month(), m_ui->Clock1->Day());
    m_ui->Label21->setText(m_ui->Clock1->GetDTFormat(2));
    const kmd::SchoolDate today = kmd::schoolDateOf(date, m_state.WeekOffset);
    m_state.WeekKind = today.weekKind;
    if (today.isSchoolDay())
        pressWeekday(today.weekday);
    else
        showDayOff(QStringLiteral("Вы можете отдыхать - сегодня"));
    m_state.CurrentView = 8;
    m_todayViewDate = date;
    lessonViewChanged();
}

void TForm1::Button7Click()
{
    m_state.WeekComputed = true;
    // Tomorrow keeps today's week kind, except where tomorrow opens a new week.
    const kmd::SchoolDate today
        = kmd::schoolDateOf(QDate(m_ui->Clock1->Year(), m_ui->Clock1->Month(), m_ui->Clock1->Day()),
                            m_state.WeekOffset);
    m_state.WeekKind = today.weekKind;
    if (today.weekday <= 5) {
        pressWeekday(today.weekday + 1);
    } else if (today.weekday == 6) {
        showDayOff(QStringLiteral("Вы можете отдыхать - завтра"));
    } else {
        // Tomorrow opens the next week, of the other kind.
        m_state.WeekKind = 3 - m_state.WeekKind;
        pressWeekday(1);
    }
    setWeekWord();
    m_state.CurrentView = 7;
    lessonViewChanged();
}

void TForm1::dayTurnedOver()
{
    // The date line always shows today. Today's and tomorrow's views move on with the date; a
    // weekday the user chose stays on show.
    m_ui->Label21->setText(m_ui->Clock1->GetDTFormat(2));
    if (m_state.CurrentView == 7 || m_state.CurrentView == 8)
        ShowCurrentView();
}
