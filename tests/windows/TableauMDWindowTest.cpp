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
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "ScreenChecks.h"
#include "TableauMDFixture.h"
#include "TestSupport.h"
#include "app/ParamLV.h"
#include "components/BigIniFiles.h"
#include "components/MarkupHint.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMDItems.h"
#include "windows/TableauMD_fm.h"
#include "windows/ThumbnailChooser.h"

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

// What names the current image after a sort: its column, the frame of the
// thumbnail row, the chooser's frame and the copy menu. The image the user
// was on goes with its column; one the filters hid leaves the current cell
// on the first shown image, never on whichever image took the old column.
TEST_F(TableauMD, ApresUnTriLaCelluleCouranteEstSurUneImageMontree)
{
  struct TCas {
    const char* nom;
    const char* cFiltre;     // Appareil "<>" this mask; none when empty
    int nTri;                // sort item (4: Focale)
    bool lDecroissant;
    const char* cCourante;   // the image current afterwards
  };
  const TCas cas[] = {
      // 200, 105, 50, 35, 18 mm: IMG_1 (18 mm) hidden in the last column,
      // IMG_2 in the old column 4, IMG_4 in the first.
      {"the current image hidden: the first shown image", "NIKON*", 4, true, "/photos/IMG_4.jpg"},
      // 18, 35, 50, 105, 200 mm: IMG_1 hidden in column 3, IMG_3 first shown.
      {"hidden in the first column: the next shown one", "NIKON*", 4, false, "/photos/IMG_3.jpg"},
      {"shown: it stays current in its new column", "", 4, true, "/photos/IMG_1.jpg"},
      {"another image hidden: the current one stays", "CANON EOS", 4, true, "/photos/IMG_1.jpg"},
  };
  const std::vector<TEnrContCell> origine = lst;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    fm.reset();
    lst = origine;
    Ouvre(1);
    g().MoveCurrentCell(4, 8);
    if (*c.cFiltre) {
      TEnrFiltre& f = fm->lstFiltres[3];  // Appareil
      f.lActif = true;
      f.cOperateur = "<>";
      f.cValeur = c.cFiltre;
      fm->btFiltrerClick();
    }
    u().cbTrier->setCurrentIndex(c.nTri);
    u().btTriDecr->setChecked(c.lDecroissant);
    fm->Trie();
    const int nCol = g().CurrentDataCol();
    ASSERT_GE(nCol, 3);
    EXPECT_TRUE(g().ColVisible(nCol)) << nCol;
    EXPECT_EQ(CheminColonne(nCol), QString::fromLatin1(c.cCourante));
    EXPECT_EQ(g().CurrentDataRow(), 8) << "the row stays";
    const QString cNom = QString::fromLatin1(c.cCourante).mid(8);
    fm->pmCopierPPPopup();
    EXPECT_EQ(fm->miCopierPPMDImgCour->text(), QString::fromUtf8("&toutes les données de '%1'").arg(cNom));
    EXPECT_EQ(fm->miCopierPPMDMDCourImgCour->text(), QString::fromUtf8("&la donnée 'Focale' de '%1'").arg(cNom));
    // The framed thumbnail is the current image's, in the table and in
    // the chooser.
    QImage im(g().viewport()->size(), QImage::Format_RGB32);
    g().viewport()->render(&im);
    for (int k = 3; k <= g().Cols(); ++k) {
      const TtsRect r = g().CellRect(k, 1);
      if (r.IsEmpty())
        continue;
      EXPECT_EQ(QColor(im.pixel(r.Left, r.Top + r.Height() / 2)) == VersQColor(clHighlight), k == nCol) << k;
    }
    u().btChoixVig->click();
    TtsGrid& ch = *u().grChoixVig;
    QImage imCh(ch.viewport()->size(), QImage::Format_RGB32);
    ch.viewport()->render(&imCh);
    for (int n = 0; n < int(fm->lstImgVisibles.size()); ++n) {
      const QPoint cell = CelluleImageChoix(n, ch.Cols());
      const TtsRect r = ch.CellRect(cell.x(), cell.y());
      ASSERT_FALSE(r.IsEmpty());
      const bool lCadre = QColor(imCh.pixel(r.Left, r.Top + r.Height() / 2)) == VersQColor(clHighlight);
      EXPECT_EQ(lCadre, fm->ColonneImage(fm->lstImgVisibles[size_t(n)]) == nCol) << n;
    }
    fm->FermeChoixVig();
  }
}

