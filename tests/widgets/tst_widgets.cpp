#include "checks.h"
#include "platform/fileerror.h"
#include "platform/safefile.h"
#include "widgets/analogclock.h"
#include "widgets/animatedcursor.h"
#include "widgets/effectlabels.h"
#include "widgets/errorreport.h"
#include "widgets/firstpaint.h"
#include "widgets/fonts.h"
#include "widgets/menustyle.h"
#include "widgets/messagebox.h"
#include "widgets/picture.h"
#include "widgets/rotation.h"
#include "windowtest.h"

#include "displayedcursor.h"
#include "modalanswer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace widgets;

// Lets a Picture be a column of test data, which Qt Test keeps by meta-type. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(widgets::Picture)

namespace {

// Counts paint events, to tell a face that redraws itself from one that only looks right.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
};

// Bounding box of the pixels close to `colour`.
QRect boxOf(const QImage &img, const QColor &colour, int tolerance = 40)
{
    // Starts as a null rectangle. Joining it with the first match gives that match, and with no
    // match it stays null, which callers test with isEmpty().
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The three channel differences are added up before the comparison: against black,
            // (20, 10, 10) gives 40 and matches, while (30, 20, 0) gives 50 and does not.
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                    + qAbs(c.blue() - colour.blue())
                <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void failWith(int kind)
{
    if (kind == 0)
        throw platform::FileError("File not found");
    if (kind == 1)
        throw std::runtime_error("Сбой записи");
    if (kind == 3)
        throw platform::FileError("<a href=\"mailto:a@b\">x</a> &amp; <b>y</b>");
    if (kind == 4)
        throw std::bad_alloc();
    throw 42;
}

// The defaults tell a box that was never seen: no icon, no parent, not modal.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QWidget *parent = nullptr;
    bool modal = false;
};

// Records the whole box, buttons and parent included, then presses OK.
void inspectAndAccept(SeenBox *seen)
{
    // The lambda runs later, while the box is open, and writes through the pointer, so the
    // caller's SeenBox must live until the box has been answered.
    kmdtest::answerNextModal([seen](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        // Some other dialog is closed and leaves the record at its defaults, so the test fails on
        // its comparisons and does not hang.
        if (!box) {
            dialog->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->parent = box->parentWidget();
        seen->modal = box->isModal();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << box->standardButton(b);
        // Pressing OK ends the box as a user would. A box without that button is rejected, or the
        // call that opened it would wait on.
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
}

} // namespace

class TestWidgets : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void messageButtonsInRussian();
    void errorReportText_data();
    void errorReportText();
    void shownReport();
    void reportKeepsItsWordsInOrder_data();
    void reportKeepsItsWordsInOrder();
    void runCommandReports_data();
    void runCommandReports();
    void runCommandCompletes();

    void rotationAsQt();
    void dialDrawsAsWithQtRotation();
    void digitalClockText();
    void clocksTickOnlyWhileVisible_data();
    void clocksTickOnlyWhileVisible();

    void shadowLiesUpperLeft();
    void rotatedTextRisesToTheRight();

    void cursorFrames();
    void cursorPlayedByTheDisplay();

    void pictureShownFromTopLeft_data();
    void pictureShownFromTopLeft();

    void menuFontAndStyle();
    void menuDrawsSelectionAndBand();

    void picturesAtTheirPaths_data();
    void picturesAtTheirPaths();

    void layoutFamilies_data();
    void layoutFamilies();
    void firstPaintPreparedLeavesTheWindowAsItWas();

    void workFollowsTheFirstPaint();
    void noWorkForAWindowGoneUnpainted();
};

void TestWidgets::errorReportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("latin letter") << "File not found"
                                  << "File not found.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("cyrillic letter") << "Файл не найден"
                                     << "Файл не найден.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("path separator") << "Unable to write to /tmp/"
                                    << "Unable to write to /tmp/";
    QTest::newRow("isolated name at the end")
        << QStringLiteral("Unable to write to \u2068/tmp/a\u2069")
        << QStringLiteral("Unable to write to \u2068/tmp/a\u2069.");
    QTest::newRow("isolated folder at the end")
        << QStringLiteral("Unable to write to \u2068/tmp/\u2069")
        << QStringLiteral("Unable to write to \u2068/tmp/\u2069");
    QTest::newRow("trailing space") << "Failed "
                                    << "Failed ";
    QTest::newRow("empty") << ""
                           << "";
}

void TestWidgets::errorReportText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(widgets::errorReportText(message), shown);
}

// Qt's translation is loaded after the main window's first paint, and a message shown before that
// (at start-up) loads it itself: its standard buttons are never in English.
void TestWidgets::messageButtonsInRussian()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    QStringList texts;
    kmdtest::answerNextModal([&texts](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons())
            texts << b->text();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(showMessage(nullptr, QMessageBox::Question, QStringLiteral("Kortelmund"),
                         QStringLiteral("Сохранить?"), QMessageBox::Yes | QMessageBox::No),
             QMessageBox::No);
    QCOMPARE(kmdtest::pendingAnswers(), 0);
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}));
}

