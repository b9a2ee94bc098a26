// The EXIF reader over TIFF structures written here: where the header lies
// for each kind of file, both byte orders, and the rules that turn tags
// into the record's texts.
#include <gtest/gtest.h>

#include "MetadataFixtures.h"
#include "TestSupport.h"
#include "ImageFixtures.h"
#include "imagefiles/ExifReader.h"
#include "imagefiles/TiffHeaderPlaces.h"

using namespace lv;
using namespace lv::test::metadonnees;

namespace {

using Champ = QString TEnrMDEXIF::*;
using Attendu = std::vector<std::pair<Champ, QString>>;

// The record the reader should give: every text empty, orientation "1",
// then the given fields.
std::string Prevu(const Attendu& champs)
{
  // Starts from a record whose texts are all empty and sets orientation to "1", the value a record
  // keeps when the file gives no other. It then writes each expected field through its member
  // pointer and returns Decrit's text for comparison.
  TEnrMDEXIF md;
  md.cOrientation = QStringLiteral("1");
  for (const auto& [champ, valeur] : champs)
    md.*champ = valeur;
  return Decrit(md).toStdString();
}

// The record read as text, so that a failure shows the fields that differ.
std::string Lu(const QByteArray& octets, int64_t nPos)
{
  // Reads from memory at nPos and turns the outcome into text. Result 0 must come with no record,
  // and result 2 with one, which is described by Decrit. A record on 0, no record on 2, or any
  // other result each get their own message, so a mismatch between result and record can never
  // pass as a match.
  auto f = TLecteurOctets::DeMemoire(octets);
  std::shared_ptr<TEnrMDEXIF> md;
  const int r = LitExif(*f, nPos, md);
  if (r == 0)
    return md ? "<result 0 with a record>" : "<no record>";
  return r == 2 && md ? Decrit(*md).toStdString() : "<bad result " + std::to_string(r) + ">";
}

// The text that Lu gives for result 0 without a record.
const std::string kAucun = "<no record>";

// An eight-byte character-code header of "ASCII" and three NUL bytes, followed by the comment's
// text.
QByteArray Prefixe(const char* c) { return QByteArray("ASCII\0\0\0", 8) + c; }

} // namespace

TEST(ExifReader, FindsTheHeaderOfEachKindOfFileInBothByteOrders)
{
  // One TIFF structure, built in little-endian (II) then big-endian (MM) order, is wrapped as each
  // kind of file. Each comes with the position the reader starts from: -1 for a JPEG, whose header
  // the reader finds itself, even after a JFIF segment; 0 for a bare TIFF; 48 and 120 behind that
  // many padding bytes. The expected texts show the reader's formats: 183/10 becomes "18,30",
  // 56/10 becomes "5,6", the date is turned to day/month/year, and the comment loses its blanks.
  const std::vector<TEntree> ifd0 = {Texte(0x010F, "NIKON CORPORATION\0"), Texte(0x0110, "NIKON D70\0"),
                                     Court(0x0112, {6})};
  const std::vector<TEntree> exif = {
    Rationnel(0x829A, 10, 25), Rationnel(0x829D, 56, 10), Rationnel(0x920A, 183, 10),
    Texte(0x9003, "2005:01:14 08:57:59\0"), Court(0x8827, {200}), Indefini(0x9286, Prefixe("  Bonjour  ")),
    Court(0x8822, {3}), Court(0x9207, {5}), Court(0xA403, {1}), Court(0x9208, {9}), Court(0x9209, {0x19}),
  };
  const std::string attendu = Prevu({
    {&TEnrMDEXIF::cAppareil, "NIKON D70"}, {&TEnrMDEXIF::cFocale, "18,30"}, {&TEnrMDEXIF::cVitesse, "1/3"},
    {&TEnrMDEXIF::cDiaphragme, "5,6"}, {&TEnrMDEXIF::cDate, "14/01/2005 08:57:59"}, {&TEnrMDEXIF::cISO, "200"},
    {&TEnrMDEXIF::cOrientation, "6"}, {&TEnrMDEXIF::cCommentaire, "Bonjour"},
    {&TEnrMDEXIF::cModeExpo, QStringLiteral("priorité Ouverture")}, {&TEnrMDEXIF::cModeMesure, "Multi-zones"},
    {&TEnrMDEXIF::cBalanceBlancs, QStringLiteral("Manuelle Ensoleillé")}, {&TEnrMDEXIF::cFlash, "Oui"},
  });
  for (bool lMM : {false, true}) {
    const QByteArray tiff = StructureTIFF(lMM, ifd0, exif);
    const struct {
      const char* nom;
      QByteArray octets;
      int32_t nPos;
    } fichiers[] = {
      {"JPEG", Jpeg({SegmentExif(tiff)}), -1},
      {"JPEG with JFIF first", Jpeg({SegmentJFIF(), SegmentExif(tiff)}), -1},
      {"TIFF", tiff, 0},
      {"MRW", Devant(48, tiff), 48},
      {"RAF", Devant(120, tiff), 120},
    };
    for (const auto& f : fichiers) {
      SCOPED_TRACE(testing::Message() << f.nom << (lMM ? " MM" : " II"));
      EXPECT_EQ(Lu(f.octets, f.nPos), attendu);
    }
    // A RAF keeps its header in the JPEG that byte 84 points at.
    SCOPED_TRACE(lMM ? "RAF MM" : "RAF II");
    // Here the position is found instead of given. The JPEG sits at byte 148 of the RAF, and the
    // header is expected 12 bytes into it, at 160; reading from there must give the same record.
    const QByteArray raf = lv::test::FichierRAF(Jpeg({SegmentExif(tiff)}), 148);
    auto f = TLecteurOctets::DeMemoire(raf);
    const std::optional<int64_t> nPos = PositionEnTeteTIFF(QStringLiteral("/p/DSCF0001.RAF"), *f);
    ASSERT_TRUE(nPos);
    EXPECT_EQ(*nPos, 160);
    EXPECT_EQ(Lu(raf, *nPos), attendu);
  }
}

