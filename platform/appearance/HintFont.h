#pragma once
// The face the program's texts were designed for: Tahoma. A stock Linux
// system has none; Debian's fonts-wine ships a free face with the same
// metrics, which is registered for the program when Tahoma is missing.
#include <QFont>
#include <QString>

namespace lv {

// Makes "Tahoma" available when the system or fonts-wine can give it; runs
// its search once. True when the family is then known to the font database.
bool AssurePoliceTahoma();

// The font of hints: Tahoma 8 points, as the original system's hints.
QFont PoliceHints();

} // namespace lv
