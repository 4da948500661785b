// The main window's frame: building the surface, the start-up sequence, loading and reloading
// the timetable, the routes of the commands and the tray.

#include "app/tform1.h"
#include "app/mainwindowui.h"

#include "about/tform3.h"
#include "app/backgroundpicture.h"
#include "app/lessonclock.h"
#include "app/mainlayout.h"
#include "app/mousecontrol.h"
#include "app/titlemagnifier.h"
#include "calendar/tclock.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "platform/fileerror.h"
#include "platform/isolated.h"
#include "platform/logonname.h"
#include "platform/safefile.h"
#include "platform/trayhost.h"
#include "platform/windowactivation.h"
#include "timetable/cp1251.h"
#include "timetable/programfiles.h"
#include "timetable/schooldays.h"
#include "timetable/timetablefile.h"
#include "widgets/analogclock.h"
#include "widgets/animatedcursor.h"
#include "widgets/boxbuttons.h"
#include "widgets/effectlabels.h"
#include "widgets/errorreport.h"
#include "widgets/filedialogs.h"
#include "widgets/firstpaint.h"
#include "widgets/fonts.h"
#include "widgets/groupbox.h"
#include "widgets/menustyle.h"
#include "widgets/messagebox.h"
#include "widgets/modalwindows.h"
#include "widgets/placement.h"
#include "widgets/plaintext.h"
#include "widgets/trayicon.h"
#include "widgets/wrapbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

// The pictures are compiled into an object that sits in a static library; naming its initialiser
// makes the linker keep it, in the program and in every test that builds this window.
static void initPictures()
{
    Q_INIT_RESOURCE(kmd_assets);
}

namespace {

constexpr int ClientWidth = 781;
constexpr int ClientHeight = 507;
constexpr int StatusBarHeight = 25;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    // A label draws its text at the top of its box, so the captions of one row, whatever their
    // boxes' heights, share one line.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A panel in its palette's window colour. It fills itself instead of through
// autoFillBackground: an opaque control is cut out of the background picture beneath it, and the
// cut-up picture is copied in pieces on a pool of threads that the first paint has to start.
class FilledPanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        drawFrame(&painter);
    }
};

template <typename Panel = QFrame>
Panel *makePanel(QWidget *parent, const char *name, const QRect &geometry, int frameStyle)
{
    auto *panel = new Panel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setFrameStyle(frameStyle);
    return panel;
}

