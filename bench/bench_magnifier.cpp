// The cost of one mouse move over a title letter: every move re-profiles all ten letters.
// Prints the mean and the median time per move in microseconds.

#include "app/mainlayout.h"
#include "app/tform1.h"
#include "app/titlemagnifier.h"
#include "timetable/timetablefile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A valid timetable in the working folder, so start-up shows no message box.
bool writeTimetable(const QString &path)
{
    kmd::Timetable t;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(kmd::serializeTimetable(t)) > 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;

    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())
        || !writeTimetable(folder.filePath(QStringLiteral("kmd.kmd")))) {
        std::fprintf(stderr, "cannot prepare a working folder\n");
        return 1;
    }

    TForm1 form(folder.filePath(QStringLiteral("kmd1.ini")));
    form.show();
    auto *magnifier = form.findChild<TitleMagnifier *>();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }

    // The handler alone, as the letters call it: hovering letter h moves the pointer across them.
    std::vector<double> handlerUs;
    handlerUs.reserve(moves);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < moves; ++i) {
        QElapsedTimer one;
        one.start();
        magnifier->letterMouseMove(i % 10);
        handlerUs.push_back(double(one.nsecsElapsed()) / 1000.0);
    }
    const double handlerMean = double(total.nsecsElapsed()) / 1000.0 / moves;

    // A real mouse move delivered to a letter, then the repaint that the new geometry asks for.
    const int eventMoves = std::min(moves, 2000);
    QElapsedTimer withPaint;
    withPaint.start();
    for (int i = 0; i < eventMoves; ++i) {
        QLabel *letter
            = form.findChild<QLabel *>(QLatin1String(mainlayout::TitleLetters[i % 10].name));
        const QPointF local(letter->width() / 2.0, letter->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, local, letter->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(letter, &move);
        form.repaint();
    }
    const double eventMean = double(withPaint.nsecsElapsed()) / 1000.0 / eventMoves;

    std::printf("magnifier moves: %d handler calls, %d mouse events with repaint\n", moves,
                eventMoves);
    std::printf("letterMouseMove: mean %.2f us, median %.2f us per move\n", handlerMean,
                median(handlerUs));
    std::printf("mouse move + repaint of the window: mean %.1f us per move\n", eventMean);
    return 0;
}
