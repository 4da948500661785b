// The title letters, the pointer readout and dragging, on the real main window.

#include "app/hittest.h"
#include "app/mainlayout.h"
#include "app/tform1.h"
#include "app/titlemagnifier.h"
#include "checks.h"
#include "controls.h"
#include "testfolder.h"
#include "windowtest.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct Look
{
    QColor colour;
    int cellHeight; // ascent plus descent, as the label's line is tall
    int topOffset;
};

// What a letter at distance d from the hovered one shows; the last entry is the rest state.
const Look byDistance[] = {
    {QColor(0, 255, 0), 62, -22}, {QColor(0, 200, 0), 57, -17}, {QColor(0, 150, 0), 52, -12},
    {QColor(0, 100, 0), 48, -8},  {QColor(0, 50, 0), 45, -5},   {QColor(0, 0, 0), 42, -2},
    {QColor(0, 0, 0), 38, 0},
};
const Look rest = byDistance[6];

// The first and the last letter stand where the layout puts them; the others between them, as
// the face drawn spaces the word.
const int firstLeft = 448;
const int lastLeft = 664;

// Where in a control the pointer goes.
enum Where {
    Centre,
    InZone,      // inside the letter zone, below the letters, over the background picture
    OutsideZone, // the background picture at the left edge of the window
    LetterInZone,
    LetterAboveZone,
    LeftBorder,
    RightBorder,
    BottomBorder,
};

} // namespace

class TstMagnifier : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void onlyTheFirstMoveRepaints();
    void profile_data();
    void profile();
    void hoveredLetterSwellsOnScreen();
    void restingWordReadsEvenly();
    void readout_data();
    void readout();
    void press_data();
    void press();

private:
    QLabel *letter(int i) const
    {
        return m_form->findChild<QLabel *>(QLatin1String(mainlayout::TitleLetters[size_t(i)].name));
    }
    QLabel *readoutPanel() const { return m_form->findChild<QLabel *>(QStringLiteral("StBar1_2")); }
    QString readoutText() const { return readoutPanel()->text(); }
    QPoint zoneOrigin() const;
    QPoint globalPoint(QWidget *w, Where where) const;
    QPoint freeSpot(bool inZone) const;
    void pointAt(QPoint global);
    void verifyLook(int i, const Look &look) const;
    void verifyAllAtRest() const;

    std::unique_ptr<kmdtest::TestFolder> m_folder;
    std::unique_ptr<TForm1> m_form;
    QList<QWindow *> m_moves;
    std::array<int, 10> m_lefts{}; // the letters' lefts as the window was made
};

void TstMagnifier::initTestCase()
{
    m_folder = std::make_unique<kmdtest::TestFolder>();
    // A whole timetable file, so the start-up has nothing to report.
    QByteArray file = "v22\r\n";
    for (int i = 1; i < 334; ++i)
        file += "-\r\n";
    m_folder->write("kmd.kmd", file);

    TitleMagnifier::startSystemMove = [this](QWindow *w) {
        m_moves.append(w);
        return true;
    };
    // Away from where the window will be, so no real pointer event runs the handlers early.
    QCursor::setPos(1275, 1019);
    m_form = std::make_unique<TForm1>(m_folder->filePath("kmd1.ini"));
    m_form->show();
    // Active, as a shown window becomes under a window manager: activating repaints it.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Placed in the middle of the screen with its frame first (as it appears), then moved away
    // from the screen's corner, so screen and window coordinates differ.
    const QPoint middle = m_form->screen()->availableGeometry().center();
    QTRY_VERIFY((kmdtest::outerGeometry(m_form.get()).center() - middle).manhattanLength() <= 1);
    // (Placed by its client area, as the program places its windows: the window manager reads a
    // position by the kind that the window last asked for.)
    const QMargins frame = m_form->windowHandle()->frameMargins();
    m_form->setGeometry(QRect(QPoint(120 + frame.left(), 90 + frame.top()), m_form->size()));
    QTRY_COMPARE(kmdtest::outerGeometry(m_form.get()).topLeft(), QPoint(120, 90));
    for (int i = 0; i < 10; ++i)
        m_lefts[size_t(i)] = letter(i)->x();
    QCOMPARE(m_lefts.front(), firstLeft);
    QCOMPARE(m_lefts.back(), lastLeft);
    keepWindows(); // the window and its dialogs, kept for every test
}

