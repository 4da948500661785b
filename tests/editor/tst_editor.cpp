// The timetable editor on a real window: files written and read through the real file dialogs,
// the close prompt answered as a user would, and what the text fields refuse to take.

#include "checks.h"
#include "editor/fieldguard.h"
#include "editor/tform2.h"
#include "modalanswer.h" // ShownBox
#include "placerecorder.h"
#include "platform/safefile.h"
#include "testfolder.h"
#include "timetable/cp1251.h"
#include "windowtest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <csignal>
#include <deque>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using kmdtest::ShownBox;

namespace {

// The line end the editor's files use. Tests that split a file at '\n' keep the '\r' at the end of
// each piece and have to put it back when they replace a line.
const QByteArray CrLf = QByteArrayLiteral("\r\n");

QByteArray joinLines(const QList<QByteArray> &lines)
{
    // The last line gets its line end too, so splitting the result at '\n' gives one more, empty,
    // piece at the end.
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + CrLf;
    return bytes;
}

// A file of `count` lines "<tag><n>", n from 1, after an optional first line.
QByteArray numberedFile(const QByteArray &tag, int count, const QByteArray *firstLine = nullptr)
{
    // firstLine is a pointer so that "no first line" differs from an empty one: given an empty
    // array, the file starts with a bare line end and "<tag>1" comes second.
    QList<QByteArray> lines;
    if (firstLine)
        lines << *firstLine;
    for (int n = 1; n <= count; ++n)
        lines << tag + QByteArray::number(n);
    return joinLines(lines);
}

// QTest::keyClicks sends Latin-1 only; a user types any character.
void typeText(QWidget *widget, const QString &text)
{
    // One key event for each UTF-16 unit, with the text carried by the event and no real key code.
    // A character outside the Basic Multilingual Plane would arrive as two halves.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The shared answers, under the names these tests read best with.
void answerBox(QMessageBox::StandardButton button, ShownBox *shown = nullptr)
{
    kmdtest::answerMessageBox(button, shown);
}
// Leaves the box without choosing one of its buttons, for the case where the user just closes the
// prompt.
void dismissBox(ShownBox *shown = nullptr)
{
    kmdtest::dismissMessageBox(shown);
}
void chooseFile(const QString &path, QString *title = nullptr)
{
    kmdtest::acceptFileDialog(path, title);
}
void cancelFileDialog()
{
    kmdtest::rejectFileDialog();
}
// For a name that already exists: the save dialog keeps its overwrite confirmation on, so there is
// one more question to answer than with chooseFile().
void chooseReplacing(const QString &path)
{
    kmdtest::acceptFileDialogReplacing(path);
}

} // namespace

class TstEditor : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowHoldsEveryNamedControl();
    void appearsInTheMiddleAndStays();
    void controlsLieWhereTheyBelong_data();
    void controlsLieWhereTheyBelong();
    void tabWalksRowByRow();
    void closeBoxAndEscapeNeverPrompt();
    void longTextsSurviveLoadAndSave();
    void wideTextShowsItsBeginning();
    void hugeTextStaysWholeAndTakesEdits_data();
    void hugeTextStaysWholeAndTakesEdits();
    void loadRefusesWhatIsNoFile();
    void untouchedSaveWritesDefaults();
    void roundTripKeepsEveryByte();
    void formatMark_data();
    void formatMark();
    void legacyLoadKeepsLaterLessonsAndTimes();
    void everyWeekCopiesAndResets();
    void tickSurvivesLoad();
    void closePaths_data();
    void closePaths();
    void cancelledSaveFromPromptPromptsAgain();
    void failedSaveKeepsOldFileAndChanges();
    void failedSaveFromPromptKeepsEditorOpen();
    void dialogsRememberTheirOwnNames();
    void typedNameLeavesNoCompletionBehind();
    void refusedCharacters_data();
    void refusedCharacters();
    void refusalLeavesNothingBehind();
    void loadedTextStaysAsReadWhileEdited();
    void typedTypeStaysAsTyped_data();
    void typedTypeStaysAsTyped();
    void fieldsHaveSpokenNames_data();
    void fieldsHaveSpokenNames();
    void everyFieldHasItsOwnSpokenName();

private:
    // These lookups give null when no child has both the name and the type. refusedCharacters()
    // uses that to tell a plain text box from a type box.
    QLineEdit *edit(const QString &name) const { return m_form->findChild<QLineEdit *>(name); }
    QComboBox *combo(const QString &name) const { return m_form->findChild<QComboBox *>(name); }
    QCheckBox *check(const QString &name) const { return m_form->findChild<QCheckBox *>(name); }
    QPushButton *button(const char *name) const
    {
        return m_form->findChild<QPushButton *>(QLatin1String(name));
    }
    // Saves through the button and the file dialog. The path must not exist yet, since this
    // answers no overwrite question.
    void saveTo(const QString &path);
    void loadFrom(const QString &path);

    // Members are destroyed in reverse order, the window first and the folder last, which is also
    // the order cleanup() uses.
    std::unique_ptr<kmdtest::TestFolder> m_folder;
    std::unique_ptr<kmdtest::PlaceRecorder> m_places; // from before the window showed
    std::unique_ptr<TForm2> m_form;
};

