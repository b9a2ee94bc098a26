#pragma once
// The product's name and version, as the windows show them and the settings
// file records them.

namespace lv {

inline constexpr const char* kNomProduit = "Lorvane";
// The program's version text, written first at every exit.
inline constexpr const char* kVersionLV = "v 1.13";

} // namespace lv
