// The options dialog on its own, fed the settings as a value: what it shows
// when it opens, the ranges its fields keep, the defaults button, the three
// change flags of each group, lists left without a selection, the colour
// and program choosers, its keys, and its buttons that act at once (the
// verb after every OK, the purge, the About box).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <cstdint>

#include "TestSupport.h"
#include "VerbStandIn.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_Options_fm.h"
#include "windows/Options_fm.h"

namespace lv {
namespace {

// The dialog with Qt's colour and file dialogs answered by the test.
class TfmOptionsTest : public TfmOptions {
public:
  using TfmOptions::TfmOptions;
  // Rejected when empty.
  std::function<int(QDialog&)> reponse;
  // Captions of every dialog passed to ExecDialogue, in order, so tests can check which chooser
  // opened and how it was titled.
  QStringList titres;

protected:
  // Replaces the dialog's modal run so no real window blocks the test; reponse may read or change
  // the dialog before giving its result.
  int ExecDialogue(QDialog& dlg) override
  {
    titres.append(dlg.windowTitle());
    // With no reponse the dialog counts as cancelled, which the tests use to check that Cancel
    // keeps values.
    return reponse ? reponse(dlg) : int(QDialog::Rejected);
  }
};

// Records error texts instead of showing boxes; Question always answers no and Information shows
// nothing.
class TBoites : public IBoitesMessage {
public:
  QStringList erreurs;
  void Erreur(QWidget*, const QString& cTexte) override { erreurs.append(cTexte); }
  bool Question(QWidget*, const QString&) override { return false; }
  void Information(QWidget*, const QString&, const QString&) override {}
};

// The i-th installed family, so the stored fonts are names the lists can select; an index past the
// list gives an empty name. The fixture requires two families at least, so Famille(0) and
// Famille(1) differ.
QString Famille(int i)
{
  const QStringList l = QFontDatabase::families();
  return i < l.size() ? l[i] : QString();
}

// Settings unlike the defaults everywhere.
TOptionsLV Stockees()
{
  // Starts from the struct's own values and changes every field the dialog shows, so a field it
  // fails to load or write back shows as a mismatch.
  TOptionsLV o;
  TEnrParamGrille& g = o.eParamGrille;
  g.nDimVig = 150;
  g.nNbMaxImgPrLig = 7;
  g.lLitImgRAW = false;
  g.lAdaptLargCol = true;
  g.lRechCarPCarCyclique = false;
  g.cNomPolice = Famille(0);
  g.nTaillePolice = 12;
  // Listed in the order of the first eleven entries of tCouleurs, which the tests check index by
  // index.
  TColor* grille[] = {&g.nCoulNomTypeJPEG, &g.nCoulNomTypeTIF, &g.nCoulNomTypeDNG, &g.nCoulNomTypePSD,
      &g.nCoulNomTypeAutre, &g.nCoulRepStd, &g.nCoulRepLu, &g.nCoulRepLuAvImg, &g.nCoulTraitColImpaire,
      &g.nCoulTraitColPaire, &g.nCoulSignets};
  // A distinct grey per slot: i = 0 gives 0x010101, i = 10 gives 0x0B0B0B, so a swap between any
  // two slots is caught.
  for (int i = 0; i < 11; ++i)
    *grille[i] = 0x010101 * (i + 1);
  g.nStyleStyloTraits = 3;
  TEnrParamMD& m = o.eParamMD;
  TColor* md[] = {&m.nCoulMDGeneTxt, &m.nCoulMDGeneFon, &m.nCoulMDEXIFTxt, &m.nCoulMDEXIFFon, &m.nCoulMDIPTCTxt,
      &m.nCoulMDIPTCFon, &m.nCoulMDFonChoixVig};
  // i = 0 gives 0x100000, i = 6 gives 0x700000; the dialog holds these from kPremiereCoulMD on in
  // tCouleurs.
  for (int i = 0; i < 7; ++i)
    *md[i] = 0x100000 * (i + 1);
  m.cNomPolMD = Famille(1);
  m.nTaiPolMD = 9;
  o.lSauveSignets = true;
  o.lSauveVig = false;
  o.lMsgConfQuitAppli = true;
  o.lMsgConfSupprOnglet = false;
  o.lDblClickTVRepsExplore = true;
  o.lOngletsMultiLignes = true;
  o.lSauveOnglets = true;
  // The chosen program is selected so its field and browse button open enabled.
  o.nValOuvrImg = nOuvrImgAppliChoisie;
  o.nOIOuvPleinEcranAffImgRAW = 2;
  o.cValOIAppliChoisie = QStringLiteral("/opt/visionneuse/vv");
  // The dialog keeps this colour at tCouleurs[11], after the eleven grid colours.
  o.nOIOuvPleinEcranCoulFond = 0x123456;
  return o;
}

// The defaults table as the dialog gives it; with no Tahoma on the system
// the font lists have nothing to select and the stored fonts stay.
TOptionsLV Defauts(const TOptionsLV& stockees)
{
  TOptionsLV o = OptionsParDefaut();
  // Without Tahoma the defaults button finds nothing to select in the font lists, so the lists
  // keep the stored names, and the expected values follow.
  if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
    o.eParamGrille.cNomPolice = stockees.eParamGrille.cNomPolice;
    o.eParamMD.cNomPolMD = stockees.eParamMD.cNomPolMD;
  }
  return o;
}

// Compares field by field with non-fatal checks, so every differing field is reported, not only
// the first; the colour arrays use Stockees' order and the message gives the index.
void ExpectMemes(const TOptionsLV& a, const TOptionsLV& b)
{
  const TEnrParamGrille &g = a.eParamGrille, &h = b.eParamGrille;
  EXPECT_EQ(g.nDimVig, h.nDimVig);
  EXPECT_EQ(g.nNbMaxImgPrLig, h.nNbMaxImgPrLig);
  EXPECT_EQ(g.lLitImgRAW, h.lLitImgRAW);
  EXPECT_EQ(g.lAdaptLargCol, h.lAdaptLargCol);
  EXPECT_EQ(g.lRechCarPCarCyclique, h.lRechCarPCarCyclique);
  EXPECT_EQ(g.cNomPolice, h.cNomPolice);
  EXPECT_EQ(g.nTaillePolice, h.nTaillePolice);
  const TColor cg[] = {g.nCoulNomTypeJPEG, g.nCoulNomTypeTIF, g.nCoulNomTypeDNG, g.nCoulNomTypePSD,
      g.nCoulNomTypeAutre, g.nCoulRepStd, g.nCoulRepLu, g.nCoulRepLuAvImg, g.nCoulTraitColImpaire,
      g.nCoulTraitColPaire, g.nCoulSignets};
  const TColor ch[] = {h.nCoulNomTypeJPEG, h.nCoulNomTypeTIF, h.nCoulNomTypeDNG, h.nCoulNomTypePSD,
      h.nCoulNomTypeAutre, h.nCoulRepStd, h.nCoulRepLu, h.nCoulRepLuAvImg, h.nCoulTraitColImpaire,
      h.nCoulTraitColPaire, h.nCoulSignets};
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(cg[i], ch[i]) << "grid colour " << i;
  EXPECT_EQ(g.nStyleStyloTraits, h.nStyleStyloTraits);
  const TEnrParamMD &m = a.eParamMD, &n = b.eParamMD;
  const TColor cm[] = {m.nCoulMDGeneTxt, m.nCoulMDGeneFon, m.nCoulMDEXIFTxt, m.nCoulMDEXIFFon, m.nCoulMDIPTCTxt,
      m.nCoulMDIPTCFon, m.nCoulMDFonChoixVig};
  const TColor cn[] = {n.nCoulMDGeneTxt, n.nCoulMDGeneFon, n.nCoulMDEXIFTxt, n.nCoulMDEXIFFon, n.nCoulMDIPTCTxt,
      n.nCoulMDIPTCFon, n.nCoulMDFonChoixVig};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(cm[i], cn[i]) << "metadata colour " << i;
  EXPECT_EQ(m.cNomPolMD, n.cNomPolMD);
  EXPECT_EQ(m.nTaiPolMD, n.nTaiPolMD);
  EXPECT_EQ(a.lSauveSignets, b.lSauveSignets);
  EXPECT_EQ(a.lSauveVig, b.lSauveVig);
  EXPECT_EQ(a.lMsgConfQuitAppli, b.lMsgConfQuitAppli);
  EXPECT_EQ(a.lMsgConfSupprOnglet, b.lMsgConfSupprOnglet);
  EXPECT_EQ(a.lDblClickTVRepsExplore, b.lDblClickTVRepsExplore);
  EXPECT_EQ(a.lOngletsMultiLignes, b.lOngletsMultiLignes);
  EXPECT_EQ(a.lSauveOnglets, b.lSauveOnglets);
  EXPECT_EQ(a.nValOuvrImg, b.nValOuvrImg);
  EXPECT_EQ(a.nOIOuvPleinEcranAffImgRAW, b.nOIOuvPleinEcranAffImgRAW);
  EXPECT_EQ(a.cValOIAppliChoisie, b.cValOIAppliChoisie);
  EXPECT_EQ(a.nOIOuvPleinEcranCoulFond, b.nOIOuvPleinEcranCoulFond);
}

// Fixes the defaults table value by value, negative colour values included, as stored.
TEST(OptionsParDefaut, TheTablesValues)
{
  const TOptionsLV o = OptionsParDefaut();
  const TEnrParamGrille& g = o.eParamGrille;
  EXPECT_EQ(g.nDimVig, 100);
  EXPECT_EQ(g.nNbMaxImgPrLig, 10);
  EXPECT_TRUE(g.lLitImgRAW);
  EXPECT_EQ(g.cNomPolice, QStringLiteral("Tahoma"));
  EXPECT_EQ(g.nTaillePolice, 8);
  EXPECT_EQ(g.nCoulNomTypeJPEG, -2147483640);
  EXPECT_EQ(g.nCoulNomTypeAutre, -2147483640);
  EXPECT_EQ(g.nCoulRepStd, 14737632);
  EXPECT_EQ(g.nCoulRepLu, 10551295);
  EXPECT_EQ(g.nCoulRepLuAvImg, 10551200);
  EXPECT_EQ(g.nCoulTraitColImpaire, -2147483640);
  EXPECT_EQ(g.nCoulTraitColPaire, -2147483635);
  EXPECT_EQ(g.nCoulSignets, 255);
  EXPECT_EQ(g.nStyleStyloTraits, 2);
  EXPECT_FALSE(g.lAdaptLargCol);
  EXPECT_TRUE(g.lRechCarPCarCyclique);
  EXPECT_EQ(o.nValOuvrImg, 0);
  EXPECT_EQ(o.cValOIAppliChoisie, QString());
  EXPECT_EQ(o.nOIOuvPleinEcranCoulFond, 5592405);
  EXPECT_EQ(o.nOIOuvPleinEcranAffImgRAW, 0);
  EXPECT_FALSE(o.lSauveSignets);
  EXPECT_TRUE(o.lSauveVig);
  EXPECT_FALSE(o.lMsgConfQuitAppli);
  EXPECT_TRUE(o.lMsgConfSupprOnglet);
  EXPECT_FALSE(o.lDblClickTVRepsExplore);
  EXPECT_FALSE(o.lOngletsMultiLignes);
  EXPECT_FALSE(o.lSauveOnglets);
  const TEnrParamMD& m = o.eParamMD;
  EXPECT_EQ(m.nCoulMDGeneTxt, 0);
  EXPECT_EQ(m.nCoulMDGeneFon, -2147483643);
  EXPECT_EQ(m.nCoulMDEXIFTxt, 32768);
  EXPECT_EQ(m.nCoulMDEXIFFon, 14745568);
  EXPECT_EQ(m.nCoulMDIPTCTxt, 16711680);
  EXPECT_EQ(m.nCoulMDIPTCFon, 16769248);
  EXPECT_EQ(m.nCoulMDFonChoixVig, 10539263);
  EXPECT_EQ(m.cNomPolMD, QStringLiteral("Tahoma"));
  EXPECT_EQ(m.nTaiPolMD, 8);
}

// Each test routes message boxes to a recorder and the file manager's verbs to memory, and gets a
// fresh temporary folder for the thumbnail cache.
class OptionsDialog : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp keeps the test body from running, since the font tests need two
    // different family names.
    ASSERT_GE(QFontDatabase::families().size(), 2) << "two font families at least";
    // TearDown puts null back, so no later code reaches this fixture's recorder after it is
    // destroyed.
    DefinitBoitesMessage(&boites);
  }
  void TearDown() override { DefinitBoitesMessage(nullptr); }

  // A dialog on o, shown as the main window shows it.
  std::unique_ptr<TfmOptionsTest> Ouvre(const TOptionsLV& o)
  {
    // The "Vignettes/" folder under the cache is never created, which the purge test relies on.
    auto fm = std::make_unique<TfmOptionsTest>(nullptr, o, cache.Chemin() + QStringLiteral("Vignettes/"));
    fm->show();
    // Lets the show events run so focus and layout are settled before the test looks at them.
    QApplication::processEvents();
    return fm;
  }

  // What OK writes into the settings the dialog was opened on.
  static TOptionsLV Applique(TfmOptions& fm, const TOptionsLV& o)
  {
    // Works on a copy so the caller's settings stay as opened; AppliqueOptions also sets the
    // change flags and the verb, which the tests read afterwards.
    TOptionsLV r = o;
    fm.AppliqueOptions(r);
    return r;
  }

  // Present for every test, so each OK's verb work lands in memory rather than on the desktop.
  test::TVerbesEnMemoire verbes;
  test::TDossierTemp cache;
  TBoites boites;
};