void TstEditor::init()
{
    m_folder = std::make_unique<kmdtest::TestFolder>();
    QPixmap background(659, 433);
    background.fill(Qt::darkCyan);
    m_form = std::make_unique<TForm2>(QIcon(), background);
    m_places = std::make_unique<kmdtest::PlaceRecorder>();
    m_places->watch(m_form.get());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TstEditor::cleanup()
{
    const int unanswered = kmdtest::pendingAnswers();
    kmdtest::clearPendingAnswers();
    m_form.reset();
    m_places.reset();
    m_folder.reset();
    QCOMPARE(unanswered, 0);
    WindowTest::cleanup();
}

void TstEditor::saveTo(const QString &path)
{
    // The answer is queued before the click, because the whole dialog has come and gone by the
    // time click() returns.
    chooseFile(path);
    button("Button1")->click();
    // A count above zero means that the dialog never came up. A failure here leaves only this
    // helper, not the test that called it.
    QCOMPARE(kmdtest::pendingAnswers(), 0);
}

void TstEditor::loadFrom(const QString &path)
{
    chooseFile(path);
    button("Button2")->click();
    QCOMPARE(kmdtest::pendingAnswers(), 0);
}

void TstEditor::windowHoldsEveryNamedControl()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Редактор"));
    QCOMPARE(m_form->size(), QSize(659, 433));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    // Two weeks of six days with nine lessons each make 108 lessons, each with a subject, a type
    // and a room.
    for (int w = 1; w <= 2; ++w)
        for (int d = 1; d <= 6; ++d)
            for (int l = 1; l <= 9; ++l) {
                const QString at = QStringLiteral("%1_%2_%3").arg(w).arg(d).arg(l);
                QVERIFY2(edit("pr" + at) && edit("au" + at), qPrintable(at));
                QComboBox *type = combo("tip" + at);
                QVERIFY2(type && type->isEditable(), qPrintable(at));
                QCOMPARE(type->count(), 4);
                QCOMPARE(type->itemText(1), QStringLiteral("лекция"));
                // The name of the box carries no week: one box serves the same lesson in both
                // weeks, so the loop meets each of them twice.
                QVERIFY2(check(QStringLiteral("chk%1_%2").arg(d).arg(l)), qPrintable(at));
            }
    // Six days of nine lessons, one box each. An extra or doubled box would pass the lookups above
    // but not this count.
    QCOMPARE(m_form->findChildren<QCheckBox *>().size(), 54);
    auto *weeks = m_form->findChild<QTabWidget *>("PageControl1");
    QVERIFY(weeks);
    QCOMPARE(weeks->tabText(0), QStringLiteral("числитель"));
    QCOMPARE(weeks->tabText(1), QStringLiteral("Знаменатель"));
    for (QFileDialog *dialog : {m_form->OpenDialog1(), m_form->SaveDialog1()}) {
        QCOMPARE(dialog->nameFilters(), (QStringList{"Расписание (*.kmd)", "Все файлы (*)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Расписание (*.kmd)"));
        // With the option off, the dialog asks before it replaces a file.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }
    QCOMPARE(m_form->OpenDialog1()->windowTitle(), QStringLiteral("Откройся!!!"));
    // Only the save dialog adds a suffix. A name typed into the load dialog is taken as it stands,
    // so files without a suffix can be opened.
    QCOMPARE(m_form->OpenDialog1()->defaultSuffix(), QString());
    QCOMPARE(m_form->SaveDialog1()->windowTitle(), QStringLiteral("Сохранись!!!"));
    QCOMPARE(m_form->SaveDialog1()->defaultSuffix(), QStringLiteral("kmd"));
}

// Centred with its frame at its first showing, also without another window whose frame would
// tell what the window manager adds.
void TstEditor::appearsInTheMiddleAndStays()
{
    const QRect screen = m_form->screen()->availableGeometry();
    // Retried because the frame's size may reach Qt only after the window is exposed. The
    // allowance of one pixel is for halves lost to integer division when a size is odd or even.
    QTRY_VERIFY2((kmdtest::outerGeometry(m_form.get()).center() - screen.center()).manhattanLength()
                     <= 1,
                 qPrintable(QDebug::toString(kmdtest::outerGeometry(m_form.get()))));
    // The check above would also pass for a window that jumped to the middle after it appeared;
    // the recorded history rules that out.
    KMD_CHECK(kmdtest::verifyAppearedInPlace(*m_places, m_form.get()));
}

void TstEditor::controlsLieWhereTheyBelong_data()
{
    // Places within the parent: the window, a week tab or a day tab.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Rows lie 32 pixels apart, so a few controls pin the whole grid. Lesson 1 has its time at y =
    // 88 and lesson 9 at 88 + 8 * 32 = 344; within a day, lesson 5 is at 32 + 4 * 32 = 160 and
    // lesson 9 at 288.
    QTest::newRow("first time") << "Edit145" << QRect(80, 88, 57, 21);
    QTest::newRow("last time") << "Edit225" << QRect(80, 344, 57, 21);
    QTest::newRow("weeks") << "PageControl1" << QRect(168, 0, 457, 385);
    QTest::newRow("denominator days") << "days2" << QRect(0, 4, 441, 349);
    QTest::newRow("first subject") << "pr1_1_1" << QRect(56, 32, 121, 21);
    QTest::newRow("type") << "tip1_4_2" << QRect(184, 64, 73, 21);
    QTest::newRow("room") << "au2_3_5" << QRect(264, 160, 49, 21);
    QTest::newRow("last box") << "chk6_9" << QRect(320, 288, 113, 17);
    QTest::newRow("load") << "Button2" << QRect(16, 392, 75, 25);
    QTest::newRow("save") << "Button1" << QRect(104, 392, 75, 25);
    QTest::newRow("close") << "Button3" << QRect(552, 392, 75, 25);
}

void TstEditor::controlsLieWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto *control = m_form->findChild<QWidget *>(name);
    QVERIFY(control);
    // geometry() is relative to the parent widget, so the same row has one y in every day tab,
    // whatever the position of the tabs in the window.
    QCOMPARE(control->geometry(), place);
}

void TstEditor::tabWalksRowByRow()
{
    // Focus moves between widgets only in the active window, so the walk has to wait for
    // activation.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Names the control that has the keyboard. Where that is the text box inside a type box, the
    // type box's name is given, so the walk reads the same whichever of the two Qt reports.
    const auto focused = [] {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            return QString();
        return qobject_cast<QComboBox *>(w->parentWidget()) ? w->parentWidget()->objectName()
                                                            : w->objectName();
    };
    edit("pr1_1_1")->setFocus();
    QStringList walk{focused()};
    for (int i = 0; i < 4; ++i) {
        // The focus widget is asked for anew at each step, since every Tab moves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk << focused();
    }
    // Four presses give five names: across the first row, then down to the subject of the second.
    QCOMPARE(walk, (QStringList{"pr1_1_1", "tip1_1_1", "au1_1_1", "chk1_1", "pr1_1_2"}));

    edit("au1_1_9")->setFocus();
    // From the last room the first Tab reaches that row's tick box, and the second leaves the
    // grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("Button2")); // then the buttons, left to right
}

void TstEditor::closeBoxAndEscapeNeverPrompt()
{
    // An untouched field holds "-" and the letter goes in after it, hence the "-z" at the end.
    QTest::keyClicks(edit("pr1_1_1"), "z");
    QVERIFY(m_form->Modified);
    // Escape would close an ordinary dialog; here the window has to stay.
    QTest::keyClick(edit("pr1_1_1"), Qt::Key_Escape);
    QVERIFY(m_form->isVisible());

    // Should a prompt come up, this answer takes it and is missing from the queue afterwards.
    answerBox(QMessageBox::Cancel);
    QVERIFY(m_form->close()); // what the title-bar close box sends
    QVERIFY(!m_form->isVisible());
    // The one answer still waiting proves that no prompt appeared. It is then thrown away, because
    // cleanup() fails on leftovers.
    QCOMPARE(kmdtest::pendingAnswers(), 1);
    kmdtest::clearPendingAnswers();
    // Closing this way neither saves nor discards: the change and its mark outlive the hidden
    // window.
    QVERIFY(m_form->Modified);
    QCOMPARE(edit("pr1_1_1")->text(), QStringLiteral("-z"));
}

void TstEditor::longTextsSurviveLoadAndSave()
{
    // Longer than a text box holds by default (32767 characters).
    const QByteArray longText = QByteArray(40000, '\xE6') + "end";
    QList<QByteArray> lines = kmdtest::fixture("editor/all-texts.kmd").split('\n');
    lines[1] = longText + '\r';           // subject of numerator Monday lesson 1
    lines[2 + 3 * 107] = longText + '\r'; // type of denominator Saturday lesson 9
    m_folder->write("long.kmd", lines.join('\n'));

    KMD_CHECK(loadFrom(m_folder->filePath("long.kmd")));
    // 40000 letters and "end" make 40003 characters, as each byte of the Windows-1251 text decodes
    // to one character. A field with Qt's default limit would have cut them to 32767.
    QCOMPARE(edit("pr1_1_1")->text().size(), 40003);
    QCOMPARE(combo("tip2_6_9")->currentText().size(), 40003);
    // Filling the fields from a file must not count as a change by the user.
    QCOMPARE(m_form->Modified, false);

    QTest::keyClick(edit("pr1_1_1"), Qt::Key_End);
    QTest::keyClicks(edit("pr1_1_1"), "!"); // typing at the end of a long text still goes in
    lines[1] = longText + "!\r";
    KMD_CHECK(saveTo(m_folder->filePath("long2.kmd")));
    QCOMPARE(m_folder->read("long2.kmd"), lines.join('\n'));
}

// A loaded or copied text wider than its field shows from its first letter, not its end.
void TstEditor::wideTextShowsItsBeginning()
{
    const QByteArray wide = kmd::cp1251::encodeLossy(
        QStringLiteral("Математический анализ и дифференциальные уравнения"));
    QList<QByteArray> lines = kmdtest::fixture("editor/all-texts.kmd").split('\n');
    lines[1] = wide + '\r'; // subject of numerator Monday lesson 1
    lines[2] = wide + '\r'; // its type
    m_folder->write("wide.kmd", lines.join('\n'));
    KMD_CHECK(loadFrom(m_folder->filePath("wide.kmd")));
    check("chk1_1")->click(); // copied into the denominator week
    for (QLineEdit *field : {edit("pr1_1_1"), combo("tip1_1_1")->lineEdit(), edit("pr2_1_1"),
                             combo("tip2_1_1")->lineEdit()}) {
        QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width());
        // The cursor before the first letter, and that at the left of the field's text area.
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(field->cursorPosition() == 0 && cursor.left() < 8,
                 qPrintable(field->objectName()));
    }
}

