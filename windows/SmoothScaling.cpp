#include "windows/SmoothScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/jpeg/LargeImages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Fixed-point sums: the weights of one result pixel on one axis add up to
// 2^14; the rows' sums keep 6 bits below the unit (16 bits in all), so that
// the columns' sums of 16-bit values by 14-bit weights stay within 32 bits.

namespace lv {

namespace {

constexpr int kBitsPoids = 14;
constexpr int kUnPoids = 1 << kBitsPoids;
// Bits dropped from the rows' sums.
constexpr int kBitsLignes = 8;
constexpr int kBitsColonnes = 2 * kBitsPoids - kBitsLignes;

// The source pixels under the result's pixels of one axis, their weights
// taken by pairs (a pair's second weight 0 past the last pixel).
struct TPoids {
  std::vector<int> debut;      // first source pixel of each result pixel
  std::vector<int> nombre;     // how many source pixels
  std::vector<int16_t> poids;  // nMax weights per result pixel
  int nMax = 0;                // even
  // The pairs' weights as four copies each of (first, second), nMax / 2 of
  // them per result pixel, made once for every row of results.
  std::vector<int32_t> paires;
};

// For the result's pixels z0 to z1 - 1 of an axis of nDest pixels drawn from
// nSrc: result pixel i covers [i * nSrc / nDest, (i + 1) * nSrc / nDest) of
// the source, each source pixel weighted by the part of it covered.
TPoids CalculePoids(int nSrc, int nDest, int z0, int z1)
{
  TPoids p;
  const double e = double(nSrc) / nDest;
  p.nMax = (int(std::ceil(e)) + 2) & ~1;
  const size_t n = size_t(z1 - z0);
  p.debut.resize(n);
  p.nombre.resize(n);
  p.poids.assign(n * size_t(p.nMax), 0);
  std::vector<double> w(size_t(p.nMax));
  for (int i = z0; i < z1; ++i) {
    const double a = double(i) * nSrc / nDest;
    const double b = std::min<double>(nSrc, double(i + 1) * nSrc / nDest);
    const int j0 = std::clamp(int(std::floor(a)), 0, nSrc - 1);
    const int j1 = std::clamp(int(std::ceil(b)) - 1, j0, std::min(nSrc - 1, j0 + p.nMax - 1));
    const size_t k = size_t(i - z0);
    p.debut[k] = j0;
    p.nombre[k] = j1 - j0 + 1;
    double nTotal = 0;
    for (int j = j0; j <= j1; ++j) {
      w[size_t(j - j0)] = std::max(0.0, std::min(b, double(j + 1)) - std::max(a, double(j)));
      nTotal += w[size_t(j - j0)];
    }
    // Whole weights that add up to exactly one: what rounding leaves over
    // goes to the largest.
    int16_t* q = p.poids.data() + k * size_t(p.nMax);
    int nSomme = 0, nPlusGrand = 0;
    for (int j = 0; j <= j1 - j0; ++j) {
      const double v = nTotal > 0 ? w[size_t(j)] / nTotal : 1.0 / (j1 - j0 + 1);
      q[j] = int16_t(std::lround(v * kUnPoids));
      nSomme += q[j];
      if (q[j] > q[nPlusGrand])
        nPlusGrand = j;
    }
    q[nPlusGrand] = int16_t(q[nPlusGrand] + kUnPoids - nSomme);
  }
  return p;
}

void PreparePaires(TPoids& p)
{
  const size_t nPaires = size_t(p.nMax / 2);
  p.paires.assign(p.debut.size() * nPaires * 4, 0);
  for (size_t k = 0; k < p.debut.size(); ++k)
    for (size_t j = 0; j < nPaires; ++j) {
      const int16_t* w = p.poids.data() + k * size_t(p.nMax) + 2 * j;
      const int32_t v = int32_t(uint16_t(w[0])) | (int32_t(w[1]) << 16);
      std::fill_n(p.paires.data() + (k * nPaires + j) * 4, 4, v);
    }
}

// The rows under one result row (lignes[k] by weight w[k], pairs of them,
// each from the zone's first source column), summed into c: four 16-bit
// values per source pixel. Each value is summed over all the rows at once,
// so that c is written once.
void CumuleLignes(int16_t* c, const uchar* const* lignes, const int16_t* w, int nPaires, size_t nValeurs)
{
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i arrondi = _mm_set1_epi32(1 << (kBitsLignes - 1));
  // The weights of the usual few pairs made once for the whole row.
  constexpr int kPairesPretes = 8;
  __m128i poids[kPairesPretes];
  for (int k = 0; k < std::min(nPaires, kPairesPretes); ++k)
    poids[k] = _mm_set1_epi32(int(uint16_t(w[2 * k])) | (int(w[2 * k + 1]) << 16));
  for (; i + 16 <= nValeurs; i += 16) {
    __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
    for (int k = 0; k < nPaires; ++k) {
      // Two rows' bytes side by side, multiplied by their two weights and
      // added in one step.
      const __m128i vw =
          k < kPairesPretes ? poids[k] : _mm_set1_epi32(int(uint16_t(w[2 * k])) | (int(w[2 * k + 1]) << 16));
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lignes[2 * k] + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lignes[2 * k + 1] + i));
      const __m128i bas = _mm_unpacklo_epi8(a, b), haut = _mm_unpackhi_epi8(a, b);
      s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi8(bas, zero), vw));
      s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi8(bas, zero), vw));
      s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi8(haut, zero), vw));
      s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi8(haut, zero), vw));
    }
    s0 = _mm_srai_epi32(_mm_add_epi32(s0, arrondi), kBitsLignes);
    s1 = _mm_srai_epi32(_mm_add_epi32(s1, arrondi), kBitsLignes);
    s2 = _mm_srai_epi32(_mm_add_epi32(s2, arrondi), kBitsLignes);
    s3 = _mm_srai_epi32(_mm_add_epi32(s3, arrondi), kBitsLignes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(c + i), _mm_packs_epi32(s0, s1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(c + i + 8), _mm_packs_epi32(s2, s3));
  }
