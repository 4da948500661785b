// The main window's surface as the user meets it: places, sizes, fonts and captions of the
// controls, the window frame, the menus and the status bar.

#include "app/backgroundpicture.h"
#include "appfixture.h"
#include "checks.h"
#include "controls.h"
#include "editor/tform2.h"
#include "placerecorder.h"
#include "platform/logonname.h"
#include "widgets/fonts.h"
#include "windowtest.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Lists the menu's entries in order. An entry that opens a submenu is listed by the submenu's
// object name, as with N6 and N9 in menus(). An unnamed entry such as a separator gives an empty
// string, so comparing the whole list also shows that nothing stands between the named ones.
QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *a : menu->actions())
        names << (a->menu() ? a->menu()->objectName() : a->objectName());
    return names;
}

// A submenu's entry gives the submenu's title here, since that title is the text of its menu
// action. The order is that of actionNames(), so the two lists can be read side by side.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << a->text();
    return texts;
}

} // namespace

// One window serves the whole class: initTestCase() makes and shows it on a fixed date, and the
// tests only read it, so they do not depend on each other's order. A test that changed the form
// would have to restore it before returning.
class TestMainSurface : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void controls_data();
    void controls();
    void window();
    void backgroundPicture();
    void backgroundPictureStraightAsThroughABand_data();
    void backgroundPictureStraightAsThroughABand();
    void menus();
    void statusBar();

private:
    // Owned here and deleted in cleanupTestCase(). The form comes from the run and is never
    // deleted separately. The null start values make that clean-up harmless if the set-up stops
    // early.
    apptest::Run *m_run = nullptr;
    TForm1 *m_form = nullptr;
    kmdtest::PlaceRecorder *m_places = nullptr; // from before the window first showed
};

void TestMainSurface::initTestCase()
{
    // Set before the run is made, so that the start-up already sees this day. The date text, the
    // enlarged weekday button and the lesson texts in controls_data() are written for it.
    apptest::setDate(QDate(2005, 11, 7)); // a Monday: no day-off panel, "ПН" chosen
    m_run = new apptest::Run;
    m_form = m_run->startWithTimetable();
    // Has to be watching before show(). Attached later, it would miss the place where the window
    // first appeared, which window() checks.
    m_places = new kmdtest::PlaceRecorder;
    m_places->watch(m_form);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    keepWindows(); // the window and its dialogs, kept for every test
}

void TestMainSurface::cleanupTestCase()
{
    // The recorder goes first, while the form it watches still exists.
    delete m_places;
    delete m_run;
    // The clock's time source outlives the window, so it is emptied last and no fixed time stays
    // behind in the process.
    TClock::setTimeSource({});
}

