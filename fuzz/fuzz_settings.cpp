// Any bytes read as the settings file: every key of the program and its value forms, then a write
// of one key, which must read back as written and leave every other key as it was.

#include "timetable/settingsfile.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString Keys[]
    = {"Fname", "firstweek", "par", "lekColor", "labColor", "uprColor", "ostColor", "", "="};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString section = kmd::OptionsSection;

    for (const QString &key : Keys) {
        if (const auto value = kmd::ini::findValue(text, section, key))
            kmd::ini::parseInteger(*value);
    }
    kmd::ini::parseInteger(text.left(64));

    // The value written is the start of the input, without line breaks.
    QByteArray value = text.left(40);
    value.replace('\n', "").replace('\r', "");
    for (const QString &key : {QStringLiteral("par"), QStringLiteral("FNAME")}) {
        const QByteArray updated = kmd::ini::setValue(text, section, key, value);
        const auto back = kmd::ini::findValue(updated, section, key);
        if (!back || *back != value.trimmed())
            abort();
        for (const QString &other : Keys) {
            if (other.compare(key, Qt::CaseInsensitive) != 0
                && kmd::ini::findValue(updated, section, other)
                    != kmd::ini::findValue(text, section, other))
                abort();
        }
    }
    return 0;
}
