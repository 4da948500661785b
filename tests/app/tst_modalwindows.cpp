// The editor, the export and the about window while they are open: whatever the user minimises,
// the program comes back with the open window in front, on a desktop with a notification area.

#include "appfixture.h"
#include "checks.h"
#include "controls.h"
#include "displayedcursor.h"
#include "modalanswer.h"
#include "notificationarea.h"
#include "widgets/animatedcursor.h"
#include "widgets/messagebox.h"
#include "widgets/qttexts.h"
#include "widgets/trayicon.h"
#include "windowtest.h"

#include "about/tform3.h"
#include "editor/tform2.h"
#include "export/tform5.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {

// What the user does with the mouse, through the X server, so that the window manager and the
// notification area see it as they see a user's.
bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

bool clickAt(QPoint p, int button = 1, int times = 1)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                    QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}

bool inFront(QWidget *window)
{
    return window->isVisible() && !window->isMinimized() && window->windowHandle()->isExposed()
        && window->isActiveWindow();
}

// A property of `window` as the window manager reads it.
QString windowProperty(const QWidget *window, const char *name)
{
    QProcess xprop;
    xprop.start(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(name)});
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
}

// The functions the window asks the manager for in its Motif hints, which the common managers
// draw their title-bar buttons by.
int motifFunctions(const QWidget *window)
{
    const QString hints = windowProperty(window, "_MOTIF_WM_HINTS");
    const QStringList fields = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    return fields.size() >= 2 ? fields[1].trimmed().toInt(nullptr, 16) : -1;
}

// Whether the X server shows one of the program's arrow frames as the pointer now.
bool arrowOnDisplay()
{
    const QImage shown = kmdtest::displayedCursor();
    for (int i = 0; i < widgets::AnimatedCursor::FrameCount; ++i) {
        const QString path
            = QStringLiteral(":/cursor/arrow-%1.png").arg(i, 2, 10, QLatin1Char('0'));
        if (QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied) == shown)
            return true;
    }
    return false;
}

constexpr int MotifMinimise = 8;
constexpr int MotifMaximise = 16;

// The notification area has taken the icon in and shows it where it stays.
bool iconDocked()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("QSystemTrayIconSys"))
            return w->windowHandle() && w->windowHandle()->isExposed();
    }
    return false;
}

} // namespace

class TestModalWindows : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();
    void titleBarButtons_data();
    void titleBarButtons();
    void boxesStandCentred_data();
    void boxesStandCentred();
    void termCalendarMarksOnlySunday();
    void boxesReactAcrossTheirWidth_data();
    void boxesReactAcrossTheirWidth();
    void animatedPointer_data();
    void animatedPointer();
    void screenReader();
    void fileDialogInRussian();

private:
    kmdtest::NotificationArea m_tray;
};

void TestModalWindows::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs xdotool on an X display");
    m_tray.start();
}

void TestModalWindows::cleanupTestCase()
{
    m_tray.stop();
}

void TestModalWindows::minimisedWindowComesBack_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("back"); // how the user brings the program back
    for (const char *control : {"Button10", "Button13", "RxSpeedButton1"}) {
        for (const char *back : {"tray double-click", "tray menu", "task bar"})
            QTest::addRow("%s, %s", control, back) << control << back;
    }
}

