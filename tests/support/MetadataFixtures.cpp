/*
 * Writes metadata fixtures byte by byte. Octets16 and Octets32 set an integer's byte order, with
 * lMM meaning big-endian "MM" and false meaning little-endian "II". The TEntree builders describe
 * one IFD entry, and Directory turns a list of entries into directory bytes plus out-of-line
 * values. StructureTIFF computes every offset ahead from the directory sizes so that header, IFD0,
 * optional EXIF IFD and values line up. The JPEG, APP13/8BIM, PSD, IPTC dataset and NEF writers
 * wrap these pieces, and Decrit flattens parsed records into one comparable string.
 */
#include "MetadataFixtures.h"

#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"

#include <cassert>
#include <initializer_list>
#include <utility>

namespace lv::test::metadonnees {

// n = 0x1234 gives 12 34 with lMM, 34 12 without.
QByteArray Octets16(bool lMM, uint16_t n)
{
  QByteArray o(2, '\0');
  o[lMM ? 0 : 1] = char(n >> 8);
  o[lMM ? 1 : 0] = char(n & 0xFF);
  return o;
}

// Byte i of n, counted from the low end, goes to position i in II order and 3-i in MM order:
// 0x01020304 gives 01 02 03 04 in MM.
QByteArray Octets32(bool lMM, uint32_t n)
{
  QByteArray o(4, '\0');
  for (int i = 0; i < 4; ++i)
    o[lMM ? 3 - i : i] = char((n >> (8 * i)) & 0xFF);
  return o;
}

// TIFF type 2 (ASCII) and 7 (UNDEFINED); the count is the byte count and no NUL is added, so a
// terminator must already be in octets.
TEntree Texte(uint16_t nTag, const QByteArray& octets) { return {nTag, 2, uint32_t(octets.size()), octets, {}, {}}; }
TEntree Indefini(uint16_t nTag, const QByteArray& octets) { return {nTag, 7, uint32_t(octets.size()), octets, {}, {}}; }
// Type 3 (SHORT); Valeur writes each value in 2 bytes, so the uint16_t cast keeps only the low 16
// bits of larger values.
TEntree Court(uint16_t nTag, std::vector<uint32_t> valeurs)
{
  const auto n = uint32_t(valeurs.size());
  return {nTag, 3, n, {}, std::move(valeurs), {}};
}
TEntree Long(uint16_t nTag, uint32_t nValeur) { return {nTag, 4, 1, {}, {nValeur}, {}}; }
// Type 5 (RATIONAL): numerator and denominator take 8 bytes, so the value always goes out of line.
TEntree Rationnel(uint16_t nTag, uint32_t n, uint32_t d) { return {nTag, 5, 1, {}, {n, d}, {}}; }
// With nChamp set, Directory writes it as the raw value field and places no data; type and count
// are written as given, unchecked.
TEntree Brut(uint16_t nTag, uint16_t nType, uint32_t nCompte, uint32_t nChamp)
{
  return {nTag, nType, nCompte, {}, {}, nChamp};
}

namespace {

// Numbers take precedence over octets; SHORT takes 2 bytes each and any other type 4. An entry
// with neither yields an empty value, written as four zero bytes.
QByteArray Valeur(bool lMM, const TEntree& e)
{
  if (!e.nombres.empty()) {
    QByteArray o;
    for (uint32_t n : e.nombres)
      o += e.nType == 3 ? Octets16(lMM, uint16_t(n)) : Octets32(lMM, n);
    return o;
  }
  return e.octets;
}

// Writes the entries of one directory; values longer than 4 bytes go to
// donnees, which starts at offset nPosDonnees from the header.
QByteArray Directory(bool lMM, const std::vector<TEntree>& entrees, QByteArray& donnees, uint32_t nPosDonnees)
{
  QByteArray o = Octets16(lMM, uint16_t(entrees.size()));
  for (const TEntree& e : entrees) {
    o += Octets16(lMM, e.nTag) + Octets16(lMM, e.nType) + Octets32(lMM, e.nCompte);
    if (e.nChamp) {
      o += Octets32(lMM, *e.nChamp);
      continue;
    }
    const QByteArray v = Valeur(lMM, e);
    // Short values are left-justified and zero-filled: a SHORT of 16 in MM gives 00 10 00 00.
    if (v.size() <= 4) {
      o += v + QByteArray(4 - v.size(), '\0');
    } else {
      // Directory sizes are 6 + 12n, always even, so padding donnees keeps each out-of-line value
      // at an even offset.
      if (donnees.size() % 2)
        donnees += '\0';
      // donnees is shared by both directories, so EXIF values land after IFD0's and their offsets
      // stay correct.
      o += Octets32(lMM, nPosDonnees + uint32_t(donnees.size()));
      donnees += v;
    }
  }
  // Next-IFD offset 0 ends the chain after each directory.
  return o + Octets32(lMM, 0);
}

// 2 bytes of count, 12 per entry, 4 of next offset: 3 entries take 42.
uint32_t TailleIFD(size_t n) { return uint32_t(2 + 12 * n + 4); }

} // namespace

// The 8-byte header comes first: an IFD0 of 3 entries puts the EXIF IFD at 50.
uint32_t OffsetIFDExif(size_t nEntreesIFD0) { return 8 + TailleIFD(nEntreesIFD0); }

QByteArray StructureTIFF(bool lMM, const std::vector<TEntree>& ifd0In, const std::vector<TEntree>& exif)
{
  std::vector<TEntree> ifd0 = ifd0In;
  // The pointer is counted in its own IFD0 (size + 1): two given entries plus the pointer put the
  // EXIF IFD at 50.
  if (!exif.empty())
    ifd0.push_back(Brut(0x8769, 4, 1, OffsetIFDExif(ifd0.size() + 1)));
  // 3 IFD0 entries and 2 EXIF entries put the values at 8 + 42 + 30 = 80.
  const uint32_t nPosDonnees = 8 + TailleIFD(ifd0.size()) + (exif.empty() ? 0 : TailleIFD(exif.size()));
  QByteArray donnees;
  QByteArray o = lMM ? QByteArray("MM\0\x2a", 4) : QByteArray("II\x2a\0", 4);
  o += Octets32(lMM, 8);
  o += Directory(lMM, ifd0, donnees, nPosDonnees);
  if (!exif.empty())
    o += Directory(lMM, exif, donnees, nPosDonnees);
  // Checks that the header and directories filled exactly the space the precomputed offsets
  // assumed.
  assert(uint32_t(o.size()) == nPosDonnees);
  return o + donnees;
}

QByteArray IFDSimple(bool lMM, const std::vector<TEntree>& entrees)
{
  QByteArray donnees;
  // With nPosDonnees 0, any out-of-line offset would be wrong, so the assert requires every value
  // to fit in its field.
  const QByteArray o = Directory(lMM, entrees, donnees, 0);
  assert(donnees.isEmpty());
  return o;
}

QByteArray NoteNikon(bool lMM, const std::vector<TEntree>& entrees)
{
  // The IFD offset 8 counts from this note's own TIFF header, 10 bytes in, which puts the IFD 18
  // bytes from the note's start.
  QByteArray o("Nikon\0\x02\x10\0\0", 10);
  o += lMM ? QByteArray("MM\0\x2a", 4) : QByteArray("II\x2a\0", 4);
  o += Octets32(lMM, 8);
  return o + IFDSimple(lMM, entrees);
}

QByteArray Segment(uint8_t nMarqueur, const QByteArray& contenu)
{
  // The length field counts its own 2 bytes plus the content and must fit in 16 bits.
  assert(contenu.size() + 2 <= 0xFFFF);
  return QByteArray(1, char(0xFF)) + char(nMarqueur) + Octets16(true, uint16_t(contenu.size() + 2)) + contenu;
}

QByteArray Jpeg(const std::vector<QByteArray>& segments)
{
  QByteArray o("\xFF\xD8", 2);
  for (const QByteArray& s : segments)
    o += s;
  return o + QByteArray("\xFF\xD9", 2);
}

QByteArray SegmentExif(const QByteArray& tiff) { return Segment(0xE1, QByteArray("Exif\0\0", 6) + tiff); }

QByteArray SegmentJFIF() { return Segment(0xE0, QByteArray("JFIF\0\x01\x02\0\0\x01\0\x01\0\0", 14)); }

QByteArray Devant(int n, const QByteArray& octets) { return QByteArray(n, 'x') + octets; }

QByteArray Dataset(uint8_t nRecord, uint8_t nDataset, const QByteArray& donnees)
{
  // 0x1C opens the dataset; the length is one big-endian 16-bit field.
  return QByteArray(1, '\x1C') + char(nRecord) + char(nDataset) + Octets16(true, uint16_t(donnees.size())) + donnees;
}

QByteArray Ressource8BIM(uint16_t nId, const QByteArray& nom, const QByteArray& donnees)
{
  // The name is a length byte plus bytes, padded to an even total: "" takes 2 bytes, "a" 2, "ab"
  // 4.
  QByteArray o = QByteArray("8BIM") + Octets16(true, nId) + char(nom.size()) + nom;
  if (nom.size() % 2 == 0)
    o += '\0';
  o += Octets32(true, uint32_t(donnees.size())) + donnees;
  // The size field holds the unpadded size; only the bytes that follow get the pad.
  if (donnees.size() % 2)
    o += '\0';
  return o;
}

QByteArray SegmentApp13(const QByteArray& ressources)
{
  return Segment(0xED, QByteArray("Photoshop 3.0\0", 14) + ressources);
}

QByteArray FichierPSD(const QByteArray& ressources)
{
  // Signature, version 1, 6 reserved bytes, 3 channels, 16 x 16, 8 bits, RGB.
  QByteArray o("8BPS\0\x01\0\0\0\0\0\0\0\x03\0\0\0\x10\0\0\0\x10\0\x08\0\x03", 26);
  // Colour-mode data of length 0, then the resource section's length and content.
  o += Octets32(true, 0) + Octets32(true, uint32_t(ressources.size())) + ressources;
  return o + QByteArray(16, '\0');
}

QByteArray TifAvecRessources(bool lMM, const QByteArray& ressources)
{
  // Width and height SHORTs of 16 on either side of the resource block under 0x8649.
  return StructureTIFF(lMM, {Court(0x0100, {16}), Indefini(0x8649, ressources), Court(0x0101, {16})});
}

QByteArray NefAvecIPTC(bool lMM, const QByteArray& bloc, uint16_t nType)
{
  if (nType == 7)
    return StructureTIFF(lMM, {Texte(0x010F, "NIKON CORPORATION"), Indefini(0x83BB, bloc)});
  // LONG values keep the bytes in file order only when written as bytes.
  QByteArray b = bloc;
  // A 10-byte block grows to 12, giving count 3; the entry keeps octets, not nombres, so Valeur
  // copies the bytes unchanged in either byte order.
  while (b.size() % 4)
    b += '\0';
  TEntree e{0x83BB, 4, uint32_t(b.size() / 4), b, {}, {}};
  return StructureTIFF(lMM, {Texte(0x010F, "NIKON CORPORATION"), e});
}

namespace {
QString Joint(std::initializer_list<std::pair<const char*, const QString*>> champs)
{
  QString c;
  for (const auto& [nom, valeur] : champs)
    c += (c.isEmpty() ? QString() : QStringLiteral("|")) + QLatin1String(nom) + QLatin1Char('=') + *valeur;
  return c;
}
} // namespace

QString Decrit(const TEnrMDEXIF& m)
{
  return Joint({{"Appareil", &m.cAppareil}, {"Focale", &m.cFocale}, {"Vitesse", &m.cVitesse},
                {"Diaphragme", &m.cDiaphragme}, {"Date", &m.cDate}, {"ISO", &m.cISO},
                {"Orientation", &m.cOrientation}, {"Commentaire", &m.cCommentaire}, {"ModeExpo", &m.cModeExpo},
                {"ModeMesure", &m.cModeMesure}, {"BalanceBlancs", &m.cBalanceBlancs}, {"Flash", &m.cFlash}});
}

QString Decrit(const TEnrMDIPTC& m)
{
  return Joint({{"Titre", &m.cTitre}, {"Texte", &m.cTexte}, {"DroitsAuteur", &m.cDroitsAuteur},
                {"AuteurLegende", &m.cAuteurLegende}, {"Contact", &m.cContact}, {"InstrSpec", &m.cInstrSpec},
                {"MotsCles", &m.cMotsCles}, {"Categories", &m.cCategories}, {"Urgence", &m.cUrgence},
                {"Auteur", &m.cAuteur}, {"TitreAuteur", &m.cTitreAuteur}, {"Credits", &m.cCredits},
                {"Source", &m.cSource}, {"Nom", &m.cNom}, {"Date", &m.cDate}, {"Ville", &m.cVille},
                {"Etat", &m.cEtat}, {"Pays", &m.cPays}});
}

} // namespace lv::test::metadonnees