void TestWidgets::shownReport()
{
    QWidget window;
    window.setWindowTitle("owner");
    window.show();
    window.activateWindow();
    // The report below is given no parent and has to find this window as the active one, so the
    // test waits until it really is.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    SeenBox seen;
    // Has to come before the report, which holds up this function until its box is closed.
    inspectAndAccept(&seen);
    showErrorReport(nullptr, "File access denied");
    // Zero means the prepared answer was used, so a modal dialog did open.
    QCOMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(seen.title, QStringLiteral("Kortelmund"));
    QCOMPARE(seen.text, QStringLiteral("File access denied."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(seen.modal);
    // Without a parent of its own the report sits over the window the user works in.
    QCOMPARE(seen.parent, &window);
}

// A file name holding U+202E (right-to-left override) turns the rest of its line around unless it
// is isolated: the report's own words after the name must still run left to right, as the box
// lays them out.
void TestWidgets::reportKeepsItsWordsInOrder_data()
{
    QTest::addColumn<bool>("isolated");
    QTest::addColumn<bool>("inOrder");
    QTest::newRow("name as it stands: the words turn round") << false << false;
    QTest::newRow("isolated name: the words stay") << true << true;
}

void TestWidgets::reportKeepsItsWordsInOrder()
{
    QFETCH(bool, isolated);
    QFETCH(bool, inOrder);
    const QString path = QStringLiteral("/tmp/отчёт\u202Egpj.kmd");
    const QString why = QStringLiteral("доступ запрещён");
    const QString message
        = isolated ? platform::fileErrorText(path, why) : path + QStringLiteral(": ") + why;
    kmdtest::ShownBox box;
    kmdtest::answerMessageBox(QMessageBox::Ok, &box);
    showErrorReport(nullptr, message);
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(box.text.endsWith(why + QLatin1Char('.')), true);

    // Where the box's label puts each letter of the words after the name.
    QTextLayout layout(box.text, QApplication::font("QMessageBoxLabel"));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qsizetype from = box.text.size() - why.size() - 1;
    bool ordered = true;
    for (qsizetype i = from; i < box.text.size() - 1; ++i)
        ordered = ordered && line.cursorToX(int(i + 1)) > line.cursorToX(int(i));
    QCOMPARE(ordered, inOrder);
}

void TestWidgets::runCommandReports_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("file error") << 0 << "File not found.";
    QTest::newRow("standard exception, UTF-8 text") << 1 << "Сбой записи.";
    QTest::newRow("anything else") << 2 << "Неизвестная ошибка.";
    QTest::newRow("out of memory") << 4 << "Недостаточно памяти.";
    QTest::newRow("text that reads as markup")
        << 3 << "<a href=\"mailto:a@b\">x</a> &amp; <b>y</b>";
}

void TestWidgets::runCommandReports()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);

    kmdtest::ShownBox box;
    kmdtest::answerMessageBox(QMessageBox::Ok, &box);
    int steps = 0;
    // The first increment runs, the throw leaves the lambda, and the second is skipped, so steps
    // ends at 1. The exception must not leave runCommand(), which tells of it by returning false.
    const bool completed = runCommand(nullptr, [&] {
        ++steps;
        failWith(kind);
        ++steps;
    });
    QVERIFY(!completed);
    QCOMPARE(steps, 1);
    QCOMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(box.title, QStringLiteral("Kortelmund"));
    QCOMPARE(box.text, shown);
    // As plain text, the row with tags shows them as typed and does not turn them into a link or
    // bold letters.
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Critical);
}

void TestWidgets::runCommandCompletes()
{
    int steps = 0;
    // No answer is prepared here, as a command that succeeds must open no box; a box would block
    // the test.
    QVERIFY(runCommand(nullptr, [&] { steps += 2; }));
    QCOMPARE(steps, 2);
    QVERIFY(!QApplication::activeModalWidget());
}

namespace {

// Every angle the clock's dial and the turned title turn by.
QList<qreal> dialAngles()
{
    QList<qreal> angles{30.0, 45.0, -45.0};
    for (int h = 0; h < 12; ++h)
        for (int m = 0; m < 60; ++m)
            angles << 30.0 * (h + m / 60.0);
    for (int m = 0; m < 60; ++m)
        for (int s = 0; s < 60; ++s)
            angles << 6.0 * (m + s / 60.0);
    return angles;
}

bool sameAsLibrary(qreal degrees)
{
    const double radians = 0.017453292519943295769 * degrees;
    double s, c;
    widgets::sineAndCosine(radians, &s, &c);
    return s == std::sin(radians) && c == std::cos(radians);
}

void qtRotate(QPainter &p, qreal degrees)
{
    p.rotate(degrees);
}

} // namespace

