#include "app/pngreader.h"

#include <QImage>
#include <QImageReader>

namespace {

// Set while Qt's own reader reads for this plugin: the reader looks for a plugin for "png" first
// and would find this one again.
thread_local bool insideBuiltInRead = false;

bool holdsPng(QIODevice *device)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return device && device->isReadable() && device->peek(signature.size()) == signature;
}

class PngHandler : public QImageIOHandler
{
public:
    bool canRead() const override
    {
        if (m_read || !holdsPng(device()))
            return false;
        setFormat("png");
        return true;
    }

    // One picture per file, as Qt's own PNG reader gives it.
    bool read(QImage *image) override
    {
        if (m_read || !image)
            return false;
        m_read = true;
        insideBuiltInRead = true;
        QImageReader reader(device(), "png");
        reader.setAutoDetectImageFormat(false);
        const bool done = reader.read(image);
        insideBuiltInRead = false;
        return done;
    }

private:
    bool m_read = false;
};

} // namespace

QImageIOPlugin::Capabilities PngReaderPlugin::capabilities(QIODevice *device,
                                                           const QByteArray &format) const
{
    if (insideBuiltInRead || (!format.isEmpty() && format != "png"))
        return {};
    if (!device)
        return format == "png" ? CanRead : Capabilities{};
    return holdsPng(device) ? CanRead : Capabilities{};
}

QImageIOHandler *PngReaderPlugin::create(QIODevice *device, const QByteArray &format) const
{
    auto *handler = new PngHandler;
    handler->setDevice(device);
    handler->setFormat(format.isEmpty() ? QByteArray("png") : format);
    return handler;
}
