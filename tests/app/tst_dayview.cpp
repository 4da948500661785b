// The day view on the real main window: the lesson texts and their hints, the chosen day's
// button, and the week selector in the weekday and today views.

#include "app/mainlayout.h"
#include "appfixture.h"
#include "controls.h"
#include "timetable/cp1251.h"
#include "windowtest.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

using apptest::activate;
using apptest::Run;
using apptest::subject;

namespace {

// The hint on the screen, if one is shown.
QLabel *shownToolTip()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("QTipLabel"))
            return qobject_cast<QLabel *>(w);
    }
    return nullptr;
}

} // namespace

class TestDayView : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void subjectHintIsPlainText();
    void longTextShowsItsBeginning_data();
    void longTextShowsItsBeginning();
    void chosenDayButtonGrows();
    void selectorInWeekdayAndTodayViews();
};

// The hint of a subject shows the subject's text, not what it would read as markup, on one line
// as a hint of any other text.
void TestDayView::subjectHintIsPlainText()
{
    apptest::setDate(QDate(2005, 11, 7)); // a Monday
    Run run;
    kmd::Timetable t;
    const QString subjectText
        = QStringLiteral("<i>Физика</i> &amp; <b>химия</b>, математический анализ\tи геометрия");
    QVERIFY(kmd::cp1251::encode(subjectText, &t.grid.at(1, 1, 1).pred));
    run.folder.write(QStringLiteral("kmd.kmd"), kmd::serializeTimetable(t));
    TForm1 *form = run.start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QLabel *pred1 = run.label(QStringLiteral("pred1"));
    QCOMPARE(pred1->text(), subjectText);
    QCOMPARE(pred1->toolTip(), subjectText);

    const QPoint at = pred1->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, pred1->mapToGlobal(at));
    QCoreApplication::sendEvent(pred1, &help);
    QLabel *tip = nullptr;
    QTRY_VERIFY((tip = shownToolTip()));
    // What the hint draws, read back as a document would show it.
    QTextDocument shown;
    if (Qt::mightBeRichText(tip->text()))
        shown.setHtml(tip->text());
    else
        shown.setPlainText(tip->text());
    QCOMPARE(shown.toPlainText(), subjectText);
    // One line, as tall as the hint of a text that holds no markup.
    const int tipHeight = tip->height();
    QToolTip::hideText();
    QTRY_VERIFY(!shownToolTip());
    QToolTip::showText(pred1->mapToGlobal(at), QStringLiteral("Физика"), pred1);
    QTRY_VERIFY((tip = shownToolTip()));
    QCOMPARE(tipHeight, tip->height());
    QToolTip::hideText();
}

void TestDayView::longTextShowsItsBeginning_data()
{
    QTest::addColumn<int>("length");
    const int limit = int(mainlayout::ShownTextLimit);
    QTest::newRow("one short of the limit") << limit - 1;
    QTest::newRow("exactly at the limit: whole") << limit;
    QTest::newRow("one past the limit") << limit + 1;
    QTest::newRow("300 000 past it") << limit + 300000;
}

void TestDayView::longTextShowsItsBeginning()
{
    QFETCH(int, length);
    apptest::setDate(QDate(2005, 11, 7)); // Monday, numerator
    Run run;
    kmd::Timetable t;
    const QByteArray text = QByteArray(length - 3, 'a') + "end";
    t.grid.at(1, 1, 1).pred = text;
    t.times[0] = text;
    run.folder.write(QStringLiteral("kmd.kmd"), kmd::serializeTimetable(t));
    TForm1 *form = run.start();

    // The labels get a beginning of a text they could not show whole anyway, with an ellipsis
    // where it is cut; the grid keeps all of it.
    const QString shown = length <= mainlayout::ShownTextLimit
        ? QString::fromLatin1(text)
        : QString::fromLatin1(text.first(mainlayout::ShownTextLimit)) + QChar(0x2026);
    QCOMPARE(run.text(QStringLiteral("pred1")), shown);
    QCOMPARE(run.label(QStringLiteral("pred1"))->toolTip(), shown);
    QCOMPARE(run.text(QStringLiteral("time1")), shown);
    QCOMPARE(form->state().Grid.at(1, 1, 1).pred, text);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestDayView::chosenDayButtonGrows()
{
    apptest::setDate(QDate(2005, 11, 7));
    Run run;
    TForm1 *form = run.startWithTimetable();

    activate(form, QStringLiteral("Button6"));
    QCOMPARE(kmdtest::control<QPushButton>(form, "Button6")->geometry(), QRect(9, 267, 85, 67));
    QCOMPARE(kmdtest::control<QPushButton>(form, "Button1")->geometry(), QRect(14, 16, 75, 57));
    activate(form, QStringLiteral("Button1"));
    QCOMPARE(kmdtest::control<QPushButton>(form, "Button6")->geometry(), QRect(14, 272, 75, 57));
    QCOMPARE(kmdtest::control<QPushButton>(form, "Button1")->geometry(), QRect(9, 11, 85, 67));
    QCOMPARE(form->state().CurrentView, 1);
    activate(form, QStringLiteral("Button1"));
    QCOMPARE(kmdtest::control<QPushButton>(form, "Button1")->geometry(), QRect(9, 11, 85, 67));
    QCOMPARE(kmdtest::control<QPushButton>(form, "Button6")->geometry(), QRect(14, 272, 75, 57));
}

void TestDayView::selectorInWeekdayAndTodayViews()
{
    apptest::setDate(QDate(2005, 11, 7)); // numerator Monday
    Run run;
    TForm1 *form = run.startWithTimetable();

    // In the Today view the date decides, whatever the selector says.
    activate(form, QStringLiteral("RadioButton2"));
    QCOMPARE(form->state().CurrentView, 8);
    QCOMPARE(form->state().WeekKind, 1);
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("числитель"));

    activate(form, QStringLiteral("Button4"));
    QCOMPARE(form->state().CurrentView, 4);
    QCOMPARE(run.text(QStringLiteral("Label36")), QStringLiteral("Среду"));
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("знаменатель"));
    QCOMPARE(run.text(QStringLiteral("pred3")), subject("", 2, 3, 3));

    activate(form, QStringLiteral("RadioButton1"));
    QCOMPARE(form->state().CurrentView, 4);
    QCOMPARE(run.text(QStringLiteral("Label46")), QStringLiteral("числитель"));
    QCOMPARE(run.text(QStringLiteral("pred3")), subject("", 1, 3, 3));
    // Lesson texts take the colour of their type; the subject's hint holds the whole text.
    QCOMPARE(run.label(QStringLiteral("pred3"))->toolTip(), subject("", 1, 3, 3));
}

QTEST_MAIN(TestDayView)
#include "tst_dayview.moc"