QPushButton *makeButton(QPushButton *button, const char *name, const QRect &geometry,
                        const QFont &font)
{
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

QAction *makeAction(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

// The sizes of the program's icon that a window's frame takes (the title bar, its menu) and the
// larger ones of a task switcher, a panel or a dock.
constexpr int FrameIconSizes[] = {16, 24, 32};
constexpr int AllIconSizes[] = {16, 24, 32, 48, 64, 128};

template <std::size_t N> QIcon appIcon(const int (&sizes)[N])
{
    QIcon icon;
    for (int size : sizes) {
        const QString path = QStringLiteral(":/icons/app-%1.png").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

} // namespace

TForm1::TForm1(const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui>())
    , m_settings(settingsPath)
{
    initPictures();
    setObjectName(QStringLiteral("Form1"));
    m_ui->Clock1 = new TClock(this);
    m_ui->Clock1->setObjectName(QStringLiteral("Clock1"));
    m_ui->Clock1->setFirstDayWeek(dwMonday);
    m_ui->mc1 = new TMouseControl(this);
    m_ui->mc1->setObjectName(QStringLiteral("mc1"));

    buildSurface();
    // The window shows at the end of the start-up, which gives the window manager the time to
    // tell the frame it will get.
    widgets::askFrameEarly(this);
    wireCommands();
    buildLessonClock();
    FormCreate();
    startReminders();

    m_magnifier = new TitleMagnifier({
        this,
        centralWidget(),
        m_ui->titleLetters,
        [this] { return QPoint(m_ui->mc1->PosX(), m_ui->mc1->PosY()); },
        [this] { return int(m_state.TitleTop); },
        [this](const QString &text) { m_ui->statusPanels[2]->setText(text); },
        [this] { repaintWindow(true); },
    });
    m_magnifier->bindControls();
    // The manager has answered by now; the answer is fetched while the window is readied to show.
    widgets::fetchFrameAnswer(this);
}

TForm1::~TForm1() = default;

void TForm1::setWindows(TForm2 *editor, TForm3 *about, TForm5 *exporter)
{
    m_editor = editor;
    m_about = about;
    m_exporter = exporter;
    m_modalWindows = new widgets::ModalWindows(
        this, {[this] { m_ui->Button11->click(); }, [this] { m_ui->N15->trigger(); }});
}

QColorDialog *TForm1::colourDialog(int i)
{
    QColorDialog *&dialog = m_colourDialogs[i];
    if (!dialog) {
        dialog = new QColorDialog(this);
        dialog->setObjectName(QStringLiteral("cd%1").arg(i + 1));
    }
    return dialog;
}

QFileDialog *TForm1::openDialog()
{
    if (!m_openDialog) {
        m_openDialog = new QFileDialog(this);
        widgets::prepareFileDialog(m_openDialog);
        m_openDialog->setObjectName(QStringLiteral("OpenDialog1"));
        m_openDialog->setNameFilter(QStringLiteral("Расписание (*.kmd)"));
        // The filter list shows the filter's name alone, without its pattern.
        m_openDialog->setOption(QFileDialog::HideNameFilterDetails);
        m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
    }
    return m_openDialog;
}

widgets::Picture TForm1::backgroundPicture() const
{
    return m_background;
}

// ---- the surface ----------------------------------------------------------------------------

void TForm1::buildSurface()
{
    setWindowTitle(QStringLiteral("Kortelmund v 2.2"));
    // Every size is read, and handed to the window system, once the window is on the screen; its
    // frame has its own sizes from the start.
    setWindowIcon(appIcon(FrameIconSizes));
    widgets::afterFirstPaint(this, [this] { setWindowIcon(appIcon(AllIconSizes)); });
    setFont(widgets::pixelFont("MS Sans Serif", 11));
    // A fixed single border with the system menu and minimise, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setCentralWidget(client);

    // Created first so that everything else lies above it.
    m_background = drawnBackgroundPicture();
    auto *picture = new widgets::PictureLabel(client);
    picture->setObjectName(QStringLiteral("fs1"));
    picture->setPicture(m_background);
    m_ui->fs1 = picture;
    m_ui->fs1->setGeometry(0, 0, ClientWidth, ClientHeight - StatusBarHeight);

    buildToolBar(client);
    buildShell(client);
    buildDayView(client);
    buildLessonRows(client);
    buildTitleLetters(client);
    buildMenus();
    buildStatusBar();
    buildTray();

    // Labels and the picture are drawn on the surface they stand on, never over a control: every
    // control that takes input or draws a frame (clocks, panels, buttons) lies above them
    // whatever the order of making, so no caption hides a button; the picture lies below
    // everything.
    // Lowered from the last to the first on a copy of the list (lower() reorders it), so the
    // labels keep their order among themselves, which is also the order screen readers see.
    const QObjectList children = client->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto *label = qobject_cast<QLabel *>(*it))
            label->lower();
    }
    m_ui->fs1->lower();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Fixed from here on, before the window is made: the window manager frames a window of a
    // fixed size otherwise than one the user may resize.
    layout()->activate();
}

void TForm1::buildToolBar(QWidget *client)
{
    auto *bar = makePanel(client, "ToolBar1", QRect(0, 0, 689, 29), QFrame::Panel | QFrame::Raised);
    struct Tool
    {
        QToolButton **button;
        const char *name;
        const char *picture;
        QString hint;
    };
    const Tool tools[] = {
        {&m_ui->sb1, "sb1", ":/icons/reload.png", QStringLiteral("Перезагрузить расписание")},
        {&m_ui->sb2, "sb2", ":/icons/editor.png", QStringLiteral("Редактор расписаний")},
        {&m_ui->sb3, "sb3", ":/icons/export.png", QStringLiteral("Экспорт в HTML")},
        {&m_ui->sb4, "sb4", ":/icons/minimise.png", QStringLiteral("Свернуть")},
        {&m_ui->RxSpeedButton2, "RxSpeedButton2", ":/icons/exit.png", QStringLiteral("Выход")},
        {&m_ui->RxSpeedButton1, "RxSpeedButton1", ":/icons/about.png",
         QStringLiteral("О программе")},
    };
    int left = 0;
    for (const Tool &t : tools) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QLatin1String(t.name));
        b->setGeometry(left, 2, 25, 22);
        b->setAutoRaise(true);
        b->setIcon(QIcon(QLatin1String(t.picture)));
        b->setIconSize(QSize(16, 16));
        b->setToolTip(t.hint);
        // A picture alone says nothing to a screen reader; the hint names the command.
        b->setAccessibleName(t.hint);
        *t.button = b;
        left += 25;
    }
}

