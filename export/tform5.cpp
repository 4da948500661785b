/*
 * Lets the user pick lessons, week kinds and days, and writes the timetable as an HTML page. The
 * buttons and boxes write their state into LessonCount, WeekMode and DayFilter as they change, so
 * the export reads these fields and not the controls. Each showing that is not a return from
 * minimising runs FormShow, which fills ExportGrid from SourceFileName; the path must therefore be
 * set before the window is shown. The export button then asks for a path, builds the document from
 * the grid and the fields, writes it and may open it.
 */
#include "export/tform5.h"

#include "export/htmldocument.h"
#include "platform/fileerror.h"
#include "platform/safefile.h"
#include "timetable/schooldays.h"
#include "timetable/timetablefile.h"
#include "widgets/animatedcursor.h"
#include "widgets/boxbuttons.h"
#include "widgets/errorreport.h"
#include "widgets/fonts.h"
#include "widgets/groupbox.h"
#include "widgets/messagebox.h"
#include "widgets/placement.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QUrl>

namespace {

// The window's outer size; the frame the window manager adds is taken off the client area.
constexpr QSize OuterSize(544, 375);

struct Placement
{
    int x, y, w, h;
};

constexpr Placement LessonGroup{16, 8, 121, 185};
constexpr Placement WeekGroup{144, 8, 169, 73};
constexpr Placement DayGroup{144, 96, 121, 121};
constexpr Placement Zapusk{16, 224, 209, 17};
constexpr Placement ExportButton{248, 288, 75, 25};
constexpr Placement ExitButton{336, 288, 75, 25};

void place(QWidget *w, const Placement &p)
{
    w->setGeometry(p.x, p.y, p.w, p.h);
}

using Handler = void (TForm5::*)();

// Looked up by button number minus one in createControls, so the order matters: entry 8 is
// RadioButton9Click, the last lesson count, and entry 9 begins the week choices.
constexpr std::array<Handler, 12> RadioHandlers{
    &TForm5::RadioButton1Click,  &TForm5::RadioButton2Click,  &TForm5::RadioButton3Click,
    &TForm5::RadioButton4Click,  &TForm5::RadioButton5Click,  &TForm5::RadioButton6Click,
    &TForm5::RadioButton7Click,  &TForm5::RadioButton8Click,  &TForm5::RadioButton9Click,
    &TForm5::RadioButton10Click, &TForm5::RadioButton11Click, &TForm5::RadioButton12Click,
};

// Monday first, in the order of kmd::SchoolDays, since createControls takes both with the same
// index.
constexpr std::array<Handler, kmd::Days> DayHandlers{
    &TForm5::CheckBox1Click, &TForm5::CheckBox2Click, &TForm5::CheckBox3Click,
    &TForm5::CheckBox4Click, &TForm5::CheckBox5Click, &TForm5::CheckBox6Click,
};

// The index is the WeekMode that the button sets: button 11 takes text 11 - 10 = 1, and its slot
// stores 1.
const char *const WeekTexts[3]
    = {"Числитель+знаменатель", "Только числитель", "Только знаменатель"};

const QString MessageTitle = QStringLiteral("Kortelmund");

} // namespace

TForm5::TForm5(const QIcon &icon, QWidget *parent)
    // An ordinary resizable frame: minimise, maximise and close.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Экспорт в HTML"));
    setFont(widgets::pixelFont("MS Sans Serif", 11));
    // A first size only: this sets the client area, and the first showing sets the outer size.
    resize(OuterSize);
    createControls();
    FormCreate(icon);
}

// Undoes the attach of FormCreate while the window is still a whole widget, since this body runs
// before the QDialog base is destroyed.
TForm5::~TForm5()
{
    widgets::AnimatedCursor::arrow().detach(this);
}

void TForm5::FormCreate(const QIcon &icon)
{
    // These starting values must match the buttons that createControls checks, 9 and 10, because
    // no slot runs for those first checks.
    LessonCount = 9;
    WeekMode = 0;
    setWindowIcon(icon);
    // The program's animated arrow, as over the main window and the editor.
    widgets::AnimatedCursor::arrow().attach(this);
}

