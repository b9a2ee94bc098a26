// The grid's context menu: a right click on a folder's name or an image
// prepares the menu for that cell (which entries show, their captions, the
// bold one, the siblings to go to) and its entries explore, show the folder
// in the file manager and open the image; elsewhere no menu opens.
#include "MetadataFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QTabWidget>
#include <QSet>
#include <QToolButton>

#include "JpegFixtures.h"
#include "RealWindow.h"
#include "RecordingLauncher.h"
#include "platform/desktop/Launcher.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

using G = TLanceurEnregistreur::TGenre;

// The window with the viewer's call recorded.
class TfmMainLVMenu : public TfmMainLV {
public:
  using TfmMainLV::TfmMainLV;
  std::vector<QStringList> visionneuse;

protected:
  void MontrePleinEcran(TFolderImageGrid*, TListesImages& listes, int) override
  {
    visionneuse.push_back(listes.lstNoms);
  }
};

// Counts the context-menu events that reach an object.
class TCompteMenus : public QObject {
public:
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override
  {
    n += e->type() == QEvent::ContextMenu;
    return false;
  }
};

// What an opened menu shows: the visible entries' captions in order, the
// bold one's, the submenu of siblings.
struct TMenu {
  QStringList entrees;
  QString cGras;
  bool lAtteindre = false;
  QStringList freres;
  int nCoche = -1;
};

class MenuGrille : public MetadonneesTest {
protected:
  void SetUp() override
  {
    MetadonneesTest::SetUp();
    DefinitLanceur(&lanceur);
    // A tree whose names a menu would misread: '&' marks a shortcut, a tab
    // starts the shortcut column.
    cRacine = donnees.CreeDossier(QStringLiteral("arbre"));
    for (const char* nom : {"a & b", "c\td", "e"})
      donnees.CreeDossier(QStringLiteral("arbre/") + QLatin1String(nom));
    for (const char* nom : {"deux & un.jpg", "trois.jpg", "un\tdeux.jpg"})
      donnees.Ecrit(QStringLiteral("arbre/") + QLatin1String(nom), JpegUni(16, 16, QColor(Qt::red)));
    donnees.Ecrit(QStringLiteral("arbre/scan.tif"), QByteArray("II*\0", 4));
  }
  void TearDown() override
  {
    DefinitLanceur(nullptr);
    MetadonneesTest::TearDown();
  }

  // The pack's right-button press in the middle of a cell, as the viewport
  // receives it.
  static void Clic(TFolderImageGrid& g, int c, int r, Qt::MouseButton b = Qt::RightButton)
  {
    const QPointF pt = g.CellRect(c, r).VersQRect().center();
    ClicEn(g, pt, b);
  }
  static void ClicEn(TFolderImageGrid& g, const QPointF& pt, Qt::MouseButton b = Qt::RightButton)
  {
    QMouseEvent e(QEvent::MouseButtonPress, pt, g.viewport()->mapToGlobal(pt), b, b, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &e);
    QApplication::processEvents();
  }
  bool ClicImage(TFolderImageGrid& g, const QString& cNom)
  {
    int c = 0, r = 0;
    if (!CelluleImage(g, cNom, c, r))
      return false;
    Clic(g, c, r);
    return true;
  }
  // n more images in the tree's folder, "z00.jpg" on, after the four.
  void AjouteImages(int n) const
  {
    for (int i = 0; i < n; ++i)
      donnees.Ecrit(QStringLiteral("arbre/z%1.jpg").arg(i, 2, 10, QLatin1Char('0')), JpegUni(16, 16, QColor(Qt::red)));
  }
  bool ClicRep(TFolderImageGrid& g, const QString& cChemin)
  {
    const int r = LigneRep(g, cChemin);
    if (r == 0)
      return false;
    Clic(g, g.Ligne(r)->nNiv + 1, r);
    return true;
  }

