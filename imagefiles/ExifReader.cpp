#include "imagefiles/ExifReader.h"

#include "imagefiles/ByteOrder.h"
#include "imagefiles/ExifValues.h"
#include "imagefiles/FileText.h"
#include "imagefiles/JpegSegments.h"

#include <QByteArray>
#include <cstring>
#include <optional>

namespace lv {

namespace {

// Beyond this a camera model is not a text but a damaged value, too large
// to be held: the reading ends as for a read past the end of the file.
constexpr uint64_t kTexteMax = 1u << 20;
// The user comment keeps at most this many bytes after its 8-byte prefix.
constexpr uint64_t kCommentaireMax = 256;

struct TEntree {
  uint16_t nTag = 0;
  uint16_t nType = 0;
  uint32_t nCompte = 0;
  uint8_t valeur[4] = {};  // the value field in file order
  uint32_t nValeur = 0;    // the value field as a number in the file's order
  uint64_t nTaille = 0;    // count x type size: at most 2^32 x 8, no overflow
};

class TLecteurExif {
public:
  explicit TLecteurExif(TLecteurOctets& f) : f_(f) {}

  bool Lit(int64_t nPosTIFF, TEnrMDEXIF& md);

private:
  bool LitIFDExif(uint64_t nPosIFD);
  bool LitEntree(TEntree& e);
  bool Agit(const TEntree& e);
  bool LitISONikon();
  // The first nMax bytes of a value, wherever it lies; false when the value
  // does not lie wholly inside the file.
  bool Octets(const TEntree& e, uint64_t nMax, QByteArray& octets);
  bool Nombre(const TEntree& e, int32_t& n);
  bool Rationnel(const TEntree& e, std::optional<std::pair<int32_t, int32_t>>& r);
  bool TexteJusquANul(const TEntree& e, uint64_t nMax, QString& c, bool& lComplet);

