// The editor's field guard on any edit of any text a file put into a field: the text before the
// edit and after it stays as it was, the stretch the edit changed keeps exactly its savable
// characters, the refusal names what was taken out (and only then comes), the cursor stays in
// the text, and a field that held only savable text still holds text that Windows-1251 gives
// back unchanged.
//
// Input: byte 0 and 1 where the edit begins and how much it replaces; then, split at the first
// NUL, the field's text in Windows-1251 (as a file holds it) and the inserted text in UTF-8.

#include "editor/fieldguard.h"
#include "timetable/cp1251.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A failed check names its line before it ends the run.
void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
        abort();
    }
}

QLineEdit *field()
{
    static QLineEdit *made = [] {
        auto *edit = new QLineEdit;
        new editor::FieldGuard(edit);
        return edit;
    }();
    return made;
}

} // namespace

// Fontconfig keeps a few blocks of its own configuration to the end of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// The line edit keeps caches of its own from run to run (its layout, the font's), so nearly every
// run ends with more blocks than it began with, and libFuzzer answers each such run with a scan
// of the whole heap for leaks: a thousandth of the speed. The guard's own code holds no memory
// but Qt's containers; leaks are not looked for here (libFuzzer reads its options after this).
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static std::vector<char *> arguments(*argv, *argv + *argc);
    static char noLeakScan[] = "-detect_leaks=0";
    arguments.insert(arguments.begin() + 1, noLeakScan);
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 2, qsizetype(size) - 2);
    const qsizetype nul = input.indexOf('\0');
    const QString before = kmd::cp1251::decode(input.left(nul < 0 ? input.size() : nul));
    const QString inserted = nul < 0 ? QString() : QString::fromUtf8(input.mid(nul + 1));
    const qsizetype from = data[0] % (before.size() + 1);
    const qsizetype to = qMin(before.size(), from + data[1] % 8);

    QLineEdit *edit = field();
    auto *guard = edit->findChild<editor::FieldGuard *>();
    editor::FieldGuard::setTextAsIs(edit, before);
    check(edit->text() == before);
    QString refused;
    bool wasRefused = false;
    const auto connection
        = QObject::connect(guard, &editor::FieldGuard::refused, [&](const QString &what) {
              refused = what;
              wasRefused = true;
          });

    QString text = before.left(from) + inserted + before.mid(to);
    int pos = int(from + inserted.size());
    check(guard->validate(text, pos) == QValidator::Acceptable);
    QObject::disconnect(connection);

    // The stretch the edit changed, as the text around it tells.
    const QString edited = before.left(from) + inserted + before.mid(to);
    qsizetype prefix = 0;
    while (prefix < edited.size() && prefix < before.size() && edited[prefix] == before[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < edited.size() - prefix && suffix < before.size() - prefix
           && edited[edited.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    QString kept, removed;
    for (const QChar c : QStringView(edited).sliced(prefix, edited.size() - prefix - suffix))
        (editor::isSavable(c) ? kept : removed) += c;
    check(text == edited.left(prefix) + kept + edited.right(suffix));
    check(wasRefused == !removed.isEmpty());
    check(!wasRefused || (!refused.isEmpty() && refused == editor::describeUnsavable(removed)));
    check(pos >= 0 && pos <= text.size());

    bool savable = true;
    for (const QChar c : before)
        savable = savable && editor::isSavable(c);
    if (savable) {
        QByteArray bytes;
        check(kmd::cp1251::encode(text, &bytes) && kmd::cp1251::decode(bytes) == text);
    }
    return 0;
}