// One row per control, read by controls(). The geometry is compared in every row, but an empty
// text or an empty family turns off that part of the check. Places are within the parent, so small
// ones such as time1 at (8, 2) are not places in the window.
void TestMainSurface::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>(
        "geometry");                   // within the parent; the client area lies below the menu bar
    QTest::addColumn<QString>("text"); // caption, or the hint of a control without one
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    const QString comic = QStringLiteral("Comic Sans MS");
    const QString verdana = QStringLiteral("Verdana");
    const QString arial = QStringLiteral("Arial");
    // Stays empty on purpose: controls() then skips the font, and the 0 and false that follow it
    // in a row are never looked at.
    const QString any;

    QTest::newRow("tool bar") << "ToolBar1" << QRect(0, 0, 689, 29) << "" << any << 0 << false;
    const char *tools[][2]
        = {{"sb1", "Перезагрузить расписание"}, {"sb2", "Редактор расписаний"},
           {"sb3", "Экспорт в HTML"},           {"sb4", "Свернуть"},
           {"RxSpeedButton2", "Выход"},         {"RxSpeedButton1", "О программе"}};
    // The buttons touch each other: the first starts at x = 0, the sixth at 25 * 5 = 125 and ends
    // at 150. The row takes its name from the control.
    for (int i = 0; i < 6; ++i)
        QTest::newRow(tools[i][0]) << tools[i][0] << QRect(25 * i, 2, 25, 22)
                                   << QString::fromUtf8(tools[i][1]) << any << 0 << false;
    // Sits inside the frame of the next row with 2 pixels free at the left and top (694 - 692) and
    // 1 at the right and bottom (776 - 775).
    QTest::newRow("analog clock") << "RxClock1" << QRect(694, 2, 81, 81) << "ЧАСЫ" << any << 0
                                  << false;
    QTest::newRow("clock frame") << "Shape1" << QRect(692, 0, 84, 84) << "" << any << 0 << false;
    // The space at the end of the caption counts, as the texts are compared exactly.
    QTest::newRow("date caption") << "Label22" << QRect(296, 40, 81, 25) << "Сегодня - " << comic
                                  << 16 << false;
    QTest::newRow("date") << "Label21" << QRect(376, 40, 369, 25)
                          << "07 ноября 2005 г., Понедельник" << comic << 16 << false;
    QTest::newRow("today") << "Button8" << QRect(288, 64, 75, 33) << "Сегодня" << verdana << 13
                           << true;
    QTest::newRow("tomorrow") << "Button7" << QRect(368, 64, 75, 33) << "Завтра" << verdana << 13
                              << true;
    // As wide as a whole lesson row, from the number column at 136 to the end of the room column:
    // 136 + 609 = 745 = 680 + 65. It can be checked on a working day because findChild() and
    // geometry() also serve hidden controls.
    QTest::newRow("day-off panel")
        << "Panel32" << QRect(136, 144, 609, 9) << "" << any << 0 << false;
    QTest::newRow("day-off word") << "PDJRotoLabel1" << QRect(160, 32, 241, 241) << "" << verdana
                                  << 37 << true;
    QTest::newRow("reload") << "Button12" << QRect(136, 432, 121, 33) << "Перезагрузить расписание"
                            << verdana << 13 << true;
    QTest::newRow("editor") << "Button10" << QRect(272, 432, 113, 33) << "Редактор" << verdana << 13
                            << true;
    QTest::newRow("export") << "Button13" << QRect(392, 432, 89, 33) << "Экспорт в HTML" << verdana
                            << 13 << true;
    QTest::newRow("minimise") << "Button11" << QRect(488, 432, 89, 33) << "Свернуть" << verdana
                              << 13 << true;
    QTest::newRow("exit") << "Button9" << QRect(584, 432, 73, 33) << "Выход" << verdana << 13
                          << true;
    // The text is left empty, so only the place and the font are checked.
    QTest::newRow("digital clock")
        << "RxClock2" << QRect(664, 448, 113, 33) << "" << comic << 16 << true;

    QTest::newRow("weekday column")
        << "Panel1" << QRect(8, 54, 105, 409) << "" << any << 0 << false;
    // The chosen day is 5 pixels larger on each side than a resting one. Beside Saturday's button
    // below, the left is 14 - 5 = 9, the width 75 + 10 = 85 and the height 57 + 10 = 67. Another
    // date in initTestCase() would move this size to another button.
    QTest::newRow("Monday, chosen") << "Button1" << QRect(9, 11, 85, 67) << "ПН"
                                    << "Impact" << 32 << false;
    QTest::newRow("Saturday") << "Button2" << QRect(14, 336, 75, 57) << "СБ"
                              << "Impact" << 32 << false;
    QTest::newRow("selector") << "GroupBox1" << QRect(120, 54, 161, 57) << "Числитель-Знаменатель"
                              << any << 0 << false;
    QTest::newRow("numerator") << "RadioButton1" << QRect(8, 16, 145, 17) << "Числитель" << any << 0
                               << false;
    QTest::newRow("denominator") << "RadioButton2" << QRect(8, 32, 145, 17) << "Знаменатель" << any
                                 << 0 << false;
    QTest::newRow("caption") << "glLabel1" << QRect(128, 112, 233, 25)
                             << "Вы лицезреете расписание на" << comic << 16 << false;

    // The five columns of a lesson row stand 7 pixels apart: 136 + 57 + 7 = 200, 200 + 65 + 7 =
    // 272, 272 + 329 + 7 = 608, 608 + 65 + 7 = 680.
    QTest::newRow("row 1 number") << "Panel2" << QRect(136, 144, 57, 25) << "" << any << 0 << false;
    QTest::newRow("row 1 number text") << "Label1" << QRect(16, 0, 25, 19) << "1"
                                       << "MS Sans Serif" << 19 << false;
    QTest::newRow("row 1 time") << "Panel26" << QRect(200, 144, 65, 25) << "" << any << 0 << false;
    QTest::newRow("row 1 time text")
        << "time1" << QRect(8, 2, 49, 25) << "8:00" << arial << 13 << true;
    QTest::newRow("row 1 subject")
        << "Panel6" << QRect(272, 144, 329, 25) << "" << any << 0 << false;
    QTest::newRow("row 1 subject text")
        << "pred1" << QRect(8, 2, 313, 25) << "w1d1l1" << arial << 16 << true;
    QTest::newRow("row 1 type") << "Panel10" << QRect(608, 144, 65, 25) << "" << any << 0 << false;
    QTest::newRow("row 1 type text")
        << "tip1" << QRect(8, 2, 49, 25) << "лекция" << arial << 13 << true;
    QTest::newRow("row 1 room") << "Panel14" << QRect(680, 144, 65, 25) << "" << any << 0 << false;
    QTest::newRow("row 1 room text")
        << "aud1" << QRect(8, 2, 49, 25) << "a1" << arial << 13 << true;
    // Rows follow each other every 32 pixels: the third is at 144 + 2 * 32 = 208, the ninth at 144
    // + 8 * 32 = 400. The small p in the name matters, since findChild() distinguishes case.
    QTest::newRow("row 3 subject")
        << "panel8" << QRect(272, 208, 329, 25) << "" << any << 0 << false;
    QTest::newRow("row 9 number text") << "Label57" << QRect(16, 0, 25, 19) << "9"
                                       << "MS Sans Serif" << 19 << false;
    QTest::newRow("row 9 room") << "Panel46" << QRect(680, 400, 65, 25) << "" << any << 0 << false;
}

