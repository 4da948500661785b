// The display options of the "Настройка" menu and the default-file command. Each writes its
// setting at once; the colour and file commands then reload.

#include "app/mainlayout.h"
#include "app/mainwindowui.h"
#include "app/tform1.h"
#include "widgets/errorreport.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QInputDialog>
#include <QPushButton>

void TForm1::applyLessonCount(int n)
{
    // Written first: when the write fails the marks and the rows stay as they were.
    m_settings.writeNumber(kmd::settings::LessonsPerDay, n);
    // Item i stands for i + 1 lessons. Setting all the marks leaves just one checked: for n = 3,
    // the item at index 2.
    for (int i = 0; i < kmd::Lessons; ++i)
        m_ui->countItems[std::size_t(i)]->setChecked(i + 1 == n);
    // Row 1 is left out because the menu commands ask for at least one lesson. With n = 4, rows 2
    // to 4 are shown and the later ones hidden, and a larger n brings those back.
    for (int row = 2; row <= kmd::Lessons; ++row) {
        const mainlayout::LessonRow &r = mainlayout::LessonRows[std::size_t(row - 1)];
        for (const char *name : {r.number, r.time, r.subject, r.type, r.room}) {
            if (auto *panel = findChild<QFrame *>(QLatin1String(name)))
                panel->setVisible(row <= n);
        }
    }
    lessonViewChanged();
}

void TForm1::lessonCountCommand(int n)
{
    widgets::runCommand(this, [this, n] { applyLessonCount(n); });
}

void TForm1::N11Click()
{
    lessonCountCommand(1);
}
void TForm1::N21Click()
{
    lessonCountCommand(2);
}
void TForm1::N31Click()
{
    lessonCountCommand(3);
}
void TForm1::N41Click()
{
    lessonCountCommand(4);
}
void TForm1::N51Click()
{
    lessonCountCommand(5);
}
void TForm1::N61Click()
{
    lessonCountCommand(6);
}
void TForm1::N71Click()
{
    lessonCountCommand(7);
}
void TForm1::N81Click()
{
    lessonCountCommand(8);
}
void TForm1::N91Click()
{
    lessonCountCommand(9);
}

// The index picks both the dialog and its remembered colour, so each index must keep to one
// setting key: 0 lectures, 1 labs, 2 exercises, 3 the rest.
void TForm1::colourCommand(int i, const kmd::SettingKey &key)
{
    widgets::runCommand(this, [=, this] {
        QColorDialog *dialog = colourDialog(i);
        QColor *lastConfirmed = &m_confirmedColours[i];
        // Each dialog opens on the colour last confirmed in it, whatever is stored or in use.
        dialog->setCurrentColor(*lastConfirmed);
        if (dialog->exec() == QDialog::Accepted) {
            // If the dialog reports no valid selected colour, the one it currently shows is taken.
            const QColor chosen = dialog->selectedColor().isValid() ? dialog->selectedColor()
                                                                    : dialog->currentColor();
            *lastConfirmed = chosen;
            m_settings.writeNumber(key, qint32(widgets::toBgr(chosen)));
        }
        // This stands outside the test for acceptance, so Button12 is clicked after a cancelled
        // dialog as well.
        m_ui->Button12->click();
    });
}

void TForm1::N10Click()
{
    colourCommand(0, kmd::settings::LectureColour);
}
void TForm1::N12Click()
{
    colourCommand(1, kmd::settings::LabColour);
}
void TForm1::N13Click()
{
    colourCommand(2, kmd::settings::ExerciseColour);
}
void TForm1::N14Click()
{
    colourCommand(3, kmd::settings::OtherColour);
}

void TForm1::N18Click()
{
    widgets::runCommand(this, [this] {
        // The write comes first, because a failure here ends the command before the reminders are
        // worked out anew.
        m_settings.writeFlag(kmd::settings::FirstWeek, m_ui->N18->isChecked());
        applyReminders(); // today's week kind may have changed
    });
}

