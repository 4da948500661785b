#include "editor/tform2.h"

#include "editor/fieldguard.h"
#include "platform/fileerror.h"
#include "platform/isolated.h"
#include "platform/programfolder.h"
#include "timetable/cp1251.h"
#include "timetable/programfiles.h"
#include "timetable/schooldays.h"
#include "timetable/timetablefile.h"
#include "timetable/tpara.h"
#include "widgets/animatedcursor.h"
#include "widgets/boxbuttons.h"
#include "widgets/editablecombo.h"
#include "widgets/errorreport.h"
#include "widgets/filedialogs.h"
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/placement.h"
#include "widgets/plaintext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int ClientWidth = 659;
constexpr int ClientHeight = 433;
constexpr int RowStep = 32;

// The start-time boxes of lessons 1 to 9, in file order.
constexpr const char *TimeBoxNames[kmd::Lessons]
    = {"Edit145", "Edit146", "Edit147", "Edit148", "Edit149",
       "Edit150", "Edit223", "Edit224", "Edit225"};

const QString NoText = QStringLiteral("-");
const QString NoTime = QStringLiteral("---");

QString lessonName(const char *prefix, int w, int d, int l)
{
    return QStringLiteral("%1%2_%3_%4").arg(QLatin1String(prefix)).arg(w).arg(d).arg(l);
}

QString everyWeekName(int d, int l)
{
    return QStringLiteral("chk%1_%2").arg(d).arg(l);
}

// What a screen reader calls a field, since a day's rows look alike: week, day, lesson and what
// the field holds, e.g. "Числитель, понедельник, 3-я пара, аудитория".
QString spokenLessonName(int w, int d, int l, const QString &field)
{
    static const QString weeks[kmd::WeekKinds]
        = {QStringLiteral("Числитель"), QStringLiteral("Знаменатель")};
    return QStringLiteral("%1, %2, %3-я пара, %4")
        .arg(weeks[w - 1], QString::fromUtf8(kmd::SchoolDays[d - 1].name).toLower())
        .arg(l)
        .arg(field);
}

QFont resized(const QFont &base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

// A column of the numbers 1..9, one per row, in a parent of its own so that the font is set once.
void addRowNumbers(QWidget *parent, QRect firstCell, int pixels)
{
    auto *column = new QWidget(parent);
    column->setGeometry(firstCell.x(), firstCell.y(), firstCell.width(),
                        firstCell.height() + RowStep * (kmd::Lessons - 1));
    column->setFont(resized(parent->font(), pixels));
    for (int l = 1; l <= kmd::Lessons; ++l) {
        auto *number = new QLabel(QString::number(l), column);
        number->setGeometry(0, RowStep * (l - 1), firstCell.width(), firstCell.height());
        number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

// Offers the name last confirmed in `dialog` (or its initial name), also after a showing in
// which the user typed another name and cancelled.
QString chosenFile(QFileDialog *dialog, QString &lastName)
{
    dialog->selectFile(lastName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    lastName = dialog->selectedFiles().constFirst();
    return lastName;
}

QFileDialog *makeFileDialog(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent, title);
    widgets::prepareFileDialog(dialog);
    dialog->setAcceptMode(mode);
    // Like the open dialog of old, a typed name that does not exist is accepted; opening it then
    // fails with the system's own message.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QStringLiteral("Расписание (*.kmd)"), QStringLiteral("Все файлы (*)")});
    dialog->selectNameFilter(dialog->nameFilters().constFirst());
    return dialog;
}

} // namespace

TForm2::TForm2(const QIcon &icon, const widgets::Picture &background, QWidget *parent)
    // Fixed in size: the title bar offers minimise and close, no maximise.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_openName(kmd::timetablePath(QStringLiteral("kmd.kmd")))
    // Proposed as of old where letter case makes no difference; elsewhere "Kmd.kmd" would be a
    // file of its own beside the "kmd.kmd" that the main window opens, and a first save with the
    // name proposed would never show there.
    , m_saveName(kmd::timetablePath(platform::fileNamesIgnoreCase() ? QStringLiteral("Kmd.kmd")
                                                                    : QStringLiteral("kmd.kmd")))
{
    setWindowTitle(QStringLiteral("Редактор"));
    setFont(widgets::pixelFont("MS Sans Serif", 11));
    setFixedSize(ClientWidth, ClientHeight);

    FormCreate(icon, background);
}

void TForm2::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;

    // Tells what an edit could not take; it stays until the next edit that goes in whole.
    m_refusedNote = new QLabel(this);
    m_refusedNote->setObjectName(QStringLiteral("refusedNote"));
    m_refusedNote->setGeometry(184, 388, 360, 40);
    m_refusedNote->setWordWrap(true);
    m_refusedNote->setTextFormat(Qt::PlainText);

    buildTimeColumn();
    buildWeekTabs();
    buildButtons();
}

// Before the window shows, so the new controls are shown with it.
void TForm2::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    // Placed once, at the first showing, when the main window's frame tells what the window
    // manager adds; later showings keep wherever the user has moved the window.
    if (visible && !m_placed) {
        m_placed = true;
        widgets::centreOnScreen(this);
    }
    QDialog::setVisible(visible);
}

