#pragma once
// Starting the real main window in a temporary folder on a chosen date.

#include "about/tform3.h"
#include "app/tform1.h"
#include "calendar/tclock.h"
#include "editor/tform2.h"
#include "export/tform5.h"
#include "modalanswer.h"
#include "testfolder.h"
#include "timetable/settingsfile.h"
#include "timetable/timetablefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace apptest {

// The type of lesson l: lectures on odd lessons, labs on 2, exercises on 4, the rest "-".
inline QByteArray typeOf(int l)
{
    switch (l) {
    case 2:
        return kmd::TypeLab;
    case 4:
        return kmd::TypeExercise;
    default:
        return l % 2 ? kmd::TypeLecture : kmd::TypeNone;
    }
}

// Every subject names its cell ("w2d4l7"), so a test sees which week and day is on show.
inline QByteArray timetableBytes(const QByteArray &tag = {})
{
    kmd::Timetable t;
    for (int w = 1; w <= kmd::WeekKinds; ++w)
        for (int d = 1; d <= kmd::Days; ++d)
            for (int l = 1; l <= kmd::Lessons; ++l) {
                kmd::TPara &p = t.grid.at(w, d, l);
                p.pred = tag + "w" + QByteArray::number(w) + "d" + QByteArray::number(d) + "l"
                    + QByteArray::number(l);
                p.tip = typeOf(l);
                p.aud = "a" + QByteArray::number(l);
            }
    for (int l = 1; l <= kmd::Lessons; ++l)
        t.times[l - 1] = QByteArray::number(7 + l) + ":00";
    return kmd::serializeTimetable(t);
}

inline QString subject(const QString &tag, int w, int d, int l = 1)
{
    return QStringLiteral("%1w%2d%3l%4").arg(tag).arg(w).arg(d).arg(l);
}

// Answers the next modal dialog even when it is the same object as the one answered before (the
// main window keeps its colour and file dialogs for the whole run, which kmdtest's answers skip).
inline void answerReusedDialog(std::function<void(QWidget *)> answer)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

// The lessons-a-day item for n lessons: N11, N21, ..., N91.
inline QAction *countItem(TForm1 *form, int n)
{
    return form->findChild<QAction *>(QStringLiteral("N") + QString::number(n) + QLatin1Char('1'));
}

// Expects that no message box comes up within a short while.
inline void expectNoBox(kmdtest::ShownBox *shown)
{
    QTest::ignoreMessage(QtWarningMsg, "kmdtest: no modal dialog appeared for a scheduled answer");
    kmdtest::answerNextModal(
        [shown](QWidget *dialog) {
            shown->title = dialog->windowTitle();
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
        },
        300);
}

// Presses the button or triggers the menu item of that objectName (call through KMD_CHECK).
inline void activate(QObject *root, const QString &name)
{
    if (auto *button = root->findChild<QAbstractButton *>(name))
        button->click();
    else if (auto *action = root->findChild<QAction *>(name))
        action->trigger();
    else
        QFAIL(qPrintable(QStringLiteral("no control ") + name));
}

inline void setDate(const QDate &date)
{
    TClock::setTimeSource([date] { return QDateTime(date, QTime(10, 0)); });
}

// A folder that is the working directory, with the settings file in a folder of its own (as the
// executable's directory is), so nothing depends on the two being the same.
struct Run
{
    kmdtest::TestFolder folder;
    QString settingsPath;
    std::unique_ptr<TForm1> form;
    // The editor, the about and the export window that the program hands its main window; they
    // go before it.
    std::unique_ptr<TForm2> editor;
    std::unique_ptr<TForm3> about;
    std::unique_ptr<TForm5> exporter;

    Run()
    {
        QDir(folder.path()).mkdir(QStringLiteral("bin"));
        settingsPath = folder.filePath(QStringLiteral("bin/kmd1.ini"));
    }

    void writeSettings(const QByteArray &ini) const
    {
        folder.write(QStringLiteral("bin/kmd1.ini"), "[options]\r\n" + ini);
    }
    kmd::SettingsFile settings() const { return kmd::SettingsFile(settingsPath); }

    TForm1 *start()
    {
        form = std::make_unique<TForm1>(settingsPath);
        return form.get();
    }
    // The usual start: the cell-naming timetable as "kmd.kmd" in the working directory.
    TForm1 *startWithTimetable()
    {
        folder.write(QStringLiteral("kmd.kmd"), timetableBytes());
        return start();
    }
    // Hands the started main window its editor, about and export window, as the program does.
    void addWindows()
    {
        editor = std::make_unique<TForm2>(form->windowIcon(), form->backgroundPicture());
        about = std::make_unique<TForm3>(form->windowIcon());
        exporter = std::make_unique<TForm5>(form->windowIcon());
        form->setWindows(editor.get(), about.get(), exporter.get());
    }
    // The usual start with all the program's windows.
    TForm1 *startWithWindows()
    {
        startWithTimetable();
        addWindows();
        return form.get();
    }

    QLabel *label(const QString &name) const { return form->findChild<QLabel *>(name); }
    QString text(const QString &name) const
    {
        QLabel *l = label(name);
        return l ? l->text() : QStringLiteral("<no %1>").arg(name);
    }
    QString statusPanel(int i) const { return text(QStringLiteral("StBar1_%1").arg(i)); }
    QColor textColour(const QString &name) const
    {
        return label(name)->palette().color(QPalette::WindowText);
    }
};

} // namespace apptest