void TstEditor::hugeTextStaysWholeAndTakesEdits_data()
{
    QTest::addColumn<QString>("field"); // a subject box, or the type box's line
    QTest::addColumn<QString>("keys");  // what the user does
    QTest::addColumn<QString>("after"); // the text saved: "<whole>" for the text as loaded
    // In the keys column a blank separates the steps. Words such as "end" or "all" stand for key
    // presses, and anything else is typed as text.
    QTest::newRow("typed at the end") << "pr1_1_1"
                                      << "end !"
                                      << "<whole>!";
    QTest::newRow("typed at the start") << "tip2_6_9"
                                        << "home !"
                                        << "!<whole>";
    // Replacing everything is a case of its own: no part of the hidden remainder may survive
    // behind the new text.
    QTest::newRow("all selected and typed over") << "pr1_1_1"
                                                 << "all x"
                                                 << "x";
    QTest::newRow("all selected and pasted over") << "tip2_6_9"
                                                  << "all paste"
                                                  << "pasted";
    QTest::newRow("all selected and deleted") << "pr1_1_1"
                                              << "all delete"
                                              << "";
    // From the start of the line, deleting to its end has to take the whole text, not just the
    // beginning that is shown.
    QTest::newRow("deleted to the end") << "pr1_1_1"
                                        << "home kill"
                                        << "";
}