  // The open menu read back, then closed.
  static TMenu Lit(TfmMainLV& fm)
  {
    TMenu m;
    EXPECT_TRUE(fm.pmGR->isVisible());
    for (QAction* a : fm.pmGR->actions())
      if (a->isVisible() && !a->isSeparator())
        m.entrees << (a->isEnabled() ? a->text() : QStringLiteral("(off) ") + a->text());
    if (fm.pmGR->defaultAction())
      m.cGras = fm.pmGR->defaultAction()->text();
    m.lAtteindre = fm.miAtteindre->isEnabled();
    for (QAction* a : fm.miAtteindre->actions()) {
      m.freres << (a->isSeparator() ? QStringLiteral("-") : a->text());
      if (a->isChecked())
        m.nCoche = int(m.freres.size()) - 1;
    }
    fm.pmGR->hide();
    return m;
  }

  std::unique_ptr<TfmMainLVMenu> Demarre(TFolderImageGrid*& g)
  {
    auto fm = DemarreSurMD<TfmMainLVMenu>(g, cRacine);
    fm->nValOuvrImg = 2;
    fm->cValOIAppliChoisie.clear();
    return fm;
  }

  QString Programme() const { return QCoreApplication::applicationFilePath(); }

  TLanceurEnregistreur lanceur;
  QString cRacine;
};

const QString kEnvoiFM = QStringLiteral("Explorer sous &windows le dossier ");

} // namespace

TEST_F(MenuGrille, AFolderOffersExploringTheFileManagerABookmarkAndItsSiblingFolders)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  const QString cDossier = cRacine + QStringLiteral("c\td/");
  ASSERT_TRUE(ClicRep(*g, cDossier));
  EXPECT_EQ(g->NomRep(true, 0, 0), cDossier);
  EXPECT_EQ(fm->cNomPopup, cDossier);
  const QString cAffiche = QString(cRacine).replace(QLatin1Char('&'), QStringLiteral("&&")) + QStringLiteral("c d/");
  const TMenu m = Lit(*fm);
  EXPECT_EQ(m.entrees, (QStringList{QStringLiteral("&Explorer le dossier \"") + cAffiche + QLatin1Char('"'),
                                    kEnvoiFM + QLatin1Char('"') + cAffiche + QLatin1Char('"'),
                                    QStringLiteral("&Ajouter un signet :"), QStringLiteral("A&tteindre le dossier")}));
  EXPECT_TRUE(m.cGras.isEmpty());
  EXPECT_TRUE(m.lAtteindre);
  EXPECT_EQ(m.freres, (QStringList{QStringLiteral("a && b"), QStringLiteral("c d"), QStringLiteral("e")}));
  EXPECT_EQ(m.nCoche, 1);

  // With the new-tab box ticked the explore entry says so, and the folder
  // gets a tab of its own.
  fm->ui()->cbExplDsNouvOngl->setChecked(true);
  const QStringList avant = Onglets(*fm);
  ASSERT_TRUE(ClicRep(*g, cDossier));
  EXPECT_TRUE(fm->miExploreDossier->text().endsWith(QStringLiteral("/\" dans un nouvel onglet")));
  fm->pmGR->hide();
  fm->miExploreDossier->trigger();
  EXPECT_EQ(Onglets(*fm), avant + QStringList{cDossier});
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), avant.size());
}

TEST_F(MenuGrille, TheRootFolderHasNeitherTheExploreEntryNorSiblings)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  QPointer<QAction> bidon = fm->miAtteindre->actions().value(0);
  ASSERT_TRUE(bidon);
  Clic(*g, 1, 1);
  EXPECT_FALSE(fm->miExploreDossier->isVisible());
  const TMenu m = Lit(*fm);
  EXPECT_EQ(m.entrees.size(), 3);
  EXPECT_TRUE(m.entrees.value(0).startsWith(kEnvoiFM));
  EXPECT_FALSE(m.lAtteindre);
  EXPECT_TRUE(m.freres.isEmpty());
  // The placeholder of the layout is gone with the first opening.
  EXPECT_FALSE(bidon);
}

