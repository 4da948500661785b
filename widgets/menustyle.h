#pragma once
// Flat menu drawing: flat items, a gradient band behind a 24-pixel icon column, selection and
// text in the system's colours, "Tahoma" 11 px. The menu bar itself keeps the ordinary look.

#include <QProxyStyle>

class QMenu;

namespace widgets {

class MenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    MenuStyle();
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
};

// Gives `menu` and all its submenus the flat look and font.
void applyMenuStyle(QMenu *menu);

} // namespace widgets
