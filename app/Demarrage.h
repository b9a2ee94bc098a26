#pragma once

namespace lv {

// The start-up steps of every unit, in the order the program needs them:
// run once, after the application object exists and before any window.
void InitialisationsDemarrage();

} // namespace lv
