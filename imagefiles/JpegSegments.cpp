#include "imagefiles/JpegSegments.h"

#include <cstring>

namespace lv {

bool ChercheMarqueurJPEG(TLecteurOctets& f, uint8_t nMarqueur, uint64_t nDebutJPEG)
{
  if (nDebutJPEG > f.Taille() || !f.Place(nDebutJPEG) || !f.Avance(2))
    return false;
  // Every step moves forward by at least 2 bytes, so the walk ends.
  for (;;) {
    uint8_t m[2];
    if (!f.Lit(m, 2))
      return false;
    if (m[0] == 0xFF && m[1] == nMarqueur)
      return true;
    if (m[0] != 0xFF)
      return false;
    uint16_t nLong;
    if (!f.LitU16BE(nLong))
      return false;
    // The length counts its own two bytes; a length under 2 would step back.
    if (nLong < 2 || !f.Avance(uint64_t(nLong) - 2))
      return false;
  }
}

std::optional<uint64_t> EnTeteTIFFDeJPEG(TLecteurOctets& f, uint64_t nDebutJPEG)
{
  char nom[4];
  if (!ChercheMarqueurJPEG(f, 0xE1, nDebutJPEG) || !f.Avance(2) || !f.Lit(nom, 4) ||
      std::memcmp(nom, "Exif", 4) != 0 || !f.Avance(2))
    return std::nullopt;
  return f.Position();
}

} // namespace lv
