// An exported document opened in a real browser: the Russian texts arrive as written, and
// markup typed into a timetable stays text.

#include "export/htmldocument.h"
#include "timetable/cp1251.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <unistd.h>

namespace {

// Timetable texts are windows-1251 bytes, while the literals in this source are UTF-8, so each
// Russian text is converted before it goes into a cell.
QByteArray cp(const char *utf8)
{
    return kmd::cp1251::encodeLossy(QString::fromUtf8(utf8));
}

const QString Chromium = QStringLiteral("/usr/bin/chromium");

} // namespace

class TestExportBrowser : public QObject
{
    Q_OBJECT
private slots:
    void browserShowsTextsAsWritten();
};

void TestExportBrowser::browserShowsTextsAsWritten()
{
    if (!QFile::exists(Chromium))
        QSKIP("Chromium is not installed (/usr/bin/chromium); the browser check is skipped");

    kmd::Timetable t;
    t.times[0] = "8.00";
    // The two cells share day 1 and lesson 1 and differ only in the first index, the week, so that
    // lesson is shown with both halves.
    t.grid.at(1, 1, 1) = {cp("Физика"), cp("лекция"), "301", 0};
    // Unescaped, "<B & D" would be parsed as the start of a B element, which makes this subject a
    // probe for escaping.
    t.grid.at(2, 1, 1) = {"C<B & D", cp("упр"), "215", 0};

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath("plan.html");
    {
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One lesson, both weeks, Monday only. The enclosing block closes the file, so its
        // buffered bytes are on disk before the browser reads them.
        f.write(kmd::writeHtmlDocument(t, 1, 0, {true, false, false, false, false, false}));
    }

    // The profile lies in the temporary folder, so the run neither touches nor depends on the
    // user's own.
    QStringList args{"--headless",
                     "--disable-gpu",
                     "--no-first-run",
                     "--disable-background-networking",
                     "--disable-component-update",
                     "--disable-sync",
                     "--user-data-dir=" + dir.filePath("profile")};
    if (geteuid() == 0)
        args << "--no-sandbox"; // Chromium refuses to start as root otherwise
    args << "--dump-dom" << QUrl::fromLocalFile(page).toString();

    QProcess chromium;
    chromium.setProcessChannelMode(QProcess::SeparateChannels);
    chromium.start(Chromium, args);
    QVERIFY2(chromium.waitForStarted(), qPrintable(chromium.errorString()));
    if (!chromium.waitForFinished(90000)) {
        chromium.kill();
        chromium.waitForFinished();
        QFAIL("Chromium did not finish");
    }
    // The dumped DOM is UTF-8 whatever the page's encoding, so the Russian texts match only if the
    // browser decoded the page correctly.
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    QVERIFY2(dom.contains("<table"),
             qPrintable(QString::fromLocal8Bit(chromium.readAllStandardError())));

    for (const char *text : {"Расписание", "Физика", "лекция", "Числ.", "Знам.", "ПН", "упр"})
        QVERIFY2(dom.contains(QString::fromUtf8(text)), text);
    // As text the subject is serialised escaped; as markup it would have become a <b> element.
    QVERIFY(dom.contains("<td>C&lt;B &amp; D</td>"));
    // The parser lower-cases tag names, hence "<b" here for the "<B" typed above. The space or ">"
    // after it keeps "<body" from matching.
    QVERIFY(!dom.contains("<b ") && !dom.contains("<b>"));
}

QTEST_GUILESS_MAIN(TestExportBrowser)
#include "tst_exportbrowser.moc"
