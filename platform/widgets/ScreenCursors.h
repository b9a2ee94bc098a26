#pragma once
// The screen's cursor table and the screen cursor of the class library.
// Slots hold the program's own cursors by number; the screen cursor, while
// one is set, shows over every window of the program in place of each
// widget's own. It is set for a scope by a guard object, so that it is put
// back on every way out (an exception, a window closed meanwhile).
#include <QCursor>

namespace lv {

// Slot 1: the hand shown while the full-screen viewer's picture is dragged.
inline constexpr int crMain = 1;

// Puts c into slot nNum of the table.
void FixeCurseurEcran(int nNum, const QCursor& c);
// The cursor of slot nNum; the arrow while the slot is empty, as the class
// library gave its default cursor for a slot never loaded.
QCursor CurseurEcran(int nNum);
// Loads the cursor resource "MAIN" (the hand) into slot crMain.
void ChargeCurseurMain();

// The screen cursor from construction to destruction. Of the guards alive,
// the one made last shows, whatever order they end in.
class TCurseurEcran {
public:
  explicit TCurseurEcran(const QCursor& c);
  ~TCurseurEcran();
  TCurseurEcran(const TCurseurEcran&) = delete;
  TCurseurEcran& operator=(const TCurseurEcran&) = delete;
};

} // namespace lv
