#include "imagefiles/IptcReader.h"

#include "imagefiles/ByteOrder.h"
#include "imagefiles/FileText.h"
#include "imagefiles/IptcText.h"
#include "imagefiles/JpegSegments.h"

#include <cstring>
#include <optional>

namespace lv {

namespace {

struct TBlocIPTC {
  uint64_t nPos = 0;
  uint64_t nLong = 0;
};

// The resource walk from nPos to the resource 0x0404. Each step moves
// forward by at least 12 bytes, so the walk ends.
std::optional<TBlocIPTC> ChercheIPTC8BIM(TLecteurOctets& f, uint64_t nPos)
{
  if (!f.Place(nPos))
    return std::nullopt;
  for (;;) {
    char sig[4];
    uint16_t nId;
    uint8_t nLongNom;
    uint32_t nTaille;
    if (!f.Lit(sig, 4) || std::memcmp(sig, "8BIM", 4) != 0 || !f.LitU16BE(nId) || !f.LitOctet(nLongNom) ||
        !f.Avance(uint64_t(nLongNom) + (nLongNom % 2 == 0 ? 1 : 0)) || !f.LitU32BE(nTaille))
      return std::nullopt;
    if (nId == 0x0404) {
      // Only the low half of the size counts, as it always has.
      return TBlocIPTC{f.Position(), nTaille & 0xFFFFu};
    }
    if (!f.Avance(uint64_t(nTaille) + (nTaille % 2)))
      return std::nullopt;
  }
}

// The IFD0 entry with tag nTag of the TIFF structure at byte 0: its value
// field, and its size in bytes for a block that lies at that value.
struct TTagIFD0 {
  uint32_t nValTag = 0;
  uint64_t nTaille = 0;
  bool lTypeConnu = false;
};

std::optional<TTagIFD0> ChercheTagIPTC(TLecteurOctets& f, uint16_t nTag)
{
  char ordre[2];
  if (!f.Place(0) || !f.Lit(ordre, 2))
    return std::nullopt;
  bool lMotorola;
  if (ordre[0] == 'I' && ordre[1] == 'I')
    lMotorola = false;
  else if (ordre[0] == 'M' && ordre[1] == 'M')
    lMotorola = true;
  else
    return std::nullopt;
  uint32_t nOffset;
  uint16_t nEntrees;
  if (!f.Place(4) || !f.LitU32LE(nOffset) || !f.Place(Inverse32(lMotorola, nOffset)) || !f.LitU16LE(nEntrees))
    return std::nullopt;
  nEntrees = Inverse16(lMotorola, nEntrees);
  for (uint32_t i = 0; i < nEntrees; ++i) {
    uint16_t nTagLu, nType;
    uint32_t nCompte, nValeur;
    if (!f.LitU16LE(nTagLu) || !f.LitU16LE(nType) || !f.LitU32LE(nCompte) || !f.LitU32LE(nValeur))
      return std::nullopt;
    if (Inverse16(lMotorola, nTagLu) != nTag)
      continue;
    const uint32_t nTailleType = TailleTypeTIFF(Inverse16(lMotorola, nType));
    return TTagIFD0{Inverse32(lMotorola, nValeur), uint64_t(Inverse32(lMotorola, nCompte)) * nTailleType,
                    nTailleType != 0};
  }
  return std::nullopt;
}

// Writers split resources longer than one segment over consecutive APP13
// segments, each with its own identifier: the resources are the payloads
// joined, without the identifiers. The first APP13 segment's identifier is
// not examined; a following segment continues them only when it is named
// "Photoshop 3.0".
std::optional<QByteArray> RessourcesJPEG(TLecteurOctets& f)
{
  constexpr uint64_t kIdentifiant = 14;
  if (!ChercheMarqueurJPEG(f, 0xED))
    return std::nullopt;
  QByteArray ressources;
  for (bool lPremier = true;; lPremier = false) {
    uint16_t nLong;
    if (!f.LitU16BE(nLong) || nLong < 2 + kIdentifiant)
      return lPremier ? std::nullopt : std::optional<QByteArray>(ressources);
    const uint64_t nFin = f.Position() + nLong - 2;
    char nom[kIdentifiant];
    QByteArray morceau;
    if (!f.Lit(nom, kIdentifiant) || (!lPremier && std::memcmp(nom, "Photoshop 3.0\0", kIdentifiant) != 0) ||
        !f.LitBloc(nFin - f.Position(), morceau))
      return lPremier ? std::nullopt : std::optional<QByteArray>(ressources);
    ressources += morceau;
    uint8_t m[2];
    if (!f.Lit(m, 2) || m[0] != 0xFF || m[1] != 0xED)
      return ressources;
  }
}

// The block's bytes, read whole; none when the file cannot supply them.
std::optional<QByteArray> LitBloc(TLecteurOctets& f, const std::optional<TBlocIPTC>& bloc)
{
  QByteArray octets;
  if (!bloc || !f.Place(bloc->nPos) || !f.LitBloc(bloc->nLong, octets))
    return std::nullopt;
  return octets;
}

std::optional<QByteArray> TrouveBloc(TLecteurOctets& f, TGenreIPTC nGenre)
{
  switch (nGenre) {
  case TGenreIPTC::JPEG: {
    const std::optional<QByteArray> ressources = RessourcesJPEG(f);
    if (!ressources)
      return std::nullopt;
    auto r = TLecteurOctets::DeMemoire(*ressources);
    return LitBloc(*r, ChercheIPTC8BIM(*r, 0));
  }
  case TGenreIPTC::Photoshop:
    return LitBloc(f, ChercheIPTC8BIM(f, 34));
  case TGenreIPTC::TIF:
    if (auto t = ChercheTagIPTC(f, 0x8649))
      return LitBloc(f, ChercheIPTC8BIM(f, t->nValTag));
    return std::nullopt;
  case TGenreIPTC::NEF:
    if (auto t = ChercheTagIPTC(f, 0x83BB); t && t->lTypeConnu)
      return LitBloc(f, TBlocIPTC{t->nValTag, t->nTaille});
    return std::nullopt;
  }
  return std::nullopt;
}

// Record 1 dataset 90 (the coded character set) holding ESC % G says that
// the texts are UTF-8. Record 1 comes first in the block.
bool DeclareUTF8(const uint8_t* p, uint64_t n)
{
  uint64_t i = 0;
  while (i + 5 <= n && p[i] == 0x1C && p[i + 1] == 1) {
    const uint64_t nLong = (uint64_t(p[i + 3]) << 8) | p[i + 4];
    if (p[i + 2] == 90 && nLong >= 3 && i + 5 + 3 <= n && std::memcmp(p + i + 5, "\x1B%G", 3) == 0)
      return true;
    i += 5 + nLong;
  }
  return false;
}

} // namespace

void LitBlocIPTC(const QByteArray& bloc, TEnrMDIPTC& md)
{
  const auto* p = reinterpret_cast<const uint8_t*>(bloc.constData());
  const auto n = uint64_t(bloc.size());
  const bool lUTF8 = DeclareUTF8(p, n);
  uint64_t i = 0;
  while (i + 1 < n && !(p[i] == 0x1C && p[i + 1] == 0x02))
    ++i;
  // From the first dataset of record 2 on, datasets follow one another
  // without their markers being checked; every step moves forward.
  for (; i + 5 <= n; i += 5 + ((uint64_t(p[i + 3]) << 8) | p[i + 4])) {
    const uint8_t nRecord = p[i + 1];
    const uint8_t nDataset = p[i + 2];
    const uint64_t nLong = (uint64_t(p[i + 3]) << 8) | p[i + 4];
    if (nRecord != 2 || nDataset == 0 || nLong == 0)
      continue;
    const auto* pDonnees = reinterpret_cast<const char*>(p + i + 5);
    const auto nDonnees = qsizetype(std::min(nLong, n - (i + 5)));
    // Without the declaration, a value that is valid UTF-8 (and not plain
    // ASCII) is still UTF-8, as programs write keywords and captions now.
    const QString c = lUTF8 ? QString::fromUtf8(pDonnees, nDonnees) : TexteDeFichier(pDonnees, nDonnees);
    LitChampIPTC(nDataset, NettoieTexte(c), md);
  }
}

int LitIPTC(TLecteurOctets& f, TGenreIPTC nGenre, std::shared_ptr<TEnrMDIPTC>& pIPTC)
{
  pIPTC.reset();
  // A block that the file cannot supply whole gives no text.
  const std::optional<QByteArray> bloc = TrouveBloc(f, nGenre);
  if (!bloc)
    return 0;
  auto md = std::make_shared<TEnrMDIPTC>();
  LitBlocIPTC(*bloc, *md);
  if (EstVide(*md))
    return 0;
  pIPTC = std::move(md);
  return 1;
}

int LitIPTC(const QString& cNomFic, TGenreIPTC nGenre, std::shared_ptr<TEnrMDIPTC>& pIPTC)
{
  pIPTC.reset();
  auto f = TLecteurOctets::OuvreFichier(cNomFic);
  if (!f)
    return 0;
  return LitIPTC(*f, nGenre, pIPTC);
}

} // namespace lv
