#include "imagefiles/AreaReduction.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace lv {

namespace {

// Eight 16-bit channels (two pixels, B, G, R, A each in memory order), and
// four float ones (one pixel).
using TCanaux16 = uint16_t __attribute__((vector_size(16)));
using TOctets8 = uint8_t __attribute__((vector_size(8)));
using TCanauxF = float __attribute__((vector_size(16)));
using TCanaux16x4 = uint16_t __attribute__((vector_size(8)));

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
  // The rows of src weighed into the reduced row under way, and into the
  // next one (a source row lies over two at most), channel by channel.
  const size_t nCanaux = (size_t(sw) * 4 + 7) / 8;
  std::vector<TCanaux16> cumul(nCanaux), suivant(nCanaux);
  std::vector<TCanauxF> flottants(static_cast<size_t>(sw));
  std::vector<uchar> rangee(nCanaux * 8);
  const uchar* bits = src.constBits();
  const qsizetype nPas = src.bytesPerLine();
  int j = 0;
  for (int y = 0; y < sh; ++y) {
    std::memcpy(rangee.data(), bits + qsizetype(y) * nPas, size_t(sw) * 4);
    const uint16_t v0 = uint16_t(lignes[size_t(y)].nPoids), v1 = uint16_t(nHaut - v0);
    for (size_t k = 0; k < nCanaux; ++k) {
      TOctets8 o;
      std::memcpy(&o, rangee.data() + 8 * k, 8);
      const TCanaux16 c = __builtin_convertvector(o, TCanaux16);
      cumul[k] += v0 * c;
      if (v1)
        suivant[k] += v1 * c;
    }
    // The reduced row j is complete once a source row ends where it does.
    if (y + 1 < sh && lignes[size_t(y + 1)].nCible == j && v1 == 0)
      continue;
    const uint16_t* c16 = reinterpret_cast<const uint16_t*>(cumul.data());
    for (int k = 0; k < sw; ++k) {
      TCanaux16x4 q;
      std::memcpy(&q, c16 + 4 * k, 8);
      flottants[size_t(k)] = __builtin_convertvector(q, TCanauxF);
    }
    uint32_t* q = reinterpret_cast<uint32_t*>(sortie.scanLine(j));
    for (int i = 0; i < nLarg; ++i) {
      const TColonne& c = colonnes[size_t(i)];
      TCanauxF f = {0.5f, 0.5f, 0.5f, 0.5f};
      for (int n = 0; n < c.nNombre; ++n)
        f += poids[c.nPoids + size_t(n)] * flottants[size_t(c.nPremiere + n)];
      q[i] = 0xFF000000u | (uint32_t(f[2]) << 16) | (uint32_t(f[1]) << 8) | uint32_t(f[0]);
    }
    cumul.swap(suivant);
    for (TCanaux16& c : suivant)
      c = TCanaux16{};
    ++j;
  }
  dest = sortie;
  return true;
}

} // namespace lv
