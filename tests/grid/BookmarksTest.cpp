// Bookmarks A to Z: loading and saving the slots, setting and clearing
// letters with their events, and going to a bookmarked folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// root/ with a/ (holding a namesake b/), b/c/d/ (d holding e0 to e7),
// "Mixed Case"/ and one image x.jpg.
struct TArbreSignets {
  test::TDossierTemp t;
  QString racine;
  TArbreSignets()
  {
    racine = t.CreeDossier(QStringLiteral("root"));
    t.CreeDossier(QStringLiteral("root/a/b"));
    for (int i = 0; i < 8; ++i)
      t.CreeDossier(QStringLiteral("root/b/c/d/e%1").arg(i));
    t.CreeDossier(QStringLiteral("root/Mixed Case"));
    t.Ecrit(QStringLiteral("root/x.jpg"), test::JPEGUni(8, 8, qRgb(200, 0, 0)));
  }
  QString P(const char* relatif) const { return racine + QString::fromUtf8(relatif); }
};

int Charge(TFolderImageGrid& g, QStringList lignes) { return g.GereSignets(0, &lignes, ' ', false); }

QStringList Sauve(TFolderImageGrid& g)
{
  QStringList l{QStringLiteral("left over")};
  g.GereSignets(1, &l, ' ', false);
  return l;
}

TEST(Signets, ChargementAccepteLesLettresCapitalesDontLeDossierExiste)
{
  TArbreSignets a;
  const QString p = a.P("a/"), q = a.P("b/"), absent = a.P("absent/"), fichier = a.P("x.jpg");
  struct TCas {
    const char* nom;
    QStringList lignes;
    int nAcceptees;
    QString cA, cB;
  };
  const std::vector<TCas> cas{
      {"one capital, a small letter, two letters", {"A=" + p, "b=" + q, "AB=" + q}, 1, p, ""},
      {"two lines for A: the first value", {"A=" + p, "A=" + q}, 2, p, ""},
      {"a small a before them supplies the value", {"a=" + q, "A=" + p, "A=" + p}, 2, q, ""},
      {"whose folder is missing: both refused", {"a=" + absent, "A=" + p, "A=" + p}, 0, "", ""},
      {"no '=', no value, no name, a file", {"A" + p, "B=", "=" + p, "B=" + fichier}, 0, "", ""},
      {"the value is kept as it is", {"B=" + a.P("b")}, 1, "", a.P("b")},
  };
  for (const auto& c : cas) {
    TGrilleTest g;
    g.tSignets[25].cChemin = p;  // every load starts from empty slots
    EXPECT_EQ(Charge(g, c.lignes), c.nAcceptees) << c.nom;
    EXPECT_EQ(g.tSignets[0].cChemin, c.cA) << c.nom;
    EXPECT_EQ(g.tSignets[1].cChemin, c.cB) << c.nom;
    EXPECT_TRUE(g.tSignets[25].cChemin.isEmpty()) << c.nom;
  }

  // Rows take their letters when they are created, not at the load; a load
  // takes the letters off the rows and raises nothing.
  TGrilleTest g;
  int nEvenements = 0;
  g._OnAjtSupSignet = [&](TFolderImageGrid*) { ++nEvenements; };
  ASSERT_EQ(Charge(g, {"C=" + p}), 1);
  g.OuvreRep(a.racine);
  const int ra = g.LigneDe(p);
  ASSERT_GT(ra, 0);
  EXPECT_EQ(g.Ligne(ra)->cSignet, 'C');
  EXPECT_EQ(g.tSignets[2].pLig, g.Ligne(ra));
  ASSERT_EQ(Charge(g, {"D=" + p}), 1);
  EXPECT_EQ(g.Ligne(ra)->cSignet, ' ');
  EXPECT_EQ(g.tSignets[3].pLig, nullptr);
  EXPECT_EQ(nEvenements, 0);
}

