#include "platform/jpeg/JpegProgression.h"

#include "platform/files/ByteReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace lv::jpeg {

namespace {

// The scan of those components (their indexes in the frame), band and bits.
bool ScanEnOrdre(TSuiteScans& s, bool lProgressif, int nSs, int nSe, int nAh, int nAl, const int* composantes,
                 int nComposantes)
{
  if (!lProgressif) {
    nSs = 0;
    nSe = DCTSIZE2 - 1;
    nAh = nAl = 0;
  }
  if (nSs < 0 || nSe < nSs || nSe >= DCTSIZE2)
    return false;
  for (int i = 0; i < nComposantes; ++i) {
    const int n = composantes[i];
    if (n < 0 || n >= MAX_COMPONENTS)
      return false;
    signed char* nBits = s.nBits[n];
    if (nSs > 0 && nBits[0] == 0)
      return false;
    for (int k = nSs; k <= nSe; ++k) {
      // A first scan comes once; a refining one takes the bit below the
      // last one coded.
      if (nAh == 0 ? nBits[k] != 0 : nBits[k] != nAh + 1)
        return false;
      nBits[k] = static_cast<signed char>(nAl + 1);
    }
  }
  return true;
}

} // namespace

bool ScanEnOrdre(TSuiteScans& s, j_decompress_ptr c)
{
  int composantes[MAX_COMPS_IN_SCAN];
  const int n = std::clamp(c->comps_in_scan, 0, MAX_COMPS_IN_SCAN);
  for (int i = 0; i < n; ++i)
    composantes[i] = c->cur_comp_info[i]->component_index;
  return ScanEnOrdre(s, c->progressive_mode, c->Ss, c->Se, c->Ah, c->Al, composantes, n);
}

namespace {

// Whether the scans counted in s complete, of each component, the first
// nUtiles[i] coefficients.
bool Acquis(const TSuiteScans& s, j_decompress_ptr c, const int* nUtiles)
{
  for (int i = 0; i < c->num_components && i < MAX_COMPONENTS; ++i)
    for (int k = 0; k < nUtiles[i] && k < DCTSIZE2; ++k) {
      if (s.nBits[i][k] != 1)
        return false;
    }
  return true;
}

// The scan whose header (from its marker) o holds, at least nLong + 2 bytes.
bool EnTeteEnOrdre(TSuiteScans& s, j_decompress_ptr c, const uint8_t* o, uint64_t nLong, bool& lLisible)
{
  lLisible = false;
  const uint64_t nNs = o[4];
  if (nNs < 1 || nNs > MAX_COMPS_IN_SCAN || nLong < 6 + 2 * nNs)
    return true;
  int composantes[MAX_COMPS_IN_SCAN];
  for (uint64_t k = 0; k < nNs; ++k) {
    const int nId = o[5 + 2 * k];
    composantes[k] = -1;
    for (int j = 0; j < c->num_components; ++j) {
      if (c->comp_info[j].component_id == nId)
        composantes[k] = j;
    }
    // (libjpeg refuses a scan of a component the frame has not.)
    if (composantes[k] < 0)
      return true;
  }
  const uint8_t* b = o + 5 + 2 * nNs;
  const int nSs = b[0], nSe = b[1], nAh = b[2] >> 4, nAl = b[2] & 15;
  // Parameters that libjpeg refuses, as it does, are its to tell.
  if (c->progressive_mode && (nSe < nSs || nSe >= DCTSIZE2 || (nSs == 0) != (nSe == 0) || (nSs > 0 && nNs != 1) ||
                              (nAh != 0 && nAh - 1 != nAl) || nAl > 13))
    return true;
  lLisible = true;
  return ScanEnOrdre(s, c->progressive_mode, nSs, nSe, nAh, nAl, composantes, int(nNs));
}

constexpr uint64_t kPas = 64 * 1024;
// The longest scan header: Ls, Ns and four components, Ss, Se, Ah/Al.
constexpr uint64_t kEnTeteMax = 2 + 2 + 1 + 2 * MAX_COMPS_IN_SCAN + 3;

} // namespace

bool ScansSuivantsEnOrdre(j_decompress_ptr c, TLecteurOctets& f, uint64_t nTaille, const int* nUtiles)
{
  TSuiteScans s{};
  if (!ScanEnOrdre(s, c))
    return false;
  if (nUtiles && Acquis(s, c, nUtiles))
    return true;
  const uint64_t nDebut = f.Position();
  if (!f.Contient(nDebut, nTaille))
    return true;
  std::unique_ptr<uint8_t[]> tampon(new (std::nothrow) uint8_t[kPas]);
  if (!tampon)
    return true;
  const uint64_t nFinDonnees = nDebut + nTaille;
  uint64_t p = nDebut;
  bool lFin = false, lOrdre = true;
  while (!lFin && lOrdre && p < nFinDonnees) {
    const uint64_t n = std::min(kPas, nFinDonnees - p);
    if (!f.Place(p) || !f.Lit(tampon.get(), n))
      break;
    const uint8_t* o = tampon.get();
    // A marker and a scan header are read within one step: one that starts
    // in the last bytes of a step is read again at the start of the next,
    // unless the data end there.
    const bool lDernier = p + n == nFinDonnees;
    uint64_t i = 0;
    while (i < n && !lFin && lOrdre) {
      const void* q = std::memchr(o + i, 0xFF, n - i);
      const uint64_t j = q ? uint64_t(static_cast<const uint8_t*>(q) - o) : n;
      i = j;
      if (j == n)
        break;
      if (j + kEnTeteMax > n && !lDernier && j > 0)
        break;
      if (j + 1 >= n) {
        lFin = true;
        break;
      }
      const uint8_t m = o[j + 1];
      if (m == 0x00 || (m >= 0xD0 && m <= 0xD7)) {
        i = j + 2;
      } else if (m == 0xFF) {
        i = j + 1;
      } else if (m == 0xD9 || j + 3 >= n) {
        lFin = true;
      } else {
        const uint64_t nLong = (uint64_t(o[j + 2]) << 8) | o[j + 3];
        if (m == 0xDA) {
          bool lLisible = false;
          if (j + 2 + std::min(nLong, kEnTeteMax - 2) > n) {
            lFin = true;
            break;
          }
          lOrdre = EnTeteEnOrdre(s, c, o + j, nLong, lLisible);
          if (!lLisible || (lOrdre && nUtiles && Acquis(s, c, nUtiles)))
            lFin = true;
        }
        i = j + 2 + std::max<uint64_t>(nLong, 2);
      }
    }
    p += i;
  }
  f.Place(nDebut);
  return lOrdre;
}

} // namespace lv::jpeg
