// Today and tomorrow: the week kind worked out from the date, and the day-off panel.

#include "app/tform1.h"
#include "calendar/tclock.h"
#include "calendar/weekparity.h"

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
    const int day = Clock1->Day();
    const int month = Clock1->Month();
    const int year = Clock1->Year();
    Label21->setText(Clock1->GetDTFormat(2));
    const int weekday = Clock1->Day_Week();
    WeekKind = kmd::weekKindOf(weekday, day, month, year, WeekOffset);
    if (weekday >= 1 && weekday <= 6)
        pressWeekday(weekday);
    else
        showDayOff(QStringLiteral("Вы можете отдыхать - сегодня"));
    CurrentView = 8;
    m_todayViewDate = QDate(year, month, day);
    lessonViewChanged();
}

void TForm1::Button7Click()
{
    WeekComputed = true;
    const int day = Clock1->Day();
    const int month = Clock1->Month();
    const int year = Clock1->Year();
    const int weekday = Clock1->Day_Week();
    WeekKind = kmd::weekKindOf(weekday, day, month, year, WeekOffset);
    if (weekday >= 1 && weekday <= 5) {
        pressWeekday(weekday + 1);
    } else if (weekday == 6) {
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
