#pragma once
// The benchmarks' start-up probe, in Qt alone (the process's clock and memory come from
// platform/processclock.h): how long the program takes from process start until the
// system maps its main window and until the first paint of it, and how much memory it has taken
// by then.

class QWidget;

namespace widgets {

// Does nothing unless the environment variable KMD_FIRST_PAINT_PROBE is set. When it is, the
// window's first exposure on the screen prints to stderr
//   window-mapped-ms <milliseconds since process start>
//   window-mapped-clock-ns <CLOCK_MONOTONIC at that moment, for a harness with a finer origin>
// and its first paint
//   first-paint-ms <milliseconds since process start>
//   first-paint-clock-ns <CLOCK_MONOTONIC at that moment>
//   peak-rss-kb <peak resident memory in KiB>
// and, if KMD_FIRST_PAINT_QUIT is set as well, quits the application.
void installStartupProbe(QWidget *window);

} // namespace widgets
