#pragma once
// The calendar export window: the lessons of a term, picked by its first and last day, written as
// an iCalendar file (export/icalendar.h). It works on the timetable that the main window hands
// over before each showing, as the main window shows it. The file is written on a thread of its
// own behind a progress bar with a cancel, while the window goes on answering and drawing.

#include "export/icalendar.h"
#include "export/savedialog.h"
#include "timetable/tpara.h"

#include <QDialog>
#include <QIcon>

class QDateEdit;
class QFileDialog;
class QLabel;
class QSpinBox;

class CalendarExportDialog : public QDialog
{
    Q_OBJECT
public:
    // `icon` is the main window's.
    explicit CalendarExportDialog(const QIcon &icon, QWidget *parent = nullptr);

    // What to export: the timetable, the first-week offset (0 when the first week of term is a
    // numerator week) and the lesson rows shown a day.
    void setSource(const kmd::Timetable &timetable, int weekOffset, int rows);

    int lessonMinutes() const;
    void setLessonMinutes(int minutes);

    // The save dialog, made at the first export and kept, so that it offers the last name.
    QFileDialog *saveDialog() { return m_save.dialog(); }

    // How a writing of the file ended.
    struct ExportOutcome
    {
        kmd::CalendarWritten written;
        bool stopped = false; // cancelled by the user: no file was written
        QString error;        // the failure, for the general error report
    };

public slots:
    void exportClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    ExportOutcome writeInBackground(const QString &path, const kmd::CalendarOptions &options);

    static constexpr int ProgressSteps = 1000;
    // The bar comes only for a file that takes longer than this to write.
    static constexpr int ProgressDelayMs = 400;
    static constexpr int ProgressTickMs = 50;

    kmd::Timetable m_timetable;
    int m_weekOffset = 0;
    int m_rows = kmd::Lessons;
    QDateEdit *m_first = nullptr;
    QDateEdit *m_last = nullptr;
    QSpinBox *m_minutes = nullptr;
    QLabel *m_result = nullptr;
    SaveDialog m_save{this, {"calendarSaveDialog", "iCalendar (*.ics)", "ics", true, false}};
    bool m_termSet = false;
};