TEST(Signets, PoserEffacerEtSauver)
{
  TArbreSignets a;
  TGrilleTest g;
  g.OuvreRep(a.racine);
  int nEvenements = 0;
  g._OnAjtSupSignet = [&](TFolderImageGrid* s) {
    EXPECT_EQ(s, &g);
    ++nEvenements;
  };
  const int ra = g.LigneDe(a.P("a/")), rm = g.LigneDe(a.P("Mixed Case/")), rb = g.LigneDe(a.P("b/"));
  ASSERT_TRUE(ra > 0 && rm > 0 && rb > 0);
  auto lettre = [&](int r) { return g.Ligne(r)->cSignet; };

  g.MoveCurrentCell(2, ra);
  EXPECT_EQ(g.GereSignets(2, nullptr, 'B', true), 1);
  EXPECT_EQ(nEvenements, 1);
  // A on the folder carrying B: B is cleared, then A set; two events.
  EXPECT_EQ(g.GereSignets(2, nullptr, 'A', true), 1);
  EXPECT_EQ(nEvenements, 3);
  EXPECT_EQ(lettre(ra), 'A');
  EXPECT_EQ(g.GereSignets(5, nullptr, 'B', false), 0);
  // A on another folder moves it there; the path keeps its real case.
  g.MoveCurrentCell(2, rm);
  EXPECT_EQ(g.GereSignets(2, nullptr, 'A', true), 1);
  EXPECT_EQ(nEvenements, 5);
  EXPECT_EQ(lettre(ra), ' ');
  EXPECT_EQ(lettre(rm), 'A');
  EXPECT_EQ(g.tSignets[0].cChemin, a.P("Mixed Case/"));
  EXPECT_EQ(g.tSignets[0].pLig, g.Ligne(rm));

  // Without the event wanted, only the clearing of a letter in use reports.
  g.MoveCurrentCell(2, rb);
  EXPECT_EQ(g.GereSignets(2, nullptr, 'C', false), 1);
  EXPECT_EQ(nEvenements, 5);
  g.MoveCurrentCell(2, ra);
  EXPECT_EQ(g.GereSignets(2, nullptr, 'C', false), 1);
  EXPECT_EQ(nEvenements, 6);
  EXPECT_EQ(lettre(rb), ' ');
  EXPECT_EQ(lettre(ra), 'C');

  // On an image the letter goes to the image's folder.
  const int rImg = g.NbLignes();
  ASSERT_FALSE(g.Ligne(rImg)->lRep);
  g.MoveCurrentCell(2, rImg);
  ASSERT_EQ(g.CurrentDataRow(), rImg);
  EXPECT_EQ(g.GereSignets(2, nullptr, 'D', false), 1);
  EXPECT_EQ(lettre(1), 'D');
  EXPECT_EQ(g.tSignets[3].cChemin, a.racine);

  // Letters outside A to Z are refused by every action; unknown actions too.
  const int avant = nEvenements;
  for (char c : {'a', '[', '@', ' '})
    for (uint8_t action : {2, 3, 4, 5})
      EXPECT_EQ(g.GereSignets(action, nullptr, c, true), 0) << c << int(action);
  EXPECT_EQ(g.GereSignets(6, nullptr, 'A', true), 0);
  EXPECT_EQ(nEvenements, avant);

  // Clearing: a free letter still reports; a used one frees its row.
  EXPECT_EQ(g.GereSignets(3, nullptr, 'Z', true), 1);
  EXPECT_EQ(nEvenements, avant + 1);
  EXPECT_EQ(g.GereSignets(3, nullptr, 'A', false), 1);
  EXPECT_EQ(lettre(rm), ' ');
  EXPECT_EQ(g.tSignets[0].pLig, nullptr);
  EXPECT_EQ(g.GereSignets(5, nullptr, 'A', false), 0);
  EXPECT_EQ(g.GereSignets(5, nullptr, 'C', false), 1);

  // Saved in letter order, C set before D.
  EXPECT_EQ(Sauve(g), (QStringList{"C=" + a.P("a/"), "D=" + a.racine}));
  QStringList vide;
  TGrilleTest neuve;
  EXPECT_EQ(neuve.GereSignets(1, &vide, ' ', false), 0);
  EXPECT_TRUE(vide.isEmpty());
}

TEST(Signets, AtteindreLitLesDossiersEnChemin)
{
  TArbreSignets a;
  TGrilleTest g;
  g.resize(250, 120);  // a small view, so that the target can be scrolled to the top-left
  ASSERT_EQ(Charge(g, {"G=" + a.P("b/c/d/")}), 1);
  g.OuvreRep(a.racine);
  g.show();
  test::Traite();
  int nLectures = 0;
  g._OnLitRep = [&](TFolderImageGrid*) { ++nLectures; };
  ASSERT_EQ(g.LigneDe(a.P("b/c/")), 0) << "b was never read";

  EXPECT_EQ(g.GereSignets(4, nullptr, 'G', false), 1);
  const int rd = g.LigneDe(a.P("b/c/d/"));
  ASSERT_GT(rd, 0);
  for (const char* dossier : {"b/", "b/c/", "b/c/d/"}) {
    const TEnrContLig* l = g.Ligne(g.LigneDe(a.P(dossier)));
    EXPECT_TRUE(l->lLu && !l->lFerme) << dossier;
  }
  EXPECT_EQ(nLectures, 0);
  EXPECT_EQ(g.CurrentDataCol(), 4);
  EXPECT_EQ(g.CurrentDataRow(), rd);
  EXPECT_EQ(g.Ligne(rd)->cSignet, 'G');
  EXPECT_EQ(g.tSignets[6].pLig, g.Ligne(rd));
  EXPECT_EQ(g.TopRow(), rd);
  EXPECT_EQ(g.LeftCol(), 4);

  // Once the row exists: the closed ancestors are opened again, root first.
  g.MoveCurrentCell(1, 1);
  g.Clique(1, 1);
  ASSERT_TRUE(g.Ligne(1)->lFerme);
  ASSERT_FALSE(g.RowVisible(rd));
  // Its folder may even be gone from the disk meanwhile.
  ASSERT_TRUE(QDir(a.P("b/c/d/")).removeRecursively());
  EXPECT_EQ(g.GereSignets(4, nullptr, 'G', false), 1);
  EXPECT_FALSE(g.Ligne(1)->lFerme);
  EXPECT_TRUE(g.RowVisible(rd));
  EXPECT_EQ(g.CurrentDataRow(), rd);
  EXPECT_EQ(nLectures, 0);
  EXPECT_EQ(g.GereSignets(4, nullptr, 'K', false), 0) << "a free letter";
}