// Alt+F, the filter label's mnemonic, gives the filter grid the focus on
// its first cell: the keys work at once, without a click first.
TEST_F(TableauMD, AltFDonneAuxFiltresLeurPremiereCellule)
{
  Ouvre();
  fm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fm.get()));
  TtsGrid& f = *u().grFiltrer;
  QTest::keyClick(fm.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), &f);
  EXPECT_EQ(f.CurrentDataCol(), 1);
  EXPECT_EQ(f.CurrentDataRow(), 1);
  QTest::keyClick(&f, Qt::Key_Down);
  EXPECT_EQ(f.CurrentDataRow(), 2);
  QTest::keyClick(&f, Qt::Key_Space);
  EXPECT_TRUE(fm->lstFiltres[1].lActif) << "Taille ticked";
  if (f.ComboDroppedDown())
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Esc never closes the table, whichever control has the focus, so the
// filters and the sort stay; in a cell editor it only takes the edit back.
// The quit button and the system's close still close it.
TEST_F(TableauMD, EchapNeFermePasLaFenetre)
{
  Ouvre();
  fm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fm.get()));
  const std::pair<const char*, QWidget*> cibles[] = {
      {"table", &g()}, {"filter grid", u().grFiltrer}, {"sort box", u().cbTrier}, {"chooser button", u().btChoixVig}};
  for (const auto& [nom, w] : cibles) {
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
      SCOPED_TRACE(nom);
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Escape, m);
      EXPECT_TRUE(fm->isVisible());
    }
  }
  ASSERT_TRUE(fm->isVisible());
  // The value of "Focale" typed, then Esc: the edit goes, the window stays.
  TtsGrid& f = *u().grFiltrer;
  f.setFocus();
  f.MoveCurrentCell(4, 5);
  f.StartCellEdit();
  ASSERT_TRUE(f.EditMode());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "50");
  EXPECT_EQ(fm->lstFiltres[4].cValeur, "50");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(f.EditMode());
  EXPECT_EQ(fm->lstFiltres[4].cValeur, "");
  EXPECT_TRUE(fm->isVisible());
  // The ways out.
  u().btQuitter->click();
  EXPECT_FALSE(fm->isVisible());
  fm->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.get()));
  EXPECT_TRUE(fm->close());
  EXPECT_FALSE(fm->isVisible());
}

