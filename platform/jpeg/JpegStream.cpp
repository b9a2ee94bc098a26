#include "platform/jpeg/JpegStream.h"

#include "platform/files/ByteReader.h"
#include "platform/jpeg/JpegCodec.h"

#include <algorithm>
#include <cstring>

namespace lv::jpeg {

namespace {

// The first read: enough for the start, and what the reader fetches anyway.
// Data of at most kPasMin bytes (an embedded thumbnail) are read at once.
constexpr uint64_t kPremier = 4096;
// Later reads grow with what is held, from kPasMin on. While the header is
// looked for they double, so that reading it again each time costs no more
// than reading it once; through the coded data they stop growing at
// kPasMax, so that little is read past the end.
constexpr uint64_t kPasMin = 64 * 1024;
static_assert(kDecodeTenuMax <= kPasMin, "data decoded as they are taken are read in one step");
constexpr uint64_t kPasMax = 1024 * 1024;

// The bytes read so far of the nTaille that may be read.
class TDonnees {
public:
  TDonnees(TLecteurOctets& f, uint64_t nTaille) : f_(&f), nDebut_(f.Position()), nTaille_(nTaille) {}
  // Bytes held whole already: nothing more is read.
  explicit TDonnees(const QByteArray& tenus) : nTaille_(uint64_t(tenus.size())), o_(tenus) {}

  uint64_t Taille() const { return uint64_t(o_.size()); }
  const uint8_t* Octets() const { return reinterpret_cast<const uint8_t*>(o_.constData()); }
  QByteArray& Tableau() { return o_; }

  // One more step, of at most nPasMax bytes; false once every byte is held
  // (or the file shrank).
  bool Plus(uint64_t nPasMax = kPasMax)
  {
    const uint64_t nTient = Taille();
    const uint64_t nPas = nTient == 0 ? (nTaille_ <= kPasMin ? kPasMin : kPremier)
                                      : std::clamp(nTient, kPasMin, std::max(kPasMin, nPasMax));
    const uint64_t n = std::min(nPas, nTaille_ - nTient);
    if (n == 0 || !f_)
      return false;
    // Room grows by doubling, so the data are copied a few times at most.
    if (uint64_t(o_.capacity()) < nTient + n)
      o_.reserve(qsizetype(std::min(nTaille_, std::max(nTient + n, 2 * nTient))));
    o_.resize(qsizetype(nTient + n));
    if (!f_->Place(nDebut_ + nTient) || !f_->Lit(o_.data() + nTient, n)) {
      o_.resize(qsizetype(nTient));
      nTaille_ = nTient;
      return false;
    }
    return true;
  }

  // Reads on until nVoulu bytes are held, or all of them.
  void Assure(uint64_t nVoulu)
  {
    while (Taille() < nVoulu && Plus()) {
    }
  }

private:
  TLecteurOctets* f_ = nullptr;
  uint64_t nDebut_ = 0;
  uint64_t nTaille_;
  QByteArray o_;
};

// A marker that may open the segments after the start of image: a frame,
// Huffman or arithmetic tables, quantisation tables, a restart interval,
// an application segment or a comment.
bool OuvreLesSegments(uint8_t m)
{
  return (m >= 0xC0 && m <= 0xCF && m != 0xC8) || m == 0xDB || m == 0xDD || (m >= 0xE0 && m <= 0xEF) || m == 0xFE;
}

// FF D8, fill bytes FF, then the first segment's marker and a length that
// keeps the segment inside the data.
bool DebutValide(const uint8_t* p, uint64_t n, uint64_t nTaille)
{
  if (n < 6 || p[0] != 0xFF || p[1] != 0xD8 || p[2] != 0xFF)
    return false;
  uint64_t i = 2;
  while (i < n && p[i] == 0xFF)
    ++i;
  if (i + 2 >= n)
    return false;
  const uint64_t nLong = (uint64_t(p[i + 1]) << 8) | p[i + 2];
  return OuvreLesSegments(p[i]) && nLong >= 2 && i + 1 + nLong <= nTaille;
}

// From p, inside the first scan's coded data, to just after the
// end-of-image marker. Coded data hold FF only as FF 00 (or a restart
// marker, or fill); any other marker is a segment between scans, skipped by
// its length so that its contents are never taken for a marker. Without an
// end-of-image marker, everything there is.
uint64_t FinDesDonnees(TDonnees& d, uint64_t p)
{
  for (;;) {
    d.Assure(p + 4);
    uint64_t n = d.Taille();
    if (p >= n)
      return n;
    const void* q = std::memchr(d.Octets() + p, 0xFF, n - p);
    if (!q) {
      p = n;
      continue;
    }
    const uint64_t i = uint64_t(static_cast<const uint8_t*>(q) - d.Octets());
    d.Assure(i + 4);
    n = d.Taille();
    const uint8_t* o = d.Octets();
    if (i + 1 >= n)
      return n;
    const uint8_t m = o[i + 1];
    if (m == 0xFF) {
      p = i + 1;
    } else if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
      p = i + 2;
    } else if (m == 0xD9) {
      return i + 2;
    } else {
      if (i + 3 >= n)
        return n;
      const uint64_t nLong = (uint64_t(o[i + 2]) << 8) | o[i + 3];
      p = i + 2 + std::max<uint64_t>(nLong, 2);
    }
  }
}

// The start and the header, read into d in growing steps; nFinEnTete is
// where the first scan's coded data begin.
bool LitDebut(TDonnees& d, uint64_t nTaille, uint64_t nPixelsMax, TEnTete& e, uint64_t& nFinEnTete)
{
  bool lOK = (d.Taille() > 0 || d.Plus()) && DebutValide(d.Octets(), d.Taille(), nTaille);
  while (lOK) {
    const TLectureEnTete r = LitEnTeteDebut(d.Tableau(), nPixelsMax, e, nFinEnTete);
    if (r == TLectureEnTete::Lu)
      return true;
    lOK = r == TLectureEnTete::Incomplet && d.Plus(UINT64_MAX);
  }
  return false;
}

} // namespace

