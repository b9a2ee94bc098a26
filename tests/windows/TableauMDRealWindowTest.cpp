// The metadata table on a real X server (run by ctest under xvfb-run): the
// real images of the shared test data (without it, images of known
// metadata made here), copied into a folder of the test's own, read by a
// grid and listed as the table button lists them, with a screenshot left in
// the build folder. Skipped on the offscreen platform.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <cstdlib>

#include "MetadataFolder.h"
#include "RealWindow.h"
#include "TableauMDFixture.h"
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
  test::TDossierTemp faits;
  const bool lReels = !cDonnees.isEmpty() && QDir(cDonnees + "real").exists();
  const QDir source(lReels ? cDonnees + "real" : test::EcritDossierMD(faits));

  test::TDossierTemp dossier;
  for (const QString& n : source.entryList(QDir::Files))
    QFile::copy(source.filePath(n), dossier.Chemin() + n);
  TFolderImageGrid grille;
  grille.OuvreRep(dossier.Chemin());
  ASSERT_GE(grille.NbLignes(), 2);
  ASSERT_FALSE(grille.Ligne(2)->lstImg.empty());
  // The second image current.
  grille.MoveCurrentCell(grille.Ligne(2)->nNiv + 2, 2);
  TListesImages listes;
  const int nIndex = grille.ListeImagesRep(false, true, listes);
  ASSERT_EQ(nIndex, 1);

  const TEnrParamMD p = ParamMDParDefaut();
  TfmTableauMD fm(nullptr, p, nullptr);
  fm.Initialise(dossier.Chemin(), grille.GetDimVig(), nIndex, listes.lstCopies);
  fm.show();
  test::AttendAffichage(fm);
  // No window manager gives it the focus on the virtual display.
  ASSERT_TRUE(test::ActiveEtAttend(fm));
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

  // What the X server shows: thumbnails in the top row (these files'
  // pictures are small; the raw files without one show the placeholder),
  // the current image's column framed.
  const QImage c = fm.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QString cCaptures = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(cCaptures);
  c.save(cCaptures + "/tableau_md.png");
  const QPoint o = g.viewport()->mapToGlobal(QPoint(0, 0)) - fm.screen()->geometry().topLeft();
  const TtsRect r1 = g.CellRect(3, 1);
  ASSERT_FALSE(r1.IsEmpty());
  const QRgb fond = c.pixel(o + QPoint(r1.Left + 2, r1.Top + 2));
  int nDifferents = 0;
  for (int x = r1.Left + 3; x < g.viewport()->width() - 3; x += 3)
    for (int y = r1.Top + 3; y < r1.Bottom - 3; y += 3)
      nDifferents += c.pixel(o + QPoint(x, y)) != fond;
  EXPECT_GT(nDifferents, 100);
  const TtsRect rc = g.CellRect(4, 1);
  EXPECT_EQ(QColor(c.pixel(o + QPoint(rc.Left, rc.Top + rc.Height() / 2))), VersQColor(clHighlight));

  // The chooser, opened under its button over the table.
  fm.ui()->btChoixVig->click();
  test::AttendAffichage(fm);
  ASSERT_TRUE(fm.ui()->pnChoixVig->isVisible());
  // Eight columns at most, fewer for fewer images.
  EXPECT_EQ(fm.ui()->grChoixVig->Cols(), std::min(8, int(listes.lstCopies.size())));
  fm.screen()->grabWindow(0).save(cCaptures + "/tableau_md_choix.png");

  // A pop-up menu over the window is no new activation: the current cell
  // stays where the user put it.
  fm.ui()->btChoixVig->click();
  g.MoveCurrentCell(6, 8);
  fm.pmCopierPP->popup(fm.mapToGlobal(QPoint(50, 50)));
  test::AttendAffichage(*fm.pmCopierPP);
  fm.pmCopierPP->hide();
  test::AttendAffichage(fm);
  EXPECT_EQ(g.CurrentDataCol(), 6);
  EXPECT_EQ(g.CurrentDataRow(), 8);

  // The closed sort box on an EXIF item: its text in the EXIF colour, and
  // on the highlight in the inverted colour once the box has the focus.
  QComboBox& cb = *fm.ui()->cbTrier;
  cb.setCurrentIndex(5);
  const auto boiteTri = [&fm, &cb, &cCaptures](const char* cNom) {
    test::AttendAffichage(fm);
    const QPoint h = cb.mapToGlobal(QPoint(0, 0)) - fm.screen()->geometry().topLeft();
    const QImage im = fm.screen()->grabWindow(0, h.x(), h.y(), cb.width(), cb.height()).toImage();
    im.save(cCaptures + "/" + cNom);
    return im.convertToFormat(QImage::Format_RGB32);
  };
  // Smoothed text reaches its colour only near the middle of its strokes.
  const auto contient = [](const QImage& im, const QColor& coul) {
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        const QColor c(im.pixel(x, y));
        if (std::abs(c.red() - coul.red()) + std::abs(c.green() - coul.green()) + std::abs(c.blue() - coul.blue()) < 60)
          return true;
      }
    return false;
  };
  EXPECT_TRUE(contient(boiteTri("tableau_md_tri.png"), VersQColor(p.nCoulMDEXIFTxt)));
  cb.setFocus();
  const QImage imFocus = boiteTri("tableau_md_tri_focus.png");
  EXPECT_TRUE(contient(imFocus, VersQColor(clHighlight)));
  EXPECT_FALSE(contient(imFocus, VersQColor(p.nCoulMDEXIFTxt)));
  // Dropped down: every item in its group's colour, as the closed box.
  cb.showPopup();
  test::AttendAffichage(fm);
  fm.screen()->grabWindow(0).save(cCaptures + "/tableau_md_tri_liste.png");
  cb.hidePopup();
  g.setFocus();
  fm.close();
  TFolderImageGrid::LibereListes(listes);
}

} // namespace
} // namespace lv
