// Any bytes as the text of the settings file, in memory: every key of the program under both its
// names and its value forms, then a write of one key (the input picks which, and its value),
// which must read back as written, leave every other key as it was and keep a byte-order mark.

#include "timetable/settingsfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString &section = kmd::OptionsSection;
    const auto &keys = kmd::settings::AllKeys;

    std::array<std::optional<QByteArray>, keys.size()> before;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        before[i] = kmd::ini::findValue(text, section, QLatin1String(keys[i]->readName));
        if (before[i] && keys[i]->type != kmd::SettingType::Text)
            kmd::ini::parseInteger(*before[i]);
    }
    // The names as written find the same entries as the names as read.
    const std::size_t chosen = size ? data[size - 1] % keys.size() : 0;
    const kmd::SettingKey &key = *keys[chosen];
    if (kmd::ini::findValue(text, section, QLatin1String(key.writtenName)) != before[chosen])
        abort();

    // The value written is the start of the input, without line breaks.
    QByteArray value = text.left(40);
    value.replace('\n', "").replace('\r', "");
    const QByteArray updated
        = kmd::ini::setValue(text, section, QLatin1String(key.writtenName), value);
    const auto back = kmd::ini::findValue(updated, section, QLatin1String(key.readName));
    if (!back || *back != value.trimmed())
        abort();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i != chosen
            && kmd::ini::findValue(updated, section, QLatin1String(keys[i]->readName)) != before[i])
            abort();
    }
    const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    if (updated.startsWith(mark) != text.startsWith(mark))
        abort();
    return 0;
}
