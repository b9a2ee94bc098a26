// The main window's options button: the dialog run on the window's
// settings, what an accepted dialog changes at once (the look and the font
// of every open grid, the metadata panel's colours), what waits for a
// grid's next exploring (the thumbnail size), a cancelled dialog, the
// About box opened from the dialog, and the settings written at exit.
#include "MetadataFixture.h"

#include <QTabBar>
#include <QTimer>
#include <functional>

#include "VerbStandIn.h"
#include "app/APropos_fm.h"
#include "ui_MainLV_fm.h"
#include "ui_Options_fm.h"
#include "windows/Options_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

// The window whose options dialog is answered by the test once it is shown.
class TfmMainLVOptions : public TfmMainLV {
public:
  using TfmMainLV::TfmMainLV;
  std::function<int(TfmOptions&)> choix;
  int nOuvertures = 0;

protected:
  int MontreOptions(TfmOptions& fm) override
  {
    ++nOuvertures;
    fm.show();
    QApplication::processEvents();
    const int r = choix ? choix(fm) : int(QDialog::Rejected);
    fm.hide();
    return r;
  }
};

class CommandeOptions : public MetadonneesTest {
protected:
  std::unique_ptr<TfmMainLVOptions> Demarre2(TFolderImageGrid*& g) { return DemarreSurMD<TfmMainLVOptions>(g); }
  TVerbesEnMemoire verbes;
};

TEST_F(CommandeOptions, AThumbnailSizeAcceptedReachesAnOpenGridAtItsNextExploring)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre2(g);
  ASSERT_TRUE(g);
  const int nAvant = g->GetDimVig();
  ASSERT_EQ(nAvant, 100);
  fm->choix = [](TfmOptions& o) {
    o.ui()->edDimVig->setValue(150);
    o.ui()->edNbMaxImgPrLig->setValue(4);
    return int(QDialog::Accepted);
  };
  fm->ui()->btOptions->click();
  EXPECT_EQ(fm->nOuvertures, 1);
  EXPECT_EQ(fm->eParamGrille.nDimVig, 150);
  EXPECT_EQ(fm->eParamGrille.nNbMaxImgPrLig, 4);
  // As the dialog says, the bold options wait for the next exploring.
  EXPECT_EQ(g->GetDimVig(), nAvant);

  const QString autre = donnees.CreeDossier(QStringLiteral("autre"));
  fm->ExploreRep(false, autre);
  ASSERT_EQ(fm->GrilleCourante(), g);
  EXPECT_EQ(g->GetDimVig(), 150);
  EXPECT_EQ(g->GetNbMaxImgPrLig(), 4);
  fm->ExploreRep(true, cRepMD);
  ASSERT_NE(fm->GrilleCourante(), g);
  EXPECT_EQ(fm->GrilleCourante()->GetDimVig(), 150);
}

TEST_F(CommandeOptions, AnAcceptedLookAndFontReachEveryOpenGridAndThePanelAtOnce)
{
  TFolderImageGrid* g1 = nullptr;
  auto fm = Demarre2(g1);
  fm->ExploreRep(true, donnees.CreeDossier(QStringLiteral("deux")));
  TFolderImageGrid* g2 = fm->GrilleCourante();
  ASSERT_TRUE(g1 && g2 && g1 != g2);
  // Back to the first grid's tab (the start folder's tab comes before it).
  for (int i = 0; i < fm->ui()->pcGrilles->count(); ++i)
    if (fm->GrilleOnglet(i) == g1)
      fm->ui()->pcGrilles->setCurrentIndex(i);
  QApplication::processEvents();
  ASSERT_EQ(fm->GrilleCourante(), g1);
  ASSERT_TRUE(VaSurImage(*g1, QStringLiteral("complet.jpg")));
  QTabBar* ts = fm->ui()->tsMetaDonnees;
  ASSERT_GT(ts->count(), 1);

  fm->choix = [](TfmOptions& o) {
    o.tCouleurs[10] = 0x00FF00;               // bookmarks
    o.tCouleurs[kPremiereCoulMD + 2] = 0x0000FF;  // EXIF text
    o.ui()->cbStyleStyloTraits->setCurrentIndex(1);
    o.ui()->cbTaillePolice->setCurrentText(QStringLiteral("14"));
    return int(QDialog::Accepted);
  };
  fm->ui()->btOptions->click();
  ASSERT_GE(fm->ui()->pcGrilles->count(), 2);
  for (int i = 0; i < fm->ui()->pcGrilles->count(); ++i) {
    TFolderImageGrid* g = fm->GrilleOnglet(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(g->_CoulSignets, 0x00FF00);
    EXPECT_EQ(g->_StyleStyloTraits, psDash);
    EXPECT_EQ(g->font().pointSize(), 14);
  }
  EXPECT_EQ(fm->eParamMD.nCoulMDEXIFTxt, 0x0000FF);
  // The EXIF tab's caption takes the new colour at once.
  EXPECT_EQ(ts->tabTextColor(1), QColor(255, 0, 0));
}

TEST_F(CommandeOptions, ACancelledDialogChangesNothing)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre2(g);
  const TEnrParamGrille avant = fm->eParamGrille;
  fm->choix = [](TfmOptions& o) {
    o.ui()->edDimVig->setValue(200);
    o.tCouleurs[0] = 0x123456;
    o.ui()->cbOptDansExplWIN->setChecked(true);
    return int(QDialog::Rejected);
  };
  fm->ui()->btOptions->click();
  EXPECT_EQ(fm->eParamGrille.nDimVig, avant.nDimVig);
  EXPECT_EQ(fm->eParamGrille.nCoulNomTypeJPEG, avant.nCoulNomTypeJPEG);
  EXPECT_EQ(g->_CoulNomTypeJPEG, avant.nCoulNomTypeJPEG);
  EXPECT_TRUE(verbes.appels.isEmpty());
}

