// The metadata table window on records built here: caption and enabling,
// groups, the current cell, re-activation after a sort, the chooser's
// clicks, the copy menu, the filter grid and the window's keys.
#include <gtest/gtest.h>

#include <array>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "TableauMDFixture.h"
#include "TestSupport.h"
#include "app/ParamLV.h"
#include "components/BigIniFiles.h"
#include "platform/MessageBoxes.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMDItems.h"
#include "windows/TableauMD_fm.h"

namespace lv {
namespace {

using test::EXIF;
using test::ImageMD;
using test::IPTC;

class TBoitesNotees : public IBoitesMessage {
public:
  void Erreur(QWidget*, const QString& c) override { erreurs << c; }
  bool Question(QWidget*, const QString&) override { return false; }
  void Information(QWidget*, const QString&, const QString&) override {}
  QStringList erreurs;
};

class TableauMD : public ::testing::Test {
protected:
  void SetUp() override
  {
    ini = std::make_unique<TBigIniFile>(dossier.Chemin() + "LV.ini");
    const char* appareils[] = {"Canon EOS", "NIKON D70", "Canon A80", "Pentax", "Sony"};
    const char* focales[] = {"50", "18", "105", "35", "200"};
    for (int i = 0; i < 5; ++i) {
      TEnrContCell e = ImageMD(QStringLiteral("/photos/IMG_%1.jpg").arg(i), 1000 * (i + 1));
      EXIF(e).cAppareil = appareils[i];
      EXIF(e).cFocale = focales[i];
      lst.push_back(e);
    }
    IPTC(lst[1]).cTitre = "Plage";
  }

  void TearDown() override { DefinitBoitesMessage(nullptr); }

  // The window opened on image nIndex, its activation done.
  TfmTableauMD& Ouvre(int nIndex = 1, const TEnrParamMD& param = ParamMDParDefaut())
  {
    fm = std::make_unique<TfmTableauMD>(nullptr, param, ini.get());
    fm->Initialise("/photos/", 100, nIndex, lst);
    fm->show();
    EXPECT_TRUE(test::AttendsQue([this] { return g().CurrentDataRow() != 0; }, 5000));
    return *fm;
  }

  // The window's keys as the settings file holds them: state, left, top,
  // width, height (-1 for a key that is not there).
  std::array<int, 5> ClesFenetre() const
  {
    std::array<int, 5> r{};
    const char* cles[] = {"nEtatFen_TabMD", "nLeft_TabMD", "nTop_TabMD", "nWidth_TabMD", "nHeight_TabMD"};
    for (size_t i = 0; i < r.size(); ++i)
      r[i] = ini->ReadInteger("MD", cles[i], -1);
    return r;
  }

  Ui::TfmTableauMD& u() { return *fm->ui(); }
  TtsGrid& g() { return *u().grMD; }
  QString CheminColonne(int c) { return lst[size_t(c - 3)].cNomFic; }

