// The day view: the six weekday commands, the week-kind selector and ShowCurrentView.

#include "app/mainlayout.h"
#include "app/mainwindowui.h"
#include "app/tform1.h"
#include "timetable/cp1251.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shows one cell of a lesson row, with the text cut to ShownTextLimit. A null label, as findChild
// returns for an unknown name, is passed over. Only the text colour of the label's palette
// changes.
void setLesson(QLabel *label, const QByteArray &text, const QColor &colour)
{
    if (!label)
        return;
    label->setText(kmd::cp1251::decodeBeginning(text, mainlayout::ShownTextLimit));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// The argument is an index into mainlayout::Weekdays, and the button numbers do not follow it:
// Button3 passes 1, while Button2 passes 5.
void TForm1::Button1Click()
{
    showWeekday(0);
}
void TForm1::Button3Click()
{
    showWeekday(1);
}
void TForm1::Button4Click()
{
    showWeekday(2);
}
void TForm1::Button5Click()
{
    showWeekday(3);
}
void TForm1::Button6Click()
{
    showWeekday(4);
}
void TForm1::Button2Click()
{
    showWeekday(5);
}

// Draws one weekday's lessons. The index is used without a check; the callers here pass 0 to 5.
// The week kind has to be settled before the week word and the grid lookup, as both depend on it.
void TForm1::showWeekday(int index)
{
    using namespace mainlayout;
    const Weekday &day = Weekdays[std::size_t(index)];

    m_ui->Panel32->hide();
    setDayLabel(QString::fromUtf8(day.dayLabel));
    m_ui->Label35->setText(QStringLiteral("Вы лицезреете расписание на"));

    for (std::size_t i = 0; i < Weekdays.size(); ++i) {
        auto *button = findChild<QPushButton *>(QLatin1String(Weekdays[i].button));
        if (!button)
            continue;
        // Every button is placed anew, so the one enlarged before shrinks back. Moving the corner
        // by DayButtonGrow and adding twice that to each side keeps the enlarged button centred on
        // its resting place.
        if (int(i) == index)
            button->setGeometry(
                DayButtonRestLeft - DayButtonGrow, Weekdays[i].restTop - DayButtonGrow,
                DayButtonRestWidth + 2 * DayButtonGrow, DayButtonRestHeight + 2 * DayButtonGrow);
        else
            button->setGeometry(DayButtonRestLeft, Weekdays[i].restTop, DayButtonRestWidth,
                                DayButtonRestHeight);
    }

    m_state.CurrentView = day.viewCode;
    // When WeekComputed is set, the WeekKind already in m_state is used as it stands; otherwise
    // the checked radio button decides. With neither button checked, WeekKind keeps its value.
    if (!m_state.WeekComputed) {
        if (m_ui->RadioButton1->isChecked())
            m_state.WeekKind = 1;
        if (m_ui->RadioButton2->isChecked())
            m_state.WeekKind = 2;
    }
    setWeekWord();

    for (int n = 1; n <= kmd::Lessons; ++n) {
        const kmd::TPara &lesson = m_state.Grid.at(m_state.WeekKind, day.gridDay, n);
        const QColor colour = widgets::fromBgr(lesson.color);
        auto *pred = findChild<QLabel *>(cellLabelName("pred", n));
        setLesson(pred, lesson.pred, colour);
        // The tooltip takes the text just put in the label, so it too ends at ShownTextLimit.
        if (pred)
            pred->setToolTip(pred->text()); // the subject, where the label cuts it off
        setLesson(findChild<QLabel *>(cellLabelName("tip", n)), lesson.tip, colour);
        setLesson(findChild<QLabel *>(cellLabelName("aud", n)), lesson.aud, colour);
    }

    // The computed week kind holds for one drawing only; the next call follows the radio buttons
    // again.
    m_state.WeekComputed = false;
    lessonViewChanged();
}

void TForm1::setDayLabel(const QString &text)
{
    m_ui->Label36->setText(text);
    // Without this the label would keep its old width and could cut off a longer text.
    m_ui->Label36->adjustSize();
}

void TForm1::setWeekWord()
{
    // Any kind other than 1 gets the second word.
    m_ui->Label46->setText(m_state.WeekKind == 1 ? QStringLiteral("числитель")
                                                 : QStringLiteral("знаменатель"));
    m_ui->Label46->adjustSize();
}

void TForm1::RadioButton1Click()
{
    // Set before the redraw because showWeekday uses this value as it is when WeekComputed is set.
    m_state.WeekKind = 1;
    ShowCurrentView();
}

void TForm1::RadioButton2Click()
{
    m_state.WeekKind = 2;
    ShowCurrentView();
}

// Redraws by running the click handler whose button number equals the view code, so a refresh does
// all that a click does. A weekday's viewCode must therefore match its button: index 5 is drawn by
// Button2Click and needs code 2. Any other code leaves the window as it is.
void TForm1::ShowCurrentView()
{
    switch (m_state.CurrentView) {
    case 1:
        Button1Click();
        break;
    case 2:
        Button2Click();
        break;
    case 3:
        Button3Click();
        break;
    case 4:
        Button4Click();
        break;
    case 5:
        Button5Click();
        break;
    case 6:
        Button6Click();
        break;
    case 7:
        Button7Click();
        break;
    case 8:
        Button8Click();
        break;
    default:
        break;
    }
}

// ---- the lesson now running ----

namespace {

// A frame drawn around a whole lesson row, in the gap between the rows. It takes no mouse
// events, so the row and the window's dragging work through it.
class RunningFrame : public QWidget
{
public:
    explicit RunningFrame(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Идёт занятие"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0xD0, 0x00, 0x00), Width);
        painter.setPen(pen);
        // The pen is centred on the path, so moving the path in by half its width, 1.5 pixels,
        // keeps the whole line inside the widget.
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(Width / 2.0, Width / 2.0, -Width / 2.0, -Width / 2.0), 4, 4);
    }

public:
    static constexpr int Width = 3;
};

} // namespace

// Takes row numbers counted from 1. A frame is made when its row is first marked, then hidden and
// shown again as needed.
void TForm1::markRunningLessons(const QList<int> &lessons)
{
    using namespace mainlayout;
    for (int row = 1; row <= kmd::Lessons; ++row) {
        // A reference to the stored pointer, so that the frame made below is kept for later calls.
        QWidget *&frame = m_ui->runningFrames[std::size_t(row - 1)];
        if (!lessons.contains(row)) {
            if (frame)
                frame->hide();
            continue;
        }
        if (!frame) {
            // Around the five cells (left 136 to 745), one pixel clear of them.
            frame = new RunningFrame(centralWidget());
            frame->setObjectName(QStringLiteral("runningFrame%1").arg(row));
            // The 3-pixel line and the clear pixel make 4: the frame starts at 132, its line
            // covers 132 to 134, and the cells start at 136. The width is 609 + 8 = 617.
            const int outside = RunningFrame::Width + 1;
            frame->setGeometry(136 - outside, rowTop(row) - outside, 609 + 2 * outside,
                               CellHeight + 2 * outside);
        }
        frame->show();
        // Puts the frame above its sibling widgets, so none of them covers the line.
        frame->raise();
    }
}