TEST(ExifReader, ReadsFilesAndGivesNothingForThoseItCannotOpen)
{
  lv::test::TDossierTemp dossier;
  // This is the path overload. A readable file gives 2 and a record, while a missing file or a
  // folder gives 0. The missing file also resets md, which still held the first record, to null.
  const QString cChemin = dossier.Ecrit("a.jpg", Jpeg({SegmentExif(StructureTIFF(true, {Texte(0x0110, "E775")}))}));
  std::shared_ptr<TEnrMDEXIF> md;
  ASSERT_EQ(LitExif(cChemin, -1, md), 2);
  ASSERT_TRUE(md);
  EXPECT_EQ(md->cAppareil.toStdString(), "E775");
  EXPECT_EQ(LitExif(dossier.Chemin() + "absent.jpg", -1, md), 0);
  EXPECT_FALSE(md);
  EXPECT_EQ(LitExif(dossier.Chemin(), -1, md), 0);  // a folder
}

namespace {

// One rule case: the entries of IFD0 and of the EXIF directory, and the fields expected to differ
// from Prevu's default, or none when no record is expected at all.
struct TCasRegle {
  const char* nom;
  std::vector<TEntree> ifd0;
  std::vector<TEntree> exif;
  std::optional<Attendu> attendu;  // none: no record
};

// Flash 0 reads "Non". Many cases add it so that a record exists even when the tag under test
// yields nothing, since a file with no usable tag gives no record; such a case then shows that the
// tested field stayed empty.
const TEntree kFlashNon = Court(0x9209, {0});

// A 300-byte comment behind the prefix whose first 256 bytes are 'a', so a cut at 256 bytes must
// leave no 'b'.
QByteArray Commentaire300()
{
  return QByteArray("ASCII\0\0\0", 8) + QByteArray(256, 'a') + QByteArray(44, 'b');
}

std::vector<TCasRegle> CasRegles()
{
  using E = TEnrMDEXIF;
  // A tag present in both directories takes the EXIF directory's value, which is read later. A
  // date must be exactly 19 characters before its NUL: "2001:02:03" leaves IFD0's date, and a 20th
  // character leaves no date. Text values stop at their first NUL and lose blanks and controls at
  // both ends. 8-bit text that is not UTF-8 is read as Windows-1252.
  return {
    {"orientation 1 alone gives no record", {Court(0x0112, {1})}, {}, std::nullopt},
    {"no tag of the record gives no record", {Court(0x0100, {16}), Texte(0x010F, "Canon\0")}, {}, std::nullopt},
    {"an empty directory gives no record", {}, {}, std::nullopt},
    {"orientation 6 alone gives a record", {Court(0x0112, {6})}, {}, Attendu{{&E::cOrientation, "6"}}},
    {"orientation 0 leaves 1", {Court(0x0112, {0}), kFlashNon}, {}, Attendu{{&E::cFlash, "Non"}}},
    {"a flash that fired alone", {}, {Court(0x9209, {0x0F})}, Attendu{{&E::cFlash, "Oui"}}},
    {"flash as a LONG", {}, {Long(0x9209, 0x41)}, Attendu{{&E::cFlash, "Oui"}}},
    {"metering 255 and exposure program 9 leave their fields",
     {}, {Court(0x9207, {255}), Court(0x8822, {9}), kFlashNon}, Attendu{{&E::cFlash, "Non"}}},
    {"white balance 0 with light source 5 ends with a blank",
     {}, {Court(0xA403, {0}), Court(0x9208, {5})}, Attendu{{&E::cBalanceBlancs, "Automatique "}}},
    {"light source before white balance", {}, {Court(0x9208, {21}), Court(0xA403, {0})},
     Attendu{{&E::cBalanceBlancs, "Automatique D65"}}},
    {"white balance 2 gives nothing, even with a light source",
     {}, {Court(0xA403, {2}), Court(0x9208, {3}), kFlashNon}, Attendu{{&E::cFlash, "Non"}}},
    {"a light source alone gives nothing", {}, {Court(0x9208, {3}), kFlashNon}, Attendu{{&E::cFlash, "Non"}}},
    {"light source 25 is out of its table", {}, {Court(0xA403, {1}), Court(0x9208, {25})},
     Attendu{{&E::cBalanceBlancs, "Manuelle"}}},
    {"a comment of 300 bytes keeps 256", {}, {Indefini(0x9286, Commentaire300())},
     Attendu{{&E::cCommentaire, QString(256, 'a')}}},
    {"a comment of NUL bytes is empty", {}, {Indefini(0x9286, QByteArray(40, '\0')), kFlashNon},
     Attendu{{&E::cFlash, "Non"}}},
    {"a comment of 8 bytes empties an earlier one", {Indefini(0x9286, Prefixe("Avant"))},
     {Indefini(0x9286, Prefixe("")), kFlashNon}, Attendu{{&E::cFlash, "Non"}}},
    {"a comment ends at its first NUL", {},
     {Indefini(0x9286, QByteArray(8, '\0') + QByteArray("GCM_TAG\0Information\0Roundabout\0No\0\0\0", 35))},
     Attendu{{&E::cCommentaire, "GCM_TAG"}}},
    {"an ASCII comment ends at its first NUL", {}, {Indefini(0x9286, Prefixe("Vacances\0\0\0 2004"))},
     Attendu{{&E::cCommentaire, "Vacances"}}},
    {"NULs and blanks before a comment do not end it", {},
     {Indefini(0x9286, QByteArray("ASCII\0\0\0\0\0 \0Bonjour \0\0", 22))}, Attendu{{&E::cCommentaire, "Bonjour"}}},
    {"a comment that is not UNDEFINED is ignored", {}, {Texte(0x9286, Prefixe("Bonjour")), kFlashNon},
     Attendu{{&E::cFlash, "Non"}}},
    {"a comment is 8-bit Windows text", {}, {Indefini(0x9286, Prefixe("\x93\xE9t\xE9\x94\r\n"))},
     Attendu{{&E::cCommentaire, QString::fromUtf8("“été”")}}},
    {"a comment in UTF-8 under the ASCII prefix", {}, {Indefini(0x9286, Prefixe("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"))},
     Attendu{{&E::cCommentaire, QString::fromUtf8("Crème brûlée")}}},
    {"a comment in UTF-8 under the undefined prefix", {},
     {Indefini(0x9286, QByteArray(8, '\0') + QByteArray("\xC3\xA9t\xC3\xA9\0\xFF\xFE", 8))},
     Attendu{{&E::cCommentaire, QString::fromUtf8("été")}}},
    {"a UTF-8 comment cut at 256 bytes inside a character loses that character", {},
     {Indefini(0x9286, Prefixe("") + "\xC3\xA9" + QByteArray(253, 'a') + "\xC3\xA9" + QByteArray(20, 'b'))},
     Attendu{{&E::cCommentaire, QString::fromUtf8("é") + QString(253, 'a')}}},
    {"a model in UTF-8", {Texte(0x0110, "Cam\xC3\xA9ra \xC3\x89t\xC3\xA9\0")}, {},
     Attendu{{&E::cAppareil, QString::fromUtf8("Caméra Été")}}},
    {"a model in Windows-1252", {Texte(0x0110, "Cam\xE9ra\0")}, {}, Attendu{{&E::cAppareil, QString::fromUtf8("Caméra")}}},
    {"a model without NUL takes the whole value", {Texte(0x0110, "Canon EOS 5D")}, {},
     Attendu{{&E::cAppareil, "Canon EOS 5D"}}},
    {"a model of 4 bytes lies in the value field", {Texte(0x0110, "D70s")}, {}, Attendu{{&E::cAppareil, "D70s"}}},
    {"a model stops at its first NUL and loses blanks and controls at both ends",
     {Texte(0x0110, QByteArray(" \t\x01" "Canon  EOS \0junk", 19))}, {}, Attendu{{&E::cAppareil, "Canon  EOS"}}},
    {"a model of blanks is empty", {Texte(0x0110, "      \0"), kFlashNon}, {}, Attendu{{&E::cFlash, "Non"}}},
    {"a model in both directories: the later wins", {Texte(0x0110, "Premier\0")}, {Texte(0x0110, "Second\0")},
     Attendu{{&E::cAppareil, "Second"}}},
    {"a date of another length keeps the date of IFD0", {Texte(0x9003, "2001:02:03 04:05:06\0")},
     {Texte(0x9003, "2001:02:03\0")}, Attendu{{&E::cDate, "03/02/2001 04:05:06"}}},
    {"a date with text after its NUL", {}, {Texte(0x9003, QByteArray("2001:02:03 04:05:06\0xyz", 23))},
     Attendu{{&E::cDate, "03/02/2001 04:05:06"}}},
    {"a date of 20 characters is left alone", {}, {Texte(0x9003, "2001:02:03 04:05:06Z"), kFlashNon},
     Attendu{{&E::cFlash, "Non"}}},
    {"a tag in both directories: the later wins", {Court(0x0112, {3})}, {Court(0x0112, {8})},
     Attendu{{&E::cOrientation, "8"}}},
    {"ISO 0 is kept", {}, {Court(0x8827, {0})}, Attendu{{&E::cISO, "0"}}},
    {"ISO as a LONG", {}, {Long(0x8827, 3200)}, Attendu{{&E::cISO, "3200"}}},
    {"a SHORT of three values stored after the directories gives its first",
     {Court(0x0112, {5, 7, 9})}, {}, Attendu{{&E::cOrientation, "5"}}},
    {"types outside 1 to 12 are skipped",
     {Brut(0x0112, 13, 1, 6), Brut(0x0110, 0, 4, 0x41414141), kFlashNon}, {}, Attendu{{&E::cFlash, "Non"}}},
    {"rationals with a zero or negative part, or shorter than 8 bytes, are skipped",
     {}, {Rationnel(0x829D, 56, 0), Rationnel(0x920A, 0, 10), Rationnel(0x829A, 0xFFFFFFFF, 250),
          Long(0x829A, 250), kFlashNon},
     Attendu{{&E::cFlash, "Non"}}},
    {"a signed rational reads the same", {}, {TEntree{0x829D, 10, 1, {}, {28, 10}, {}}},
     Attendu{{&E::cDiaphragme, "2,8"}}},
    {"an EXIF pointer of -1 means none: IFD0's texts stay",
     {Texte(0x0110, "D70\0"), Brut(0x8769, 4, 1, 0xFFFFFFFF)}, {}, Attendu{{&E::cAppareil, "D70"}}},
    {"a maker-note pointer of -1 means none", {Texte(0x0110, "D70\0")}, {Brut(0x927C, 7, 600, 0xFFFFFFFF)},
     Attendu{{&E::cAppareil, "D70"}}},
    {"exposure programs and metering modes", {}, {Court(0x8822, {1}), Court(0x9207, {0})},
     Attendu{{&E::cModeExpo, "Manuel"}, {&E::cModeMesure, "inconnue"}}},
  };
}

} // namespace

