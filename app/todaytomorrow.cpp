// Today and tomorrow: the week kind worked out from the date, and the day-off panel.

#include "app/tform1.h"
#include "calendar/tclock.h"
#include "timetable/daylessons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

void TForm1::pressWeekday(int weekday)
{
    QPushButton *buttons[] = {Button1, Button3, Button4, Button5, Button6, Button2};
    buttons[weekday - 1]->click();
}

void TForm1::showDayOff(const QString &restMessage)
{
    Panel32->resize(Panel32->width(), 281);
    Panel32->show();
    Panel32->raise();
    setDayLabel(QStringLiteral("Выходной!!!"));
    Label46->clear();
    Label46->adjustSize();
    Label35->setText(restMessage);
}

void TForm1::Button8Click()
{
    WeekOffset = N18->isChecked() ? 0 : 1;
    WeekComputed = true;
    const QDate date(Clock1->Year(), Clock1->Month(), Clock1->Day());
    Label21->setText(Clock1->GetDTFormat(2));
    const kmd::SchoolDate today = kmd::schoolDateOf(date, WeekOffset);
    WeekKind = today.weekKind;
    if (today.isSchoolDay())
        pressWeekday(today.weekday);
    else
        showDayOff(QStringLiteral("Вы можете отдыхать - сегодня"));
    CurrentView = 8;
    m_todayViewDate = date;
    lessonViewChanged();
}

void TForm1::Button7Click()
{
    WeekComputed = true;
    // Tomorrow keeps today's week kind, except where tomorrow opens a new week.
    const kmd::SchoolDate today
        = kmd::schoolDateOf(QDate(Clock1->Year(), Clock1->Month(), Clock1->Day()), WeekOffset);
    WeekKind = today.weekKind;
    if (today.weekday <= 5) {
        pressWeekday(today.weekday + 1);
    } else if (today.weekday == 6) {
        showDayOff(QStringLiteral("Вы можете отдыхать - завтра"));
    } else {
        // Tomorrow opens the next week, of the other kind.
        WeekKind = 3 - WeekKind;
        pressWeekday(1);
    }
    setWeekWord();
    CurrentView = 7;
    lessonViewChanged();
}

void TForm1::dayTurnedOver()
{
    // The date line always shows today. Today's and tomorrow's views move on with the date; a
    // weekday the user chose stays on show.
    Label21->setText(Clock1->GetDTFormat(2));
    if (CurrentView == 7 || CurrentView == 8)
        ShowCurrentView();
}