// Far longer than a field can lay out in good time: it shows its beginning and keeps all of it.
void TstEditor::hugeTextStaysWholeAndTakesEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    const QByteArray huge = QByteArray(300000, '\xE6') + "end";
    QList<QByteArray> lines = kmdtest::fixture("editor/all-texts.kmd").split('\n');
    lines[1] = huge + '\r';           // subject of numerator Monday lesson 1
    lines[2 + 3 * 107] = huge + '\r'; // type of denominator Saturday lesson 9
    m_folder->write("huge.kmd", lines.join('\n'));
    loadFrom(m_folder->filePath("huge.kmd"));
    // A type box is edited through its inner text box, so both kinds of field can be driven by the
    // same key events.
    QLineEdit *box = field.startsWith("tip") ? combo(field)->lineEdit() : edit(field);
    // text() has to give all 300003 characters, though only the beginning is shown.
    QCOMPARE(box->text(), kmd::cp1251::decode(huge));
    QCOMPARE(m_form->Modified, false);
    // Brings the week of the tested field to the front: tab 1 for the denominator, where tip2_6_9
    // lives, and tab 0 for the numerator.
    combo("tip2_6_9")
        ->window()
        ->findChild<QTabWidget *>("PageControl1")
        ->setCurrentIndex(field.startsWith("tip") ? 1 : 0);
    QVERIFY(!box->grab().isNull()); // it draws, and in good time

    box->setFocus();
    // Set for every row, though only the "paste" step uses it.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const QString &key : keys.split(' ')) {
        if (key == "end")
            QTest::keyClick(box, Qt::Key_End);
        else if (key == "home")
            QTest::keyClick(box, Qt::Key_Home);
        else if (key == "all")
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else if (key == "paste")
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        else if (key == "delete")
            QTest::keyClick(box, Qt::Key_Delete);
        else if (key == "kill")
            QTest::keySequence(box, QKeySequence::DeleteEndOfLine);
        else
            QTest::keyClicks(box, key);
    }
    QCOMPARE(m_form->Modified, true);
    // Works in file bytes: "<whole>!" becomes the 300003 loaded bytes and an exclamation mark,
    // while a row without the marker, such as "x", stays as it is.
    QByteArray expected = after.toLatin1().replace("<whole>", huge);
    // A short text is shown as any text again.
    if (expected.size() < 100)
        QCOMPARE(box->displayText(), QString::fromLatin1(expected));
    // Only the edited line changes in the expectation. The other huge line was never touched and
    // must be written back whole.
    lines[field.startsWith("tip") ? 2 + 3 * 107 : 1] = expected + '\r';
    saveTo(m_folder->filePath("saved.kmd"));
    QCOMPARE(m_folder->read("saved.kmd"), lines.join('\n'));
}

void TstEditor::loadRefusesWhatIsNoFile()
{
    // A FIFO nobody writes would hold the load for ever; it is refused at once.
    const QString fifo = m_folder->filePath("pipe.kmd");
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0644) != 0)
        QSKIP("no FIFO here");
    // An unsaved edit made beforehand shows that the refused load leaves both the text and the
    // changed mark alone.
    QTest::keyClicks(edit("au1_1_1"), "7");
    ShownBox error;
    // Two windows come up in turn, the file dialog and then the error box, and the answers are
    // queued in that order.
    chooseFile(fifo);
    answerBox(QMessageBox::Ok, &error);
    button("Button2")->click();
    QCOMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(error.title, QStringLiteral("Kortelmund"));
    QCOMPARE(
        error.text,
        platform::fileErrorText(fifo, QStringLiteral("это канал (FIFO), а не файл.")).chopped(0));
    QCOMPARE(edit("au1_1_1")->text(), QStringLiteral("-7"));
    QVERIFY(m_form->Modified);
}

void TstEditor::untouchedSaveWritesDefaults()
{
    QString title;
    chooseFile(m_folder->filePath("plain"), &title);
    button("Button1")->click();
    QCOMPARE(title, QStringLiteral("Сохранись!!!"));

    // The mark, then 324 lines for 108 lessons of three texts, then nine times.
    QList<QByteArray> lines{"v22"};
    for (int i = 0; i < 324; ++i)
        lines << "-";
    for (int k = 0; k < 9; ++k)
        lines << "---";
    const QByteArray written = m_folder->read("plain.kmd"); // the default suffix is added
    // "v22" with its line end is 5 bytes, 324 lines of "-" are 972 and nine of "---" are 45,
    // together 1022.
    QCOMPARE(written.size(), 1022);
    QCOMPARE(written, joinLines(lines));
    // A save that succeeds clears the mark, even when nothing had been changed.
    QCOMPARE(m_form->Modified, false);
}

void TstEditor::roundTripKeepsEveryByte()
{
    const QByteArray original = kmdtest::fixture("editor/all-texts.kmd");
    m_folder->write("in.kmd", original);
    // Dirties the form first, so the two checks after the load show that it replaces the text and
    // also clears the mark.
    edit("pr1_1_1")->setText("будет заменено");
    QVERIFY(m_form->Modified);

    KMD_CHECK(loadFrom(m_folder->filePath("in.kmd")));
    QCOMPARE(m_form->Modified, false);
    QCOMPARE(edit("pr1_1_1")->text(), QStringLiteral("Предмет 0 ЂЃ‚"));
    QCOMPARE(combo("tip1_1_5")->currentText(), QStringLiteral("семинар 4"));
    // Byte 0x98 has no character in Windows-1251. It has to be carried through as U+0098 for the
    // comparison of the saved bytes to hold.
    QCOMPARE(edit("au1_1_8")->text(), QStringLiteral("107") + QChar(0x98));
    QCOMPARE(edit("Edit225")->text(), QStringLiteral("16:30"));

    KMD_CHECK(saveTo(m_folder->filePath("out.kmd")));
    QCOMPARE(m_folder->read("out.kmd"), original);
    QCOMPARE(m_form->Modified, false);
}

void TstEditor::formatMark_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<bool>("current");
    // Only this exact line counts as the mark. In the other rows the line is taken for a lesson's
    // text, so a file with a near miss is read in the older layout.
    QTest::newRow("v22") << QByteArray("v22") << true;
    QTest::newRow("capital V22") << QByteArray("V22") << false;
    QTest::newRow("v22 and a blank") << QByteArray("v22 ") << false;
    QTest::newRow("empty first line") << QByteArray() << false;
}