void TestModalWindows::minimisedWindowComesBack()
{
    QFETCH(QString, control);
    QFETCH(QString, back);
    if (back == "task bar" && qEnvironmentVariable("KMD_TEST_WM") == QLatin1String("none"))
        QSKIP("a bare display has no window manager to ask");
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // The steps run inside the window's own event loop; the first that fails ends them.
    QString failed;
    const auto step = [&failed](bool ok, const char *what) {
        if (!ok && failed.isEmpty())
            failed = QString::fromLatin1(what);
        return failed.isEmpty();
    };
    auto *tray = kmdtest::control<widgets::TrayIcon>(form, "CoolTrayIcon1");
    auto *trayMenu = kmdtest::control<QMenu>(form, "PopupMenu1");
    kmdtest::answerNextModal([&](QWidget *window) {
        const auto wait = [](auto condition) { return QTest::qWaitFor(condition, 10000); };
        [&] {
            if (!step(wait([&] { return inFront(window); }), "the window did not come up"))
                return;
            // The window manager's own minimise, as its title-bar button asks for it.
            window->showMinimized();
            if (!step(wait([&] { return form->isHidden() && tray->isIconShown(); }),
                      "minimising the window did not take the program to the tray"))
                return;
            if (!step(wait(iconDocked), "the icon did not come into the notification area"))
                return;
            const QPoint iconCentre = tray->systemTrayIcon()->geometry().center();
            if (back == "tray double-click") {
                step(clickAt(iconCentre, 1, 2), "xdotool failed");
            } else if (back == "tray menu") {
                step(clickAt(iconCentre, 3), "xdotool failed");
                if (!step(wait([&] { return trayMenu->isVisible(); }),
                          "the tray menu did not open"))
                    return;
                const QRect item = trayMenu->actionGeometry(kmdtest::control<QAction>(form, "N15"));
                step(clickAt(trayMenu->mapToGlobal(item.center())), "xdotool failed");
            } else {
                // A task bar restores a window by asking the window manager to activate it.
                step(xdotool({QStringLiteral("windowactivate"), QString::number(window->winId())}),
                     "xdotool failed");
            }
            if (!step(wait([&] { return form->isVisible() && inFront(window); }),
                      "the program did not come back with the window in front"))
                return;
            // A click on the main window, which takes no input now, leaves the window in front.
            clickAt(form->mapToGlobal(QPoint(20, form->height() - 10)));
            QTest::qWait(200); // nothing to wait for: what must not happen has had its chance
            step(wait([&] { return inFront(window); }),
                 "a click on the main window left the window behind");
        }();
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
    });
    kmdtest::control<QAbstractButton>(form, qPrintable(control))->click();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TestModalWindows::titleBarButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");
    QTest::newRow("main window") << "main" << true << false;
    QTest::newRow("editor") << "editor" << true << false;
    QTest::newRow("about") << "about" << true << false;
    QTest::newRow("export") << "export" << true << true;
    QTest::newRow("message box") << "message" << false << false;
}

void TestModalWindows::titleBarButtons()
{
    QFETCH(QString, window);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);
    const bool bare = qEnvironmentVariable("KMD_TEST_WM") == QLatin1String("none");
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    int functions = -1;
    QString allowed;
    bool exposed = false, framed = false;
    const auto read = [&](QWidget *shown) {
        exposed = QTest::qWaitForWindowExposed(shown);
        functions = motifFunctions(shown);
        // What the window manager allows once it has framed the window.
        framed = QTest::qWaitFor([&] {
            if (bare)
                return true;
            allowed = windowProperty(shown, "_NET_WM_ALLOWED_ACTIONS");
            return allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE"));
        });
    };
    if (window == "main") {
        read(form);
    } else {
        kmdtest::answerNextModal([&](QWidget *shown) {
            read(shown);
            if (auto *dialog = qobject_cast<QDialog *>(shown))
                dialog->reject();
        });
        if (window == "message")
            widgets::showMessage(form, QMessageBox::Warning, QStringLiteral("Warning"),
                                 QStringLiteral("Файл не сохранён!"));
        else
            kmdtest::control<QAbstractButton>(form,
                                              window == "editor"       ? "Button10"
                                                  : window == "export" ? "Button13"
                                                                       : "RxSpeedButton1")
                ->click();
        QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    }
    QVERIFY(exposed);
    QVERIFY(framed);
    QVERIFY(functions >= 0);
    QCOMPARE(bool(functions & MotifMinimise), minimise);
    QCOMPARE(bool(functions & MotifMaximise), maximise);
    // Openbox draws the buttons of its theme on every window, but carries out only what it
    // allows: a window of fixed size is never maximised.
    if (!bare)
        QCOMPARE(allowed.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")), maximise);
}

void TestModalWindows::boxesStandCentred_data()
{
    QTest::addColumn<QString>("box");
    for (const char *box : {"colour dialog", "open dialog", "minutes dialog", "export's message",
                            "editor's message", "editor's save dialog"})
        QTest::newRow(box) << box;
}

