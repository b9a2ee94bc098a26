#pragma once
#include <QFont>

namespace lv {

// The font of bookmark letters: the grid's font in "Tahoma" at 7 points.
// When the system has no Tahoma, the Tahoma-compatible face of the Wine
// fonts is registered for the program first.
QFont PoliceSignets(const QFont& base);

} // namespace lv
