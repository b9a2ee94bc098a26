// The EXIF and IPTC readers on one file: which kinds are read for which
// data, and one opened file serving both readers as each alone would.
#include <gtest/gtest.h>

#include <QDirIterator>

#include "TestSupport.h"
#include "imagefiles/ExifReader.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/IptcReader.h"
#include "imagefiles/MetadataReading.h"
#include "imagefiles/TiffHeaderPlaces.h"

using namespace lv;

// The choice is by extension, whatever the case of its letters. "a.tiff" is read for neither kind,
// and only jpg, jpeg, nef, tif and psd are read for IPTC.
TEST(LitMDFichier, GenresLusPourChaqueSorteDeDonnees)
{
  const struct {
    const char* nom;
    bool lExif, lIptc;
  } cas[] = {
      {"a.jpg", true, true},   {"a.JPEG", true, true},  {"a.nef", true, true},  {"a.TIF", true, true},
      {"a.psd", true, true},   {"a.cr2", true, false},  {"a.dng", true, false}, {"a.orf", true, false},
      {"a.pef", true, false},  {"a.raf", true, false},  {"a.mrw", true, false}, {"a.crw", false, false},
      {"a.txt", false, false}, {"a.tiff", false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(ExifLisible(QString::fromLatin1(c.nom)), c.lExif);
    EXPECT_EQ(IptcLisible(QString::fromLatin1(c.nom)), c.lIptc);
  }
}

TEST(LitMDFichier, FichierAbsentOuIllisible)
{
  test::TDossierTemp t;
  const auto exif = std::make_shared<TEnrMDEXIF>();
  const auto iptc = std::make_shared<TEnrMDIPTC>();
  // A missing path, a folder with a .jpg name, and an empty file, each given pointers that already
  // hold records.
  for (const QString& c : {t.Chemin() + "absent.jpg", t.CreeDossier("dossier.jpg"), t.Ecrit("vide.jpg", {})}) {
    SCOPED_TRACE(c.toStdString());
    std::shared_ptr<TEnrMDEXIF> pEXIF = exif;
    std::shared_ptr<TEnrMDIPTC> pIPTC = iptc;
    // Both kinds asked for: result 0 and both pointers emptied.
    EXPECT_EQ(LitMDFichier(c, kMDEXIF | kMDIPTC, pEXIF, pIPTC), 0);
    EXPECT_FALSE(pEXIF);
    EXPECT_FALSE(pIPTC);
    pIPTC = iptc;
    // Only EXIF asked for, so the IPTC pointer must keep the record it held.
    EXPECT_EQ(LitMDFichier(c, kMDEXIF, pEXIF, pIPTC), 0);
    EXPECT_EQ(pIPTC, iptc) << "a kind not asked for is left as it was";
  }
}

// Every real and damaged file under its own name: the reading of both kinds
// from one opened file finds what the two readers find each on its own.
TEST(LitMDFichier, LesDeuxLecteursSurUnFichierOuvertUneFois)
{
  // An empty path means the shared data folder is absent, and the test is skipped rather than
  // failed.
  const QString cDonnees = test::DonneesPartagees();
  if (cDonnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  int nFichiers = 0, nTrouves = 0;
  for (const char* sous : {"real", "hostile"}) {
    QDirIterator it(cDonnees + sous, QDir::Files);
    while (it.hasNext()) {
      const QString c = it.next();
      SCOPED_TRACE(c.toStdString());
      ++nFichiers;
      std::shared_ptr<TEnrMDEXIF> pEXIF, seulEXIF;
      std::shared_ptr<TEnrMDIPTC> pIPTC, seulIPTC;
      // r is the mask of kinds found, with kMDEXIF and kMDIPTC as its bits.
      const int r = LitMDFichier(c, kMDEXIF | kMDIPTC, pEXIF, pIPTC);
      int nSeul = 0;
      // Each reader alone, on its own opening of the file. LitExif gives 2 on success and LitIPTC
      // gives 1, so nSeul equals r only when those match the mask bits.
      if (auto f = TLecteurOctets::OuvreFichier(c)) {
        if (const auto nPos = PositionEnTeteTIFF(c, *f); nPos && ExifLisible(c))
          nSeul += LitExif(*f, *nPos, seulEXIF);
      }
      TTypesFichier t;
      TypeFichier(c, t);
      if (IptcLisible(c))
        nSeul += LitIPTC(c, t.lJPEG ? TGenreIPTC::JPEG : t.lNEF ? TGenreIPTC::NEF : t.lTIF ? TGenreIPTC::TIF
                                                                                  : TGenreIPTC::Photoshop, seulIPTC);
      EXPECT_EQ(r, nSeul);
      EXPECT_EQ(bool(pEXIF), (r & kMDEXIF) != 0);
      EXPECT_EQ(bool(pIPTC), (r & kMDIPTC) != 0);
      if (pEXIF && seulEXIF) {
        EXPECT_EQ(pEXIF->cAppareil, seulEXIF->cAppareil);
        EXPECT_EQ(pEXIF->cDate, seulEXIF->cDate);
      }
      // Only when both paths found a record; some of their texts must then agree.
      if (pIPTC && seulIPTC) {
        EXPECT_EQ(pIPTC->cTitre, seulIPTC->cTitre);
        EXPECT_EQ(pIPTC->cMotsCles, seulIPTC->cMotsCles);
      }
      nTrouves += r != 0;
    }
  }
  // Keeps an empty or unreadable folder from passing with no file checked.
  EXPECT_GT(nFichiers, 0);
  EXPECT_GT(nTrouves, 0);
}