void TForm1::buildShell(QWidget *client)
{
    // The frame lies behind the analog clock, so it is made first.
    auto *shape = makePanel(client, "Shape1", QRect(692, 0, 84, 84), QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);
    widgets::setTextColour(shape, widgets::fromBgr(mainlayout::Navy));

    auto *analog = new widgets::AnalogClock(client);
    analog->setObjectName(QStringLiteral("RxClock1"));
    analog->setGeometry(694, 2, 81, 81);
    analog->setDotColour(widgets::fromBgr(mainlayout::Maroon));
    analog->setFaceColour(QApplication::palette().color(QPalette::ToolTipBase));
    analog->setToolTip(QStringLiteral("ЧАСЫ"));

    const QFont dateFont = widgets::pixelFont("Comic Sans MS", mainlayout::CaptionFontHeight);
    const QColor green = widgets::fromBgr(mainlayout::Green);
    // As tall as the date beside it, so that the stand-in face's descenders stay inside.
    QLabel *label22 = makeLabel(client, "Label22", QStringLiteral("Сегодня - "),
                                QRect(296, 40, 81, 25), dateFont);
    widgets::setTextColour(label22, green);
    m_ui->Label21 = makeLabel(client, "Label21", QStringLiteral("Label21"), QRect(376, 40, 369, 25),
                              dateFont);
    widgets::setTextColour(m_ui->Label21, green);

    const QFont commandFont = widgets::pixelFont("Verdana", 13, true);
    m_ui->Button8 = makeButton(new QPushButton(QStringLiteral("Сегодня"), client), "Button8",
                               QRect(288, 64, 75, 33), commandFont);
    m_ui->Button7 = makeButton(new QPushButton(QStringLiteral("Завтра"), client), "Button7",
                               QRect(368, 64, 75, 33), commandFont);

    m_ui->Button12
        = makeButton(new widgets::WrapButton(QStringLiteral("Перезагрузить расписание"), client),
                     "Button12", QRect(136, 432, 121, 33), commandFont);
    m_ui->Button10 = makeButton(new QPushButton(QStringLiteral("Редактор"), client), "Button10",
                                QRect(272, 432, 113, 33), commandFont);
    m_ui->Button13 = makeButton(new widgets::WrapButton(QStringLiteral("Экспорт в HTML"), client),
                                "Button13", QRect(392, 432, 89, 33), commandFont);
    m_ui->Button11 = makeButton(new QPushButton(QStringLiteral("Свернуть"), client), "Button11",
                                QRect(488, 432, 89, 33), commandFont);
    m_ui->Button9 = makeButton(new QPushButton(QStringLiteral("Выход"), client), "Button9",
                               QRect(584, 432, 73, 33), commandFont);

    auto *digital = new widgets::DigitalClock(client);
    digital->setObjectName(QStringLiteral("RxClock2"));
    digital->setGeometry(664, 448, 113, 33);
    digital->setFont(widgets::pixelFont("Comic Sans MS", 16, true));
    digital->setTextColour(widgets::fromBgr(mainlayout::Navy));
    digital->setFaceColour(QApplication::palette().color(QPalette::Light));
}