void TForm5::createControls()
{
    auto *lessons = new widgets::GroupBox(QStringLiteral("Число занятий"), this);
    lessons->setObjectName(QStringLiteral("GroupBox1"));
    place(lessons, LessonGroup);
    auto *weeks = new widgets::GroupBox(QStringLiteral("Числитель-знаменатель"), this);
    weeks->setObjectName(QStringLiteral("GroupBox2"));
    place(weeks, WeekGroup);
    auto *days = new widgets::GroupBox(QStringLiteral("Дни недели"), this);
    days->setObjectName(QStringLiteral("GroupBox3"));
    place(days, DayGroup);

    // Radio buttons are exclusive within their parent, so each group holds its own choice.
    for (int k = 1; k <= 12; ++k) {
        const bool lessonButton = k <= 9;
        auto *b = new widgets::RadioButton(lessonButton ? QString::number(k)
                                                        : QString::fromUtf8(WeekTexts[k - 10]),
                                           lessonButton ? lessons : weeks);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(k));
        // Rows are 16 pixels apart: button 9 starts at 24 + 16 * 8 = 152 and ends at 169, inside
        // the group's height of 185. Button 12 starts at 16 + 16 * 2 = 48 and ends at 65 of 73.
        if (lessonButton)
            b->setGeometry(8, 24 + 16 * (k - 1), 73, 17);
        else
            b->setGeometry(8, 16 + 16 * (k - 10), WeekGroup.w - 16, 17);
        // Checked before the connection below is made, so building the window calls no slot.
        b->setChecked(k == 9 || k == 10);
        // toggled rather than clicked: keyboard moves through the group change the choice too,
        // and the state must always agree with the selected button.
        const Handler handler = RadioHandlers[k - 1];
        // A change of choice emits toggled twice, from the button left and from the one taken;
        // only the latter may store its value.
        connect(b, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    }

    for (int k = 1; k <= kmd::Days; ++k) {
        auto *box = new widgets::CheckBox(QString::fromUtf8(kmd::SchoolDays[k - 1].name), days);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        box->setGeometry(8, 16 + 16 * (k - 1), 97, 17);
        // Must come before the connection: the slot reads all of m_dayBoxes, whose later entries
        // are still null while this loop runs.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, DayHandlers[k - 1]);
        m_dayBoxes[k - 1] = box;
    }

    m_zapusk = new widgets::CheckBox(QStringLiteral("Запустить файл после экспорта"), this);
    m_zapusk->setObjectName(QStringLiteral("zapusk"));
    place(m_zapusk, Zapusk);
    m_zapusk->setChecked(true);

    auto *exportbtn = new QPushButton(QStringLiteral("Экспорт"), this);
    exportbtn->setObjectName(QStringLiteral("exportbtn"));
    place(exportbtn, ExportButton);
    connect(exportbtn, &QPushButton::clicked, this, &TForm5::exportbtnClick);

    auto *cnclbtn = new QPushButton(QStringLiteral("Выход"), this);
    cnclbtn->setObjectName(QStringLiteral("cnclbtn"));
    place(cnclbtn, ExitButton);
    connect(cnclbtn, &QPushButton::clicked, this, &TForm5::cnclbtnClick);
}

// The slots of buttons 1 to 9 store the button's number as the lesson count; they run only when
// their button becomes checked.
void TForm5::RadioButton1Click()
{
    LessonCount = 1;
}
void TForm5::RadioButton2Click()
{
    LessonCount = 2;
}
void TForm5::RadioButton3Click()
{
    LessonCount = 3;
}
void TForm5::RadioButton4Click()
{
    LessonCount = 4;
}
void TForm5::RadioButton5Click()
{
    LessonCount = 5;
}
void TForm5::RadioButton6Click()
{
    LessonCount = 6;
}
void TForm5::RadioButton7Click()
{
    LessonCount = 7;
}
void TForm5::RadioButton8Click()
{
    LessonCount = 8;
}
void TForm5::RadioButton9Click()
{
    LessonCount = 9;
}
// Buttons 10 to 12 store their number minus 10, the values 0 to 2 of WeekMode.
void TForm5::RadioButton10Click()
{
    WeekMode = 0;
}
void TForm5::RadioButton11Click()
{
    WeekMode = 1;
}
void TForm5::RadioButton12Click()
{
    WeekMode = 2;
}

// The six day slots are alike: each rereads all the boxes instead of changing its own entry.
void TForm5::CheckBox1Click()
{
    ReadDayFilter();
}
void TForm5::CheckBox2Click()
{
    ReadDayFilter();
}
void TForm5::CheckBox3Click()
{
    ReadDayFilter();
}
void TForm5::CheckBox4Click()
{
    ReadDayFilter();
}
void TForm5::CheckBox5Click()
{
    ReadDayFilter();
}
void TForm5::CheckBox6Click()
{
    ReadDayFilter();
}

// Copies the whole row of boxes, so DayFilter agrees with them whichever box changed. All six
// boxes must exist by then.
void TForm5::ReadDayFilter()
{
    for (int d = 0; d < kmd::Days; ++d)
        DayFilter[d] = m_dayBoxes[d]->isChecked();
}

void TForm5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window coming back from being minimised, not a new showing.
    if (event->spontaneous())
        return;
    // Done at the first showing only, so a size the user gives the window later is kept.
    if (!m_sized) {
        m_sized = true;
        widgets::setOuterSize(this, OuterSize);
    }
    // Screen-centred at every showing, at whatever size the user left the window; placed before
    // the reading so that its messages stand over the window's own place.
    widgets::centreOnScreen(this);
    FormShow();
}

void TForm5::FormShow()
{
    try {
        // Only the current form of the file is accepted. Any other result brings a warning and a
        // FileError an error message; the window stays open after both.
        if (kmd::readTimetableFile(SourceFileName, kmd::Reading::CurrentFormOnly, ExportGrid)
            != kmd::FileForm::Current)
            widgets::showMessage(this, QMessageBox::Warning, MessageTitle,
                                 QStringLiteral("Требуется файл расписания версии 2.2!"));
    } catch (const platform::FileError &) {
        widgets::showMessage(this, QMessageBox::Critical, MessageTitle,
                             QStringLiteral("Файл не найден!"));
    }
}

void TForm5::exportbtnClick()
{
    const QString path = m_save.choose();
    // An empty path means the user cancelled, and nothing is built or written.
    if (path.isEmpty())
        return;

    // Built whole in memory before the target file is touched, from the grid read at the showing;
    // a timetable file changed since then is not reread here.
    const QByteArray document
        = kmd::writeHtmlDocument(ExportGrid, LessonCount, WeekMode, DayFilter);
    const bool written
        = widgets::runCommand(this, [&] { platform::writeFileAtomically(path, document); });
    // A file that was not written must not be opened: the browser would show an old one.
    if (written && m_zapusk->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TForm5::cnclbtnClick()
{
    // Closing hides the window without deleting it, so the choices and the last file name are
    // still there at the next showing.
    close();
}