// Only "Закрыть" and the title-bar close box hide the editor; Escape, as in any text box, does
// nothing here (a dialog would otherwise take it as a close).
void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

TForm2::~TForm2()
{
    widgets::AnimatedCursor::arrow().detach(this);
}

QFileDialog *TForm2::OpenDialog1()
{
    if (!m_openDialog) {
        m_openDialog = makeFileDialog(this, QStringLiteral("Откройся!!!"), QFileDialog::AcceptOpen);
        m_openDialog->setObjectName(QStringLiteral("OpenDialog1"));
    }
    return m_openDialog;
}

QFileDialog *TForm2::SaveDialog1()
{
    if (!m_saveDialog) {
        m_saveDialog
            = makeFileDialog(this, QStringLiteral("Сохранись!!!"), QFileDialog::AcceptSave);
        m_saveDialog->setObjectName(QStringLiteral("SaveDialog1"));
        m_saveDialog->setDefaultSuffix(QStringLiteral("kmd"));
    }
    return m_saveDialog;
}

void TForm2::FormCreate(const QIcon &icon, const widgets::Picture &background)
{
    widgets::AnimatedCursor::arrow().attach(this);

    auto *picture = new widgets::PictureLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(0, 0, ClientWidth, ClientHeight);
    picture->setPicture(background);
    picture->lower();

    setWindowIcon(icon);
}

void TForm2::buildTimeColumn()
{
    auto *heading = new QLabel(QStringLiteral("Время начала"), this);
    heading->setFont(resized(font(), 19));
    heading->move(32, 24);
    heading->adjustSize();

    addRowNumbers(this, QRect(56, 88, 20, 21), 16);

    for (int k = 1; k <= kmd::Lessons; ++k) {
        auto *box = new QLineEdit(NoTime, this);
        box->setObjectName(QLatin1String(TimeBoxNames[k - 1]));
        box->setGeometry(80, 88 + RowStep * (k - 1), 57, 21);
        box->setAccessibleName(QStringLiteral("Время начала, %1-я пара").arg(k));
        // The times are saved as well, so they take only what a file can hold back; they do not
        // count as changes of the timetable.
        watchRefusals(new editor::FieldGuard(box), box);
    }
}

void TForm2::buildWeekTabs()
{
    static const QString weekNames[kmd::WeekKinds]
        = {QStringLiteral("числитель"), QStringLiteral("Знаменатель")};

    auto *weeks = new QTabWidget(this);
    weeks->setObjectName(QStringLiteral("PageControl1"));
    weeks->setGeometry(168, 0, 457, 385);
    for (int w = 1; w <= kmd::WeekKinds; ++w) {
        // Pages go into their tab control before they are filled: reparenting a filled page would
        // send the new font and palette down through all its controls once more.
        auto *weekPage = new QWidget;
        weeks->addTab(weekPage, weekNames[w - 1]);
        auto *days = new QTabWidget(weekPage);
        days->setObjectName(QStringLiteral("days%1").arg(w));
        days->setGeometry(0, 4, 441, 349);
        for (int d = 1; d <= kmd::Days; ++d) {
            auto *dayPage = new QWidget;
            days->addTab(dayPage, QString::fromUtf8(kmd::SchoolDays[d - 1].name));
            buildDayPage(dayPage, w, d);
        }
    }
}

