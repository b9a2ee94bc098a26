// The grid's keys: which it takes and where they lead, which go on to the
// pack, the folders that Enter, Left and Right read, open and close, and
// the page keys over hidden rows.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointer>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// R/ with A/ (A1/ and three images), B/ (empty), C/ (one image) and twelve
// images, A read:
//   1 R        (1,1)
//   2  A       (2,2) open
//   3   A1     (3,3) unread
//   4   a1 a2 a3          columns 3-5
//   5  B       (2,5) unread
//   6  C       (2,6) unread
//   7  r01 ... r10        columns 2-11
//   8  r11 r12            columns 2-3
struct TArbreTouches {
  test::TDossierTemp t;
  QString R;
  TGrilleTest g;
  int nLitRep = 0;
  TArbreTouches()
  {
    R = t.CreeDossier(QStringLiteral("R"));
    t.CreeDossier(QStringLiteral("R/A/A1"));
    t.CreeDossier(QStringLiteral("R/B"));
    const QByteArray rien("xx");
    for (const char* f : {"R/A/a1.jpg", "R/A/a2.jpg", "R/A/a3.jpg", "R/C/c1.jpg"})
      t.Ecrit(QString::fromLatin1(f), rien);
    for (int i = 1; i <= 12; ++i)
      t.Ecrit(QStringLiteral("R/r%1.jpg").arg(i, 2, 10, QLatin1Char('0')), rien);
    g.OuvreRep(R);
    g.Clique(2, 2);
    g._OnLitRep = [this](TFolderImageGrid*) { ++nLitRep; };
  }
  void VaA(int nCol, int nLig) { ASSERT_TRUE(g.MoveCurrentCell(nCol, nLig)) << nCol << "," << nLig; }
  std::pair<int, int> Courante() const { return {g.CurrentDataCol(), g.CurrentDataRow()}; }
};

TEST(Touches, ArbreDeDepart)
{
  TArbreTouches a;
  EXPECT_EQ(a.g.Arbre(), QStringList({"D R", "D A", "D A1", "I a1.jpg a2.jpg a3.jpg", "D B", "D C",
                             "I r01.jpg r02.jpg r03.jpg r04.jpg r05.jpg r06.jpg r07.jpg r08.jpg r09.jpg r10.jpg",
                             "I r11.jpg r12.jpg"}));
}

TEST(Touches, TableDesDeplacements)
{
  const Qt::KeyboardModifiers aucun = Qt::NoModifier;
  struct TCas {
    const char* nom;
    int nCol, nLig;
    int nTouche;
    Qt::KeyboardModifiers shift;
    bool lPrise;  // taken by the grid; otherwise on to the pack
    int nColFin, nLigFin;
  };
  const TCas cas[] = {
      {"Left on an unread folder: its parent", 3, 3, Qt::Key_Left, aucun, true, 2, 2},
      {"Left on a row's first image: its folder", 3, 4, Qt::Key_Left, aucun, true, 2, 2},
      {"Left on a later image: the pack's step", 4, 4, Qt::Key_Left, aucun, false, 3, 4},
      {"Right on an open folder: its first sub-folder", 2, 2, Qt::Key_Right, aucun, true, 3, 3},
      {"Right on an image: the pack's step", 3, 4, Qt::Key_Right, aucun, false, 4, 4},
      {"Right on the last image: refused", 5, 4, Qt::Key_Right, aucun, false, 5, 4},
      {"Down passes rows with nothing in the column", 2, 2, Qt::Key_Down, aucun, true, 2, 5},
      {"Down from an image in column 5", 5, 4, Qt::Key_Down, aucun, true, 5, 7},
      {"Down with nothing below in the column", 5, 7, Qt::Key_Down, aucun, false, 5, 7},
      {"Down from the keypad", 2, 2, Qt::Key_Down, Qt::KeypadModifier, true, 2, 5},
      {"Up from an image to an image", 3, 8, Qt::Key_Up, aucun, true, 3, 7},
      {"Up from an image to a folder", 2, 7, Qt::Key_Up, aucun, true, 2, 6},
      {"Up from an image past folders", 5, 7, Qt::Key_Up, aucun, true, 5, 4},
      {"Up on the root", 1, 1, Qt::Key_Up, aucun, false, 1, 1},
      {"Home on an image", 5, 7, Qt::Key_Home, aucun, true, 2, 7},
      {"End on an image", 2, 7, Qt::Key_End, aucun, true, 11, 7},
      {"Shift+End on an image", 2, 8, Qt::Key_End, Qt::ShiftModifier, true, 3, 8},
      {"Home on the first image: the pack's", 2, 7, Qt::Key_Home, aucun, false, 2, 7},
      {"End on the last image: the pack's", 11, 7, Qt::Key_End, aucun, false, 11, 7},
      {"End on a folder: the pack's", 2, 2, Qt::Key_End, aucun, false, 2, 2},
      {"Ctrl+End: the last image of the last row", 2, 2, Qt::Key_End, Qt::ControlModifier, true, 3, 8},
      {"Ctrl+End on the keypad, NumLock off", 2, 2, Qt::Key_End, Qt::ControlModifier | Qt::KeypadModifier, true,
          3, 8},
      {"Ctrl+Shift+End is no Ctrl+End", 2, 7, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, true, 11, 7},
      {"Ctrl+Home: the pack's, to the root", 5, 7, Qt::Key_Home, Qt::ControlModifier, false, 1, 1},
      {"Enter on an image with no one to open it", 3, 4, Qt::Key_Return, aucun, false, 3, 4},
      {"Alt+Down is the system's", 2, 2, Qt::Key_Down, Qt::AltModifier, false, 2, 2},
      {"keypad '+' is no key of the grid", 2, 2, Qt::Key_Plus, Qt::KeypadModifier, false, 2, 2},
      {"'*' off the keypad is no branch key", 2, 6, Qt::Key_Asterisk, aucun, false, 2, 6},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    TArbreTouches a;
    a.VaA(c.nCol, c.nLig);
    QList<bool> changements;
    a.g._OnColRowChanged = [&](TFolderImageGrid*, bool lRep) { changements << lRep; };
    EXPECT_EQ(a.g.Touche(c.nTouche, c.shift), c.lPrise);
    EXPECT_EQ(a.Courante(), std::make_pair(c.nColFin, c.nLigFin));
    // A move is reported once, with its kind; a refused one not at all.
    if (std::make_pair(c.nCol, c.nLig) == a.Courante())
      EXPECT_TRUE(changements.isEmpty());
    else
      EXPECT_EQ(changements, QList<bool>{a.g.EstCelluleRep(true, 0, 0)});
    // Moving reads nothing, and no tree is changed by these keys.
    EXPECT_EQ(a.nLitRep, 0);
    EXPECT_EQ(a.g.NbLignes(), 8);
  }
}

