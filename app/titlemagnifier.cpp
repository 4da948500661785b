#include "app/titlemagnifier.h"

#include "app/hittest.h"
#include "app/mainlayout.h"
#include "platform/mousecontrol.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX // keeps std::min and std::max usable
#endif
#include <windows.h>
#endif

namespace {

struct ProfileRow
{
    quint32 colour; // 0x00BBGGRR
    int cellHeight; // ascent plus descent, internal leading included
    int topOffset;  // added to TitleTop
};

// Indexed by the distance between a letter and the hovered one; the last row is the rest state.
constexpr ProfileRow profile[] = {
    {0x0000FF00, 62, -22}, {0x0000C800, 57, -17}, {0x00009600, 52, -12}, {0x00006400, 48, -8},
    {0x00003200, 45, -5},  {0x00000000, 42, -2},  {0x00000000, 38, 0},
};
constexpr int restRow = int(std::size(profile)) - 1;

// Controls that have no mouse-move handling at all: a move over them leaves the readout and the
// letters as they are.
const char *const unboundControls[] = {
    "fs1",     "glLabel1", "Label36",        "Label46",        "Button1",  "Panel9",   "Panel20",
    "Panel21", "Panel34",  "Panel39",        "Panel44",        "ToolBar1", "sb1",      "sb2",
    "sb3",     "sb4",      "RxSpeedButton2", "RxSpeedButton1", "Button12", "Button13",
};

// Controls without a window of their own besides labels: they share the window's surface, so a
// press on them drags the window like its free spots.
const char *const windowlessControls[] = {"fs1", "Shape1"};

// Qt's pixel size is the em size, which leaves out the internal leading that the profile's heights
// include: the largest pixel size whose line is no taller than the cell keeps the letters' sizes.
int pixelSizeForCell(QFont font, int cellHeight)
{
    const auto lineHeight = [&font](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).height();
    };
    // Every size measured loads a font of its own, so sizes are measured only where the answer
    // may lie. The unrounded line grows in exact proportion to the size; it is taken from the
    // captions' size, whose font the window loads anyway. The rounded line, the sum of the
    // rounded ascent and descent, lies less than a pixel from it (a tenth more for the scaling).
    font.setPixelSize(mainlayout::CaptionFontHeight);
    const qreal perPixel
        = std::max(QFontMetricsF(font).height(), qreal(1)) / mainlayout::CaptionFontHeight;
    const auto mayFit = [&](int size) { return size * perPixel - 1.1 <= cellHeight; };
    int size = std::max(1, int(cellHeight / perPixel));
    while (size < cellHeight && mayFit(size + 1) && lineHeight(size + 1) <= cellHeight)
        ++size;
    while (size > 1 && lineHeight(size) > cellHeight)
        --size;
    // A family that does not grow in proportion (one made of bitmap sizes) is measured upwards.
    font.setPixelSize(size);
    if (std::abs(QFontMetricsF(font).height() - size * perPixel) > 0.05) {
        while (size < cellHeight && lineHeight(size + 1) <= cellHeight)
            ++size;
    }
    return size;
}

} // namespace

std::function<bool(QWindow *)> TitleMagnifier::startSystemMove
    = [](QWindow *window) { return window && window->startSystemMove(); };

struct TitleMagnifier::Private
{
    enum class Kind { Bound, Unbound, Letter };

    QWidget *form = nullptr;
    QWidget *client = nullptr;
    std::array<QLabel *, 10> letters{};
    std::function<void(const QString &)> setReadout;
    TMouseControl *mouse = nullptr;
    const quint8 *titleTop = nullptr;
    bool refreshOnce = true;
    // What each letter shows now (profile row, top), so a move that changes nothing costs
    // nothing; -1 until the letter first leaves its design look.
    std::array<int, 10> shownRow{};
    std::array<int, 10> shownTop{};
    // The pixel size of each profile row, worked out for the letters' font when the row is
    // first shown (0 until then): measuring every row would lengthen the window's start.
    QFont letterFont = QFont();
    std::array<int, std::size(profile)> pixelSizes{};

    int pixelSize(int row)
    {
        if (!pixelSizes[row])
            pixelSizes[row] = pixelSizeForCell(letterFont, profile[row].cellHeight);
        return pixelSizes[row];
    }

    int letterIndex(const QObject *w) const
    {
        for (int i = 0; i < int(letters.size()); ++i)
            if (letters[i] == w)
                return i;
        return -1;
    }

    // Qt's own helper widgets inside a control (a tool bar's extension button, a status bar's
    // grip) carry no name and belong to the control around them.
    Kind kindOf(const QWidget *w) const
    {
        while (w && w != form && w != client && w->objectName().isEmpty())
            w = w->parentWidget();
        if (!w || w == form || w == client)
            return Kind::Bound;
        if (letterIndex(w) >= 0)
            return Kind::Letter;
        for (const char *name : unboundControls)
            if (w->objectName() == QLatin1String(name))
                return Kind::Unbound;
        return Kind::Bound;
    }

    bool isDragSpot(const QWidget *w) const
    {
        if (w == form || w == client)
            return true;
        if (w->parentWidget() != client)
            return false;
        if (qobject_cast<const QLabel *>(w))
            return true;
        for (const char *name : windowlessControls)
            if (w->objectName() == QLatin1String(name))
                return true;
        return false;
    }