#endif
  for (; i < nValeurs; ++i) {
    int32_t s = 0;
    for (int k = 0; k < 2 * nPaires; ++k)
      s += int32_t(w[k]) * lignes[k][i];
    c[i] = int16_t((s + (1 << (kBitsLignes - 1))) >> kBitsLignes);
  }
}

// One result pixel: the summed columns under it (v, pairs of pixels), by
// the pairs' weights (w, four copies of each pair).
inline void PixelReduit(const int16_t* v, const int32_t* w, int nPaires, uchar* o)
{
#if defined(__SSE2__)
  __m128i s = _mm_set1_epi32(1 << (kBitsColonnes - 1));
  for (int k = 0; k < nPaires; ++k) {
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + 8 * k));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + 8 * k + 4));
    const __m128i vw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 4 * k));
    s = _mm_add_epi32(s, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), vw));
  }
  s = _mm_srai_epi32(s, kBitsColonnes);
  const __m128i s16 = _mm_packs_epi32(s, s);
  const int px = _mm_cvtsi128_si32(_mm_packus_epi16(s16, s16));
  std::memcpy(o, &px, 4);
#else
  for (int ch = 0; ch < 4; ++ch) {
    int32_t s = 1 << (kBitsColonnes - 1);
    for (int k = 0; k < nPaires; ++k) {
      const int32_t paire = w[4 * k];
      s += int32_t(int16_t(paire & 0xFFFF)) * v[8 * k + ch] + int32_t(int16_t(paire >> 16)) * v[8 * k + 4 + ch];
    }
    o[ch] = uchar(std::clamp(s >> kBitsColonnes, 0, 255));
  }
#endif
}

// Where one band of rows goes: the zone's pixels, and the band's own room
// for the rows' sums (as wide as the source columns under the zone, and a
// pixel more for the last pair) and for the rows of a result row.
struct TBande {
  uchar* pDest;
  qsizetype nOctetsLigne;
  int nLargZone;
  int16_t* pCumul;
  const uchar** pLignes;
};