TEST_F(MenuGrille, AnImageOffersItsApplicationsTheViewerAndOpenWithTheBoldOneAsADoubleClickWould)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  const QString cProg = Programme();
  const QString cNomProg = cProg.mid(cProg.lastIndexOf(QLatin1Char('/')) + 1);
  lanceur.appliAssociee = [&](const QString&) { return cProg; };
  fm->cValOIAppliChoisie = cProg;
  const QString kAssoc = QStringLiteral("Ouvrir avec l'application a&ssociée : \"") + cNomProg + QLatin1Char('"');
  const QString kChoisie = QStringLiteral("&Ouvrir avec l'application \"") + cNomProg + QLatin1Char('"');
  const QString kPleinEcran = QStringLiteral("Ouvrir en &plein écran");
  const struct {
    int32_t nValOuvrImg;
    QString cGras;
  } cas[] = {{0, kAssoc}, {1, kChoisie}, {2, QString()}, {3, kPleinEcran}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nValOuvrImg);
    fm->nValOuvrImg = k.nValOuvrImg;
    ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
    EXPECT_EQ(fm->cNomPopup, cRacine + QStringLiteral("trois.jpg"));
    const TMenu m = Lit(*fm);
    ASSERT_EQ(m.entrees.size(), 8);
    EXPECT_EQ(m.entrees[0], QStringLiteral("&Explorer le dossier \"") + cRacine + QLatin1Char('"'));
    EXPECT_EQ(m.entrees.mid(3), (QStringList{QStringLiteral("A&tteindre l'image"), kAssoc, kChoisie, kPleinEcran,
                                             QStringLiteral("Ouvrir a&vec...")}));
    EXPECT_EQ(m.cGras, k.cGras);
    EXPECT_EQ(m.freres, (QStringList{QStringLiteral("deux && un.jpg"), QStringLiteral("scan.tif"),
                                     QStringLiteral("trois.jpg"), QStringLiteral("un deux.jpg")}));
    EXPECT_EQ(m.nCoche, 2);
  }

  // No association, or no program behind it; a chosen program deleted or
  // none: those entries are not offered, and a hidden one is never bold.
  fm->nValOuvrImg = 0;
  for (const QString& cAppli : {QString(), QStringLiteral("/nonexistent/programme")}) {
    SCOPED_TRACE(cAppli.toStdString());
    lanceur.appliAssociee = [cAppli](const QString&) { return cAppli; };
    fm->cValOIAppliChoisie = cAppli;
    ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
    const TMenu m = Lit(*fm);
    EXPECT_EQ(m.entrees.mid(3), (QStringList{QStringLiteral("A&tteindre l'image"), kPleinEcran,
                                             QStringLiteral("Ouvrir a&vec...")}));
    EXPECT_TRUE(m.cGras.isEmpty());
  }
}

TEST_F(MenuGrille, TheAssociatedApplicationShowsTheNameItsDesktopEntryGivesIt)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  fm->nValOuvrImg = 0;
  // The entry starts the application through a launcher: the launcher is
  // the program found, the entry's name is what the user knows.
  const QString cLanceur = Programme();
  lanceur.appliAssociee = [&](const QString&) { return cLanceur; };
  const struct {
    QString cNom;   // the desktop entry's name; empty: none given
    QString cMenu;  // what the entry shows between the quotes
  } cas[] = {
      {QStringLiteral("Visionneuse d'images"), QStringLiteral("Visionneuse d'images")},
      {QStringLiteral("Photos & dessins"), QStringLiteral("Photos && dessins")},
      {QString(), cLanceur.mid(cLanceur.lastIndexOf(QLatin1Char('/')) + 1)},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cNom.toStdString());
    QStringList demandes;
    lanceur.nomAppliAssociee = [&](const QString& f) {
      demandes << f;
      return k.cNom;
    };
    ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
    const TMenu m = Lit(*fm);
    const QString kAssoc = QStringLiteral("Ouvrir avec l'application a&ssociée : \"") + k.cMenu + QLatin1Char('"');
    EXPECT_TRUE(m.entrees.contains(kAssoc)) << m.entrees.join(u'|').toStdString();
    EXPECT_EQ(m.cGras, kAssoc);
    EXPECT_EQ(demandes, QStringList{cRacine + QStringLiteral("trois.jpg")});
  }
}

