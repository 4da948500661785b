/*
 * Draws popup menus flat, with a shaded column down the left for icons and check marks.
 * applyMenuStyle() gives one shared style object to a menu and, by recursion, to its submenus. Qt
 * then asks that style for margins and item sizes, and later to paint the panel, the frame and
 * each item. Measuring and painting rest on the same column constants and the same split of the
 * item text at its tab, so a change to one side has to be made on the other. Requests that the
 * style does not handle go on to QProxyStyle.
 */
#include "widgets/menustyle.h"

#include "widgets/fonts.h"

#include <QAction>
#include <QApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

namespace widgets {

namespace {

constexpr int IconColumn = 24;
constexpr int TextGap = 6;      // between the icon column and the text
constexpr int ArrowColumn = 16; // right of the text, for submenu arrows
constexpr int ShortcutGap = 16; // between the text and its shortcut
constexpr int ItemMinHeight = 20;
constexpr int SeparatorHeight = 5;

// The band runs over the whole menu, not each item, so it reads as one column.
void drawIconBand(QPainter *p, const QRect &area, const QWidget *menu, const QPalette &pal)
{
    // The gradient spans the menu's full height even when a single item is painted, so each item
    // gets its own slice and the slices join without a seam. With no widget, the painted area
    // serves as the span.
    const QRect full = menu ? menu->rect() : area;
    QLinearGradient g(0, full.top(), 0, full.bottom());
    const QColor base = pal.color(QPalette::Active, QPalette::Button);
    g.setColorAt(0.0, base.lighter(115));
    g.setColorAt(1.0, base.darker(115));
    QRect band(area.left(), area.top(), IconColumn, area.height());
    if (menu)
        band.moveLeft(full.left() + 1);
    p->fillRect(band.intersected(area), g);
}

// A disabled item's option carries the disabled colour group; the menu's background is the same
// behind every item all the same.
void drawMenuBackground(QPainter *p, const QRect &area, const QWidget *menu, const QPalette &pal)
{
    p->fillRect(area, pal.color(QPalette::Active, QPalette::Base));
    drawIconBand(p, area, menu, pal);
}

// An item of an exclusive group gets a dot of radius 3, others a tick. Around a centre at (12, 10)
// the tick runs (8, 10), (11, 13), (16, 7).
void drawCheck(QPainter *p, const QRect &column, const QStyleOptionMenuItem *item, const QColor &c)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QPointF m = QRectF(column).center();
    if (item->checkType == QStyleOptionMenuItem::Exclusive) {
        p->setPen(Qt::NoPen);
        p->setBrush(c);
        p->drawEllipse(m, 3.0, 3.0);
    } else {
        QPen pen(c, 2.0);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        const QPointF pts[] = {m + QPointF(-4, 0), m + QPointF(-1, 3), m + QPointF(4, -3)};
        p->drawPolyline(pts, 3);
    }
    p->restore();
}

} // namespace