TEST_F(OptionsDialog, OpensOnAppearanceWithEverySettingLoaded)
{
  // Both halves present, so the verb box should open ticked.
  verbes.verbes = {TObjetsVerbe::Dossiers, TObjetsVerbe::Lecteurs};
  const TOptionsLV o = Stockees();
  auto fm = Ouvre(o);
  Ui::TfmOptions& u = *fm->ui();
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Options"));
  EXPECT_EQ(fm->size(), QSize(376, 566));
  // The dialog opens on its first page and first tab, whatever was used last.
  EXPECT_EQ(u.pcOptions->currentWidget(), u.tsLorv);
  EXPECT_EQ(u.pcLorv->currentWidget(), u.tsLVApparence);
  EXPECT_EQ(fm->focusWidget(), u.edDimVig);

  EXPECT_EQ(u.edDimVig->value(), 150);
  EXPECT_EQ(u.edNbMaxImgPrLig->value(), 7);
  EXPECT_FALSE(u.cbLitImgRAW->isChecked());
  EXPECT_EQ(u.cbNomPolice->count(), QFontDatabase::families().size());
  EXPECT_EQ(u.cbNomPolice->currentText(), Famille(0));
  EXPECT_EQ(u.cbTaillePolice->currentText(), QStringLiteral("12"));
  // Slots 0 to 10 hold the grid colours as Stockees set them; slot 11 holds the full-screen
  // background.
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(fm->tCouleurs[size_t(i)], 0x010101 * (i + 1)) << i;
  EXPECT_EQ(fm->tCouleurs[11], 0x123456);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(fm->tCouleurs[size_t(kPremiereCoulMD + i)], 0x100000 * (i + 1)) << i;
  EXPECT_EQ(u.lbCouleurs->currentRow(), 0);
  EXPECT_EQ(u.lbCoulMD->currentRow(), 0);
  // The list index is the stored style itself, here 3.
  EXPECT_EQ(u.cbStyleStyloTraits->currentIndex(), 3);
  EXPECT_TRUE(u.cbAdaptLargCol->isChecked());

  // The chosen program: its field and button can be used, the raw choice
  // of the full-screen viewer cannot.
  EXPECT_TRUE(u.rbOIOuvAvecAppliChoisie->isChecked());
  EXPECT_TRUE(u.edOIOuvAvecAppliChoisie->isEnabled());
  EXPECT_TRUE(u.btOIOuvAvecAppliChoisie->isEnabled());
  EXPECT_FALSE(u.cbOIOuvPleinEcranAffImgRAW->isEnabled());
  EXPECT_FALSE(u.stOIOuvPleinEcranAffImgRAW->isEnabled());
  EXPECT_EQ(u.edOIOuvAvecAppliChoisie->text(), QStringLiteral("/opt/visionneuse/vv"));
  EXPECT_EQ(u.edOIOuvAvecAppliChoisie->toolTip(), QStringLiteral("/opt/visionneuse/vv"));
  // The RAW choice is stored as the list index, here 2.
  EXPECT_EQ(u.cbOIOuvPleinEcranAffImgRAW->currentIndex(), 2);
  EXPECT_TRUE(u.cbSauveSignets->isChecked());
  EXPECT_EQ(u.cbRechCarPCarCyclique->text(),
      QStringLiteral("Recherche &caractère par caractère :\nrecommencer du haut en cas d'échec"));
  EXPECT_FALSE(u.cbRechCarPCarCyclique->isChecked());
  EXPECT_FALSE(u.cbSauveVig->isChecked());
  // The purge date is not a setting: it opens on today.
  EXPECT_EQ(u.dtSupprVigAnt->date(), QDate::currentDate());

  // Ticked because both folders and drives have the verb in the store.
  EXPECT_TRUE(u.cbOptDansExplWIN->isChecked());
  EXPECT_TRUE(u.cbMsgConfQuitAppli->isChecked());
  EXPECT_FALSE(u.cbMsgConfSupprOnglet->isChecked());
  EXPECT_TRUE(u.cbDblClickTVRepsExplore->isChecked());
  EXPECT_TRUE(u.cbOngletsMultiLignes->isChecked());
  EXPECT_TRUE(u.cbSauveOnglets->isChecked());
  EXPECT_EQ(u.cbNomPolMD->currentText(), Famille(1));
  EXPECT_EQ(u.cbTaiPolMD->currentText(), QStringLiteral("9"));

  // OK without a change gives back what was stored.
  ExpectMemes(Applique(*fm, o), o);
  // No change leaves all three flags down.
  EXPECT_FALSE(fm->lModifGrilles || fm->lModifPolice || fm->lModifCoulMD);
}