// The painter is turned without the C library's trigonometry: the sine and cosine are within a
// unit in the last place of the library's (they are correctly rounded; the library's is within
// about half a unit more), and with equal sines and cosines the transform is QTransform's to the
// last bit, whatever the transform turned.
void TestWidgets::rotationAsQt()
{
    for (int tenth = -7200; tenth <= 7200; ++tenth) {
        const double radians = 0.017453292519943295769 * (tenth / 10.0);
        double s, c;
        widgets::sineAndCosine(radians, &s, &c);
        QVERIFY2(std::abs(s - std::sin(radians)) <= std::nextafter(std::abs(s), 2.0) - std::abs(s)
                     && std::abs(c - std::cos(radians))
                         <= std::nextafter(std::abs(c), 2.0) - std::abs(c),
                 qPrintable(QString::number(tenth / 10.0)));
    }
    const QList<QTransform> transforms{
        QTransform(),
        QTransform::fromTranslate(40.5, 40.5),
        QTransform::fromTranslate(40.5, 40.5).scale(0.385, 0.385),
        QTransform::fromTranslate(40.5, 40.5).scale(0.385, 0.385).rotate(30.0),
        QTransform(1, 0.1, 0.001, 0.2, 1, 0.002, 3, 4, 1),
    };
    for (const qreal a : dialAngles() + QList<qreal>{0.0, 90.0, 180.0, 270.0, -90.0, -270.0}) {
        if (!sameAsLibrary(a))
            continue;
        for (const QTransform &t : transforms) {
            const QTransform ours = widgets::rotated(t, a);
            const QTransform qt = QTransform(t).rotate(a);
            QVERIFY2(ours.m11() == qt.m11() && ours.m12() == qt.m12() && ours.m13() == qt.m13()
                         && ours.m21() == qt.m21() && ours.m22() == qt.m22()
                         && ours.m23() == qt.m23() && ours.m31() == qt.m31()
                         && ours.m32() == qt.m32() && ours.m33() == qt.m33(),
                     qPrintable(QString::number(a)));
        }
    }
}

// Where a sine or cosine differs from the library's in its last bit, the dial still comes out
// pixel for pixel as Qt's own rotation draws it: at every time of the twelve hours that turns a
// hand by such an angle, at the main window's size and a large one.
void TestWidgets::dialDrawsAsWithQtRotation()
{
    const QList<qreal> angles = dialAngles();
    QSet<qreal> differing;
    for (const qreal a : angles)
        if (!sameAsLibrary(a))
            differing.insert(a);
    QList<QTime> times{QTime(10, 8, 42), QTime(3, 59, 59)};
    for (int second = 0; second < 12 * 3600; ++second) {
        const QTime t = QTime(0, 0).addSecs(second);
        if (differing.contains(30.0 * (t.hour() % 12 + t.minute() / 60.0))
            || differing.contains(6.0 * (t.minute() + t.second() / 60.0))
            || differing.contains(6.0 * t.second()))
            times << t;
    }
    for (const int side : {77, 200}) {
        for (const QTime &t : std::as_const(times)) {
            QImage ours(side, side, QImage::Format_ARGB32_Premultiplied);
            QImage qt(side, side, QImage::Format_ARGB32_Premultiplied);
            for (QImage *image : {&ours, &qt}) {
                image->fill(Qt::white);
                QPainter p(image);
                widgets::AnalogClock::drawDial(p, image->rect(), t, QColor(128, 0, 0), Qt::black,
                                               image == &ours ? widgets::rotate : qtRotate);
            }
            QVERIFY2(ours == qt,
                     qPrintable(t.toString() + QLatin1Char(' ') + QString::number(side)));
        }
    }
}

void TestWidgets::digitalClockText()
{
    DigitalClock clock;
    const QRegularExpression form("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$");
    // The clock's text is read between two readings of the time, since the second, or even the
    // hour, may turn in the middle. At 13:59:59 turning to 14:00:00, either hour is right.
    const QTime before = QTime::currentTime();
    const QString text = clock.text();
    const QTime after = QTime::currentTime();
    QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
    // 24-hour: the hour field is the hour of the day, never a 12-hour reading.
    const int hour = text.left(2).toInt();
    QVERIFY(hour == before.hour() || hour == after.hour());
    const QTime shown = QTime::fromString(text, "HH:mm:ss");
    QVERIFY(shown.isValid());
    // The text has whole seconds, so the milliseconds are taken off `before` to compare like with
    // like. Being within a second of either reading is enough.
    QVERIFY(qAbs(shown.secsTo(before.addMSecs(-before.msec()))) <= 1
            || qAbs(shown.secsTo(after)) <= 1);
}

