#include "app/hittest.h"

#include "platform/windowhittest.h"

namespace {
constexpr int zoneWidth = 234;
// From just below the letters' resting top to a little below their resting bottom.
constexpr int zoneTopBelowTitle = 2;
constexpr int zoneBottomBelowTitle = 47;
} // namespace

bool inLetterZone(QPoint clientPoint, int label23Left, int titleTop)
{
    return clientPoint.x() >= label23Left && clientPoint.x() <= label23Left + zoneWidth
        && clientPoint.y() >= titleTop + zoneTopBelowTitle
        && clientPoint.y() <= titleTop + zoneBottomBelowTitle;
}

int kmdHitTest(QPoint clientPoint, int label23Left, int titleTop, int systemAnswer)
{
    if (inLetterZone(clientPoint, label23Left, titleTop))
        return systemAnswer;
    return systemAnswer == platform::HitClient ? platform::HitCaption : systemAnswer;
}
