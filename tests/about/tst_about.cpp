// The about window: its contact links, the OK button and the screen speckles.

#include "about/tform3.h"
#include "checks.h"
#include "placerecorder.h"
#include "platform/screenpainter.h"
#include "widgets/fonts.h"
#include "windowtest.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

// Stands in for the shell: records what the window asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of the calls, so comparing the whole list checks the address and also that
    // it was asked for just once.
    QList<QUrl> opened;
public slots:
    // Has to stay a slot taking one QUrl: QDesktopServices finds it by the name "open" passed to
    // setUrlHandler, so the compiler would not notice a rename.
    void open(const QUrl &url) { opened.append(url); }
};

class TstAbout : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void window();
    void look_data();
    void look();
    void contacts_data();
    void contacts();
    void rightClickFlipsTheSpeckles();
    void squaresStayOnTheScreen_data();
    void squaresStayOnTheScreen();
    void specklesReachTheScreen();

private:
    void rightClickTitle();
    // Looked up by object name at each call, so it follows the form that init() made last; null if
    // the form has no such child.
    QTimer *timer() const { return m_form->findChild<QTimer *>("t1"); }

    std::unique_ptr<TForm3> m_form;
};

void TstAbout::init()
{
    // Qt Test runs init() before each data row too, so no row inherits a running speckle timer or
    // a hidden window from the one before. The form is not shown yet; each test does that when it
    // needs to.
    m_form = std::make_unique<TForm3>(QIcon());
}

void TstAbout::cleanup()
{
    m_form.reset();
    WindowTest::cleanup();
}

// The form must have been shown before, since windowHandle() is null until the native window
// exists. A failed QVERIFY returns from this helper only, not from the calling test; callers wrap
// the call in KMD_CHECK.
void TstAbout::rightClickTitle()
{
    auto *title = m_form->findChild<QLabel *>("Label1");
    QVERIFY(title);
    // Sent to the window and not to the label, so Qt itself has to find the widget under the
    // point. mapTo() turns the label's centre into window coordinates.
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                      title->mapTo(m_form.get(), title->rect().center()));
}

void TstAbout::window()
{
    kmdtest::PlaceRecorder places;
    places.watch(m_form.get());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->windowTitle(), QString("О программе"));
    QCOMPARE(m_form->size(), QSize(430, 235));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_VERIFY((kmdtest::outerGeometry(m_form.get()).center() - screen.center()).manhattanLength()
                <= 1);
    KMD_CHECK(kmdtest::verifyAppearedInPlace(places, m_form.get()));

    QCOMPARE(m_form->font().family(), widgets::layoutFamily("MS Sans Serif"));
    QCOMPARE(m_form->font().pixelSize(), 11);
    auto *ok = m_form->findChild<QPushButton *>("Button1");
    QVERIFY(ok);
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(ok->geometry(), QRect(161, 200, 75, 25));
    QCOMPARE(ok->font().family(), widgets::layoutFamily("Tahoma"));
    QCOMPARE(ok->font().pixelSize(), 16);
    QVERIFY(ok->font().bold());

    // OK closes the window with the OK result; it only hides.
    QSignalSpy accepted(m_form.get(), &QDialog::accepted);
    QTest::mouseClick(m_form->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!m_form->isVisible());
}

// The values of a row must follow the order and types of the columns. An empty text does not
// switch the check off: look() then still wants some text in the label.
void TstAbout::look_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("text"); // empty: the implementer's own text
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour"); // invalid: the system's text colour
    QTest::addColumn<QString>("hint");

    const QColor navy(0, 0, 128), green(0, 128, 0), red(255, 0, 0);
    const QString mail = "Написать письмо";
    QTest::newRow("title") << "Label1" << QPoint(16, 16) << "Kortelmund  v 2.2"
                           << "Arial" << 19 << true << navy << "";
    QTest::newRow("home page") << "RxLabel1" << QPoint(200, 16) << ""
                               << "Verdana" << 19 << true << QColor()
                               << "Зайти на домашнюю страницу\nпрограммы";
    QTest::newRow("request")
        << "Label9" << QPoint(16, 64)
        << "Все пожелания, сообщения об ошибках и т.п.\nОБЯЗАТЕЛЬНО шлите на e-mail"
        << "MS Sans Serif" << 11 << false << QColor() << "";
    QTest::newRow("author caption") << "Label4" << QPoint(16, 96) << "Автор:"
                                    << "Arial" << 16 << true << green << "";
    QTest::newRow("author") << "Label2" << QPoint(80, 96) << ""
                            << "Arial" << 16 << true << red << mail;
    QTest::newRow("project") << "Label7" << QPoint(80, 120) << ""
                             << "Arial" << 16 << true << red << mail;
    QTest::newRow("testing caption") << "Label5" << QPoint(16, 152) << "Тестирование:"
                                     << "Arial" << 16 << true << green << "";
    QTest::newRow("first tester") << "Label3" << QPoint(144, 152) << ""
                                  << "Arial" << 16 << true << red << mail;
    QTest::newRow("second tester") << "Label6" << QPoint(144, 176) << ""
                                   << "Arial" << 16 << true << red << mail;
}