void TestWidgets::clocksTickOnlyWhileVisible_data()
{
    QTest::addColumn<bool>("analog");
    QTest::newRow("analog") << true;
    QTest::newRow("digital") << false;
}

void TestWidgets::clocksTickOnlyWhileVisible()
{
    QFETCH(bool, analog);
    QWidget window;
    window.resize(200, 120);
    // The two classes differ, so both pointers are cast to QWidget to give the conditional one
    // type.
    QWidget *clock = analog ? static_cast<QWidget *>(new AnalogClock(&window))
                            : static_cast<QWidget *>(new DigitalClock(&window));
    clock->setGeometry(10, 10, 113, 81);
    // Casts back by the same flag that chose the class above; the flag and the object must agree
    // for these unchecked casts to be valid.
    auto ticking = [&] {
        return analog ? static_cast<AnalogClock *>(clock)->isTicking()
                      : static_cast<DigitalClock *>(clock)->isTicking();
    };
    QVERIFY(!ticking());

    PaintCounter paints;
    // Installed before the window is shown, so the paints that showing brings are counted as well
    // and end up in `first`.
    clock->installEventFilter(&paints);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ticking());
    // The starting point after the window has appeared: only repaints beyond it can come from
    // ticking.
    const int first = paints.count;
    // Two full seconds must bring at least two repaints of their own.
    QTRY_VERIFY_WITH_TIMEOUT(paints.count >= first + 2, 3500);

    // Hiding the window hides the clock with it, though hide() is not called on the clock itself.
    window.hide();
    QVERIFY(!ticking());
    window.show();
    QVERIFY(ticking());
    // A minimised program must not wake for a face nobody sees.
    window.showMinimized();
    QVERIFY(!ticking());
    window.showNormal();
    QVERIFY(ticking());
    // The other way round: the window stays on show and the clock alone goes.
    clock->hide();
    QVERIFY(!ticking());
}

void TestWidgets::shadowLiesUpperLeft()
{
    ShadowLabel label;
    QFont f("DejaVu Sans");
    // A size in pixels, so the letters do not grow with the display's resolution.
    f.setPixelSize(19);
    f.setBold(true);
    label.setFont(f);
    label.setText("www.example");
    label.setAutoFillBackground(true);
    QPalette pal = label.palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(pal);
    // Red is 255 away from black in one channel, far over the tolerance of 40 in boxOf(), so text
    // and shadow are never taken for each other.
    label.setShadowColour(Qt::red);
    label.resize(220, 30);
    const QImage img = label.grab().toImage();
    const QRect text = boxOf(img, Qt::black);
    const QRect shadow = boxOf(img, Qt::red);
    QVERIFY(!text.isEmpty());
    QVERIFY(!shadow.isEmpty());
    // The shadow is the same text moved one pixel left and one up, so its box begins that much
    // earlier. Only the top-left corners are compared, as the text drawn over the shadow may cover
    // it elsewhere.
    QCOMPARE(shadow.topLeft(), text.topLeft() - QPoint(1, 1));
}

void TestWidgets::rotatedTextRisesToTheRight()
{
    QWidget back;
    back.setAutoFillBackground(true);
    QPalette pal = back.palette();
    pal.setColor(QPalette::Window, Qt::white);
    back.setPalette(pal);
    // An odd side gives a middle row and column, at 120, around which the quadrants below are
    // split.
    back.resize(241, 241);
    auto *label = new RotoLabel(&back);
    label->setGeometry(back.rect());
    QFont f("DejaVu Sans");
    f.setPixelSize(37);
    f.setBold(true);
    label->setFont(f);
    label->setText("ВЫХОДНОЙ");
    label->setColour(QColor(255, 0, 0));
    label->setAngle(45);
    const QImage img = back.grab().toImage();

    // The first index is 1 for the upper half, the second is 1 for the right half: [1][1] is the
    // upper right and [0][0] the lower left.
    int quadrant[2][2] = {{0, 0}, {0, 0}};
    int depth = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Bright red is the face of the letters, a dark red their depth. Face edges blended
            // with white, such as (255, 128, 128), have too much green for either and are not
            // counted.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++quadrant[y < 120][x > 120];
            else if (c.red() > 20 && c.red() < 150 && c.green() < 40 && c.blue() < 40)
                ++depth;
        }
    }
    // Counter-clockwise: the word runs from the lower left up to the upper right.
    const int rising = quadrant[1][1] + quadrant[0][0];
    // The upper left and lower right, where a word turned the other way would lie.
    const int falling = quadrant[1][0] + quadrant[0][1];
    // Letters have height and so spill a little over the middle lines; the rising half need only
    // hold more than four times the other.
    QVERIFY2(rising > 4 * falling, qPrintable(QString("%1 vs %2").arg(rising).arg(falling)));
    // The darker copy behind gives the face its depth; the background stays as it was.
    QVERIFY(depth > 50);
    // A corner pixel the word does not reach.
    QCOMPARE(img.pixelColor(2, 2), QColor(Qt::white));
}