TEST_F(MenuGrille, ARightClickOutsideAFolderNameOrAnImageOpensNothingAndLeavesTheCurrentCell)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("trois.jpg")));
  const int c0 = g->CurrentDataCol(), r0 = g->CurrentDataRow();
  int c = 0, r = 0;
  ASSERT_TRUE(CelluleImage(*g, QStringLiteral("un\tdeux.jpg"), c, r));
  ASSERT_GT(g->Ligne(r)->nNiv, 0);
  Clic(*g, 1, r);                              // the image row's empty cell left of its images
  const int rE = LigneRep(*g, cRacine + QStringLiteral("e/"));
  Clic(*g, g->Ligne(rE)->nNiv + 2, rE);        // right of a folder's name
  const QRect rDerniere = g->CellRect(1, g->Rows()).VersQRect();
  ClicEn(*g, QPointF(rDerniere.center().x(), rDerniere.bottom() + 20));  // beyond the last row
  Clic(*g, c, r, Qt::MiddleButton);            // another button on an image
  EXPECT_FALSE(fm->pmGR->isVisible());
  EXPECT_TRUE(g->IsCurrentCell(c0, r0));
  EXPECT_TRUE(fm->cNomPopup.isEmpty());

  // The context-menu event the system sends after a right press stays with
  // the grid: the page control around it has a menu of its own.
  TCompteMenus compte;
  fm->ui()->pcGrilles->installEventFilter(&compte);
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), g->viewport()->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(g->viewport(), &e);
  EXPECT_EQ(compte.n, 0);
}

TEST_F(MenuGrille, ChoosingASiblingMovesThereAndTheEntriesOfTheLastOpeningAreFreed)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
  const QList<QAction*> entrees = fm->miAtteindre->actions();
  ASSERT_EQ(entrees.size(), 4);
  EXPECT_EQ(entrees[3]->data().toInt(), 3);
  QPointer<QAction> ancienne = entrees[3];
  fm->pmGR->hide();
  entrees[3]->trigger();
  EXPECT_EQ(g->NomImg(true, 0, 0), cRacine + QStringLiteral("un\tdeux.jpg"));

  ASSERT_TRUE(ClicRep(*g, cRacine + QStringLiteral("e/")));
  EXPECT_FALSE(ancienne);
  const QList<QAction*> reps = fm->miAtteindre->actions();
  ASSERT_EQ(reps.size(), 3);
  fm->pmGR->hide();
  reps[0]->trigger();
  EXPECT_EQ(g->NomRep(true, 0, 0), cRacine + QStringLiteral("a & b/"));
}