  test::TDossierTemp dossier;
  std::unique_ptr<TBigIniFile> ini;
  std::vector<TEnrContCell> lst;
  std::unique_ptr<TfmTableauMD> fm;
};

TEST_F(TableauMD, OuvertureColonnesTitreEtCelluleCourante)
{
  Ouvre(1);
  EXPECT_EQ(fm->windowTitle(), "/photos/ - 5 Images");
  EXPECT_EQ(g().Cols(), 7);
  EXPECT_EQ(g().ColWidth(3), 103);
  EXPECT_EQ(fm->nDecalVig, 0);
  EXPECT_EQ(g().CurrentDataCol(), 4) << "the initial image's column";
  EXPECT_EQ(g().CurrentDataRow(), 3) << "the Image row";
  EXPECT_EQ(g().RowHeight(1), 103) << "square thumbnail cells";
  EXPECT_TRUE(g().RowVisible(7)) << "EXIF rows stay";
  EXPECT_TRUE(g().RowVisible(21)) << "one image has IPTC data";
  EXPECT_TRUE(u().cbTrier->isEnabled());
  EXPECT_EQ(u().cbTrier->count(), 33);
  EXPECT_EQ(u().cbTrier->itemText(15), QString::fromUtf8("Légende-Titre"));
  EXPECT_EQ(u().cbTrier->itemText(18), QString::fromUtf8("Légende-Auteur"));
  // The name column, the cells and the group pictures.
  QVariant v;
  g().OnCellLoaded(&g(), 2, 8, v);
  EXPECT_EQ(v.toString(), "Focale");
  v = QVariant();
  g().OnCellLoaded(&g(), 5, 8, v);
  EXPECT_EQ(v.toString(), "105 mm");
  v = QVariant();
  g().OnCellLoaded(&g(), 1, 6, v);
  EXPECT_TRUE(v.canConvert<QPixmap>());
  v = QVariant();
  g().OnCellLoaded(&g(), 1, 7, v);
  EXPECT_FALSE(v.isValid());
}

TEST_F(TableauMD, LignesSansDonneesMasqueesEtPlusieursLignesPourUnLongTexte)
{
  lst[1].pIPTC.reset();
  EXIF(lst[2]).cCommentaire = QString(300, QLatin1Char('x'));
  Ouvre(0);
  for (int r = 19; r <= 40; ++r)
    EXPECT_FALSE(g().RowVisible(r)) << r;
  EXPECT_TRUE(u().grFiltrer->RowVisible(15));
  EXPECT_FALSE(u().grFiltrer->RowVisible(16));
  EXPECT_FALSE(u().grFiltrer->RowVisible(33));
  EXPECT_GT(g().RowHeight(18), 2 * g().DefaultRowHeight()) << "the long comment wraps";
  EXPECT_EQ(g().RowHeight(7), g().DefaultRowHeight());
}

TEST_F(TableauMD, GroupesRepliesEtDeplies)
{
  Ouvre();
  fm->grMDClickCell(1, 6, cpDataCell);
  EXPECT_EQ(fm->EtatGroupe(6), 2);
  for (int r = 7; r <= 18; ++r)
    EXPECT_FALSE(g().RowVisible(r)) << r;
  EXPECT_TRUE(g().RowVisible(6)) << "the header stays";
  EXPECT_TRUE(g().RowVisible(19));
  QVariant v;
  g().OnCellLoaded(&g(), 1, 6, v);
  EXPECT_EQ(v.value<QPixmap>().toImage(), fm->bmPlus.toImage());
  fm->grMDClickCell(1, 6, cpDataCell);
  EXPECT_EQ(fm->EtatGroupe(6), 1);
  for (int r = 7; r <= 18; ++r)
    EXPECT_TRUE(g().RowVisible(r)) << r;
  // An item row, another column, or a press outside the cells: nothing.
  fm->grMDClickCell(1, 8, cpDataCell);
  fm->grMDClickCell(2, 6, cpDataCell);
  fm->grMDClickCell(0, 0, cpOutside);
  EXPECT_EQ(fm->EtatGroupe(6), 1);
  EXPECT_TRUE(g().RowVisible(8));
}

TEST_F(TableauMD, LaLigneDesVignettesNestJamaisCourante)
{
  Ouvre();
  g().MoveCurrentCell(5, 1);
  EXPECT_EQ(g().CurrentDataRow(), 3);
  EXPECT_EQ(g().CurrentDataCol(), 5);
}

TEST_F(TableauMD, ReactivationParImageApresUnTri)
{
  Ouvre(1);
  const QString cInitiale = lst[1].cNomFic;
  // Descending by path: the initial image moves to another column, and
  // the current cell goes with it.
  u().btTriDecr->setChecked(true);
  fm->Trie();
  EXPECT_EQ(lst.front().cNomFic, "/photos/IMG_4.jpg");
  EXPECT_EQ(CheminColonne(g().CurrentDataCol()), cInitiale);
  g().MoveCurrentCell(3, 8);
  // By focal length: 18 mm first.
  u().btTriDecr->setChecked(false);
  u().cbTrier->setCurrentIndex(4);
  fm->Trie();
  EXPECT_EQ(lst.front().cNomFic, "/photos/IMG_1.jpg");
  EXPECT_EQ(CheminColonne(g().CurrentDataCol()), "/photos/IMG_4.jpg") << "the sorted image stays current";
  EXPECT_EQ(g().CurrentDataRow(), 8);
  // A new activation returns to the initial image, in its new column.
  fm->FormActivate();
  EXPECT_EQ(CheminColonne(g().CurrentDataCol()), cInitiale);
  EXPECT_EQ(g().CurrentDataRow(), 3);
  // With the general group collapsed, the first visible item row.
  fm->grMDClickCell(1, 2, cpDataCell);
  g().MoveCurrentCell(6, 9);
  fm->FormActivate();
  EXPECT_EQ(CheminColonne(g().CurrentDataCol()), cInitiale);
  EXPECT_EQ(g().CurrentDataRow(), 7);
}

TEST_F(TableauMD, FiltresEtTriGardentLesColonnesMasquees)
{
  Ouvre(0);
  TEnrFiltre& f = fm->lstFiltres[3];  // Appareil
  ASSERT_EQ(f.nIdDonnee, 7);
  f.lActif = true;
  f.cOperateur = "=";
  f.cValeur = "canon*";
  fm->btFiltrerClick();
  EXPECT_EQ(fm->windowTitle(), "/photos/ - 2 Images / 5");
  EXPECT_EQ(fm->lstImgVisibles, (std::vector<int>{0, 2}));
  for (int c = 3; c <= 7; ++c)
    EXPECT_EQ(g().ColVisible(c), c == 3 || c == 5) << c;
  // A sort keeps the hidden images hidden in their new columns.
  u().btTriDecr->setChecked(true);
  fm->Trie();
  for (int c = 3; c <= 7; ++c)
    EXPECT_EQ(g().ColVisible(c), CheminColonne(c).endsWith("_0.jpg") || CheminColonne(c).endsWith("_2.jpg")) << c;
  // One image left: sorting and the chooser go, copying stays.
  f.cValeur = "canon eos";
  fm->btFiltrerClick();
  EXPECT_EQ(fm->windowTitle(), "/photos/ - 1 Image / 5");
  EXPECT_FALSE(u().cbTrier->isEnabled());
  EXPECT_FALSE(u().btChoixVig->isEnabled());
  EXPECT_TRUE(u().btCopierPP->isEnabled());
}

TEST_F(TableauMD, MasqueIncorrectSignaleParLaBoiteDErreur)
{
  TBoitesNotees boites;
  DefinitBoitesMessage(&boites);
  Ouvre(0);
  TEnrFiltre& f = fm->lstFiltres[3];
  f.lActif = true;
  f.cValeur = "[abc";
  fm->btFiltrerClick();
  ASSERT_EQ(boites.erreurs.size(), 1);
  EXPECT_EQ(boites.erreurs[0], QString::fromUtf8("'[ABC' est un masque incorrect à (5)"));
  EXPECT_EQ(fm->windowTitle(), "/photos/ - 5 Images");
}

TEST_F(TableauMD, GrilleDesFiltres)
{
  Ouvre();
  TtsGrid& f = *u().grFiltrer;
  EXPECT_EQ(f.Rows(), 33);
  EXPECT_EQ(f.ColHeading(1), "0");
  EXPECT_EQ(f.EffectiveCellColor(3, 5), clBtnFace);
  // Ticking "Focale" (row 5) with the mouse: the operator's list opens.
  const TtsRect r = f.CellRect(1, 5);
  ASSERT_FALSE(r.IsEmpty());
  QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 5, r.Top + 5));
  EXPECT_TRUE(fm->lstFiltres[4].lActif);
  EXPECT_EQ(f.ColHeading(1), "1");
  EXPECT_EQ(f.CurrentDataCol(), 3);
  EXPECT_NE(f.EffectiveCellColor(3, 5), clBtnFace);
  fm->grFiltrerMouseMove(r.Left + 5, r.Top + 5);
  EXPECT_EQ(f.viewport()->toolTip(), "<PG>Filtres</PG/>\r\nFocale = ");
  // The heading button unticks everything, and applies nothing.
  fm->grFiltrerHeadingClick();
  EXPECT_FALSE(fm->lstFiltres[4].lActif);
  EXPECT_EQ(f.ColHeading(1), "0");
  EXPECT_EQ(fm->nNbFiltresActifs, 0);
  if (f.ComboDroppedDown())
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(TableauMD, ClicsDuChoix)
{
  Ouvre(1);
  u().btChoixVig->click();
  ASSERT_TRUE(u().pnChoixVig->isVisible());
  TtsGrid& ch = *u().grChoixVig;
  EXPECT_EQ(ch.Cols(), 5);
  EXPECT_EQ(ch.Rows(), 1);
  // Outside every cell, or on no image: only the closing.
  fm->grChoixVigClickCell(0, 0, cpOutside);
  EXPECT_FALSE(u().pnChoixVig->isVisible());
  EXPECT_FALSE(u().btChoixVig->isChecked());
  EXPECT_EQ(g().CurrentDataCol(), 4);
  u().btChoixVig->click();
  fm->grChoixVigClickCell(6, 1, cpDataCell);
  fm->grChoixVigClickCell(1, 2, cpDataCell);
  EXPECT_EQ(g().CurrentDataCol(), 4);
  // The fourth visible image.
  u().btChoixVig->click();
  fm->grChoixVigClickCell(4, 1, cpDataCell);
  EXPECT_FALSE(u().pnChoixVig->isVisible());
  EXPECT_EQ(g().CurrentDataCol(), 6);
  EXPECT_EQ(g().CurrentDataRow(), 3);
  // Hints: a path, past the last image the count.
  u().btChoixVig->click();
  const TtsRect r = ch.CellRect(2, 1);
  fm->grChoixVigMouseMove(r.Left + 3, r.Top + 3);
  EXPECT_EQ(ch.viewport()->toolTip(), "/photos/IMG_1.jpg");
  // A press elsewhere in the window closes it; one in the chooser does not.
  QTest::mousePress(ch.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 3, r.Top + 3));
  EXPECT_TRUE(u().btChoixVig->isChecked());
  QTest::mouseRelease(ch.viewport(), Qt::LeftButton, {}, QPoint(r.Left + 3, r.Top + 3));
  EXPECT_FALSE(u().btChoixVig->isChecked()) << "the click chose an image";
  EXPECT_EQ(g().CurrentDataCol(), 4);
  u().btChoixVig->click();
  QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_FALSE(u().btChoixVig->isChecked());
}

