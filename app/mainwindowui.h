#pragma once
// The main window's controls and components, kept behind the window's front door: only the
// main window's own files include this. Tests and the other windows reach a control by its
// objectName (findChild), as a user reaches it by its place on the screen.

#include "app/tform1.h"
#include "timetable/tpara.h"

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
class QWidget;
class TClock;
class TMouseControl;

namespace widgets {
class TrayIcon;
}

struct TForm1::Ui
{
    // the calendar clock and the mouse position
    TClock *Clock1 = nullptr;
    TMouseControl *mc1 = nullptr;

    // command, day and Today/Tomorrow buttons
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr,
                *Button13 = nullptr;
    // tool bar
    QToolButton *sb1 = nullptr, *sb2 = nullptr, *sb3 = nullptr, *sb4 = nullptr,
                *RxSpeedButton1 = nullptr, *RxSpeedButton2 = nullptr;
    // week-kind selector, day-off panel, date and caption labels, picture
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QFrame *Panel32 = nullptr;
    QLabel *Label21 = nullptr, *Label35 = nullptr, *Label36 = nullptr, *Label46 = nullptr;
    QLabel *fs1 = nullptr;
    // the status bar and its three panels: greeting, current file, pointer position
    QStatusBar *StBar1 = nullptr;
    std::array<QLabel *, 3> statusPanels{};
    std::array<QLabel *, 10> titleLetters{}; // Label23 ... Label45

    // menus and the tray
    QAction *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *HTML1 = nullptr, *Exit1 = nullptr;
    QAction *N10 = nullptr, *N12 = nullptr, *N13 = nullptr, *N14 = nullptr, *N18 = nullptr;
    QAction *N15 = nullptr, *N16 = nullptr, *N17 = nullptr;
    std::array<QAction *, kmd::Lessons> countItems{}; // N11, N21, ..., N91
    QAction *remindItem = nullptr, *remindLeadItem = nullptr, *lessonLengthItem = nullptr;
    QAction *calendarExportItem = nullptr;
    QMenu *PopupMenu1 = nullptr;
    widgets::TrayIcon *CoolTrayIcon1 = nullptr;

    // the frames around the lesson now running, made at their first use
    std::array<QWidget *, kmd::Lessons> runningFrames{};
};