TEST_F(MenuGrille, FortyFiveSiblingsHaveASeparatorWhereEachColumnOfTwentyWouldStart)
{
  // With the fixture's four, 45 images.
  AjouteImages(41);
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
  const TMenu m = Lit(*fm);
  QStringList attendus{QStringLiteral("deux && un.jpg"), QStringLiteral("scan.tif"), QStringLiteral("trois.jpg"),
                       QStringLiteral("un deux.jpg")};
  for (int i = 0; i < 41; ++i)
    attendus << QStringLiteral("z%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
  attendus.insert(40, QStringLiteral("-"));
  attendus.insert(20, QStringLiteral("-"));
  EXPECT_EQ(m.freres, attendus);
  EXPECT_EQ(m.nCoche, 2);
  // The entries keep their place in the list, whatever stands between them.
  const QList<QAction*> entrees = fm->miAtteindre->actions();
  ASSERT_EQ(entrees.size(), 47);
  EXPECT_EQ(entrees[21]->data().toInt(), 20);
  EXPECT_EQ(entrees[46]->data().toInt(), 44);
  entrees[46]->trigger();
  EXPECT_EQ(g->NomImg(true, 0, 0), cRacine + QStringLiteral("z40.jpg"));
}

TEST_F(MenuGrille, TheEntriesShowTheFolderInTheFileManagerAndOpenTheImage)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre(g);
  ASSERT_TRUE(g);
  const QString cImage = cRacine + QStringLiteral("deux & un.jpg");
  lanceur.appliAssociee = [&](const QString&) { return Programme(); };
  fm->cValOIAppliChoisie = Programme();
  ASSERT_TRUE(ClicImage(*g, QStringLiteral("deux & un.jpg")));
  fm->pmGR->hide();
  for (QAction* a : {fm->miExploreWinDossier, fm->miOuvAvecAppliAssoc, fm->miOuvAvecAppliChoisie, fm->miOuvAvec,
                     fm->miOuvPleinEcran})
    a->trigger();
  ASSERT_TRUE(ClicRep(*g, cRacine + QStringLiteral("a & b/")));
  fm->pmGR->hide();
  fm->miExploreWinDossier->trigger();
  // The path goes as it is: a launch is an argument list, never a command
  // line, so blanks, quotes and '&' need nothing.
  const std::vector<TLanceurEnregistreur::TLancement> attendus = {
      {G::Dossier, {}, cRacine},
      {G::AppliAssociee, {}, cImage},
      {G::Appli, Programme(), cImage},
      {G::OuvreAvec, {}, cImage},
      {G::Dossier, {}, cRacine + QStringLiteral("a & b/")},
  };
  EXPECT_EQ(lanceur.lancements, attendus);
  // The viewer lists every kind from here, the TIFF file included.
  ASSERT_EQ(fm->visionneuse.size(), 1u);
  EXPECT_EQ(fm->visionneuse[0].size(), 4);

  // A folder deleted since it was read cannot be shown.
  ASSERT_TRUE(QDir(cRacine + QStringLiteral("e/")).removeRecursively());
  ASSERT_TRUE(ClicRep(*g, cRacine + QStringLiteral("e/")));
  EXPECT_FALSE(fm->miExploreWinDossier->isEnabled());
  fm->pmGR->hide();
  // Where no file manager answers (no session bus, or an error) the
  // launcher itself falls back to the default application for folders;
  // the window asks once and shows nothing either way.
  lanceur.lResultat = false;
  ASSERT_TRUE(ClicRep(*g, cRacine + QStringLiteral("a & b/")));
  fm->pmGR->hide();
  fm->miExploreWinDossier->trigger();
  EXPECT_EQ(lanceur.lancements.size(), attendus.size() + 1);
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());
}

TEST_F(MenuGrille, ExploringTheCurrentFolderExploresThatFolderWhereverTheTreeCannotFollow)
{
  // The tree shows no hidden folders: its selection stops at the parent.
  const QString cCache = donnees.CreeDossier(QStringLiteral(".cache"));
  const QString cSous = donnees.CreeDossier(QStringLiteral(".cache/sous"));
  const QString cAutre = donnees.CreeDossier(QStringLiteral(".cache/sous/autre"));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g, cCache);
  ASSERT_TRUE(g);
  ASSERT_TRUE(VaSurRep(*g, cSous));
  QStringList attendus = Onglets(*fm);
  ASSERT_EQ(attendus.last(), cCache);
  attendus.last() = cSous;
  fm->ui()->btExploreNoeudCourant->click();
  EXPECT_EQ(Onglets(*fm), attendus);

  // A folder gone since it was read: the tree's message, nothing explored.
  g = fm->GrilleCourante();
  ASSERT_TRUE(g);
  ASSERT_TRUE(VaSurRep(*g, cAutre));
  ASSERT_TRUE(QDir(cAutre).removeRecursively());
  fm->ui()->btExploreNoeudCourant->click();
  EXPECT_EQ(Onglets(*fm), attendus);
  EXPECT_EQ(boitesErr.erreurs, QStringList{QStringLiteral("Chemin non trouvé.")});
}