void TForm1::buildDayView(QWidget *client)
{
    auto *panel1
        = makePanel(client, "Panel1", QRect(8, 54, 105, 409), QFrame::Panel | QFrame::Sunken);
    const QFont dayFont = widgets::pixelFont("Impact", 32);
    QPushButton **buttons[] = {&m_ui->Button1, &m_ui->Button3, &m_ui->Button4,
                               &m_ui->Button5, &m_ui->Button6, &m_ui->Button2};
    for (std::size_t i = 0; i < mainlayout::Weekdays.size(); ++i) {
        const mainlayout::Weekday &day = mainlayout::Weekdays[i];
        *buttons[i] = makeButton(
            new QPushButton(QString::fromUtf8(kmd::SchoolDays[day.gridDay - 1].abbreviation),
                            panel1),
            day.button,
            QRect(mainlayout::DayButtonRestLeft, day.restTop, mainlayout::DayButtonRestWidth,
                  mainlayout::DayButtonRestHeight),
            dayFont);
    }

    auto *group = new widgets::GroupBox(QStringLiteral("Числитель-Знаменатель"), client);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(120, 54, 161, 57);
    m_ui->RadioButton1 = new widgets::RadioButton(QStringLiteral("Числитель"), group);
    m_ui->RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    m_ui->RadioButton1->setGeometry(8, 16, 145, 17);
    m_ui->RadioButton1->setChecked(true);
    m_ui->RadioButton2 = new widgets::RadioButton(QStringLiteral("Знаменатель"), group);
    m_ui->RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    m_ui->RadioButton2->setGeometry(8, 32, 145, 17);

    const QFont captionFont = widgets::pixelFont("Comic Sans MS", mainlayout::CaptionFontHeight);
    const QColor green = widgets::fromBgr(mainlayout::Green);
    QLabel *caption = makeLabel(client, "glLabel1", QStringLiteral("Вы лицезреете расписание на"),
                                QRect(128, 112, 233, 25), captionFont);
    widgets::setTextColour(caption, green);
    m_ui->Label35 = makeLabel(client, "Label35", QStringLiteral("Вы лицезреете расписание на"),
                              QRect(72, 136, 241, 23), captionFont);
    widgets::setTextColour(m_ui->Label35, green);
    m_ui->Label35->hide();
    m_ui->Label36
        = makeLabel(client, "Label36", QStringLiteral("123"), QRect(368, 112, 0, 0), captionFont);
    widgets::setTextColour(m_ui->Label36, green);
    m_ui->Label36->adjustSize();
    m_ui->Label46
        = makeLabel(client, "Label46", QStringLiteral("123"), QRect(488, 112, 0, 0), captionFont);
    widgets::setTextColour(m_ui->Label46, green);
    m_ui->Label46->adjustSize();
}

void TForm1::buildLessonRows(QWidget *client)
{
    using namespace mainlayout;
    const QFont numberFont = widgets::pixelFont("MS Sans Serif", 19);
    const QFont smallFont = widgets::pixelFont("Arial", 13, true);
    const QFont subjectFont = widgets::pixelFont("Arial", 16, true);
    const int raised = QFrame::Panel | QFrame::Raised;
    const int lowered = QFrame::Panel | QFrame::Sunken;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor moneyGreen = widgets::fromBgr(MoneyGreen);

    // The five cells of a row, from the left: panel, its colour and bevel, and the label inside.
    struct Column
    {
        const char *LessonRow::*panel;
        int left, width, look;
        QColor colour;
        const char *label; // composed with the row number; null for the number column
        QRect labelGeometry;
        QFont font;
    };
    const Column columns[] = {
        {&LessonRow::number, 136, 57, raised, buttonFace, nullptr, QRect(16, 0, 25, 19),
         numberFont},
        {&LessonRow::time, 200, 65, raised, buttonFace, "time", QRect(8, 2, 49, 25), smallFont},
        {&LessonRow::subject, 272, 329, lowered, moneyGreen, "pred", QRect(8, 2, 313, 25),
         subjectFont},
        {&LessonRow::type, 608, 65, lowered, moneyGreen, "tip", QRect(8, 2, 49, 25), smallFont},
        {&LessonRow::room, 680, 65, lowered, moneyGreen, "aud", QRect(8, 2, 49, 25), smallFont},
    };

    for (int row = 1; row <= kmd::Lessons; ++row) {
        const LessonRow &r = LessonRows[row - 1];
        for (const Column &c : columns) {
            QFrame *panel = makePanel<FilledPanel>(
                client, r.*c.panel, QRect(c.left, rowTop(row), c.width, CellHeight), c.look);
            QPalette p = panel->palette();
            p.setColor(QPalette::Window, c.colour);
            panel->setPalette(p);

            auto *label = new QLabel(c.label ? QString() : QString::number(row), panel);
            label->setObjectName(c.label ? cellLabelName(c.label, row)
                                         : QLatin1String(r.numberLabel));
            label->setGeometry(c.labelGeometry);
            label->setFont(c.font);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // The file's texts are shown as they stand, never as markup, in the hint as well.
            label->setTextFormat(Qt::PlainText);
            if (c.label && QLatin1String(c.label) == QLatin1String("pred"))
                widgets::showHintAsPlainText(label);
        }
    }

    // The day-off panel covers the rows when it is shown, so it lies above them, and it paints
    // its own face over them: the lessons beneath must not show through.
    m_ui->Panel32 = makePanel<FilledPanel>(client, "Panel32", QRect(136, RowTop, 609, 9),
                                           QFrame::Panel | QFrame::Sunken);
    QPalette dayOff = m_ui->Panel32->palette();
    dayOff.setColor(QPalette::Window, buttonFace);
    m_ui->Panel32->setPalette(dayOff);
    m_ui->Panel32->hide();
    auto *roto = new widgets::RotoLabel(m_ui->Panel32);
    roto->setObjectName(QStringLiteral("PDJRotoLabel1"));
    roto->setGeometry(160, 32, 241, 241);
    roto->setText(QStringLiteral("ВЫХОДНОЙ"));
    roto->setAngle(45);
    roto->setColour(widgets::fromBgr(Red));
    roto->setFont(widgets::pixelFont("Verdana", 37, true));
}

