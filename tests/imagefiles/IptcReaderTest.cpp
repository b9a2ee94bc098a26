// The IPTC reader: where each kind of file keeps its block, the dataset
// walk, and how dataset texts are cleaned and combined into the record.
#include <gtest/gtest.h>

#include "MetadataFixtures.h"
#include "TestSupport.h"
#include "imagefiles/IptcReader.h"
#include "imagefiles/IptcText.h"

using namespace lv;
using namespace lv::test::metadonnees;

namespace {

using Champ = QString TEnrMDIPTC::*;
using Attendu = std::vector<std::pair<Champ, QString>>;

// Builds the expected text by setting only the listed fields on a default record through their
// member pointers and rendering it with Decrit. Comparing whole descriptions means any field the
// reader fills but the case does not list makes the test fail.
std::string Prevu(const Attendu& champs)
{
  TEnrMDIPTC md;
  for (const auto& [champ, valeur] : champs)
    md.*champ = valeur;
  return Decrit(md).toStdString();
}

// Turns each outcome of LitIPTC into one string, so that one EXPECT_EQ checks both the result and
// the record. Result 0 with no record gives kAucun. Result 0 that still leaves a record gets its
// own marker. Result 1 with a record gives its description. Anything else gives "<bad result N>".
std::string Lu(const QByteArray& octets, TGenreIPTC nGenre)
{
  auto f = TLecteurOctets::DeMemoire(octets);
  std::shared_ptr<TEnrMDIPTC> md;
  // LitIPTC sets md through the reference, so it must stay empty when nothing is found for the
  // first branch to give kAucun.
  const int r = LitIPTC(*f, nGenre, md);
  if (r == 0)
    return md ? "<result 0 with a record>" : "<no record>";
  return r == 1 && md ? Decrit(*md).toStdString() : "<bad result " + std::to_string(r) + ">";
}

// Runs only the dataset walk on a raw block, with no file around it. The record starts default, so
// a block that fills nothing gives the same text as Prevu({}).
std::string LuBloc(const QByteArray& bloc)
{
  TEnrMDIPTC md;
  LitBlocIPTC(bloc, md);
  return Decrit(md).toStdString();
}

// The exact string Lu returns for result 0 with an empty pointer.
const std::string kAucun = "<no record>";

// Record 2, dataset 0 (two bytes) comes first; it is among the datasets that fill no field, so
// only dataset 105 shows up, as cTitre.
QByteArray BlocTitre() { return Dataset(2, 0, "\x00\x02") + Dataset(2, 105, "Le titre"); }

} // namespace

