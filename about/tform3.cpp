/*
 * Shows a fixed-size dialog of contact links and holds a switch that scatters white squares over
 * the screen. The constructor prepares only the window, the timer and the cursor; the child
 * controls come with the first setVisible(true). Clicks on the link labels pass through
 * eventFilter, which finds the handler by comparing label pointers. A context-menu request on
 * Label1 starts or stops t1, and each tick paints one batch of squares, directly on the screen
 * where the platform permits it and otherwise on an overlay window.
 */
#include "about/tform3.h"

#include "platform/pointerthrough.h"
#include "platform/screenpainter.h"
#include "widgets/animatedcursor.h"
#include "widgets/colours.h"
#include "widgets/effectlabels.h"
#include "widgets/fonts.h"
#include "widgets/placement.h"
#include "widgets/screenoverlay.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

const QString authorAddress = QStringLiteral("author@kmd.example");
const QString projectAddress = QStringLiteral("team@kmd.example");
const QString tester1Address = QStringLiteral("tester1@kmd.example");
const QString tester2Address = QStringLiteral("tester2@kmd.example");
const QString homePage = QStringLiteral("https://kortelmund.example/");

// Squares in a batch, their side in pixels and the timer's interval in milliseconds: while t1
// runs, 200 squares appear each second.
constexpr int specklesPerTick = 100;
constexpr int speckleSize = 5;
constexpr int speckleInterval = 500;

// The arguments of widgets::pixelFont, grouped so that one row of the label table can carry them.
struct FontLook
{
    const char *family;
    int pixelSize;
    bool bold;
};

void openMail(const QString &address)
{
    // Only the address: no subject or body, so the mail program starts a blank letter.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}

} // namespace

TForm3::TForm3(const QIcon &icon, QWidget *parent)
    // A window of fixed size has nothing to maximise: the title bar offers minimise and close.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                  | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(430, 235);
    // The Window role takes the button colour, and setAutoFillBackground makes Qt fill the dialog
    // with it.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(widgets::pixelFont("MS Sans Serif", 11));

    // Made stopped; Label1ContextPopup is the place that starts it. The dialog owns it as its
    // parent.
    t1 = new QTimer(this);
    t1->setObjectName(QStringLiteral("t1"));
    t1->setInterval(speckleInterval);
    connect(t1, &QTimer::timeout, this, &TForm3::t1Timer);

    FormCreate(icon);
}

// The labels are made before the window first shows, not with the window: the program makes
// this window at start and most runs never open it.
void TForm3::setVisible(bool visible)
{
    // Button1 is set at the end of createControls, so a non-null pointer means the controls exist.
    // They must be made before QDialog::setVisible: a child added to a window already on show
    // stays hidden until it is shown itself.
    if (visible && !Button1)
        createControls();
    QDialog::setVisible(visible);
}

TForm3::~TForm3()
{
    // Pairs with the attach in FormCreate, while the pointer still names a live widget.
    widgets::AnimatedCursor::arrow().detach(this);
}

// Builds the labels from a table and then fetches the ones needed later by object name. A name
// must be the same in the table and in findChild: a mismatch leaves the member null, and Label1 is
// dereferenced further down.
void TForm3::createControls()
{
    struct LabelLook
    {
        const char *name;
        int left, top;
        const char *text;
        FontLook font;
        quint32 colour; // 0x00BBGGRR; ~0u keeps the system's window-text colour
        bool link;
    };
    constexpr quint32 systemText = ~0u;
    using namespace widgets::named;
    const LabelLook labelTable[] = {
        {"Label1", 16, 16, "Kortelmund  v 2.2", {"Arial", 19, true}, Navy, false},
        {"Label9",
         16,
         64,
         "Все пожелания, сообщения об ошибках и т.п.\nОБЯЗАТЕЛЬНО шлите на e-mail",
         {"MS Sans Serif", 11, false},
         systemText,
         false},
        {"Label4", 16, 96, "Автор:", {"Arial", 16, true}, Green, false},
        {"Label2", 80, 96, "Автор <author@kmd.example>", {"Arial", 16, true}, Red, true},
        {"Label7", 80, 120, "team@kmd.example", {"Arial", 16, true}, Red, true},
        {"Label5", 16, 152, "Тестирование:", {"Arial", 16, true}, Green, false},
        {"Label3", 144, 152, "Тестер 1 <tester1@kmd.example>", {"Arial", 16, true}, Red, true},
        {"Label6", 144, 176, "Тестер 2 <tester2@kmd.example>", {"Arial", 16, true}, Red, true},
    };
    for (const LabelLook &entry : labelTable) {
        auto *label = new QLabel(QString::fromUtf8(entry.text), this);
        label->setObjectName(QString::fromLatin1(entry.name));
        label->setFont(
            widgets::pixelFont(entry.font.family, entry.font.pixelSize, entry.font.bold));
        if (entry.colour != systemText)
            widgets::setTextColour(label, widgets::fromBgr(entry.colour));
        label->move(entry.left, entry.top);
        // The size follows from text and font, so this comes after both. The resulting rectangle
        // is also the clickable area that eventFilter tests.
        label->adjustSize();
        if (entry.link) {
            label->setCursor(Qt::PointingHandCursor);
            label->setToolTip(QStringLiteral("Написать письмо"));
            // QLabel has no clicked signal, so the dialog watches its events. A new link row also
            // needs a member and a branch in eventFilter, or a click on it opens nothing.
            label->installEventFilter(this);
        }
    }
    Label1 = findChild<QLabel *>(QStringLiteral("Label1"));
    Label2 = findChild<QLabel *>(QStringLiteral("Label2"));
    Label3 = findChild<QLabel *>(QStringLiteral("Label3"));
    Label6 = findChild<QLabel *>(QStringLiteral("Label6"));
    Label7 = findChild<QLabel *>(QStringLiteral("Label7"));

    auto *shadow = new widgets::ShadowLabel(this);
    shadow->setObjectName(QStringLiteral("RxLabel1"));
    shadow->setText(QStringLiteral("kortelmund.example"));
    shadow->setFont(widgets::pixelFont("Verdana", 19, true));
    shadow->setShadowColour(palette().color(QPalette::Light));
    shadow->setCursor(Qt::PointingHandCursor);
    shadow->setToolTip(QStringLiteral("Зайти на домашнюю страницу\nпрограммы"));
    shadow->move(200, 16);
    shadow->adjustSize();
    shadow->installEventFilter(this);
    RxLabel1 = shadow;

    // With this policy Qt emits customContextMenuRequested instead of handling the request in the
    // label, so a right click on the title works the speckle switch.
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label1, &QWidget::customContextMenuRequested, this, &TForm3::Label1ContextPopup);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(widgets::pixelFont("Tahoma", 16, true));
    Button1->setGeometry(161, 200, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::FormCreate(const QIcon &icon)
{
    setWindowIcon(icon);
    // The program's animated arrow, as over the main window and the editor; the links keep
    // their hand.
    widgets::AnimatedCursor::arrow().attach(this);
    // The squares are drawn in the screen's own pixels, which scaling may make more than Qt's.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // A screen of 1536 x 864 at a ratio of 1.25 gives 1920 x 1080. Without a primary screen
        // both sizes stay 0, and speckleSquares then places every square at x = 0, y = 0.
        ScreenWidth = qRound(screen->geometry().width() * screen->devicePixelRatio());
        ScreenHeight = qRound(screen->geometry().height() * screen->devicePixelRatio());
    }
}

