/*
 * Checks that the cp1251 functions turn bytes into characters and back without loss, and that they
 * refuse or replace what has no byte. One test sends all 256 byte values through decoding and both
 * encoders, which shows that the functions agree with each other. The character table then ties
 * single bytes to known Unicode values, which agreement alone would not prove. The lesson type
 * words are compared with bytes written out as hex, since those bytes are what stands in the file.
 */
#include "timetable/cp1251.h"
#include "timetable/tpara.h"

#include <QSet>
#include <QtTest>

using namespace kmd;

class TestCp1251 : public QObject
{
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void characters_data();
    void characters();
    void typeWordsAreTheFileBytes_data();
    void typeWordsAreTheFileBytes();
    void unencodableText();
};

void TestCp1251::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = cp1251::decode(all);
    QCOMPARE(text.size(), 256);
    // 256 different characters mean that no two bytes share one; otherwise encoding could not give
    // both back.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    for (int b = 0; b < 256; ++b) {
        QCOMPARE(text[b], cp1251::toUnicode(uchar(b)));
        QVERIFY(cp1251::canEncode(text[b]));
    }
    QByteArray back;
    QVERIFY(cp1251::encode(text, &back));
    QCOMPARE(back, all);
    QCOMPARE(cp1251::encodeLossy(text), all);
}

void TestCp1251::characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("ASCII") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("Dje") << 0x80 << 0x0402;
    QTest::newRow("euro") << 0x88 << 0x20AC;
    // The code page assigns nothing to 0x98. Mapping it to U+0098 keeps the table complete, so
    // such a byte survives reading and writing.
    QTest::newRow("undefined 0x98") << 0x98 << 0x0098;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("Io") << 0xA8 << 0x0401;
    QTest::newRow("io") << 0xB8 << 0x0451;
    QTest::newRow("numero") << 0xB9 << 0x2116;
    QTest::newRow("A") << 0xC0 << 0x0410;
    QTest::newRow("ya small") << 0xFF << 0x044F;
}

void TestCp1251::characters()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(cp1251::toUnicode(uchar(byte)).unicode(), char16_t(unicode));
    // The char cast wraps values above 127, but keeps the bit pattern, which is what is compared.
    QCOMPARE(cp1251::encodeLossy(QString(QChar(unicode))), QByteArray(1, char(byte)));
}

void TestCp1251::typeWordsAreTheFileBytes_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("lecture") << TypeLecture << QStringLiteral("лекция")
                             << QByteArray("EBE5EAF6E8FF");
    QTest::newRow("lab") << TypeLab << QStringLiteral("лаба") << QByteArray("EBE0E1E0");
    QTest::newRow("exercise") << TypeExercise << QStringLiteral("упр") << QByteArray("F3EFF0");
    QTest::newRow("none") << TypeNone << QStringLiteral("-") << QByteArray("2D");
}

void TestCp1251::typeWordsAreTheFileBytes()
{
    QFETCH(QByteArray, word);
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);
    QCOMPARE(word, QByteArray::fromHex(hex));
    QCOMPARE(cp1251::decode(word), text);
    QCOMPARE(cp1251::encodeLossy(text), word);
}

void TestCp1251::unencodableText()
{
    const QString text = QStringLiteral("Текст 中 €");
    QVERIFY(!cp1251::canEncode(QChar(0x4E2D)));
    QByteArray out("untouched");
    QVERIFY(!cp1251::encode(text, &out));
    // A failed encode leaves the caller's buffer alone instead of handing over the part before the
    // bad character.
    QCOMPARE(out, QByteArray("untouched"));
    // The lossy form puts one "?" for the Chinese character and keeps the rest, the euro sign as
    // 0x88 included.
    QCOMPARE(cp1251::encodeLossy(text), QByteArray("\xD2\xE5\xEA\xF1\xF2 ? \x88"));
    // Half of a surrogate pair has no byte either.
    QVERIFY(!cp1251::canEncode(QChar(0xD83D)));
}

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
