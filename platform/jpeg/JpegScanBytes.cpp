#include "platform/jpeg/JpegScanBytes.h"

#include "platform/files/ByteReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace lv::jpeg {

namespace {

constexpr uint64_t kPas = 64 * 1024;

} // namespace

uint64_t OctetsDesScans(TLecteurOctets& f, uint64_t nTaille, uint64_t nMax)
{
  const uint64_t nDebut = f.Position();
  if (!f.Contient(nDebut, nTaille))
    return 0;
  std::unique_ptr<uint8_t[]> tampon(new (std::nothrow) uint8_t[kPas]);
  if (!tampon)
    return 0;
  const uint64_t nFinDonnees = nDebut + nTaille;
  uint64_t nCompte = 0;
  uint64_t p = nDebut;
  bool lFin = false;
  while (!lFin && p < nFinDonnees && nCompte < nMax) {
    const uint64_t n = std::min(kPas, nFinDonnees - p);
    if (!f.Place(p) || !f.Lit(tampon.get(), n))
      break;
    const uint8_t* o = tampon.get();
    // A marker, its code and a segment's length are read within one step:
    // one that starts in the last bytes of a step is read again at the
    // start of the next, unless the data end there.
    const bool lDernier = p + n == nFinDonnees;
    uint64_t i = 0;
    while (i < n && !lFin) {
      const void* q = std::memchr(o + i, 0xFF, n - i);
      const uint64_t j = q ? uint64_t(static_cast<const uint8_t*>(q) - o) : n;
      nCompte += j - i;
      i = j;
      if (j == n)
        break;
      if (j + 4 > n && !lDernier && j > 0)
        break;
      if (j + 1 >= n) {
        lFin = true;
        break;
      }
      const uint8_t m = o[j + 1];
      if (m == 0x00) {
        ++nCompte;
        i = j + 2;
      } else if (m == 0xFF) {
        i = j + 1;
      } else if (m >= 0xD0 && m <= 0xD7) {
        i = j + 2;
      } else if (m == 0xD9 || j + 3 >= n) {
        lFin = true;
      } else {
        // A segment: its length counts its own two bytes.
        i = j + 2 + std::max<uint64_t>((uint64_t(o[j + 2]) << 8) | o[j + 3], 2);
      }
    }
    p += i;
  }
  f.Place(nDebut);
  return std::min(nCompte, nMax);
}

} // namespace lv::jpeg