TEST_F(OptionsDialog, ListsAndRows)
{
  auto fm = Ouvre(Stockees());
  Ui::TfmOptions& u = *fm->ui();
  // The texts of a combo box's entries, in order.
  auto items = [](const QComboBox& cb) {
    QStringList l;
    for (int i = 0; i < cb.count(); ++i)
      l << cb.itemText(i);
    return l;
  };
  EXPECT_EQ(items(*u.cbTaillePolice),
      QStringList({"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}));
  EXPECT_EQ(items(*u.cbTaiPolMD), QStringList({"6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(items(*u.cbStyleStyloTraits), QStringList({"Solides", "Tirets", "Points", "Tiret + Point",
                                              "Tiret + Point + Point", "Aucun"}));
  EXPECT_EQ(items(*u.cbOIOuvPleinEcranAffImgRAW),
      QStringList({"afficher les images JPEG incluses", "afficher les vignettes incluses",
          "ne pas afficher les images RAW"}));
  EXPECT_EQ(items(*u.cbNomPolMD), items(*u.cbNomPolice));
  ASSERT_EQ(u.lbCouleurs->count(), 12);
  ASSERT_EQ(u.lbCoulMD->count(), 7);
  EXPECT_EQ(u.lbCouleurs->item(4)->text(), QStringLiteral("nom des images autres (CR2, NEF, ...)"));
  EXPECT_EQ(u.lbCouleurs->item(11)->text(), QStringLiteral("fond pour l'affichage en plein ecran"));
  EXPECT_EQ(u.lbCoulMD->item(5)->text(), QStringLiteral("données IPTC  : fond (tableau)"));
  EXPECT_EQ(u.lbCoulMD->item(6)->text(), QStringLiteral("sélection d'une image : fond (tableau)"));
  // Each colour row is 16 pixels high.
  EXPECT_EQ(u.lbCouleurs->sizeHintForRow(0), 16);
}

TEST_F(OptionsDialog, FieldsKeepTheirRanges)
{
  {
    auto fm = Ouvre(Stockees());
    Ui::TfmOptions& u = *fm->ui();
    EXPECT_EQ(u.edDimVig->minimum(), 40);
    EXPECT_EQ(u.edDimVig->maximum(), 200);
    EXPECT_EQ(u.edDimVig->singleStep(), 10);
    EXPECT_EQ(u.edNbMaxImgPrLig->minimum(), 2);
    EXPECT_EQ(u.edNbMaxImgPrLig->maximum(), 32);
    EXPECT_EQ(u.edNbMaxImgPrLig->singleStep(), 1);
    // The same ranges as the reading of the settings file keeps.
    EXPECT_EQ(u.edDimVig->minimum(), kBornesOptions.nDimVig.nMin);
    EXPECT_EQ(u.edDimVig->maximum(), kBornesOptions.nDimVig.nMax);
    EXPECT_EQ(u.edNbMaxImgPrLig->minimum(), kBornesOptions.nNbMaxImgPrLig.nMin);
    EXPECT_EQ(u.edNbMaxImgPrLig->maximum(), kBornesOptions.nNbMaxImgPrLig.nMax);
  }
  // What is typed is stored as it is within the range, else as the nearest
  // bound: never as the digits that happened to fit.
  struct Cas {
    const char* tape;
    int nDimVig;
    int nNbMax;
  } cas[] = {
      {"120", 120, 32},   // within the thumbnail range, past the other
      {"12", 40, 12},     // below the thumbnail range: its minimum
      {"5", 40, 5},
      {"500", 200, 32},   // past both maximums: the maximums
      {"33", 40, 32},
      {"999999999999", 200, 32},
      {"1", 40, 2},       // below both: the minimums
      {"abc", 40, 2},     // no number at all: the minimum
      {"", 40, 2},
  };
  // Each case runs twice: once with the focus moved away, which makes the spin box take its text,
  // and once relying on OK alone, which must take text still being edited.
  for (const bool lPerteFocus : {false, true}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.tape);
      SCOPED_TRACE(lPerteFocus ? "taken when the focus leaves the field" : "taken by OK");
      auto fm = Ouvre(Stockees());
      Ui::TfmOptions& u = *fm->ui();
      // The same text goes into both fields, so one case checks both ranges: "120" fits 40–200 but
      // passes 2–32, giving 120 and 32.
      for (QSpinBox* ed : {u.edDimVig, u.edNbMaxImgPrLig}) {
        ed->setFocus();
        // selectAll and Delete empty the field, so the typed text is all it holds.
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Delete);
        QTest::keyClicks(ed, QString::fromLatin1(c.tape));
        if (lPerteFocus)
          u.cbLitImgRAW->setFocus();
      }
      if (lPerteFocus) {
        EXPECT_EQ(u.edDimVig->value(), c.nDimVig);
        EXPECT_EQ(u.edNbMaxImgPrLig->value(), c.nNbMax);
      }
      // Applique reads the fields even when editing has not ended, which is the OK-only case.
      const TOptionsLV r = Applique(*fm, Stockees());
      EXPECT_EQ(r.eParamGrille.nDimVig, c.nDimVig);
      EXPECT_EQ(r.eParamGrille.nNbMaxImgPrLig, c.nNbMax);
    }
  }
  // A hand-edited value outside the range comes into it.
  TOptionsLV o = Stockees();
  // Both outside the ranges: 0 is raised to the minimum 40, 99 lowered to the maximum 32.
  o.eParamGrille.nDimVig = 0;
  o.eParamGrille.nNbMaxImgPrLig = 99;
  auto fm = Ouvre(o);
  EXPECT_EQ(fm->ui()->edDimVig->value(), 40);
  EXPECT_EQ(fm->ui()->edNbMaxImgPrLig->value(), 32);
  // Steps of 10 from the keyboard.
  fm->ui()->edDimVig->setFocus();
  // From 40 with a step of 10, one Up gives 50.
  QTest::keyClick(fm->ui()->edDimVig, Qt::Key_Up);
  EXPECT_EQ(fm->ui()->edDimVig->value(), 50);
}