// Finds the control by object name at any depth below the form, then compares its place and, where
// the row gives them, its text and font.
void TestMainSurface::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, family);

    auto *w = m_form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QTEST(w->geometry(), "geometry");
    if (!text.isEmpty()) {
        // The control's kind decides what counts as its text. A button's hint is compared only
        // when it has no caption, so a captioned button with a wrong hint passes here. Kinds not
        // named below are judged by their hint.
        QString shown;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            shown = b->text().isEmpty() ? b->toolTip() : b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            shown = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            shown = g->title();
        else
            shown = w->toolTip();
        QCOMPARE(shown, text);
    }
    if (!family.isEmpty()) {
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        // As the layout asks for it, through its stand-in where the family is not installed.
        const QFont asked = widgets::pixelFont(family.toLatin1().constData(), pixels, bold);
        QCOMPARE(w->font().family(), asked.family());
        QCOMPARE(w->font().pixelSize(), pixels);
        QCOMPARE(w->font().bold(), asked.bold());
    }
}

void TestMainSurface::window()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Kortelmund v 2.2"));
    QCOMPARE(m_form->font().family(), widgets::layoutFamily("MS Sans Serif"));
    QCOMPARE(m_form->font().pixelSize(), 11);

    // The client area below the menu bar, status bar included.
    QWidget *client = m_form->centralWidget();
    // The menu bar's height depends on the font and style in use, so it is measured and not
    // written as a number.
    QCOMPARE(client->mapTo(m_form, QPoint(0, 0)).y(), m_form->menuBar()->height());
    // The central widget ends above the status bar, so the two heights are added: with the bar's
    // 25 pixels, checked in statusBar(), 482 are left for the central widget.
    QCOMPARE(QSize(client->width(), client->height() + m_form->statusBar()->height()),
             QSize(781, 507));
    QCOMPARE(m_form->height(), m_form->menuBar()->height() + 507);

    // A fixed single border: not resizable, minimise but no maximise.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    const Qt::WindowFlags flags = m_form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Centred with its frame from the moment it appears.
    const QRect desk = m_form->screen()->availableGeometry();
    // The window manager may place the window some time after show(), hence the waiting. One pixel
    // is allowed because QRect::center() rounds to whole pixels.
    QTRY_VERIFY((kmdtest::outerGeometry(m_form).center() - desk.center()).manhattanLength() <= 1);
    KMD_CHECK(kmdtest::verifyAppearedInPlace(*m_places, m_form));

    // The background lies below everything and covers the client area above the status bar.
    auto *fs1 = m_form->findChild<QLabel *>(QStringLiteral("fs1"));
    QCOMPARE(fs1->geometry(), client->rect());
    // Qt stacks sibling widgets in the order of the children list, so the first child lies under
    // the others. A control created before the picture would be hidden by it.
    QCOMPARE(client->children().constFirst(), fs1);

    // The caption row's day and week labels are as large as their texts.
    for (const char *name : {"Label36", "Label46"}) {
        QLabel *label = m_run->label(QLatin1String(name));
        QCOMPARE(label->size(), label->sizeHint());
    }
    // The day label follows the caption glLabel1 at the same 7 pixel distance as the lesson
    // columns: 128 + 233 + 7 = 368.
    QCOMPARE(m_run->label(QStringLiteral("Label36"))->pos(), QPoint(368, 112));
    QCOMPARE(m_run->label(QStringLiteral("Label46"))->pos(), QPoint(488, 112));
}

