// Opening an image on a double-click, by the option: the desktop's default
// application, the chosen program, nothing, or the full-screen viewer with
// the images of its folder; and each refusal's message.
#include "MetadataFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>

#include "RecordingLauncher.h"
#include "platform/desktop/Launcher.h"
#include "ui_MainLV_fm.h"
#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/PleinEcran_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

using G = TLanceurEnregistreur::TGenre;

// The window with the viewer's call recorded.
class TfmMainLVVisionneuse : public TfmMainLV {
public:
  using TfmMainLV::TfmMainLV;
  struct TAppel {
    QStringList noms;
    size_t nPositions = 0;
    int nIndex = 0;
  };
  std::vector<TAppel> appels;

protected:
  void MontrePleinEcran(TFolderImageGrid*, TListesImages& listes, int nIndex) override
  {
    appels.push_back({listes.lstNoms, listes.lstPosit.size(), nIndex});
  }
};

class OuvertureImages : public MetadonneesTest {
protected:
  void SetUp() override
  {
    MetadonneesTest::SetUp();
    DefinitLanceur(&lanceur);
  }
  void TearDown() override
  {
    DefinitLanceur(nullptr);
    MetadonneesTest::TearDown();
  }

  // A double-click on the image as the grid pack reports it.
  void DoubleClic(TFolderImageGrid& g, const QString& cNom)
  {
    int c = 0, r = 0;
    ASSERT_TRUE(CelluleImage(g, cNom, c, r)) << cNom.toStdString();
    ASSERT_TRUE(VaSur(g, c, r));
    g.OnDblClickCell(&g, c, r, cpDataCell);
    QApplication::processEvents();
  }

  QString Programme() const { return QCoreApplication::applicationFilePath(); }

  TLanceurEnregistreur lanceur;
};

const QString kRefus = QStringLiteral(
    "Seules les images de type JPEG peuvent être visualisées en plein écran.\r\n\r\n"
    "Vérifiez les options d'affichage des images RAW en plein écran.");

} // namespace

TEST_F(OuvertureImages, TheAssociatedApplicationOpensTheImageWhenItsProgramExists)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  // Option 0 opens the image with the desktop's default application; the lines below check that
  // the association is asked for the full path and that one launch of that kind follows.
  fm->nValOuvrImg = 0;
  const QString cImage = cRepMD + QStringLiteral("complet.jpg");
  QStringList demandes;
  // Records every path the window asks about and answers with an existing program, so the
  // association is found and the launch goes ahead.
  lanceur.appliAssociee = [&](const QString& f) {
    demandes << f;
    return Programme();
  };
  DoubleClic(*g, QStringLiteral("complet.jpg"));
  EXPECT_EQ(demandes, QStringList{cImage});
  EXPECT_EQ(lanceur.lancements, (std::vector<TLanceurEnregistreur::TLancement>{{G::AppliAssociee, {}, cImage}}));
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());

  // No association, or its program gone: the message, nothing started.
  lanceur.lancements.clear();
  // The first pass gives no association, the second names a file that does not exist under the
  // data folder; each double-click gives the same message and launches nothing.
  for (const QString& cAppli : {QString(), donnees.Chemin() + QStringLiteral("disparu")}) {
    lanceur.appliAssociee = [cAppli](const QString&) { return cAppli; };
    DoubleClic(*g, QStringLiteral("complet.jpg"));
  }
  EXPECT_TRUE(lanceur.lancements.empty());
  const QString cMessage = QStringLiteral("Impossible de déterminer l'application associée à :\r\n\"") + cImage + "\".";
  EXPECT_EQ(boitesErr.erreurs, (QStringList{cMessage, cMessage}));
}

TEST_F(OuvertureImages, TheChosenProgramGetsTheImageOrItsAbsenceIsTold)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  // Option 1 starts the program named in cValOIAppliChoisie with the image.
  fm->nValOuvrImg = 1;
  fm->cValOIAppliChoisie = Programme();
  DoubleClic(*g, QStringLiteral("exif.jpg"));
  EXPECT_EQ(lanceur.lancements,
            (std::vector<TLanceurEnregistreur::TLancement>{{G::Appli, Programme(), cRepMD + QStringLiteral("exif.jpg")}}));
  lanceur.lancements.clear();
  const QString cAbsent = donnees.Chemin() + QStringLiteral("pas là/visionneuse");
  // An empty name, a missing path and an existing folder are each refused with their own message;
  // a folder does not count as an application.
  for (const QString& c : {QString(), cAbsent, donnees.Chemin()}) {
    fm->cValOIAppliChoisie = c;
    DoubleClic(*g, QStringLiteral("exif.jpg"));
  }
  EXPECT_TRUE(lanceur.lancements.empty());
  EXPECT_EQ(boitesErr.erreurs, (QStringList{QStringLiteral("L'application \"\" n'existe pas."),
                                           QStringLiteral("L'application \"") + cAbsent + "\" n'existe pas.",
                                           QStringLiteral("L'application \"") + donnees.Chemin() + "\" n'existe pas."}));
}