TEST(Touches, EntreeLitOuvreEtFermeUnDossier)
{
  TArbreTouches a;
  a.VaA(2, 5);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Return));
  EXPECT_TRUE(a.g.Ligne(5)->lLu);
  EXPECT_EQ(a.nLitRep, 1);
  // A read folder is closed and opened again, and raises nothing.
  a.VaA(2, 2);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Enter, Qt::KeypadModifier));
  EXPECT_TRUE(a.g.Ligne(2)->lFerme);
  EXPECT_FALSE(a.g.RowVisible(3));
  EXPECT_TRUE(a.g.Touche(Qt::Key_Return));
  EXPECT_FALSE(a.g.Ligne(2)->lFerme);
  EXPECT_TRUE(a.g.RowVisible(3));
  EXPECT_EQ(a.nLitRep, 1);
  EXPECT_EQ(a.Courante(), std::make_pair(2, 2));
}

TEST(Touches, EntreeOuvreLImage)
{
  TArbreTouches a;
  QStringList ouvertes;
  TVignette vue;
  a.g._OnImgDblClick = [&](TFolderImageGrid* g, const QString& c, const TVignette& v) {
    EXPECT_EQ(g, &a.g);
    ouvertes << c;
    vue = v;
  };
  a.VaA(4, 4);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Return));
  EXPECT_EQ(ouvertes, QStringList{a.R + "A/a2.jpg"});
  EXPECT_EQ(vue, a.g.Ligne(4)->lstImg[1].pEnr->imVig);
  EXPECT_EQ(a.nLitRep, 0);
}

TEST(Touches, DroiteLitPuisEntre)
{
  TArbreTouches a;
  a.VaA(2, 6);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Right));
  EXPECT_TRUE(a.g.Ligne(6)->lLu);
  EXPECT_EQ(a.nLitRep, 1);
  EXPECT_EQ(a.Courante(), std::make_pair(2, 6));
  // Open, its first row an image row: the first image.
  EXPECT_TRUE(a.g.Touche(Qt::Key_Right));
  EXPECT_EQ(a.Courante(), std::make_pair(3, 7));
  EXPECT_EQ(a.g.NomImg(true, 0, 0), a.R + "C/c1.jpg");

  // An open folder with nothing in it: the pack's step, refused.
  a.VaA(2, 5);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Right));
  EXPECT_EQ(a.nLitRep, 2);
  EXPECT_FALSE(a.g.Ligne(5)->lFerme);
  EXPECT_FALSE(a.g.Touche(Qt::Key_Right));
  EXPECT_EQ(a.Courante(), std::make_pair(2, 5));
  EXPECT_EQ(a.nLitRep, 2);

  // A closed folder that was read opens again without a reading.
  a.VaA(2, 2);
  a.g.Clique(2, 2);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Right));
  EXPECT_FALSE(a.g.Ligne(2)->lFerme);
  EXPECT_EQ(a.nLitRep, 2);
}