void TstEditor::formatMark()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(bool, current);
    // 333 numbered lines are exactly what a current file holds after its mark: 324 texts and nine
    // times.
    m_folder->write("f.kmd", numberedFile("t", 333, &firstLine));
    KMD_CHECK(loadFrom(m_folder->filePath("f.kmd")));

    if (current) {
        QCOMPARE(edit("pr1_1_1")->text(), QStringLiteral("t1"));
        QCOMPARE(edit("Edit225")->text(), QStringLiteral("t333"));
    } else {
        // Without the mark, the first line is already the first subject, so everything sits one
        // line later: "t1" is the type here, not the subject.
        QCOMPARE(edit("pr1_1_1")->text(), QString::fromLatin1(firstLine));
        QCOMPARE(combo("tip1_1_1")->currentText(), QStringLiteral("t1"));
        // The older layout has six lessons a day and six times, so lesson 7 and the seventh time
        // keep their defaults.
        QCOMPARE(edit("pr1_1_7")->text(), QStringLiteral("-"));
        QCOMPARE(edit("Edit223")->text(), QStringLiteral("---"));
    }
    QCOMPARE(m_form->Modified, false);
}

void TstEditor::legacyLoadKeepsLaterLessonsAndTimes()
{
    m_folder->write("new.kmd", kmdtest::fixture("editor/all-texts.kmd"));
    // The older layout in full: 72 lessons of three lines make 216, and six times make 222.
    m_folder->write("old.kmd", numberedFile("old", 222));
    KMD_CHECK(loadFrom(m_folder->filePath("new.kmd")));
    // Lesson 9 and the seventh time have no place in an older file. Their values from the first
    // load are kept to compare with after the second.
    const QString before79 = edit("pr2_6_9")->text();
    const QString beforeTime = edit("Edit223")->text();

    KMD_CHECK(loadFrom(m_folder->filePath("old.kmd")));
    // Legacy lesson j = 36(w-1) + 6(d-1) + (l-1) fills lines 1+3j to 3+3j.
    QCOMPARE(edit("pr1_1_1")->text(), QStringLiteral("old1"));
    QCOMPARE(edit("au1_1_6")->text(), QStringLiteral("old18"));
    QCOMPARE(edit("pr1_2_1")->text(), QStringLiteral("old19"));
    QCOMPARE(combo("tip2_6_6")->currentText(), QStringLiteral("old215"));
    QCOMPARE(edit("Edit145")->text(), QStringLiteral("old217"));
    QCOMPARE(edit("Edit150")->text(), QStringLiteral("old222"));
    QCOMPARE(edit("pr2_6_9")->text(), before79);
    QCOMPARE(edit("pr1_1_7")->text(), QStringLiteral("Предмет 6 ’“”"));
    QCOMPARE(edit("Edit223")->text(), beforeTime);
    QCOMPARE(edit("Edit225")->text(), QStringLiteral("16:30"));
    QCOMPARE(m_form->Modified, false);
}

void TstEditor::everyWeekCopiesAndResets()
{
    edit("pr1_3_5")->setText("Физика");
    typeText(combo("tip1_3_5")->lineEdit(), QStringLiteral("семинар"));
    edit("au1_3_5")->setText("214");
    // Cleared after filling the fields, so that the check below shows that the tick itself marks
    // the form as changed.
    m_form->Modified = false;
    QCheckBox *box = check("chk3_5");

    const auto denominator = [this] {
        return QStringList{edit("pr2_3_5")->text(), combo("tip2_3_5")->currentText(),
                           edit("au2_3_5")->text()};
    };
    // The type was typed behind the default "-", while setText() replaced the subject and the
    // room.
    const QStringList numerator{"Физика", "-семинар", "214"};
    box->click();
    QCOMPARE(denominator(), numerator);
    QVERIFY(m_form->Modified);
    // A neighbouring lesson shows that the copy touches one lesson only.
    QCOMPARE(edit("pr2_3_4")->text(), QStringLiteral("-"));

    box->click();
    // Taking the tick away gives the denominator its defaults, not the texts it had before the
    // tick.
    QCOMPARE(denominator(), (QStringList{"-", "-", "-"}));
    box->click();
    QCOMPARE(denominator(), numerator);

    // A hand-typed type goes into the file as typed.
    KMD_CHECK(saveTo(m_folder->filePath("week.kmd")));
    const QList<QByteArray> lines = m_folder->read("week.kmd").split('\n');
    const int i = 54 + 9 * 2 + 4; // denominator Wednesday lesson 5
    QCOMPARE(lines.at(2 + 3 * i), QByteArray("-\xF1\xE5\xEC\xE8\xED\xE0\xF0\r"));
}

void TstEditor::tickSurvivesLoad()
{
    // The file has no line for the tick boxes, so a load leaves them as they are. It does not copy
    // the numerator over the denominator for a ticked lesson either, and the file's two texts stay
    // different.
    check("chk3_5")->click();
    m_folder->write("t.kmd", kmdtest::fixture("editor/all-texts.kmd"));
    KMD_CHECK(loadFrom(m_folder->filePath("t.kmd")));
    QVERIFY(check("chk3_5")->isChecked());
    QVERIFY(edit("pr2_3_5")->text() != edit("pr1_3_5")->text());
}

void TstEditor::closePaths_data()
{
    QTest::addColumn<QString>("changed"); // control edited before Close, empty for none
    QTest::addColumn<int>("answer");      // prompt answer; 0: no prompt expected, -1: dismissed
    QTest::addColumn<bool>("open");       // editor still shown afterwards
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("written");

    QTest::newRow("untouched") << QString() << 0 << false << false << false;
    // A changed time alone does not mark the form, so Close asks nothing and the change is not
    // written.
    QTest::newRow("only a time") << "Edit147" << 0 << false << false << false;
    QTest::newRow("yes saves") << "pr1_2_3" << int(QMessageBox::Yes) << false << false << true;
    // "No" closes the window without saving and leaves the mark set, unlike "yes", which clears
    // it.
    QTest::newRow("no") << "au2_6_9" << int(QMessageBox::No) << false << true << false;
    QTest::newRow("cancel") << "pr1_2_3" << int(QMessageBox::Cancel) << true << true << false;
    // Closing the prompt without a choice has to behave as Cancel does: the editor stays open.
    QTest::newRow("dismissed") << "pr1_2_3" << -1 << true << true << false;
}