void TestMainSurface::backgroundPicture()
{
    auto *fs1 = m_form->findChild<QLabel *>(QStringLiteral("fs1"));
    // QImage's comparison needs equal formats, so the images compared here are brought to RGB32,
    // where the alpha byte does not count. The scan below also relies on its 32 bits a pixel.
    const QImage img = m_form->backgroundPicture().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.size(), QSize(800, 600));
    // The window shows the picture's top-left part, unscaled; drawn part by part where it shows,
    // each part is the same as the whole picture's.
    const QImage shown = fs1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, img.copy(fs1->rect()));
    // A single pixel, the strip along the bottom of the visible part (475 + 7 = 482) and a block
    // in the middle.
    for (const QRect part : {QRect(37, 3, 1, 1), QRect(0, 475, 781, 7), QRect(401, 39, 120, 81)}) {
        QImage partly(img.size(), QImage::Format_RGB32);
        // Black cannot come from the picture, whose darkest grey is checked below, so a pixel
        // still black was not painted.
        partly.fill(Qt::black);
        QPainter painter(&partly);
        drawnBackgroundPicture().paint(painter, QRegion(part));
        painter.end();
        QCOMPARE(partly.copy(part), img.copy(part));
        // The pixel diagonally past the part's last one must be untouched: for the part at (37, 3)
        // of size 1 by 1 that is (38, 4). This catches painting beyond the region.
        QCOMPARE(partly.pixel(part.bottomRight() + QPoint(1, 1)), qRgb(0, 0, 0));
    }
    // The editor takes a copy of the picture at its making and shows it the same way.
    TForm2 editor(m_form->windowIcon(), m_form->backgroundPicture());
    auto *image1 = editor.findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
             img.copy(image1->rect()));

    QSet<QRgb> colours;
    int darkest = 255;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            colours.insert(line[x]);
            // The whole picture is scanned, not only what the window shows. As an example, the
            // bottom right pixel (217, 227, 238) has the grey value 225.
            darkest = qMin(darkest, qGray(line[x]));
        }
    }
    QVERIFY2(colours.size() <= 256, qPrintable(QString::number(colours.size())));
    // Green (0x008000) and black lesson texts must stay readable anywhere on it.
    QVERIFY2(darkest >= 200, qPrintable(QString::number(darkest)));

    // From warm paper at the top left to pale sky at the bottom right, where a lattice line runs.
    QCOMPARE(img.pixel(1, 0), qRgb(250, 246, 233));
    QCOMPARE(img.pixel(799, 599), qRgb(226 - 9, 236 - 9, 247 - 9));
    // Lattice lines every 40 pixels in both diagonal directions, a shade darker than beside them.
    for (const QPoint p : {QPoint(30, 10), QPoint(50, 10), QPoint(400, 400), QPoint(420, 380)}) {
        // The points lie where x + y or x - y is a multiple of 40: (30, 10) by its sum, (50, 10)
        // by its difference, the last two by both. At such a crossing the shade must still be
        // taken off only once.
        const QRgb line = img.pixel(p);
        const QRgb beside = img.pixel(p + QPoint(1, 0));
        // The shade is 9; one more or less is allowed because the background itself may change by
        // a step from one pixel to the next.
        for (int d : {qRed(beside) - qRed(line), qGreen(beside) - qGreen(line),
                      qBlue(beside) - qBlue(line)})
            QVERIFY2(d >= 8 && d <= 10,
                     qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(d)));
    }
}

