// The incremental search, timed by a clock of the test's own: the text
// typed, where the search starts and stops, wrapping round or not, and the
// searches that find nothing and must still end.
#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// R/ with Dessins/, DO/, DOCS/, zeta/ and four images:
//   1 R   2 Dessins   3 DO   4 DOCS   5 zeta
//   6 dsc_0001.jpg dsc_0002.jpg img_1.jpg s1.jpg   columns 2-5
struct TArbreRecherche {
  test::TDossierTemp t;
  TGrilleTest g;
  int64_t nMs = 0;
  TArbreRecherche()
  {
    const QString R = t.CreeDossier(QStringLiteral("R"));
    for (const char* d : {"Dessins", "DO", "DOCS", "zeta"})
      t.CreeDossier(QStringLiteral("R/") + QLatin1String(d));
    for (const char* f : {"dsc_0001.jpg", "dsc_0002.jpg", "img_1.jpg", "s1.jpg"})
      t.Ecrit(QStringLiteral("R/") + QLatin1String(f), "xx");
    g.OuvreRep(R);
    g.FixeHorlogeRecherche([this] { return nMs; });
  }
  // Types the keys of a text, each at the time given after the one before.
  void Tape(const char* cTouches, int nEcartMs)
  {
    for (const char* p = cTouches; *p; ++p) {
      nMs += nEcartMs;
      const bool lPave = *p >= '0' && *p <= '9';
      const int k = *p == '-' ? int(Qt::Key_Minus) : *p == '_' ? int(Qt::Key_8) : int(*p);
      EXPECT_TRUE(g.Touche(k, lPave || *p == '-' ? Qt::KeypadModifier : Qt::NoModifier)) << *p;
    }
  }
  std::pair<int, int> Courante() const { return {g.CurrentDataCol(), g.CurrentDataRow()}; }
};

TEST(Recherche, ArbreDeDepart)
{
  TArbreRecherche a;
  EXPECT_EQ(a.g.Arbre(), QStringList({"D R", "D Dessins", "D DO", "D DOCS", "D zeta",
                             "I dsc_0001.jpg dsc_0002.jpg img_1.jpg s1.jpg"}));
}

