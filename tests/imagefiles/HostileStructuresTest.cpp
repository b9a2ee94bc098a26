// Damaged and hostile structures: self-linked directories, huge counts,
// offsets that wrap or lead past the end, lengths past the end. Each must
// give no record (or exactly what the reading rules give) after bounded
// work: the bytes the reader fetches are counted, so a walk that loops or
// rereads shows as a failure, not as a slow test.
#include <gtest/gtest.h>

#include "MetadataFixtures.h"
#include "TestSupport.h"
#include "imagefiles/ExifReader.h"
#include "imagefiles/IptcReader.h"

using namespace lv;
using namespace lv::test::metadonnees;

namespace {

// Chooses which reader a case goes to: LitExif or LitIPTC.
enum class TLecteur { Exif, Iptc };

struct TCasHostile {
  const char* nom;
  QByteArray octets;
  TLecteur nLecteur;
  // The JPEG cases pass -1 here instead of a header position.
  int32_t nPosTIFF = 0;                    // EXIF
  TGenreIPTC nGenre = TGenreIPTC::JPEG;    // IPTC
  // The expected value is checked against Resume, so it names only the fields that are set.
  std::string attendu = "<no record>";     // or one field as "name=value"
};

QByteArray EnTete(bool lMM, uint32_t nOffsetIFD0)
{
  // Byte-order mark and 42, then the IFD0 offset, both written in the order the mark names.
  return (lMM ? QByteArray("MM\0\x2a", 4) : QByteArray("II\x2a\0", 4)) + Octets32(lMM, nOffsetIFD0);
}

// 65535 entries that all name the same long model, with the text after them.
QByteArray MilliersDeModeles()
{
  const uint32_t nEntrees = 0xFFFF;
  // 8 + 2 + 12 × 65535 + 4 = 786434, the first byte after the directory and its next-IFD link. The
  // file is 986434 bytes in all, so the fetch budget is about 4.2 MB. Rereading the 200000
  // characters once for each entry would fetch some 13 GB.
  const uint32_t nPosTexte = 8 + 2 + 12 * nEntrees + 4;
  QByteArray o = EnTete(false, 8) + Octets16(false, uint16_t(nEntrees));
  // Type 2 (ASCII), count 200000, each entry pointing at the same text.
  const QByteArray entree = Octets16(false, 0x0110) + Octets16(false, 2) + Octets32(false, 200000) +
                            Octets32(false, nPosTexte);
  for (uint32_t i = 0; i < nEntrees; ++i)
    o += entree;
  return o + Octets32(false, 0) + QByteArray(200000, 'A');
}

QByteArray ModeleTropLong()
{
  // 3 << 19 is 1572864 characters. They are all present in the file, yet the expected outcome is
  // no record.
  const uint32_t nLong = 3u << 19;  // 1.5 MiB of text without NUL
  return StructureTIFF(false, {Brut(0x0110, 2, nLong, 26)}) + QByteArray(int(nLong), 'A');
}

QByteArray RessourceTaille(uint16_t nId, uint32_t nTaille, const QByteArray& donnees)
{
  // Big-endian id, two zero bytes for an empty name, then a size that may disagree with the data
  // that really follows.
  return QByteArray("8BIM") + Octets16(true, nId) + QByteArray(2, '\0') + Octets32(true, nTaille) + donnees;
}

std::vector<TCasHostile> Cas()
{
  const QByteArray titre = Dataset(2, 105, "Titre");
  std::vector<TCasHostile> v = {
    {"IFD0 offset past the end", EnTete(false, 0xFFFFFFFF), TLecteur::Exif},
    {"IFD0 offset that wraps from a base of 120", Devant(120, EnTete(true, 0xFFFFFF90)), TLecteur::Exif, 120},
    {"65535 entries announced, two present",
     EnTete(false, 8) + Octets16(false, 0xFFFF) + IFDSimple(false, {Court(0x9209, {1}), Court(0x0112, {6})}).mid(2),
     TLecteur::Exif},
    {"EXIF directory linked to itself",
     StructureTIFF(true, {}, {Brut(0x8769, 4, 1, OffsetIFDExif(1)), Court(0x9209, {1})}), TLecteur::Exif, 0,
     TGenreIPTC::JPEG, "Flash=Oui"},
    {"EXIF directory pointing back at IFD0", StructureTIFF(false, {Court(0x9209, {1}), Brut(0x8769, 4, 1, 8)}),
     TLecteur::Exif, 0, TGenreIPTC::JPEG, "Flash=Oui"},
    {"EXIF directory offset past the end", StructureTIFF(false, {Court(0x9209, {1}), Brut(0x8769, 4, 1, 0x7FFFFFF0)}),
     TLecteur::Exif},
    {"EXIF directory offset of -1: none", StructureTIFF(false, {Court(0x9209, {1}), Brut(0x8769, 4, 1, 0xFFFFFFFF)}),
     TLecteur::Exif, 0, TGenreIPTC::JPEG, "Flash=Oui"},
    {"model of 4 billion characters", StructureTIFF(false, {Brut(0x0110, 2, 0xFFFFFFFF, 8)}), TLecteur::Exif},
    {"rational count whose size passes 2^32", StructureTIFF(false, {Brut(0x829D, 5, 0x20000001, 8)}),
     TLecteur::Exif},
    {"value offset and size that wrap 32 bits", StructureTIFF(false, {Brut(0x0110, 2, 0x100, 0xFFFFFF80)}),
     TLecteur::Exif},
    {"rational at a negative-looking offset", StructureTIFF(true, {Brut(0x829A, 5, 1, 0x80000000)}),
     TLecteur::Exif},
    {"date past the end", StructureTIFF(false, {Court(0x9209, {1})}, {Brut(0x9003, 2, 20, 0x7FFFFFF0)}),
     TLecteur::Exif},
    {"comment of 4 billion bytes", StructureTIFF(false, {}, {Brut(0x9286, 7, 0xFFFFFFFF, 8)}), TLecteur::Exif},
    {"SHORT values past the end", StructureTIFF(false, {Brut(0x0112, 3, 0x7FFFFFFF, 8)}), TLecteur::Exif},
    {"thousands of entries naming one long model", MilliersDeModeles(), TLecteur::Exif, 0, TGenreIPTC::JPEG,
     "Appareil=" + std::string(200000, 'A')},
    {"a model too large to be held", ModeleTropLong(), TLecteur::Exif},
    {"maker note past the end", StructureTIFF(false, {}, {Brut(0x927C, 7, 100, 0xFFFFFF00)}), TLecteur::Exif},
    {"Nikon note announcing 65535 entries at the end of the file",
     StructureTIFF(false, {}, {Court(0x9209, {0}), Indefini(0x927C, QByteArray("Nikon\0\x02\x10\0\0MM\0\x2a\0\0\0\x08\xFF\xFF", 20))}),
     TLecteur::Exif},
    {"JPEG segment of length 0", QByteArray("\xFF\xD8\xFF\xE0\x00\x00\xFF\xE1", 8), TLecteur::Exif, -1},
    {"JPEG of fill bytes", QByteArray("\xFF\xD8") + QByteArray(70000, char(0xFF)), TLecteur::Exif, -1},
    {"JPEG whose Exif name ends the file", QByteArray("\xFF\xD8\xFF\xE1\x00\x08" "Exif", 10), TLecteur::Exif, -1},
    {"one byte", QByteArray(1, 'I'), TLecteur::Exif},
    {"resource of 4 GB", FichierPSD(RessourceTaille(0x03ED, 0xFFFFFFFF, "x")), TLecteur::Iptc, 0,
     TGenreIPTC::Photoshop},
    {"resource name past the end", FichierPSD(QByteArray()).left(34) + QByteArray("8BIM\x04\x04\xFF", 7),
     TLecteur::Iptc, 0, TGenreIPTC::Photoshop},
    {"IPTC resource longer than the file", FichierPSD(QByteArray()).left(34) + RessourceTaille(0x0404, 0x8000, titre),
     TLecteur::Iptc, 0, TGenreIPTC::Photoshop},
    {"IPTC resource size with its high half set: only the low half counts",
     FichierPSD(QByteArray()).left(34) + RessourceTaille(0x0404, 0x00010000u | uint32_t(titre.size()), titre),
     TLecteur::Iptc, 0, TGenreIPTC::Photoshop, "Titre=Titre"},
    {"NEF block of 16 GB", StructureTIFF(false, {Brut(0x83BB, 4, 0xFFFFFFFF, 8)}), TLecteur::Iptc, 0,
     TGenreIPTC::NEF},
    {"NEF block of an unknown type", StructureTIFF(true, {Brut(0x83BB, 0, 16, 8)}), TLecteur::Iptc, 0,
     TGenreIPTC::NEF},
    {"NEF block offset past the end", StructureTIFF(true, {Brut(0x83BB, 7, 16, 0xFFFFFFF8)}), TLecteur::Iptc, 0,
     TGenreIPTC::NEF},
    {"TIF IFD0 past the end", EnTete(true, 0xFFFFFFFF), TLecteur::Iptc, 0, TGenreIPTC::TIF},
    {"TIF IFD0 announcing 65535 entries", EnTete(false, 8) + Octets16(false, 0xFFFF) + QByteArray(30, '\0'),
     TLecteur::Iptc, 0, TGenreIPTC::TIF},
    {"TIF resources past the end", StructureTIFF(false, {Brut(0x8649, 7, 16, 0x7FFFFFFF)}), TLecteur::Iptc, 0,
     TGenreIPTC::TIF},
    {"APP13 whose resources run on past the segment", Jpeg({SegmentApp13(RessourceTaille(0x03ED, 0x10000, ""))}),
     TLecteur::Iptc},
    {"block of empty datasets only", FichierPSD(Ressource8BIM(0x0404, "", QByteArray("\x1C\x02\x05\x00\x00", 5).repeated(4000))),
     TLecteur::Iptc, 0, TGenreIPTC::Photoshop},
    {"extended length taken as a plain one and cut at the block",
     FichierPSD(Ressource8BIM(0x0404, "", QByteArray("\x1C\x02\x69\x80\x04" "abcd", 9))), TLecteur::Iptc, 0,
     TGenreIPTC::Photoshop, "Titre=abcd"},
  };
  // Thousands of resources before the IPTC one: the walk still ends there.
  QByteArray beaucoup;
  // Each resource is empty, so the file stays small while the walk has 5000 steps to take before
  // the IPTC block.
  for (int i = 0; i < 5000; ++i)
    beaucoup += Ressource8BIM(0x03ED, "", "");
  v.push_back({"5000 resources before the IPTC one", FichierPSD(beaucoup + Ressource8BIM(0x0404, "", titre)),
               TLecteur::Iptc, 0, TGenreIPTC::Photoshop, "Titre=Titre"});
  return v;
}

// The one field of a record that is not empty (orientation 1 aside), as
// "name=value", or the whole record when more are set.
std::string Resume(const QString& cDecrit)
{
  // Decrit's fields are joined by '|'. Empty ones (ending in '=') and the default orientation are
  // dropped, and the rest are joined again. A record whose fields are all empty gives "", which
  // matches no expectation.
  std::string r;
  for (const QString& c : cDecrit.split(QLatin1Char('|'))) {
    if (c.endsWith(QLatin1Char('=')) || c == QLatin1String("Orientation=1"))
      continue;
    r += (r.empty() ? "" : "|") + c.toStdString();
  }
  return r;
}

} // namespace

