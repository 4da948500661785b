// Any bytes as the text of the settings file, in memory: every key of the program under both its
// names and its value forms, then a write of one key (the input picks which, and its value),
// which must read back as written, leave every other key as it was and keep a byte-order mark.

#include "timetable/settingsfile.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr auto &Keys = kmd::settings::AllKeys;

// The names of the keys as the program looks them up, made once.
struct Names
{
    std::array<QString, Keys.size()> read;
    std::array<QString, Keys.size()> written;
};

const Names &names()
{
    static const Names names = [] {
        Names n;
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            n.read[i] = QLatin1String(Keys[i]->readName);
            n.written[i] = QLatin1String(Keys[i]->writtenName);
        }
        return n;
    }();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString &section = kmd::OptionsSection;
    const Names &name = names();

    std::array<std::optional<QByteArray>, Keys.size()> before;
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        before[i] = kmd::ini::findValue(text, section, name.read[i]);
        if (before[i] && Keys[i]->type != kmd::SettingType::Text)
            kmd::ini::parseInteger(*before[i]);
    }
    // The names as written find the same entries as the names as read.
    const std::size_t chosen = size ? data[size - 1] % Keys.size() : 0;
    if (kmd::ini::findValue(text, section, name.written[chosen]) != before[chosen])
        abort();

    // The value written is the start of the input, without line breaks.
    QByteArray value = text.left(40);
    value.replace('\n', "").replace('\r', "");
    const QByteArray updated = kmd::ini::setValue(text, section, name.written[chosen], value);
    const auto back = kmd::ini::findValue(updated, section, name.read[chosen]);
    if (!back || *back != value.trimmed())
        abort();
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        if (i != chosen && kmd::ini::findValue(updated, section, name.read[i]) != before[i])
            abort();
    }
    const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");
    if (updated.startsWith(mark) != text.startsWith(mark))
        abort();
    return 0;
}