MenuStyle::MenuStyle() = default;

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element == CE_MenuEmptyArea) {
        drawMenuBackground(painter, option->rect, widget, option->palette);
        return;
    }
    // The cast gives null when the option is of another type, so such calls reach the base style
    // as well.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const QRect r = item->rect;
    const QPalette &pal = item->palette;
    drawMenuBackground(painter, r, widget, pal);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // The line starts to the right of the icon column, which leaves the band unbroken.
        painter->setPen(pal.color(QPalette::Mid));
        const int y = r.center().y();
        painter->drawLine(r.left() + IconColumn + TextGap, y, r.right() - 2, y);
        return;
    }

    const bool enabled = item->state & State_Enabled;
    // A disabled item is not highlighted even when it is the current one.
    const bool selected = enabled && (item->state & State_Selected);
    if (selected)
        painter->fillRect(r.adjusted(1, 0, -1, 0), pal.color(QPalette::Highlight));
    const QColor textColour = !enabled ? pal.color(QPalette::Disabled, QPalette::Text)
        : selected                     ? pal.color(QPalette::HighlightedText)
                                       : pal.color(QPalette::Text);

    const QRect column(r.left() + 1, r.top(), IconColumn, r.height());
    // The icon has first claim on the column: a checked item that has an icon shows no mark.
    if (!item->icon.isNull()) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled
            : selected                    ? QIcon::Active
                                          : QIcon::Normal;
        const QPixmap pm
            = item->icon.pixmap(QSize(16, 16), painter->device()->devicePixelRatio(), mode);
        // The pixmap is centred by its logical size. At a device pixel ratio of 2 a pixmap of 32
        // pixels counts as 16; its raw size would push it off centre.
        const QSize logical = pm.deviceIndependentSize().toSize();
        const QRect target(QPoint(0, 0), logical);
        painter->drawPixmap(target.translated(column.center() - target.center()), pm);
    } else if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        drawCheck(painter, column, item, textColour);
    }

    QString text = item->text;
    QString shortcut;
    // "Open\tCtrl+O" becomes the text "Open" and the shortcut "Ctrl+O", drawn left and right in
    // the same area.
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text.truncate(tab);
    }
    // For an item 200 wide starting at 0, the icon column covers 1 to 24 and the text area 31 to
    // 183, leaving the last 16 pixels to the arrow.
    const QRect textArea(column.right() + 1 + TextGap, r.top(),
                         r.width() - IconColumn - TextGap - ArrowColumn - 1, r.height());
    int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
        flags |= Qt::TextHideMnemonic;
    painter->save();
    painter->setFont(item->font);
    painter->setPen(textColour);
    painter->drawText(textArea, flags | Qt::AlignLeft, text);
    if (!shortcut.isEmpty())
        painter->drawText(textArea, flags | Qt::AlignRight, shortcut);
    painter->restore();

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The option is const, so the arrow's place and colours go into a copy. Both palette roles
        // are set so that the arrow matches the text whichever of the two the base style draws
        // with.
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QRect(r.right() - ArrowColumn + 2, r.top() + (r.height() - 9) / 2, 9, 9);
        arrow.palette.setColor(QPalette::ButtonText, textColour);
        arrow.palette.setColor(QPalette::WindowText, textColour);
        const PrimitiveElement pe
            = item->direction == Qt::RightToLeft ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight;
        proxy()->drawPrimitive(pe, &arrow, painter, widget);
    }
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_PanelMenu:
        drawMenuBackground(painter, option->rect, widget, option->palette);
        return;
    case PE_FrameMenu:
        // Flat: one plain line instead of a raised frame.
        painter->save();
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    switch (metric) {
    // This is the width of the single line drawn for PE_FrameMenu; a thicker frame needs a larger
    // value here.
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
        return 0;
    case PM_MenuVMargin:
        return 1;
    case PM_SubMenuOverlap:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(IconColumn + 2 * TextGap, SeparatorHeight);

    const QFontMetrics fm(item->font);
    QString text = item->text;
    int shortcutWidth = 0;
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcutWidth = ShortcutGap + fm.horizontalAdvance(text.mid(tab + 1));
        text.truncate(tab);
    }
    text.remove(QLatin1Char('&'));
    // A text 60 wide with a shortcut 40 wide gives 1 + 24 + 6 + 60 + (16 + 40) + 16 + 1 = 164.
    const int width
        = 1 + IconColumn + TextGap + fm.horizontalAdvance(text) + shortcutWidth + ArrowColumn + 1;
    // A font 13 high keeps the minimum of 20, one 16 high gives 22. The width is never less than
    // what the caller passed in.
    const int height = qMax(ItemMinHeight, fm.height() + 6);
    return QSize(qMax(width, size.width()), height);
}

void applyMenuStyle(QMenu *menu)
{
    if (!menu)
        return;
    // One instance for every menu; it goes with the application object.
    static QPointer<MenuStyle> shared;
    // setStyle() does not take ownership, hence the parent. The QPointer turns null when the style
    // is deleted, and the next call then makes a new one.
    if (!shared) {
        shared = new MenuStyle;
        shared->setParent(QCoreApplication::instance());
    }
    const QFont font = pixelFont("Tahoma", 11);
    menu->setStyle(shared);
    menu->setFont(font);
    // A style set on a widget does not pass to its children, so each submenu is visited. Submenus
    // added after this call need a call of their own.
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu())
            applyMenuStyle(sub);
    }
}

} // namespace widgets