TEST(IptcReader, FindsTheBlockWhereEachKindOfFileKeepsIt)
{
  // The one record every successful case below must give, whatever the container.
  const std::string titre = Prevu({{&TEnrMDIPTC::cTitre, "Le titre"}});
  // Resources before the IPTC one: odd data size (padded), odd and even names.
  const QByteArray ressources = Ressource8BIM(0x03ED, "", QByteArray(7, 'r')) + Ressource8BIM(0x040C, "a", "xy") +
                                Ressource8BIM(0x0404, "ab", BlocTitre()) + Ressource8BIM(0x0409, "", "z");
  // The same resources with the IPTC one (0x0404) left out, so the reader must walk past every
  // resource and find none.
  const QByteArray sansIPTC = Ressource8BIM(0x03ED, "", QByteArray(7, 'r')) + Ressource8BIM(0x0409, "", "z");
  // A TIFF with one text tag and neither tag 0x8649 nor 0x83BB. It serves as the Exif content and
  // as a TIF or NEF that holds no IPTC.
  const QByteArray tiff = StructureTIFF(false, {Texte(0x0110, "D70\0")});
  QByteArray psdIndexe = FichierPSD(ressources);
  // A colour table of 768 bytes: the resources begin after it, not at byte 34.
  psdIndexe.replace(26, 4, Octets32(true, 768));
  // The 768 inserted bytes sit right after the length just written at 26 to 29, so every later
  // section moves 768 bytes further on.
  psdIndexe.insert(30, QByteArray(768, '\x11'));
  // lRecord chooses between the title record and kAucun; a partial record would match neither.
  const struct {
    const char* nom;
    QByteArray octets;
    TGenreIPTC nGenre;
    bool lRecord;
  } cas[] = {
    {"JPEG APP13 after JFIF and Exif", Jpeg({SegmentJFIF(), SegmentExif(tiff), SegmentApp13(ressources)}),
     TGenreIPTC::JPEG, true},
    {"JPEG APP13 without the IPTC resource", Jpeg({SegmentApp13(sansIPTC)}), TGenreIPTC::JPEG, false},
    {"JPEG APP13 without resources", Jpeg({SegmentApp13("XXXXXXXX")}), TGenreIPTC::JPEG, false},
    {"JPEG without APP13", Jpeg({SegmentJFIF(), SegmentExif(tiff)}), TGenreIPTC::JPEG, false},
    {"Photoshop", FichierPSD(ressources), TGenreIPTC::Photoshop, true},
    {"Photoshop without the IPTC resource", FichierPSD(sansIPTC), TGenreIPTC::Photoshop, false},
    {"Photoshop with a colour table", psdIndexe, TGenreIPTC::Photoshop, false},
    {"TIF II", TifAvecRessources(false, ressources), TGenreIPTC::TIF, true},
    {"TIF MM", TifAvecRessources(true, ressources), TGenreIPTC::TIF, true},
    {"TIF without tag 0x8649", tiff, TGenreIPTC::TIF, false},
    {"TIF without a byte order", QByteArray("XX") + TifAvecRessources(false, ressources).mid(2), TGenreIPTC::TIF,
     false},
    {"TIF whose resources hold no IPTC", TifAvecRessources(true, sansIPTC), TGenreIPTC::TIF, false},
    {"NEF II, LONG values", NefAvecIPTC(false, BlocTitre()), TGenreIPTC::NEF, true},
    {"NEF MM, LONG values", NefAvecIPTC(true, BlocTitre()), TGenreIPTC::NEF, true},
    {"NEF MM, UNDEFINED bytes", NefAvecIPTC(true, BlocTitre(), 7), TGenreIPTC::NEF, true},
    {"NEF without tag 0x83BB", tiff, TGenreIPTC::NEF, false},
    {"NEF read as TIF", NefAvecIPTC(false, BlocTitre()), TGenreIPTC::TIF, false},
    {"empty file", QByteArray(), TGenreIPTC::JPEG, false},
  };
  for (const auto& c : cas) {
    // Names the failing case in the gtest output, since every case shares one EXPECT_EQ.
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Lu(c.octets, c.nGenre), c.lRecord ? titre : kAucun);
  }
}

TEST(IptcReader, JoinsResourcesSplitOverConsecutiveApp13Segments)
{
  // The author holds byte 0xFC, which is not valid UTF-8, so it is read as Windows-1252 ü. The cut
  // at "biger" falls after that byte, inside the text.
  const QByteArray bloc = Dataset(2, 80, "Jens Tr\xFC" "biger") + Dataset(2, 105, "Le titre");
  const QByteArray ressources = Ressource8BIM(0x03ED, "", QByteArray(40, 'r')) + Ressource8BIM(0x0404, "", bloc);
  // Where the first segment ends: in the middle of the author dataset, with the title dataset
  // wholly in the second segment.
  const qsizetype nTexte = ressources.indexOf("biger");
  // Start of the IPTC resource header. Cuts at +3 and +9 split its "8BIM" signature and the bytes
  // after it over three segments.
  const qsizetype nIPTC = ressources.indexOf("8BIM\x04\x04");
  const std::string deux = Prevu({{&TEnrMDIPTC::cAuteur, QString::fromUtf8("Jens Trübiger")}, {&TEnrMDIPTC::cTitre, "Le titre"}});
  // An APP13 segment (marker 0xED) with a 14-byte header that is not Photoshop's, so its bytes
  // must not be joined to the previous segment.
  auto autre = [](const QByteArray& r) { return Segment(0xED, QByteArray("Adobe_CM\0\0\0\0\0\0", 14) + r); };
  const struct {
    const char* nom;
    QByteArray octets;
    std::string attendu;
  } cas[] = {
    {"cut inside a text", Jpeg({SegmentApp13(ressources.left(nTexte)), SegmentApp13(ressources.mid(nTexte))}), deux},
    {"cut inside the resource header, three segments",
     Jpeg({SegmentJFIF(), SegmentApp13(ressources.left(nIPTC + 3)), SegmentApp13(ressources.mid(nIPTC + 3, 6)),
           SegmentApp13(ressources.mid(nIPTC + 9))}),
     deux},
    {"whole in one segment, another one after it", Jpeg({SegmentApp13(ressources), SegmentApp13(Ressource8BIM(0x0409, "", "z"))}),
     deux},
    {"the next segment is not Photoshop's", Jpeg({SegmentApp13(ressources.left(nTexte)), autre(ressources.mid(nTexte))}),
     kAucun},
    {"another segment between the two", Jpeg({SegmentApp13(ressources.left(nTexte)), SegmentJFIF(),
                                               SegmentApp13(ressources.mid(nTexte))}),
     kAucun},
  };
  // A truncated resource gives kAucun, not a partial record, even though the first part already
  // holds part of the author.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Lu(c.octets, TGenreIPTC::JPEG), c.attendu);
  }
}