void TForm2::buildDayPage(QWidget *page, int w, int d)
{
    static const QStringList typeItems
        = {NoText, QStringLiteral("лекция"), QStringLiteral("упр"), QStringLiteral("лаба")};

    addRowNumbers(page, QRect(40, 32, 17, 24), 19);

    for (int l = 1; l <= kmd::Lessons; ++l) {
        const int y = 32 + RowStep * (l - 1);

        auto *subject = new QLineEdit(NoText, page);
        subject->setObjectName(lessonName("pr", w, d, l));
        subject->setGeometry(56, y, 121, 21);

        auto *type = new widgets::EditableComboBox(page);
        type->setObjectName(lessonName("tip", w, d, l));
        type->setGeometry(184, y, 73, 21);
        type->addItems(typeItems);
        // Editable through a line edit of our own: setEditable() would also build the drop-down
        // list at once, which for 108 boxes is most of the window's start-up time. The list is
        // then made when it is first opened.
        type->setLineEdit(new QLineEdit(type));
        // The box holds a text, not a choice: what is typed must not turn into new list items,
        // nor be completed into one (the completer that comes with the line edit matches without
        // case and fills in the rest), nor be replaced by an item that matches it without case
        // when Enter is pressed (the box looks for one only where duplicates are not allowed).
        type->setInsertPolicy(QComboBox::NoInsert);
        type->setCompleter(nullptr);
        type->setDuplicatesEnabled(true);

        auto *room = new QLineEdit(NoText, page);
        room->setObjectName(lessonName("au", w, d, l));
        room->setGeometry(264, y, 49, 21);

        subject->setAccessibleName(spokenLessonName(w, d, l, QStringLiteral("предмет")));
        type->setAccessibleName(spokenLessonName(w, d, l, QStringLiteral("тип")));
        type->lineEdit()->setAccessibleName(type->accessibleName());
        room->setAccessibleName(spokenLessonName(w, d, l, QStringLiteral("аудитория")));

        for (QLineEdit *field : {subject, type->lineEdit(), room}) {
            QWidget *shown = field == type->lineEdit() ? static_cast<QWidget *>(type) : field;
            auto *guard = new editor::FieldGuard(field);
            connect(guard, &editor::FieldGuard::changed, this, &TForm2::pr1_1_1Change);
            watchRefusals(guard, shown);
        }

        if (w == 1) {
            auto *everyWeek = new widgets::CheckBox(QStringLiteral("Каждую неделю"), page);
            everyWeek->setObjectName(everyWeekName(d, l));
            everyWeek->setGeometry(320, y, 113, 17);
            // Toggled, not clicked: a screen reader's action ticks the box without a click, and
            // must copy or reset the week as a click does.
            connect(everyWeek, &QCheckBox::toggled, this, [this, d, l] { ApplyEveryWeek(d, l); });
        }
    }
}

void TForm2::buildButtons()
{
    struct ButtonPlace
    {
        const char *name;
        const char *text;
        int x;
        void (TForm2::*handler)();
    };
    static const ButtonPlace places[] = {
        {"Button2", "Загрузить", 16, &TForm2::Button2Click},
        {"Button1", "Сохранить", 104, &TForm2::Button1Click},
        {"Button3", "Закрыть", 552, &TForm2::Button3Click},
    };
    for (const ButtonPlace &place : places) {
        auto *button = new QPushButton(QString::fromUtf8(place.text), this);
        button->setObjectName(QLatin1String(place.name));
        button->setGeometry(place.x, 392, 75, 25);
        // Enter in a text box must not press a button the way a dialog's default button would.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, place.handler);
    }
}

void TForm2::pr1_1_1Change()
{
    Modified = true;
}

std::array<QLineEdit *, 3> TForm2::lessonFields(int w, int d, int l) const
{
    return {findChild<QLineEdit *>(lessonName("pr", w, d, l)),
            findChild<QComboBox *>(lessonName("tip", w, d, l))->lineEdit(),
            findChild<QLineEdit *>(lessonName("au", w, d, l))};
}

void TForm2::ApplyEveryWeek(int d, int l)
{
    ensureBuilt();
    const bool ticked = findChild<QCheckBox *>(everyWeekName(d, l))->isChecked();
    const auto numerator = lessonFields(1, d, l);
    const auto denominator = lessonFields(2, d, l);
    for (std::size_t f = 0; f < denominator.size(); ++f)
        editor::FieldGuard::setTextAsIs(denominator[f], ticked ? numerator[f]->text() : NoText);
}

void TForm2::Button1Click()
{
    ensureBuilt();
    widgets::runCommand(this, [this] { save(); });
}

void TForm2::Button2Click()
{
    ensureBuilt();
    widgets::runCommand(this, [this] { load(); });
}

void TForm2::Button3Click()
{
    ensureBuilt();
    widgets::runCommand(this, [this] {
        if (Modified) {
            const auto answer
                = widgets::showMessage(this, QMessageBox::Warning, QStringLiteral("Warning"),
                                       QStringLiteral("Файл не сохранён!\r\nСохранить?"),
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::Yes)
                save(); // a failure throws past close(): the error is shown, the editor stays
            else if (answer != QMessageBox::No)
                return; // Cancel, or the box closed without a choice
        }
        close();
    });
}

