#pragma once
// The full-screen viewer opened by a double-click in the main window on a
// real X server (run under xvfb-run), timed by watching the screen.
#include <QString>

namespace lv::bench {

// Opens the viewer on cFichier (a 24-megapixel camera-like JPEG made for the
// run when empty) from a double-click on it in the main window, each time in
// a fresh process beside a run of djpeg, and prints the median time from the
// double-click to the screen showing the picture's middle.
int MesureDoubleClic(const QString& cFichier);

// The fresh process's part: one double-click, the time printed as
// "shown MS" (and "empty 1" when the viewer's background showed first).
int DoubleClicFrais(const QString& cFichier);

} // namespace lv::bench