TEST_F(OuvertureImages, NothingHappensForOptionTwoOrAnUnknownValue)
{
  TFolderImageGrid* g = nullptr;
  // The subclass records viewer calls, so the test can show that none of the values 2, 7 or -1
  // opens the viewer either.
  auto fm = DemarreSurMD<TfmMainLVVisionneuse>(g);
  lanceur.appliAssociee = [this](const QString&) { return Programme(); };
  fm->cValOIAppliChoisie = Programme();
  for (int n : {2, 7, -1}) {
    fm->nValOuvrImg = n;
    DoubleClic(*g, QStringLiteral("complet.jpg"));
  }
  EXPECT_TRUE(lanceur.lancements.empty());
  EXPECT_TRUE(fm->appels.empty());
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());
}

TEST_F(OuvertureImages, TheViewerGetsTheFoldersImagesOfTheKindsItShows)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD<TfmMainLVVisionneuse>(g);
  fm->nValOuvrImg = 3;
  // The folder's JPEG images in the grid's order; tous adds the TIFF, which comes last.
  const QStringList jpeg = {cRepMD + "complet.jpg", cRepMD + "exif.jpg", cRepMD + "rien.jpg"};
  const QStringList tous = jpeg + QStringList{cRepMD + "scan.tif"};
  struct Cas {
    bool lLitImgRAW;
    int nAffRAW;
    const char* image;
    bool lRefus;
    QStringList noms;
    int nIndex;
  };
  // Worked cases: with RAW reading on and display option 0, the TIFF opens among all four images
  // at index 3. Option 1 opens exif.jpg at index 1 of the same four. Option 2 refuses the TIFF but
  // opens rien.jpg at index 2 among the JPEGs only. With RAW reading off, the TIFF is refused and
  // complet.jpg opens at index 0.
  const Cas cas[] = {
      {true, 0, "scan.tif", false, tous, 3},
      {true, 1, "exif.jpg", false, tous, 1},
      {true, 2, "scan.tif", true, {}, 0},
      {true, 2, "rien.jpg", false, jpeg, 2},
      // Raw reading switched off while the grid still shows the TIFF.
      {false, 0, "scan.tif", true, {}, 0},
      {false, 0, "complet.jpg", false, jpeg, 0},
  };
  for (const Cas& c : cas) {
    // The trace reads, for example, "scan.tif 12": the image, then lLitImgRAW as 1 and nAffRAW as
    // 2.
    SCOPED_TRACE(std::string(c.image) + " " + std::to_string(c.lLitImgRAW) + std::to_string(c.nAffRAW));
    fm->appels.clear();
    boitesErr.erreurs.clear();
    fm->eParamGrille.lLitImgRAW = c.lLitImgRAW;
    fm->nOIOuvPleinEcranAffImgRAW = c.nAffRAW;
    DoubleClic(*g, QString::fromLatin1(c.image));
    if (c.lRefus) {
      EXPECT_EQ(boitesErr.erreurs, QStringList{kRefus});
      EXPECT_TRUE(fm->appels.empty());
    } else {
      EXPECT_TRUE(boitesErr.erreurs.isEmpty());
      // ASSERT rather than EXPECT, so appels[0] is never read when no call was recorded.
      ASSERT_EQ(fm->appels.size(), 1u);
      EXPECT_EQ(fm->appels[0].noms, c.noms);
      EXPECT_EQ(fm->appels[0].nPositions, size_t(c.noms.size()));
      EXPECT_EQ(fm->appels[0].nIndex, c.nIndex);
    }
  }
  // Option 3 goes only through the viewer; the launcher is never used.
  EXPECT_TRUE(lanceur.lancements.empty());
}

namespace {

// What the viewer showed of itself from inside its modal show, before it
// was closed as the user closes it.
struct TVueVisionneuse {
  // Set only by the timer's callback once it has seen the viewer, so it stays false if the viewer
  // never became the modal window.
  bool lVue = false;
  QWidget* proprietaire = nullptr;
  bool lModal = false;
  bool lPleinEcran = false;
  QStringList noms;
  // Stays -1 unless the viewer was seen.
  int nIndCour = -1;
  TOptionsPleinEcran options;
  QColor fond;
  QSize image;
};

enum class TFermeture { Echap, Quitter };

// Once the viewer is the modal window and its picture is shown: looks at
// it, then closes it. From a timer's event, not a posted one: the events
// that the viewer's reading thread posts meanwhile would wait for the end
// of the posted event being handled.
void FermeVisionneuseQuandPrete(TVueVisionneuse& vue, TFermeture f)
{
  // The timer is armed before the double-click. The viewer's modal show runs its own event loop,
  // and the timer fires inside that loop while the test's call is still blocked.
  QTimer::singleShot(50, [&vue, f] {
    // Waits for up to 5000 ms for the viewer to become the active modal window.
    AttendsQue([] { return qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
    auto* fm = qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget());
    // Gives up without setting lVue, so the test's ASSERT on it reports the failure.
    if (!fm)
      return;
    // The image size and the current index are read only after the load has ended.
    AttendsQue([fm] { return !fm->ChargementEnCours(); });
    vue.lVue = true;
    vue.proprietaire = fm->parentWidget();
    vue.lModal = fm->isModal();
    vue.lPleinEcran = fm->windowState() & Qt::WindowFullScreen;
    vue.noms = fm->lstNoms;
    vue.nIndCour = fm->nIndCour;
    vue.options = fm->Options();
    vue.fond = fm->ui()->sbPleinEcran->palette().color(QPalette::Window);
    vue.image = fm->ImPleinEcran().source.size();
    // Escape goes through a key event sent to the viewer; the other way of closing clicks its quit
    // button.
    if (f == TFermeture::Echap) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(fm, &e);
    } else {
      fm->ui()->btQuitter->click();
    }
  });
}

} // namespace