// The closed sort box shows its item as the list does: in its group's text
// colour, on the highlight with the inverted colour while it has the focus,
// grey while disabled.
TEST_F(TableauMD, LaBoiteDeTriFermeeDansLaCouleurDuGroupe)
{
  TEnrParamMD p = ParamMDParDefaut();
  p.nCoulMDGeneTxt = 0x0000C0;
  p.nCoulMDEXIFTxt = 0x00A000;
  p.nCoulMDIPTCTxt = 0xC00000;
  Ouvre(1, p);
  fm->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fm.get()));
  QComboBox& cb = *u().cbTrier;
  // Whole pixels of the text's very colour.
  QFont police = cb.font();
  police.setStyleStrategy(QFont::NoAntialias);
  cb.setFont(police);
  const auto nbPixels = [&cb](TColor c) {
    const QImage im = cb.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb v = VersQColor(c).rgb();
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x)
        n += im.pixel(x, y) == v;
    return n;
  };
  struct TCas {
    int nItem;
    bool lFocus;
    bool lActif;
    TColor nTexte;        // present
    TColor nFond;         // present, or -1
  };
  const TColor clAucune = -1;
  const TCas cas[] = {
      {0, false, true, 0x0000C0, clAucune},                 // "Image": general
      {3, false, true, 0x00A000, clAucune},                 // "Appareil": EXIF
      {15, false, true, 0xC00000, clAucune},                // "Légende-Titre": IPTC
      {3, true, true, 0xFFFFFF - 0x00A000, clHighlight},    // focused: inverted on the highlight
      {3, false, false, clGrayText, clAucune},              // disabled
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nItem);
    cb.setEnabled(c.lActif);
    cb.setCurrentIndex(c.nItem);
    if (c.lFocus)
      cb.setFocus();
    else
      g().setFocus();
    ASSERT_EQ(cb.hasFocus(), c.lFocus);
    EXPECT_GT(nbPixels(c.nTexte), 0);
    if (c.nFond != clAucune) {
      EXPECT_GT(nbPixels(c.nFond), 50);
    }
    for (TColor autre : {TColor(0x0000C0), TColor(0x00A000), TColor(0xC00000)}) {
      if (autre != c.nTexte) {
        EXPECT_EQ(nbPixels(autre), 0) << std::hex << autre;
      }
    }
  }
  cb.setEnabled(true);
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
  // A folder name holding a line break stays on the chooser button's line.
  fm->cRep = QStringLiteral("/pho\ntos/");
  fm->FormActivate();
  QString cBouton = u().btChoixVig->toolTip();
  TMarkupHint hint;
  hint.TraiteTexte(false, cBouton, QRect(0, 0, 2000, 2000));
  EXPECT_EQ(cBouton, "Choisir une autre image dans /pho tos/");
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
  // Hand-edited keys: on the screen, no larger than it, no smaller than
  // the minimum.
  const struct {
    int x, y, w, h;
  } cles[] = {{0, 0, 2147483647, 2147483647}, {2147483647, -2147483647, 10, 10}, {-50, 30, 700, 500}};
  for (const auto& c : cles) {
    fm.reset();
    ini->WriteInteger("MD", "nEtatFen_TabMD", 0);
    ini->WriteInteger("MD", "nLeft_TabMD", c.x);
    ini->WriteInteger("MD", "nTop_TabMD", c.y);
    ini->WriteInteger("MD", "nWidth_TabMD", c.w);
    ini->WriteInteger("MD", "nHeight_TabMD", c.h);
    Ouvre();
    EXPECT_TRUE(test::SurSonEcran(*fm)) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  // Moved onto the screen at its size; its left is the screen's (or just
  // past it, where the window system keeps the frame on the screen).
  EXPECT_EQ(fm->geometry().size(), QSize(700, 500));
  EXPECT_EQ(fm->geometry().top(), 30);
  EXPECT_LE(fm->geometry().left(), fm->geometry().left() - fm->frameGeometry().left());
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

// The same on the camera files of the shared test data: NikonD70.jpg
// current, the Nikon cameras filtered out, then a sort by exposure.
TEST(TableauMDFichiersReels, TriApresUnFiltreQuiMasqueLImageCourante)
{
  test::TDossierTemp dossier;
  TFolderImageGrid grille;
  TListesImages listes;
  const int nIndex = test::ListeFichiersReels(dossier, grille, QStringLiteral("NikonD70.jpg"), listes);
  if (nIndex < 0)
    GTEST_SKIP() << "no shared test data";
  TfmTableauMD fm(nullptr, ParamMDParDefaut(), nullptr);
  fm.Initialise(dossier.Chemin(), grille.GetDimVig(), nIndex, listes.lstCopies);
  fm.show();
  TtsGrid& g = *fm.ui()->grMD;
  ASSERT_TRUE(test::AttendsQue([&g] { return g.CurrentDataRow() != 0; }, 5000));
  const auto image = [&](int nCol) { return listes.lstCopies[size_t(nCol - 3)].cNomFic; };
  ASSERT_TRUE(image(g.CurrentDataCol()).endsWith("/NikonD70.jpg"));
  const int nAncienne = g.CurrentDataCol();
  TEnrFiltre& f = fm.lstFiltres[3];
  ASSERT_EQ(f.nIdDonnee, 7);  // Appareil
  f.lActif = true;
  f.cOperateur = "<>";
  f.cValeur = "NIKON*";
  fm.btFiltrerClick();
  ASSERT_FALSE(g.ColVisible(nAncienne));
  fm.ui()->cbTrier->setCurrentIndex(5);
  ASSERT_EQ(fm.ui()->cbTrier->currentText(), "Vitesse");
  fm.Trie();
  int nPremiere = 3;
  while (nPremiere <= g.Cols() && !g.ColVisible(nPremiere))
    ++nPremiere;
  ASSERT_LE(nPremiere, g.Cols());
  EXPECT_EQ(g.CurrentDataCol(), nPremiere);
  EXPECT_NE(image(nAncienne), image(nPremiere)) << "the old column's image is another one";
  fm.pmCopierPPPopup();
  const QString cNom = image(nPremiere).mid(image(nPremiere).lastIndexOf('/') + 1);
  EXPECT_EQ(fm.miCopierPPMDImgCour->text(), QString::fromUtf8("&toutes les données de '%1'").arg(cNom));
  fm.close();
}

} // namespace
} // namespace lv
