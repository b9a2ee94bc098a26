#pragma once
#include <QFont>

namespace lv {

// The font of bookmark letters: the grid's font in "Tahoma" at 7 points.
// When the system has no Tahoma, the free Tahoma-compatible face that the
// Wine fonts package installs is registered for the program on first use.
QFont PoliceSignets(const QFont& base);

} // namespace lv
