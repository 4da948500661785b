#include "app/titlemagnifier.h"

#include "app/hittest.h"
#include "app/mainlayout.h"
#include "platform/windowhittest.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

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
constexpr int restRow = TitleMagnifier::ProfileRows - 1;
static_assert(std::size(profile) == TitleMagnifier::ProfileRows);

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

// The height of a letter's line as its label lays it out (the rounded-up sum of ascent and
// descent, which can be a pixel more than QFontMetrics::height(), the sum of the rounded ones).
int letterLineHeight(const QFont &font)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("K"))
        .height();
}

// Qt's pixel size is the em size, which leaves out the internal leading that the profile's heights
// include, and it is a whole number, so a line can rarely be made exactly as tall as the cell:
// the largest pixel size whose line fits the cell draws the letter; its box is the cell.
int pixelSizeForCell(QFont font, int cellHeight)
{
    const auto lineHeight = [&font](int size) {
        font.setPixelSize(size);
        return letterLineHeight(font);
    };
    // Every size measured loads a font of its own, so sizes are measured only where the answer
    // may lie. The unrounded line (ascent plus descent) grows in proportion to the size; it is
    // taken from the captions' size, whose font the window loads anyway, and lies within a few
    // 64ths of a pixel of that proportion. The laid-out line is the unrounded one rounded up, so a
    // size whose proportional line is clearly over the cell cannot fit and is not measured.
    font.setPixelSize(mainlayout::CaptionFontHeight);
    const qreal perPixel
        = std::max(QFontMetricsF(font).height(), qreal(1)) / mainlayout::CaptionFontHeight;
    const auto mayFit = [&](int size) { return size * perPixel - 0.25 <= cellHeight; };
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

TitleMagnifier::TitleMagnifier(Seam seam)
    : QObject(seam.window)
    , m_seam(std::move(seam))
{
    m_shownRow.fill(-1);
    m_shownTop.fill(-1);
    m_letterFont = m_seam.letters[0]->font();
    // The design look keeps its colour and top but takes the resting cell height too.
    const int restSize = pixelSize(restRow);
    for (QLabel *letter : m_seam.letters) {
        QFont font = letter->font();
        font.setPixelSize(restSize);
        letter->setFont(font);
        fitToCell(letter, restRow);
    }
    spaceEvenly();
}

// The layout's lefts were drawn for the letters' widths in the designed face; in the face that
// draws them here the widths differ, and the word would read with gaps of every size. The first
// and the last letter keep their places (the letter zone is measured from the first); the others
// are placed between them so that the ink of neighbours stands equally far apart at rest. The
// lefts then stay as they are: a swelling letter grows from its left edge as before.
void TitleMagnifier::spaceEvenly()
{
    auto &letters = m_seam.letters;
    const QFontMetrics metrics(letters[0]->font());
    std::array<QRect, 10> ink;
    int inkWidths = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        ink[i] = metrics.boundingRect(letters[i]->text());
        inkWidths += ink[i].width();
    }
    const int first = letters.front()->x() + ink.front().left();
    const int last = letters.back()->x() + ink.back().right() + 1;
    const qreal gap = qreal(last - first - inkWidths) / (letters.size() - 1);
    qreal inkLeft = first;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        letters[i]->move(qRound(inkLeft) - ink[i].left(), letters[i]->y());
        inkLeft += ink[i].width() + gap;
    }
}