TEST(IptcReader, ReadsFilesAndGivesNothingForThoseItCannotOpen)
{
  lv::test::TDossierTemp dossier;
  // A Photoshop file whose only resource is the IPTC one, with an empty name.
  const QString cChemin = dossier.Ecrit("a.psd", FichierPSD(Ressource8BIM(0x0404, "", BlocTitre())));
  std::shared_ptr<TEnrMDIPTC> md;
  ASSERT_EQ(LitIPTC(cChemin, TGenreIPTC::Photoshop, md), 1);
  ASSERT_TRUE(md);
  EXPECT_EQ(md->cTitre.toStdString(), "Le titre");
  // A missing file gives 0 and also empties md, which still held the record from the call just
  // above.
  EXPECT_EQ(LitIPTC(dossier.Chemin() + "absent.psd", TGenreIPTC::Photoshop, md), 0);
  EXPECT_FALSE(md);
}

// Each dataset number of record 2 maps to one field; 15/20, 90/92 and 100/101 share one. The
// blanks around " Valeur " must be trimmed.
TEST(IptcReader, EveryDatasetOfTheApplicationRecordFillsItsField)
{
  const struct {
    uint8_t nDataset;
    Champ champ;
  } cas[] = {
    {5, &TEnrMDIPTC::cNom}, {10, &TEnrMDIPTC::cUrgence}, {15, &TEnrMDIPTC::cCategories},
    {20, &TEnrMDIPTC::cCategories}, {25, &TEnrMDIPTC::cMotsCles}, {40, &TEnrMDIPTC::cInstrSpec},
    {80, &TEnrMDIPTC::cAuteur}, {85, &TEnrMDIPTC::cTitreAuteur}, {90, &TEnrMDIPTC::cVille},
    {92, &TEnrMDIPTC::cVille}, {95, &TEnrMDIPTC::cEtat}, {100, &TEnrMDIPTC::cPays}, {101, &TEnrMDIPTC::cPays},
    {105, &TEnrMDIPTC::cTitre}, {110, &TEnrMDIPTC::cCredits}, {115, &TEnrMDIPTC::cSource},
    {116, &TEnrMDIPTC::cDroitsAuteur}, {118, &TEnrMDIPTC::cContact}, {120, &TEnrMDIPTC::cTexte},
    {122, &TEnrMDIPTC::cAuteurLegende},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.nDataset));
    EXPECT_EQ(LuBloc(Dataset(2, c.nDataset, " Valeur ")), Prevu({{c.champ, "Valeur"}}));
  }
  // Dataset 55 is read as YYYYMMDD and written DD/MM/YYYY: "20040226" becomes "26/02/2004".
  EXPECT_EQ(LuBloc(Dataset(2, 55, "20040226")), Prevu({{&TEnrMDIPTC::cDate, "26/02/2004"}}));
  // Numbers with no field leave the record default. LuBloc always describes the record, so here an
  // empty record and "nothing read" look the same.
  for (uint8_t nAutre : {0, 1, 3, 26, 56, 60, 103, 121, 200, 255}) {
    SCOPED_TRACE(int(nAutre));
    EXPECT_EQ(LuBloc(Dataset(2, nAutre, "Valeur")), Prevu({}));
  }
}

