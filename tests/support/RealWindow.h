#pragma once
// Helpers of the tests that show windows on a real X server.
#include <gtest/gtest.h>

class QImage;
class QWidget;

namespace lv::test {

// Waits (at most 5 s) until the window is on the screen, then lets its first
// paint reach the server.
void AttendAffichage(QWidget& w);

// Makes the window the active one and waits (at most 5 s) until it is.
// Without a window manager the activation is asked of the X server, and it
// can come late, more so on a loaded machine; the request is repeated now
// and then in case the window was not yet mapped when it was made. True
// when the window became active.
bool ActiveEtAttend(QWidget& w);

// Whether the screenshot ecran (the whole screen, as grabWindow(0) gives
// it) shows the widget w as w draws itself, for nine pixels in ten at
// least: w is on the screen, not hidden, covered or left blank.
::testing::AssertionResult MontreCommeIlDessine(const QImage& ecran, QWidget& w);

} // namespace lv::test
