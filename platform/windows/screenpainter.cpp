#include "platform/screenpainter.h"

#include <windows.h>

namespace platform {

bool canPaintOnScreen()
{
    return true;
}

void paintOnScreen(const QVector<QRect> &rects, const QColor &colour)
{
    const COLORREF ref = RGB(colour.red(), colour.green(), colour.blue());
    for (const QRect &r : rects) {
        HDC dc = GetDC(nullptr);
        if (!dc)
            return;
        HPEN pen = CreatePen(PS_SOLID, 1, ref);
        HBRUSH brush = CreateSolidBrush(ref);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        // Rectangle leaves out the right and bottom edges, hence the +1.
        Rectangle(dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        ReleaseDC(nullptr, dc);
    }
}

} // namespace platform
