// What the user changes in the grid pack's cells: check boxes toggled by
// the mouse and Space, values picked from a drop-down list, texts typed in
// the cell's editor; read-only grids, columns and rows; and the walk of a
// filter row, check box to operator to value.
#include <gtest/gtest.h>

#include "TsGridTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace lv {
namespace {

using test::Clic;
using test::Pixel;
using test::Rendu;
using test::Touche;

const QStringList kOperateurs{"< ", "<=", "= ", ">=", "> ", "<>"};

// A grid of filter rows kept in the test's own records: column 1 a check
// box, column 2 a read-only label, column 3 an operator picked from a
// list, column 4 a typed value. Every change is noted.
struct TGrilleFiltres {
  struct TFiltre {
    bool lActif = false;
    QString cLibelle;
    QString cOperateur = QStringLiteral("=");
    QString cValeur;
  };

  TGrilleFiltres()
  {
    fenetre.resize(400, 200);
    auto* disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(g);
    disposition->addWidget(autre);
    g->SetDefaultRowHeight(18);
    g->SetCols(4);
    g->SetRows(5);
    for (int r = 1; r <= 5; ++r)
      filtres.push_back({false, QStringLiteral("Donnée %1").arg(r), QStringLiteral("="), QString()});
    g->SetColWidth(1, 21);
    g->SetColControlType(1, ctCheck);
    g->SetColReadOnly(2, true);
    g->SetColButtonType(3, btCombo);
    g->SetColWidth(4, 94);
    g->SetReadOnly(false);
    g->OnCellLoaded = [this](TtsGrid*, int c, int r, QVariant& v) {
      const TFiltre& f = filtres[size_t(r - 1)];
      switch (c) {
      case 1: v = f.lActif ? 1 : 0; break;
      case 2: v = f.cLibelle; break;
      case 3: v = f.cOperateur; break;
      case 4: v = f.cValeur; break;
      }
    };
    g->OnCellEdit = [this](TtsGrid* s, int c, int r, bool lUtilisateur) {
      EXPECT_TRUE(lUtilisateur);
      const QVariant v = s->CurrentCellValue();
      TFiltre& f = filtres[size_t(r - 1)];
      switch (c) {
      case 1: f.lActif = v.toInt() != 0; break;
      case 3: f.cOperateur = v.toString().trimmed(); break;
      case 4: f.cValeur = v.toString().trimmed(); break;
      }
      notes << QStringLiteral("edit %1,%2 %3").arg(c).arg(r).arg(v.toString());
      if (apresEdition)
        apresEdition(c, r);
    };
    g->OnComboInit = [this](TtsGrid*, TtsCombo& combo, int c, int r) {
      EXPECT_EQ(combo.DataCol, c);
      EXPECT_EQ(combo.DataRow, r);
      combo.Rows = int(kOperateurs.size());
      notes << QStringLiteral("init %1,%2").arg(c).arg(r);
    };
    g->OnComboCellLoaded = [](TtsGrid*, const TtsCombo&, int n, QString& v) { v = kOperateurs[n - 1]; };
    g->OnComboRollUp = [this](TtsGrid*, const TtsCombo&, int c, int r) {
      notes << QStringLiteral("rollup %1,%2").arg(c).arg(r);
      if (apresFermeture)
        apresFermeture(c, r);
    };
    g->OnEnter = [this](TtsGrid*) { notes << QStringLiteral("enter"); };
    g->OnExit = [this](TtsGrid*) { notes << QStringLiteral("exit"); };
    fenetre.show();
    QApplication::processEvents();
    // The window's first focus is no event of the tests.
    notes.clear();
  }
  QPoint Centre(int c, int r) const { return test::Centre(g->CellRect(c, r)); }
  QListWidget* Liste() const { return g->findChild<QListWidget*>(); }
  QLineEdit* Editeur() const { return g->findChild<QLineEdit*>(); }
  QStringList Notes()
  {
    QStringList l = notes;
    notes.clear();
    return l;
  }
  // Pixels of the window-text colour in a cell: the tick of a check box.
  int Encre(int c, int r) const
  {
    const QImage img = Rendu(g);
    const QRect z = g->CellRect(c, r).VersQRect();
    const QRgb encre = test::Couleur(clWindowText, *g);
    int n = 0;
    for (int y = z.top(); y <= z.bottom(); ++y)
      for (int x = z.left(); x <= z.right(); ++x)
        n += Pixel(img, x, y) == encre;
    return n;
  }

