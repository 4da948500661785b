#pragma once
// The lines of a file by the line rules, worked out the plain way, for the targets to check the
// readers against: the text ends at the first Ctrl-Z, LF ends a line and the last one needs none.

#include <QByteArrayView>

namespace fuzz {

// Calls `line(start, end)` for each of the first `most` lines of `bytes`, with the offsets of its
// bytes (CRs and all) and of its LF, its Ctrl-Z or the file's end; returns where the text ends.
template <typename Line> qsizetype plainLines(QByteArrayView bytes, qsizetype most, Line line)
{
    const qsizetype ctrlZ = bytes.indexOf('\x1A');
    const QByteArrayView text = ctrlZ < 0 ? bytes : bytes.first(ctrlZ);
    qsizetype start = 0;
    for (qsizetype n = 0; n < most && start < text.size(); ++n) {
        qsizetype lf = text.indexOf('\n', start);
        if (lf < 0)
            lf = text.size();
        line(start, lf);
        start = lf + 1;
    }
    return text.size();
}

} // namespace fuzz