void TForm1::N4Click()
{
    widgets::runCommand(this, [this] {
        QFileDialog *OpenDialog1 = openDialog();
        // Empty until a file has been chosen in this window; until then the dialog opens wherever
        // openDialog() left it.
        if (!m_lastChosenFile.isEmpty()) {
            // The dialog takes a bare name within its folder; a full path would only open the
            // folder.
            const QFileInfo last(m_lastChosenFile);
            OpenDialog1->setDirectory(last.absolutePath());
            OpenDialog1->selectFile(last.fileName());
        }
        if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty()) {
            // Kept as an absolute path, so a later change of the working directory does not affect
            // it. The member keeps Qt's forward slashes, and only the stored setting gets the
            // system's separators.
            m_lastChosenFile
                = QFileInfo(OpenDialog1->selectedFiles().constFirst()).absoluteFilePath();
            m_settings.writeText(kmd::settings::FileName,
                                 QDir::toNativeSeparators(m_lastChosenFile));
        }
        m_ui->Button12->click();
    });
}

// ---- lesson reminders and the lesson length ----

namespace {

// Upper limits in minutes, 720 and 600. The same limits bound the input dialogs and the reading of
// the settings, so a value accepted in a dialog is also accepted at the next start.
constexpr int MaxRemindBefore = 12 * 60;
constexpr int MaxLessonMinutes = 10 * 60;

// A value outside its range reads as the default.
int readMinutes(const kmd::SettingsFile &settings, const kmd::SettingKey &key, int min, int max)
{
    // The value is not moved to the nearest limit: a stored lead time of 900 gives the key's
    // default, not 720.
    const int value = settings.readNumber(key);
    return value >= min && value <= max ? value : key.defaultNumber;
}

int askMinutes(QWidget *parent, const QString &label, int value, int min, int max, bool *ok)
{
    // When the user cancels, getInt returns the starting value, so callers must test ok to tell
    // that from a confirmed answer.
    return QInputDialog::getInt(parent, QStringLiteral("Kortelmund"), label, value, min, max, 1,
                                ok);
}

} // namespace

// Loads the stored options into the members, then brings the menu and the view into line. The
// minutes must be read before showReminderCaptions, which puts them in the menu texts.
void TForm1::startReminders()
{
    m_remind = m_settings.readFlag(kmd::settings::Remind);
    m_remindBefore = readMinutes(m_settings, kmd::settings::RemindBefore, 1, MaxRemindBefore);
    m_lessonMinutes = readMinutes(m_settings, kmd::settings::LessonLength, 1, MaxLessonMinutes);
    m_ui->remindItem->setChecked(m_remind);
    showReminderCaptions();
    lessonViewChanged();
    applyReminders();
}

void TForm1::showReminderCaptions()
{
    m_ui->remindLeadItem->setText(QStringLiteral("Напоминать за %1 мин...").arg(m_remindBefore));
    m_ui->lessonLengthItem->setText(
        QStringLiteral("Длительность занятия %1 мин...").arg(m_lessonMinutes));
}

void TForm1::remindItemClick()
{
    // The menu item has already switched when this runs, so this is the new state; if the write
    // fails, the mark is set back to its opposite.
    const bool on = m_ui->remindItem->isChecked();
    const bool written
        = widgets::runCommand(this, [&] { m_settings.writeFlag(kmd::settings::Remind, on); });
    // An option that could not be kept is not taken either.
    if (!written) {
        m_ui->remindItem->setChecked(!on);
        return;
    }
    m_remind = on;
    applyReminders();
}

void TForm1::remindLeadItemClick()
{
    widgets::runCommand(this, [this] {
        bool ok = false;
        const int minutes
            = askMinutes(this, QStringLiteral("За сколько минут до начала занятия напоминать:"),
                         m_remindBefore, 1, MaxRemindBefore, &ok);
        if (!ok)
            return;
        // Written before the member changes: a failed write leaves the old lead time in the
        // member, the caption and the reminders.
        m_settings.writeNumber(kmd::settings::RemindBefore, minutes);
        m_remindBefore = minutes;
        showReminderCaptions();
        applyReminders();
    });
}

void TForm1::lessonLengthItemClick()
{
    widgets::runCommand(this, [this] {
        bool ok = false;
        const int minutes = askMinutes(this, QStringLiteral("Длительность занятия, минут:"),
                                       m_lessonMinutes, 1, MaxLessonMinutes, &ok);
        if (ok)
            writeLessonMinutes(minutes);
    });
}

// Runs within the caller's runCommand. As the write comes first, a failure leaves the old length
// in use and on the menu.
void TForm1::writeLessonMinutes(int minutes)
{
    m_settings.writeNumber(kmd::settings::LessonLength, minutes);
    m_lessonMinutes = minutes;
    showReminderCaptions();
    lessonViewChanged();
}