namespace {

// On a real X server (run by ctest under xvfb-run): the menu open on an
// image, its screenshot left in the capture folder. Skipped on the
// offscreen platform.
class FenetreReelleMenuGrille : public MenuGrille {
protected:
  // The window on the screen, at a size of its own.
  std::unique_ptr<TfmMainLVMenu> DemarreAffiche(TFolderImageGrid*& g)
  {
    EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=900\r\n"
                            "nHeight_Main=620\r\n"));
    auto fm = Demarre(g);
    if (g)
      AttendAffichage(*fm);
    return fm;
  }
};

} // namespace

TEST_F(FenetreReelleMenuGrille, TheMenuOpenOnAnImage)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreAffiche(g);
  ASSERT_TRUE(g);
  lanceur.appliAssociee = [this](const QString&) { return Programme(); };
  fm->nValOuvrImg = 3;
  ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
  ASSERT_TRUE(fm->pmGR->isVisible());
  AttendAffichage(*fm->pmGR);
  ASSERT_TRUE(AttendsQue([&] { return fm->pmGR->windowHandle() && fm->pmGR->windowHandle()->isExposed(); }, 5000));
  // The menu lies under the click, over the grid.
  int c = 0, r = 0;
  ASSERT_TRUE(CelluleImage(*g, QStringLiteral("trois.jpg"), c, r));
  const QPoint ptClic = g->viewport()->mapToGlobal(g->CellRect(c, r).VersQRect().center());
  EXPECT_LE((fm->pmGR->geometry().topLeft() - ptClic).manhattanLength(), 2);
  QApplication::processEvents();
  const QImage capture = fm->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  capture.save(dossier + QStringLiteral("/menu_grille_image.png"));
  // The screen shows the menu as it draws itself.
  EXPECT_TRUE(MontreCommeIlDessine(capture, *fm->pmGR));
  fm->pmGR->hide();
}


TEST_F(FenetreReelleMenuGrille, ASiblingListTallerThanTheScreenShowsWholeInColumns)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  // 60 images: taller than the screen in one column.
  AjouteImages(56);
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreAffiche(g);
  ASSERT_TRUE(g);
  ASSERT_TRUE(ClicImage(*g, QStringLiteral("trois.jpg")));
  fm->pmGR->hide();
  // The submenu as the menu opens it, at the screen's top.
  QMenu* m = fm->miAtteindre;
  const QRect ecran = fm->screen()->availableGeometry();
  m->popup(ecran.topLeft());
  AttendAffichage(*m);
  QApplication::processEvents();
  const QImage capture = fm->screen()->grabWindow(0).toImage();
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  capture.save(dossier + QStringLiteral("/menu_grille_freres.png"));

  // Every entry on the screen, none cut off and nothing to scroll: Qt
  // wraps the menu into further columns at the screen's height.
  const QList<QAction*> entrees = m->actions();
  ASSERT_EQ(entrees.size(), 62);
  QSet<int> colonnes;
  for (QAction* a : entrees) {
    const QRect r = m->actionGeometry(a).translated(m->geometry().topLeft());
    EXPECT_TRUE(ecran.contains(r)) << a->text().toStdString();
    colonnes.insert(r.left());
  }
  EXPECT_GE(colonnes.size(), 2);
  // The separators of the design's columns follow the 20th and the 40th
  // entries.
  for (const int i : {20, 41}) {
    EXPECT_TRUE(entrees[i]->isSeparator()) << i;
    EXPECT_EQ(entrees[i - 1]->data().toInt() + 1, entrees[i + 1]->data().toInt());
  }
  m->hide();
}