bool LitEnTeteSeul(TLecteurOctets& f, uint64_t nTaille, uint64_t nPixelsMax, TEnTete& e)
{
  const uint64_t nDebut = f.Position();
  if (!f.Contient(nDebut, nTaille))
    return false;
  TDonnees d(f, nTaille);
  uint64_t nFinEnTete = 0;
  const bool lOK = LitDebut(d, nTaille, nPixelsMax, e, nFinEnTete);
  f.Place(nDebut);
  return lOK;
}

bool LitDonneesTenues(const QByteArray& tenus, uint64_t nPixelsMax, uint64_t& nLong, TEnTete& e)
{
  TDonnees d(tenus);
  uint64_t nFinEnTete = 0;
  if (!LitDebut(d, d.Taille(), nPixelsMax, e, nFinEnTete))
    return false;
  nLong = FinDesDonnees(d, nFinEnTete);
  return true;
}

bool LitDonnees(TLecteurOctets& f, uint64_t nTaille, uint64_t nPixelsMax, QByteArray& octets, TEnTete& e)
{
  const uint64_t nDebut = f.Position();
  if (!f.Contient(nDebut, nTaille))
    return false;
  TDonnees d(f, nTaille);
  uint64_t nFinEnTete = 0;
  if (!LitDebut(d, nTaille, nPixelsMax, e, nFinEnTete)) {
    f.Place(nDebut);
    return false;
  }
  const uint64_t nFin = FinDesDonnees(d, nFinEnTete);
  d.Tableau().truncate(qsizetype(nFin));
  d.Tableau().squeeze();
  f.Place(nDebut + nFin);
  octets = std::move(d.Tableau());
  return true;
}

bool LitEtDecode(TLecteurOctets& f, uint64_t nTaille, uint64_t nPixelsMax, long nMemoireMax, int nDiviseur,
                 TBudgetDecodage* budget, QByteArray& octets, TEnTete& e, QImage& img, bool* pIncomplet)
{
  const uint64_t nDebut = f.Position();
  if (nTaille > kDecodeTenuMax || !f.Contient(nDebut, nTaille))
    return false;
  TDonnees d(f, nTaille);
  TEnTeteLu lu;
  bool lIncomplet = false;
  if (!d.Plus() || d.Taille() != nTaille || !DebutValide(d.Octets(), d.Taille(), nTaille) ||
      !DecodeEtEnTete(d.Tableau(), nDiviseur, nPixelsMax, nMemoireMax, img, budget, &lIncomplet, lu)) {
    img = QImage();
    f.Place(nDebut);
    return false;
  }
  const uint64_t nFin = FinDesDonnees(d, lu.nFin);
  d.Tableau().truncate(qsizetype(nFin));
  d.Tableau().squeeze();
  f.Place(nDebut + nFin);
  octets = std::move(d.Tableau());
  e = lu.e;
  if (pIncomplet)
    *pIncomplet = lIncomplet;
  return true;
}

} // namespace lv::jpeg
