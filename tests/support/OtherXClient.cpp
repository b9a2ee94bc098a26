/*
 * Reaches the X server through an XCB connection of its own, opened in the constructor. Through it
 * the object reads root-window pixels, sends client messages and key or button events to a window,
 * and finds key codes in the keyboard mapping. When the connection fails, c_ stays null and every
 * method returns at once with a null image, 0 or nothing. The destructor disconnects only a
 * connection that was kept.
 */
#include "OtherXClient.h"

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace lv::test {

namespace {

xcb_atom_t Atome(xcb_connection_t* c, const char* nom)
{
  // only_if_exists is 0, so the atom is created when absent; a failed reply gives NONE, and the
  // reply is released with free.
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

} // namespace

TAutreClientX::TAutreClientX()
{
  // A null display name makes XCB use DISPLAY.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    // A failed connection still has to be disconnected to release it.
    xcb_disconnect(c);
    return;
  }
  c_ = c;
  // The root window of the first screen in the server's setup.
  racine_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

TAutreClientX::~TAutreClientX()
{
  if (c_)
    xcb_disconnect(c_);
}

QImage TAutreClientX::Ecran(QRect r)
{
  if (!c_ || r.isEmpty())
    return {};
  // A ZPixmap of the root window with all planes (~0u).
  xcb_get_image_reply_t* rep = xcb_get_image_reply(c_,
      xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, racine_, int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()),
          uint16_t(r.height()), ~0u),
      nullptr);
  if (!rep)
    return {};
  QImage img;
  // Only 4 bytes per pixel is accepted: a 10×10 rectangle needs 400 bytes, or the image stays
  // null. copy() detaches the pixels from rep, which is freed next.
  if (xcb_get_image_data_length(rep) == r.width() * r.height() * 4)
    img = QImage(xcb_get_image_data(rep), r.width(), r.height(), QImage::Format_RGB32).copy();
  std::free(rep);
  return img;
}

void TAutreClientX::Ferme(uintptr_t w)
{
  if (!c_)
    return;
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = xcb_window_t(w);
  e.type = Atome(c_, "WM_PROTOCOLS");
  e.data.data32[0] = Atome(c_, "WM_DELETE_WINDOW");
  e.data.data32[1] = XCB_CURRENT_TIME;
  // With propagate 0 and an empty event mask, X delivers the message to the client that created
  // window w.
  xcb_send_event(c_, 0, xcb_window_t(w), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  xcb_flush(c_);
}

void TAutreClientX::Touche(uintptr_t w, uint8_t nCode)
{
  if (!c_)
    return;
  // Press first, then release, each sent with the mask of its own type.
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t e{};
    e.response_type = type;
    e.detail = nCode;
    e.root = racine_;
    e.event = xcb_window_t(w);
    e.same_screen = 1;
    e.time = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, xcb_window_t(w),
        type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
        reinterpret_cast<const char*>(&e));
  }
  xcb_flush(c_);
}

void TAutreClientX::Clic(uintptr_t w, QPoint p)
{
  if (!c_)
    return;
  for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)}) {
    xcb_button_press_event_t e{};
    e.response_type = type;
    e.detail = 1;
    e.root = racine_;
    e.event = xcb_window_t(w);
    e.event_x = int16_t(p.x());
    e.event_y = int16_t(p.y());
    e.same_screen = 1;
    // Button 1 is held at release, so only the release carries its mask in state.
    e.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
    e.time = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, xcb_window_t(w),
        type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
        reinterpret_cast<const char*>(&e));
  }
  xcb_flush(c_);
}

uint8_t TAutreClientX::CodeTouche(uint32_t nSymbole)
{
  if (!c_)
    return 0;
  const xcb_setup_t* s = xcb_get_setup(c_);
  // Fetches the mapping of every key code, from min_keycode to max_keycode.
  xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
      c_, xcb_get_keyboard_mapping(c_, s->min_keycode, uint8_t(s->max_keycode - s->min_keycode + 1)), nullptr);
  if (!r)
    return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
  const int n = xcb_get_keyboard_mapping_keysyms_length(r);
  uint8_t code = 0;
  for (int i = 0; i < n && !code; ++i)
    if (syms[i] == nSymbole)
      code = uint8_t(s->min_keycode + i / r->keysyms_per_keycode);
  std::free(r);
  return code;
}

} // namespace lv::test
