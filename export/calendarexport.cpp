#include "export/calendarexport.h"

#include "calendar/tclock.h"
#include "export/icalendar.h"
#include "platform/fileerror.h"
#include "platform/safefile.h"
#include "widgets/errorreport.h"
#include "widgets/fonts.h"
#include "widgets/placement.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <limits>
#include <thread>

namespace {

// The end of the half-year that `day` lies in: a term ends with December or with June.
QDate termEnd(QDate day)
{
    // 15 September gives 31 December of the same year, and 30 June gives itself. The result is
    // never earlier than `day`, which showEvent relies on.
    return day.month() >= 7 ? QDate(day.year(), 12, 31) : QDate(day.year(), 6, 30);
}

QDateEdit *makeDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Saturday is a school day: only Sunday stands out in the pop-up calendar.
    QCalendarWidget *calendar = edit->calendarWidget();
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setWeekdayTextFormat(Qt::Saturday, calendar->weekdayTextFormat(Qt::Monday));
    return edit;
}

} // namespace

CalendarExportDialog::CalendarExportDialog(const QIcon &icon, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CalendarExport"));
    setWindowTitle(QStringLiteral("Экспорт в календарь"));
    setWindowIcon(icon);
    setFont(widgets::pixelFont("MS Sans Serif", 11));
    createControls();
}