TEST(Touches, GaucheFermeRemonteEtNeLitJamais)
{
  TArbreTouches a;
  // An unread folder: to the parent, left unread.
  a.VaA(2, 5);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Left));
  EXPECT_EQ(a.Courante(), std::make_pair(1, 1));
  EXPECT_FALSE(a.g.Ligne(5)->lLu);

  a.VaA(2, 2);
  EXPECT_TRUE(a.g.Touche(Qt::Key_Left));  // closes A
  EXPECT_TRUE(a.g.Ligne(2)->lFerme);
  EXPECT_EQ(test::LignesPack(a.g).mid(2, 2).join(' ').count('h'), 2);
  EXPECT_EQ(a.Courante(), std::make_pair(2, 2));
  EXPECT_TRUE(a.g.Touche(Qt::Key_Left));  // then to the parent
  EXPECT_EQ(a.Courante(), std::make_pair(1, 1));
  EXPECT_TRUE(a.g.Touche(Qt::Key_Left));  // closes the root
  EXPECT_TRUE(a.g.Ligne(1)->lFerme);
  EXPECT_EQ(a.g.Cols(), 1);
  // The closed root has no parent: the key goes on and nothing changes.
  EXPECT_FALSE(a.g.Touche(Qt::Key_Left));
  EXPECT_EQ(a.Courante(), std::make_pair(1, 1));
  EXPECT_TRUE(a.g.Ligne(1)->lFerme);
  EXPECT_EQ(a.nLitRep, 0);
}

TEST(Touches, EtoileEtBarreDuPaveOuvrentEtFermentLaBranche)
{
  TArbreTouches a;
  a.VaA(2, 2);
  a.g.Clique(2, 2);  // A closed, A1 unread
  // Taken by nobody: the keys act and still reach the pack.
  EXPECT_FALSE(a.g.Touche(Qt::Key_Asterisk, Qt::KeypadModifier));
  EXPECT_TRUE(a.g.Ligne(2)->lLu);
  EXPECT_FALSE(a.g.Ligne(2)->lFerme);
  EXPECT_TRUE(a.g.Ligne(3)->lLu);
  EXPECT_TRUE(a.g.RowVisible(3) && a.g.RowVisible(4));
  EXPECT_EQ(a.nLitRep, 0);
  EXPECT_EQ(a.Courante(), std::make_pair(2, 2));

  EXPECT_FALSE(a.g.Touche(Qt::Key_Slash, Qt::KeypadModifier));
  EXPECT_TRUE(a.g.Ligne(2)->lFerme);
  EXPECT_TRUE(a.g.Ligne(3)->lFerme);
  EXPECT_FALSE(a.g.RowVisible(3) || a.g.RowVisible(4));
  EXPECT_TRUE(a.g.RowVisible(5));

  // On an image they do nothing.
  a.VaA(2, 7);
  EXPECT_FALSE(a.g.Touche(Qt::Key_Asterisk, Qt::KeypadModifier));
  EXPECT_FALSE(a.g.Ligne(5)->lLu);
  EXPECT_EQ(a.nLitRep, 0);
}

TEST(Touches, GrilleVideLaisseToutAuPack)
{
  test::TDossierTemp t;
  TGrilleTest g;
  g.OuvreRep(t.Chemin() + "absent/");
  for (int k : {int(Qt::Key_Return), int(Qt::Key_Left), int(Qt::Key_Down), int(Qt::Key_End), int(Qt::Key_A),
           int(Qt::Key_PageDown)})
    EXPECT_FALSE(g.Touche(k)) << k;
  EXPECT_TRUE(g.cTexteRech.isEmpty());
}

// R/ with X/ (three images) read and open, Y/ (25 images) read and closed:
//   1 R   2 X   3 x1 x2 x3   4 Y   5-7 Y's images, hidden
struct TArbrePages {
  test::TDossierTemp t;
  TGrilleTest g;
  TArbrePages()
  {
    const QString R = t.CreeDossier(QStringLiteral("R"));
    const QByteArray rien("xx");
    for (int i = 1; i <= 3; ++i)
      t.Ecrit(QStringLiteral("R/X/x%1.jpg").arg(i), rien);
    for (int i = 1; i <= 25; ++i)
      t.Ecrit(QStringLiteral("R/Y/y%1.jpg").arg(i, 2, 10, QLatin1Char('0')), rien);
    g.OuvreRep(R);
    g.Clique(2, 2);
    g.Clique(2, 4);
    g.Clique(2, 4);
  }
  std::pair<int, int> Courante() const { return {g.CurrentDataCol(), g.CurrentDataRow()}; }
};

