/*
 * Writes the colour into a copy of the widget's palette, then sets that.
 */
#include "widgets/colours.h"

#include <QWidget>

namespace widgets {

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

} // namespace widgets
