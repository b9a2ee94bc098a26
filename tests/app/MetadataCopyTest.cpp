// The copies of the metadata panel's data to the clipboard, byte for byte,
// the copy menu's entries, and the list the metadata table button builds.
#include "MetadataFixture.h"

#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "platform/widgets/TsGrid.h"

#include "components/BigIniFiles.h"
#include "grid/SizeDateTexts.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "ui_MainLV_fm.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMD_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

// Set as the clipboard's text before each test; a copy that finds nothing to copy must leave
// exactly this text, which several tests compare against.
const QString kAvant = QStringLiteral("déjà là");

// The window with the metadata table's call recorded.
class TfmMainLVTableau : public TfmMainLV {
public:
  using TfmMainLV::TfmMainLV;
  // One recorded call: the arguments as passed, plus the images' names and whether each had an
  // EXIF record, with noms[i] and exif[i] always describing the same image.
  struct TAppel {
    QString cRep;
    int nDimVig = 0;
    int nIndex = 0;
    QStringList noms;
    std::vector<bool> exif;  // a record is there, image by image
  };
  // Stays empty unless the table button reaches MontreTableauMD; tests check its size to see
  // whether the call happened at all.
  std::vector<TAppel> appels;

protected:
  // Records the call instead of showing the table, so tests using this class never enter the modal
  // loop the last test has to deal with.
  void MontreTableauMD(const QString& cRep, int nDimVig, int nIndex, std::vector<TEnrContCell>& lstImg) override
  {
    TAppel a{cRep, nDimVig, nIndex, {}, {}};
    for (const TEnrContCell& c : lstImg) {
      a.noms << c.cNomFic;
      // Only the presence of the record is kept, so the recording holds no pointer into lstImg
      // once the call returns.
      a.exif.push_back(bool(c.pEXIF));
    }
    appels.push_back(a);
  }
};

// The EXIF tab's text for complet.jpg: a heading line, then "Label : value" lines joined by CRLF,
// with no trailing CRLF; the tests add the separators between sections themselves.
const QString kExifComplet = QStringLiteral(
    "Données techniques EXIF\r\nAppareil : Canon EOS 5D\r\nFocale : 50 mm\r\nVitesse : 1/250 s\r\n"
    "Diaphragme : f/5,6\r\nDate : Me 12/06/2024 14:32:07\r\nISO : 400\r\nOrientation : 1\r\n"
    "Mode Expo. : priorité Ouverture\r\nMode Mesure : Multi-zones\r\nBalance Blancs : Automatique Lumière du jour\r\n"
    "Flash : Non");
// The comment keeps its own line break.
const QString kCommentaire = QStringLiteral("Commentaire EXIF\r\nAu bord du lac\r\nle matin");
// The five IPTC tabs' texts in the order the all-tabs copy appends them after the comment.
const QString kIptcComplet[] = {
    QStringLiteral("Légende IPTC\r\nTitre : Le lac au matin\r\nTexte : Le lac vu du col\r\nCopyright : (c) 2024 J. P.\r\n"
                   "Auteur : Paul Redacteur\r\nContact : jp@example.org\r\nInstr. spéc. : Ne pas recadrer"),
    QStringLiteral("Mots-clés IPTC\r\nmontagne lac"),
    QStringLiteral("Catégories IPTC\r\nCatégories : NAT Paysage\r\nUrgence : 5"),
    QStringLiteral("Crédits IPTC\r\nAuteur : Jeanne Photographe\r\nTitre Auteur : Reporter\r\nCrédits : Agence Alpes\r\n"
                   "Source : Archives"),
    QStringLiteral("Origine IPTC\r\nNom : Lac 12\r\nDate : Me 12/06/2024\r\nVille : Annecy Le port\r\n"
                   "Etat : Haute-Savoie\r\nPays : France FRA"),
};
// exif.jpg has fewer fields than complet.jpg, and the missing ones have no line at all rather than
// an empty value.
const QString kExifSeul = QStringLiteral(
    "Données techniques EXIF\r\nFocale : 35 mm\r\nVitesse : 2 s\r\nDiaphragme : f/8\r\nOrientation : 6\r\nFlash : Oui");

class CopiesMD : public MetadonneesTest {
protected:
  void SetUp() override
  {
    MetadonneesTest::SetUp();
    // Done after the base set-up so every test starts from kAvant whatever an earlier test copied.
    QApplication::clipboard()->setText(kAvant);
  }
  static QString PressePapiers() { return QApplication::clipboard()->text(); }