void TstMagnifier::cleanupTestCase()
{
    m_form.reset();
    m_folder.reset();
}

// The zone's top left corner on the screen: it lies in the client area, whatever the frame.
QPoint TstMagnifier::zoneOrigin() const
{
    return m_form->centralWidget()->mapToGlobal(
        QPoint(letter(0)->x(), m_form->state().TitleTop + 2));
}

QPoint TstMagnifier::globalPoint(QWidget *w, Where where) const
{
    switch (where) {
    case Centre:
        return w->mapToGlobal(w->rect().center());
    case InZone:
    case OutsideZone:
        return freeSpot(where == InZone);
    case LetterInZone: // the upper part of the resting letter
        return QPoint(w->mapToGlobal(w->rect().center()).x(), zoneOrigin().y() + 3);
    case LetterAboveZone:
        return w->mapToGlobal(QPoint(w->width() / 2, 1));
    case LeftBorder:
        return w->mapToGlobal(QPoint(0, w->height() / 2));
    case RightBorder:
        return w->mapToGlobal(QPoint(w->width() - 1, w->height() / 2));
    case BottomBorder:
        return w->mapToGlobal(QPoint(w->width() / 2, w->height() - 1));
    }
    return {};
}

// A spot where only the background picture lies, inside or outside the letter zone.
QPoint TstMagnifier::freeSpot(bool inZone) const
{
    QWidget *client = m_form->centralWidget();
    // From the bottom right: the letters swell to the right and downwards from the left end
    // of the word, so that corner of the zone stays free while a left letter is hovered.
    for (int y = client->height() - 3; y > 0; y -= 3) {
        for (int x = client->width() - 3; x > 0; x -= 3) {
            const QPoint global = client->mapToGlobal(QPoint(x, y));
            const QWidget *under = client->childAt(x, y);
            if (under && under->objectName() == "fs1"
                && inLetterZone(QPoint(x, y), letter(0)->x(), m_form->state().TitleTop) == inZone)
                return global;
        }
    }
    qWarning("no free spot found");
    return {};
}

// Puts the pointer there and lets the window see the move, the way Qt delivers a real one: to
// the control under the pointer.
void TstMagnifier::pointAt(QPoint global)
{
    QCursor::setPos(global);
    QTRY_COMPARE(QCursor::pos(), global);
    QTest::mouseMove(m_form->windowHandle(), m_form->mapFromGlobal(global));
    QCoreApplication::processEvents();
}

void TstMagnifier::verifyLook(int i, const Look &look) const
{
    QLabel *l = letter(i);
    const QString which = l->objectName();
    QVERIFY2(l->palette().color(QPalette::WindowText) == look.colour, qPrintable(which));
    // The letter's box is exactly the cell: as tall as the row says, as wide as its letter.
    QVERIFY2(l->height() == look.cellHeight,
             qPrintable(which + ": " + QString::number(l->height())));
    QVERIFY2(l->width() == l->sizeHint().width(), qPrintable(which));
    // The letter is drawn in the largest whole pixel size whose line (as the label lays it out)
    // fits the cell.
    QVERIFY2(l->sizeHint().height() <= look.cellHeight,
             qPrintable(which + ": " + QString::number(l->sizeHint().height())));
    QLabel larger(l->text());
    QFont font = l->font();
    font.setPixelSize(font.pixelSize() + 1);
    larger.setFont(font);
    QVERIFY2(larger.sizeHint().height() > look.cellHeight, qPrintable(which));
    QVERIFY2(l->y() == m_form->state().TitleTop + look.topOffset, qPrintable(which));
    // The lefts never move: a letter swells from its left edge.
    QVERIFY2(l->x() == m_lefts[size_t(i)], qPrintable(which));
}

