#pragma once
// Writers of the structures the picture loader reads: TIFF directories in
// either byte order at any base, JPEG files with an EXIF block, Photoshop
// image resources and files, CIFF heaps.
#include <QByteArray>
#include <QColor>
#include <cstdint>
#include <vector>

namespace lv::test {

struct TEntreeIFD {
  uint16_t nTag;
  uint16_t nType;  // 3 SHORT, 4 LONG, anything else
  uint32_t nCompte;
  // A SHORT goes into the first two bytes of the field, and a second SHORT
  // (count 2) from the high half into the next two; more SHORTs than two
  // lie elsewhere, and nValeur is their offset.
  uint32_t nValeur;
};
inline TEntreeIFD Court(uint16_t tag, uint32_t v) { return {tag, 3, 1, v}; }
inline TEntreeIFD Long(uint16_t tag, uint32_t v) { return {tag, 4, 1, v}; }

// A TIFF structure whose header stands at nBase bytes into the file (the
// bytes before it are filler). Offsets are counted from the header.
class TTiff {
public:
  explicit TTiff(bool lMotorola = false, int nBase = 0);
  // Appends bytes (padded to an even size) and returns their offset.
  uint32_t Ajoute(const QByteArray& octets);
  // Appends an IFD and returns its offset.
  uint32_t AjouteIFD(const std::vector<TEntreeIFD>& entrees, uint32_t nSuivante = 0);
  void PoseIFD0(uint32_t nOffset) { Pose32(4, nOffset); }
  // The offset of the next IFD of the IFD at nIFD.
  void PoseSuivante(uint32_t nIFD, uint32_t nSuivante);
  void Pose32(uint32_t nOffset, uint32_t v);
  void Pose16(uint32_t nOffset, uint16_t v);
  uint32_t Taille() const { return uint32_t(octets_.size() - nBase_); }
  // The structure without the filler before it (for an EXIF block).
  QByteArray Structure() const { return octets_.mid(nBase_); }
  QByteArray Octets() const { return octets_; }
  QByteArray Valeur32(uint32_t v) const;
  QByteArray Valeur16(uint16_t v) const;

private:
  bool lMotorola_;
  int nBase_;
  QByteArray octets_;
};

// A FujiFilm RAF file: its header, which keeps at byte 84 the position of
// its embedded JPEG (32 bits, big-endian), the JPEG at nPosJPEG (at least
// 88), then raw data. Without lPointeur, the bytes at 84 lead past the end.
QByteArray FichierRAF(const QByteArray& jpeg, uint32_t nPosJPEG, bool lPointeur = true);

// A plain JPEG of one colour.
QByteArray JpegCouleur(QColor c, int nLarg = 32, int nHaut = 24);

// A JPEG whose APP1 EXIF block holds the given TIFF structure, placed right
// after the start-of-image marker or after the file's APP0 (JFIF) segment.
QByteArray JpegAvecApp1(const QByteArray& jpeg, const QByteArray& app1, bool lApresAPP0 = false);
QByteArray BlocExif(const QByteArray& tiff);

// An EXIF TIFF structure with an IFD1 thumbnail.
QByteArray ExifAvecMiniature(const QByteArray& miniature, uint32_t nCompression = 6, bool lMotorola = false);

// One Photoshop image resource.
QByteArray RessourcePSD(uint16_t nId, const QByteArray& nom, const QByteArray& donnees);
// The data of a thumbnail resource (1033 or 1036) holding a JPEG.
QByteArray DonneesMiniaturePSD(const QByteArray& jpeg, int nLarg, int nHaut);
// A Photoshop file: header, colour-mode section, resources.
QByteArray FichierPSD(const QByteArray& ressources, const QByteArray& modeCouleur = QByteArray());

// A CIFF (CRW) file: the heap holds the given blocks; the root directory
// lists (tag, block) pairs in order.
struct TEntreeCIFF {
  uint16_t nTag;
  QByteArray donnees;
};
QByteArray FichierCIFF(const std::vector<TEntreeCIFF>& entrees);

// An uncompressed RGB image's pixel bytes: row r, pixel x has the colour
// (r*7 + x*3, x*5, 255 - r) wrapped to bytes, so each row differs.
QByteArray PixelsRVB(int nLarg, int nHaut);

} // namespace lv::test
