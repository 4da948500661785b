// Pictures at start: PNG files, the program's and Qt's own, are read without loading any
// image-format plugin of the system, and other pictures still find theirs.

#include "app/programsetup.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMenuBar>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool probeLoaded()
{
    return qEnvironmentVariableIsSet("KMD_PROBE_PLUGIN_LOADED");
}

// A 3 x 2 picture with a transparent pixel, as a PNG file and, without its alpha, as a
// Windows bitmap, written here byte for byte: Qt's image writer would itself load the plugins.
const char *const samplePng
    = "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAHUlEQVR4nGPgOiH3/xcDw38g+s/"
      "AyMT8HwQYgAAAkuAK6O9ZuEMAAAAASUVORK5CYII=";
const char *const sampleBmp
    = "Qk1OAAAAAAAAADYAAAAoAAAAAwAAAAIAAAABABgAAAAAABgAAAATCwAAEwsAAAAAAAAAAAAAAwIB"
      "////AAAAAAAAHsgKAAD6/wAAAAAA";
const QRgb samplePixels[2][3]
    = {{qRgba(10, 200, 30, 255), qRgba(250, 0, 0, 255), qRgba(0, 0, 255, 255)},
       {qRgba(1, 2, 3, 255), qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0)}};

bool write(const QString &path, const char *base64)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromBase64(base64)) > 0;
}

// Compares the picture with the sample, alpha included or left out.
bool isSample(const QImage &image, bool withAlpha)
{
    if (image.size() != QSize(3, 2))
        return false;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const QRgb want = samplePixels[y][x];
            const QRgb got = image.pixel(x, y);
            if (withAlpha ? got != want : (got & 0xFFFFFF) != (want & 0xFFFFFF))
                return false;
        }
    return true;
}
} // namespace

class TestPngReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pngIsReadWithoutThePlugins_data();
    void pngIsReadWithoutThePlugins();
    void qtsOwnIconsLoadNoPlugin();
    void otherPicturesStillFindTheirPlugins();

private:
    QTemporaryDir m_dir;
};

void TestPngReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(write(m_dir.filePath("sample.png"), samplePng));
    // A picture of another kind under a PNG name.
    QVERIFY(write(m_dir.filePath("bitmap.png"), sampleBmp));
    QVERIFY(!probeLoaded());
}

void TestPngReader::pngIsReadWithoutThePlugins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asIcon");
    QTest::newRow("file, as a pixmap") << "sample.png" << false;
    QTest::newRow("file, as an icon") << "sample.png" << true;
    QTest::newRow("resource") << ":/icons/tray.png" << false;
    QTest::newRow("resource, as an icon") << ":/icons/app-32.png" << true;
}

void TestPngReader::pngIsReadWithoutThePlugins()
{
    QFETCH(QString, name);
    QFETCH(bool, asIcon);
    const QString path = name.startsWith(':') ? name : m_dir.filePath(name);
    const QIcon icon(path);
    const QImage image
        = asIcon ? icon.pixmap(icon.availableSizes().value(0)).toImage() : QPixmap(path).toImage();
    QVERIFY(!image.isNull());
    if (name.startsWith("sample"))
        QVERIFY(isSample(image.convertToFormat(QImage::Format_ARGB32), true));
    QCOMPARE(QImageReader(path).format(), QByteArray("png"));
    QVERIFY(!probeLoaded());
}

// The menu bar's extension button takes its picture from Qt's own resources when it is made.
void TestPngReader::qtsOwnIconsLoadNoPlugin()
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("Файл"));
    QVERIFY(!probeLoaded());
}

void TestPngReader::otherPicturesStillFindTheirPlugins()
{
    const QImage bitmap(m_dir.filePath("bitmap.png"));
    QVERIFY(isSample(bitmap, false));
    // Qt's usual search ran for the bitmap: it asked the plugins, so the probe was loaded and the
    // checks above could have seen it.
    QVERIFY(probeLoaded());
}

int main(int argc, char *argv[])
{
    // The probe plugin's folder is put on the plugin path the way the system's folders are.
    qputenv("QT_PLUGIN_PATH", KMD_PROBE_PLUGIN_DIR);
    qunsetenv("KMD_PROBE_PLUGIN_LOADED");
    const auto app = makeApplication(argc, argv);
    Q_INIT_RESOURCE(kmd_assets);
    TestPngReader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pngreader.moc"
