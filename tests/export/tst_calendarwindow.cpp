// The calendar export window writing a file far too large to write in a moment: a progress bar
// comes up, the window keeps answering while the file is written on a thread of its own, and the
// cancel leaves no file behind (an earlier file stays as it was); a finished export over an
// earlier one says how many of its lessons it took off.

#include "export/calendarexport.h"
#include "modalanswer.h"
#include "testfolder.h"
#include "timetable/cp1251.h"
#include "windowtest.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The numerator Monday's first lesson holds `subjectMiB` MiB of Cyrillic words.
kmd::Timetable timetable(int subjectMiB, bool chemistry = true)
{
    kmd::Timetable t;
    for (kmd::TPara &p : t.grid.cells())
        p = {"-", "-", "-", 0};
    t.times.fill("8.00");
    QByteArray subject(qsizetype(subjectMiB) << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < subject.size(); ++i)
        subject[i] = char(i % 64 == 63 ? ' ' : 0xE0 + i % 26);
    t.grid.at(1, 1, 1) = {subjectMiB ? subject : QByteArray("Физика"), "лекция", "301", 0};
    if (chemistry)
        t.grid.at(1, 1, 2) = {kmd::cp1251::encodeLossy(QStringLiteral("Химия")), "лаба", "1", 0};
    return t;
}

QProgressDialog *progressShown()
{
    auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    return progress && progress->isVisible() ? progress : nullptr;
}

} // namespace

class TestCalendarWindow : public kmdtest::WindowTest
{
    Q_OBJECT
private slots:
    void cancelLeavesNoFile_data();
    void cancelLeavesNoFile();
    void answersAnEarlierExport();

private:
    // Runs an export of `t` to `path` from the window; `whileWriting` runs once the progress bar
    // is up. Returns the window's word on the result.
    QString exportTo(const kmd::Timetable &t, const QString &path, bool replacing,
                     const std::function<void(QProgressDialog *)> &whileWriting = {});
};

QString TestCalendarWindow::exportTo(const kmd::Timetable &t, const QString &path, bool replacing,
                                     const std::function<void(QProgressDialog *)> &whileWriting)
{
    CalendarExportDialog dialog{QIcon()};
    dialog.setSource(t, 0, kmd::Lessons);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return QStringLiteral("not shown");
    // Two years of numerator Mondays.
    dialog.findChild<QDateEdit *>(QStringLiteral("termFirst"))->setDate(QDate(2024, 9, 2));
    dialog.findChild<QDateEdit *>(QStringLiteral("termLast"))->setDate(QDate(2026, 8, 31));
    if (replacing)
        kmdtest::acceptFileDialogReplacing(path);
    else
        kmdtest::acceptFileDialog(path);
    if (whileWriting) {
        auto *poll = new QTimer(&dialog);
        connect(poll, &QTimer::timeout, &dialog, [poll, whileWriting] {
            if (QProgressDialog *progress = progressShown()) {
                poll->stop();
                whileWriting(progress);
            }
        });
        poll->start(10);
    }
    dialog.findChild<QPushButton *>(QStringLiteral("exportButton"))->click();
    return dialog.findChild<QLabel *>(QStringLiteral("result"))->text();
}

void TestCalendarWindow::cancelLeavesNoFile_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("new name") << false;
    QTest::newRow("over an earlier export") << true;
}

void TestCalendarWindow::cancelLeavesNoFile()
{
    QFETCH(bool, earlier);
    kmdtest::TestFolder folder;
    const QString path = folder.filePath(QStringLiteral("term.ics"));
    const QByteArray before = "BEGIN:VCALENDAR\r\nPRODID:-//Kortelmund//Kortelmund 2.2//RU\r\n"
                              "END:VCALENDAR\r\n";
    if (earlier)
        folder.write(QStringLiteral("term.ics"), before);

    // Over a gigabyte: the bar comes, moves on while the window answers, and is cancelled.
    int ticks = 0;
    int firstValue = -1, laterValue = -1;
    const QString said = exportTo(timetable(16), path, earlier, [&](QProgressDialog *progress) {
        auto *clock = new QTimer(progress);
        connect(clock, &QTimer::timeout, progress, [&, progress, clock] {
            ++ticks;
            if (firstValue < 0)
                firstValue = progress->value();
            if (progress->value() > firstValue && ticks >= 5) {
                clock->stop();
                laterValue = progress->value();
                // The user's press on the bar's own button.
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            }
        });
        clock->start(20);
    });
    QVERIFY2(laterValue > firstValue,
             qPrintable(QStringLiteral("%1 %2").arg(firstValue).arg(laterValue)));
    QVERIFY(ticks >= 5); // the window's own timers ran while the file was written
    QCOMPARE(said, QStringLiteral("Экспорт отменён, файл не записан."));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             earlier ? QStringList{"term.ics"} : QStringList());
    if (earlier)
        QCOMPARE(folder.read(QStringLiteral("term.ics")), before);
}

void TestCalendarWindow::answersAnEarlierExport()
{
    kmdtest::TestFolder folder;
    const QString path = folder.filePath(QStringLiteral("term.ics"));
    // 52 numerator Mondays, two lessons each.
    QCOMPARE(exportTo(timetable(0), path, false), QStringLiteral("Записано занятий: 104."));
    QCOMPARE(exportTo(timetable(0, false), path, true),
             QStringLiteral("Записано занятий: 52. Отменено занятий прежнего экспорта: 52."));
    const QByteArray file = folder.read(QStringLiteral("term.ics"));
    QCOMPARE(file.count("STATUS:CANCELLED"), 52);
    QCOMPARE(file.count("BEGIN:VEVENT"), 104);
}

QTEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