void TstMagnifier::verifyAllAtRest() const
{
    for (int i = 0; i < 10; ++i)
        KMD_CHECK(verifyLook(i, rest));
}

// Runs first: the window has not yet seen the pointer.
void TstMagnifier::onlyTheFirstMoveRepaints()
{
    // Repaints of the whole window, seen on a control that nothing else repaints (the window's
    // own surface and its picture lie under opaque controls, which Qt leaves out of their paint);
    // controls that change (the readout, the letters, the button under the pointer) repaint only
    // themselves and what lies beneath them.
    int repaints = 0;
    struct RepaintCounter : QObject
    {
        int *count;
        QWidget *window;
        RepaintCounter(int *c, QWidget *w)
            : count(c)
            , window(w)
        {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint
                && QRegion(window->rect())
                       .subtracted(static_cast<QPaintEvent *>(e)->region())
                       .isEmpty())
                ++*count;
            return false;
        }
    } counter(&repaints, kmdtest::control<QPushButton>(m_form, "Button9"));
    // Until then the letters keep their design look: the system's text colour at the resting
    // top and cell height.
    for (int i = 0; i < 10; ++i)
        KMD_CHECK(verifyLook(
            i, {QApplication::palette().color(QPalette::WindowText), rest.cellHeight, 0}));

    // Whatever the window had still to draw since it appeared is drawn before counting.
    m_form->repaint();
    kmdtest::control<QPushButton>(m_form, "Button9")->installEventFilter(&counter);
    QWidget *button = m_form->findChild<QWidget *>("Button8");
    QVERIFY(button);

    // The repaint happens at once, inside the handling of the move.
    KMD_CHECK(pointAt(globalPoint(button, Centre)));
    QCOMPARE(repaints, 1);
    KMD_CHECK(verifyAllAtRest());

    const QPoint other = globalPoint(button, Centre) + QPoint(3, 2);
    KMD_CHECK(pointAt(other));
    QCOMPARE(readoutText(), QString("%1,%2").arg(other.x()).arg(other.y()));
    QCOMPARE(repaints, 1);
    kmdtest::control<QPushButton>(m_form, "Button9")->removeEventFilter(&counter);
}

void TstMagnifier::profile_data()
{
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QList<int>>("distances");
    QTest::newRow("first letter") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 6, 6, 6};
    QTest::newRow("middle letter") << 4 << QList<int>{4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    // Straight from the middle onto the last: the whole word is profiled anew.
    QTest::newRow("last letter") << 9 << QList<int>{6, 6, 6, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("next to last") << 8 << QList<int>{6, 6, 6, 5, 4, 3, 2, 1, 0, 1};
}

void TstMagnifier::profile()
{
    QFETCH(int, hovered);
    QFETCH(QList<int>, distances);
    const QString before = readoutText();
    KMD_CHECK(pointAt(globalPoint(letter(hovered), LetterInZone)));
    for (int i = 0; i < 10; ++i)
        KMD_CHECK(verifyLook(i, byDistance[distances[i]]));
    // The letters have their own handler: the readout stays.
    QCOMPARE(readoutText(), before);
}

// What the user sees under the pointer, on the window's pixels: the letter, bright green, rises
// above the resting line of the word.
void TstMagnifier::hoveredLetterSwellsOnScreen()
{
    QLabel *e = letter(4);
    KMD_CHECK(pointAt(globalPoint(e, LetterInZone)));
    KMD_CHECK(verifyLook(4, byDistance[0]));
    const QImage seen = m_form->centralWidget()->grab(e->geometry()).toImage();
    int green = 0, risen = 0;
    const int restingTop = m_form->state().TitleTop - e->y();
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            if (seen.pixelColor(x, y) == QColor(0, 255, 0)) {
                ++green;
                risen += y < restingTop;
            }
        }
    }
    QVERIFY2(green > 100, qPrintable(QString::number(green)));
    QVERIFY2(risen > 0, "the swollen letter does not rise above the word");
}