void TForm1::buildTitleLetters(QWidget *client)
{
    using namespace mainlayout;
    const QFont letterFont = widgets::pixelFont("Comic Sans MS", TitleFontHeight);
    for (std::size_t i = 0; i < TitleLetters.size(); ++i) {
        const TitleLetter &t = TitleLetters[i];
        // Sized by the magnifier, which turns the resting cell height into the font's size.
        m_ui->titleLetters[i] = makeLabel(client, t.name, QLatin1String(t.caption),
                                          QRect(t.left, TitleRestTop, 0, 0), letterFont);
    }
}

void TForm1::buildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    m_ui->N3 = makeAction(file, "N3", QStringLiteral("Редактор"));
    m_ui->N4 = makeAction(file, "N4", QStringLiteral("Файл по умолчанию"));
    m_ui->HTML1 = makeAction(file, "HTML1", QStringLiteral("Экспорт в HTML"));
    m_ui->calendarExportItem
        = makeAction(file, "calendarExportItem", QStringLiteral("Экспорт в календарь..."));
    m_ui->Exit1 = makeAction(file, "Exit1", QStringLiteral("Выход"));

    QMenu *settings = bar->addMenu(QStringLiteral("Настройка"));
    settings->setObjectName(QStringLiteral("N8"));
    QMenu *count = settings->addMenu(QStringLiteral("Занятий в день"));
    count->setObjectName(QStringLiteral("N6"));
    for (int n = 1; n <= kmd::Lessons; ++n) {
        const QByteArray name = "N" + QByteArray::number(n) + "1";
        QAction *item = makeAction(count, name.constData(), QString::number(n));
        item->setCheckable(true);
        m_ui->countItems[n - 1] = item;
    }
    QMenu *colour = settings->addMenu(QStringLiteral("Цвет"));
    colour->setObjectName(QStringLiteral("N9"));
    m_ui->N10 = makeAction(colour, "N10", QStringLiteral("Лекции"));
    m_ui->N12 = makeAction(colour, "N12", QStringLiteral("Лабы"));
    m_ui->N13 = makeAction(colour, "N13", QStringLiteral("Упр"));
    m_ui->N14 = makeAction(colour, "N14", QStringLiteral("Остальное"));
    m_ui->N18 = makeAction(settings, "N18", QStringLiteral("1-я неделя - числитель"));
    m_ui->N18->setCheckable(true);
    m_ui->N18->setChecked(true);
    m_ui->remindItem = makeAction(settings, "remindItem", QStringLiteral("Напоминать о занятиях"));
    m_ui->remindItem->setCheckable(true);
    m_ui->remindLeadItem = makeAction(settings, "remindLeadItem", QString());
    m_ui->lessonLengthItem = makeAction(settings, "lessonLengthItem", QString());
    autostartItem
        = makeAction(settings, "autostartItem", QStringLiteral("Запускать при входе в систему"));
    autostartItem->setCheckable(true);
    showLoginStart();

    QMenu *help = bar->addMenu(QStringLiteral("Помощь"));
    m_ui->N2 = makeAction(help, "N2", QStringLiteral("О Программе"));

    m_ui->PopupMenu1 = new QMenu(this);
    m_ui->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_ui->N15 = makeAction(m_ui->PopupMenu1, "N15", QStringLiteral("Развернуть"));
    QFont bold = m_ui->N15->font();
    bold.setBold(true);
    m_ui->N15->setFont(bold);
    m_ui->PopupMenu1->setDefaultAction(m_ui->N15);
    m_ui->N16 = makeAction(m_ui->PopupMenu1, "N16", QStringLiteral("Редактор"));
    m_ui->N17 = makeAction(m_ui->PopupMenu1, "N17", QStringLiteral("Выход"));

    for (QMenu *m : {file, settings, help, m_ui->PopupMenu1})
        widgets::applyMenuStyle(m);
}