    bool pointerInZone() const
    {
        const QPoint pointer(mouse->PosX(), mouse->PosY());
        return inLetterZone(pointer, form->frameGeometry().topLeft(), letters[0]->x(), *titleTop);
    }

    void apply(int i, int row)
    {
        QLabel *label = letters[i];
        const int top = *titleTop + profile[row].topOffset;
        if (shownRow[i] == row && shownTop[i] == top)
            return;
        shownRow[i] = row;
        shownTop[i] = top;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, mainlayout::toQColor(profile[row].colour));
        label->setPalette(pal);
        QFont font = label->font();
        font.setPixelSize(pixelSize(row));
        label->setFont(font);
        label->move(label->x(), top);
        label->adjustSize();
    }

    // Qt hands a mouse event to the deepest control under the pointer and passes it on to the
    // parents when the control ignores it: that event belongs to the control, not the parent.
    static bool passedOnFromChild(QWidget *w, const QMouseEvent *e)
    {
        return w->childAt(e->position().toPoint()) != nullptr;
    }
};

TitleMagnifier::TitleMagnifier(QWidget *form, QWidget *client, std::array<QLabel *, 10> letters,
                               std::function<void(const QString &)> setReadout,
                               TMouseControl *mouse, const quint8 *titleTop)
    : QObject(form)
    , d(new Private{form, client, letters, std::move(setReadout), mouse, titleTop})
{
    d->shownRow.fill(-1);
    d->shownTop.fill(-1);
    d->letterFont = letters[0]->font();
    // The design look keeps its colour and top but takes the resting cell height too.
    const int restSize = d->pixelSize(restRow);
    for (QLabel *letter : letters) {
        QFont font = letter->font();
        font.setPixelSize(restSize);
        letter->setFont(font);
        letter->adjustSize();
    }
}

TitleMagnifier::~TitleMagnifier()
{
    delete d;
}

void TitleMagnifier::bindControls()
{
    QList<QWidget *> widgets = d->form->findChildren<QWidget *>();
    widgets.prepend(d->form);
    for (QWidget *w : widgets) {
        if (w != d->form && w->isWindow())
            continue;
        // Without tracking Qt drops the moves over an unbound control, which is what keeps the
        // readout still there; the picture still needs them to stand in for the hit test.
        if (d->kindOf(w) == Private::Kind::Unbound && !d->isDragSpot(w))
            continue;
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void TitleMagnifier::letterMouseMove(int h)
{
    for (int i = 0; i < int(d->letters.size()); ++i)
        d->apply(i, std::min(std::abs(i - h), restRow));
}

void TitleMagnifier::FormMouseMove()
{
    const int x = d->mouse->PosX();
    const int y = d->mouse->PosY();
    if (d->setReadout)
        d->setReadout(QString::number(x) + QLatin1Char(',') + QString::number(y));
    if (d->refreshOnce)
        d->form->repaint();
    d->refreshOnce = false;
    for (int i = 0; i < int(d->letters.size()); ++i)
        d->apply(i, restRow);
}

bool TitleMagnifier::handleNativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
#if defined(Q_OS_WIN)
    if (eventType != "windows_generic_MSG" || !message || !result)
        return false;
    MSG *msg = static_cast<MSG *>(message);
    if (msg->message != WM_NCHITTEST)
        return false;
    const QPoint pointer(d->mouse->PosX(), d->mouse->PosY());
    // Qt's controls have no window of their own here, so the system answers "client" over a
    // button as well; only the window's own surface may turn into a caption.
    const QPoint inForm = d->form->mapFromGlobal(pointer);
    if (d->form->rect().contains(inForm)) {
        QWidget *under = d->form->childAt(inForm);
        if (under && !d->isDragSpot(under))
            return false;
    }
    const int systemAnswer = int(DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam));
    const QPoint outer = d->form->frameGeometry().topLeft();
    const int l23 = d->letters[0]->x();
    *result = kmdHitTest(pointer, outer, l23, *d->titleTop, systemAnswer);
    if (!inLetterZone(pointer, outer, l23, *d->titleTop))
        FormMouseMove();
    return true;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(result);
    return false;
#endif
}

bool TitleMagnifier::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    auto *me = static_cast<QMouseEvent *>(event);
    if (d->passedOnFromChild(w, me))
        return false;

#if !defined(Q_OS_WIN)
    // Where the system's hit test would say "caption" the press drags the window and the move
    // stands in for the hit test's own update of the readout.
    const bool dragSpot = d->isDragSpot(w);
    if (dragSpot && !d->pointerInZone()) {
        if (type == QEvent::MouseMove) {
            FormMouseMove();
            return false;
        }
        if (me->button() == Qt::LeftButton && startSystemMove
            && startSystemMove(d->form->windowHandle()))
            return true;
        return false;
    }
#endif
    if (type != QEvent::MouseMove)
        return false;
    switch (d->kindOf(w)) {
    case Private::Kind::Letter:
        letterMouseMove(d->letterIndex(w));
        break;
    case Private::Kind::Bound:
        FormMouseMove();
        break;
    case Private::Kind::Unbound:
        // The picture covers the whole free surface: a move over it is a move over the window
        // itself, so leaving a letter for a free spot inside the zone puts the letters at rest.
        if (w->objectName() == QLatin1String("fs1"))
            FormMouseMove();
        break;
    }
    return false;
}