// The word at rest, as drawn: the ink of neighbouring letters stands equally far apart, so it
// reads as one word, "KORTELMUND", and not as "KO R T  E L MU N D".
void TstMagnifier::restingWordReadsEvenly()
{
    KMD_CHECK(pointAt(freeSpot(false)));
    KMD_CHECK(verifyAllAtRest());
    QWidget *client = m_form->centralWidget();
    const QRect band(letter(0)->x() - 4, m_form->state().TitleTop,
                     letter(9)->geometry().right() + 8 - letter(0)->x(), rest.cellHeight);
    const QImage seen = client->grab(band).toImage();
    // The columns that hold ink: the letters are black on a light picture.
    QList<bool> inked(seen.width(), false);
    for (int x = 0; x < seen.width(); ++x) {
        for (int y = 0; y < seen.height() && !inked[x]; ++y)
            inked[x] = qGray(seen.pixel(x, y)) < 96;
    }
    QList<int> gaps;
    int lastInked = -1;
    for (int x = 0; x < seen.width(); ++x) {
        if (!inked[x])
            continue;
        if (lastInked >= 0 && x - lastInked > 1)
            gaps.append(x - lastInked - 1);
        lastInked = x;
    }
    QString seenGaps;
    for (int g : gaps)
        seenGaps += QString::number(g) + QLatin1Char(' ');
    // Ten letters apart from each other, nine gaps between them.
    QVERIFY2(gaps.size() == 9, qPrintable(seenGaps));
    const auto [narrowest, widest] = std::minmax_element(gaps.begin(), gaps.end());
    QVERIFY2(*widest - *narrowest <= 2, qPrintable(seenGaps));
}

void TstMagnifier::readout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("bound");

    QTest::newRow("command button") << "Button8" << int(Centre) << true;
    QTest::newRow("weekday button") << "Button3" << int(Centre) << true;
    QTest::newRow("date label") << "Label22" << int(Centre) << true;
    QTest::newRow("subject label in an unbound panel") << "pred4" << int(Centre) << true;
    QTest::newRow("start time") << "time2" << int(Centre) << true;
    QTest::newRow("status bar") << "StBar1_0" << int(Centre) << true;
    QTest::newRow("analog clock") << "RxClock1" << int(BottomBorder) << true;
    QTest::newRow("picture outside the zone") << "fs1" << int(OutsideZone) << true;
    QTest::newRow("letter above the zone") << "Label40" << int(LetterAboveZone) << true;
    // Off a letter onto the free surface between the letters: they go back to rest.
    QTest::newRow("picture inside the zone") << "fs1" << int(InZone) << true;

    QTest::newRow("reload button") << "Button12" << int(Centre) << false;
    QTest::newRow("export button") << "Button13" << int(Centre) << false;
    QTest::newRow("Monday button") << "Button1" << int(Centre) << false;
    QTest::newRow("tool button") << "sb3" << int(Centre) << false;
    QTest::newRow("tool bar") << "ToolBar1" << int(RightBorder) << false;
}