TEST(Signets, DeuxLettresPourUnDossierEtNouvelleRacine)
{
  TArbreSignets a;
  TGrilleTest g;
  ASSERT_EQ(Charge(g, {"P=" + a.P("b/c/"), "E=" + a.P("b/c/")}), 2);
  g.OuvreRep(a.racine);
  // The first letter in letter order shows and links; the second reaches the
  // folder through the walk over the rows already there.
  EXPECT_EQ(g.GereSignets(4, nullptr, 'P', false), 1);
  const int rc = g.LigneDe(a.P("b/c/"));
  EXPECT_EQ(g.Ligne(rc)->cSignet, 'E');
  EXPECT_EQ(g.tSignets['P' - 'A'].pLig, nullptr);
  g.MoveCurrentCell(1, 1);
  EXPECT_EQ(g.GereSignets(4, nullptr, 'P', false), 1);
  EXPECT_EQ(g.CurrentDataRow(), rc);

  // A new root drops every link into the old tree; the letters come back
  // with the new rows (b/c/ is a row as soon as the new root is read).
  g.OuvreRep(a.P("b/"));
  const int rc2 = g.LigneDe(a.P("b/c/"));
  ASSERT_GT(rc2, 0);
  for (size_t i = 0; i < g.tSignets.size(); ++i)
    EXPECT_EQ(g.tSignets[i].pLig, i == size_t('E' - 'A') ? g.Ligne(rc2) : nullptr) << i;
  EXPECT_EQ(g.Ligne(rc2)->cSignet, 'E');
  EXPECT_EQ(g.GereSignets(4, nullptr, 'E', false), 1);
  EXPECT_EQ(g.CurrentDataCol(), 2);
}

TEST(Signets, AtteindreUnDossierDisparuLitSonParentPuisEchoue)
{
  TArbreSignets a;
  const QString parti = a.t.CreeDossier(QStringLiteral("root/b/parti"));
  TGrilleTest g;
  ASSERT_EQ(Charge(g, {"H=" + parti}), 1);
  ASSERT_TRUE(QDir(parti).removeRecursively());
  g.OuvreRep(a.racine);

  EXPECT_EQ(g.GereSignets(4, nullptr, 'H', false), 0);
  const TEnrContLig* b = g.Ligne(g.LigneDe(a.P("b/")));
  EXPECT_TRUE(b->lLu && !b->lFerme) << "the parent stays read and open";
  EXPECT_EQ(g.CurrentDataCol(), 1);
  EXPECT_EQ(g.CurrentDataRow(), 1);
}

TEST(Signets, AtteindreNeSuitQueLesSousDossiersDirects)
{
  // root/a/ is read first, so the row of root/a/b/ comes before root/b/ and
  // its path ends in "/b/" as well.
  TArbreSignets a;
  TGrilleTest g;
  ASSERT_EQ(Charge(g, {"J=" + a.P("b/c/")}), 1);
  g.OuvreRep(a.racine);
  const int ra = g.LigneDe(a.P("a/"));
  g.Clique(2, ra);
  const int rab = g.LigneDe(a.P("a/b/"));
  ASSERT_TRUE(rab > 0 && rab < g.LigneDe(a.P("b/")));

  EXPECT_EQ(g.GereSignets(4, nullptr, 'J', false), 1);
  EXPECT_FALSE(g.Ligne(g.LigneDe(a.P("a/b/")))->lLu) << "the namesake is never read";
  EXPECT_EQ(g.CurrentDataRow(), g.LigneDe(a.P("b/c/")));
  EXPECT_EQ(g.CurrentDataCol(), 3);
}

