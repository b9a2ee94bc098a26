#pragma once
// The main window's settings: the records, the option fields and their
// defaults and the sections of the settings file (windows/OptionValues.h,
// where the options dialog and the metadata table read them too), the
// product's name and version, and the window caption.
#include "windows/OptionValues.h"
#include "windows/Product.h"

namespace lv {

// The window caption without a tab.
inline constexpr const char* kTitreLV = "Lorvane v 1.13";

} // namespace lv