TEST_F(CommandeOptions, TheAboutBoxOpensOverTheDialog)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre2(g);
  QString cTitre;
  QWidget* proprietaire = nullptr;
  TfmOptions* dialogue = nullptr;
  fm->choix = [&](TfmOptions& o) {
    dialogue = &o;
    QTimer::singleShot(0, [&] {
      if (auto* ap = qobject_cast<TfmAPropos*>(QApplication::activeModalWidget())) {
        cTitre = ap->windowTitle();
        proprietaire = ap->parentWidget();
        ap->close();
      }
    });
    o.ui()->btAPropos->click();
    return int(QDialog::Rejected);
  };
  fm->ui()->btOptions->click();
  EXPECT_EQ(cTitre, QStringLiteral("A propos de Lorvane"));
  EXPECT_EQ(proprietaire, dialogue);
}

// A hand-edited choice of what opens an image, outside the four: a
// double-click does nothing, the dialog checks no button, and its OK gives
// the last one, the full-screen viewer.
TEST_F(CommandeOptions, AStoredOpeningChoiceOutsideTheFourChecksNoButtonAndOKGivesTheViewer)
{
  for (const char* cStockee : {"-1", "4", "-2147483648"}) {
    SCOPED_TRACE(cStockee);
    EcritIni(QStringLiteral("[GENERAL]\r\nnValOuvrImg=%1\r\n").arg(QLatin1String(cStockee)));
    TFolderImageGrid* g = nullptr;
    auto fm = Demarre2(g);
    EXPECT_EQ(fm->nValOuvrImg, QByteArray(cStockee).toInt());
    QList<bool> coches;
    fm->choix = [&coches](TfmOptions& o) {
      Ui::TfmOptions& u = *o.ui();
      for (QRadioButton* rb : {u.rbOIOuvAvecAppliAssoc, u.rbOIOuvAvecAppliChoisie, u.rbOINeRienFaire, u.rbOIOuvPleinEcran})
        coches.append(rb->isChecked());
      return int(QDialog::Accepted);
    };
    fm->ui()->btOptions->click();
    EXPECT_EQ(coches, (QList<bool>{false, false, false, false}));
    EXPECT_EQ(fm->nValOuvrImg, nOuvrImgPleinEcran);
  }
}

TEST_F(CommandeOptions, AcceptedSettingsAreWrittenAtExit)
{
  TFolderImageGrid* g = nullptr;
  auto fm = Demarre2(g);
  fm->choix = [](TfmOptions& o) {
    o.ui()->edDimVig->setValue(60);
    o.ui()->cbSauveOnglets->setChecked(true);
    o.ui()->cbOptDansExplWIN->setChecked(true);
    return int(QDialog::Accepted);
  };
  fm->ui()->btOptions->click();
  EXPECT_TRUE(verbes.Present(TObjetsVerbe::Dossiers));
  EXPECT_TRUE(verbes.Present(TObjetsVerbe::Lecteurs));
  std::unique_ptr<TfmMainLV> base(fm.release());
  const QByteArray ini = Arrete(base);
  EXPECT_TRUE(ini.contains("\r\nnDimVig=60\r\n")) << ini.toStdString();
  EXPECT_TRUE(ini.contains("\r\nlSauveOnglets=1\r\n")) << ini.toStdString();
  // The verb lives with the file manager only.
  EXPECT_FALSE(ini.contains("Explorer"));
}

} // namespace
