/*
 * Converts the settings file's 32-bit colour values to QColor and back. VersQColor tests the high
 * bit. For a system colour, RolePourIndex maps the index to a role and a colour group, which are
 * read from the given palette or the application's. An explicit colour is unpacked with red in the
 * low byte. DepuisQColor packs red, green and blue the same way, so its result never has the high
 * bit set.
 */
#include "platform/appearance/Colours.h"

#include <QGuiApplication>

namespace lv {

namespace {

QPalette::ColorRole RolePourIndex(int index, QPalette::ColorGroup& groupe)
{
  // The Active group is the default; only indices 0x03, 0x11 and 0x13 choose another group.
  groupe = QPalette::Active;
  switch (index) {
  case 0x00: return QPalette::Mid;                                   // scroll bar
  case 0x01: return QPalette::Dark;                                  // desktop
  case 0x02: return QPalette::Highlight;                             // active caption
  case 0x03: groupe = QPalette::Inactive; return QPalette::Highlight; // inactive caption
  case 0x04: return QPalette::Window;                                // menu
  case 0x05: return QPalette::Base;                                  // window
  case 0x06: return QPalette::Shadow;                                // window frame
  case 0x07: return QPalette::WindowText;                            // menu text
  case 0x08: return QPalette::Text;                                  // window text
  case 0x09: return QPalette::HighlightedText;                       // caption text
  case 0x0A: return QPalette::Window;                                // active border
  case 0x0B: return QPalette::Window;                                // inactive border
  case 0x0C: return QPalette::Dark;                                  // MDI work space
  case 0x0D: return QPalette::Highlight;
  case 0x0E: return QPalette::HighlightedText;
  case 0x0F: return QPalette::Button;                                // button face
  case 0x10: return QPalette::Mid;                                   // button shadow
  case 0x11: groupe = QPalette::Disabled; return QPalette::Text;     // grey text
  case 0x12: return QPalette::ButtonText;
  case 0x13: groupe = QPalette::Inactive; return QPalette::HighlightedText;
  case 0x14: return QPalette::Light;                                 // button highlight
  case 0x15: return QPalette::Shadow;                                // 3D dark shadow
  case 0x16: return QPalette::Midlight;                              // 3D light
  case 0x17: return QPalette::ToolTipText;                           // info text
  case 0x18: return QPalette::ToolTipBase;                           // info background
  // Any index past 0x18 reads the Active Base colour.
  default: return QPalette::Base;
  }
}

} // namespace

QColor VersQColor(TColor c, const QPalette* palette)
{
  const uint32_t u = static_cast<uint32_t>(c);
  if (u & 0x80000000u) {
    QPalette::ColorGroup groupe;
    // Only the low byte is used as the index, so 0x80000105 reads index 5, Base.
    QPalette::ColorRole role = RolePourIndex(static_cast<int>(u & 0xFF), groupe);
    const QPalette p = palette ? *palette : QGuiApplication::palette();
    return p.color(groupe, role);
  }
  // 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the high byte is ignored.
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColor DepuisQColor(const QColor& q)
{
  // Alpha is dropped, so a translucent QColor comes back opaque.
  return static_cast<TColor>(uint32_t(q.red()) | (uint32_t(q.green()) << 8) | (uint32_t(q.blue()) << 16));
}

} // namespace lv