TEST(ExifReader, TurnsTagsIntoTextsByTheRecordRules)
{
  for (const TCasRegle& c : CasRegles()) {
    for (bool lMM : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.nom << (lMM ? " (MM)" : " (II)"));
      // Each case is written in both byte orders and read from position 0. The result is compared
      // with Prevu's text, or with kAucun when the case expects no record.
      EXPECT_EQ(Lu(StructureTIFF(lMM, c.ifd0, c.exif), 0), c.attendu ? Prevu(*c.attendu) : kAucun);
    }
  }
}

TEST(ExifReader, AUnicodeCommentIsUcs2InTheFilesByteOrder)
{
  auto ucs2 = [](bool lMM, const QString& c) {
    QByteArray o;
    for (QChar ch : c)
      o += Octets16(lMM, ch.unicode());
    return o;
  };
  for (bool lMM : {false, true}) {
    SCOPED_TRACE(lMM ? "MM" : "II");
    const QByteArray prefixe("UNICODE\0", 8);
    const QString ete = QString::fromUtf8("  Été 2005 ");
    // Under the "UNICODE" prefix the comment is stored as 16-bit units in the file's byte order,
    // built here by Octets16. It is cut at its first NUL, which drops the "x", and it loses its
    // outer blanks, so "  Été 2005 " gives "Été 2005".
    EXPECT_EQ(Lu(StructureTIFF(lMM, {}, {Indefini(0x9286, prefixe + ucs2(lMM, ete) + ucs2(lMM, QStringLiteral("\0x")))}), 0),
              Prevu({{&TEnrMDEXIF::cCommentaire, QString::fromUtf8("Été 2005")}}));
    // 256 bytes are 128 characters.
    EXPECT_EQ(Lu(StructureTIFF(lMM, {}, {Indefini(0x9286, prefixe + ucs2(lMM, QString(150, QLatin1Char('u'))))}), 0),
              Prevu({{&TEnrMDEXIF::cCommentaire, QString(128, QLatin1Char('u'))}}));
  }
}