void TstEditor::closePaths()
{
    QFETCH(QString, changed);
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(bool, modified);
    QFETCH(bool, written);

    if (!changed.isEmpty())
        QTest::keyClicks(edit(changed), "x");
    ShownBox shown;
    // For an answer of 0 nothing is queued, since the row expects no prompt.
    if (answer == -1)
        dismissBox(&shown);
    else if (answer != 0)
        answerBox(QMessageBox::StandardButton(answer), &shown);
    // "Yes" leads on to the save dialog, so a second answer has to follow the first.
    if (answer == QMessageBox::Yes)
        chooseFile(m_folder->filePath("closed.kmd"));

    button("Button3")->click();
    QCOMPARE(kmdtest::pendingAnswers(), 0);
    if (answer != 0) {
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.text, QStringLiteral("Файл не сохранён!\r\nСохранить?"));
    }
    QCOMPARE(m_form->isVisible(), open);
    QCOMPARE(m_form->Modified, modified);
    QCOMPARE(m_folder->exists("closed.kmd"), written);
    // The letter went in behind the default "-", so the saved line is "-x" with a line end on
    // either side.
    if (written)
        QVERIFY(m_folder->read("closed.kmd").contains("\r\n-x\r\n"));
    if (!changed.isEmpty())
        QVERIFY(edit(changed)->text().endsWith('x'));
}

void TstEditor::cancelledSaveFromPromptPromptsAgain()
{
    QTest::keyClicks(edit("pr1_1_1"), "y");
    answerBox(QMessageBox::Yes);
    cancelFileDialog();
    button("Button3")->click();
    // Giving up in the file dialog does not bring the editor back: it closes, with the change
    // unsaved and still marked.
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_form->Modified);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());

    // The same form is shown again, with its text and mark kept, so the next Close has to ask once
    // more.
    m_form->show();
    QCOMPARE(edit("pr1_1_1")->text(), QStringLiteral("-y"));
    ShownBox shown;
    answerBox(QMessageBox::Cancel, &shown);
    button("Button3")->click();
    QCOMPARE(shown.text, QStringLiteral("Файл не сохранён!\r\nСохранить?"));
    QVERIFY(m_form->isVisible());

    // A load reads the whole file, so Close then goes without a question.
    m_folder->write("t.kmd", kmdtest::fixture("editor/all-texts.kmd"));
    KMD_CHECK(loadFrom(m_folder->filePath("t.kmd")));
    button("Button3")->click();
    QVERIFY(!m_form->isVisible());
}

void TstEditor::failedSaveKeepsOldFileAndChanges()
{
    // A write that runs out of room half-way: the file size limit binds root as well.
    KMD_CHECK(saveTo(m_folder->filePath("kept.kmd")));
    // The file as first saved is 1022 bytes long. Each typed letter takes one byte in
    // Windows-1251, so the next save needs 1022 + 600 = 1622 and passes the limit of 1024 set
    // below.
    const QByteArray old = m_folder->read("kept.kmd");
    typeText(edit("pr1_1_1"), QString(600, QChar(u'ж')));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. When it is ignored, the write beyond the limit
    // fails with an error that the editor can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // again afterwards.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    ShownBox error;
    chooseReplacing(m_folder->filePath("kept.kmd"));
    answerBox(QMessageBox::Ok, &error);
    button("Button1")->click();
    // Limit and handler go back before the checks, because a failing check leaves the function and
    // would carry the limit into later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.title, QStringLiteral("Kortelmund"));
    QVERIFY(!error.text.isEmpty());
    QCOMPARE(m_folder->read("kept.kmd"), old);
    QVERIFY(m_form->Modified);
    // The old file is the only one in the folder, so the failed attempt left no partial or
    // temporary file behind.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{"kept.kmd"});

    // Close still asks, since nothing was saved.
    answerBox(QMessageBox::Cancel);
    button("Button3")->click();
    QVERIFY(m_form->isVisible());
}

void TstEditor::failedSaveFromPromptKeepsEditorOpen()
{
    QTest::keyClicks(edit("au1_1_1"), "7");
    ShownBox error;
    // Three windows come in turn: the prompt, the save dialog and the error box. The answers are
    // queued in that order.
    answerBox(QMessageBox::Yes);
    // A folder that does not exist: no privilege makes that writable.
    chooseFile(m_folder->filePath("missing/t.kmd"));
    answerBox(QMessageBox::Ok, &error);
    button("Button3")->click();

    QCOMPARE(kmdtest::pendingAnswers(), 0);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QVERIFY(!error.text.isEmpty());
    // A save that fails keeps the editor open, whereas one cancelled in the file dialog lets it
    // close, as cancelledSaveFromPromptPromptsAgain() shows.
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->Modified);
    QCOMPARE(edit("au1_1_1")->text(), QStringLiteral("-7"));
}