// The offset shifts the painter, and the area is given in the shifted coordinates.
void TestMainSurface::backgroundPictureStraightAsThroughABand_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRegion>("area");
    QTest::addColumn<QImage::Format>("format");
    // The client area with two holes, which makes a region of several rectangles.
    const QRegion cut
        = QRegion(0, 0, 800, 507) - QRegion(12, 40, 300, 20) - QRegion(500, 100, 7, 300);
    QTest::newRow("whole") << QPoint(0, 0) << QRegion(0, 0, 800, 600) << QImage::Format_RGB32;
    QTest::newRow("one pixel") << QPoint(3, 5) << QRegion(37, 3, 1, 1) << QImage::Format_RGB32;
    QTest::newRow("cut up by controls") << QPoint(9, 31) << cut << QImage::Format_RGB32;
    QTest::newRow("premultiplied")
        << QPoint(-20, 11) << QRegion(401, 39, 120, 81) << QImage::Format_ARGB32_Premultiplied;
    // The area runs to (829, 639), past the picture's 800 by 600, and even after the shift past
    // the edge of the 820 by 620 image.
    QTest::newRow("beyond the picture")
        << QPoint(-2, -3) << QRegion(780, 590, 50, 50) << QImage::Format_ARGB32;
    // Shifted by (60, 70), the picture would end at 860 by 670, so its right and bottom parts have
    // to be clipped by the image.
    QTest::newRow("beyond the image")
        << QPoint(60, 70) << QRegion(0, 0, 800, 600) << QImage::Format_RGB32;
}

// The picture drawn straight into an image's pixels is the same, pixel for pixel, as the one
// drawn through its band path (taken where the painter's device is not an image).
void TestMainSurface::backgroundPictureStraightAsThroughABand()
{
    QFETCH(QPoint, offset);
    QFETCH(QRegion, area);
    QFETCH(QImage::Format, format);
    const widgets::Picture picture = drawnBackgroundPicture();
    // Both ways use this one function, so that only the painter's device differs between them.
    const auto draw = [&](QPainter &painter) {
        painter.translate(offset);
        picture.paint(painter, area);
    };
    // A QPicture is no image, so painting on it takes the band path. The recording is complete
    // only when its painter ends, hence the inner block.
    QPicture recorded;
    {
        QPainter painter(&recorded);
        draw(painter);
    }
    QImage banded(820, 620, format);
    // Magenta has the grey value 127, darker than anything in the picture, so an unpainted pixel
    // cannot pass for a painted one. The second image is copied before any drawing, so both start
    // out equal.
    banded.fill(qRgb(255, 0, 255));
    QImage straight = banded;
    {
        QPainter painter(&banded);
        painter.drawPicture(0, 0, recorded);
    }
    {
        QPainter painter(&straight);
        draw(painter);
    }
    QCOMPARE(straight, banded);
    QVERIFY(straight != QImage(straight.size(), format)); // something was drawn
}