void TestWidgets::cursorFrames()
{
    AnimatedCursor &arrow = AnimatedCursor::arrow();
    QCOMPARE(&arrow, &AnimatedCursor::arrow());
    // Asked for with no window attached in this test: a frame has to be at hand even then.
    const QCursor frame = arrow.currentFrame();
    QCOMPARE(frame.shape(), Qt::BitmapCursor);
    QCOMPARE(frame.pixmap().size(), QSize(32, 32));
    QCOMPARE(frame.hotSpot(), QPoint(0, 0));
    // The tip of the arrow is drawn, so the hot spot is where the pointer looks.
    QVERIFY(qAlpha(frame.pixmap().toImage().pixel(0, 0)) > 0);
}

// Which of the arrow's frames the X server shows as the pointer now, or -1 for another pointer.
static int frameOnDisplay()
{
    // Read once before the loop, so all frames are compared with the same moment although the
    // server may step on meanwhile.
    const QImage shown = kmdtest::displayedCursor();
    for (int i = 0; i < AnimatedCursor::FrameCount; ++i) {
        // The number is padded to two digits: frame 3 is arrow-03.png.
        const QString path = QString(":/cursor/arrow-%1.png").arg(i, 2, 10, QLatin1Char('0'));
        // Brought to the pixel format displayedCursor() returns, then compared pixel by pixel. Off
        // X11 that image is null and matches no loaded frame, which gives -1.
        if (QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied) == shown)
            return i;
    }
    return -1;
}

void TestWidgets::cursorPlayedByTheDisplay()
{
    AnimatedCursor &arrow = AnimatedCursor::arrow();
    QWidget window;
    window.resize(240, 120);
    auto *edit = new QLineEdit(&window);
    // Covers x 120 to 219 and y 40 to 69 of the window, so the point (30, 60) used below lies on
    // the window and off the edit box.
    edit->setGeometry(120, 40, 100, 30);
    arrow.attach(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The frames are made after the first paint and handed to the X server once; the program
    // then never wakes for them.
    QTRY_VERIFY(arrow.isReady());
    QVERIFY(arrow.isPlayedBySystem());
    // Not running although the window is on show: with the display playing the frames, the
    // program's own stepping must stay off.
    QVERIFY(!arrow.isRunning());

    const QPoint onWindow = window.mapToGlobal(QPoint(30, 60));
    QCursor::setPos(onWindow);
    QTRY_VERIFY(frameOnDisplay() >= 0);
    // The server steps through the frames by itself.
    QSet<int> seen;
    // The comma makes each poll add the frame shown at that moment before the size is tested. A
    // repeated frame does not make the set grow, so reaching 4 takes a pointer that keeps
    // changing.
    QTRY_VERIFY_WITH_TIMEOUT((seen.insert(frameOnDisplay()), seen.size() >= 4), 3000);
    QVERIFY(!arrow.isRunning());

    // An edit box keeps its own pointer; back on the window, the arrow moves again.
    QCursor::setPos(edit->mapToGlobal(edit->rect().center()));
    QTRY_COMPARE(frameOnDisplay(), -1);
    QCursor::setPos(onWindow);
    QTRY_VERIFY(frameOnDisplay() >= 0);

    // A pointer that the program puts over everything wins, and the arrow comes back after it.
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    QTRY_COMPARE(frameOnDisplay(), -1);
    QGuiApplication::restoreOverrideCursor();
    // (300, 300) is outside the window of 240 by 120. Leaving and coming back makes the pointer
    // enter the window anew, so its cursor is set again.
    QCursor::setPos(window.mapToGlobal(QPoint(300, 300)));
    QCursor::setPos(onWindow);
    QTRY_VERIFY(frameOnDisplay() >= 0);

    // Shown again, the window has the arrow again.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(frameOnDisplay() >= 0);

    // Let go, the window shows the plain pointer that Qt gives it.
    arrow.detach(&window);
    QTRY_COMPARE(frameOnDisplay(), -1);
}

// A drawn picture of 50 x 40: the colour tells each pixel's place.
static void drawPlaces(QPainter &painter, const QRect &part)
{
    // QRect's bottom() and right() are the last row and column inside, hence <=. With x up to 49
    // and y up to 39 the channels reach 245 and 234, so no colour overflows and no two places
    // share one; (10, 5) becomes (50, 30, 100).
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            painter.fillRect(x, y, 1, 1, QColor(x * 5, y * 6, 100));
}

void TestWidgets::pictureShownFromTopLeft_data()
{
    QTest::addColumn<Picture>("picture");
    QImage places(50, 40, QImage::Format_RGB32);
    {
        // The block ends the painter before the image is converted and copied below.
        QPainter painter(&places);
        drawPlaces(painter, places.rect());
    }
    // RGB32 keeps no alpha, so the copy is given an alpha channel before the first ten pixels of
    // row 5 are made transparent.
    QImage holed = places.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 10; ++x)
        holed.setPixel(x, 5, qRgba(0, 0, 0, 0));
    // This picture holds no pixels but a function that paints the part asked for; the other two
    // hold a pixmap. All three must look the same apart from the holes.
    QTest::newRow("drawn") << Picture(places.size(), drawPlaces);
    QTest::newRow("pixels") << Picture(QPixmap::fromImage(places));
    QTest::newRow("pixels with holes") << Picture(QPixmap::fromImage(holed));
}

