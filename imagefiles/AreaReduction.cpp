#include "imagefiles/AreaReduction.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <new>
#include <utility>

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

// The parts of the source pixels one after the other, without a division.
class TParts {
public:
  TParts(int n, int m) : n_(n), m_(m), nFinCible_(n) {}
  TPart Suivante()
  {
    while (nFinCible_ <= nDebut_) {
      ++i_;
      nFinCible_ += n_;
    }
    const int64_t nFin = nDebut_ + m_;
    const TPart p{i_, uint32_t((nFin < nFinCible_ ? nFin : nFinCible_) - nDebut_)};
    nDebut_ = nFin;
    return p;
  }
  // Whether the next source pixel begins inside the reduced one of the last.
  bool SuivanteDansLaMeme() const { return nDebut_ < nFinCible_; }

private:
  int64_t n_, m_;
  int i_ = 0;
  int64_t nDebut_ = 0, nFinCible_;
};

// The scratch memory of one reduction: pieces of one block, each on a
// register's boundary (operator new's alignment is at least that).
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16);
class TBrouillon {
public:
  // First the pieces are counted, then the block is made and handed out.
  template <class T>
  void Compte(size_t n) { nOctets_ += Arrondi(n * sizeof(T)); }
  bool Alloue()
  {
    bloc_.reset(new (std::nothrow) uint8_t[nOctets_]);
    libre_ = bloc_.get();
    return bloc_ != nullptr;
  }
  template <class T>
  T* Prend(size_t n)
  {
    T* p = reinterpret_cast<T*>(libre_);
    libre_ += Arrondi(n * sizeof(T));
    return p;
  }

private:
  static size_t Arrondi(size_t n) { return (n + 15) / 16 * 16; }
  std::unique_ptr<uint8_t[]> bloc_;
  uint8_t* libre_ = nullptr;
  size_t nOctets_ = 0;
};