void TForm1::buildStatusBar()
{
    m_ui->StBar1 = new QStatusBar(this);
    m_ui->StBar1->setObjectName(QStringLiteral("StBar1"));
    m_ui->StBar1->setSizeGripEnabled(false);
    m_ui->StBar1->setFixedHeight(StatusBarHeight);
    const int widths[] = {200, 450, 50};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(m_ui->StBar1);
        panel->setObjectName(QStringLiteral("StBar1_%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setTextFormat(Qt::PlainText);
        if (i == 2)
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_ui->StBar1->addWidget(panel);
        m_ui->statusPanels[i] = panel;
    }
    setStatusBar(m_ui->StBar1);
}

void TForm1::buildTray()
{
    m_ui->CoolTrayIcon1 = new widgets::TrayIcon(
        this, [] { return QIcon(QStringLiteral(":/icons/tray.png")); },
        QStringLiteral("Kortelmund"), m_ui->PopupMenu1,
        {platform::trayIconActivatesOnClick, platform::windowMayAskToBeActive,
         platform::trayMessagesReadMarkup});
    m_ui->CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    // The icon stays hidden until the window goes to the tray or a reminder comes; it is made
    // once the window is on the screen.
    widgets::afterFirstPaint(this, [this] { m_ui->CoolTrayIcon1->ready(); });
}

void TForm1::wireCommands()
{
    auto onClick = [this](QAbstractButton *b, void (TForm1::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    auto onTrigger = [this](QAction *a, void (TForm1::*handler)()) {
        connect(a, &QAction::triggered, this, handler);
    };

    onClick(m_ui->Button12, &TForm1::Button12Click);
    onClick(m_ui->sb1, &TForm1::sb1Click);
    onClick(m_ui->Button10, &TForm1::Button10Click);
    onClick(m_ui->sb2, &TForm1::sb2Click);
    onTrigger(m_ui->N3, &TForm1::N3Click);
    onTrigger(m_ui->N16, &TForm1::N16Click);
    onTrigger(m_ui->HTML1, &TForm1::HTML1Click);
    onClick(m_ui->sb3, &TForm1::sb3Click);
    onClick(m_ui->Button13, &TForm1::Button13Click);
    onClick(m_ui->Button11, &TForm1::Button11Click);
    onClick(m_ui->sb4, &TForm1::sb4Click);
    onTrigger(m_ui->N15, &TForm1::N15Click);
    connect(m_ui->CoolTrayIcon1, &widgets::TrayIcon::doubleClicked, this,
            &TForm1::CoolTrayIcon1DblClick);
    onClick(m_ui->Button9, &TForm1::Button9Click);
    onTrigger(m_ui->Exit1, &TForm1::Exit1Click);
    onClick(m_ui->RxSpeedButton2, &TForm1::RxSpeedButton2Click);
    onTrigger(m_ui->N17, &TForm1::N17Click);
    onTrigger(m_ui->N2, &TForm1::N2Click);
    onClick(m_ui->RxSpeedButton1, &TForm1::RxSpeedButton1Click);

    onClick(m_ui->Button1, &TForm1::Button1Click);
    onClick(m_ui->Button2, &TForm1::Button2Click);
    onClick(m_ui->Button3, &TForm1::Button3Click);
    onClick(m_ui->Button4, &TForm1::Button4Click);
    onClick(m_ui->Button5, &TForm1::Button5Click);
    onClick(m_ui->Button6, &TForm1::Button6Click);
    // The selector's commands run when a choice is made, not when the chosen one is clicked again.
    connect(m_ui->RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(m_ui->RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    onClick(m_ui->Button8, &TForm1::Button8Click);
    onClick(m_ui->Button7, &TForm1::Button7Click);

    void (TForm1::*counts[])() = {&TForm1::N11Click, &TForm1::N21Click, &TForm1::N31Click,
                                  &TForm1::N41Click, &TForm1::N51Click, &TForm1::N61Click,
                                  &TForm1::N71Click, &TForm1::N81Click, &TForm1::N91Click};
    for (int i = 0; i < kmd::Lessons; ++i)
        onTrigger(m_ui->countItems[i], counts[i]);
    onTrigger(m_ui->N10, &TForm1::N10Click);
    onTrigger(m_ui->N12, &TForm1::N12Click);
    onTrigger(m_ui->N13, &TForm1::N13Click);
    onTrigger(m_ui->N14, &TForm1::N14Click);
    onTrigger(m_ui->N18, &TForm1::N18Click);
    onTrigger(m_ui->N4, &TForm1::N4Click);
    onTrigger(m_ui->remindItem, &TForm1::remindItemClick);
    onTrigger(m_ui->remindLeadItem, &TForm1::remindLeadItemClick);
    onTrigger(m_ui->lessonLengthItem, &TForm1::lessonLengthItemClick);
    onTrigger(m_ui->calendarExportItem, &TForm1::calendarExportItemClick);
    onTrigger(autostartItem, &TForm1::autostartItemClick);
}

// ---- start-up -------------------------------------------------------------------------------

void TForm1::FormCreate()
{
    // A failing step skips the ones after it; the window opens with what was set so far.
    widgets::runCommand(this, [this] { startUp(); });
}

void TForm1::startUp()
{
    widgets::AnimatedCursor::arrow().attach(this);
    m_state.TitleTop = mainlayout::TitleRestTop;
    m_ui->fs1->setGeometry(centralWidget()->rect());
    m_ui->Label46->clear();
    m_ui->Label46->adjustSize();

    const kmd::SettingText fileName = m_settings.readText(kmd::settings::FileName);
    m_state.CurrentFileName = kmd::timetablePath(fileName.text);
    m_ui->N18->setChecked(m_settings.readFlag(kmd::settings::FirstWeek));
    m_state.LessonsPerDay = m_settings.readNumber(kmd::settings::LessonsPerDay);
    readColours();

    if (m_state.LessonsPerDay >= 1 && m_state.LessonsPerDay <= kmd::Lessons)
        applyLessonCount(m_state.LessonsPerDay);

    showCurrentFile();
    m_ui->statusPanels[0]->setText(QStringLiteral("Здравствуйте, ") + platform::logonName());

    loadAtStart(fileName.cut);
    kmd::classifyColours(m_state.Grid, colours());
    Button8Click();
}

// The format check and the grid load of the start, on one reading of the file.
void TForm1::loadAtStart(bool nameWasCut)
{
    const auto oldFormWarning = [this] {
        widgets::showMessage(
            this, QMessageBox::Warning, QStringLiteral("Warning"),
            QStringLiteral("Найден файл старого образца!\r\n")
                + QStringLiteral("Для преобразования файла в новый формат зайдите в редактор, "
                                 "загрузите нужный файл, а затем просто сохраните его."));
    };
    kmd::Timetable loaded;
    std::optional<kmd::FileForm> form;
    try {
        kmd::readTimetableFile(m_state.CurrentFileName, kmd::Reading::AsCurrentForm, loaded, &form);
    } catch (const platform::FileError &) {
        if (form) {
            // The first line was read, so the format test is done; the load's failure after it
            // is the general report's.
            if (*form != kmd::FileForm::Current)
                oldFormWarning();
            throw;
        }
        widgets::showMessage(
            this, QMessageBox::Critical, QStringLiteral("Error"),
            QStringLiteral("Файл расписания ") + platform::isolated(m_state.CurrentFileName)
                + QStringLiteral(" не найден!\r\n") + QStringLiteral("Будет создан пустой файл ")
                + platform::isolated(m_state.CurrentFileName));
        // Only a missing file is replaced by an empty one: a file that exists but cannot be
        // read now may hold the user's timetable, and the load below reports it instead. A name
        // the settings file cut short is not the user's name: nothing is made under it.
        if (!nameWasCut)
            platform::createEmptyFile(m_state.CurrentFileName);
        loadGrid();
        return;
    }
    if (*form != kmd::FileForm::Current)
        oldFormWarning();
    showTimetable(loaded);
}

// The file is read whole before anything is replaced, so a failed read leaves grid, times and
// view as they were.
void TForm1::loadGrid()
{
    showTimetable(kmd::readTimetable(m_state.CurrentFileName));
}

void TForm1::showTimetable(const kmd::Timetable &loaded)
{
    m_state.Grid = loaded.grid;
    showTimes(loaded.times);
}

void TForm1::showTimes(const kmd::StartTimes &times)
{
    for (int n = 1; n <= kmd::Lessons; ++n) {
        if (auto *label = findChild<QLabel *>(mainlayout::cellLabelName("time", n)))
            label->setText(kmd::cp1251::decodeBeginning(times[n - 1], mainlayout::ShownTextLimit));
    }
}

void TForm1::showCurrentFile()
{
    m_ui->statusPanels[1]->setText(QStringLiteral("текущий файл: ")
                                   + platform::isolated(m_state.CurrentFileName));
}

kmd::LessonColours TForm1::colours() const
{
    return {m_state.LekColor, m_state.LabColor, m_state.UprColor, m_state.OstColor};
}

// ---- reload ---------------------------------------------------------------------------------

void TForm1::Button12Click()
{
    widgets::runCommand(this, [this] { reload(); });
}

void TForm1::readColours()
{
    m_state.LekColor = kmd::Colour(m_settings.readNumber(kmd::settings::LectureColour));
    m_state.LabColor = kmd::Colour(m_settings.readNumber(kmd::settings::LabColour));
    m_state.UprColor = kmd::Colour(m_settings.readNumber(kmd::settings::ExerciseColour));
    m_state.OstColor = kmd::Colour(m_settings.readNumber(kmd::settings::OtherColour));
}

void TForm1::reload()
{
    m_state.CurrentFileName = kmd::timetablePath(m_settings.readText(kmd::settings::FileName).text);
    readColours();

    loadGrid();
    kmd::classifyColours(m_state.Grid, colours());
    ShowCurrentView();
    showCurrentFile();
}

// ---- routing --------------------------------------------------------------------------------

void TForm1::sb1Click()
{
    m_ui->Button12->click();
}

void TForm1::Button10Click()
{
    widgets::runCommand(this, [this] {
        if (m_editor)
            m_editor->exec();
    });
}

void TForm1::sb2Click()
{
    m_ui->Button10->click();
}
void TForm1::N3Click()
{
    m_ui->Button10->click();
}
void TForm1::N16Click()
{
    // With a window already open over this one, the tray's "Редактор" brings that window back
    // rather than open the editor over it.
    if (m_modalWindows && m_modalWindows->isModalWindowOpen())
        m_ui->N15->trigger();
    else
        m_ui->Button10->click();
}

void TForm1::HTML1Click()
{
    widgets::runCommand(this, [this] {
        if (!m_exporter)
            return;
        m_exporter->SourceFileName = m_state.CurrentFileName;
        m_exporter->exec();
    });
}

void TForm1::sb3Click()
{
    m_ui->HTML1->trigger();
}
void TForm1::Button13Click()
{
    m_ui->HTML1->trigger();
}

void TForm1::Button11Click()
{
    widgets::runCommand(this, [this] { m_ui->CoolTrayIcon1->minimise(); });
}

void TForm1::sb4Click()
{
    m_ui->Button11->click();
}

void TForm1::N15Click()
{
    widgets::runCommand(this, [this] {
        m_ui->CoolTrayIcon1->restore();
        if (m_modalWindows)
            m_modalWindows->bringBack();
    });
}

void TForm1::CoolTrayIcon1DblClick()
{
    m_ui->N15->trigger();
}

void TForm1::Button9Click()
{
    close();
}
void TForm1::Exit1Click()
{
    close();
}
void TForm1::RxSpeedButton2Click()
{
    m_ui->Button9->click();
}
void TForm1::N17Click()
{
    close();
}

void TForm1::N2Click()
{
    widgets::runCommand(this, [this] {
        if (m_about)
            m_about->exec();
    });
}

void TForm1::RxSpeedButton1Click()
{
    m_ui->N2->trigger();
}

// ---- window events --------------------------------------------------------------------------

void TForm1::repaintWindow(bool now)
{
    // The picture is opaque and covers the client area, so Qt leaves the client area out of a
    // repaint of the window; the picture's own repaint takes everything that lies on it along.
    if (now) {
        repaint();
        m_ui->fs1->repaint();
    } else {
        update();
        m_ui->fs1->update();
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        widgets::centreOnScreen(this);
    }
    // FormShow
    repaintWindow(false);
    // Shown again from the tray or the task bar: what it shows is today's.
    if (m_lessonClock)
        m_lessonClock->update();
    widgets::AnimatedCursor::arrow().attach(this);
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        repaintWindow(false); // FormActivate
}

void TForm1::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

bool TForm1::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (m_magnifier && m_magnifier->handleNativeEvent(eventType, message, result))
        return true;
    return QMainWindow::nativeEvent(eventType, message, result);
}
