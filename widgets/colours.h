#pragma once
// Colours as the layout and the settings file hold them: 0x00BBGGRR, red in the low byte. The
// high byte carries no colour.

#include <QColor>
#include <QtGlobal>

class QWidget;

namespace widgets {

// The named colours the windows' layouts use.
namespace named {
inline constexpr quint32 Green = 0x00008000;
inline constexpr quint32 Maroon = 0x00000080;
inline constexpr quint32 Navy = 0x00800000;
inline constexpr quint32 Red = 0x000000FF;
inline constexpr quint32 MoneyGreen = 0x00C0DCC0;
} // namespace named

inline QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 toBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// The colour a label or frame draws its text or line in.
void setTextColour(QWidget *w, const QColor &colour);

} // namespace widgets