void TForm3::showEvent(QShowEvent *event)
{
    // A show event also arrives when a minimised window is restored; the flag keeps the window
    // where the user has moved it.
    if (!m_centred) {
        m_centred = true;
        widgets::centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

QVector<QRect> TForm3::speckleSquares(int screenWidth, int screenHeight, QRandomGenerator &rng)
{
    // x and y are uniform over 0 ... size - 5; a screen narrower than that gets x = 0.
    const auto pick = [&rng](int size) {
        const int highest = size - speckleSize;
        // bounded() leaves out its upper limit, hence the + 1: for a width of 1920, highest is
        // 1915 and x runs from 0 to 1915.
        return highest > 0 ? int(rng.bounded(highest + 1)) : 0;
    };
    QVector<QRect> squares;
    squares.reserve(specklesPerTick);
    for (int i = 0; i < specklesPerTick; ++i) {
        // x is drawn before y, so a generator with a given seed yields the same squares each time;
        // swapping the two lines would change them.
        const int x = pick(screenWidth);
        const int y = pick(screenHeight);
        // At x = 0 the square spans -3 to 1, so part of it lies off the screen; at x = 1915 it
        // spans 1912 to 1916.
        squares.append(QRect(x - 3, y - 3, speckleSize, speckleSize));
    }
    return squares;
}

void TForm3::Label1ContextPopup()
{
    // The timer's own state is the only record of whether the speckles are on.
    if (t1->isActive()) {
        t1->stop();
        // Squares on the screen go as the windows under them repaint; the overlay's go with it.
        if (m_overlay)
            m_overlay->clear();
    } else {
        // The first squares come one interval later, not at once. Closing the dialog does not stop
        // the timer; a second request on Label1 does.
        t1->start();
    }
}

void TForm3::t1Timer()
{
    const QVector<QRect> squares
        = speckleSquares(ScreenWidth, ScreenHeight, *QRandomGenerator::global());
    if (platform::canPaintOnScreen()) {
        platform::paintOnScreen(squares, Qt::white);
        return;
    }
    if (!m_overlay) {
        m_overlay = std::make_unique<widgets::ScreenOverlay>(QGuiApplication::primaryScreen());
        // Asking for winId() makes Qt create the native window. Before that, windowHandle() may be
        // null for a widget that has not been shown.
        m_overlay->winId();
        platform::letPointerThrough(m_overlay->windowHandle());
    }
    m_overlay->paintRects(squares, Qt::white);
}

void TForm3::Label2Click()
{
    openMail(authorAddress);
}

void TForm3::Label7Click()
{
    openMail(projectAddress);
}

void TForm3::Label3Click()
{
    openMail(tester1Address);
}

void TForm3::Label6Click()
{
    openMail(tester2Address);
}

void TForm3::RxLabel1Click()
{
    QDesktopServices::openUrl(QUrl(homePage));
}

void TForm3::Button1Click()
{
    accept();
}

// Only labels made in createControls get this filter, so the cast of watched to QWidget holds.
bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // A label clicks like a button: on the release of the left button over it.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        // Qt delivers the release to the label that took the press, even when the pointer has
        // since left it. The rectangle test therefore lets the user cancel a click by dragging off
        // the label.
        if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
            if (watched == Label2)
                Label2Click();
            else if (watched == Label7)
                Label7Click();
            else if (watched == Label3)
                Label3Click();
            else if (watched == Label6)
                Label6Click();
            else if (watched == RxLabel1)
                RxLabel1Click();
            // The release ends here; other buttons and releases outside the label go on to
            // QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