  // The menu as the button pops it: which entries can be chosen.
  static std::vector<bool> EntreesPermises(TfmMainLV& fm)
  {
    Ui::TfmMainLV& u = *fm.ui();
    // The click pops the menu; processEvents lets it show before findChild looks for it.
    u.btMDCopierPP->click();
    QApplication::processEvents();
    auto* menu = fm.findChild<QMenu*>();
    std::vector<bool> l;
    // No menu gives an empty list, which fails the caller's comparison instead of dereferencing
    // null.
    if (!menu)
      return l;
    EXPECT_TRUE(menu->isVisible());
    // Its left edge at the button's top-right corner (the screen may push
    // it up).
    const QPoint coin = u.btMDCopierPP->mapToGlobal(QPoint(u.btMDCopierPP->width(), 0));
    EXPECT_EQ(menu->x(), coin.x());
    EXPECT_LE(menu->y(), coin.y());
    // The order is title, current image's current tab, current image's all tabs, all images' all
    // tabs; every expected vector in this file follows it.
    for (QAction* a : {u.miMDCPPTitre, u.miMDCPPImgCourOnglCour, u.miMDCPPImgCourTsOngl, u.miMDCPPTTesImgTsOngl})
      l.push_back(a->isEnabled());
    // Hidden so the menu is not left open while the test triggers the actions directly.
    menu->hide();
    return l;
  }

  // Builds the expected General tab, for example "Général\r\nImage : <cRepMD>exif.jpg\r\nTaille :
  // <size text>\r\nDate : Me 12/06/2024 10:20:30"; rien.jpg's date line stays empty, and there is
  // no trailing CRLF.
  QString General(const QString& cNom) const
  {
    const QString c = cRepMD + cNom;
    return QStringLiteral("Général\r\nImage : ") + c + QStringLiteral("\r\nTaille : ") + TailleEnTexte(Taille(c)) +
           QStringLiteral("\r\nDate : ") + (cNom == QLatin1String("rien.jpg") ? QString() : QStringLiteral("Me 12/06/2024 10:20:30"));
  }
};

} // namespace

TEST_F(CopiesMD, AFolderOffersItsGeneralTabOnly)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD<TfmMainLVTableau>(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, cRepMD + QStringLiteral("sous/")));
  EXPECT_EQ(EntreesPermises(*fm), (std::vector<bool>{false, true, false, false}));
  u.miMDCPPImgCourOnglCour->trigger();
  EXPECT_EQ(PressePapiers(), QStringLiteral("Général\r\nDossier : ") + cRepMD + QStringLiteral("sous/\r\nImages : 0\r\nTaille : 0,00 Ko"));
  // The table button is off, and its click lists nothing.
  EXPECT_FALSE(u.btTableauMD->isEnabled());
  // Forcing the button on shows that the click handler itself lists nothing for a folder, not just
  // the disabled state.
  u.btTableauMD->setEnabled(true);
  u.btTableauMD->click();
  EXPECT_TRUE(fm->appels.empty());
}

TEST_F(CopiesMD, TheCurrentTabAndAllTabsOfAnImage)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  EXPECT_EQ(EntreesPermises(*fm), (std::vector<bool>{false, true, true, true}));
  // Tab 1 is EXIF and tab 2 the comment; each single-tab copy has no separator after it.
  u.tsMetaDonnees->setCurrentIndex(1);
  u.miMDCPPImgCourOnglCour->trigger();
  EXPECT_EQ(PressePapiers(), kExifComplet);
  u.tsMetaDonnees->setCurrentIndex(2);
  u.miMDCPPImgCourOnglCour->trigger();
  EXPECT_EQ(PressePapiers(), kCommentaire);

  u.miMDCPPImgCourTsOngl->trigger();
  // In the all-tabs copy every section, the last one included, is followed by a blank line
  // ("\r\n\r\n").
  QString attendu = General(QStringLiteral("complet.jpg")) + "\r\n\r\n" + kExifComplet + "\r\n\r\n" + kCommentaire + "\r\n\r\n";
  for (const QString& c : kIptcComplet)
    attendu += c + "\r\n\r\n";
  EXPECT_EQ(PressePapiers(), attendu);

  // EXIF without comment and no IPTC: the general and EXIF tabs only.
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("exif.jpg")));
  u.miMDCPPImgCourTsOngl->trigger();
  EXPECT_EQ(PressePapiers(), General(QStringLiteral("exif.jpg")) + "\r\n\r\n" + kExifSeul + "\r\n\r\n");
}

TEST_F(CopiesMD, NothingToCopyLeavesTheClipboardAsItWas)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("exif.jpg")));
  // exif.jpg has no comment, so tab 2 yields nothing and the clipboard keeps kAvant.
  u.tsMetaDonnees->setCurrentIndex(2);  // no comment
  u.miMDCPPImgCourOnglCour->trigger();
  EXPECT_EQ(PressePapiers(), kAvant);
  u.tsMetaDonnees->setCurrentIndex(4);  // no IPTC
  u.miMDCPPImgCourOnglCour->trigger();
  EXPECT_EQ(PressePapiers(), kAvant);

  // A grid without rows: every entry off, and nothing copied either way.
  TFolderImageGrid* vide = nullptr;
  auto fm2 = DemarreSurMD(vide, donnees.Chemin() + QStringLiteral("parti/"));
  EXPECT_EQ(EntreesPermises(*fm2), (std::vector<bool>{false, false, false, false}));
  // Each action is forced on before triggering, so its own handler must refuse a grid without
  // rows.
  for (QAction* a : {fm2->ui()->miMDCPPImgCourOnglCour, fm2->ui()->miMDCPPImgCourTsOngl, fm2->ui()->miMDCPPTTesImgTsOngl}) {
    a->setEnabled(true);
    a->trigger();
    EXPECT_EQ(PressePapiers(), kAvant);
  }
}