TEST_F(TableauMD, MenuDeCopieEtPressePapiers)
{
  lst[2].cNomFic = "/photos/R&D.jpg";
  Ouvre(2);
  g().MoveCurrentCell(5, 8);
  fm->pmCopierPPPopup();
  EXPECT_TRUE(fm->miCopierPPMDMDCourImgCour->isVisible());
  EXPECT_EQ(fm->miCopierPPMDMDCourImgCour->text(), QString::fromUtf8("&la donnée 'Focale' de 'R&&D.jpg'"));
  EXPECT_EQ(fm->miCopierPPMDImgCour->text(), QString::fromUtf8("&toutes les données de 'R&&D.jpg'"));
  fm->miCopierPPMDClick(fm->miCopierPPMDMDCourImgCour);
  EXPECT_EQ(QApplication::clipboard()->text(), "105 mm\r\n");
  fm->miCopierPPMDClick(fm->miCopierPPMDMDCourTtesImg);
  EXPECT_EQ(QApplication::clipboard()->text(),
      "IMG_0.jpg : 50 mm\r\nIMG_1.jpg : 18 mm\r\nR&D.jpg : 105 mm\r\nIMG_3.jpg : 35 mm\r\nIMG_4.jpg : 200 mm\r\n");
  fm->miCopierPPMDClick(fm->miCopierPPMDImgCour);
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString::fromUtf8("Général : \r\nImage : /photos/R&D.jpg\r\n")));
  // An empty value: only the last two items.
  g().MoveCurrentCell(5, 12);
  fm->pmCopierPPPopup();
  EXPECT_FALSE(fm->miCopierPPMDMDCourImgCour->isVisible());
  EXPECT_FALSE(fm->miCopierPPMDMDCourTtesImg->isVisible());
  EXPECT_TRUE(fm->miCopierPPMDTtesImg->isEnabled());
  // A hidden current column copies nothing of its image.
  TEnrFiltre& f = fm->lstFiltres[3];
  f.lActif = true;
  f.cValeur = "nikon*";
  fm->btFiltrerClick();
  fm->pmCopierPPPopup();
  EXPECT_FALSE(fm->miCopierPPMDTtesImg->isEnabled()) << "a single visible image";
  fm->miCopierPPMDClick(fm->miCopierPPMDImgCour);
  EXPECT_EQ(QApplication::clipboard()->text(), "");
  fm->miCopierPPMDClick(fm->miCopierPPMDTtesImg);
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString::fromUtf8("Général : \r\nImage : /photos/IMG_1.jpg\r\n")));
}

