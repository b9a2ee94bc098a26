// A folder whose name is not UTF-8 explored from the main window: the tab,
// the combos and the caption show it decoded, its grid reads it by its
// bytes, and the history, the saved tabs, its bookmarks and its cached
// thumbnail come back after a restart.
#include "ExploreFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QToolButton>

#include "JpegFixtures.h"
#include "app/FolderCombos.h"
#include "components/FolderTreeView.h"
#include "platform/files/FileNames.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

TEST_F(ExploreTest, AFolderWhoseNameIsNotUtf8IsExploredFromTheTreeAndComesBack)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString cafe = donnees.CreeDossierOctets("A/caf\xE9");
  donnees.CreeDossierOctets("A/caf\xE9/sous\xFF");
  donnees.EcritOctets("A/caf\xE9/img\xE9.jpg", JpegUni(400, 300, Qt::red));
  const QString montre = a + QStringLiteral("café/");
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\nlSauveSignets=1\r\n"));
  auto fm = Demarre({a});
  Ui::TfmMainLV& u = *fm->ui();

  u.tvReps->SetRepCourant(cafe);
  ASSERT_EQ(fm->RepCourantArbre(), cafe);
  u.cbExplDsNouvOngl->setChecked(true);
  u.btExplorer->click();
  ASSERT_EQ(u.pcGrilles->count(), 2);
  EXPECT_EQ(u.pcGrilles->currentIndex(), 1);
  EXPECT_EQ(u.pcGrilles->tabText(1), QStringLiteral("café"));
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + montre);
  EXPECT_EQ(Onglets(*fm), (QStringList{a, montre}));
  EXPECT_EQ(DossierItem(*u.cbDossiers, 1), cafe);
  EXPECT_EQ(Historique(*fm), (QStringList{montre, a}));
  EXPECT_EQ(DossierItem(*u.cbHistoReps, 0), cafe);

  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetRepRacine(), cafe);
  ASSERT_EQ(g->NbLignes(), 3);
  EXPECT_EQ(g->Ligne(1)->cNom, QStringLiteral("café"));
  EXPECT_EQ(g->Ligne(2)->cNom, QStringLiteral("sousÿ"));
  ASSERT_EQ(g->Ligne(3)->lstImg.size(), 1u);
  EXPECT_TRUE(g->Ligne(3)->lstImg[0].pEnr->lOK);
  EXPECT_EQ(g->Ligne(3)->lstImg[0].pEnr->cNomAff, QStringLiteral("imgé.jpg"));
  ASSERT_EQ(g->CurrentDataRow(), 1);
  EXPECT_NE(g->GereSignets(2, nullptr, 'C', true), 0);

  // Exploring the history's entry again selects it in the tree.
  u.tvReps->SetRepCourant(a);
  u.cbHistoReps->setCurrentIndex(0);
  emit u.cbHistoReps->activated(0);
  EXPECT_EQ(fm->RepCourantArbre(), cafe);

  // Its cached thumbnail: the image's path as bytes, '/' written '^'.
  QByteArray nomCache = donnees.CheminOctets() + "A/caf\xE9/img\xE9.jpg";
  nomCache.replace('/', '^');
  const QByteArray cache = QFile::encodeName(prog.Chemin()) + "Vignettes/" + nomCache + ".JPG";
  EXPECT_TRUE(FichierOctetsExiste(cache));

  const QByteArray ini = Arrete(fm);
  EXPECT_TRUE(ini.contains(donnees.CheminOctets() + "A/caf\xE9/=\r\n")) << ini.constData();
  EXPECT_TRUE(FichierOctetsExiste(cache)) << "the exit clean-up keeps the thumbnail of an image that is there";

  auto fm2 = Demarre();
  Ui::TfmMainLV& u2 = *fm2->ui();
  EXPECT_EQ(Onglets(*fm2), (QStringList{a, montre}));
  EXPECT_EQ(DossierItem(*u2.cbDossiers, 1), cafe);
  EXPECT_EQ(DossierItem(*u2.cbHistoReps, 0), cafe);
  TFolderImageGrid* g2 = fm2->GrilleOnglet(1);
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g2->GetRepRacine(), cafe);
  ASSERT_EQ(g2->NbLignes(), 3);
  EXPECT_TRUE(g2->Ligne(3)->lstImg[0].pEnr->lOK);
  EXPECT_EQ(g2->Ligne(1)->cSignet, 'C');
}
