#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

namespace widgets {

namespace {

struct StandIns
{
    const char *family;
    const char *candidates[3]; // best match first; unused places are null
};

// Liberation Sans and Nimbus Sans share Arial's widths, DejaVu Sans is of Verdana's design
// family, and its condensed cut comes closest to Tahoma's and Impact's narrow letters. Only
// DejaVu is sure to be there.
constexpr StandIns standIns[] = {
    {"MS Sans Serif", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
    {"Comic Sans MS", {"Comic Neue", "DejaVu Sans"}},
    {"Impact", {"DejaVu Sans Condensed", "Liberation Sans Narrow", "DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
    {"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans"}},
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

} // namespace

QString layoutFamily(const char *family)
{
    // Naming an installed family straight away spares Qt its search for a missing one, which
    // asks the system for a sorted list of every font: a quarter of the program's start.
    const QString asked = QString::fromLatin1(family);
    if (installed(asked))
        return asked;
    for (const StandIns &entry : standIns) {
        if (asked.compare(QLatin1String(entry.family), Qt::CaseInsensitive) != 0)
            continue;
        for (const char *candidate : entry.candidates) {
            if (candidate && installed(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        }
    }
    return asked;
}

QFont pixelFont(const char *family, int pixels, bool bold)
{
    QFont font(layoutFamily(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace widgets