// Boxes opened while the program runs stand in the middle of the screen with their frame, as its
// windows and the boxes of its start do.
void TestModalWindows::boxesStandCentred()
{
    QFETCH(QString, box);
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    if (box == "export's message") {
        // A file of the old kind, which the export refuses.
        run.folder.write(QStringLiteral("kmd.kmd"), QByteArray("-\r\n").repeated(222));
        kmdtest::answerMessageBox(QMessageBox::Ok);
    } else {
        run.folder.write(QStringLiteral("kmd.kmd"), apptest::timetableBytes());
    }
    TForm1 *form = run.start();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    run.addWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QRect outer;
    bool placed = false;
    const auto place = [&outer, &placed](QWidget *shown) {
        // Framed and placed by the window manager.
        placed = QTest::qWaitFor([shown] {
            return shown->windowHandle() && shown->windowHandle()->isExposed()
                && (!shown->windowHandle()->frameMargins().isNull()
                    || qEnvironmentVariable("KMD_TEST_WM") == QLatin1String("none"));
        });
        outer = kmdtest::outerGeometry(shown);
        if (auto *dialog = qobject_cast<QDialog *>(shown))
            dialog->reject();
    };
    const auto rejectWindow = [](QWidget *w) { static_cast<QDialog *>(w)->reject(); };
    if (box == "colour dialog" || box == "open dialog" || box == "minutes dialog") {
        kmdtest::answerNextModal(place);
        kmdtest::control<QAction>(form,
                                  box == "colour dialog"     ? "N10"
                                      : box == "open dialog" ? "N4"
                                                             : "lessonLengthItem")
            ->trigger();
    } else if (box == "export's message") {
        kmdtest::answerNextModal(place, &QMessageBox::staticMetaObject);
        kmdtest::answerNextModal(rejectWindow, &TForm5::staticMetaObject);
        kmdtest::control<QAbstractButton>(form, "Button13")->click();
    } else {
        kmdtest::answerNextModal([&](QWidget *w) {
            if (box == "editor's message") {
                QTest::keyClicks(kmdtest::control<QWidget>(w, "pr1_1_1"), "x");
                kmdtest::answerNextModal(place, &QMessageBox::staticMetaObject);
                kmdtest::answerNextModal(rejectWindow, &TForm2::staticMetaObject);
                kmdtest::control<QAbstractButton>(w, "Button3")->click();
            } else {
                kmdtest::answerNextModal(place, &QFileDialog::staticMetaObject);
                kmdtest::answerNextModal(rejectWindow, &TForm2::staticMetaObject);
                kmdtest::control<QAbstractButton>(w, "Button1")->click();
            }
        });
        kmdtest::control<QAbstractButton>(form, "Button10")->click();
    }
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY(placed);
    QVERIFY(outer.isValid());
    const QPoint middle = form->screen()->availableGeometry().center();
    QVERIFY2((outer.center() - middle).manhattanLength() <= 1, qPrintable(QDebug::toString(outer)));
}

// The pop-up calendar of "Экспорт в календарь" paints Sunday red, and Saturday, a school day, as
// the other days.
void TestModalWindows::termCalendarMarksOnlySunday()
{
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithTimetable();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    int redColumns = -1, columnWidth = 0;
    kmdtest::answerNextModal([&](QWidget *dialog) {
        auto *first = kmdtest::control<QDateEdit>(dialog, "termFirst");
        // The user opens the calendar by the arrow at the box's right end.
        QTest::mouseClick(first, Qt::LeftButton, {},
                          QPoint(first->width() - 6, first->height() / 2));
        QCalendarWidget *calendar = first->calendarWidget();
        if (QTest::qWaitFor([&] {
                return calendar->isVisible() && calendar->window()->windowHandle()->isExposed();
            })) {
            auto *days = calendar->findChild<QTableView *>();
            const QImage seen = days->viewport()->grab().toImage();
            QSet<int> red;
            for (int y = 0; y < seen.height(); ++y) {
                for (int x = 0; x < seen.width(); ++x) {
                    const QColor c = seen.pixelColor(x, y);
                    if (c.red() > 160 && c.green() < 90 && c.blue() < 90)
                        red.insert(days->columnAt(x));
                }
            }
            redColumns = int(red.size());
            columnWidth = days->columnWidth(0);
            calendar->window()->close();
        }
        static_cast<QDialog *>(dialog)->reject();
    });
    kmdtest::control<QAction>(form, "calendarExportItem")->trigger();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY(columnWidth > 0);
    QCOMPARE(redColumns, 1);
}