// Every label where the layout puts it, in its font and colour, sized to its text.
void TstAbout::look()
{
    QFETCH(QString, name);
    QFETCH(QPoint, pos);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QFETCH(QString, hint);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *label = m_form->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), pos);
    // Equal to the size hint, so the label neither cuts its text nor takes clicks beyond it.
    QCOMPARE(label->size(), label->sizeHint());
    // The window is fixed: a text that runs past its edge is cut off for good.
    QVERIFY2(m_form->rect().contains(label->geometry()), qPrintable(name));
    if (!text.isEmpty())
        QCOMPARE(label->text(), text);
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->font().family(), widgets::layoutFamily(family.toLatin1().constData()));
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    // The rows "home page" and "request" give QColor(), which is invalid, so they are compared
    // with the form's own text colour; "author" gives red and is compared with that.
    QCOMPARE(label->palette().color(QPalette::WindowText),
             colour.isValid() ? colour : m_form->palette().color(QPalette::WindowText));
    QCOMPARE(label->toolTip(), hint);
}

void TstAbout::contacts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("author") << "Label2" << QUrl("mailto:author@kmd.example");
    QTest::newRow("project") << "Label7" << QUrl("mailto:team@kmd.example");
    QTest::newRow("first tester") << "Label3" << QUrl("mailto:tester1@kmd.example");
    QTest::newRow("second tester") << "Label6" << QUrl("mailto:tester2@kmd.example");
    QTest::newRow("home page") << "RxLabel1" << QUrl("https://kortelmund.example/");
}

// Handlers for both schemes catch the request before the system gets it, so no mail program or
// browser starts.
void TstAbout::contacts()
{
    QFETCH(QString, label);
    QFETCH(QUrl, url);
    UrlRecorder shell;
    QDesktopServices::setUrlHandler("mailto", &shell, "open");
    QDesktopServices::setUrlHandler("https", &shell, "open");
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *w = m_form->findChild<QLabel *>(label);
    QVERIFY(w);
    QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!w->toolTip().isEmpty());

    // Goes through the window, so the test also fails if another widget covers the middle of the
    // label.
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(m_form.get(), w->rect().center()));
    QCOMPARE(shell.opened, QList<QUrl>{url});
    QVERIFY(m_form->isVisible());

    // A right click is no click.
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                      w->mapTo(m_form.get(), w->rect().center()));
    QCOMPARE(shell.opened.size(), 1);
    // Handlers are registered for the whole process, while shell lives only for this row.
    QDesktopServices::unsetUrlHandler("mailto");
    QDesktopServices::unsetUrlHandler("https");
}

void TstAbout::rightClickFlipsTheSpeckles()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The timer must exist, idle and with its interval set, before the first right click.
    QVERIFY(timer());
    QVERIFY(!timer()->isActive());
    QCOMPARE(timer()->interval(), 500);

    KMD_CHECK(rightClickTitle());
    QVERIFY(timer()->isActive());
    KMD_CHECK(rightClickTitle());
    QVERIFY(!timer()->isActive());

    // Started, then the window is closed: the speckles go on.
    KMD_CHECK(rightClickTitle());
    QTest::mouseClick(m_form->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    // Created after the window is hidden, so a tick from before the closing cannot satisfy the
    // wait. The 2000 ms leave room for four intervals of 500.
    QSignalSpy ticks(timer(), &QTimer::timeout);
    QVERIFY(ticks.wait(2000)); // a batch of speckles, painted with the window closed
    QVERIFY(timer()->isActive());

    // Reopened, the same switch turns them off.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    KMD_CHECK(rightClickTitle());
    QVERIFY(!timer()->isActive());
}