// Unscaled from the label's top-left corner; beyond the picture, and through its transparent
// pixels, whatever lies beneath shows.
void TestWidgets::pictureShownFromTopLeft()
{
    QFETCH(Picture, picture);
    QWidget under;
    under.resize(80, 60);
    under.setAutoFillBackground(true);
    QPalette red = under.palette();
    // The places all have a blue of 100 and this red has 0, so what shines through cannot be
    // mistaken for the picture.
    red.setColor(QPalette::Window, Qt::red);
    under.setPalette(red);
    auto *label = new PictureLabel(&under);
    label->setPicture(picture);
    label->setGeometry(10, 10, 60, 45);

    under.show();
    QVERIFY(QTest::qWaitForWindowExposed(&under));
    // The first size is 10 wider and 5 higher than the picture and leaves a margin; the second is
    // smaller and cuts the picture off at the right and below.
    for (const QRect geometry : {QRect(10, 10, 60, 45), QRect(10, 10, 40, 30)}) {
        label->setGeometry(geometry);
        // Lets the move and the repaint happen before the screen is read.
        QCoreApplication::processEvents();
        // What the screen shows: Qt leaves unpainted what lies beneath an opaque control.
        const QImage shown = under.screen()
                                 ->grabWindow(under.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage expected = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < geometry.height(); ++y) {
            for (int x = 0; x < geometry.width(); ++x) {
                // Past the picture's 50 by 40 the pixel counts as transparent, which also keeps
                // pixel() from being asked for a place outside the image.
                const QRgb p = x < 50 && y < 40 ? expected.pixel(x, y) : qRgba(0, 0, 0, 0);
                // Red is expected wherever the picture is not opaque: at (55, 10) beyond its edge,
                // and at (3, 5) in the row with holes. At (3, 6) the picture's own (15, 36, 100)
                // must show.
                const QRgb want = qAlpha(p) == 255 ? p : qRgb(255, 0, 0);
                QCOMPARE(shown.pixel(geometry.topLeft() + QPoint(x, y)), want);
            }
        }
    }
}

void TestWidgets::menuFontAndStyle()
{
    QMenuBar bar;
    QMenu *file = bar.addMenu("Файл");
    file->addAction("Редактор");
    QMenu *sub = file->addMenu("Цвет");
    sub->addAction("Лекции");
    QMenu tray;
    tray.addAction("Развернуть");
    // Kept to prove at the end that styling a menu of the bar leaves the bar itself alone.
    QStyle *barStyle = bar.style();

    applyMenuStyle(file);
    applyMenuStyle(&tray);
    // `sub` was not passed to applyMenuStyle(); it has to get style and font through its parent
    // menu.
    for (QMenu *m : {file, sub, &tray}) {
        QVERIFY(qobject_cast<MenuStyle *>(m->style()));
        QCOMPARE(m->font().family(), widgets::layoutFamily("Tahoma"));
        QCOMPARE(m->font().pixelSize(), 11);
    }
    // The same object, not merely the same class: menus share one style.
    QCOMPARE(file->style(), tray.style());
    QCOMPARE(bar.style(), barStyle);
    QVERIFY(!qobject_cast<MenuStyle *>(bar.style()));
}