TEST_F(TableauMD, BullesDesCellules)
{
  EXIF(lst[0]).cCommentaire = QString(250, QLatin1Char('a'));
  Ouvre(0);
  EXPECT_EQ(fm->HintCellule(4, 8), "<PG>IMG_1.jpg</PG/>\r\nFocale : <SG>18 mm</SG/>");
  EXPECT_EQ(fm->HintCellule(3, 6), "<PG>IMG_0.jpg</PG/>\r\nEXIF : (vide)");
  const QString c = fm->HintCellule(3, 18);
  EXPECT_TRUE(c.startsWith("<PG>IMG_0.jpg</PG/>\r\nCommentaire : <SG>")) << c.toStdString();
  EXPECT_EQ(c.count("<SG>"), 7) << "cut into lines of 40";
}

TEST_F(TableauMD, ClesDeLaFenetre)
{
  // No keys yet: 600 wide at (0, 0); closing writes the five keys.
  Ouvre();
  EXPECT_EQ(fm->width(), 600);
  fm->setGeometry(40, 50, 700, 500);
  fm.reset();
  EXPECT_EQ(ClesFenetre(), (std::array<int, 5>{0, 40, 50, 700, 500}));
  // A saved minimised state opens normal, at the saved bounds.
  ini->WriteInteger("MD", "nEtatFen_TabMD", 1);
  Ouvre();
  EXPECT_FALSE(fm->isMinimized());
  EXPECT_EQ(fm->geometry(), QRect(40, 50, 700, 500));
  EXPECT_EQ(fm->minimumSize(), QSize(600, 400));
}