TEST_F(OptionsDialog, DefaultsButtonRestoresTheTable)
{
  verbes.verbes = {TObjetsVerbe::Dossiers, TObjetsVerbe::Lecteurs};
  const TOptionsLV o = Stockees();
  auto fm = Ouvre(o);
  Ui::TfmOptions& u = *fm->ui();
  // With row 2 selected, the metadata button must show row 2's default colour, which shows its
  // icon follows the selected row after the reset.
  u.lbCoulMD->setCurrentRow(2);
  u.btValDef->click();
  // Nothing is applied before OK.
  EXPECT_EQ(o.eParamGrille.nDimVig, 150);
  // The defaults untick the verb box even though both halves of the verb were present.
  EXPECT_FALSE(u.cbOptDansExplWIN->isChecked());
  EXPECT_TRUE(u.rbOIOuvAvecAppliAssoc->isChecked());
  EXPECT_FALSE(u.edOIOuvAvecAppliChoisie->isEnabled());
  // The program's hint stays as it was.
  EXPECT_EQ(u.edOIOuvAvecAppliChoisie->toolTip(), QStringLiteral("/opt/visionneuse/vv"));
  // The colour buttons show their selected rows' new colours.
  const QImage glypheMD = u.btChangeCoulMD->icon().pixmap(16, 16).toImage();
  // The centre pixel shows the colour and the corner pixel the glyph's black frame.
  EXPECT_EQ(glypheMD.pixelColor(8, 8), VersQColor(kParamDefaut.nCoulMDEXIFTxt));
  EXPECT_EQ(glypheMD.pixelColor(0, 0), QColor(Qt::black));
  const QImage glyphe = u.btChangeCouleur->icon().pixmap(16, 16).toImage();
  // The grid list is still on row 0, whose default colour the button must show.
  EXPECT_EQ(glyphe.pixelColor(8, 8), VersQColor(clWindowText));

  const TOptionsLV r = Applique(*fm, o);
  ExpectMemes(r, Defauts(o));
  // The defaults differ from what was stored in every group.
  EXPECT_TRUE(fm->lModifGrilles);
  EXPECT_TRUE(fm->lModifPolice);
  EXPECT_TRUE(fm->lModifCoulMD);
  // And the verb box's default, unticked, removes the verb.
  EXPECT_TRUE(verbes.verbes.empty());
}