void TestMainSurface::menus()
{
    QList<QMenu *> bar;
    for (QAction *a : m_form->menuBar()->actions())
        bar << a->menu();
    // Checked before the indexing below, which needs three menus.
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0]->title(), QStringLiteral("Файл"));
    QCOMPARE(bar[1]->title(), QStringLiteral("Настройка"));
    QCOMPARE(bar[2]->title(), QStringLiteral("Помощь"));

    QCOMPARE(actionNames(bar[0]),
             (QStringList{"N3", "N4", "HTML1", "calendarExportItem", "Exit1"}));
    QCOMPARE(actionTexts(bar[0]),
             (QStringList{"Редактор", "Файл по умолчанию", "Экспорт в HTML",
                          "Экспорт в календарь...", "Выход"}));
    // N6 and N9 are submenus, looked up as menus further down; the others are plain entries.
    QCOMPARE(actionNames(bar[1]),
             (QStringList{"N6", "N9", "N18", "remindItem", "remindLeadItem", "lessonLengthItem",
                          "autostartItem"}));
    QCOMPARE(actionTexts(bar[1]),
             (QStringList{"Занятий в день", "Цвет", "1-я неделя - числитель",
                          "Напоминать о занятиях", "Напоминать за 10 мин...",
                          "Длительность занятия 90 мин...", "Запускать при входе в систему"}));
    auto *count = m_form->findChild<QMenu *>(QStringLiteral("N6"));
    QCOMPARE(actionNames(count),
             (QStringList{"N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81", "N91"}));
    QCOMPARE(actionTexts(count), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    auto *colour = m_form->findChild<QMenu *>(QStringLiteral("N9"));
    QCOMPARE(actionNames(colour), (QStringList{"N10", "N12", "N13", "N14"}));
    QCOMPARE(actionTexts(colour), (QStringList{"Лекции", "Лабы", "Упр", "Остальное"}));
    QCOMPARE(actionNames(bar[2]), QStringList{"N2"});
    QCOMPARE(actionTexts(bar[2]), QStringList{"О Программе"});

    QCOMPARE(actionNames(kmdtest::control<QMenu>(m_form, "PopupMenu1")),
             (QStringList{"N15", "N16", "N17"}));
    QCOMPARE(actionTexts(kmdtest::control<QMenu>(m_form, "PopupMenu1")),
             (QStringList{"Развернуть", "Редактор", "Выход"}));
    // Being the default action and having a bold font are separate settings in Qt:
    // setDefaultAction() leaves the action's own font alone. Both are therefore checked.
    QCOMPARE(kmdtest::control<QMenu>(m_form, "PopupMenu1")->defaultAction(),
             kmdtest::control<QAction>(m_form, "N15"));
    QVERIFY(kmdtest::control<QAction>(m_form, "N15")->font().bold());
    QVERIFY(!kmdtest::control<QAction>(m_form, "N16")->font().bold());

    // Every menu and submenu has the flat look in Tahoma 11 px; the menu bar keeps the plain one.
    for (QMenu *menu :
         {bar[0], bar[1], bar[2], count, colour, kmdtest::control<QMenu>(m_form, "PopupMenu1")}) {
        QCOMPARE(menu->font().family(), widgets::layoutFamily("Tahoma"));
        QCOMPARE(menu->font().pixelSize(), 11);
        // Compares pointers: the menus must share one style object, not merely look alike.
        QCOMPARE(menu->style(), bar[0]->style());
    }
    QVERIFY(m_form->menuBar()->style() != bar[0]->style());

    // No keyboard shortcut anywhere: none set, and no mnemonic in any caption.
    for (QAction *a : m_form->findChildren<QAction *>()) {
        QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
        QVERIFY2(!a->text().contains(QLatin1Char('&')), qPrintable(a->text()));
    }
    // A button turns an ampersand in its caption into its shortcut, so an empty shortcut also
    // rules out a mnemonic.
    for (QAbstractButton *b : m_form->findChildren<QAbstractButton *>())
        QVERIFY2(b->shortcut().isEmpty(), qPrintable(b->objectName()));
}

void TestMainSurface::statusBar()
{
    QStatusBar *bar = m_form->statusBar();
    QCOMPARE(bar->objectName(), QStringLiteral("StBar1"));
    QCOMPARE(bar->height(), 25);
    QCOMPARE(bar->geometry().bottom(), m_form->rect().bottom());
    const int widths[] = {200, 450, 50};
    // Starts below zero so that a first panel at x = 0 passes.
    int left = -1;
    for (int i = 0; i < 3; ++i) {
        QLabel *panel = m_run->label(QStringLiteral("StBar1_%1").arg(i));
        QCOMPARE(panel->width(), widths[i]);
        QVERIFY(panel->x() > left); // in this order from the left
        left = panel->x();
    }
    QVERIFY(m_run->label(QStringLiteral("StBar1_2"))->alignment() & Qt::AlignRight);
    // The name differs between machines, so it is asked from the platform function and not written
    // here.
    QCOMPARE(m_run->statusPanel(0), QStringLiteral("Здравствуйте, ") + platform::logonName());
    // The file name stands between the invisible Unicode marks for a first-strong isolate and its
    // end, which keep a name in a right-to-left script from reordering the text around it. Without
    // them the comparison fails although the text looks the same.
    QCOMPARE(m_run->statusPanel(1), QStringLiteral("текущий файл: \u2068kmd.kmd\u2069"));
}

QTEST_MAIN(TestMainSurface)
#include "tst_mainsurface.moc"
