#pragma once
// Helpers of the tests that show windows on a real X server.
class QWidget;

namespace lv::test {

// Waits (at most 5 s) until the window is on the screen, then lets its first
// paint reach the server.
void AttendAffichage(QWidget& w);

} // namespace lv::test