void TestModalWindows::boxesReactAcrossTheirWidth_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::newRow("Знаменатель") << "main"
                                 << "RadioButton2";
    QTest::newRow("export's week choice") << "export"
                                          << "RadioButton11";
    QTest::newRow("export's day") << "export"
                                  << "CheckBox3";
    QTest::newRow("Каждую неделю") << "editor"
                                   << "chk1_1";
}

// A click into the free end of a radio button's or check box's box, past its caption, chooses it
// as a click on the caption does.
void TestModalWindows::boxesReactAcrossTheirWidth()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    bool before = true, after = false, exposed = false;
    int width = 0;
    const auto clickFreeEnd = [&](QWidget *root) {
        auto *button = kmdtest::control<QAbstractButton>(root, qPrintable(box));
        exposed = QTest::qWaitForWindowExposed(button->window());
        before = button->isChecked();
        width = button->width();
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->width() - 6, button->height() / 2));
        after = button->isChecked();
    };
    if (window == "main") {
        clickFreeEnd(form);
    } else {
        kmdtest::answerNextModal([&](QWidget *w) {
            clickFreeEnd(w);
            static_cast<QDialog *>(w)->reject();
        });
        kmdtest::control<QAbstractButton>(form, window == "editor" ? "Button10" : "Button13")
            ->click();
        QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    }
    QVERIFY(exposed);
    QVERIFY(width > 60); // a box wider than its caption
    QVERIFY(before != after);
}

void TestModalWindows::animatedPointer_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << "about";
    QTest::newRow("export") << "export";
}

// The program's animated arrow is the pointer over the about and the export window, as over the
// main window and the editor; a link keeps its hand.
void TestModalWindows::animatedPointer()
{
    QFETCH(QString, window);
    if (!widgets::AnimatedCursor::arrow().isPlayedBySystem() && kmdtest::displayedCursor().isNull())
        QSKIP("needs an X server that shows its pointer");
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(widgets::AnimatedCursor::arrow().isReady());

    bool exposed = false, arrowOnWindow = false, handOnLink = true;
    kmdtest::answerNextModal([&](QWidget *w) {
        exposed = QTest::qWaitForWindowExposed(w);
        // A free spot of the window: its lower left corner.
        QCursor::setPos(w->mapToGlobal(QPoint(3, w->height() - 3)));
        arrowOnWindow = QTest::qWaitFor(arrowOnDisplay, 5000);
        if (window == "about") {
            auto *link = kmdtest::control<QWidget>(w, "Label2");
            QCursor::setPos(link->mapToGlobal(link->rect().center()));
            handOnLink = QTest::qWaitFor([] { return !arrowOnDisplay(); }, 5000);
        }
        static_cast<QDialog *>(w)->reject();
    });
    kmdtest::control<QAbstractButton>(form, window == "about" ? "RxSpeedButton1" : "Button13")
        ->click();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY(exposed);
    QVERIFY(arrowOnWindow);
    QVERIFY(handOnLink);
}

