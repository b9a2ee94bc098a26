#include "platform/JpegProgression.h"

namespace lv::jpeg {

bool ScanEnOrdre(TSuiteScans& s, j_decompress_ptr c)
{
  const bool lProgressif = c->progressive_mode;
  const int nSs = lProgressif ? c->Ss : 0;
  const int nSe = lProgressif ? c->Se : DCTSIZE2 - 1;
  const int nAh = lProgressif ? c->Ah : 0;
  const int nAl = lProgressif ? c->Al : 0;
  if (nSs < 0 || nSe < nSs || nSe >= DCTSIZE2)
    return false;
  for (int i = 0; i < c->comps_in_scan; ++i) {
    const int n = c->cur_comp_info[i]->component_index;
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

} // namespace lv::jpeg