// The left edge may run from -3 to size - 8. Width 12 gives -3 to 4, so right edges from 1 to 8
// and columns 9 to 11 stay free; size 5 leaves only -3. Below 5 the square still lies at -3 and
// ends at 1.
void TstAbout::squaresStayOnTheScreen_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("usual screen") << 1280 << 1024;
    QTest::newRow("small screen") << 12 << 9;
    QTest::newRow("one position") << 5 << 5;
    QTest::newRow("smaller than a square") << 3 << 2;
}

// Squares may stick out by 3 pixels at the left and top, never reach the last 3 columns and
// rows; on a small screen both extremes come up.
void TstAbout::squaresStayOnTheScreen()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // A fixed seed gives the same squares on each run. The checks for -3 below rely on it at 1280
    // x 1024, where 5000 squares are spread over more than a thousand positions per axis: another
    // seed, or another order of draws in speckleSquares(), may miss that edge.
    QRandomGenerator rng(20240901);
    int minLeft = INT_MAX, minTop = INT_MAX, maxRight = INT_MIN, maxBottom = INT_MIN;
    for (int batch = 0; batch < 50; ++batch) {
        const QVector<QRect> squares = TForm3::speckleSquares(width, height, rng);
        QCOMPARE(squares.size(), 100);
        for (const QRect &r : squares) {
            QCOMPARE(r.size(), QSize(5, 5));
            minLeft = std::min(minLeft, r.left());
            minTop = std::min(minTop, r.top());
            maxRight = std::max(maxRight, r.right());
            maxBottom = std::max(maxBottom, r.bottom());
        }
    }
    QCOMPARE(minLeft, -3);
    QCOMPARE(minTop, -3);
    // For width 3 the formula gives -1, but a square at -3 ends at 1, hence the lower bound of 1.
    QVERIFY(maxRight <= std::max(width - 4, 1));
    QVERIFY(maxBottom <= std::max(height - 4, 1));
    // The exact edge is asked for only on small screens, where 5000 squares are plenty to hit it;
    // on the usual screen the bound above has to do.
    if (width >= 5 && width < 100)
        QCOMPARE(maxRight, width - 4);
    if (height >= 5 && height < 100)
        QCOMPARE(maxBottom, height - 4);
}

// On the real screen: white squares over a dark window, also after the about window is closed,
// and none in the last three columns and rows.
void TstAbout::specklesReachTheScreen()
{
    if (!platform::canPaintOnScreen())
        QSKIP("this display does not let a program draw on the whole screen");
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(m_form->ScreenWidth, qRound(screen->geometry().width() * screen->devicePixelRatio()));
    QCOMPARE(m_form->ScreenHeight,
             qRound(screen->geometry().height() * screen->devicePixelRatio()));

    QWidget dark;
    dark.setWindowFlags(Qt::FramelessWindowHint);
    QPalette pal = dark.palette();
    pal.setColor(QPalette::Window, Qt::black);
    dark.setPalette(pal);
    dark.setAutoFillBackground(true);
    dark.setGeometry(screen->geometry());
    dark.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dark));

    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    KMD_CHECK(rightClickTitle());
    // Where the about window stood, the screen shows the dark window, drawn again, and the
    // speckles over it: nothing of the window or its frame is left, whenever the window manager
    // takes the frame away and whatever comes first.
    const QRect stood = kmdtest::outerGeometry(m_form.get());
    const auto onlyDarkAndSpeckles = [&] {
        const QImage area
            = screen->grabWindow(0, stood.x(), stood.y(), stood.width(), stood.height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(area.constScanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                const QRgb rgb = line[x] & 0xFFFFFF;
                if (rgb != 0 && rgb != 0xFFFFFF)
                    return false;
            }
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!onlyDarkAndSpeckles(), 20000); // the window drawn there first
    QTest::mouseClick(m_form->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(onlyDarkAndSpeckles(), 20000);
    QSignalSpy ticks(timer(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 3000);

    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), screen->geometry().size());
    int white = 0, atTheEdge = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                continue;
            ++white;
            if (x >= shot.width() - 3 || y >= shot.height() - 3)
                ++atTheEdge;
        }
    }
    QVERIFY2(white >= 100 * 5, qPrintable(QString::number(white)));
    QCOMPARE(atTheEdge, 0);
    m_form->show();
    KMD_CHECK(rightClickTitle());
    QVERIFY(!timer()->isActive());
}

// Creates a QApplication, which the widgets here need; the guiless and appless variants would not
// do.
QTEST_MAIN(TstAbout)
#include "tst_about.moc"
