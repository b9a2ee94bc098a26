#pragma once

namespace lv {

// Registers the program's resources (resources/lv.qrc, compiled into the
// platform library). A static library's resource initialiser is dropped by
// the linker unless something calls it, so start-up calls this; calling it
// again does nothing.
void InitRessources();

} // namespace lv
