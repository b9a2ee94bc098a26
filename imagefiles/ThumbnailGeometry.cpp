#include "imagefiles/ThumbnailGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lv {

int AjusteLargeur(int n)
{
  return n % 4 == 1 ? n + 1 : n;
}

int DiviseurEchelleJPEG(int nCote, int nDimVig)
{
  if (nCote / 8 >= nDimVig) return 8;
  if (nCote / 4 >= nDimVig) return 4;
  if (nCote / 2 >= nDimVig) return 2;
  return 1;
}

namespace {

// a x D / b to the nearest integer, halves to even (the default rounding
// mode of nearbyint); the product is exact in 64 bits and in a double.
int Proportion(int a, int nDimVig, int b)
{
  const double q = static_cast<double>(int64_t(a) * nDimVig) / b;
  return std::max(1, static_cast<int>(std::nearbyint(q)));
}

} // namespace

bool PlanifieVignette(int nLarg, int nHaut, int nDimVig, TPlanVignette& plan)
{
  if (nLarg < 1 || nHaut < 1 || nDimVig < 1)
    return false;
  TPlanVignette p;
  const bool lPaysage = nLarg >= nHaut;
  p.nCote = lPaysage ? nLarg : nHaut;
  if (p.nCote == nDimVig) {
    p.lInchangee = true;
    p.nLargBitmap = nLarg;
    p.nHautBitmap = nHaut;
    if (lPaysage)
      p.y = (nDimVig - nHaut) / 2;
    else
      p.x = (nDimVig - nLarg) / 2;
  } else if (lPaysage) {
    const int h = Proportion(nHaut, nDimVig, nLarg);
    p.nLargBitmap = nDimVig;
    p.nHautBitmap = h;
    p.y = (nDimVig - h) / 2;
  } else {
    const int w = Proportion(nLarg, nDimVig, nHaut);
    p.nLargBitmap = AjusteLargeur(w);
    p.nHautBitmap = nDimVig;
    p.x = (nDimVig - w) / 2;
  }
  plan = p;
  return true;
}

void TailleLue(bool lSauveVig, int nLarg, int nHaut, bool& lSauve)
{
  if (lSauveVig && lSauve && std::max(nLarg, nHaut) <= kCoteMinCache)
    lSauve = false;
}

} // namespace lv