// Adds (or, with lPremiere, sets) the row's pixels weighed by p into the
// 16-bit sums: four pixels, two registers, to a step.
template <bool lPremiere>
void PeseRangee(const uchar* ligne, int sw, __m128i p, __m128i* somme)
{
  const __m128i zero = _mm_setzero_si128();
  const int nPas = sw / 4;
  for (int k = 0; k < nPas; ++k) {
    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ligne + 16 * k));
    const __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(o, zero), p);
    const __m128i b = _mm_mullo_epi16(_mm_unpackhi_epi8(o, zero), p);
    if constexpr (lPremiere) {
      somme[2 * k] = a;
      somme[2 * k + 1] = b;
    } else {
      somme[2 * k] = _mm_add_epi16(somme[2 * k], a);
      somme[2 * k + 1] = _mm_add_epi16(somme[2 * k + 1], b);
    }
  }
  // The last pixels of a row whose width is no multiple of four, through a
  // copy: the row may end where the picture's memory does.
  if (const int nReste = sw - 4 * nPas) {
    alignas(16) uchar fin[16] = {};
    std::memcpy(fin, ligne + 16 * nPas, size_t(nReste) * 4);
    const __m128i o = _mm_load_si128(reinterpret_cast<const __m128i*>(fin));
    const __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(o, zero), p);
    const __m128i b = _mm_mullo_epi16(_mm_unpackhi_epi8(o, zero), p);
    somme[2 * nPas] = lPremiere ? a : _mm_add_epi16(somme[2 * nPas], a);
    somme[2 * nPas + 1] = lPremiere ? b : _mm_add_epi16(somme[2 * nPas + 1], b);
  }
}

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

  // The source columns of each reduced one and their weights over the whole
  // weight of a reduced pixel, each as four lanes. A reduced column is
  // sw / nLarg source columns wide, so it meets that many rounded up, and
  // one more; three at least, so that a reduction by less than 2 weighs
  // them one way whatever their number.
  const int nPrises = std::max(3, (sw + nLarg - 1) / nLarg + 1);
  const size_t nPas4 = (size_t(sw) + 3) / 4;
  const size_t nFlottants = 4 * nPas4 + size_t(nPrises);
  TBrouillon b;
  b.Compte<int>(size_t(nLarg));
  b.Compte<__m128>(size_t(nLarg) * size_t(nPrises));
  b.Compte<__m128i>(4 * nPas4);
  b.Compte<__m128>(nFlottants);
  if (!b.Alloue())
    return false;
  int* premieres = b.Prend<int>(size_t(nLarg));
  __m128* poids = b.Prend<__m128>(size_t(nLarg) * size_t(nPrises));
  __m128i* cumul = b.Prend<__m128i>(2 * nPas4);
  __m128i* suivant = b.Prend<__m128i>(2 * nPas4);
  // Room for the columns a reduced one reads past the last.
  __m128* flottants = b.Prend<__m128>(nFlottants);
  {
    const float fTotal = float(sw) * float(sh);
    for (int i = 0; i < nLarg; ++i) {
      premieres[i] = -1;
      for (int n = 0; n < nPrises; ++n)
        poids[size_t(i) * nPrises + n] = _mm_setzero_ps();
    }
    TParts parts(sw, nLarg);
    for (int k = 0; k < sw; ++k) {
      const TPart p = parts.Suivante();
      for (int i = p.nCible; i <= p.nCible + 1 && i < nLarg; ++i) {
        const uint32_t w = i == p.nCible ? p.nPoids : uint32_t(nLarg) - p.nPoids;
        if (w == 0)
          continue;
        if (premieres[i] < 0)
          premieres[i] = k;
        poids[size_t(i) * nPrises + size_t(k - premieres[i])] = _mm_set1_ps(float(w) / fTotal);
      }
    }
    for (size_t k = 4 * nPas4; k < nFlottants; ++k)
      flottants[k] = _mm_setzero_ps();
  }

  const uchar* bits = src.constBits();
  const qsizetype nPasSource = src.bytesPerLine();
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  const __m128 demi = _mm_set1_ps(0.5f);
  int j = 0;
  bool lPremiere = true;
  TParts lignes(sh, nHaut);
  for (int y = 0; y < sh; ++y) {
    const TPart l = lignes.Suivante();
    const uint16_t v0 = uint16_t(l.nPoids), v1 = uint16_t(nHaut - v0);
    const uchar* ligne = bits + qsizetype(y) * nPasSource;
    if (lPremiere)
      PeseRangee<true>(ligne, sw, _mm_set1_epi16(short(v0)), cumul);
    else
      PeseRangee<false>(ligne, sw, _mm_set1_epi16(short(v0)), cumul);
    lPremiere = false;
    // The reduced row j goes on while the next source row lies inside it;
    // a source row across two starts the next one's sums.
    if (y + 1 < sh && v1 == 0 && lignes.SuivanteDansLaMeme())
      continue;
    if (v1 != 0)
      PeseRangee<true>(ligne, sw, _mm_set1_epi16(short(v1)), suivant);
    // The row's sums as floats, a pixel to a register.
    for (size_t k = 0; k < 2 * nPas4; ++k) {
      flottants[2 * k] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(cumul[k], zero));
      flottants[2 * k + 1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(cumul[k], zero));
    }
    uint32_t* q = reinterpret_cast<uint32_t*>(sortie.scanLine(j));
    const auto pixel = [&](int i) {
      const __m128* x = flottants + premieres[i];
      const __m128* w = poids + size_t(i) * nPrises;
      if (nPrises == 3)
        return _mm_cvttps_epi32(_mm_add_ps(
            demi, _mm_add_ps(_mm_add_ps(_mm_mul_ps(w[0], x[0]), _mm_mul_ps(w[1], x[1])), _mm_mul_ps(w[2], x[2]))));
      __m128 f = demi;
      for (int n = 0; n < nPrises; ++n)
        f = _mm_add_ps(f, _mm_mul_ps(w[n], x[n]));
      return _mm_cvttps_epi32(f);
    };
    int i = 0;
    // Four reduced pixels to a store.
    for (; i + 4 <= nLarg; i += 4) {
      const __m128i p =
          _mm_packus_epi16(_mm_packs_epi32(pixel(i), pixel(i + 1)), _mm_packs_epi32(pixel(i + 2), pixel(i + 3)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i), _mm_or_si128(p, opaque));
    }
    for (; i < nLarg; ++i) {
      const __m128i e = pixel(i);
      const __m128i e16 = _mm_packs_epi32(e, e);
      q[i] = 0xFF000000u | uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(e16, e16)));
    }
    std::swap(cumul, suivant);
    lPremiere = v1 == 0;
    ++j;
  }
  dest = sortie;
  return true;
}

} // namespace lv