TEST_F(CopiesMD, AllImagesOfTheFolderInGridOrder)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("exif.jpg")));
  // In the all-images copy the sections of one image are joined by a single CRLF and each image
  // ends with a blank line, unlike the single-image copy.
  const QString cComplet = General(QStringLiteral("complet.jpg")) + "\r\n" + kExifComplet + "\r\n" + kCommentaire +
                           "\r\n" + kIptcComplet[0] + "\r\n" + kIptcComplet[1] + "\r\n" + kIptcComplet[2] + "\r\n" +
                           kIptcComplet[3] + "\r\n" + kIptcComplet[4] + "\r\n\r\n";
  const QString cExif = General(QStringLiteral("exif.jpg")) + "\r\n" + kExifSeul + "\r\n\r\n";
  // No metadata: its four general lines, the date's empty.
  const QString cRien = General(QStringLiteral("rien.jpg")) + "\r\n\r\n";
  const QString cTif = General(QStringLiteral("scan.tif")) + "\r\nDonnées techniques EXIF\r\nAppareil : Scanner\r\nOrientation : 1\r\n\r\n";
  u.miMDCPPTTesImgTsOngl->trigger();
  // The images come in the grid's order: complet, exif, rien, then scan.tif.
  EXPECT_EQ(PressePapiers(), cComplet + cExif + cRien + cTif);

  // Raw reading off: JPEG files only, whatever the grid still shows.
  fm->eParamGrille.lLitImgRAW = false;
  u.miMDCPPTTesImgTsOngl->trigger();
  EXPECT_EQ(PressePapiers(), cComplet + cExif + cRien);
  // The current image is not among them: nothing is copied.
  QApplication::clipboard()->setText(kAvant);
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("scan.tif")));
  u.miMDCPPTTesImgTsOngl->trigger();
  EXPECT_EQ(PressePapiers(), kAvant);
}

TEST_F(CopiesMD, TheTableButtonListsEveryImageOfTheFolderWithItsMetadataRead)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD<TfmMainLVTableau>(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("rien.jpg")));
  fm->eParamGrille.lLitImgRAW = false;  // the table lists every kind all the same
  ASSERT_TRUE(u.btTableauMD->isEnabled());
  u.btTableauMD->click();
  ASSERT_EQ(fm->appels.size(), 1u);
  const TfmMainLVTableau::TAppel& a = fm->appels[0];
  EXPECT_EQ(a.cRep, cRepMD);
  EXPECT_EQ(a.nDimVig, g->GetDimVig());
  // rien.jpg is the third of the four listed images, hence index 2.
  EXPECT_EQ(a.nIndex, 2);
  EXPECT_EQ(a.noms, (QStringList{cRepMD + "complet.jpg", cRepMD + "exif.jpg", cRepMD + "rien.jpg", cRepMD + "scan.tif"}));
  // rien.jpg is the one image without an EXIF record.
  EXPECT_EQ(a.exif, (std::vector<bool>{true, true, false, true}));
}

TEST_F(CopiesMD, TheTableButtonShowsTheTableModallyAndItsPlacementReachesTheSettings)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD<TfmMainLV>(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("rien.jpg")));
  QString cTitre;
  int nColonne = 0;
  // The table is modal: it is looked at and closed from inside its loop.
  QTimer::singleShot(0, fm.get(), [&cTitre, &nColonne] {
    auto* t = qobject_cast<TfmTableauMD*>(QApplication::activeModalWidget());
    // With no modal table, cTitre stays empty and the title check fails.
    if (!t)
      return;
    // Waits up to 5000 ms for the table's grid to get a current row before reading it.
    AttendsQue([t] { return t->ui()->grMD->CurrentDataRow() != 0; }, 5000);
    cTitre = t->windowTitle();
    nColonne = t->ui()->grMD->CurrentDataCol();
    // The geometry set here is what the closing writes to the "MD" section, checked below.
    t->setGeometry(30, 40, 650, 450);
    t->close();
  });
  u.btTableauMD->click();
  EXPECT_EQ(cTitre, cRepMD + " - 4 Images");
  EXPECT_EQ(nColonne, 5) << "the current image's column";
  EXPECT_EQ(fm->iniParam->ReadInteger(QStringLiteral("MD"), QStringLiteral("nLeft_TabMD"), -1), 30);
  EXPECT_EQ(fm->iniParam->ReadInteger(QStringLiteral("MD"), QStringLiteral("nTop_TabMD"), -1), 40);
  EXPECT_EQ(fm->iniParam->ReadInteger(QStringLiteral("MD"), QStringLiteral("nWidth_TabMD"), -1), 650);
}