bool TForm2::save()
{
    const QString path = chosenFile(SaveDialog1(), m_saveName);
    if (path.isEmpty())
        return false;

    kmd::Timetable timetable;
    const auto bytesOf = [](const QString &text) {
        QByteArray bytes;
        // The fields take only savable characters, so this holds; should it ever fail, nothing
        // is written rather than a text changed behind the user's back.
        if (!kmd::cp1251::encode(text, &bytes))
            throw platform::FileError(QStringLiteral("Текст «%1» нельзя записать в файл расписания")
                                          .arg(platform::isolated(text)));
        return bytes;
    };
    for (int w = 1; w <= kmd::WeekKinds; ++w) {
        for (int d = 1; d <= kmd::Days; ++d) {
            for (int l = 1; l <= kmd::Lessons; ++l) {
                kmd::TPara &para = timetable.grid.at(w, d, l);
                const auto fields = lessonFields(w, d, l);
                para.pred = bytesOf(fields[0]->text());
                para.tip = bytesOf(fields[1]->text());
                para.aud = bytesOf(fields[2]->text());
            }
        }
    }
    for (int k = 0; k < kmd::Lessons; ++k)
        timetable.times[k]
            = bytesOf(findChild<QLineEdit *>(QLatin1String(TimeBoxNames[k]))->text());

    kmd::writeTimetableFile(path, timetable);
    // Only a file really written counts as saved; after a failure Close still asks.
    Modified = false;
    return true;
}

void TForm2::load()
{
    const QString path = chosenFile(OpenDialog1(), m_openName);
    if (path.isEmpty())
        return;

    // What the fields hold now stays where the file has nothing for them: lessons 7 to 9 and the
    // last three times of a legacy file, and everything after a failed read.
    const kmd::Timetable before = fieldTexts();
    kmd::Timetable timetable = before;
    try {
        kmd::readTimetableFile(path, kmd::Reading::AsItsForm, timetable);
    } catch (const platform::FileError &) {
        showTexts(timetable, before); // the fields filled before the failure keep their new texts
        throw;
    }
    showTexts(timetable, before);
    Modified = false;
}

kmd::Timetable TForm2::fieldTexts() const
{
    // Only savable characters get into a field, so nothing is lost here.
    const auto bytesOf = [](QLineEdit *field) { return kmd::cp1251::encodeLossy(field->text()); };
    kmd::Timetable timetable;
    for (int w = 1; w <= kmd::WeekKinds; ++w) {
        for (int d = 1; d <= kmd::Days; ++d) {
            for (int l = 1; l <= kmd::Lessons; ++l) {
                kmd::TPara &para = timetable.grid.at(w, d, l);
                const auto fields = lessonFields(w, d, l);
                para.pred = bytesOf(fields[0]);
                para.tip = bytesOf(fields[1]);
                para.aud = bytesOf(fields[2]);
            }
        }
    }
    for (int k = 0; k < kmd::Lessons; ++k)
        timetable.times[k] = bytesOf(findChild<QLineEdit *>(QLatin1String(TimeBoxNames[k])));
    return timetable;
}

void TForm2::showTexts(const kmd::Timetable &read, const kmd::Timetable &before)
{
    // A file's texts are shown as read, whatever they hold; a field whose text did not change is
    // left alone.
    const auto show = [](QLineEdit *field, const QByteArray &text, const QByteArray &old) {
        if (text != old)
            editor::FieldGuard::setTextAsIs(field, kmd::cp1251::decode(text));
    };
    for (int w = 1; w <= kmd::WeekKinds; ++w) {
        for (int d = 1; d <= kmd::Days; ++d) {
            for (int l = 1; l <= kmd::Lessons; ++l) {
                const kmd::TPara &now = read.grid.at(w, d, l);
                const kmd::TPara &old = before.grid.at(w, d, l);
                const auto fields = lessonFields(w, d, l);
                show(fields[0], now.pred, old.pred);
                show(fields[1], now.tip, old.tip);
                show(fields[2], now.aud, old.aud);
            }
        }
    }
    for (int k = 0; k < kmd::Lessons; ++k)
        show(findChild<QLineEdit *>(QLatin1String(TimeBoxNames[k])), read.times[k],
             before.times[k]);
}

void TForm2::watchRefusals(editor::FieldGuard *guard, QWidget *field)
{
    connect(guard, &editor::FieldGuard::refused, this,
            [this, field](const QString &what) { showRefused(field, what); });
    connect(guard, &editor::FieldGuard::accepted, m_refusedNote, &QLabel::clear);
}

void TForm2::showRefused(QWidget *field, const QString &what)
{
    const QString text
        = QStringLiteral("Не вставлено: %1. Такие знаки нельзя сохранить в файле расписания.")
              .arg(what);
    m_refusedNote->setText(text);
    widgets::showPlainHint(field->mapToGlobal(QPoint(0, field->height())), text, field);
}
