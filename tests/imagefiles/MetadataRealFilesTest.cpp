// The EXIF and IPTC readers on real camera files and on the damaged files
// of the shared test data; skipped when that folder is absent.
#include <gtest/gtest.h>

#include "MetadataFixtures.h"
#include "TestSupport.h"
#include "imagefiles/ExifReader.h"
#include "imagefiles/IptcReader.h"
#include "imagefiles/TiffHeaderPlaces.h"

#include <QDir>
#include <QDirIterator>

using namespace lv;

// nPos is passed as -1 for the JPEGs, 0 for CR2, NEF and DNG, and 48 for the MRW. Result 2 comes
// with a record. Apertures use a decimal comma ("9,4") and dates are DD/MM/YYYY HH:MM:SS.
TEST(MetadataRealFiles, ExifTextsAreWhatTheFilesSay)
{
  const QString cDonnees = lv::test::DonneesPartagees();
  if (cDonnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  const struct {
    const char* fichier;
    int32_t nPos;
    const char *appareil, *vitesse, *diaphragme, *iso, *date, *orientation;
  } cas[] = {
    {"Canon.jpg", -1, "Canon EOS DIGITAL REBEL", "4", "14", "100", "04/12/2003 06:46:52", "1"},
    // No ISO tag in the EXIF directory: the Nikon maker note gives it.
    {"NikonD70.jpg", -1, "NIKON D70", "1/60", "5", "200", "14/01/2005 08:57:59", "1"},
    {"Nikon.jpg", -1, "E775", "1/213", "9,4", "100", "01/08/2001 12:57:23", "1"},
    {"Pentax.jpg", -1, "PENTAX K10D", "1/100", "13", "100", "02/03/2008 12:01:23", "8"},
    {"CanonRaw.cr2", 0, "Canon EOS 350D DIGITAL", "1/15", "8", "400", "03/08/2005 18:59:18", "1"},
    {"Nikon.nef", 0, "NIKON D70", "1/20", "3,5", "200", "09/06/2004 16:02:35", "1"},
    {"DNG.dng", 0, "Canon EOS 350D DIGITAL", "1/15", "8", "400", "03/08/2005 18:59:18", "1"},
    {"Minolta.mrw", 48, "DiMAGE A2", "1/5", "2,8", "64", "18/11/2004 23:14:58", "1"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fichier);
    std::shared_ptr<TEnrMDEXIF> md;
    ASSERT_EQ(LitExif(cDonnees + "real/" + c.fichier, c.nPos, md), 2);
    ASSERT_TRUE(md);
    EXPECT_EQ(md->cAppareil.toStdString(), c.appareil);
    EXPECT_EQ(md->cVitesse.toStdString(), c.vitesse);
    EXPECT_EQ(md->cDiaphragme.toStdString(), c.diaphragme);
    EXPECT_EQ(md->cISO.toStdString(), c.iso);
    EXPECT_EQ(md->cDate.toStdString(), c.date);
    EXPECT_EQ(md->cOrientation.toStdString(), c.orientation);
  }
  // Neither Photoshop nor CRW files begin with a TIFF byte order.
  std::shared_ptr<TEnrMDEXIF> md;
  // Offset 0 in these files holds no TIFF byte order, so no record and result 0.
  EXPECT_EQ(LitExif(cDonnees + "real/Photoshop.psd", 0, md), 0);
  EXPECT_EQ(LitExif(cDonnees + "real/CanonRaw.crw", 0, md), 0);
}

TEST(MetadataRealFiles, FujiFilmRafThroughTheJpegThatByte84PointsAt)
{
  const QString cDonnees = lv::test::DonneesPartagees();
  if (cDonnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  auto f = TLecteurOctets::OuvreFichier(cDonnees + "real/FujiFilm.raf");
  ASSERT_TRUE(f);
  // The position is chosen by the name alone, so a bare .raf name is enough while the bytes come
  // from the opened file. This file gives 160.
  const std::optional<int64_t> nPos = PositionEnTeteTIFF(QStringLiteral("FujiFilm.raf"), *f);
  ASSERT_TRUE(nPos);
  EXPECT_EQ(*nPos, 160);
  std::shared_ptr<TEnrMDEXIF> md;
  ASSERT_EQ(LitExif(*f, *nPos, md), 2);
  // The texts exiv2 gives for the same file, in this reader's forms.
  TEnrMDEXIF attendu;
  attendu.cAppareil = "FinePix S5Pro";
  attendu.cFocale = "70";
  attendu.cVitesse = "1/250";
  attendu.cDiaphragme = "8";
  attendu.cDate = "22/05/2007 13:58:30";
  attendu.cISO = "100";
  attendu.cOrientation = "1";
  attendu.cModeExpo = "Manuel";
  attendu.cModeMesure = "Multi-zones";
  attendu.cBalanceBlancs = "Automatique";  // light source 0: none
  attendu.cFlash = "Non";
  // Comparing whole descriptions means every field left unset in attendu must also be empty in
  // what was read.
  EXPECT_EQ(lv::test::metadonnees::Decrit(*md).toStdString(), lv::test::metadonnees::Decrit(attendu).toStdString());
}

// An empty expected string means the file sets nothing in that field.
TEST(MetadataRealFiles, IptcTextsAreWhatTheFilesSay)
{
  const QString cDonnees = lv::test::DonneesPartagees();
  if (cDonnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  const struct {
    const char* fichier;
    TGenreIPTC nGenre;
    const char *titre, *texte, *auteur, *motsCles, *ville, *pays, *date;
  } cas[] = {
    {"IPTC.jpg", TGenreIPTC::JPEG, "No headline", "A witty caption", "Phil Harvey", "ExifTool Test IPTC",
     "Kingston", "Canada", "26/02/2004"},
    {"Photoshop.psd", TGenreIPTC::Photoshop, "", "This is a teeny weeny white square", "Phil Harvey", "", "", "",
     ""},
    {"Nikon.nef", TGenreIPTC::NEF, "", "A caption", "", "", "Kingston", "Canada", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fichier);
    std::shared_ptr<TEnrMDIPTC> md;
    ASSERT_EQ(LitIPTC(cDonnees + "real/" + c.fichier, c.nGenre, md), 1);
    ASSERT_TRUE(md);
    EXPECT_EQ(md->cTitre.toStdString(), c.titre);
    EXPECT_EQ(md->cTexte.toStdString(), c.texte);
    EXPECT_EQ(md->cAuteur.toStdString(), c.auteur);
    EXPECT_EQ(md->cMotsCles.toStdString(), c.motsCles);
    EXPECT_EQ(md->cVille.toStdString(), c.ville);
    EXPECT_EQ(md->cPays.toStdString(), c.pays);
    EXPECT_EQ(md->cDate.toStdString(), c.date);
  }
  // A CR2 holds no IPTC where a TIF would.
  std::shared_ptr<TEnrMDIPTC> md;
  // Read as TIF, the CR2 must give 0 and no record.
  EXPECT_EQ(LitIPTC(cDonnees + "real/CanonRaw.cr2", TGenreIPTC::TIF, md), 0);
}

// Every file, subfolders included, goes through both readers with every nPos and every IPTC kind.
// Each call must report success exactly when it returns a record, and 0 exactly when it returns
// none.
TEST(MetadataRealFiles, EveryRealAndDamagedFilePassesThroughBothReaders)
{
  const QString cDonnees = lv::test::DonneesPartagees();
  if (cDonnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  int nFichiers = 0;
  for (const char* sous : {"real", "hostile"}) {
    QDirIterator it(cDonnees + sous, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString cChemin = it.next();
      SCOPED_TRACE(cChemin.toStdString());
      ++nFichiers;
      // -1 and 0 are the JPEG and TIFF forms used above; 48 and 120 are the MRW and RAF header
      // offsets.
      for (int32_t nPos : {-1, 0, 48, 120}) {
        std::shared_ptr<TEnrMDEXIF> md;
        const int r = LitExif(cChemin, nPos, md);
        EXPECT_TRUE((r == 2 && md) || (r == 0 && !md));
      }
      // And where the table puts the header of a RAF.
      if (auto f = TLecteurOctets::OuvreFichier(cChemin)) {
        std::shared_ptr<TEnrMDEXIF> md;
        // Applies the RAF rule to every file, whatever it is, by giving a bare .raf name.
        const int r = LitExif(*f, *PositionEnTeteTIFF(QStringLiteral("x.raf"), *f), md);
        EXPECT_TRUE((r == 2 && md) || (r == 0 && !md));
      }
      for (auto nGenre : {TGenreIPTC::JPEG, TGenreIPTC::Photoshop, TGenreIPTC::TIF, TGenreIPTC::NEF}) {
        std::shared_ptr<TEnrMDIPTC> md;
        const int r = LitIPTC(cChemin, nGenre, md);
        EXPECT_TRUE((r == 1 && md) || (r == 0 && !md));
      }
    }
  }
  // Keeps an empty folder from passing without any file read.
  EXPECT_GT(nFichiers, 0);
}