// What a screen reader finds in the editor: "Каждую неделю" ticked and cleared through its
// accessible action copies and resets the week as a click does; a type box is named by its
// field's name, holds its text as its value, and the focus is reported on its edit part under
// that name.
void TestModalWindows::screenReader()
{
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithWindows();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QString copied, reset, name, value, typeName;
    QString focusedName;
    bool exposed = false, tabbed = false, editable = false;
    kmdtest::answerNextModal([&](QWidget *w) {
        exposed = QTest::qWaitForWindowExposed(w);
        auto *subject = kmdtest::control<QLineEdit>(w, "pr1_1_1");
        subject->setFocus();
        subject->selectAll();
        QTest::keyClicks(subject, "Physics");
        QAccessibleInterface *box
            = QAccessible::queryAccessibleInterface(kmdtest::control<QWidget>(w, "chk1_1"));
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        copied = kmdtest::control<QLineEdit>(w, "pr2_1_1")->text();
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        reset = kmdtest::control<QLineEdit>(w, "pr2_1_1")->text();

        auto *type = kmdtest::control<QComboBox>(w, "tip1_1_1");
        typeName = type->accessibleName();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(type);
        name = iface->text(QAccessible::Name);
        value = iface->text(QAccessible::Value);
        // Tabbing into the box: the focus is reported where the text is typed, under the name.
        QTest::keyClick(subject, Qt::Key_Tab);
        tabbed = QTest::qWaitFor([type] { return type->hasFocus(); });
        if (QAccessibleInterface *focus
            = QAccessible::queryAccessibleInterface(QApplication::focusWidget())) {
            // (A control that has the focus itself names itself as its focus child.)
            for (QAccessibleInterface *inner = focus->focusChild(); inner && inner != focus;
                 inner = focus->focusChild())
                focus = inner;
            focusedName = focus->text(QAccessible::Name);
            editable = focus->editableTextInterface() != nullptr;
        }
        static_cast<QDialog *>(w)->reject();
    });
    kmdtest::control<QAbstractButton>(form, "Button10")->click();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);

    QVERIFY(exposed);
    QCOMPARE(copied, QStringLiteral("Physics"));
    QCOMPARE(reset, QStringLiteral("-"));
    QVERIFY(typeName.contains(QStringLiteral("тип")));
    QCOMPARE(name, typeName);
    QCOMPARE(value, QStringLiteral("-"));
    QVERIFY(tabbed);
    QCOMPARE(focusedName, typeName);
    QVERIFY(editable);
}

// The file dialogs write sizes, dates and the kind of a folder in Russian, as their buttons and
// headers are, and their columns are as wide as their headers at least.
void TestModalWindows::fileDialogInRussian()
{
    widgets::installRussianQtTexts();
    apptest::setDate(QDate(2005, 11, 7));
    apptest::Run run;
    TForm1 *form = run.startWithTimetable();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QDir(run.folder.path()).mkdir(QStringLiteral("папка"));
    run.folder.write(QStringLiteral("big.kmd"), QByteArray(5000, '-'));
    const QDateTime written
        = QFileInfo(run.folder.filePath(QStringLiteral("big.kmd"))).lastModified();

    QString folderKind, size, date, narrow;
    kmdtest::answerNextModal([&](QWidget *w) {
        auto *dialog = static_cast<QFileDialog *>(w);
        dialog->setDirectory(run.folder.path());
        auto *list = dialog->findChild<QTreeView *>();
        QAbstractItemModel *model = list->model();
        const auto row = [&](const QString &name) {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r) {
                if (model->index(r, 0, root).data().toString() == name)
                    return r;
            }
            return -1;
        };
        if (QTest::qWaitFor([&] { return row("папка") >= 0 && row("big.kmd") >= 0; }, 10000)) {
            const QModelIndex root = list->rootIndex();
            folderKind = model->index(row("папка"), 2, root).data().toString();
            size = model->index(row("big.kmd"), 1, root).data().toString();
            date = model->index(row("big.kmd"), 3, root).data().toString();
            // The kinds are shown whole, not cut ("Тек…ент").
            if (!QTest::qWaitFor([&] {
                    return list->columnWidth(2)
                        >= static_cast<QAbstractItemView *>(list)->sizeHintForColumn(2);
                }))
                narrow += QStringLiteral("kinds ");
        }
        QHeaderView *header = list->header();
        for (int i = 0; i < header->count(); ++i) {
            if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
                narrow += model->headerData(i, Qt::Horizontal).toString() + QLatin1Char(' ');
        }
        dialog->reject();
    });
    kmdtest::control<QAction>(form, "N4")->trigger();
    QTRY_COMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(folderKind, QStringLiteral("Папка"));
    QCOMPARE(size, QStringLiteral("4,9 кБ"));
    QCOMPARE(date, QLocale(QLocale::Russian).toString(written, QLocale::ShortFormat));
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow));
}

QTEST_MAIN(TestModalWindows)
#include "tst_modalwindows.moc"