void CalendarExportDialog::createControls()
{
    auto *form = new QFormLayout;
    m_first = makeDateEdit(this, "termFirst");
    m_last = makeDateEdit(this, "termLast");
    form->addRow(QStringLiteral("Первый день:"), m_first);
    form->addRow(QStringLiteral("Последний день:"), m_last);
    // The term never ends before it begins: moving one end past the other takes it along.
    connect(m_first, &QDateEdit::dateChanged, this, [this](QDate first) {
        // Setting the other date fires its handler in turn, but by then both dates are equal, so
        // neither strict comparison holds and the chain stops.
        if (m_last->date() < first)
            m_last->setDate(first);
    });
    connect(m_last, &QDateEdit::dateChanged, this, [this](QDate last) {
        if (m_first->date() > last)
            m_first->setDate(last);
    });

    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("lessonMinutes"));
    // The spin box clamps to this range, so setLessonMinutes(0) stores 1 and
    // setLessonMinutes(1000) stores 600.
    m_minutes->setRange(1, 600);
    m_minutes->setSuffix(QStringLiteral(" мин"));
    m_minutes->setValue(90);
    form->addRow(QStringLiteral("Длительность занятия:"), m_minutes);

    auto *note = new QLabel(QStringLiteral("Каждый день получает занятия, которые показывает "
                                           "«Сегодня» в этот день; воскресенья свободны."),
                            this);
    note->setWordWrap(true);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);

    auto *buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects the dialog, so it stays open after an export and
    // can show the count in m_result.
    QPushButton *exportButton
        = buttons->addButton(QStringLiteral("Экспорт..."), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    QPushButton *closeButton
        = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(exportButton, &QPushButton::clicked, this, &CalendarExportDialog::exportClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void CalendarExportDialog::setSource(const kmd::Timetable &timetable, int weekOffset, int rows)
{
    m_timetable = timetable;
    m_weekOffset = weekOffset;
    m_rows = rows;
}

int CalendarExportDialog::lessonMinutes() const
{
    return m_minutes->value();
}

void CalendarExportDialog::setLessonMinutes(int minutes)
{
    m_minutes->setValue(minutes);
}

void CalendarExportDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; returning here keeps the result text and the window's position.
    if (event->spontaneous())
        return;
    if (!m_termSet) {
        // From today to the end of its half-year, until the user picks another term.
        m_termSet = true;
        const QDate today = TClock::currentDateTime().date();
        // This may pull m_last to today through its handler; the next line then moves it to the
        // end of the half-year, which is never before today, so m_first stays.
        m_first->setDate(today);
        m_last->setDate(termEnd(today));
    }
    // A count left from an earlier showing would read as the result of this one.
    m_result->clear();
    widgets::centreOnScreen(this);
}

void CalendarExportDialog::exportClick()
{
    const QString path = m_save.choose();
    if (path.isEmpty())
        return;

    kmd::CalendarOptions options;
    options.first = m_first->date();
    options.last = m_last->date();
    options.weekOffset = m_weekOffset;
    options.rows = m_rows;
    options.lessonMinutes = lessonMinutes();
    options.stamp = TClock::currentDateTime();
    m_result->clear();
    const ExportOutcome outcome = writeInBackground(path, options);
    if (!outcome.error.isEmpty()) {
        widgets::showErrorReport(this, outcome.error);
    } else if (outcome.stopped) {
        m_result->setText(QStringLiteral("Экспорт отменён, файл не записан."));
    } else {
        QString text = QStringLiteral("Записано занятий: %1.").arg(outcome.written.events);
        if (outcome.written.cancelled > 0)
            text += QStringLiteral(" Отменено занятий прежнего экспорта: %1.")
                        .arg(outcome.written.cancelled);
        m_result->setText(text);
    }
}

namespace {

// What the writing thread and the window share while a calendar is written.
struct ExportJob
{
    std::atomic<qint64> written{0};
    std::atomic<qint64> estimate{1};
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
};

// Writes the calendar to `path`, answering an earlier export there; runs on the writing thread.
// Stopped, or failed, it leaves the file as it was.
CalendarExportDialog::ExportOutcome writeCalendarFile(const kmd::Timetable &timetable,
                                                      const kmd::CalendarOptions &options,
                                                      const QString &path, ExportJob &job)
{
    CalendarExportDialog::ExportOutcome outcome;
    try {
        platform::SafeFile file(path);
        file.open();
        QFile earlier;
        if (QFileInfo::exists(path))
            platform::openRegularFile(earlier, path, std::numeric_limits<qint64>::max());
        outcome.written = kmd::writeCalendar(
            timetable, options, [&file](QByteArrayView piece) { file.write(piece); },
            [&job](qint64 written, qint64 estimate) {
                job.written = written;
                job.estimate = estimate;
                return !job.stop;
            },
            earlier.isOpen() ? &earlier : nullptr);
        earlier.close();
        file.commit();
    } catch (const kmd::CalendarStopped &) {
        outcome.stopped = true;
    } catch (const platform::FileError &error) {
        outcome.error = error.message();
    } catch (const std::bad_alloc &) {
        outcome.error = QStringLiteral("Недостаточно памяти");
    }
    return outcome;
}

} // namespace

CalendarExportDialog::ExportOutcome
CalendarExportDialog::writeInBackground(const QString &path, const kmd::CalendarOptions &options)
{
    // A long term with long texts makes a file of gigabytes: it is written on a thread of its
    // own while this window keeps answering, with a progress bar whose cancel leaves no file.
    ExportJob job;
    ExportOutcome outcome;
    QEventLoop loop;
    std::thread writer([&, timetable = m_timetable] {
        outcome = writeCalendarFile(timetable, options, path, job);
        job.done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QProgressDialog progress(QStringLiteral("Запись календаря..."), QStringLiteral("Отмена"), 0,
                             ProgressSteps, this);
    progress.setObjectName(QStringLiteral("calendarProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setMinimumWidth(minimumWidth()); // the title whole
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(ProgressDelayMs);
    connect(&progress, &QProgressDialog::canceled, &loop, [&job] { job.stop = true; });
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress, [&] {
        const qint64 estimate = qMax<qint64>(1, job.estimate);
        progress.setValue(
            int(qMin<qint64>(ProgressSteps - 1, job.written * ProgressSteps / estimate)));
    });
    tick.start(ProgressTickMs);
    progress.setValue(0);
    loop.exec();
    // The loop also ends when the program is told to quit (the tray menu's "Выход"): the
    // writing stops then too, leaving no file, rather than holding the program back.
    if (!job.done)
        job.stop = true;
    writer.join();
    return outcome;
}
