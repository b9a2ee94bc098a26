#pragma once
// The end of the user's session (or a plain "kill") reaches a Linux program
// as SIGTERM, SIGINT from a terminal, or SIGHUP when its terminal goes away.
// The program then closes as it does at the end of a Windows session:
// without questions, but through its normal shut-down, so its settings are
// saved.
#include <functional>

namespace lv {

// Calls cbFin on the user-interface thread when SIGTERM, SIGINT or SIGHUP
// arrives.
// Needs the application object; called once.
void SurFinDeSession(std::function<void()> cbFin);

} // namespace lv
