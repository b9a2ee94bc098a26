/*
 * Writes the byte structures the picture tests feed to the loader. TTiff holds one growing array
 * that starts with nBase filler bytes and a TIFF header whose IFD0 offset is zero until PoseIFD0.
 * Every offset it takes or returns is counted from the header, and Pose16 and Pose32 add nBase.
 * The usual order is to append data with Ajoute, then directories with AjouteIFD, which may link
 * to ones already written, then set IFD0. PoseSuivante reads the entry count back from the array,
 * so it must be given an offset where AjouteIFD wrote a directory. The free functions build JPEG
 * APP1 segments, RAF, Photoshop, CIFF and pixel data.
 */
#include "ImageFixtures.h"

#include "JpegFixtures.h"

namespace lv::test {

TTiff::TTiff(bool lMotorola, int nBase) : lMotorola_(lMotorola), nBase_(nBase)
{
  // Filler before the header, so a reader handed the wrong base finds no byte-order mark.
  octets_ = QByteArray(nBase, '\x5A');
  octets_ += lMotorola ? QByteArray("MM\0\x2A", 4) : QByteArray("II\x2A\0", 4);
  octets_ += QByteArray(4, '\0');
}

QByteArray TTiff::Valeur32(uint32_t v) const
{
  QByteArray b(4, '\0');
  // Byte i, least significant first, goes to slot i, or to slot 3 − i for Motorola. 0x12345678
  // gives 78 56 34 12 and 12 34 56 78.
  for (int i = 0; i < 4; ++i)
    b[lMotorola_ ? 3 - i : i] = char((v >> (8 * i)) & 0xFF);
  return b;
}

QByteArray TTiff::Valeur16(uint16_t v) const
{
  const char b[2] = {char(lMotorola_ ? v >> 8 : v & 0xFF), char(lMotorola_ ? v & 0xFF : v >> 8)};
  return QByteArray(b, 2);
}

void TTiff::Pose32(uint32_t nOffset, uint32_t v)
{
  octets_.replace(nBase_ + nOffset, 4, Valeur32(v));
}

void TTiff::Pose16(uint32_t nOffset, uint16_t v)
{
  octets_.replace(nBase_ + nOffset, 2, Valeur16(v));
}

uint32_t TTiff::Ajoute(const QByteArray& octets)
{
  // The offset is taken before appending. The padding below depends on the whole array's length,
  // filler included.
  const uint32_t n = Taille();
  octets_ += octets;
  if (octets_.size() % 2)
    octets_ += '\0';
  return n;
}

uint32_t TTiff::AjouteIFD(const std::vector<TEntreeIFD>& entrees, uint32_t nSuivante)
{
  const uint32_t n = Taille();
  // Room for the 2-byte count, 12 bytes per entry and the 4-byte next offset: three entries take
  // 42 bytes, all zero until filled.
  octets_ += QByteArray(2 + 12 * entrees.size() + 4, '\0');
  Pose16(n, uint16_t(entrees.size()));
  for (size_t i = 0; i < entrees.size(); ++i) {
    const TEntreeIFD& e = entrees[i];
    const uint32_t p = n + 2 + uint32_t(12 * i);
    Pose16(p, e.nTag);
    Pose16(p + 2, e.nType);
    Pose32(p + 4, e.nCompte);
    // One or two SHORTs fit in the value field and are written as 16-bit halves in the file's
    // order. A 32-bit write would put a lone SHORT in the wrong half for Motorola: Court(0x0103,
    // 6) must give 00 06 00 00.
    if (e.nType == 3 && e.nCompte <= 2) {
      Pose16(p + 8, uint16_t(e.nValeur));
      Pose16(p + 10, uint16_t(e.nValeur >> 16));
    } else {
      Pose32(p + 8, e.nValeur);
    }
  }
  PoseSuivante(n, nSuivante);
  return n;
}

void TTiff::PoseSuivante(uint32_t nIFD, uint32_t nSuivante)
{
  const uint8_t a = uint8_t(octets_[nBase_ + nIFD]), b = uint8_t(octets_[nBase_ + nIFD + 1]);
  // The count is read back in the file's byte order to find where the 12-byte entries end.
  const uint32_t nEntrees = lMotorola_ ? (a << 8 | b) : (b << 8 | a);
  Pose32(nIFD + 2 + 12 * nEntrees, nSuivante);
}

QByteArray JpegCouleur(QColor c, int nLarg, int nHaut)
{
  return JpegUni(nLarg, nHaut, c);
}

QByteArray BlocExif(const QByteArray& tiff)
{
  return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray JpegAvecApp1(const QByteArray& jpeg, const QByteArray& app1, bool lApresAPP0)
{
  qsizetype nPos = 2;
  if (lApresAPP0 && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0)
    nPos = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
  QByteArray seg("\xFF\xE1", 2);
  // A JPEG segment length counts its own two bytes as well as the data.
  const int n = int(app1.size()) + 2;
  seg += char(n >> 8);
  seg += char(n & 0xFF);
  seg += app1;
  QByteArray r = jpeg;
  r.insert(nPos, seg);
  return r;
}

QByteArray ExifAvecMiniature(const QByteArray& miniature, uint32_t nCompression, bool lMotorola)
{
  TTiff t(lMotorola);
  const uint32_t nJpeg = t.Ajoute(miniature);
  const uint32_t nIFD1 = t.AjouteIFD({Court(0x0103, nCompression), Long(0x0201, nJpeg),
                                      Long(0x0202, uint32_t(miniature.size()))});
  const uint32_t nIFD0 = t.AjouteIFD({Court(0x0112, 1)}, nIFD1);
  t.PoseIFD0(nIFD0);
  return t.Structure();
}

QByteArray FichierRAF(const QByteArray& jpeg, uint32_t nPosJPEG, bool lPointeur)
{
  QByteArray f("FUJIFILMCCD-RAW 0201FF383501FinePix S5Pro  ");
  f += QByteArray(84 - f.size(), '\0');
  // Without lPointeur the pointer is 0x7FFFFFF0, well past the end of any file built here.
  const uint32_t n = lPointeur ? nPosJPEG : 0x7FFFFFF0u;
  for (int i = 3; i >= 0; --i)
    f += char((n >> (8 * i)) & 0xFF);
  // Zeros run from byte 88 up to nPosJPEG, so the JPEG starts exactly where the pointer says.
  f += QByteArray(qsizetype(nPosJPEG) - f.size(), '\0');
  return f + jpeg + QByteArray(64, 'R');
}

QByteArray RessourcePSD(uint16_t nId, const QByteArray& nom, const QByteArray& donnees)
{
  QByteArray r("8BIM");
  r += char(nId >> 8);
  r += char(nId & 0xFF);
  // The name is a length byte followed by its bytes, padded so that together they take an even
  // count: an empty name takes 2 bytes.
  r += char(nom.size());
  r += nom;
  if ((1 + nom.size()) % 2)
    r += '\0';
  const uint32_t n = uint32_t(donnees.size());
  for (int i = 3; i >= 0; --i)
    r += char((n >> (8 * i)) & 0xFF);
  r += donnees;
  // The data is padded to an even size, while the size field keeps the unpadded length.
  if (donnees.size() % 2)
    r += '\0';
  return r;
}

namespace {
void AjouteBE32(QByteArray& b, uint32_t v)
{
  for (int i = 3; i >= 0; --i)
    b += char((v >> (8 * i)) & 0xFF);
}
void AjouteLE(QByteArray& b, uint32_t v, int n)
{
  for (int i = 0; i < n; ++i)
    b += char((v >> (8 * i)) & 0xFF);
}
} // namespace

QByteArray DonneesMiniaturePSD(const QByteArray& jpeg, int nLarg, int nHaut)
{
  QByteArray d;
  AjouteBE32(d, 1);  // kJpegRGB
  AjouteBE32(d, uint32_t(nLarg));
  AjouteBE32(d, uint32_t(nHaut));
  // Rows of 24-bit pixels rounded up to a multiple of 4 bytes: 10 pixels give (240 + 31) / 32 × 4
  // = 32.
  const uint32_t nLigne = (uint32_t(nLarg) * 24 + 31) / 32 * 4;
  AjouteBE32(d, nLigne);
  AjouteBE32(d, nLigne * uint32_t(nHaut));
  AjouteBE32(d, uint32_t(jpeg.size()));
  d += QByteArray("\0\x18\0\x01", 4);  // 24 bits, 1 plane
  return d + jpeg;
}

QByteArray FichierPSD(const QByteArray& ressources, const QByteArray& modeCouleur)
{
  // Signature "8BPS", version 1, then six reserved zero bytes.
  QByteArray f("8BPS\0\x01", 6);
  f += QByteArray(6, '\0');
  f += QByteArray("\0\x03", 2);            // channels
  AjouteBE32(f, 16);                       // height
  AjouteBE32(f, 16);                       // width
  f += QByteArray("\0\x08\0\x03", 4);      // depth 8, RGB
  AjouteBE32(f, uint32_t(modeCouleur.size()));
  f += modeCouleur;
  // The resources section is prefixed by its own length, as the colour-mode section is before it.
  AjouteBE32(f, uint32_t(ressources.size()));
  f += ressources;
  AjouteBE32(f, 0);  // layers
  return f;
}

QByteArray FichierCIFF(const std::vector<TEntreeCIFF>& entrees)
{
  QByteArray f("II", 2);
  // The second little-endian field is the header length, 26. The heap and all offsets within it
  // begin at byte 26.
  AjouteLE(f, 26, 4);
  f += "HEAPCCDR";
  f += QByteArray(12, '\0');
  std::vector<std::pair<uint32_t, uint32_t>> places;
  for (const TEntreeCIFF& e : entrees) {
    // Blocks are laid out first, so each one's heap offset and size are known before the directory
    // is written.
    places.emplace_back(uint32_t(f.size() - 26), uint32_t(e.donnees.size()));
    f += e.donnees;
  }
  const uint32_t nRacine = uint32_t(f.size() - 26);
  AjouteLE(f, uint32_t(entrees.size()), 2);
  for (size_t i = 0; i < entrees.size(); ++i) {
    AjouteLE(f, entrees[i].nTag, 2);
    AjouteLE(f, places[i].second, 4);
    // A directory entry is tag, size, then offset, all little-endian, in the order of the given
    // blocks.
    AjouteLE(f, places[i].first, 4);
  }
  // The file's last four bytes point at the directory, which was placed after all the blocks.
  AjouteLE(f, nRacine, 4);
  return f;
}

QByteArray PixelsRVB(int nLarg, int nHaut)
{
  QByteArray p;
  for (int r = 0; r < nHaut; ++r)
    for (int x = 0; x < nLarg; ++x) {
      // The red byte depends on both row and column, and the blue one on the row alone, so swapped
      // rows or columns both show.
      p += char((r * 7 + x * 3) & 0xFF);
      p += char((x * 5) & 0xFF);
      p += char((255 - r) & 0xFF);
    }
  return p;
}

} // namespace lv::test