  uint16_t U16(const uint8_t* p) const { return Inverse16(lMotorola_, uint16_t(p[0] | (p[1] << 8))); }
  uint32_t U32(const uint8_t* p) const
  {
    return Inverse32(lMotorola_, uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
  }

  static std::optional<uint32_t> Pointeur(const TEntree& e)
  {
    if (e.nValeur == 0xFFFFFFFFu)
      return std::nullopt;
    return e.nValeur;
  }
  QString TexteCommentaire(const QByteArray& o, uint64_t nTaille) const;

  TLecteurOctets& f_;
  uint64_t nBase_ = 0;
  bool lMotorola_ = false;
  std::optional<uint32_t> nOffsetExif_;
  std::optional<uint32_t> nOffsetNote_;
  int32_t nBalBlancs_ = -1;
  int32_t nSourceLum_ = -1;
  // The camera model is fetched once, from its last entry: a later entry
  // replaces an earlier one, and a file may repeat it thousands of times.
  std::optional<TEntree> modele_;
  TEnrMDEXIF* md_ = nullptr;
};

bool TLecteurExif::Lit(int64_t nPosTIFF, TEnrMDEXIF& md)
{
  md_ = &md;
  if (nPosTIFF == -1) {
    const std::optional<uint64_t> nEnTete = EnTeteTIFFDeJPEG(f_);
    if (!nEnTete || !f_.Place(*nEnTete))
      return false;
  } else if (nPosTIFF < 0 || !f_.Place(uint64_t(nPosTIFF))) {
    return false;
  }
  nBase_ = f_.Position();
  char ordre[2];
  if (!f_.Lit(ordre, 2))
    return false;
  if (ordre[0] == 'I' && ordre[1] == 'I')
    lMotorola_ = false;
  else if (ordre[0] == 'M' && ordre[1] == 'M')
    lMotorola_ = true;
  else
    return false;
  uint8_t b[4];
  if (!f_.Place(nBase_ + 4) || !f_.Lit(b, 4))
    return false;
  const uint64_t nPosIFD0 = nBase_ + U32(b);

  md.cOrientation = QStringLiteral("1");
  if (!LitIFDExif(nPosIFD0))
    return false;
  // The EXIF IFD is read once; pointing back at IFD0 would only read IFD0 again.
  if (nOffsetExif_ && nBase_ + *nOffsetExif_ != nPosIFD0 && !LitIFDExif(nBase_ + *nOffsetExif_))
    return false;
  if (modele_) {
    bool lComplet = false;
    if (!TexteJusquANul(*modele_, kTexteMax, md.cAppareil, lComplet) || !lComplet)
      return false;
    md.cAppareil = SansBlancsAuxBouts(md.cAppareil);
  }
  if (nOffsetNote_ && md.cISO.isEmpty() && !LitISONikon())
    return false;
  if (auto c = TexteBalanceBlancs(nBalBlancs_, nSourceLum_))
    md.cBalanceBlancs = *c;
  return true;
}

bool TLecteurExif::LitEntree(TEntree& e)
{
  uint8_t b[12];
  if (!f_.Lit(b, 12))
    return false;
  e.nTag = U16(b);
  e.nType = U16(b + 2);
  e.nCompte = U32(b + 4);
  std::memcpy(e.valeur, b + 8, 4);
  e.nValeur = U32(b + 8);
  e.nTaille = uint64_t(e.nCompte) * TailleTypeTIFF(e.nType);
  return true;
}

bool TLecteurExif::LitIFDExif(uint64_t nPosIFD)
{
  uint8_t b[2];
  if (!f_.Place(nPosIFD) || !f_.Lit(b, 2))
    return false;
  const uint16_t nEntrees = U16(b);
  for (uint32_t i = 0; i < nEntrees; ++i) {
    TEntree e;
    if (!f_.Place(nPosIFD + 2 + uint64_t(i) * 12) || !LitEntree(e) || !Agit(e))
      return false;
  }
  return true;
}

bool TLecteurExif::Octets(const TEntree& e, uint64_t nMax, QByteArray& octets)
{
  const uint64_t n = std::min(e.nTaille, nMax);
  if (e.nTaille <= 4) {
    octets = QByteArray(reinterpret_cast<const char*>(e.valeur), qsizetype(n));
    return true;
  }
  const uint64_t nPos = nBase_ + e.nValeur;
  return f_.Contient(nPos, e.nTaille) && f_.Place(nPos) && f_.LitBloc(n, octets);
}

bool TLecteurExif::Nombre(const TEntree& e, int32_t& n)
{
  if (e.nType == 3 || e.nType == 4) {
    QByteArray o;
    if (!Octets(e, e.nType == 3 ? 2 : 4, o))
      return false;
    const auto* p = reinterpret_cast<const uint8_t*>(o.constData());
    if (e.nType == 3)
      n = o.size() >= 2 ? U16(p) : U16(e.valeur);
    else
      n = int32_t(o.size() >= 4 ? U32(p) : e.nValeur);
    return true;
  }
  n = int32_t(e.nValeur);
  return true;
}

bool TLecteurExif::Rationnel(const TEntree& e, std::optional<std::pair<int32_t, int32_t>>& r)
{
  QByteArray o;
  if (!Octets(e, 8, o))
    return false;
  if (o.size() == 8) {
    const auto* p = reinterpret_cast<const uint8_t*>(o.constData());
    r = std::make_pair(int32_t(U32(p)), int32_t(U32(p + 4)));
  }
  return true;
}

bool TLecteurExif::TexteJusquANul(const TEntree& e, uint64_t nMax, QString& c, bool& lComplet)
{
  QByteArray o;
  if (e.nTaille <= 4) {
    if (!Octets(e, 4, o))
      return false;
  } else {
    // Read by pieces up to the first NUL, so a long value costs only its text.
    const uint64_t nPos = nBase_ + e.nValeur;
    if (!f_.Contient(nPos, e.nTaille) || !f_.Place(nPos))
      return false;
    const uint64_t nVoulu = std::min(e.nTaille, nMax + 1);
    while (uint64_t(o.size()) < nVoulu) {
      QByteArray morceau;
      if (!f_.LitBloc(std::min<uint64_t>(4096, nVoulu - uint64_t(o.size())), morceau))
        return false;
      const qsizetype nNul = morceau.indexOf('\0');
      o += nNul >= 0 ? morceau.left(nNul) : morceau;
      if (nNul >= 0)
        break;
    }
  }
  const qsizetype nNul = o.indexOf('\0');
  if (nNul >= 0)
    o.truncate(nNul);
  lComplet = uint64_t(o.size()) <= nMax;
  c = TexteDeFichier(o.left(qsizetype(std::min<uint64_t>(uint64_t(o.size()), nMax))), !lComplet);
  return true;
}

// The user comment: an 8-byte character-code prefix, then the text. A
// "UNICODE" text is UCS-2 in the structure's byte order; any other is 8-bit
// text (UTF-8 when it is valid UTF-8, as current programs write it under
// the "ASCII" or the undefined prefix). Either ends at its first NUL: what
// follows it (padding, or a camera's private fields) is no part of the
// comment. nTaille is the value's whole size: o may hold only its start.
QString TLecteurExif::TexteCommentaire(const QByteArray& o, uint64_t nTaille) const
{
  if (o.size() <= 8)
    return {};
  QByteArray texte = o.mid(8);
  QString c;
  if (o.startsWith(QByteArray("UNICODE\0", 8))) {
    const auto* p = reinterpret_cast<const uint8_t*>(texte.constData());
    for (qsizetype i = 0; i + 1 < texte.size(); i += 2)
      c += QChar(U16(p + i));
  } else {
    // Blanks and NULs in front of the text do not end it.
    qsizetype nDebut = 0;
    while (nDebut < texte.size() && uchar(texte[nDebut]) <= 0x20)
      ++nDebut;
    const qsizetype nNul = texte.indexOf('\0', nDebut);
    const bool lCoupe = nNul < 0 && uint64_t(o.size()) < nTaille;
    texte = texte.mid(nDebut, nNul < 0 ? -1 : nNul - nDebut);
    c = TexteDeFichier(texte, lCoupe);
  }
  c = SansBlancsAuxBouts(c);
  const qsizetype nNul = c.indexOf(QChar(0));
  return SansBlancsAuxBouts(nNul >= 0 ? c.left(nNul) : c);
}

bool TLecteurExif::Agit(const TEntree& e)
{
  switch (e.nTag) {
  // A pointer of -1 says "none", as the state it is noted in does.
  case 0x8769: nOffsetExif_ = Pointeur(e); return true;
  case 0x927C: nOffsetNote_ = Pointeur(e); return true;
  case 0x0110: case 0x0112: case 0x829A: case 0x829D: case 0x920A: case 0x9003: case 0x8827:
  case 0x9286: case 0x8822: case 0x9207: case 0x9208: case 0xA403: case 0x9209:
    break;
  default:
    return true;
  }
  if (TailleTypeTIFF(e.nType) == 0)
    return true;
  TEnrMDEXIF& md = *md_;
  switch (e.nTag) {
  case 0x0110:
    // The value must lie in the file now; its text is fetched at the end.
    if (e.nTaille > 4 && !f_.Contient(nBase_ + e.nValeur, e.nTaille))
      return false;
    modele_ = e;
    return true;
  case 0x9003: {
    // 20 bytes tell whether the text before the first NUL has 19 characters.
    QString c;
    bool lComplet = false;
    if (!TexteJusquANul(e, 20, c, lComplet))
      return false;
    if (auto d = TexteDateExif(c); d && lComplet)
      md.cDate = *d;
    return true;
  }
  case 0x9286: {
    if (e.nType != 7)
      return true;
    QByteArray o;
    if (!Octets(e, 8 + kCommentaireMax, o))
      return false;
    md.cCommentaire = TexteCommentaire(o, e.nTaille);
    return true;
  }
  case 0x829A: case 0x829D: case 0x920A: {
    std::optional<std::pair<int32_t, int32_t>> r;
    if (!Rationnel(e, r))
      return false;
    if (!r)
      return true;
    const auto [n, d] = *r;
    const auto c = e.nTag == 0x829A ? TexteVitesse(n, d) : e.nTag == 0x829D ? TexteDiaphragme(n, d) : TexteFocale(n, d);
    QString& champ = e.nTag == 0x829A ? md.cVitesse : e.nTag == 0x829D ? md.cDiaphragme : md.cFocale;
    if (c)
      champ = *c;
    return true;
  }
  default:
    break;
  }
  int32_t n = 0;
  if (!Nombre(e, n))
    return false;
  switch (e.nTag) {
  case 0x0112:
    if (n > 0)
      md.cOrientation = QString::number(n);
    break;
  case 0x8827: md.cISO = QString::number(n); break;
  case 0x8822:
    if (auto c = TexteModeExpo(n))
      md.cModeExpo = *c;
    break;
  case 0x9207:
    if (auto c = TexteModeMesure(n))
      md.cModeMesure = *c;
    break;
  case 0x9208:
    if (n >= 1 && n <= 24)
      nSourceLum_ = n;
    break;
  case 0xA403:
    if (n == 0 || n == 1)
      nBalBlancs_ = n;
    break;
  case 0x9209: md.cFlash = TexteFlash(n); break;
  default: break;
  }
  return true;
}

bool TLecteurExif::LitISONikon()
{
  // The maker note keeps a byte order of its own; the file's comes back after.
  const bool lMotorola = lMotorola_;
  const uint64_t nPosNote = nBase_ + *nOffsetNote_;
  char sig[6];
  if (!f_.Place(nPosNote) || !f_.Lit(sig, 6))
    return false;
  bool lOk = true;
  if (std::memcmp(sig, "Nikon\0", 6) == 0) {
    char ordre[2];
    uint8_t b[2];
    lOk = f_.Avance(4) && f_.Lit(ordre, 2) && f_.Avance(6) && f_.Lit(b, 2);
    if (lOk) {
      lMotorola_ = ordre[0] == 'M' && ordre[1] == 'M';
      const uint16_t nEntrees = U16(b);
      for (uint32_t i = 0; i < nEntrees && lOk; ++i) {
        TEntree e;
        lOk = LitEntree(e);
        if (lOk && e.nTag == 0x0002) {
          md_->cISO = QString::number(U16(e.valeur + 2));
          break;
        }
      }
    }
  }
  lMotorola_ = lMotorola;
  return lOk;
}

} // namespace

int LitExif(TLecteurOctets& f, int64_t nPosTIFF, std::shared_ptr<TEnrMDEXIF>& pEXIF)
{
  pEXIF.reset();
  auto md = std::make_shared<TEnrMDEXIF>();
  TLecteurExif lecteur(f);
  if (!lecteur.Lit(nPosTIFF, *md))
    return 0;
  const TEnrMDEXIF& m = *md;
  const bool lVide = m.cAppareil.isEmpty() && m.cFocale.isEmpty() && m.cVitesse.isEmpty() &&
                     m.cDiaphragme.isEmpty() && m.cDate.isEmpty() && m.cISO.isEmpty() &&
                     m.cCommentaire.isEmpty() && m.cModeExpo.isEmpty() && m.cModeMesure.isEmpty() &&
                     m.cBalanceBlancs.isEmpty() && m.cFlash.isEmpty() && m.cOrientation == QLatin1String("1");
  if (lVide)
    return 0;
  pEXIF = std::move(md);
  return 2;
}

int LitExif(const QString& cNomFic, int64_t nPosTIFF, std::shared_ptr<TEnrMDEXIF>& pEXIF)
{
  pEXIF.reset();
  auto f = TLecteurOctets::OuvreFichier(cNomFic);
  if (!f)
    return 0;
  return LitExif(*f, nPosTIFF, pEXIF);
}

} // namespace lv