void TestWidgets::menuDrawsSelectionAndBand()
{
    QMenu menu;
    QAction *first = menu.addAction("Развернуть");
    QAction *second = menu.addAction("Редактор");
    QAction *checked = menu.addAction("1-я неделя - числитель");
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction *disabled = menu.addAction("Выход");
    disabled->setEnabled(false);
    applyMenuStyle(&menu);
    // popup() returns at once, where exec() would wait for a choice and hold up the test.
    menu.popup(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(second); // drawn as it is now by the grab below

    const QRect firstRect = menu.actionGeometry(first);
    const QRect secondRect = menu.actionGeometry(second);
    QVERIFY(secondRect.height() >= 20);
    const QImage img = menu.grab().toImage();
    const QPalette pal = menu.palette();
    // Near the right edge, past the end of these short texts, so the samples meet the item's
    // background. The same column is used for the selected, the plain and the disabled item.
    const int right = secondRect.right() - 4;
    QCOMPARE(img.pixelColor(right, secondRect.center().y()), pal.color(QPalette::Highlight));
    QCOMPARE(img.pixelColor(right, firstRect.center().y()), pal.color(QPalette::Base));
    // A disabled item greys its text, not the menu behind it.
    QCOMPARE(img.pixelColor(right, menu.actionGeometry(disabled).center().y()),
             pal.color(QPalette::Base));
    // The icon column is a band of its own, unlike the text area beside it.
    QVERIFY(img.pixelColor(firstRect.left() + 12, firstRect.top() + 1)
            != pal.color(QPalette::Base));
    menu.close();
}

void TestWidgets::picturesAtTheirPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (int side : {16, 32, 48, 64, 128}) {
        // The file name carries the size: app-48.png has to be 48 by 48.
        const QString path = QString(":/icons/app-%1.png").arg(side);
        QTest::newRow(qPrintable(path)) << path << QSize(side, side);
    }
    QTest::newRow("tray") << ":/icons/tray.png" << QSize(64, 64);
    for (const char *name : {"reload", "editor", "export", "minimise", "exit", "about"}) {
        const QString path = QString(":/icons/%1.png").arg(QLatin1String(name));
        QTest::newRow(qPrintable(path)) << path << QSize(16, 16);
    }
    // Bound to the class's own count, so each frame that the animation steps through has a row
    // here.
    for (int i = 0; i < AnimatedCursor::FrameCount; ++i) {
        const QString path = QString(":/cursor/arrow-%1.png").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(path)) << path << QSize(32, 32);
    }
}

void TestWidgets::picturesAtTheirPaths()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage img(path);
    QVERIFY2(!img.isNull(), qPrintable(path));
    QCOMPARE(img.size(), size);
    // Each lies over other pictures and needs its see-through parts.
    QVERIFY(img.hasAlphaChannel());
    // Having an alpha channel does not prove that it is used, so the last pixel at the lower right
    // has to be fully transparent.
    QCOMPARE(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0);
}

// The families the layout asks for, each with what may replace it. A face that is installed, or
// one the program knows nothing of, has to come back under its own name.
void TestWidgets::layoutFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("standIns"); // best first; empty: the family must stay itself
    QTest::addColumn<bool>("boldStandIn");     // the stand-in is drawn bold for a regular font

    QTest::newRow("MS Sans Serif")
        << "MS Sans Serif" << QStringList{"Liberation Sans", "DejaVu Sans"} << false;
    QTest::newRow("Comic Sans MS")
        << "Comic Sans MS" << QStringList{"Andika", "DejaVu Sans"} << false;
    QTest::newRow("Impact") << "Impact"
                            << QStringList{"PT Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans"}
                            << true;
    QTest::newRow("Verdana") << "Verdana" << QStringList{"DejaVu Sans"} << false;
    QTest::newRow("Arial") << "Arial" << QStringList{"Liberation Sans", "DejaVu Sans"} << false;
    QTest::newRow("Tahoma") << "Tahoma" << QStringList{"DejaVu Sans Condensed", "DejaVu Sans"}
                            << false;
    QTest::newRow("installed, not a layout face") << "DejaVu Sans" << QStringList{} << false;
    QTest::newRow("neither installed nor known") << "No Such Face 7" << QStringList{} << false;
}

// A window of labels, buttons, a group box and a digital clock, one label hidden.
static QWidget *makeFirstPaintWindow()
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    auto *label = new QLabel(QStringLiteral("Сегодня – 05 января"), window);
    label->setFont(pixelFont("Tahoma", 17, true));
    layout->addWidget(label);
    auto *hidden = new QLabel(QStringLiteral("скрыт"), window);
    hidden->setObjectName(QStringLiteral("hidden"));
    hidden->hide();
    layout->addWidget(hidden);
    auto *group = new QGroupBox(QStringLiteral("Числитель"), window);
    auto *inGroup = new QVBoxLayout(group);
    inGroup->addWidget(new QRadioButton(QStringLiteral("Знаменатель"), group));
    layout->addWidget(group);
    auto *button = new QPushButton(QStringLiteral("Перезагрузить\nрасписание"), window);
    button->setFixedSize(120, 36);
    layout->addWidget(button);
    auto *clock = new DigitalClock(window);
    clock->setFixedSize(110, 32);
    layout->addWidget(clock);
    window->resize(300, 260);
    return window;
}

