#pragma once
// The main window: the day view of the timetable, today and tomorrow, the display options and
// the routes to the editor, the export and the about window. Its public face is its commands,
// the handlers that its buttons, menu items and tray actions run, and its state for reading;
// its controls stay behind the door (mainwindowui.h) and are found by objectName.
//
// One class over the files of its concerns:
//   tform1.cpp            the surface, the start-up sequence, loading and reloading, the routes
//   dayview.cpp           the six weekday commands, the week-kind selector, ShowCurrentView
//   todaytomorrow.cpp     Today and Tomorrow, the day-off panel
//   displaysettings.cpp   the "Настройка" menu's options and the default-file command
//   lessonreminders.cpp   reminders, the frame on the running lesson, the calendar export
//   loginstart.cpp        the "Запускать при входе в систему" item and the entry behind it
// The title letters and dragging the window are TitleMagnifier's (titlemagnifier.h), which is
// handed what it needs of this window when it is made.

#include "timetable/settingsfile.h"
#include "timetable/tpara.h"
#include "widgets/picture.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

class QColorDialog;
class QFileDialog;
class CalendarExportDialog;
class LessonClock;
class TForm2;
class TForm3;
class TForm5;
class TitleMagnifier;

namespace widgets {
class ModalWindows;
} // namespace widgets
struct TimedLesson;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // Builds the window and runs the start-up sequence to its end; its messages are shown
    // inside the constructor.
    explicit TForm1(const QString &settingsPath = kmd::SettingsFile::defaultPath(),
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows this one shows; they are created after it because they take its icon.
    void setWindows(TForm2 *editor, TForm3 *about, TForm5 *exporter);
    widgets::Picture backgroundPicture() const;

    // The window's state as its commands leave it, for reading.
    struct State
    {
        QString CurrentFileName;
        kmd::Colour LekColor = 0;
        kmd::Colour LabColor = 0;
        kmd::Colour UprColor = 0;
        kmd::Colour OstColor = 0;
        qint32 LessonsPerDay = 0;
        qint32 CurrentView = 0;
        qint32 WeekKind = 1;
        bool WeekComputed = false;
        quint8 WeekOffset = 0;
        quint8 TitleTop = 0;
        kmd::TimetableGrid Grid; // the one timetable grid of the program
    };
    const State &state() const { return m_state; }

signals:
    // The main window was closed: the program ends.
    void closed();

public slots:
    // start-up and shell
    void FormCreate();
    void Button12Click(); // reload
    void sb1Click();
    void Button10Click(); // editor
    void sb2Click();
    void N3Click();
    void N16Click();
    void HTML1Click(); // export
    void sb3Click();
    void Button13Click();
    void Button11Click(); // minimise
    void sb4Click();
    void N15Click(); // restore
    void CoolTrayIcon1DblClick();
    void Button9Click(); // exit
    void Exit1Click();
    void RxSpeedButton2Click();
    void N17Click();
    void N2Click(); // about
    void RxSpeedButton1Click();

    // day view
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void ShowCurrentView();

    // today and tomorrow
    void Button8Click();
    void Button7Click();

    // display settings
    void N11Click();
    void N21Click();
    void N31Click();
    void N41Click();
    void N51Click();
    void N61Click();
    void N71Click();
    void N81Click();
    void N91Click();
    void N10Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N18Click();
    void N4Click();

    // lesson reminders, the running-lesson mark and the calendar export
    void remindItemClick();
    void remindLeadItemClick();
    void lessonLengthItemClick();
    void calendarExportItemClick();

    // starting at login
    void autostartItemClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The controls and components (mainwindowui.h), made by the build functions below.
    struct Ui;
    std::unique_ptr<Ui> m_ui;
    State m_state;

    // The colour dialogs cd1 ... cd4 and OpenDialog1 are made at their first use, then kept for
    // the run (each remembers its own last choice); building them at start would double the
    // window's start-up time.
    QColorDialog *colourDialog(int i); // 0 lectures, 1 labs, 2 exercises, 3 everything else
    QFileDialog *openDialog();

    // Draws the whole window again: at once (`now`), or at the next turn of the event loop.
    void repaintWindow(bool now);

    void buildSurface();
    void buildToolBar(QWidget *client);
    void buildShell(QWidget *client);
    void buildDayView(QWidget *client);
    void buildLessonRows(QWidget *client);
    void buildTitleLetters(QWidget *client);
    void buildMenus();
    void buildStatusBar();
    void buildTray();
    void wireCommands();

    void startUp();
    void loadAtStart(bool nameWasCut);
    void loadGrid();
    void showTimetable(const kmd::Timetable &loaded);
    void reload();
    // The four lesson colours from the settings file, in the order start-up and reload read them.
    void readColours();
    void showTimes(const kmd::StartTimes &times);
    void showCurrentFile();

    void showWeekday(int index);    // index into mainlayout::Weekdays
    void pressWeekday(int weekday); // 1 Monday .. 6 Saturday
    void showDayOff(const QString &restMessage);
    void setWeekWord();
    void setDayLabel(const QString &text);

    void applyLessonCount(int n);
    void lessonCountCommand(int n);
    void colourCommand(int i, const kmd::SettingKey &key);

    kmd::LessonColours colours() const;

    // lesson reminders, the running-lesson mark and the calendar export
    void buildLessonClock();
    void startReminders(); // reads their settings, after the start-up sequence
    void applyReminders();
    void showReminderCaptions();
    void writeLessonMinutes(int minutes);
    // The view on show changed: the mark follows today's view only.
    void lessonViewChanged();
    void markRunningLessons(const QList<int> &lessons);
    // Midnight passed, or the clock was moved to another date.
    void dayTurnedOver();
    void announceLesson(const TimedLesson &lesson);
    // The timetable as this window shows it: the grid and the start times of the time labels.
    kmd::Timetable shownTimetable() const;
    int shownRows() const; // the lesson rows shown a day

    TitleMagnifier *m_magnifier = nullptr;

    kmd::SettingsFile m_settings;
    TForm2 *m_editor = nullptr;
    TForm3 *m_about = nullptr;
    TForm5 *m_exporter = nullptr;
    widgets::ModalWindows *m_modalWindows = nullptr; // made with the windows it keeps in reach
    widgets::Picture m_background;
    std::array<QColorDialog *, 4> m_colourDialogs{};
    std::array<QColor, 4> m_confirmedColours{Qt::black, Qt::black, Qt::black, Qt::black};
    QFileDialog *m_openDialog = nullptr;
    QString m_lastChosenFile;
    bool m_placed = false;

    LessonClock *m_lessonClock = nullptr;
    QDate m_todayViewDate; // the date that today's view was last built for
    bool m_remind = false;
    int m_remindBefore = 10; // minutes
    int m_lessonMinutes = 90;
    CalendarExportDialog *m_calendarExport = nullptr;

    // starting at login
    void showLoginStart();
    QAction *autostartItem = nullptr;
};
