#pragma once
// Another client of the X server, as the window manager or a user's input
// would reach the program: it reads the screen and sends a window the
// window manager's close, keys and clicks. It has a connection of its own,
// so it can act from any thread while the user-interface thread is busy.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

struct xcb_connection_t;

namespace lv::test {

class TAutreClientX {
public:
  TAutreClientX();
  ~TAutreClientX();
  TAutreClientX(const TAutreClientX&) = delete;
  TAutreClientX& operator=(const TAutreClientX&) = delete;
  bool Valide() const { return c_ != nullptr; }

  // The screen's rectangle r (in the server's pixels), as the screen shows
  // it now.
  QImage Ecran(QRect r);
  // The window manager's polite close (WM_DELETE_WINDOW) to window w.
  void Ferme(uintptr_t w);
  // A key pressed and released (X key code nCode) and a left click at p
  // (in w's own coordinates), as events sent to window w.
  void Touche(uintptr_t w, uint8_t nCode);
  void Clic(uintptr_t w, QPoint p);
  // The X key code of a key symbol (such as 0xff54, Down), 0 when the
  // keyboard has none.
  uint8_t CodeTouche(uint32_t nSymbole);

private:
  xcb_connection_t* c_ = nullptr;
  uint32_t racine_ = 0;
};

} // namespace lv::test