// Painting the controls ahead of the window's showing changes nothing of the window: it stays
// hidden and of its size, what is hidden stays hidden, and once shown it shows what a window
// shown without it shows.
void TestWidgets::firstPaintPreparedLeavesTheWindowAsItWas()
{
    const std::unique_ptr<QWidget> plain(makeFirstPaintWindow());
    const std::unique_ptr<QWidget> loaded(makeFirstPaintWindow());
    const QSize size = loaded->size();
    prepareFirstPaint(loaded.get());
    QVERIFY(!loaded->isVisible());
    QCOMPARE(loaded->size(), size);
    QVERIFY(!loaded->findChild<QLabel *>(QStringLiteral("hidden"))->isVisibleTo(loaded.get()));

    // The clock's second is the same in both grabs: taken just after a second has begun.
    plain->show();
    loaded->show();
    QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
    QVERIFY(QTest::qWaitForWindowExposed(loaded.get()));
    QCOMPARE(loaded->size(), plain->size());
    QImage a, b;
    for (int attempt = 0; attempt < 5; ++attempt) {
        a = plain->grab().toImage();
        b = loaded->grab().toImage();
        if (a == b)
            break;
    }
    QCOMPARE(b, a);
}

void TestWidgets::layoutFamilies()
{
    QFETCH(QString, family);
    QFETCH(QStringList, standIns);
    // layoutFamily() takes a C string. The byte array from toLatin1() lives to the end of the
    // statement, so the pointer is good for the call.
    const QString resolved = layoutFamily(family.toLatin1().constData());
    // Qt may name the foundry too: "Nimbus Sans [urw]".
    QStringList installed;
    // Cuts the name at " [", giving "Nimbus Sans" for the example above; a name without a bracket
    // stays whole.
    for (const QString &name : QFontDatabase::families())
        installed << name.section(" [", 0, 0);

    if (standIns.isEmpty() || installed.contains(family, Qt::CaseInsensitive)) {
        QCOMPARE(resolved, family);
        return;
    }
    // The first installed stand-in, and Qt draws with exactly that family.
    QString expected;
    // The order of the list is the order of preference, so the search stops at the first hit.
    for (const QString &s : standIns) {
        if (installed.contains(s, Qt::CaseInsensitive)) {
            expected = s;
            break;
        }
    }
    QVERIFY2(!expected.isEmpty(), qPrintable(family));
    QCOMPARE(resolved, expected);
    // QFontInfo tells the family really used for drawing, while the QFont would just repeat what
    // was asked for. A foundry in brackets is cut off here as well.
    QCOMPARE(
        QFontInfo(pixelFont(family.toLatin1().constData(), 16, true)).family().section(" [", 0, 0),
        expected);
    QCOMPARE(pixelFont(family.toLatin1().constData(), 16, true).pixelSize(), 16);
    QTEST(pixelFont(family.toLatin1().constData(), 16).bold(), "boldStandIn");
}

void TestWidgets::workFollowsTheFirstPaint()
{
    QWidget window;
    window.resize(200, 100);
    PaintCounter paints;
    window.installEventFilter(&paints);
    QStringList done;
    widgets::afterFirstPaint(&window, [&] {
        // The count is read when the work runs, not when it is given, so the "1" in the text shows
        // that exactly one paint came before it.
        done << QStringLiteral("first after paint %1").arg(paints.count);
        // Work given by work runs in the same turn, after what was given before it.
        widgets::afterFirstPaint(&window, [&] { done << QStringLiteral("given by the first"); });
    });
    widgets::afterFirstPaint(&window, [&] { done << QStringLiteral("second"); });
    QCoreApplication::processEvents();
    QVERIFY(done.isEmpty()); // nothing before the window is on the screen

    window.show();
    // Two pieces given from outside and one given by the first of them.
    QTRY_COMPARE(done.size(), 3);
    QCOMPARE(done,
             (QStringList{QStringLiteral("first after paint 1"), QStringLiteral("second"),
                          QStringLiteral("given by the first")}));
    // Once: later paints run nothing again.
    window.repaint();
    // repaint() paints at once; the turn of the event loop after it gives work wrongly queued
    // again the chance to run before the size is checked.
    QCoreApplication::processEvents();
    QCOMPARE(done.size(), 3);
}

void TestWidgets::noWorkForAWindowGoneUnpainted()
{
    bool ran = false;
    {
        // Destroyed at the end of the block without having been shown, so its work must be dropped
        // and not run later.
        QWidget window;
        widgets::afterFirstPaint(&window, [&] { ran = true; });
    }
    auto *shown = new QWidget;
    // This deletes the window while its list of work is being gone through, so whoever runs the
    // list must not touch the window or the remaining work afterwards.
    widgets::afterFirstPaint(shown, [&] { delete shown; }); // the work may end its window
    bool after = false;
    widgets::afterFirstPaint(shown, [&] { after = true; });
    shown->show();
    // The window deletes itself through its work. The pointer is just compared with those in the
    // list and not followed, as its object is gone once the check passes.
    QTRY_VERIFY(!QApplication::topLevelWidgets().contains(shown));
    // One more turn of the event loop, so that work that was wrongly kept would have run before
    // the flags are read.
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    QVERIFY(!after); // the rest of its work went with it
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