void TitleMagnifier::bindControls()
{
    QList<QWidget *> widgets = m_seam.window->findChildren<QWidget *>();
    widgets.prepend(m_seam.window);
    for (QWidget *w : widgets) {
        if (w != m_seam.window && w->isWindow())
            continue;
        // Without tracking Qt drops the moves over an unbound control, which is what keeps the
        // readout still there; the picture still needs them to stand in for the hit test.
        if (kindOf(w) == Kind::Unbound && !isDragSpot(w))
            continue;
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void TitleMagnifier::letterMouseMove(int h)
{
    for (int i = 0; i < int(m_seam.letters.size()); ++i)
        apply(i, std::min(std::abs(i - h), restRow));
}

void TitleMagnifier::FormMouseMove()
{
    const QPoint at = pointer();
    m_seam.showPointer(QString::number(at.x()) + QLatin1Char(',') + QString::number(at.y()));
    if (m_refreshOnce)
        m_seam.repaint();
    m_refreshOnce = false;
    for (int i = 0; i < int(m_seam.letters.size()); ++i)
        apply(i, restRow);
}

bool TitleMagnifier::handleNativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    return platform::answerHitTest(
        eventType, message, result, [this](int systemAnswer) -> std::optional<int> {
            const QPoint pointer = this->pointer();
            // Qt's controls have no window of their own for the system, so it answers "client"
            // over a button as well; only the window's own surface may turn into a caption.
            const QPoint inForm = m_seam.window->mapFromGlobal(pointer);
            if (m_seam.window->rect().contains(inForm)) {
                QWidget *under = m_seam.window->childAt(inForm);
                if (under && !isDragSpot(under))
                    return std::nullopt;
            }
            const QPoint inClient = m_seam.client->mapFromGlobal(pointer);
            const int l23 = m_seam.letters[0]->x();
            const int answer = kmdHitTest(inClient, l23, m_seam.titleTop(), systemAnswer);
            if (!inLetterZone(inClient, l23, m_seam.titleTop()))
                FormMouseMove();
            return answer;
        });
}

bool TitleMagnifier::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress
        && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    auto *me = static_cast<QMouseEvent *>(event);
    // The window manager's move starts only once the pointer has moved with the button held: one
    // started on the press itself reaches a manager after a quick click's release (a touchpad's
    // tap sends both at once), and the manager then moves the window with the pointer, button up,
    // until the next click.
    if (m_dragFrom) {
        if (type == QEvent::MouseMove && (me->buttons() & Qt::LeftButton)) {
            if ((me->globalPosition().toPoint() - *m_dragFrom).manhattanLength()
                < QApplication::startDragDistance())
                return true;
            m_dragFrom.reset();
            if (startSystemMove)
                startSystemMove(m_seam.window->windowHandle());
            return true;
        }
        m_dragFrom.reset();
        if (type == QEvent::MouseButtonRelease)
            return true;
    }
    if (type == QEvent::MouseButtonRelease || passedOnFromChild(w, me))
        return false;

    // Where the system asks no hit test, a press on a spot it would call "caption" drags the
    // window from here, and the move stands in for the hit test's own update of the readout.
    if (!platform::systemAsksHitTest() && isDragSpot(w) && !inZone(w, me->position())) {
        if (type == QEvent::MouseMove) {
            FormMouseMove();
            return false;
        }
        if (me->button() == Qt::LeftButton && startSystemMove) {
            m_dragFrom = me->globalPosition().toPoint();
            return true;
        }
        return false;
    }
    if (type != QEvent::MouseMove)
        return false;
    switch (kindOf(w)) {
    case Kind::Letter:
        letterMouseMove(letterIndex(w));
        break;
    case Kind::Bound:
        FormMouseMove();
        break;
    case Kind::Unbound:
        // The picture covers the whole free surface: a move over it is a move over the window
        // itself, so leaving a letter for a free spot inside the zone puts the letters at rest.
        if (w->objectName() == QLatin1String("fs1"))
            FormMouseMove();
        break;
    }
    return false;
}

int TitleMagnifier::pixelSize(int row)
{
    if (!m_pixelSizes[row])
        m_pixelSizes[row] = pixelSizeForCell(m_letterFont, profile[row].cellHeight);
    return m_pixelSizes[row];
}

int TitleMagnifier::letterIndex(const QObject *w) const
{
    for (int i = 0; i < int(m_seam.letters.size()); ++i)
        if (m_seam.letters[i] == w)
            return i;
    return -1;
}

// Qt's own helper widgets inside a control (a tool bar's extension button, a status bar's grip)
// carry no name and belong to the control around them.
TitleMagnifier::Kind TitleMagnifier::kindOf(const QWidget *w) const
{
    while (w && w != m_seam.window && w != m_seam.client && w->objectName().isEmpty())
        w = w->parentWidget();
    if (!w || w == m_seam.window || w == m_seam.client)
        return Kind::Bound;
    if (letterIndex(w) >= 0)
        return Kind::Letter;
    for (const char *name : unboundControls)
        if (w->objectName() == QLatin1String(name))
            return Kind::Unbound;
    return Kind::Bound;
}

bool TitleMagnifier::isDragSpot(const QWidget *w) const
{
    if (w == m_seam.window || w == m_seam.client)
        return true;
    if (w->parentWidget() != m_seam.client)
        return false;
    if (qobject_cast<const QLabel *>(w))
        return true;
    for (const char *name : windowlessControls)
        if (w->objectName() == QLatin1String(name))
            return true;
    return false;
}

QPoint TitleMagnifier::pointer() const
{
    return m_seam.pointer();
}

bool TitleMagnifier::inZone(const QWidget *w, QPointF position) const
{
    // Within the window, not through the screen: the window's place on the screen and its frame
    // play no part.
    const QPoint inForm = w->mapTo(m_seam.window, position.toPoint());
    return inLetterZone(m_seam.client->mapFrom(m_seam.window, inForm), m_seam.letters[0]->x(),
                        m_seam.titleTop());
}

void TitleMagnifier::apply(int i, int row)
{
    QLabel *label = m_seam.letters[i];
    const int top = m_seam.titleTop() + profile[row].topOffset;
    if (m_shownRow[i] == row && m_shownTop[i] == top)
        return;
    m_shownRow[i] = row;
    m_shownTop[i] = top;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, widgets::fromBgr(profile[row].colour));
    label->setPalette(pal);
    QFont font = label->font();
    font.setPixelSize(pixelSize(row));
    label->setFont(font);
    label->move(label->x(), top);
    fitToCell(label, row);
}

// As wide as its letter and exactly as tall as the row's cell, the letter at the top of the box.
void TitleMagnifier::fitToCell(QLabel *label, int row)
{
    label->resize(label->sizeHint().width(), profile[row].cellHeight);
}

// Qt hands a mouse event to the deepest control under the pointer and passes it on to the
// parents when the control ignores it: that event belongs to the control, not the parent.
bool TitleMagnifier::passedOnFromChild(QWidget *w, const QMouseEvent *e)
{
    return w->childAt(e->position().toPoint()) != nullptr;
}