TEST(Recherche, Table)
{
  struct TCas {
    const char* nom;
    bool lCyclique;
    int nCol, nLig;       // the current cell before the keys
    const char* cTouches;
    int nEcartMs;         // between two keys
    int nColFin, nLigFin;
    const char* cTexte;   // the search text afterwards
  };
  const TCas cas[] = {
      {"D: the first name after the root", true, 1, 1, "D", 10, 2, 2, "D"},
      {"DS within a second: on from Dessins, case ignored", true, 1, 1, "DS", 500, 2, 6, "DS"},
      {"999 ms apart still add up", true, 1, 1, "DS", 999, 2, 6, "DS"},
      {"1000 ms apart start afresh: S alone", true, 1, 1, "DS", 1000, 5, 6, "S"},
      {"1.5 s apart: D, then S alone", true, 1, 1, "DS", 1500, 5, 6, "S"},
      {"DOC passes DO for DOCS", true, 1, 1, "DOC", 100, 2, 4, "DOC"},
      {"a name shorter than the text never matches", true, 2, 4, "DOCS", 100, 2, 4, "DOCS"},
      {"no match: nothing moves, the text stays", true, 2, 3, "Q", 100, 2, 3, "Q"},
      {"from the last image, round to a name above", true, 5, 6, "D", 100, 2, 2, "D"},
      {"without wrapping the name above is not found", false, 5, 6, "D", 100, 5, 6, "D"},
      {"from the last image, round to its own row", true, 5, 6, "I", 100, 4, 6, "I"},
      {"without wrapping the images before are not", false, 5, 6, "I", 100, 5, 6, "I"},
      {"the last row's image and no match at all ends", true, 5, 6, "Q", 100, 5, 6, "Q"},
      {"a folder start is never tested itself", true, 2, 5, "Z", 100, 2, 5, "Z"},
      {"from an image, the next image", true, 2, 6, "D", 100, 3, 6, "D"},
      {"digits of the keypad, '-' and '_' add to the text", true, 1, 1, "Z0-_", 10, 2, 5, "Z0-_"},
      {"each key searches on from where the last one stopped", true, 3, 6, "DSC", 100, 3, 6, "DSC"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    TArbreRecherche a;
    a.g._RechCarPCarCyclique = c.lCyclique;
    a.g.MoveCurrentCell(c.nCol, c.nLig);
    a.nMs += 5000;
    a.Tape(c.cTouches, c.nEcartMs);
    EXPECT_EQ(a.Courante(), std::make_pair(c.nColFin, c.nLigFin));
    EXPECT_EQ(a.g.cTexteRech, QString::fromLatin1(c.cTexte));
  }
}

TEST(Recherche, LeDernierRangDossierSansCyclageNeTrouveRien)
{
  // The current cell on the last row, a folder name: with wrapping the
  // rows from the first up to the one before are searched; without, none.
  test::TDossierTemp t;
  const QString R = t.CreeDossier(QStringLiteral("R"));
  t.CreeDossier(QStringLiteral("R/alpha"));
  t.CreeDossier(QStringLiteral("R/beta"));
  for (bool lCyclique : {true, false}) {
    SCOPED_TRACE(lCyclique);
    TGrilleTest g;
    int64_t nMs = 0;
    g.FixeHorlogeRecherche([&] { return nMs; });
    g.OuvreRep(R);
    g._RechCarPCarCyclique = lCyclique;
    g.MoveCurrentCell(2, 3);
    nMs += 2000;
    EXPECT_TRUE(g.Touche(Qt::Key_A));
    EXPECT_EQ(g.CurrentDataRow(), lCyclique ? 2 : 3);
    nMs += 2000;
    g.MoveCurrentCell(2, 3);
    EXPECT_TRUE(g.Touche(Qt::Key_B));  // beta itself is not tested
    EXPECT_EQ(g.CurrentDataRow(), 3);
  }
}

TEST(Recherche, LesRangsCachesSontPasses)
{
  TArbreRecherche a;
  a.g.Clique(2, 2);          // Dessins read: nothing in it
  a.t.CreeDossier(QStringLiteral("R/zeta/Deux"));
  a.g.Clique(2, 5);          // zeta read: its folder Deux
  a.g.Clique(2, 5);          // and closed
  ASSERT_FALSE(a.g.RowVisible(6));
  a.g.MoveCurrentCell(2, 5);
  a.nMs += 5000;
  a.Tape("D", 100);
  // Deux is hidden: on to the first image.
  EXPECT_EQ(a.Courante(), std::make_pair(2, 7));
}

TEST(Recherche, UneToucheDeLaGrilleVideLeTexteUneAutreLeGarde)
{
  TArbreRecherche a;
  a.g.MoveCurrentCell(1, 1);
  a.nMs += 5000;
  a.Tape("D", 10);
  ASSERT_EQ(a.g.cTexteRech, "D");
  // Taken by the grid: the text is emptied, the next key starts afresh.
  EXPECT_TRUE(a.g.Touche(Qt::Key_Down));
  EXPECT_TRUE(a.g.cTexteRech.isEmpty());
  // Left to the pack: the text stays, and the typing time with it.
  a.g.MoveCurrentCell(1, 1);
  a.Tape("D", 10);
  EXPECT_FALSE(a.g.Touche(Qt::Key_F5));
  a.Tape("O", 10);
  EXPECT_EQ(a.g.cTexteRech, "DO");
  EXPECT_EQ(a.Courante(), std::make_pair(2, 3));
  // Alt with a letter is the system's: no search.
  EXPECT_FALSE(a.g.Touche(Qt::Key_C, Qt::AltModifier));
  EXPECT_EQ(a.g.cTexteRech, "DO");
  // Shift and Ctrl do not change a search key.
  a.nMs += 10;
  EXPECT_TRUE(a.g.Touche(Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier));
  EXPECT_EQ(a.g.cTexteRech, "DOC");
  EXPECT_EQ(a.Courante(), std::make_pair(2, 4));
}

TEST(Recherche, LesTouchesDuTiretEtDuSouligne)
{
  // An event that tells no key place (one a program made): the French
  // keyboard's '-' and '_', the digit keys 6 and 8, as Qt names them, by
  // their character unshifted and by their digit shifted.
  struct TCas {
    int nTouche;
    Qt::KeyboardModifiers shift;
    const char* cTexte;
  };
  const TCas cas[] = {
      {Qt::Key_6, Qt::ShiftModifier, "-"},
      {Qt::Key_Minus, Qt::NoModifier, "-"},
      {Qt::Key_Minus, Qt::KeypadModifier, "-"},
      {Qt::Key_8, Qt::ShiftModifier, "_"},
      {Qt::Key_Underscore, Qt::NoModifier, "_"},
      {Qt::Key_5, Qt::KeypadModifier, "5"},
  };
  for (const TCas& c : cas) {
    TArbreRecherche a;
    a.nMs += 5000;
    EXPECT_TRUE(a.g.Touche(c.nTouche, c.shift)) << c.nTouche;
    EXPECT_EQ(a.g.cTexteRech, QString::fromLatin1(c.cTexte)) << c.nTouche;
  }
  // The other digits of the main keyboard are no search keys.
  TArbreRecherche a;
  EXPECT_FALSE(a.g.Touche(Qt::Key_5));
  EXPECT_TRUE(a.g.cTexteRech.isEmpty());
}

// The keys as a keyboard sends them, with their place (the X keycode the
// window system gives as the native scan code), the layout's symbol and
// text: the digit row's 6 and 8 search '-' and '_' whatever the layout puts
// on them, with or without Shift and Ctrl, and the layout's own '-' and '_'
// elsewhere search nothing, so that a US keyboard searches as a French one.
TEST(Recherche, LesTouchesDuTiretEtDuSoulignePrisesALeurPlace)
{
  constexpr quint32 k5 = 14, k6 = 15, k8 = 17, kApres0 = 20, kPave6 = 85, kPaveMoins = 82;
  constexpr Qt::KeyboardModifiers aucune = Qt::NoModifier, maj = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                  pave = Qt::KeypadModifier;
  struct TCas {
    const char* clavier;
    int nTouche;
    Qt::KeyboardModifiers shift;
    quint32 nCode;
    quint32 nSymbole;     // the X key symbol
    const char* cTexteTouche;
    const char* cRecherche;  // the search text afterwards; empty: the key is no search key
  };
  const TCas cas[] = {
      {"US", Qt::Key_6, aucune, k6, 0x36, "6", "-"},
      {"US", Qt::Key_AsciiCircum, maj, k6, 0x5e, "^", "-"},
      {"US", Qt::Key_6, ctrl, k6, 0x36, "\x1e", "-"},
      {"US", Qt::Key_8, aucune, k8, 0x38, "8", "_"},
      {"US", Qt::Key_Asterisk, maj, k8, 0x2a, "*", "_"},
      {"US", Qt::Key_Minus, aucune, kApres0, 0x2d, "-", ""},
      {"US", Qt::Key_Underscore, maj, kApres0, 0x5f, "_", ""},
      {"US", Qt::Key_5, aucune, k5, 0x35, "5", ""},
      {"US", Qt::Key_Minus, pave, kPaveMoins, 0xffad, "-", "-"},
      {"US", Qt::Key_6, pave, kPave6, 0xffb6, "6", "6"},
      {"FR", Qt::Key_Minus, aucune, k6, 0x2d, "-", "-"},
      {"FR", Qt::Key_6, maj, k6, 0x36, "6", "-"},
      {"FR", Qt::Key_Underscore, aucune, k8, 0x5f, "_", "_"},
      {"FR", Qt::Key_8, maj, k8, 0x38, "8", "_"},
      {"FR", Qt::Key_ParenLeft, aucune, k5, 0x28, "(", ""},
      {"FR", Qt::Key_ParenRight, aucune, kApres0, 0x29, ")", ""},
      {"FR", Qt::Key_degree, maj, kApres0, 0xb0, "\xb0", ""},
      {"FR", Qt::Key_Minus, pave, kPaveMoins, 0xffad, "-", "-"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.clavier) + " " + c.cTexteTouche);
    TArbreRecherche a;
    a.nMs += 5000;
    const bool lRecherche = *c.cRecherche != 0;
    EXPECT_EQ(a.g.Touche(c.nTouche, c.shift, c.nCode, c.nSymbole, QString::fromLatin1(c.cTexteTouche)), lRecherche);
    EXPECT_EQ(a.g.cTexteRech, QString::fromLatin1(c.cRecherche));
  }
}

} // namespace
} // namespace lv
