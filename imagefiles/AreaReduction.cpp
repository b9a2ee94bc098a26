#include "imagefiles/AreaReduction.h"

#include <cstdint>
#include <emmintrin.h>
#include <cstring>
#include <vector>

namespace lv {

namespace {

// How the n source pixels of one direction share themselves among the m
// pixels of the reduction (m <= n): in units where a source pixel is m wide
// and a reduced one n, source pixel k lies over [k m, (k + 1) m), gives
// nPoids of it to the reduced pixel nCible and the rest (m - nPoids) to the
// next one.
struct TPart {
  int nCible;
  uint32_t nPoids;
};

std::vector<TPart> Parts(int n, int m)
{
  std::vector<TPart> v(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int64_t nDebut = int64_t(k) * m;
    const int i = int(nDebut / n);
    const int64_t nFinCible = int64_t(i + 1) * n;
    const int64_t nFin = nDebut + m;
    v[size_t(k)] = {i, uint32_t((nFin < nFinCible ? nFin : nFinCible) - nDebut)};
  }
  return v;
}

// SSE2 registers as elements of a vector.
struct TEntiers {
  __m128i v;
};
struct TFlottants {
  __m128 v;
};

// The source columns of one reduced column and their weights, over the
// whole weight of a reduced pixel.
struct TColonne {
  int nPremiere;
  int nNombre;
  size_t nPoids;  // into the table of weights
};

} // namespace

bool ReduitParAires(const QImage& src, int nLarg, int nHaut, QImage& dest)
{
  const int sw = src.width(), sh = src.height();
  // A column's sum over the rows of a reduced one is at most 255 x sh, kept
  // in 16 bits.
  if (src.format() != QImage::Format_RGB32 || nLarg < 1 || nHaut < 1 || nLarg > sw || nHaut > sh || sh > 257)
    return false;
  QImage sortie(nLarg, nHaut, QImage::Format_RGB32);
  if (sortie.isNull())
    return false;
  const std::vector<TPart> lignes = Parts(sh, nHaut);
  std::vector<TColonne> colonnes(static_cast<size_t>(nLarg));
  std::vector<float> poids;
  {
    const std::vector<TPart> parts = Parts(sw, nLarg);
    const float fTotal = float(sw) * float(sh);
    for (int i = 0; i < nLarg; ++i)
      colonnes[size_t(i)] = {sw, 0, 0};
    for (int k = 0; k < sw; ++k) {
      const TPart& p = parts[size_t(k)];
      for (int i = p.nCible; i <= p.nCible + 1 && i < nLarg; ++i) {
        const uint32_t w = i == p.nCible ? p.nPoids : uint32_t(nLarg) - p.nPoids;
        if (w == 0)
          continue;
        TColonne& c = colonnes[size_t(i)];
        if (c.nNombre == 0) {
          c.nPremiere = k;
          c.nPoids = poids.size();
        }
        ++c.nNombre;
        poids.push_back(float(w) / fTotal);
      }
    }
  }
  // A reduction by less than 2 takes three source columns at most: their
  // weights three by three, with nothing for those beyond a column's.
  bool lTrois = true;
  for (const TColonne& c : colonnes)
    lTrois = lTrois && c.nNombre <= 3;
  std::vector<TFlottants> poids3(lTrois ? size_t(nLarg) * 3 : 0, TFlottants{_mm_setzero_ps()});
  for (size_t i = 0; i < poids3.size() / 3; ++i)
    for (int n = 0; n < colonnes[i].nNombre; ++n)
      poids3[3 * i + size_t(n)].v = _mm_set1_ps(poids[colonnes[i].nPoids + size_t(n)]);
  // The rows of src weighed into the reduced row under way, and into the
  // next one (a source row lies over two at most), channel by channel in 16
  // bits, four pixels to a step; then a reduced row's sums as floats.
  const size_t nPas4 = (size_t(sw) + 3) / 4;
  std::vector<TEntiers> cumul(2 * nPas4), suivant(2 * nPas4);
  std::vector<TFlottants> flottants(4 * nPas4 + 2);
  std::vector<uchar> rangee(16 * nPas4);
  const uchar* bits = src.constBits();
  const qsizetype nPasSource = src.bytesPerLine();
  const __m128i zero = _mm_setzero_si128();
  int j = 0;
  for (int y = 0; y < sh; ++y) {
    std::memcpy(rangee.data(), bits + qsizetype(y) * nPasSource, size_t(sw) * 4);
    const uint16_t v0 = uint16_t(lignes[size_t(y)].nPoids), v1 = uint16_t(nHaut - v0);
    const __m128i p0 = _mm_set1_epi16(short(v0)), p1 = _mm_set1_epi16(short(v1));
    for (size_t k = 0; k < nPas4; ++k) {
      const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rangee.data() + 16 * k));
      const __m128i a = _mm_unpacklo_epi8(o, zero), b = _mm_unpackhi_epi8(o, zero);
      cumul[2 * k].v = _mm_add_epi16(cumul[2 * k].v, _mm_mullo_epi16(a, p0));
      cumul[2 * k + 1].v = _mm_add_epi16(cumul[2 * k + 1].v, _mm_mullo_epi16(b, p0));
      if (v1) {
        suivant[2 * k].v = _mm_add_epi16(suivant[2 * k].v, _mm_mullo_epi16(a, p1));
        suivant[2 * k + 1].v = _mm_add_epi16(suivant[2 * k + 1].v, _mm_mullo_epi16(b, p1));
      }
    }
    // The reduced row j is complete once a source row ends where it does.
    if (y + 1 < sh && lignes[size_t(y + 1)].nCible == j && v1 == 0)
      continue;
    for (size_t k = 0; k < cumul.size(); ++k) {
      flottants[2 * k].v = _mm_cvtepi32_ps(_mm_unpacklo_epi16(cumul[k].v, zero));
      flottants[2 * k + 1].v = _mm_cvtepi32_ps(_mm_unpackhi_epi16(cumul[k].v, zero));
    }
    uint32_t* q = reinterpret_cast<uint32_t*>(sortie.scanLine(j));
    for (int i = 0; i < nLarg; ++i) {
      const TColonne& c = colonnes[size_t(i)];
      const TFlottants* x = flottants.data() + c.nPremiere;
      __m128 f = _mm_set1_ps(0.5f);
      if (lTrois) {
        const TFlottants* w = poids3.data() + 3 * size_t(i);
        f = _mm_add_ps(f, _mm_add_ps(_mm_add_ps(_mm_mul_ps(w[0].v, x[0].v), _mm_mul_ps(w[1].v, x[1].v)),
                                     _mm_mul_ps(w[2].v, x[2].v)));
      } else {
        const float* w = poids.data() + c.nPoids;
        for (int n = 0; n < c.nNombre; ++n)
          f = _mm_add_ps(f, _mm_mul_ps(_mm_set1_ps(w[n]), x[n].v));
      }
      const __m128i e = _mm_cvttps_epi32(f);
      const __m128i e16 = _mm_packs_epi32(e, e);
      q[i] = 0xFF000000u | uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(e16, e16)));
    }
    cumul.swap(suivant);
    for (TEntiers& c : suivant)
      c.v = zero;
    ++j;
  }
  dest = sortie;
  return true;
}

} // namespace lv