// Rows y0 to y1 - 1 of the zone (counted from the zone's top): the source
// rows under each are summed by weight, then each result pixel sums the
// columns under it.
void ReduitBande(const QImage& src, const TPoids& px, const TPoids& py, int nColDebut, int nColFin, TBande b,
    int y0, int y1)
{
  const size_t nValeurs = size_t(nColFin - nColDebut) * 4;
  for (int y = y0; y < y1; ++y) {
    const size_t ky = size_t(y);
    const int nPaires = (py.nombre[ky] + 1) / 2;
    // A last pair of one row takes it twice, the second time weighing 0.
    for (int k = 0; k < 2 * nPaires; ++k)
      b.pLignes[k] = src.constScanLine(py.debut[ky] + std::min(k, py.nombre[ky] - 1)) + size_t(nColDebut) * 4;
    CumuleLignes(b.pCumul, b.pLignes, py.poids.data() + ky * size_t(py.nMax), nPaires, nValeurs);
    uchar* sortie = b.pDest + qsizetype(y) * b.nOctetsLigne;
    const size_t nPairesX = size_t(px.nMax / 2);
    for (int x = 0; x < b.nLargZone; ++x) {
      const size_t kx = size_t(x);
      PixelReduit(b.pCumul + size_t(px.debut[kx] - nColDebut) * 4, px.paires.data() + kx * nPairesX * 4,
          (px.nombre[kx] + 1) / 2, sortie + 4 * kx);
    }
  }
}

// Below this much source to read, one thread does it faster than several.
constexpr long long kPixelsParFil = 1 << 18;

} // namespace

QImage PartieReduite(const QImage& src, QSize taille, const QRect& zone)
{
  const QImage::Format f = src.format();
  if (src.isNull() || (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
                       f != QImage::Format_ARGB32_Premultiplied))
    return {};
  if (taille.width() < 1 || taille.height() < 1)
    return {};
  const QRect z = zone.intersected(QRect(QPoint(0, 0), taille));
  if (z.isEmpty())
    return {};
  try {
    TPoids px = CalculePoids(src.width(), taille.width(), z.left(), z.right() + 1);
    PreparePaires(px);
    const TPoids py = CalculePoids(src.height(), taille.height(), z.top(), z.bottom() + 1);
    const int nColDebut = px.debut.front();
    const int nColFin = px.debut.back() + px.nombre.back();
    QImage dest = NouvelleImage(z.width(), z.height(), f);
    if (dest.isNull())
      return {};
    // Bands of rows in parallel, each writing its own rows only; a band
    // whose thread cannot be started is drawn here.
    const long long nSource = (long long)(nColFin - nColDebut) *
                              (py.debut.back() + py.nombre.back() - py.debut.front());
    const int nFils = int(std::clamp<long long>(nSource / kPixelsParFil, 1,
                                                std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 8u)));
    // One pixel more than the columns, zero, for a last pair that holds
    // one pixel.
    const size_t nValeurs = size_t(nColFin - nColDebut + 1) * 4;
    std::vector<int16_t> cumuls(nValeurs * size_t(nFils), 0);
    std::vector<const uchar*> lignes(size_t(py.nMax) * size_t(nFils));
    uchar* pDest = dest.bits();
    const int nHaut = z.height();
    const auto bande = [&](int i) {
      return TBande{pDest, dest.bytesPerLine(), z.width(), cumuls.data() + nValeurs * size_t(i),
          lignes.data() + size_t(py.nMax) * size_t(i)};
    };
    std::vector<std::thread> fils;
    fils.reserve(size_t(nFils));
    for (int i = 1; i < nFils; ++i) {
      const int y0 = nHaut * i / nFils, y1 = nHaut * (i + 1) / nFils;
      try {
        fils.emplace_back(ReduitBande, std::cref(src), std::cref(px), std::cref(py), nColDebut, nColFin, bande(i), y0,
            y1);
      } catch (const std::system_error&) {
        ReduitBande(src, px, py, nColDebut, nColFin, bande(i), y0, y1);
      }
    }
    ReduitBande(src, px, py, nColDebut, nColFin, bande(0), 0, nHaut / nFils);
    for (std::thread& t : fils)
      t.join();
    return dest;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

} // namespace lv