TEST(ExifReader, IsoFromANikonMakerNoteWhenTheExifDirectoryHasNone)
{
  // An ISO can come from a maker note built by NoteNikon when the EXIF directory has no ISO tag.
  // The note's first tag 2, with values {0, 400}, gives 400, and the later one with 800 goes
  // unused. An ISO tag wins whether it comes before or after the note. A note with another prefix,
  // or with no tag 2, gives no ISO. kFlashNon is added so that every case still has a record.
  const std::vector<TEntree> note = {Court(0x0001, {0x30, 0x32}), Court(0x0002, {0, 400}), Court(0x0002, {0, 800})};
  const struct {
    const char* nom;
    std::vector<TEntree> exif;
    QString cISO;  // empty: no ISO in the record
  } cas[] = {
    {"big-endian note", {Indefini(0x927C, NoteNikon(true, note))}, "400"},
    {"little-endian note", {Indefini(0x927C, NoteNikon(false, note))}, "400"},
    {"an ISO tag wins over the note", {Court(0x8827, {100}), Indefini(0x927C, NoteNikon(true, note))}, "100"},
    {"an ISO tag after the note still wins", {Indefini(0x927C, NoteNikon(true, note)), Court(0x8827, {100})}, "100"},
    {"a note that is not Nikon's", {Indefini(0x927C, QByteArray("Canon\0\0\0\0\0MM\0\x2a\0\0\0\x08\0\x01", 20))}, ""},
    {"a Nikon note without tag 2", {Indefini(0x927C, NoteNikon(true, {Court(0x0001, {1, 2})}))}, ""},
  };
  for (const auto& c : cas) {
    for (bool lMM : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.nom << (lMM ? " in MM" : " in II"));
      std::vector<TEntree> exif = c.exif;
      exif.push_back(kFlashNon);
      EXPECT_EQ(Lu(StructureTIFF(lMM, {}, exif), 0),
                Prevu(c.cISO.isEmpty() ? Attendu{{&TEnrMDEXIF::cFlash, "Non"}}
                                       : Attendu{{&TEnrMDEXIF::cFlash, "Non"}, {&TEnrMDEXIF::cISO, c.cISO}}));
    }
  }
}

