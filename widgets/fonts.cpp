#include "widgets/fonts.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QStringList>

namespace widgets {

namespace {

struct StandIn
{
    const char *family;
    bool bold; // the stand-in's bold cut comes closer to the family's regular one
};

struct StandIns
{
    const char *family;
    StandIn candidates[3]; // best match first; unused places are null
};

// Every stand-in has Cyrillic letters and fits every fixed caption of the windows in its box (a
// face without them would leave each Russian letter to a wider fallback face). Liberation Sans
// shares Arial's widths; Andika is a hand-lettered face as round as Comic Sans and as narrow;
// PT Sans Narrow in bold is as heavy and as condensed as Impact; DejaVu Sans is of Verdana's
// design family, and its condensed cut comes closest to Tahoma's narrow letters. Only DejaVu is
// sure to be there.
constexpr StandIns standIns[] = {
    {"MS Sans Serif", {{"Liberation Sans", false}, {"DejaVu Sans", false}}},
    {"Comic Sans MS", {{"Andika", false}, {"DejaVu Sans", false}}},
    {"Impact", {{"PT Sans Narrow", true}, {"DejaVu Sans Condensed", true}, {"DejaVu Sans", true}}},
    {"Verdana", {{"DejaVu Sans", false}}},
    {"Arial", {{"Liberation Sans", false}, {"DejaVu Sans", false}}},
    {"Tahoma", {{"DejaVu Sans Condensed", false}, {"DejaVu Sans", false}}},
};

bool installed(const QString &family)
{
    // Read once: the list comes from the font database, which the first text loads anyway.
    static const QSet<QString> families = [] {
        QSet<QString> names;
        for (const QString &name : QFontDatabase::families())
            names.insert(
                name.section(QStringLiteral(" ["), 0, 0).toCaseFolded()); // "Name [foundry]"
        return names;
    }();
    return families.contains(family.toCaseFolded());
}

// The installed face that shows `family`, and whether it is drawn in bold to do so.
StandIn resolve(const char *family)
{
    // Naming an installed family straight away spares Qt its search for a missing one, which
    // asks the system for a sorted list of every font: a quarter of the program's start.
    const QString asked = QString::fromLatin1(family);
    if (installed(asked))
        return {family, false};
    for (const StandIns &entry : standIns) {
        if (asked.compare(QLatin1String(entry.family), Qt::CaseInsensitive) != 0)
            continue;
        for (const StandIn &candidate : entry.candidates) {
            if (candidate.family && installed(QString::fromLatin1(candidate.family)))
                return candidate;
        }
    }
    return {family, false};
}

} // namespace

QString layoutFamily(const char *family)
{
    return QString::fromLatin1(resolve(family).family);
}

QFont pixelFont(const char *family, int pixels, bool bold)
{
    const StandIn face = resolve(family);
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(pixels);
    font.setBold(bold || face.bold);
    return font;
}

void loadShownFonts(const QWidget *window)
{
    if (!window)
        return;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            text = group->title();
        // The layout of the text loads the font for the scripts of its letters, and the shaping
        // of them.
        if (!text.isEmpty())
            QFontMetrics(w->font()).boundingRect(text);
    }
}

} // namespace widgets