  // The records outlive the window, whose closing still raises events.
  std::vector<TFiltre> filtres;
  QStringList notes;
  std::function<void(int, int)> apresEdition;
  std::function<void(int, int)> apresFermeture;
  QWidget fenetre;
  TtsGrid* g = new TtsGrid;
  QLineEdit* autre = new QLineEdit;
};

TEST(TsGridEdition, ACheckBoxTogglesOnEachLeftPressAndOnSpace)
{
  TGrilleFiltres t;
  const int nVide = t.Encre(1, 2);
  // A press on a box that is not current yet toggles it at once.
  Clic(t.g->viewport(), t.Centre(1, 2));
  EXPECT_TRUE(t.filtres[1].lActif);
  EXPECT_EQ(t.Notes(), QStringList{"edit 1,2 1"});
  EXPECT_GT(t.Encre(1, 2), nVide + 10) << "the tick shows";
  Touche(t.g, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  EXPECT_FALSE(t.filtres[1].lActif);
  EXPECT_EQ(t.Encre(1, 2), nVide);
  // A double-click is two presses.
  QWidget* v = t.g->viewport();
  test::Souris(v, QEvent::MouseButtonPress, t.Centre(1, 3));
  test::Souris(v, QEvent::MouseButtonRelease, t.Centre(1, 3));
  test::Souris(v, QEvent::MouseButtonDblClick, t.Centre(1, 3));
  test::Souris(v, QEvent::MouseButtonRelease, t.Centre(1, 3));
  EXPECT_EQ(t.Notes(), (QStringList{"edit 1,2 0", "edit 1,3 1", "edit 1,3 0"}));
  // The right button and keys other than Space leave it alone.
  test::Souris(v, QEvent::MouseButtonPress, t.Centre(1, 3), Qt::RightButton);
  Touche(t.g, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  EXPECT_TRUE(t.Notes().isEmpty());
}

TEST(TsGridEdition, NothingChangesInAReadOnlyGridColumnOrRow)
{
  TGrilleFiltres t;
  struct TCas {
    const char* nom;
    std::function<void()> fixe, defait;
  };
  const std::vector<TCas> cas{
      {"grid", [&] { t.g->SetReadOnly(true); }, [&] { t.g->SetReadOnly(false); }},
      {"columns", [&] { for (int c : {1, 3, 4}) t.g->SetColReadOnly(c, true); },
       [&] { for (int c : {1, 3, 4}) t.g->SetColReadOnly(c, false); }},
      {"row", [&] { t.g->SetRowReadOnly(2, true); }, [&] { t.g->SetRowReadOnly(2, false); }},
  };
  for (const auto& c : cas) {
    c.fixe();
    EXPECT_TRUE(t.g->CellReadOnly(1, 2)) << c.nom;
    Clic(t.g->viewport(), t.Centre(1, 2));
    Touche(t.g, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    Clic(t.g->viewport(), t.Centre(3, 2));
    Touche(t.g, Qt::Key_F4);
    Clic(t.g->viewport(), t.Centre(4, 2));
    Clic(t.g->viewport(), t.Centre(4, 2));
    Touche(t.g, Qt::Key_F2);
    Touche(t.g, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_FALSE(t.g->StartCellEdit()) << c.nom;
    EXPECT_FALSE(t.g->EditMode()) << c.nom;
    EXPECT_FALSE(t.g->ComboDroppedDown()) << c.nom;
    EXPECT_TRUE(t.Notes().isEmpty()) << c.nom;
    c.defait();
  }
  // The label column stays read-only, whatever the grid.
  ASSERT_TRUE(t.g->MoveCurrentCell(2, 2));
  Touche(t.g, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  EXPECT_FALSE(t.g->EditMode());
}

TEST(TsGridEdition, ADropDownCellOffersItsListAndReportsThePickThenTheClosing)
{
  TGrilleFiltres t;
  // The button shows on the current drop-down cell only.
  const QRgb face = test::Couleur(clBtnFace, *t.g);
  const TtsRect r32 = t.g->CellRect(3, 2);
  EXPECT_NE(Pixel(Rendu(t.g), r32.Right - 5, r32.Top + 2), face);

  Clic(t.g->viewport(), t.Centre(3, 2));
  ASSERT_TRUE(t.g->ComboDroppedDown());
  QListWidget* l = t.Liste();
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->isVisible());
  ASSERT_EQ(l->count(), 6);
  EXPECT_EQ(l->item(5)->text(), QStringLiteral("<>"));
  EXPECT_EQ(l->currentRow(), 2) << "the cell's own value, blanks aside";
  EXPECT_GE(l->geometry().top(), t.g->viewport()->mapToGlobal(QPoint(0, r32.Bottom)).y()) << "under the cell";
  EXPECT_GE(l->width(), r32.Width());
  EXPECT_EQ(Pixel(Rendu(t.g), r32.Right - 5, r32.Top + 2), face);

  // Down and Enter: the next entry is the cell's value, then the list closes.
  Touche(l, Qt::Key_Down);
  Touche(l, Qt::Key_Return);
  EXPECT_FALSE(t.g->ComboDroppedDown());
  EXPECT_FALSE(l->isVisible());
  EXPECT_EQ(t.filtres[1].cOperateur, QStringLiteral(">="));
  EXPECT_EQ(t.Notes(), (QStringList{"init 3,2", "edit 3,2 >=", "rollup 3,2"}));

  // Esc picks nothing; F4 and Alt+Down open the list, Alt+Down without
  // moving the current cell, Alt+Up closes it.
  Touche(t.g, Qt::Key_F4);
  ASSERT_TRUE(t.g->ComboDroppedDown());
  EXPECT_EQ(l->currentRow(), 3);
  Touche(l, Qt::Key_Escape);
  Touche(t.g, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(t.g->ComboDroppedDown());
  EXPECT_EQ(t.g->CurrentDataRow(), 2);
  Touche(l, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(t.Notes(), (QStringList{"init 3,2", "rollup 3,2", "init 3,2", "rollup 3,2"}));
  EXPECT_EQ(t.filtres[1].cOperateur, QStringLiteral(">="));

  // A click on an entry picks it.
  ASSERT_TRUE(t.g->StartCellEdit());
  const QPoint premier = l->visualItemRect(l->item(0)).center();
  Clic(l->viewport(), premier);
  EXPECT_EQ(t.filtres[1].cOperateur, QStringLiteral("<"));
  EXPECT_EQ(t.Notes(), (QStringList{"init 3,2", "edit 3,2 < ", "rollup 3,2"}));

  // Closed by Qt (a press outside it): the closing is reported once Qt is
  // done with it.
  ASSERT_TRUE(t.g->StartCellEdit());
  l->hide();
  EXPECT_FALSE(t.g->ComboDroppedDown());
  EXPECT_EQ(t.Notes(), QStringList{"init 3,2"});
  QApplication::processEvents();
  // (The offscreen platform moves the window activation around popups
  // meanwhile; the real window's test looks at the focus.)
  EXPECT_EQ(t.Notes().filter(QStringLiteral("rollup")), QStringList{"rollup 3,2"});

  // A list without entries does not open.
  t.g->OnComboInit = [](TtsGrid*, TtsCombo&, int, int) {};
  EXPECT_FALSE(t.g->StartCellEdit());
  EXPECT_FALSE(t.g->ComboDroppedDown());
}

TEST(TsGridEdition, TheEditorTakesTypedTextReportsEachChangeAndEscTakesItBack)
{
  TGrilleFiltres t;
  t.filtres[1].cValeur = QStringLiteral("50");
  ASSERT_TRUE(t.g->MoveCurrentCell(4, 2));
  // A typed character replaces the text.
  Touche(t.g, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
  ASSERT_TRUE(t.g->EditMode());
  QLineEdit* e = t.Editeur();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text(), QStringLiteral("7"));
  EXPECT_EQ(e->geometry(), t.g->CellRect(4, 2).VersQRect());
  Touche(e, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  EXPECT_EQ(t.g->CurrentCellValue().toString(), QStringLiteral("75"));
  EXPECT_EQ(t.filtres[1].cValeur, QStringLiteral("75"));
  // Esc: the text as it was, reported too.
  Touche(e, Qt::Key_Escape);
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(t.filtres[1].cValeur, QStringLiteral("50"));
  EXPECT_EQ(t.Notes(), (QStringList{"edit 4,2 7", "edit 4,2 75", "edit 4,2 50"}));

  // F2 keeps the text; Enter keeps what was typed.
  Touche(t.g, Qt::Key_F2);
  ASSERT_TRUE(t.g->EditMode());
  EXPECT_EQ(e->text(), QStringLiteral("50"));
  Touche(e, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
  Touche(e, Qt::Key_Return);
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_EQ(t.filtres[1].cValeur, QStringLiteral("501"));
  EXPECT_EQ(t.Notes(), QStringList{"edit 4,2 501"});

  // A press edits the cell only when it was current already; a press on
  // another cell ends the edit there.
  Clic(t.g->viewport(), t.Centre(4, 3));
  EXPECT_FALSE(t.g->EditMode());
  Clic(t.g->viewport(), t.Centre(4, 3));
  EXPECT_TRUE(t.g->EditMode());
  Clic(t.g->viewport(), t.Centre(4, 4));
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_EQ(t.g->CurrentDataRow(), 4);
  // Down in the editor ends it and moves on.
  ASSERT_TRUE(t.g->StartCellEdit());
  Touche(e, Qt::Key_Down);
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_EQ(t.g->CurrentDataRow(), 5);
  EXPECT_TRUE(t.Notes().isEmpty());

  // A grid that takes every change back (a table that must look editable
  // but keep its texts).
  t.g->OnCellEdit = [](TtsGrid* s, int, int, bool) { s->CancelCellEdit(); };
  Touche(t.g, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_TRUE(t.filtres[4].cValeur.isEmpty());
}

TEST(TsGridEdition, TheEditEndsWhenItsCellLeavesTheViewAndFollowsItWhileItMoves)
{
  TGrilleFiltres t;
  t.g->SetRows(40);
  t.filtres.resize(40);
  struct TCas {
    const char* nom;
    std::function<void()> change;
    bool lEdition;
  };
  const std::vector<TCas> cas{
      {"a row above is hidden", [&] { t.g->SetRowVisible(1, false); }, true},
      {"its row scrolled away", [&] { t.g->SetTopRow(30); }, false},
      {"its row hidden", [&] { t.g->SetRowVisible(2, false); }, false},
      {"its column hidden", [&] { t.g->SetColVisible(4, false); }, false},
      {"the rows gone", [&] { t.g->SetRows(1); }, false},
  };
  for (const auto& c : cas) {
    t.g->SetRows(40);
    for (int r = 1; r <= 40; ++r)
      t.g->SetRowVisible(r, true);
    t.g->SetColVisible(4, true);
    t.g->SetTopRow(1);
    ASSERT_TRUE(t.g->MoveCurrentCell(4, 2));
    ASSERT_TRUE(t.g->StartCellEdit()) << c.nom;
    c.change();
    QApplication::processEvents();
    EXPECT_EQ(t.g->EditMode(), c.lEdition) << c.nom;
    if (c.lEdition) {
      EXPECT_EQ(t.Editeur()->geometry(), t.g->CellRect(4, 2).VersQRect()) << c.nom;
    }
    t.g->EndCellEdit();
  }
}

TEST(TsGridEdition, TheEditorIsPartOfTheGridForTheFocus)
{
  TGrilleFiltres t;
  t.fenetre.activateWindow();
  t.g->setFocus();
  QApplication::processEvents();
  if (QApplication::focusWidget() != t.g)
    GTEST_SKIP() << "no keyboard focus on this platform";
  t.Notes();
  ASSERT_TRUE(t.g->MoveCurrentCell(4, 1));
  ASSERT_TRUE(t.g->StartCellEdit());
  EXPECT_EQ(QApplication::focusWidget(), t.Editeur());
  Touche(t.Editeur(), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), t.g);
  EXPECT_TRUE(t.Notes().isEmpty()) << "no focus change reported";
  // The focus going to another widget ends the edit: the grid is left once.
  ASSERT_TRUE(t.g->StartCellEdit());
  t.autre->setFocus();
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_EQ(t.Notes(), QStringList{"exit"});
  t.g->setFocus();
  EXPECT_EQ(t.Notes(), QStringList{"enter"});
}

TEST(TsGridEdition, CheckingAFilterLeadsToItsOperatorAndPickingOneToItsValue)
{
  TGrilleFiltres t;
  QStringList touches;
  t.g->OnKeyDown = [&](TtsGrid*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      touches << QStringLiteral("enter");
  };
  t.apresEdition = [&](int c, int r) {
    if (c == 1 && t.filtres[size_t(r - 1)].lActif) {
      t.g->MoveCurrentCell(3, r);
      t.g->StartCellEdit();
    }
  };
  t.apresFermeture = [&](int, int r) {
    t.g->MoveCurrentCell(4, r);
    t.g->StartCellEdit();
  };
  Clic(t.g->viewport(), t.Centre(1, 3));
  ASSERT_TRUE(t.g->ComboDroppedDown());
  EXPECT_EQ(t.g->CurrentDataCol(), 3);
  Touche(t.Liste(), Qt::Key_Down);
  Touche(t.Liste(), Qt::Key_Enter);
  ASSERT_TRUE(t.g->EditMode());
  EXPECT_EQ(t.g->CurrentDataCol(), 4);
  Touche(t.Editeur(), Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  Touche(t.Editeur(), Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
  // Enter in the editor reaches the grid's key handler, then ends the edit.
  Touche(t.Editeur(), Qt::Key_Enter);
  EXPECT_FALSE(t.g->EditMode());
  EXPECT_EQ(touches, QStringList{"enter"});
  const auto& f = t.filtres[2];
  EXPECT_TRUE(f.lActif);
  EXPECT_EQ(f.cOperateur, QStringLiteral(">="));
  EXPECT_EQ(f.cValeur, QStringLiteral("50"));
  EXPECT_EQ(t.Notes(), (QStringList{"edit 1,3 1", "init 3,3", "edit 3,3 >=", "rollup 3,3", "edit 4,3 5",
                                    "edit 4,3 50"}));
}

} // namespace
} // namespace lv