TEST_F(OptionsDialog, EachChangeRaisesItsGroupsFlagOnly)
{
  struct Cas {
    const char* nom;
    std::function<void(TfmOptions&)> change;
    bool lGrilles, lPolice, lCoulMD;
  };
  // Flips the blue byte of slot i, e.g. 0x010101 ^ 0x0000FF = 0x0101FE, so the value always
  // changes.
  auto couleur = [](int i) { return [i](TfmOptions& fm) { fm.tCouleurs[size_t(i)] ^= 0x0000FF; }; };
  // Grid colours 0 to 10 raise the grid flag, slot 11 raises nothing, and the metadata text
  // colours 12, 14 and 16 raise the metadata flag while backgrounds 13, 15, 17 and 18 raise
  // nothing.
  std::vector<Cas> cas = {
      {"nothing", [](TfmOptions&) {}, false, false, false},
      {"JPEG names", couleur(0), true, false, false},
      {"bookmarks", couleur(10), true, false, false},
      {"full-screen background", couleur(11), false, false, false},
      {"general text", couleur(12), false, false, true},
      {"general background", couleur(13), false, false, false},
      {"EXIF text", couleur(14), false, false, true},
      {"EXIF background", couleur(15), false, false, false},
      {"IPTC text", couleur(16), false, false, true},
      {"IPTC background", couleur(17), false, false, false},
      {"chooser background", couleur(18), false, false, false},
      {"line style", [](TfmOptions& fm) { fm.ui()->cbStyleStyloTraits->setCurrentIndex(5); }, true, false, false},
      {"column fitting", [](TfmOptions& fm) { fm.ui()->cbAdaptLargCol->setChecked(false); }, true, false, false},
      {"wrap-around search", [](TfmOptions& fm) { fm.ui()->cbRechCarPCarCyclique->setChecked(true); }, true, false,
          false},
      {"font name", [](TfmOptions& fm) { fm.ui()->cbNomPolice->setCurrentText(Famille(1)); }, false, true, false},
      {"font size", [](TfmOptions& fm) { fm.ui()->cbTaillePolice->setCurrentText(QStringLiteral("13")); }, false,
          true, false},
      // What reaches a grid only when it next explores a folder, and what
      // only the table and the viewer read, raises nothing.
      {"thumbnail size", [](TfmOptions& fm) { fm.ui()->edDimVig->setValue(60); }, false, false, false},
      {"images per row", [](TfmOptions& fm) { fm.ui()->edNbMaxImgPrLig->setValue(3); }, false, false, false},
      {"raw listing", [](TfmOptions& fm) { fm.ui()->cbLitImgRAW->setChecked(true); }, false, false, false},
      {"cache", [](TfmOptions& fm) { fm.ui()->cbSauveVig->setChecked(true); }, false, false, false},
      {"table font", [](TfmOptions& fm) { fm.ui()->cbNomPolMD->setCurrentText(Famille(0)); }, false, false, false},
      {"table size", [](TfmOptions& fm) { fm.ui()->cbTaiPolMD->setCurrentText(QStringLiteral("6")); }, false, false,
          false},
      {"colour, style and font together",
          [](TfmOptions& fm) {
            // One grid colour, one metadata text colour and a font size, so all three flags rise
            // at once.
            fm.tCouleurs[3] = 0;
            fm.tCouleurs[16] = 0;
            fm.ui()->cbTaillePolice->setCurrentText(QStringLiteral("6"));
          },
          true, true, true},
  };
  // A new dialog per case on the same stored settings, so flags cannot carry from one case to the
  // next.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TOptionsLV o = Stockees();
    auto fm = Ouvre(o);
    c.change(*fm);
    // The result is not checked here: Applique is called for the flags it sets.
    const TOptionsLV r = Applique(*fm, o);
    EXPECT_EQ(fm->lModifGrilles, c.lGrilles);
    EXPECT_EQ(fm->lModifPolice, c.lPolice);
    EXPECT_EQ(fm->lModifCoulMD, c.lCoulMD);
  }
}

