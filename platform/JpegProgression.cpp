#include "platform/JpegProgression.h"

#include <algorithm>
#include <cstring>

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

bool ScansSuivantsEnOrdre(j_decompress_ptr c, const uint8_t* p, size_t n)
{
  TSuiteScans s{};
  if (!ScanEnOrdre(s, c))
    return false;
  size_t i = 0;
  while (i + 1 < n) {
    const void* q = std::memchr(p + i, 0xFF, n - i);
    if (!q)
      return true;
    i = size_t(static_cast<const uint8_t*>(q) - p);
    if (i + 1 >= n)
      return true;
    const uint8_t m = p[i + 1];
    if (m == 0xFF) {
      i += 1;
      continue;
    }
    if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
      i += 2;
      continue;
    }
    if (m == 0xD9 || i + 3 >= n)
      return true;
    const size_t nLong = (size_t(p[i + 2]) << 8) | p[i + 3];
    if (m == 0xDA) {
      // Ls, Ns, Ns x (Cs, Td/Ta), Ss, Se, Ah/Al.
      const size_t nNs = i + 4 < n ? p[i + 4] : 0;
      if (nNs < 1 || nNs > MAX_COMPS_IN_SCAN || nLong < 6 + 2 * nNs || i + 2 + nLong > n)
        return true;
      int composantes[MAX_COMPS_IN_SCAN];
      for (size_t k = 0; k < nNs; ++k) {
        const int nId = p[i + 5 + 2 * k];
        composantes[k] = -1;
        for (int j = 0; j < c->num_components; ++j) {
          if (c->comp_info[j].component_id == nId)
            composantes[k] = j;
        }
        // (libjpeg refuses a scan of a component the frame has not.)
        if (composantes[k] < 0)
          return true;
      }
      const size_t b = i + 5 + 2 * nNs;
      if (!ScanEnOrdre(s, c->progressive_mode, p[b], p[b + 1], p[b + 2] >> 4, p[b + 2] & 15, composantes, int(nNs)))
        return false;
    }
    i += 2 + std::max<size_t>(nLong, 2);
  }
  return true;
}

} // namespace lv::jpeg
