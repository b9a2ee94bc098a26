#pragma once
// Small writers of the structures the EXIF and IPTC readers meet: TIFF
// directories in either byte order, JPEG segments, Photoshop image
// resources and IPTC datasets. Every fixture is built here, in code.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lv {
struct TEnrMDEXIF;
struct TEnrMDIPTC;
}

namespace lv::test::metadonnees {

QByteArray Octets16(bool lMM, uint16_t n);
QByteArray Octets32(bool lMM, uint32_t n);

// One IFD entry. Its value is written in the structure's byte order and
// placed in the value field when it fits in 4 bytes, else after the
// directories; nChamp writes the value field as given and places nothing.
struct TEntree {
  uint16_t nTag = 0;
  uint16_t nType = 0;
  uint32_t nCompte = 0;
  QByteArray octets;              // BYTE, ASCII, UNDEFINED
  std::vector<uint32_t> nombres;  // SHORT or LONG values; RATIONAL numerator/denominator pairs
  std::optional<uint32_t> nChamp;
};

TEntree Texte(uint16_t nTag, const QByteArray& octets);  // ASCII, count = octets.size()
TEntree Indefini(uint16_t nTag, const QByteArray& octets);
TEntree Court(uint16_t nTag, std::vector<uint32_t> valeurs);
TEntree Long(uint16_t nTag, uint32_t nValeur);
TEntree Rationnel(uint16_t nTag, uint32_t n, uint32_t d);
TEntree Brut(uint16_t nTag, uint16_t nType, uint32_t nCompte, uint32_t nChamp);

// A TIFF structure: the header, IFD0 right after it at offset 8, then the
// EXIF IFD when there is one (IFD0 then gets its 0x8769 entry last), then
// the values. Offsets count from the header.
QByteArray StructureTIFF(bool lMM, const std::vector<TEntree>& ifd0, const std::vector<TEntree>& exif = {});
// Offset of the EXIF IFD that StructureTIFF writes after an IFD0 of n
// entries (the 0x8769 entry included).
uint32_t OffsetIFDExif(size_t nEntreesIFD0);
// One directory whose values all fit in their value fields.
QByteArray IFDSimple(bool lMM, const std::vector<TEntree>& entrees);
// A Nikon maker note: "Nikon", NUL, 4 bytes, a TIFF header of its own and
// an IFD 18 bytes after its start.
QByteArray NoteNikon(bool lMM, const std::vector<TEntree>& entrees);

QByteArray Segment(uint8_t nMarqueur, const QByteArray& contenu);
// Start-of-image, the segments, end-of-image.
QByteArray Jpeg(const std::vector<QByteArray>& segments);
QByteArray SegmentExif(const QByteArray& tiff);
QByteArray SegmentJFIF();
// n filler bytes in front of the data, as MRW (48) and RAF (120) files
// carry before their TIFF header.
QByteArray Devant(int n, const QByteArray& octets);

QByteArray Dataset(uint8_t nRecord, uint8_t nDataset, const QByteArray& donnees);
QByteArray Ressource8BIM(uint16_t nId, const QByteArray& nom, const QByteArray& donnees);
QByteArray SegmentApp13(const QByteArray& ressources);
QByteArray FichierPSD(const QByteArray& ressources);
QByteArray TifAvecRessources(bool lMM, const QByteArray& ressources);
// A NEF whose IFD0 tag 0x83BB holds the block, as LONG values (nType 4,
// the block padded to whole values) or as UNDEFINED bytes (nType 7).
QByteArray NefAvecIPTC(bool lMM, const QByteArray& bloc, uint16_t nType = 4);

// Every field as "name=value|...", for comparisons that show the difference.
QString Decrit(const TEnrMDEXIF& md);
QString Decrit(const TEnrMDIPTC& md);

} // namespace lv::test::metadonnees