TEST_F(OptionsDialog, ChangesAreWrittenIntoTheSettings)
{
  const TOptionsLV o = Stockees();
  auto fm = Ouvre(o);
  Ui::TfmOptions& u = *fm->ui();
  // Slot 1 is the TIF names, slot 11 the full-screen background, slot 18 the chooser background;
  // each must land in its own field.
  fm->tCouleurs[1] = 0x0A0B0C;
  fm->tCouleurs[11] = 0x0D0E0F;
  fm->tCouleurs[18] = 0x111213;
  u.cbStyleStyloTraits->setCurrentIndex(0);
  // The nothing-to-do button, which the result must give as nOuvrImgRien.
  u.rbOINeRienFaire->setChecked(true);
  u.cbOIOuvPleinEcranAffImgRAW->setCurrentIndex(1);
  u.cbOngletsMultiLignes->setChecked(false);
  u.cbTaiPolMD->setCurrentText(QStringLiteral("11"));
  const TOptionsLV r = Applique(*fm, o);
  EXPECT_EQ(r.eParamGrille.nCoulNomTypeTIF, 0x0A0B0C);
  EXPECT_EQ(r.nOIOuvPleinEcranCoulFond, 0x0D0E0F);
  EXPECT_EQ(r.eParamMD.nCoulMDFonChoixVig, 0x111213);
  EXPECT_EQ(r.eParamGrille.nStyleStyloTraits, 0);
  EXPECT_EQ(r.nValOuvrImg, nOuvrImgRien);
  EXPECT_EQ(r.nOIOuvPleinEcranAffImgRAW, 1);
  EXPECT_FALSE(r.lOngletsMultiLignes);
  EXPECT_EQ(r.eParamMD.nTaiPolMD, 11);
  // The program's path is kept whatever opens images.
  EXPECT_EQ(r.cValOIAppliChoisie, QStringLiteral("/opt/visionneuse/vv"));
}

TEST_F(OptionsDialog, AListWithoutASelectionKeepsTheStoredValue)
{
  TOptionsLV o = Stockees();
  o.eParamGrille.cNomPolice = QStringLiteral("Police Absente Du Systeme");
  o.eParamGrille.nTaillePolice = 20;
  // Index 6 is past the six styles, so the list selects nothing.
  o.eParamGrille.nStyleStyloTraits = 6; // inside frame: not offered
  o.eParamMD.cNomPolMD = QStringLiteral("Autre Police Absente");
  o.eParamMD.nTaiPolMD = 14;
  // Index 7 is past the three RAW entries.
  o.nOIOuvPleinEcranAffImgRAW = 7;
  // Values matching no button, the most negative int included, so no button is checked whatever
  // the value.
  for (const int nValOuvrImg : {9, -1, INT32_MIN}) {
    SCOPED_TRACE(nValOuvrImg);
    o.nValOuvrImg = nValOuvrImg;
    auto fm = Ouvre(o);
    Ui::TfmOptions& u = *fm->ui();
    for (QComboBox* cb : std::initializer_list<QComboBox*>{u.cbNomPolice, u.cbTaillePolice, u.cbStyleStyloTraits, u.cbNomPolMD, u.cbTaiPolMD,
             u.cbOIOuvPleinEcranAffImgRAW})
      EXPECT_EQ(cb->currentIndex(), -1) << cb->objectName().toStdString();
    for (QRadioButton* rb : {u.rbOIOuvAvecAppliAssoc, u.rbOIOuvAvecAppliChoisie, u.rbOINeRienFaire, u.rbOIOuvPleinEcran})
      EXPECT_FALSE(rb->isChecked());
    const TOptionsLV r = Applique(*fm, o);
    // What opens an image has no such freedom: with no button checked, OK
    // chooses the last one, the full-screen viewer.
    TOptionsLV attendu = o;
    attendu.nValOuvrImg = nOuvrImgPleinEcran;
    ExpectMemes(r, attendu);
    // Lists with nothing selected keep the stored values, so no flag rises.
    EXPECT_FALSE(fm->lModifGrilles);
    EXPECT_FALSE(fm->lModifPolice);
    EXPECT_FALSE(fm->lModifCoulMD);
  }
}

// The program's browse button shows its folder on the button's own ground:
// no square of the bitmap's key colour around it.
TEST_F(OptionsDialog, TheProgramBrowseButtonsGlyphHasATransparentGround)
{
  auto fm = Ouvre(Stockees());
  const QIcon icone = fm->ui()->btOIOuvAvecAppliChoisie->icon();
  ASSERT_FALSE(icone.isNull());
  for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
    // Converted to ARGB32 so the alpha can be read whatever format the pixmap has.
    const QImage img = icone.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(16, 16));
    // Both corners must be fully transparent.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << int(mode);
    EXPECT_EQ(qAlpha(img.pixel(15, 15)), 0) << int(mode);
    // Counts visible pixels close to magenta (red and blue above 200, green below 60); none may
    // remain in any mode.
    int nMagenta = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        nMagenta += qAlpha(img.pixel(x, y)) > 0 && qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 60 &&
                    qBlue(img.pixel(x, y)) > 200;
    EXPECT_EQ(nMagenta, 0) << int(mode);
  }
}

// The font lists drop 20 names, the style's pop-up notwithstanding (Fusion
// opens a drop-down list's pop-up as tall as the screen allows), with a
// scroll bar for the others.
TEST_F(OptionsDialog, TheFontListsDropTwentyNames)
{
  auto fm = Ouvre(Stockees());
  Ui::TfmOptions& u = *fm->ui();
  for (QComboBox* cb : {static_cast<QComboBox*>(u.cbNomPolice), u.cbNomPolMD}) {
    SCOPED_TRACE(cb->objectName().toStdString());
    EXPECT_EQ(cb->maxVisibleItems(), 20);
    // More names than 20, whatever the system has.
    for (int i = 0; i < 40; ++i)
      cb->addItem(QStringLiteral("Police %1").arg(i));
    cb->showPopup();
    QAbstractItemView* v = cb->view();
    // The pop-up may show after the call returns, so the test waits up to 5 seconds for it.
    ASSERT_TRUE(test::AttendsQue([v] { return v->isVisible(); }, 5000));
    const int nHautLigne = v->sizeHintForRow(0);
    ASSERT_GT(nHautLigne, 0);
    // Viewport height over row height, e.g. 320 px over 16 px gives 20; integer division ignores
    // part of a row.
    EXPECT_EQ(v->viewport()->height() / nHautLigne, 20);
    // A scroll bar shows that more names follow.
    EXPECT_TRUE(v->verticalScrollBar()->isVisible());
    EXPECT_GT(v->verticalScrollBar()->maximum(), 0);
    // Below the field, not laid over it.
    EXPECT_GE(v->window()->geometry().top(), cb->mapToGlobal(QPoint(0, cb->height())).y() - 1);
    cb->hidePopup();
  }
}

