#pragma once
// A text from outside (a file name, a subject from the timetable) set apart from the program's
// words around it, so that its bidirectional controls and right-to-left letters reorder only
// itself: a name ending in U+202E can no longer turn "…gpj.kmd: доступ запрещён" around.
//
// Each line of it is wrapped in FIRST STRONG ISOLATE … POP DIRECTIONAL ISOLATE (an isolate ends
// with its paragraph). Inside, a stray POP DIRECTIONAL ISOLATE would close the wrapping one early
// and is left out, and every isolate the text opens and leaves open is closed before the
// wrapping one ends; embeddings and overrides end with the isolate that holds them. Neither
// changes how the text itself looks.

#include <QString>

namespace platform {

inline QString isolated(const QString &text)
{
    constexpr char16_t Fsi = 0x2068, Pdi = 0x2069;
    const auto isolateOpener = [](char16_t c) { return c >= 0x2066 && c <= 0x2068; };
    const auto endsParagraph = [](char16_t c) {
        return c == u'\n' || c == u'\r' || c == 0x1C || c == 0x1D || c == 0x1E || c == 0x85
            || c == 0x2029;
    };
    QString out;
    out.reserve(text.size() + 2);
    out += QChar(Fsi);
    int open = 0;
    const auto closeLine = [&] {
        for (; open > 0; --open)
            out += QChar(Pdi);
        out += QChar(Pdi);
    };
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (endsParagraph(c)) {
            closeLine();
            out += ch;
            out += QChar(Fsi);
        } else if (isolateOpener(c)) {
            ++open;
            out += ch;
        } else if (c == Pdi) {
            if (open > 0) {
                --open;
                out += ch;
            }
        } else {
            out += ch;
        }
    }
    closeLine();
    return out;
}

} // namespace platform