TEST(TouchesPages, LeDernierRangCacheNEstJamaisAtteint)
{
  TArbrePages a;
  TGrilleTest& g = a.g;
  ASSERT_EQ(test::LignesPack(g).join(' ').count('h'), 3);
  // The grid is one pixel short of the first three rows.
  const int hRep = g.GetHautLigRep(), hImg = g.GetHautLigImg();
  g.resize(800, 2 * hRep + hImg - 1);
  test::Traite();
  g.MoveCurrentCell(1, 1);
  EXPECT_TRUE(g.Touche(Qt::Key_PageDown));
  EXPECT_EQ(a.Courante(), std::make_pair(3, 3));  // the row that goes past, at the first image
  // From there the rest fits: the last row shown, not the hidden last one.
  EXPECT_TRUE(g.Touche(Qt::Key_PageDown));
  EXPECT_EQ(a.Courante(), std::make_pair(2, 4));
  EXPECT_TRUE(g.Touche(Qt::Key_PageDown));
  EXPECT_EQ(a.Courante(), std::make_pair(2, 4));
  EXPECT_TRUE(g.Touche(Qt::Key_PageUp));
  EXPECT_EQ(a.Courante(), std::make_pair(2, 2));
  EXPECT_TRUE(g.Touche(Qt::Key_PageUp));
  EXPECT_EQ(a.Courante(), std::make_pair(1, 1));

  // Ctrl+End: the last row shown, a folder name.
  EXPECT_TRUE(g.Touche(Qt::Key_End, Qt::ControlModifier));
  EXPECT_EQ(a.Courante(), std::make_pair(2, 4));
  // Open, its last image row holds five images.
  g.Clique(2, 4);
  EXPECT_TRUE(g.Touche(Qt::Key_End, Qt::ControlModifier));
  EXPECT_EQ(a.Courante(), std::make_pair(7, 7));
}

TEST(TouchesPages, ColonneBorneeALaLigneAtteinte)
{
  TArbrePages a;
  TGrilleTest& g = a.g;
  g.Clique(2, 4);  // Y open: 10, 10 and 5 images in rows 5 to 7
  const int hImg = g.GetHautLigImg();
  g.resize(800, 2 * hImg);
  test::Traite();
  // From the tenth image of row 5, row 6 fits and row 7 goes past: there
  // the fifth image is the last.
  g.MoveCurrentCell(12, 5);
  EXPECT_TRUE(g.Touche(Qt::Key_PageDown));
  EXPECT_EQ(a.Courante(), std::make_pair(7, 7));
  // Up from there: row 6 fits, row 5 goes past, the column kept.
  EXPECT_TRUE(g.Touche(Qt::Key_PageUp));
  EXPECT_EQ(a.Courante(), std::make_pair(7, 5));
  // Up from row 6: row 5 fits, the folder row 4 goes past: its name.
  g.MoveCurrentCell(12, 6);
  EXPECT_TRUE(g.Touche(Qt::Key_PageUp));
  EXPECT_EQ(a.Courante(), std::make_pair(2, 4));
  // Everything above row 3 fits: row 1.
  g.MoveCurrentCell(5, 3);
  EXPECT_TRUE(g.Touche(Qt::Key_PageUp));
  EXPECT_EQ(a.Courante(), std::make_pair(1, 1));
}

TEST(TouchesPages, ToutTientLesPagesSontAuPack)
{
  TArbrePages a;
  a.g.resize(800, 600);
  test::Traite();
  a.g.MoveCurrentCell(1, 1);
  EXPECT_FALSE(a.g.Touche(Qt::Key_PageDown));
  EXPECT_FALSE(a.g.Touche(Qt::Key_PageUp));
}

TEST(Touches, UnGestionnaireQuiDetruitLaGrille)
{
  // Opening an image on Enter may end in the grid's own destruction (its
  // tab closed): nothing of it is touched afterwards.
  TArbreTouches a;
  auto* g = new TGrilleTest;
  QPointer<TGrilleTest> garde(g);
  g->OuvreRep(a.R);
  g->MoveCurrentCell(2, 6);
  g->_OnImgDblClick = [](TFolderImageGrid* s, const QString&, const TVignette&) { delete s; };
  QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(g, &e);
  EXPECT_TRUE(garde.isNull());
}

} // namespace
} // namespace lv