TEST_F(OptionsDialog, AFontNameDifferingInCaseOnlyIsSelectedAndRaisesTheFontFlag)
{
  TOptionsLV o = Stockees();
  const QString cVrai = Famille(0);
  // The upper-case form, or the lower-case one when the name is already upper-case; ASSERT_NE
  // stops the test for a name with no letters that change case.
  o.eParamGrille.cNomPolice = cVrai.toUpper() == cVrai ? cVrai.toLower() : cVrai.toUpper();
  ASSERT_NE(o.eParamGrille.cNomPolice, cVrai);
  auto fm = Ouvre(o);
  EXPECT_EQ(fm->ui()->cbNomPolice->currentText(), cVrai);
  const TOptionsLV r = Applique(*fm, o);
  // OK writes the system's spelling over the stored one, so the font flag rises while the grid
  // flag stays down.
  EXPECT_TRUE(fm->lModifPolice);
  EXPECT_FALSE(fm->lModifGrilles);
  EXPECT_EQ(r.eParamGrille.cNomPolice, cVrai);
}

TEST_F(OptionsDialog, EveryOkSetsTheVerbAsItsBoxSays)
{
  // Absent and left unticked: removed again all the same, folders first.
  {
    auto fm = Ouvre(Stockees());
    EXPECT_FALSE(fm->ui()->cbOptDansExplWIN->isChecked());
    // The result is dropped: only the verb calls matter here.
    Applique(*fm, Stockees());
    // Removal is asked even though the store held nothing.
    EXPECT_EQ(verbes.appels, QStringList({"Supprime Dossiers", "Supprime Lecteurs"}));
  }
  verbes.appels.clear();
  // Ticked: added for folders and drives.
  {
    auto fm = Ouvre(Stockees());
    fm->ui()->cbOptDansExplWIN->setChecked(true);
    Applique(*fm, Stockees());
    EXPECT_EQ(verbes.appels, QStringList({"Ajoute Dossiers", "Ajoute Lecteurs"}));
  }
  verbes.appels.clear();
  // Present for folders only: the box shows it absent, and OK removes it.
  verbes.verbes = {TObjetsVerbe::Dossiers};
  {
    auto fm = Ouvre(Stockees());
    EXPECT_FALSE(fm->ui()->cbOptDansExplWIN->isChecked());
    Applique(*fm, Stockees());
    // With only the folders' half present the box opened unticked, so OK removed that half.
    EXPECT_TRUE(verbes.verbes.empty());
  }
  // Refused: an error box says why, and no half of the verb is left.
  verbes.appels.clear();
  verbes.verbes = {TObjetsVerbe::Lecteurs};
  // From here every Ajoute fails with this reason.
  verbes.cRefus = QStringLiteral("L'option n'a pas été ajoutée.");
  {
    auto fm = Ouvre(Stockees());
    fm->ui()->cbOptDansExplWIN->setChecked(true);
    Applique(*fm, Stockees());
    EXPECT_EQ(boites.erreurs, QStringList{verbes.cRefus});
    // The folders' add is refused, then both halves are removed, the drives' one included, though
    // it was present before.
    EXPECT_EQ(verbes.appels, QStringList({"Ajoute Dossiers", "Supprime Dossiers", "Supprime Lecteurs"}));
    EXPECT_TRUE(verbes.verbes.empty());
  }
  verbes.cRefus.clear();
  boites.erreurs.clear();
  // Cancel touches nothing: the verb is set only by AppliqueOptions.
  verbes.appels.clear();
  {
    auto fm = Ouvre(Stockees());
    fm->ui()->cbOptDansExplWIN->setChecked(true);
    fm->ui()->btAnnuler->click();
    // Cancel closes the dialog rejected without going through AppliqueOptions.
    EXPECT_EQ(fm->result(), QDialog::Rejected);
  }
  EXPECT_TRUE(verbes.appels.isEmpty());
}

TEST_F(OptionsDialog, ColourDialogIsCaptionedWithTheRowAndCancelChangesNothing)
{
  auto fm = Ouvre(Stockees());
  Ui::TfmOptions& u = *fm->ui();
  u.lbCouleurs->setCurrentRow(1);
  // The colour dialog opens on the selected row's colour: row 1 holds 0x020202 from Stockees.
  fm->reponse = [](QDialog& dlg) {
    auto& cd = dynamic_cast<QColorDialog&>(dlg);
    EXPECT_EQ(cd.currentColor(), VersQColor(0x020202));
    cd.setCurrentColor(QColor(10, 20, 30));
    return int(QDialog::Accepted);
  };
  u.btChangeCouleur->click();
  // The caption names the selected row's text in quotes.
  EXPECT_EQ(fm->titres, QStringList{QStringLiteral("Couleur de \"nom des images TIF\"")});
  EXPECT_EQ(fm->tCouleurs[1], DepuisQColor(QColor(10, 20, 30)));
  // The button's glyph follows the accepted colour at once.
  EXPECT_EQ(u.btChangeCouleur->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(10, 20, 30));

  // A double-click on a row opens it too; Cancel keeps the colour.
  fm->reponse = [](QDialog& dlg) {
    static_cast<QColorDialog&>(dlg).setCurrentColor(Qt::red);
    return int(QDialog::Rejected);
  };
  u.lbCouleurs->setCurrentRow(11);
  // Emits the signal directly, as a double-click on row 11 would.
  emit u.lbCouleurs->itemDoubleClicked(u.lbCouleurs->item(11));
  EXPECT_EQ(fm->titres.last(), QStringLiteral("Couleur de \"fond pour l'affichage en plein ecran\""));
  // The dialog was rejected, so the red set in it is dropped.
  EXPECT_EQ(fm->tCouleurs[11], 0x123456);

  // From the page "Général", the metadata rows.
  u.pcOptions->setCurrentWidget(u.tsGeneral);
  u.lbCoulMD->setCurrentRow(5);
  fm->reponse = [](QDialog& dlg) {
    static_cast<QColorDialog&>(dlg).setCurrentColor(QColor(1, 2, 3));
    return int(QDialog::Accepted);
  };
  u.btChangeCoulMD->click();
  EXPECT_EQ(fm->titres.last(), QStringLiteral("Couleur de \"données IPTC  : fond (tableau)\""));
  // Metadata row 5 is stored at kPremiereCoulMD + 5 in tCouleurs.
  EXPECT_EQ(fm->tCouleurs[size_t(kPremiereCoulMD + 5)], DepuisQColor(QColor(1, 2, 3)));
}

