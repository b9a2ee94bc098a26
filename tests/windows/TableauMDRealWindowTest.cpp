// The metadata table on a real X server (run by ctest under xvfb-run): the
// real images of the shared test data, copied into a folder of the test's
// own, read by a grid and listed as the table button lists them, with a
// screenshot left in the build folder. Skipped on the offscreen platform
// and without the shared data.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "RealWindow.h"
#include "TestSupport.h"
#include "app/ParamLV.h"
#include "grid/FolderImageGrid.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMD_fm.h"

namespace lv {
namespace {

TEST(FenetreReelleTableauMD, ImagesReellesAvecVignettesEtDonnees)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  const QString cDonnees = test::DonneesPartagees();
  if (cDonnees.isEmpty() || !QDir(cDonnees + "real").exists())
    GTEST_SKIP() << "no shared test data";

  test::TDossierTemp dossier;
  const QDir reel(cDonnees + "real");
  for (const QString& n : reel.entryList(QDir::Files))
    QFile::copy(reel.filePath(n), dossier.Chemin() + n);
  TFolderImageGrid grille;
  grille.OuvreRep(dossier.Chemin());
  ASSERT_GE(grille.NbLignes(), 2);
  ASSERT_FALSE(grille.Ligne(2)->lstImg.empty());
  grille.MoveCurrentCell(grille.Ligne(2)->nNiv + 2, 2);
  TListesImages listes;
  const int nIndex = grille.ListeImagesRep(false, true, listes);
  ASSERT_EQ(nIndex, 1);

  TEnrParamMD p;
  p.nCoulMDGeneTxt = clBlack;
  p.nCoulMDGeneFon = clWindow;
  p.nCoulMDEXIFTxt = clGreen;
  p.nCoulMDEXIFFon = 0xE0FFE0;
  p.nCoulMDIPTCTxt = clBlue;
  p.nCoulMDIPTCFon = 0xFFE0E0;
  p.nCoulMDFonChoixVig = clWindow;
  p.cNomPolMD = "Tahoma";
  p.nTaiPolMD = 8;
  TfmTableauMD fm(nullptr, p, nullptr);
  fm.Initialise(dossier.Chemin(), grille.GetDimVig(), nIndex, listes.lstCopies);
  fm.show();
  test::AttendAffichage(fm);
  TtsGrid& g = *fm.ui()->grMD;
  ASSERT_TRUE(test::AttendsQue([&g] { return g.CurrentDataRow() != 0; }, 5000));
  fm.setGeometry(0, 0, 1200, 1000);
  test::AttendAffichage(fm);
  EXPECT_EQ(g.CurrentDataCol(), 4);
  EXPECT_EQ(g.CurrentDataRow(), 3);
  EXPECT_TRUE(fm.windowTitle().endsWith(QStringLiteral(" - %1 Images").arg(listes.lstCopies.size())));
  // Some of these files carry EXIF and IPTC data: both groups stay.
  EXPECT_TRUE(g.RowVisible(7));
  EXPECT_TRUE(g.RowVisible(21));

  // What the X server shows: the thumbnails row is no longer the grid's
  // plain background.
  const QImage c = fm.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QString cCaptures = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(cCaptures);
  c.save(cCaptures + "/tableau_md.png");
  const TtsRect r = g.CellRect(3, 1);
  ASSERT_FALSE(r.IsEmpty());
  const QPoint o = g.viewport()->mapToGlobal(QPoint(r.Left, r.Top)) - fm.screen()->geometry().topLeft();
  const QRgb fond = c.pixel(o + QPoint(1, 1));
  int nDifferents = 0;
  for (int y = 5; y < r.Height() - 5; y += 4)
    for (int x = 5; x < r.Width() - 5; x += 4)
      nDifferents += c.pixel(o + QPoint(x, y)) != fond;
  EXPECT_GT(nDifferents, 50);
  fm.close();
  TFolderImageGrid::LibereListes(listes);
}

} // namespace
} // namespace lv