// Closed while maximised: state 2 with the bounds the window had before it
// was maximised, not the screen's; the next opening takes those bounds back,
// then maximises.
TEST_F(TableauMD, FermeeAgrandieGardeLesBornesDAvant)
{
  const QRect avant(40, 50, 700, 500);
  Ouvre();
  fm->setGeometry(avant);
  fm->setWindowState(fm->windowState() | Qt::WindowMaximized);
  ASSERT_TRUE(test::AttendsQue([this, avant] { return fm->isMaximized() && fm->geometry() != avant; }, 5000));
  fm.reset();
  EXPECT_EQ(ClesFenetre(), (std::array<int, 5>{2, 40, 50, 700, 500}));
  Ouvre();
  EXPECT_TRUE(fm->isMaximized());
  EXPECT_EQ(fm->normalGeometry(), avant);
}

TEST_F(TableauMD, CouleursInverseesDesCouleursSysteme)
{
  TEnrParamMD p = ParamMDParDefaut();
  p.nCoulMDGeneTxt = clWindowText;
  Ouvre(1, p);
  // A system colour is inverted as the colour it shows, not as its number.
  const QColor texte = VersQColor(clWindowText);
  EXPECT_EQ(fm->tCouleursMD[6], 0xFFFFFF - DepuisQColor(texte));
  EXPECT_EQ(fm->tCouleursMD[7], 0xFFFFFF - clGreen);
  EXPECT_GE(fm->tCouleursMD[6], 0);
}

TEST_F(TableauMD, MoletteUneLigneSousLeCurseur)
{
  for (int i = 0; i < 30; ++i)
    lst.push_back(ImageMD(QStringLiteral("/photos/x%1.jpg").arg(i)));
  Ouvre();
  fm->resize(600, 400);
  TtsGrid& f = *u().grFiltrer;
  const int nHautFiltres = f.TopRow();
  // Two notches at once over the filter grid, the chooser open: one line
  // of the filter grid.
  u().btChoixVig->click();
  fm->WMMouseWheel(-240, f.viewport()->mapToGlobal(QPoint(5, 5)));
  EXPECT_EQ(f.TopRow(), nHautFiltres + 1);
  fm->WMMouseWheel(120, f.viewport()->mapToGlobal(QPoint(5, 5)));
  EXPECT_EQ(f.TopRow(), nHautFiltres);
  // Over the table, the chooser closed: the table.
  fm->FermeChoixVig();
  const int nHaut = g().TopRow();
  fm->WMMouseWheel(-120, g().viewport()->mapToGlobal(QPoint(300, 350)));
  EXPECT_EQ(g().TopRow(), nHaut + 1);
}

} // namespace
} // namespace lv