// Over a bound control the readout shows the pointer's screen position and the letters rest;
// over an unbound one both stay as they were.
void TstMagnifier::readout()
{
    QFETCH(QString, control);
    QFETCH(int, where);
    QFETCH(bool, bound);
    QWidget *w = m_form->findChild<QWidget *>(control);
    QVERIFY(w);
    const QPoint target = globalPoint(w, Where(where));
    QWidget *under = m_form->childAt(m_form->mapFromGlobal(target));
    QVERIFY2(under == w, qPrintable(under ? under->objectName() : QStringLiteral("nothing")));

    KMD_CHECK(pointAt(globalPoint(letter(2), LetterInZone)));
    readoutPanel()->setText("-");
    KMD_CHECK(pointAt(target));
    if (bound) {
        QCOMPARE(readoutText(), QString("%1,%2").arg(target.x()).arg(target.y()));
        KMD_CHECK(verifyAllAtRest());
    } else {
        QCOMPARE(readoutText(), QString("-"));
        KMD_CHECK(verifyLook(2, byDistance[0]));
        KMD_CHECK(verifyLook(0, byDistance[2]));
    }
}

void TstMagnifier::press_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("drags");

    QTest::newRow("picture") << "fs1" << int(OutsideZone) << true;
    QTest::newRow("label on the window") << "Label22" << int(Centre) << true;
    QTest::newRow("frame around the clock") << "Shape1" << int(BottomBorder) << true;
    QTest::newRow("letter above the zone") << "Label41" << int(LetterAboveZone) << true;

    QTest::newRow("picture inside the zone") << "fs1" << int(InZone) << false;
    QTest::newRow("letter in the zone") << "Label41" << int(LetterInZone) << false;
    QTest::newRow("time panel") << "Panel26" << int(LeftBorder) << false;
    QTest::newRow("subject label in a panel") << "pred1" << int(Centre) << false;
    QTest::newRow("status bar") << "StBar1_1" << int(Centre) << false;
    QTest::newRow("week group box") << "GroupBox1" << int(LeftBorder) << false;
    QTest::newRow("tool bar") << "ToolBar1" << int(RightBorder) << false;
    QTest::newRow("analog clock") << "RxClock1" << int(BottomBorder) << false;
}

void TstMagnifier::press()
{
    QFETCH(QString, control);
    QFETCH(int, where);
    QFETCH(bool, drags);
    QWidget *w = m_form->findChild<QWidget *>(control);
    QVERIFY(w);
    const QPoint target = globalPoint(w, Where(where));
    QCOMPARE(m_form->childAt(m_form->mapFromGlobal(target)), w);

    KMD_CHECK(pointAt(target));
    QWindow *window = m_form->windowHandle();
    const QPoint at = m_form->mapFromGlobal(target);
    // A click that does not move starts no move: the manager would get it after the release and
    // carry the window on the pointer, button up, until the next click.
    m_moves.clear();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QVERIFY(m_moves.isEmpty());
    // Nor does a move within the drag distance; once the pointer goes further with the button
    // held, the manager moves the window, once.
    // The pointer goes towards the middle of the window, so that every event of the drag stays
    // inside it, even from a point near its edge.
    const int distance = QApplication::startDragDistance();
    const QPoint towards(at.x() < m_form->width() / 2 ? 1 : -1,
                         at.y() < m_form->height() / 2 ? 1 : -1);
    const auto step
        = [&](int dx, int dy) { return at + QPoint(dx * towards.x(), dy * towards.y()); };
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, step(distance / 2, 0));
    QVERIFY(m_moves.isEmpty());
    QTest::mouseMove(window, step(distance, distance / 2));
    QTest::mouseMove(window, step(2 * distance, distance));
    QTest::mouseRelease(window, Qt::LeftButton, {}, step(2 * distance, distance));
    if (drags)
        QCOMPARE(m_moves, QList<QWindow *>{window});
    else
        QVERIFY(m_moves.isEmpty());
    // The pointer moved on after the release drags nothing.
    m_moves.clear();
    QTest::mouseMove(window, at);
    QVERIFY(m_moves.isEmpty());

    // The right button never drags.
    m_moves.clear();
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, m_form->mapFromGlobal(target));
    QVERIFY(m_moves.isEmpty());
}

QTEST_MAIN(TstMagnifier)
#include "tst_magnifier.moc"
