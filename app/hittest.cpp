#include "app/hittest.h"

#include "platform/windowhittest.h"

namespace {
constexpr int zoneWidth = 234;
constexpr int zoneTopBelowTitle = 50;
constexpr int zoneBottomBelowTitle = 95;
} // namespace

bool inLetterZone(QPoint screenPoint, QPoint windowOuterTopLeft, int label23Left, int titleTop)
{
    const int left = windowOuterTopLeft.x() + label23Left;
    const int top = windowOuterTopLeft.y() + titleTop + zoneTopBelowTitle;
    return screenPoint.x() >= left && screenPoint.x() <= left + zoneWidth && screenPoint.y() >= top
        && screenPoint.y() <= windowOuterTopLeft.y() + titleTop + zoneBottomBelowTitle;
}

int kmdHitTest(QPoint screenPoint, QPoint windowOuterTopLeft, int label23Left, int titleTop,
               int systemAnswer)
{
    if (inLetterZone(screenPoint, windowOuterTopLeft, label23Left, titleTop))
        return systemAnswer;
    return systemAnswer == platform::HitClient ? platform::HitCaption : systemAnswer;
}
