#pragma once
// The main window's settings: the records, the option fields and their
// defaults (windows/OptionValues.h, where the options dialog reads them
// too), the product's name and version, the window caption and the
// sections of the settings file.
#include "windows/OptionValues.h"
#include "windows/Product.h"

namespace lv {

// The window caption without a tab.
inline constexpr const char* kTitreLV = "Lorvane v 1.13";

// Sections of the settings file.
inline constexpr const char* kSecGeneral = "GENERAL";
inline constexpr const char* kSecMD = "MD";
inline constexpr const char* kSecHistorique = "HISTORIQUE REPERTOIRES";
inline constexpr const char* kSecOnglets = "ONGLETS SAUVEGARDES";

} // namespace lv