// A name typed into the dialog with its completion list open, then Return: the list goes with the
// dialog instead of staying over the editor.
void TstEditor::typedNameLeavesNoCompletionBehind()
{
    m_folder->write("typed.kmd", kmdtest::fixture("editor/all-texts.kmd"));
    QWidget *list = nullptr;
    kmdtest::whenShown<QFileDialog>([this, &list](QFileDialog *dialog) {
        // Closed whatever happens below, so that a failure ends the test instead of hanging it.
        const std::unique_ptr<QFileDialog, void (*)(QFileDialog *)> closer(dialog,
                                                                           [](QFileDialog *d) {
                                                                               if (d->isVisible())
                                                                                   d->reject();
                                                                           });
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        // The list opens only for a field that has the keyboard.
        dialog->activateWindow();
        QTRY_VERIFY(name->hasFocus());
        name->clear();
        QTest::keyClicks(name, m_folder->filePath("typ"));
        list = name->completer()->popup();
        QTRY_VERIFY(list->isVisible());
        // As the keyboard reaches them: through the open list.
        QTest::keyClicks(QApplication::activePopupWidget(), "ed.kmd");
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : static_cast<QWidget *>(name),
                        Qt::Key_Return);
    });
    button("Button2")->click();
    QCOMPARE(kmdtest::pendingAnswers(), 0);
    QVERIFY(list);
    const QByteArray first = kmdtest::fixture("editor/all-texts.kmd").split('\n').at(1);
    QCOMPARE(edit("pr1_1_1")->text(), kmd::cp1251::decode(first.chopped(1))); // it was loaded
    QCoreApplication::processEvents();
    QVERIFY(!list->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

// Cancels the next file dialog and tells which name it offered.
static void cancelNoting(QString *offered)
{
    // The name is read before the dialog is rejected. It is written through the pointer later,
    // when the dialog shows, so the caller's string has to live until then.
    kmdtest::whenShown<QFileDialog>([offered](QFileDialog *dialog) {
        *offered = dialog->findChild<QLineEdit *>("fileNameEdit")->text();
        dialog->reject();
    });
}

void TstEditor::dialogsRememberTheirOwnNames()
{
    QString offered;
    cancelNoting(&offered);
    button("Button2")->click();
    QCOMPARE(offered, QStringLiteral("kmd.kmd"));

    m_folder->write("mine.kmd", kmdtest::fixture("editor/all-texts.kmd"));
    KMD_CHECK(loadFrom(m_folder->filePath("mine.kmd")));
    cancelNoting(&offered);
    button("Button1")->click();
    // The name the main window opens at first: "Kmd.kmd" would be another file here.
    QCOMPARE(offered, QStringLiteral("kmd.kmd")); // a load leaves the save name alone

    KMD_CHECK(saveTo(m_folder->filePath("copy.kmd")));
    cancelNoting(&offered);
    button("Button1")->click();
    QCOMPARE(offered, QStringLiteral("copy.kmd"));
    cancelNoting(&offered);
    button("Button2")->click();
    QCOMPARE(offered, QStringLiteral("mine.kmd"));

    // A name typed and then cancelled is not what the dialog offers next.
    kmdtest::whenShown<QFileDialog>([](QFileDialog *dialog) {
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText("abandoned.kmd");
        dialog->reject();
    });
    button("Button1")->click();
    cancelNoting(&offered);
    button("Button1")->click();
    QCOMPARE(offered, QStringLiteral("copy.kmd"));
    QCOMPARE(kmdtest::pendingAnswers(), 0);
}

// A paste cut down to the text the field held before leaves the guard nothing to let through
// later: a text that a load puts into the field next, and a paste of a control character after
// it, are checked as ever.
void TstEditor::refusalLeavesNothingBehind()
{
    QLineEdit *target = edit("pr1_2_3");
    target->setFocus();
    editor::FieldGuard::setTextAsIs(target, QStringLiteral("\x01")); // as a file held it
    target->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("日"));
    QTest::keySequence(target, QKeySequence::Paste);
    QCOMPARE(target->text(), QStringLiteral("\x01"));

    editor::FieldGuard::setTextAsIs(target, QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("\x01"));
    QTest::keySequence(target, QKeySequence::Paste);
    QCOMPARE(target->text(), QString());
    QVERIFY(kmdtest::withoutIsolates(m_form->findChild<QLabel *>("refusedNote")->text())
                .contains(QStringLiteral("U+0001")));
}

void TstEditor::refusedCharacters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("paste"); // else typed
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("named"); // in the note; empty when nothing was refused

    QTest::newRow("pasted line break") << "pr1_1_1" << true << "Матан\r\nауд"
                                       << "-Матанауд"
                                       << "перевод строки";
    QTest::newRow("pasted tab in a type") << "tip2_4_2" << true << "лек\tция"
                                          << "-лекция"
                                          << "табуляция";
    QTest::newRow("pasted ctrl-z") << "au1_6_9" << true
                                   << "1\x1A"
                                      "2"
                                   << "-12"
                                   << "U+001A";
    // The edge of the control characters: U+001F is the last of them, U+0020 (a space) is text.
    QTest::newRow("pasted U+001F") << "pr2_3_4" << true
                                   << "a\x1F"
                                      "b"
                                   << "-ab"
                                   << "U+001F";
    QTest::newRow("pasted space") << "tip1_2_3" << true << "a b"
                                  << "-a b" << QString();
    QTest::newRow("typed kanji") << "au2_1_1" << false << "ab日"
                                 << "-ab"
                                 << "«日»";
    QTest::newRow("kanji in a time") << "Edit145" << true << "8日:00"
                                     << "---8:00"
                                     << "«日»";
    QTest::newRow("euro and yo are savable") << "pr1_1_1" << true << "€ Ёж"
                                             << "-€ Ёж" << QString();
}

void TstEditor::refusedCharacters()
{
    QFETCH(QString, field);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QFETCH(QString, named);

    QLineEdit *target = edit(field) ? edit(field) : combo(field)->lineEdit();
    target->setFocus();
    target->end(false);
    if (paste) {
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(target, QKeySequence::Paste);
    } else {
        typeText(target, input);
    }
    QCOMPARE(target->text(), kept);

    const QString note = m_form->findChild<QLabel *>("refusedNote")->text();
    if (named.isEmpty()) {
        QCOMPARE(note, QString());
    } else {
        QVERIFY2(kmdtest::withoutIsolates(note).contains(named), qPrintable(note));
        QTRY_COMPARE(QToolTip::text(), note);
    }

    // Whatever the field now shows is what the file gets.
    KMD_CHECK(saveTo(m_folder->filePath("typed.kmd")));
    target->setText("?");
    KMD_CHECK(loadFrom(m_folder->filePath("typed.kmd")));
    QCOMPARE(target->text(), kept);
}

