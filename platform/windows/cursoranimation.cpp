#include "platform/cursoranimation.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryFile>
#include <QWindow>

#include <windows.h>

namespace platform {

namespace {

void putWord(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void putDword(QByteArray &out, quint32 value)
{
    putWord(out, quint16(value & 0xffff));
    putWord(out, quint16(value >> 16));
}

void putChunk(QByteArray &out, const char *id, const QByteArray &data)
{
    out.append(id, 4);
    putDword(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2)
        out.append('\0');
}

// One frame as a cursor file: a directory of one entry with the hot spot, then the picture as a
// 32-bit bitmap with its alpha, bottom row first, and the transparency mask.
QByteArray cursorFile(const QImage &frame, QPoint hotSpot)
{
    const QImage pixels = frame.convertToFormat(QImage::Format_ARGB32);
    const int w = pixels.width();
    const int h = pixels.height();
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray bitmap;
    putDword(bitmap, 40); // BITMAPINFOHEADER
    putDword(bitmap, quint32(w));
    putDword(bitmap, quint32(2 * h)); // the colours and the mask, one above the other
    putWord(bitmap, 1);
    putWord(bitmap, 32);
    for (int i = 0; i < 6; ++i)
        putDword(bitmap, 0);
    for (int y = h - 1; y >= 0; --y)
        bitmap.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), 4 * w);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        bitmap.append(row);
    }

    QByteArray file;
    putWord(file, 0);
    putWord(file, 2); // a cursor
    putWord(file, 1);
    file.append(char(w < 256 ? w : 0));
    file.append(char(h < 256 ? h : 0));
    file.append('\0');
    file.append('\0');
    putWord(file, quint16(hotSpot.x()));
    putWord(file, quint16(hotSpot.y()));
    putDword(file, quint32(bitmap.size()));
    putDword(file, 22); // the bitmap follows the directory
    file.append(bitmap);
    return file;
}

// An animated cursor file (RIFF "ACON"): a header, each frame's time in sixtieths of a second,
// and the frames.
QByteArray animatedCursorFile(const QList<QImage> &frames, QPoint hotSpot,
                              const QList<int> &delaysMs)
{
    const quint32 n = quint32(frames.size());
    QByteArray header;
    putDword(header, 36);
    putDword(header, n); // frames
    putDword(header, n); // steps, one frame each
    for (int i = 0; i < 4; ++i)
        putDword(header, 0); // size and colours come from the frames
    putDword(header, 10);    // default rate, overridden by the rates below
    putDword(header, 1);     // the frames are cursor files

    QByteArray rates;
    for (int ms : delaysMs)
        putDword(rates, quint32(qMax(1, (ms * 60 + 500) / 1000)));

    QByteArray list("fram");
    for (const QImage &frame : frames)
        putChunk(list, "icon", cursorFile(frame, hotSpot));

    QByteArray body("ACON");
    putChunk(body, "anih", header);
    putChunk(body, "rate", rates);
    putChunk(body, "LIST", list);
    QByteArray riff;
    putChunk(riff, "RIFF", body);
    return riff;
}

// The system reads animated cursors from files only.
HCURSOR loadAnimatedCursor(const QByteArray &contents)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kmd-cursor-XXXXXX.ani"));
    if (!file.open() || file.write(contents) != contents.size() || !file.flush())
        return nullptr;
    file.close();
    return LoadCursorFromFileW(reinterpret_cast<LPCWSTR>(file.fileName().utf16()));
}

} // namespace

// Qt sets the window's arrow when the pointer enters; the system then asks the window for its
// pointer at every move (WM_SETCURSOR), and where the window would show the plain arrow this
// answers with the animation.
struct CursorAnimation::Native : QAbstractNativeEventFilter
{
    HCURSOR cursor = nullptr;
    QList<QPointer<QWindow>> windows;

    static bool showsPlainArrow(const QWindow *window)
    {
        return !QGuiApplication::overrideCursor() && window->cursor().shape() == Qt::ArrowCursor;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message != WM_SETCURSOR || LOWORD(msg->lParam) != HTCLIENT)
            return false;
        for (const QPointer<QWindow> &window : std::as_const(windows)) {
            if (window && HWND(window->winId()) == msg->hwnd && showsPlainArrow(window)) {
                SetCursor(cursor);
                *result = TRUE;
                return true;
            }
        }
        return false;
    }
};

CursorAnimation::CursorAnimation(const QList<QImage> &frames, QPoint hotSpot,
                                 const QList<int> &delaysMs)
{
    if (frames.isEmpty() || frames.size() != delaysMs.size() || !QCoreApplication::instance())
        return;
    const HCURSOR cursor = loadAnimatedCursor(animatedCursorFile(frames, hotSpot, delaysMs));
    if (!cursor)
        return;
    m_native = std::make_unique<Native>();
    m_native->cursor = cursor;
    QCoreApplication::instance()->installNativeEventFilter(m_native.get());
}

CursorAnimation::~CursorAnimation()
{
    if (!m_native)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_native.get());
    DestroyCursor(m_native->cursor);
}

bool CursorAnimation::isValid() const
{
    return m_native && m_native->cursor;
}

void CursorAnimation::showOn(QWindow *window) const
{
    if (!isValid() || !window || !window->handle())
        return;
    m_native->windows.removeAll(QPointer<QWindow>());
    if (!m_native->windows.contains(window))
        m_native->windows.append(window);
    POINT pointer{};
    if (GetCursorPos(&pointer) && WindowFromPoint(pointer) == HWND(window->winId())
        && Native::showsPlainArrow(window))
        SetCursor(m_native->cursor);
}

void CursorAnimation::release(QWindow *window) const
{
    if (m_native)
        m_native->windows.removeAll(QPointer<QWindow>(window));
}

} // namespace platform
