#include "widgets/fonts.h"

#include "widgets/analogclock.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTextDocument>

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

namespace {

// What tells apart two controls that paint alike: their kind, font, text, size, alignment and
// colours.
QString paintKey(const QWidget *w)
{
    QString text;
    int alignment = 0;
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        text = label->text();
        alignment = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        text = button->text();
    } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
        text = group->title();
    }
    return QStringLiteral("%1|%2|%3x%4|%5|%6|%7")
        .arg(QLatin1String(w->metaObject()->className()), w->font().key())
        .arg(w->width())
        .arg(w->height())
        .arg(alignment)
        .arg(w->palette().cacheKey())
        .arg(text);
}

// True where `w` shows a text: a label with one that is not rich text, a button, a group box
// with a title, a digital clock.
bool showsText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return !rich && !label->text().isEmpty();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty() || qobject_cast<const QPushButton *>(w);
    if (const auto *group = qobject_cast<const QGroupBox *>(w))
        return !group->title().isEmpty();
    return qobject_cast<const DigitalClock *>(w);
}

} // namespace

void prepareFirstPaint(QWidget *window)
{
    if (!window)
        return;
    // Each control that shows a text, and each push button, paints itself once into a scratch
    // image of the window's own kind of pixels, from the same place in its own pixels as on the
    // window: the layout of its text loads the font and shapes the letters, the drawing makes the
    // images of the letters at the same fractions of a pixel, and the style draws the button's
    // face into its store of pictures. All of them are kept for every later paint.
    // Of controls that paint alike (the lesson table's cells), one is enough.
    QList<QWidget *> shown;
    QSet<QString> keys;
    QSize scratchSize;
    constexpr QSize Largest(800, 128);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !showsText(w) || w->width() > Largest.width()
            || w->height() > Largest.height())
            continue;
        if (const QString key = paintKey(w); !keys.contains(key))
            keys.insert(key);
        else
            continue;
        shown.append(w);
        scratchSize = scratchSize.expandedTo(w->size());
    }
    if (shown.isEmpty())
        return;
    QImage scratch(scratchSize, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (QWidget *w : std::as_const(shown))
        w->render(&painter, QPoint(), QRegion(), {});
}

} // namespace widgets
