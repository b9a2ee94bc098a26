#pragma once

namespace lv {

// Registers the program's resources (platform/appearance/lv.qrc, compiled
// into this library). A static library's resource initialiser is dropped by
// the linker unless something calls it, so start-up calls this; calling it
// again does nothing.
void InitRessources();

} // namespace lv