TEST(HostileStructures, GiveNoRecordOrTheRuleResultAfterBoundedWork)
{
  // Each case is written to a real file, so OctetsLus can count what the reader fetches from disk.
  lv::test::TDossierTemp dossier;
  int n = 0;
  for (const TCasHostile& c : Cas()) {
    SCOPED_TRACE(c.nom);
    const QString cChemin = dossier.Ecrit(QStringLiteral("h%1").arg(n++), c.octets);
    auto f = TLecteurOctets::OuvreFichier(cChemin);
    // Stops the test outright, because nothing below can run without the file.
    ASSERT_TRUE(f);
    std::string lu = "<no record>";
    if (c.nLecteur == TLecteur::Exif) {
      std::shared_ptr<TEnrMDEXIF> md;
      // A record counts only on return code 2 together with a non-null record. For LitIPTC below
      // the code is 1.
      if (LitExif(*f, c.nPosTIFF, md) == 2 && md)
        lu = Resume(Decrit(*md));
    } else {
      std::shared_ptr<TEnrMDIPTC> md;
      if (LitIPTC(*f, c.nGenre, md) == 1 && md)
        lu = Resume(Decrit(*md));
    }
    EXPECT_EQ(lu, c.attendu);
    // Each byte is fetched a few times at most, plus a read-ahead window per seek.
    EXPECT_LE(f->OctetsLus(), 4 * f->Taille() + 256 * 1024) << "fetched " << f->OctetsLus() << " of " << f->Taille();
  }
}