TEST(ExifReader, GivesNoRecordWithoutAnExifHeaderWhereTheKindPutsIt)
{
  const QByteArray tiff = StructureTIFF(false, {Texte(0x0110, "D70\0")});
  const struct {
    const char* nom;
    QByteArray octets;
    int32_t nPos;
  } cas[] = {
    {"JPEG without APP1", Jpeg({SegmentJFIF()}), -1},
    {"JPEG whose first APP1 is XMP", Jpeg({Segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34)),
                                           SegmentExif(tiff)}), -1},
    {"APP1 Exif without a byte order", Jpeg({SegmentExif("XX\x2a\0\x08\0\0\0\0\0")}), -1},
    {"a TIFF structure read as JPEG", tiff, -1},
    {"a Photoshop file", FichierPSD(QByteArray()), 0},
    {"a RAF whose header is not at 120", Devant(100, tiff), 120},
    {"an MRW whose header is not at 48", tiff, 48},
    {"a position past the end", tiff, 100000},
    {"a negative position", tiff, -2},
    {"an empty file", QByteArray(), -1},
    {"an empty TIFF", QByteArray(), 0},
  };
  // Each input lacks a TIFF header where its kind of file puts it, and must give result 0 with no
  // record. Only a JPEG's first APP1 segment is looked at, so an XMP one placed before the Exif
  // segment hides it. A TIFF read as a JPEG, 100 bytes of padding read at 120, a header at 0 read
  // at 48, a position past the end or negative, and an empty file likewise give nothing.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Lu(c.octets, c.nPos), kAucun);
  }
}
