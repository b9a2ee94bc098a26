// The main window on a real X server (run by ctest under xvfb-run) with
// many tabs on several rows, and the bookmark set menu open over it: what
// the screen shows is what the bar and the menu draw, tabs on several rows
// and the menu's entries; their screenshots left in the capture folder.
// Skipped on the offscreen platform.
#include "ExploreFixture.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSet>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include "RealWindow.h"
#include "platform/widgets/PageControl.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

class FenetreReelleOnglets : public ExploreTest {
protected:
  // Pixels in the part r of img that differ from its top-left pixel.
  static int Differents(const QImage& img, const QRect& r)
  {
    const QRgb fond = img.pixel(r.topLeft());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        n += img.pixel(x, y) != fond;
    return n;
  }

  static QString Dossier()
  {
    const QString d = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
    QDir().mkpath(d);
    return d;
  }
};

} // namespace

TEST_F(FenetreReelleOnglets, ManyTabsOnSeveralRowsAndTheBookmarkMenu)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=900\r\n"
                          "nHeight_Main=620\r\nlOngletsMultiLignes=1\r\n"));
  const QStringList noms{"Vacances 2023", "Mariage de Julie", "Scans", "Randonnée Alpes", "Famille", "Travail",
                         "Brouillons", "Concert", "Jardin & potager", "Anniversaire", "Archives 2019"};
  QStringList reps;
  for (const QString& n : noms)
    reps.append(donnees.CreeDossier(n));
  for (int i = 0; i < 6; ++i)
    donnees.CreeDossier(noms[0] + QStringLiteral("/sous-dossier %1").arg(i));
  auto fm = Demarre({reps[0]});
  for (int i = 1; i < reps.size(); ++i)
    fm->ExploreRep(true, reps[i]);
  Ui::TfmMainLV& u = *fm->ui();
  u.cbDossiers->setCurrentIndex(2);
  u.cbDossiers->activated(2);
  AttendAffichage(*fm);
  ASSERT_TRUE(fm->windowHandle()->isExposed());
  auto* pc = static_cast<TPageControl*>(u.pcGrilles);
  ASSERT_TRUE(pc->MultiLine());
  TMultiLineTabBar* barre = pc->BarreOnglets();
  EXPECT_GT(barre->NbRangees(), 1);
  // Every tab inside the bar, the pages below it.
  for (int i = 0; i < pc->count(); ++i)
    EXPECT_TRUE(barre->rect().contains(barre->RectOnglet(i))) << i;
  EXPECT_GE(fm->GrilleCourante()->mapTo(pc, QPoint(0, 0)).y(), barre->geometry().bottom());
  const QImage ecranOnglets = fm->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  ecranOnglets.save(Dossier() + QStringLiteral("/onglets_multilignes.png"));
  // What the screen shows: the bar as it draws itself, one tab per folder
  // named after it (a '&' doubled, not taken for a mnemonic), on as many
  // rows as the bar says, each tab with its text in it.
  EXPECT_TRUE(MontreCommeIlDessine(ecranOnglets, *barre));
  ASSERT_EQ(pc->count(), noms.size());
  QSet<int> hauts;
  const QPoint oBarre = barre->mapToGlobal(QPoint(0, 0)) - fm->screen()->geometry().topLeft();
  for (int i = 0; i < pc->count(); ++i) {
    QString attendu = noms[i];
    EXPECT_EQ(barre->tabText(i), attendu.replace(QLatin1Char('&'), QStringLiteral("&&"))) << i;
    const QRect r = barre->RectOnglet(i);
    hauts.insert(r.top());
    EXPECT_GT(Differents(ecranOnglets, r.adjusted(4, 4, -4, -4).translated(oBarre)), 20) << "text in tab " << i;
  }
  EXPECT_EQ(hauts.size(), barre->NbRangees());

  // The set menu over the first folder's grid, some letters ticked.
  u.cbDossiers->setCurrentIndex(0);
  u.cbDossiers->activated(0);
  TFolderImageGrid* g = fm->GrilleCourante();
  const char lettres[] = "CKPT";
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(VaSurRep(*g, reps[0] + QStringLiteral("sous-dossier %1/").arg(i)));
    g->GereSignets(2, nullptr, lettres[i], false);
  }
  u.btSigAjt->click();
  QMenu* m = fm->findChild<QMenu*>(QStringLiteral("pmSignets"));
  ASSERT_NE(m, nullptr);
  AttendAffichage(*m);
  ASSERT_TRUE(AttendsQue([&] { return m->windowHandle() && m->windowHandle()->isExposed(); }, 5000));
  EXPECT_TRUE(m->isVisible());
  QApplication::processEvents();
  const QImage menu = fm->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  menu.save(Dossier() + QStringLiteral("/menu_signets.png"));
  // Its entries: the title, then every letter with the four set ticked,
  // in two halves; and the screen shows the menu as it draws itself.
  QStringList entrees, cochees;
  int nSeparateurs = 0;
  for (QAction* a : m->actions()) {
    if (a->isSeparator()) {
      ++nSeparateurs;
      entrees << QStringLiteral("|");
      continue;
    }
    entrees << a->text();
    if (a->isChecked())
      cochees << a->text();
  }
  QStringList attendues{u.btSigAjt->toolTip() + QStringLiteral(" :")};
  for (char c = 'A'; c <= 'Z'; ++c) {
    attendues << QString(QLatin1Char(c));
    if (c == 'M')
      attendues << QStringLiteral("|");
  }
  EXPECT_EQ(entrees, attendues);
  EXPECT_EQ(cochees, (QStringList{"C", "K", "P", "T"}));
  EXPECT_FALSE(m->actions().front()->isEnabled());
  EXPECT_TRUE(MontreCommeIlDessine(menu, *m));
  // Each letter's row shows its letter.
  const QPoint oMenu = m->mapToGlobal(QPoint(0, 0)) - fm->screen()->geometry().topLeft();
  for (QAction* a : m->actions()) {
    if (!a->isSeparator()) {
      EXPECT_GT(Differents(menu, m->actionGeometry(a).translated(oMenu)), 5) << a->text().toStdString();
    }
  }
  m->hide();
}