TEST(Signets, AtteindreResteDansLaRacine)
{
  TArbreSignets a;
  const QString dehors = a.t.CreeDossier(QStringLiteral("ailleurs/b"));
  TGrilleTest g;
  // Outside the root; and a loaded value without its final '/', which names
  // no row.
  ASSERT_EQ(Charge(g, {"L=" + dehors, "M=" + a.P("b")}), 2);
  g.OuvreRep(a.racine);
  g.Clique(1, 1);  // close the root
  ASSERT_TRUE(g.Ligne(1)->lFerme);

  EXPECT_EQ(g.GereSignets(4, nullptr, 'L', false), 0);
  EXPECT_TRUE(g.Ligne(1)->lFerme) << "nothing is opened for a folder elsewhere";
  EXPECT_EQ(g.GereSignets(4, nullptr, 'M', false), 0);
  EXPECT_FALSE(g.Ligne(g.LigneDe(a.P("b/")))->lLu);
}

// A reading on the way that runs out of memory ends the walk with the
// reading's message: that folder stays unread, its rows absent, and the next
// go-to reads it cleanly.
TEST(Signets, UnEchecDeLectureEnCheminLaisseLeDossierNonLu)
{
  TArbreSignets a;
  a.t.Ecrit(QStringLiteral("root/b/c/y.jpg"), test::JPEGUni(8, 8, qRgb(0, 200, 0)));
  test::TBoitesNotees boites;
  TGrilleTest g;
  ASSERT_EQ(Charge(g, {"G=" + a.P("b/c/d/")}), 1);
  g.OuvreRep(a.racine);
  int nRetour = -1;
  {
    test::TEchecsDeFabrique echec(0);
    EXPECT_NO_THROW(nRetour = g.GereSignets(4, nullptr, 'G', false));
  }
  EXPECT_EQ(nRetour, 0);
  EXPECT_EQ(boites.erreurs.size(), 1);
  const TEnrContLig* b = g.Ligne(g.LigneDe(a.P("b/")));
  EXPECT_TRUE(b->lLu && !b->lFerme) << "read before the failure";
  const int rc = g.LigneDe(a.P("b/c/"));
  ASSERT_GT(rc, 0);
  EXPECT_FALSE(g.Ligne(rc)->lLu);
  EXPECT_TRUE(g.Ligne(rc)->lFerme);
  EXPECT_EQ(g.LigneDe(a.P("b/c/d/")), 0);
  EXPECT_EQ(g.NbLignes(), g.Rows());
  EXPECT_EQ(g.CurrentDataRow(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  EXPECT_EQ(g.GereSignets(4, nullptr, 'G', false), 1);
  const int rd = g.LigneDe(a.P("b/c/d/"));
  EXPECT_EQ(rd, rc + 1);
  EXPECT_EQ(g.Arbre().value(rc + 9), "I y.jpg") << "d and its eight sub-folders, then c's image";
  EXPECT_EQ(g.CurrentDataRow(), rd);
  EXPECT_EQ(boites.erreurs.size(), 1);
}

TEST(Signets, GrilleSansLignes)
{
  // A root folder that does not exist leaves no rows: nothing to set a
  // letter on, nothing to go to, even with a current cell left from the
  // tree before.
  TArbreSignets a;
  TGrilleTest g;
  ASSERT_EQ(Charge(g, {"A=" + a.P("a/")}), 1);
  g.OuvreRep(a.racine);
  g.MoveCurrentCell(2, g.LigneDe(a.P("b/")));
  g.OuvreRep(a.P("absent/"));
  ASSERT_EQ(g.NbLignes(), 0);
  int nEvenements = 0;
  g._OnAjtSupSignet = [&](TFolderImageGrid*) { ++nEvenements; };

  EXPECT_EQ(g.GereSignets(2, nullptr, 'B', true), 0);
  EXPECT_EQ(g.GereSignets(2, nullptr, 'A', true), 0);
  EXPECT_EQ(g.GereSignets(4, nullptr, 'A', true), 0);
  EXPECT_EQ(g.tSignets[0].cChemin, a.P("a/"));
  EXPECT_TRUE(g.tSignets[1].cChemin.isEmpty());
  EXPECT_EQ(nEvenements, 0);
  EXPECT_EQ(Sauve(g), (QStringList{"A=" + a.P("a/")}));
}

TEST(Signets, LEvenementPeutDetruireLaGrille)
{
  TArbreSignets a;
  auto* g = new TGrilleTest;
  g->OuvreRep(a.racine);
  g->MoveCurrentCell(2, g->LigneDe(a.P("a/")));
  ASSERT_EQ(g->GereSignets(2, nullptr, 'A', false), 1);
  QPointer<TGrilleTest> p(g);
  g->_OnAjtSupSignet = [g](TFolderImageGrid*) { delete g; };
  // Setting B on the folder carrying A clears A first: its event deletes
  // the grid, and the setting stops there.
  EXPECT_EQ(g->GereSignets(2, nullptr, 'B', true), 0);
  EXPECT_TRUE(p.isNull());
}

} // namespace
} // namespace lv