TEST_F(OptionsDialog, ChoosingTheProgramByHandAndThroughTheFileDialog)
{
  TOptionsLV o = Stockees();
  o.nValOuvrImg = nOuvrImgRien;
  // CreeDossier returns with a trailing '/', so "ancien" is a name inside "outils/", and one that
  // does not exist.
  const QString cOutils = cache.CreeDossier(QStringLiteral("outils"));
  o.cValOIAppliChoisie = cOutils + QStringLiteral("ancien");
  auto fm = Ouvre(o);
  Ui::TfmOptions& u = *fm->ui();
  // The nothing-to-do choice leaves the program's field disabled.
  EXPECT_FALSE(u.edOIOuvAvecAppliChoisie->isEnabled());
  u.pcLorv->setCurrentWidget(u.tsLVDivers);
  QApplication::processEvents();
  u.rbOIOuvAvecAppliChoisie->click();
  EXPECT_TRUE(u.edOIOuvAvecAppliChoisie->isEnabled());
  // Choosing the program's button moves the focus to its field.
  EXPECT_EQ(fm->focusWidget(), u.edOIOuvAvecAppliChoisie);
  u.rbOIOuvPleinEcran->click();
  EXPECT_FALSE(u.edOIOuvAvecAppliChoisie->isEnabled());
  EXPECT_TRUE(u.cbOIOuvPleinEcranAffImgRAW->isEnabled());
  u.rbOIOuvAvecAppliChoisie->click();

  const QString cProgramme = cache.Ecrit(QStringLiteral("outils/mon visionneur"), "#!/bin/sh\n");
  fm->reponse = [&](QDialog& dlg) {
    auto& fd = dynamic_cast<QFileDialog&>(dlg);
    EXPECT_EQ(fd.fileMode(), QFileDialog::ExistingFile);
    // The file dialog opens in the folder of the current path, even though the file itself is
    // missing.
    EXPECT_EQ(fd.directory().absolutePath() + QLatin1Char('/'), cOutils);
    fd.selectFile(cProgramme);
    return int(QDialog::Accepted);
  };
  u.btOIOuvAvecAppliChoisie->click();
  EXPECT_EQ(fm->titres, QStringList{QStringLiteral("Choix de l'application servant à ouvrir les images")});
  EXPECT_EQ(u.edOIOuvAvecAppliChoisie->text(), cProgramme);
  EXPECT_EQ(u.edOIOuvAvecAppliChoisie->toolTip(), cProgramme);
  // Cancel keeps the text.
  fm->reponse = {};
  u.btOIOuvAvecAppliChoisie->click();
  EXPECT_EQ(u.edOIOuvAvecAppliChoisie->text(), cProgramme);
  const TOptionsLV r = Applique(*fm, o);
  EXPECT_EQ(r.nValOuvrImg, nOuvrImgAppliChoisie);
  EXPECT_EQ(r.cValOIAppliChoisie, cProgramme);
}

TEST_F(OptionsDialog, EnterAcceptsAndEscapeCancelsFromAnyControl)
{
  struct Cas {
    const char* nom;
    Qt::Key touche;
    QDialog::DialogCode resultat;
  } cas[] = {{"Enter", Qt::Key_Return, QDialog::Accepted}, {"Esc", Qt::Key_Escape, QDialog::Rejected}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    auto fm = Ouvre(Stockees());
    Ui::TfmOptions& u = *fm->ui();
    u.pcLorv->setCurrentWidget(u.tsLVDivers);
    QApplication::processEvents();
    u.edOIOuvAvecAppliChoisie->setFocus();
    // From the line edit, Return accepts and Escape rejects; either way the dialog is hidden.
    QTest::keyClick(u.edOIOuvAvecAppliChoisie, c.touche);
    EXPECT_EQ(fm->result(), c.resultat);
    EXPECT_FALSE(fm->isVisible());
  }
  // Enter on another button still accepts: the form sees the key first.
  auto fm = Ouvre(Stockees());
  fm->ui()->btAPropos->setFocus();
  int nAPropos = 0;
  // MontreAPropos is replaced so its calls can be counted without opening the box.
  fm->MontreAPropos = [&](QWidget*) { ++nAPropos; };
  QTest::keyClick(fm->ui()->btAPropos, Qt::Key_Return);
  EXPECT_EQ(fm->result(), QDialog::Accepted);
  // Return accepted the form instead of pressing the About button that had the focus.
  EXPECT_EQ(nAPropos, 0);
}

TEST_F(OptionsDialog, AboutAndPurgeActAtOnce)
{
  auto fm = Ouvre(Stockees());
  QWidget* proprietaire = nullptr;
  fm->MontreAPropos = [&](QWidget* w) { proprietaire = w; };
  fm->ui()->btAPropos->click();
  // The About box is given the dialog as its owner, and the dialog stays open.
  EXPECT_EQ(proprietaire, fm.get());
  EXPECT_TRUE(fm->isVisible());

  // The cache folder given at creation has never been made: nothing to purge.
  fm->ui()->btSupprVigAnt->click();
  // The cache folder is missing, so the purge reports that there is nothing to delete.
  EXPECT_EQ(boites.erreurs, QStringList{QStringLiteral("Aucune vignette à supprimer.")});
  EXPECT_TRUE(fm->isVisible());
}

TEST_F(OptionsDialog, AProgramPathHoldingHintMarkUpShowsAsText)
{
  // Folders named "x<" and ">y" around "SG": the path would close a tagged
  // part of the hint early.
  TOptionsLV o = Stockees();
  o.cValOIAppliChoisie = QStringLiteral("/opt/x</SG/>y/vv");
  auto fm = Ouvre(o);
  QLineEdit* ed = fm->ui()->edOIOuvAvecAppliChoisie;
  EXPECT_EQ(ed->text(), o.cValOIAppliChoisie);
  EXPECT_FALSE(ed->toolTip().contains(QStringLiteral("</SG/>")));
  // The hint holds the path with QChar 0x2060 characters added inside it; once they are removed
  // the path comes back exactly, and the closing tag never appears whole.
  EXPECT_EQ(QString(ed->toolTip()).remove(QChar(0x2060)), o.cValOIAppliChoisie);
  // The setting keeps the path exactly as typed, without the characters added to the hint.
  EXPECT_EQ(Applique(*fm, o).cValOIAppliChoisie, o.cValOIAppliChoisie);
}

} // namespace
} // namespace lv