TEST_F(OuvertureImages, OptionThreeShowsTheViewerOverTheWindowAndGivesTheGridBackAsItWas)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  fm->nValOuvrImg = 3;
  fm->eParamGrille.lLitImgRAW = true;
  fm->nOIOuvPleinEcranAffImgRAW = 1;
  // The background colour is given as a number; the viewer's palette must show the same colour as
  // VersQColor gives for it.
  fm->nOIOuvPleinEcranCoulFond = 0x204060;
  const QStringList tous = {cRepMD + "complet.jpg", cRepMD + "exif.jpg", cRepMD + "rien.jpg", cRepMD + "scan.tif"};
  int c = 0, r = 0;
  ASSERT_TRUE(CelluleImage(*g, QStringLiteral("exif.jpg"), c, r));
  ASSERT_TRUE(VaSur(*g, c, r));
  // The grid's row count, top row and tab count, and the window title, are taken before the viewer
  // opens, so they can be compared after each close.
  const int nLignes = g->Rows(), nHaut = g->TopRow(), nOnglets = fm->ui()->pcGrilles->count();
  const QString cTitre = fm->windowTitle();

  // A double-click closed by Escape; Enter on the image closed by the quit
  // button.
  for (const TFermeture f : {TFermeture::Echap, TFermeture::Quitter}) {
    SCOPED_TRACE(int(f));
    TVueVisionneuse vue;
    // Armed before the opening event, because that event does not return until the viewer is
    // closed.
    FermeVisionneuseQuandPrete(vue, f);
    if (f == TFermeture::Echap) {
      g->OnDblClickCell(g, c, r, cpDataCell);
    } else {
      // Enter on the grid's current cell, which holds exif.jpg, opens the viewer as a double-click
      // does.
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(g, &e);
    }
    ASSERT_TRUE(vue.lVue);
    EXPECT_EQ(vue.proprietaire, fm.get());
    EXPECT_TRUE(vue.lModal);
    EXPECT_TRUE(vue.lPleinEcran);
    EXPECT_EQ(vue.noms, tous);
    // Index 1 is exif.jpg within tous, the cell made current above.
    EXPECT_EQ(vue.nIndCour, 1);
    EXPECT_EQ(vue.options.nOIOuvPleinEcranCoulFond, 0x204060);
    EXPECT_EQ(vue.options.nOIOuvPleinEcranAffImgRAW, 1);
    EXPECT_EQ(vue.fond, VersQColor(0x204060));
    EXPECT_FALSE(vue.image.isEmpty());
    QApplication::processEvents();
    // Freed on its return, the window and its grid as they were.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(fm->findChildren<TfmPleinEcran*>().isEmpty());
    EXPECT_TRUE(fm->isEnabled());
    EXPECT_EQ(fm->GrilleCourante(), g);
    EXPECT_EQ(fm->ui()->pcGrilles->count(), nOnglets);
    EXPECT_EQ(g->Rows(), nLignes);
    EXPECT_EQ(g->TopRow(), nHaut);
    EXPECT_TRUE(g->IsCurrentCell(c, r));
    EXPECT_EQ(fm->windowTitle(), cTitre);
  }
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());
  EXPECT_TRUE(lanceur.lancements.empty());
  // No busy cursor may be left set once the viewer has closed.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(EstFichierJPEG, ByTheLastComponentsExtensionWhateverTheCase)
{
  struct Cas {
    const char* nom;
    bool lJPEG;
  };
  // Only .jpg and .jpeg in any case count, and only on the last path component: .jpe, a folder
  // named like a JPEG, a bare "jpg" and a double extension are all refused.
  const Cas cas[] = {
      {"/a/b.jpg", true},   {"/a/b.Jpeg", true}, {"/a/b.JPG", true},  {"/a/b.jpe", false},
      {"/a/b.tif", false},  {"/a.jpg/b", false}, {"/a/jpg", false},   {"/a/b.jpg.txt", false},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(EstFichierJPEG(QString::fromLatin1(c.nom)), c.lJPEG) << c.nom;
}