void TstEditor::loadedTextStaysAsReadWhileEdited()
{
    // The fixture's room of numerator Monday lesson 9 holds a tab, which typing could not add.
    const QByteArray original = kmdtest::fixture("editor/all-texts.kmd");
    m_folder->write("tab.kmd", original);
    KMD_CHECK(loadFrom(m_folder->filePath("tab.kmd")));
    QLineEdit *room = edit("au1_1_9");
    QCOMPARE(room->text(), QStringLiteral("108\tb"));

    room->setFocus();
    room->end(false);
    // The tab in the loaded text stays, while the one in the pasted text is dropped, so only the c
    // is added.
    QGuiApplication::clipboard()->setText("\tc");
    QTest::keySequence(room, QKeySequence::Paste);
    QCOMPARE(room->text(), QStringLiteral("108\tbc"));
    QVERIFY(m_form->findChild<QLabel *>("refusedNote")->text().contains("табуляция"));
    QVERIFY(m_form->Modified);

    KMD_CHECK(saveTo(m_folder->filePath("tab2.kmd")));
    QByteArray expected = original;
    // The line ends are part of the pattern, so only a line that ends in this text is changed. All
    // other bytes have to equal the original.
    expected.replace("108\tb\r\n", "108\tbc\r\n");
    QCOMPARE(m_folder->read("tab2.kmd"), expected);
}

void TstEditor::typedTypeStaysAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // the key that ends the typing
    // Each row invites a list to interfere: by matching in another case, by completing the start
    // of a word, or by choosing an item on Enter. The key matters because leaving the box and
    // pressing Enter are separate occasions for that.
    QTest::newRow("capital lecture, Tab") << QStringLiteral("Лекция") << int(Qt::Key_Tab);
    QTest::newRow("capital lecture, Enter") << QStringLiteral("Лекция") << int(Qt::Key_Return);
    QTest::newRow("lab in capitals, Tab") << QStringLiteral("ЛАБА") << int(Qt::Key_Tab);
    QTest::newRow("lecture and a blank") << QStringLiteral("лекция ") << int(Qt::Key_Tab);
    QTest::newRow("start of lab") << QStringLiteral("лаб") << int(Qt::Key_Tab);
    QTest::newRow("first letter of two items") << QStringLiteral("л") << int(Qt::Key_Tab);
    QTest::newRow("first letter, Enter") << QStringLiteral("л") << int(Qt::Key_Return);
    QTest::newRow("other word") << QStringLiteral("семинар") << int(Qt::Key_Return);
}

// The type list only offers words: what is typed, in whatever case, is what the box holds when
// the user moves on (no list item takes its place or completes it), and what the file gets.
void TstEditor::typedTypeStaysAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QComboBox *type = combo("tip1_2_4");
    // Typed as a user types: into the active window, where the box has the keyboard.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    type->setFocus();
    QTRY_VERIFY(type->lineEdit()->hasFocus());
    // Removes the default "-", so that the box holds just the typed text and could match an item
    // of the list.
    type->lineEdit()->selectAll();
    QTest::keyClick(type->lineEdit(), Qt::Key_Backspace);
    typeText(type->lineEdit(), typed);
    // Checked before the ending key as well, which tells completion during typing from a
    // replacement made by Tab or Enter.
    QCOMPARE(type->lineEdit()->text(), typed);
    QTest::keyClick(type->lineEdit(), Qt::Key(key));
    QCOMPARE(type->currentText(), typed);
    // Without this, a Tab that stayed in the box would not have tested what happens on leaving it.
    if (key == Qt::Key_Tab)
        QVERIFY(!type->hasFocus());

    KMD_CHECK(saveTo(m_folder->filePath("typed.kmd")));
    const QList<QByteArray> lines = m_folder->read("typed.kmd").split('\n');
    QByteArray bytes;
    QVERIFY(kmd::cp1251::encode(typed, &bytes));
    QCOMPARE(lines.at(2 + 3 * (9 + 3)), bytes + '\r'); // numerator Tuesday lesson 4
}

void TstEditor::fieldsHaveSpokenNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("subject") << "pr1_1_3"
                             << "Числитель, понедельник, 3-я пара, предмет";
    QTest::newRow("type") << "tip2_6_9"
                          << "Знаменатель, суббота, 9-я пара, тип";
    QTest::newRow("room") << "au1_3_5"
                          << "Числитель, среда, 5-я пара, аудитория";
    QTest::newRow("first start time") << "Edit145"
                                      << "Время начала, 1-я пара";
    // The object names of the times jump from Edit150 to Edit223 after the sixth, so the number in
    // a name does not tell the lesson.
    QTest::newRow("seventh start time") << "Edit223"
                                        << "Время начала, 7-я пара";
}

// What a screen reader says for a field: the name the accessibility interface gives the text box
// that has the keyboard (within a type box, its text box; on Linux a combo box itself is named by
// its text).
void TstEditor::fieldsHaveSpokenNames()
{
    QFETCH(QString, field);
    QFETCH(QString, spoken);
    QWidget *widget = m_form->findChild<QWidget *>(field);
    QVERIFY(widget);
    // The keyboard focus a reader follows is in the text box within the type box, so that is the
    // widget asked for its name.
    if (auto *type = qobject_cast<QComboBox *>(widget))
        widget = type->lineEdit();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), spoken);
}

void TstEditor::everyFieldHasItsOwnSpokenName()
{
    QSet<QString> names;
    // The search goes through all levels and so finds the text boxes inside the type boxes too.
    const QList<QLineEdit *> fields = m_form->findChildren<QLineEdit *>();
    for (QLineEdit *edit : fields) {
        const QString name = QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(edit->objectName()));
        names.insert(name);
    }
    // 108 subjects, 108 types, 108 rooms and nine times make 333. The set drops duplicates, so an
    // equal size means that no two fields share a name.
    QCOMPARE(fields.size(), 333);
    QCOMPARE(names.size(), 333);
}

QTEST_MAIN(TstEditor)
#include "tst_editor.moc"
