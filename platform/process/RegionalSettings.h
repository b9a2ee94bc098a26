#pragma once
// The regional settings that the texts of sizes, dates and decimal numbers
// follow (the default QLocale). A machine left at the C or POSIX locale has
// had no regional choice made, and English day names and a decimal dot
// would sit in a French interface: it gets French (France). Any other
// locale is the user's choice and is used as it is.
#include <QLocale>

namespace lv {

// The regional settings for the given system locale.
QLocale ReglagesRegionaux(const QLocale& systeme);

// Start-up step, before any text is made: makes ReglagesRegionaux(systeme)
// the default QLocale when it differs from the system's.
void InitReglagesRegionaux(const QLocale& systeme = QLocale::system());

} // namespace lv