namespace {

struct TCasBloc {
  const char* nom;
  QByteArray bloc;
  Attendu attendu;
};

// Every dataset goes into record 2. n is cut to uint8_t, so only numbers 0 to 255 are meant.
QByteArray Datasets(std::initializer_list<std::pair<int, QByteArray>> d)
{
  QByteArray o;
  for (const auto& [n, texte] : d)
    o += Dataset(2, uint8_t(n), texte);
  return o;
}

std::vector<TCasBloc> CasBlocs()
{
  using M = TEnrMDIPTC;
  // 70 characters. The expected 64 'c' shows the category keeps only its first 64 and drops
  // "ABCDEF".
  const QByteArray categorie70 = QByteArray(64, 'c') + "ABCDEF";
  return {
    {"three keywords in file order", Datasets({{25, "un"}, {25, "deux"}, {25, "trois"}}),
     {{&M::cMotsCles, "un deux trois"}}},
    {"a category after two supplemental categories still comes first",
     Datasets({{20, "S1"}, {20, "S2"}, {15, "CAT"}}), {{&M::cCategories, "CAT S1 S2"}}},
    {"a category is cut to 64 characters", Datasets({{15, categorie70}}), {{&M::cCategories, QString(64, 'c')}}},
    {"a sub-location without a city", Datasets({{92, "Vieux Port"}}), {{&M::cVille, "Vieux Port"}}},
    {"city after sub-location still comes first", Datasets({{92, "Vieux Port"}, {90, "Marseille"}}),
     {{&M::cVille, "Marseille Vieux Port"}}},
    {"a country code then a country name", Datasets({{100, "FRA"}, {101, "France"}}),
     {{&M::cPays, "France FRA"}}},
    {"a caption with CR LF and runs of blanks becomes one line",
     Datasets({{120, "  Ligne un\r\nligne   deux\r\n\r\n  trois\t fin \r\n"}}),
     {{&M::cTexte, "Ligne un ligne deux trois\t fin"}}},
    {"a date of four characters", Datasets({{55, "2024"}}), {{&M::cDate, "//2024"}}},
    {"a date of six characters", Datasets({{55, "202403"}}), {{&M::cDate, "/03/2024"}}},
    {"two headlines: the second wins", Datasets({{105, "Premier"}, {105, "Second"}}), {{&M::cTitre, "Second"}}},
    {"a keyword of blanks leaves a trailing blank", Datasets({{25, "un"}, {25, "   "}}), {{&M::cMotsCles, "un "}}},
    {"a keyword of blanks first is replaced", Datasets({{25, "   "}, {25, "un"}}), {{&M::cMotsCles, "un"}}},
    {"envelope datasets before the application record are skipped",
     Dataset(1, 0, "\x00\x04") + Dataset(1, 90, "\x1B%G") + Dataset(1, 5, "Destination") + Datasets({{5, "Nom"}}),
     {{&M::cNom, "Nom"}}},
    {"other records after it are read over and ignored",
     Datasets({{5, "Nom"}}) + Dataset(8, 10, "pixels") + Dataset(3, 105, "Autre") + Datasets({{105, "Titre"}}),
     {{&M::cNom, "Nom"}, {&M::cTitre, "Titre"}}},
    {"junk before the first dataset of record 2", QByteArray("\x00\x1C\x01junk", 7) + Datasets({{105, "Titre"}}),
     {{&M::cTitre, "Titre"}}},
    {"a last dataset of one byte ending the block is read", Datasets({{105, "Titre"}, {10, "5"}}),
     {{&M::cTitre, "Titre"}, {&M::cUrgence, "5"}}},
    {"a length past the end of the block is cut to it", QByteArray("\x1C\x02\x69\xFF\xFFTitre", 10),
     {{&M::cTitre, "Titre"}}},
    {"a dataset whose header does not fit is not read", Datasets({{105, "Titre"}}) + QByteArray("\x1C\x02\x05\x00", 4),
     {{&M::cTitre, "Titre"}}},
    {"a block without 1C 02 gives nothing", QByteArray("\x02\x69\x00\x02" "AB\x1C", 7), {}},
    {"8-bit texts are Windows-1252", Datasets({{80, "Ren\xE9 \x80"}}), {{&M::cAuteur, QString::fromUtf8("René €")}}},
    {"record 1 dataset 90 declares UTF-8",
     Dataset(1, 90, "\x1B%G") + Datasets({{80, "Ren\xC3\xA9 \xE2\x82\xAC"}}),
     {{&M::cAuteur, QString::fromUtf8("René €")}}},
    {"without that declaration, a value in valid UTF-8 is UTF-8", Datasets({{80, "Ren\xC3\xA9"}}),
     {{&M::cAuteur, QString::fromUtf8("René")}}},
    {"each value by its own bytes: keywords and caption in UTF-8 or not",
     Datasets({{25, "caf\xC3\xA9"}, {25, "th\xE9"}, {25, "\xE2\x82\xAC"}, {120, "L\xC3\xA9gende \xE9" "crite"}}),
     {{&M::cMotsCles, QString::fromUtf8("café thé €")}, {&M::cTexte, QString::fromUtf8("LÃ©gende écrite")}}},
  };
}

} // namespace

