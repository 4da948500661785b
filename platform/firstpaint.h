#pragma once
// A start-up probe for the benchmarks: how long the program takes from process start to the
// first paint of its main window, and how much memory it has taken by then.

class QWidget;

namespace platform {

// Does nothing unless the environment variable KMD_FIRST_PAINT_PROBE is set. When it is, the
// first paint of window prints to stderr
//   first-paint-ms <milliseconds since process start>
//   first-paint-clock-ns <CLOCK_MONOTONIC at that moment, for a harness with a finer origin>
//   peak-rss-kb <peak resident memory in KiB>
// and, if KMD_FIRST_PAINT_QUIT is set as well, quits the application.
void installFirstPaintProbe(QWidget *window);

} // namespace platform
