/*
 * Turns the program's arguments into one CommandLine value for the caller to act on, and supplies
 * the terminal texts with the functions that write them. The arguments are scanned from left to
 * right, and the scan ends at the first request for help or version or the first argument refused.
 * Qt's options are looked up in a table so that they and their values are passed over, not
 * refused. The scan itself prints nothing and leaves argv unchanged.
 */
#include "app/commandline.h"

#include <QByteArray>
#include <cstdio>

namespace {

// The options of Qt's application object, with those that take a value.
struct QtOption
{
    const char *name;
    // The value is either attached with an equals sign or stands as the next argument.
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"display", true},         {"session", true},
    {"style", true},           {"stylesheet", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowicon", true},     {"qwindowtitle", true},
    {"title", true},           {"name", true},
    {"visual", true},          {"reverse", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},           {"widgetcount", false},
};

// Returns the table entry, or null when the argument is no Qt option. valueAttached is written
// only after a leading dash is found, so the caller gives it a starting value.
const QtOption *qtOption(QByteArrayView argument, bool *valueAttached)
{
    // Qt takes "-name" and "--name", and "-name=value" for some.
    if (argument.startsWith("--"))
        argument = argument.sliced(1);
    if (!argument.startsWith('-'))
        return nullptr;
    // Both spellings have one dash left here: "--style=fusion" has become "-style=fusion" and
    // yields the name "style" with its value attached.
    argument = argument.sliced(1);
    const qsizetype equals = argument.indexOf('=');
    *valueAttached = equals >= 0;
    const QByteArrayView name = equals >= 0 ? argument.first(equals) : argument;
    for (const QtOption &option : QtOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The length is counted in UTF-8 bytes, not characters; a Cyrillic letter takes two.
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine readCommandLine(int argc, char **argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        // Flags set earlier stay set: "--autostart --help" returns Help with autostart true.
        if (argument == "--help" || argument == "-h") {
            command.action = CommandLine::Action::Help;
            return command;
        }
        if (argument == "--version" || argument == "-v") {
            command.action = CommandLine::Action::Version;
            return command;
        }
        if (argument == "--autostart") {
            command.autostart = true;
            continue;
        }
        bool valueAttached = false;
        if (const QtOption *option = qtOption(argument, &valueAttached)) {
            // In "-platform xcb" the value is an argument of its own and is skipped unread;
            // otherwise the next round would refuse "xcb". If nothing follows, the option itself
            // is reported as refused.
            if (option->takesValue && !valueAttached) {
                if (i + 1 >= argc) {
                    command.action = CommandLine::Action::Refuse;
                    command.refused = QString::fromLocal8Bit(argument);
                    return command;
                }
                ++i;
            }
            if (QByteArrayView(option->name) == "platform")
                command.platformGiven = true;
            continue;
        }
        command.action = CommandLine::Action::Refuse;
        command.refused = QString::fromLocal8Bit(argument);
        return command;
    }
    // Reaching the end leaves action at its default, Run.
    return command;
}

QString helpText()
{
    return QStringLiteral(
        "Использование: kortelmund [--autostart]\n"
        "Расписание занятий студента на две недели (числитель и знаменатель): сегодня,\n"
        "завтра и любой день недели, редактор расписаний, экспорт в HTML и в календарь,\n"
        "напоминания о занятиях.\n"
        "\n"
        "  --autostart  запуск при входе в систему: сразу в область уведомлений\n"
        "  --help       показать эту справку и выйти\n"
        "  --version    показать версию и выйти\n"
        "\n"
        "Настройки - в файле kmd1.ini: рядом с программой у переносной копии, в папке\n"
        "настроек пользователя (~/.config/kortelmund) у установленной программы.\n"
        "Второй запуск выводит на передний план уже открытое окно.\n");
}

QString versionText()
{
    // KMD_VERSION_TEXT must be a string literal, since QStringLiteral works on literals only.
    return QStringLiteral("Kortelmund %1\n").arg(QStringLiteral(KMD_VERSION_TEXT));
}

QString refusalText(const QString &argument)
{
    return QStringLiteral("kortelmund: неизвестный параметр «%1»; список параметров: "
                          "kortelmund --help\n")
        .arg(argument);
}

QString noDisplayText()
{
    return QStringLiteral("kortelmund: не найден дисплей, на котором можно открыть окно "
                          "(X11 или Wayland)\n");
}

void writeOut(const QString &text)
{
    write(stdout, text);
}

void writeError(const QString &text)
{
    write(stderr, text);
}