TEST(IptcReader, CombinesAndCleansDatasetTexts)
{
  // Each case is one block read on its own; see CasBlocs for the expected joins, cuts and
  // decodings.
  for (const TCasBloc& c : CasBlocs()) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(LuBloc(c.bloc), Prevu(c.attendu));
  }
}

// Read through a Photoshop file and Lu, so the check is that a block whose texts all clean to
// nothing gives result 0 and no record, not a record with empty fields.
TEST(IptcReader, ABlockOfEmptyTextsGivesNoRecord)
{
  const QByteArray blocs[] = {
    Datasets({{105, "   "}, {120, "\r\n\r\n"}, {25, QByteArray(3, '\0')}}),
    Datasets({{105, ""}, {120, ""}}),  // zero lengths are not read at all
    QByteArray(),
  };
  // Each block is wrapped as the only IPTC resource of a Photoshop file, with an empty name.
  for (const QByteArray& bloc : blocs)
    EXPECT_EQ(Lu(FichierPSD(Ressource8BIM(0x0404, "", bloc)), TGenreIPTC::Photoshop), kAucun);
}

// NettoieTexte trims blanks, tabs, CR LF and control bytes from both ends. Inside, it turns CR LF
// and runs of blanks into one space but keeps tabs and control bytes. For example, "a \r\n b"
// becomes "a b", while "\tA\tB\t" keeps its inner tab as "A\tB".
TEST(IptcText, CleaningAndCombining)
{
  const struct {
    const char* texte;
    const char* attendu;
  } nettoyages[] = {
    {"  a\r\nb  ", "a b"},
    {"a    b", "a b"},
    {"\tA\tB\t", "A\tB"},
    {"a \r\n b", "a b"},
    {"\r\n \r\n", ""},
    {"\x01x\x02", "x"},
    {"a\x01 \x01" "b", "a\x01 \x01" "b"},
  };
  for (const auto& c : nettoyages) {
    SCOPED_TRACE(c.texte);
    // fromLatin1 keeps the control bytes \x01 and \x02 as the characters U+0001 and U+0002.
    EXPECT_EQ(NettoieTexte(QString::fromLatin1(c.texte)).toStdString(), c.attendu);
  }
  // lDevant puts the new text before the field's old value instead of after it.
  const struct {
    bool lDevant;
    const char* texte;
    const char* champ;
    const char* attendu;
  } ajouts[] = {
    {false, "b", "", "b"}, {true, "b", "", "b"}, {false, "b", "a", "a b"}, {true, "b", "a", "b a"},
    {false, "", "a", "a "}, {true, "", "a", " a"}, {false, "", "", ""},
  };
  for (const auto& c : ajouts) {
    QString cChamp = QString::fromLatin1(c.champ);
    AjouteTexteChamp(c.lDevant, QString::fromLatin1(c.texte), cChamp);
    // The rule the cases show: a non-empty field gets one space between old and new, even when the
    // new text is empty ("a" becomes "a "). An empty field takes the text as is, and two empty
    // values stay empty.
    EXPECT_EQ(cChamp.toStdString(), c.attendu) << c.lDevant << " [" << c.texte << "] [" << c.champ << "]";
  }
}
