// The grid's answers about a cell: its kind, the path and figures under it,
// the parent row and the siblings of the current folder or image.
#include <gtest/gtest.h>

#include <climits>

#include "QueryTree.h"

namespace lv {
namespace {

using test::TArbreRequetes;
using test::TGrilleTest;

enum class TGenre { Rep, Img, Aucun };

struct TCas {
  int nCol, nLig;
  TGenre genre;
  const char* cNom;  // the folder or image under the cell, relative to R's parent
};

// Names, images, tree lines, empty cells, column and row 0 or less, rows
// past the last.
const TCas kCas[] = {
    {1, 1, TGenre::Rep, "R/"},
    {2, 1, TGenre::Aucun, ""},  // right of the root's name
    {2, 2, TGenre::Rep, "R/A/"},
    {1, 2, TGenre::Aucun, ""},  // the tree line left of a name
    {3, 2, TGenre::Aucun, ""},
    {3, 5, TGenre::Rep, "R/C/D/"},
    {3, 6, TGenre::Img, "R/C/c1.jpg"},
    {4, 6, TGenre::Img, "R/C/c2.jpg"},
    {2, 6, TGenre::Aucun, ""},  // tree line of a sub-folder's image row
    {5, 6, TGenre::Aucun, ""},  // right of the last image
    {2, 7, TGenre::Img, "R/img00.jpg"},
    {8, 7, TGenre::Img, "R/img05.nef"},
    {11, 7, TGenre::Img, "R/img08.jpg"},
    {12, 7, TGenre::Aucun, ""},
    {3, 8, TGenre::Img, "R/img10.cr2"},
    {4, 8, TGenre::Img, "R/img10.jpg"},
    {5, 8, TGenre::Aucun, ""},
    {0, 1, TGenre::Aucun, ""},
    {-1, 7, TGenre::Aucun, ""},
    {INT_MIN, 7, TGenre::Aucun, ""},
    {1, 0, TGenre::Aucun, ""},
    {1, -3, TGenre::Aucun, ""},
    {2, 9, TGenre::Aucun, ""},  // past the last row
    {2, INT_MAX, TGenre::Aucun, ""},
    {INT_MAX, 7, TGenre::Aucun, ""},
};

void VerifieCellule(TArbreRequetes& a, const TCas& c, bool lCourante)
{
  // With lCourante the given numbers are nonsense on purpose.
  const int nCol = lCourante ? 77 : c.nCol;
  const int nLig = lCourante ? -5 : c.nLig;
  const QString base = a.t.Chemin();
  TGrilleTest& g = a.g;
  EXPECT_EQ(g.EstCelluleRep(lCourante, nCol, nLig), c.genre == TGenre::Rep);
  EXPECT_EQ(g.EstCelluleImg(lCourante, nCol, nLig), c.genre == TGenre::Img);
  EXPECT_EQ(g.NomRep(lCourante, nCol, nLig), c.genre == TGenre::Rep ? base + c.cNom : QString());
  EXPECT_EQ(g.NomImg(lCourante, nCol, nLig), c.genre == TGenre::Img ? base + c.cNom : QString());

  int col = nCol, lig = nLig;
  EXPECT_EQ(g.EstRep(lCourante, col, lig), c.genre == TGenre::Rep);
  EXPECT_EQ(col, lCourante ? c.nCol : nCol);
  EXPECT_EQ(lig, lCourante ? c.nLig : nLig);
  col = nCol, lig = nLig;
  EXPECT_EQ(g.EstImg(lCourante, col, lig), c.genre == TGenre::Img);
  EXPECT_EQ(col, lCourante ? c.nCol : nCol);
  EXPECT_EQ(lig, lCourante ? c.nLig : nLig);

  QString cChemin = "garde";
  int nNbImg = -7;
  long double xTailleKo = -7;
  EXPECT_EQ(g.InfosRep(lCourante, nCol, nLig, cChemin, nNbImg, xTailleKo), c.genre == TGenre::Rep);
  if (c.genre == TGenre::Rep) {
    const TEnrContLig* l = g.Ligne(c.nLig);
    EXPECT_EQ(cChemin, base + c.cNom);
    EXPECT_EQ(nNbImg, l->nNbImg);
    EXPECT_EQ(xTailleKo, l->xTailleKo);
  } else {
    EXPECT_EQ(cChemin, "garde");
    EXPECT_EQ(nNbImg, -7);
    EXPECT_EQ(xTailleKo, -7);
  }

  QString cNomComplet = "garde";
  int64_t nTaille = -7;
  int32_t nDate = -7;
  EXPECT_EQ(g.InfosImg(lCourante, nCol, nLig, cNomComplet, nTaille, nDate), c.genre == TGenre::Img);
  if (c.genre == TGenre::Img) {
    const TEnrContLig* l = g.Ligne(c.nLig);
    const TEnrContCell& img = *l->lstImg[size_t(c.nCol - l->nNiv - 1)].pEnr;
    EXPECT_EQ(cNomComplet, base + c.cNom);
    EXPECT_EQ(nTaille, img.nTaille);
    EXPECT_GT(nTaille, 0);
    EXPECT_EQ(nDate, img.nDate);
  } else {
    EXPECT_EQ(cNomComplet, "garde");
    EXPECT_EQ(nTaille, -7);
    EXPECT_EQ(nDate, -7);
  }
}

TEST(RequetesCellule, ChaqueGenreDeCelluleDonnee)
{
  TArbreRequetes a;
  ASSERT_EQ(a.g.Arbre(), (QStringList{"D R", "D A", "D B", "D C", "D D", "I c1.jpg c2.jpg",
                                      "I img00.jpg img01.jpg img02.jpg img03.jpg img04.jpg img05.jpg img05.nef "
                                      "img06.jpg img07.jpg img08.jpg",
                                      "I img09.jpg img10.cr2 img10.jpg"}));
  for (const TCas& c : kCas) {
    SCOPED_TRACE(testing::Message() << "cell " << c.nCol << ", " << c.nLig);
    VerifieCellule(a, c, false);
  }
}

TEST(RequetesCellule, LCouranteRemplaceColonneEtLigne)
{
  TArbreRequetes a;
  for (const TCas& c : kCas) {
    if (c.genre == TGenre::Aucun)
      continue;  // the grid keeps its current cell off them
    SCOPED_TRACE(testing::Message() << "current cell " << c.nCol << ", " << c.nLig);
    a.VaA(c.nCol, c.nLig);
    ASSERT_EQ(a.g.CurrentDataCol(), c.nCol);
    ASSERT_EQ(a.g.CurrentDataRow(), c.nLig);
    VerifieCellule(a, c, true);
  }
  int nCol = 5, nLig = 6;
  a.g.CelluleCourante(false, nCol, nLig);
  EXPECT_EQ(nCol, 5);
  EXPECT_EQ(nLig, 6);
  a.g.CelluleCourante(true, nCol, nLig);
  EXPECT_EQ(nCol, 4);
  EXPECT_EQ(nLig, 8);
}

TEST(RequetesCellule, GrilleVideOuLignesLibereesParUneNouvelleLecture)
{
  TGrilleTest vide;
  int nCol = 1, nLig = 1;
  EXPECT_FALSE(vide.EstCelluleRep(false, 1, 1));
  EXPECT_FALSE(vide.EstCelluleRep(true, 1, 1));
  EXPECT_FALSE(vide.EstImg(true, nCol, nLig));
  EXPECT_EQ(vide.NomRep(true, 0, 0), QString());
  EXPECT_EQ(vide.LigneParent(0), -1);

  TArbreRequetes a;
  a.VaA(4, 8);
  const QString autre = a.t.CreeDossier(QStringLiteral("autre"));
  a.t.Ecrit(QStringLiteral("autre/seule.jpg"), "xx");
  a.g.OuvreRep(autre);
  ASSERT_EQ(a.g.NbLignes(), 2);
  // Row 8 and the current cell (4, 8) belonged to the tree now freed.
  EXPECT_FALSE(a.g.EstCelluleImg(false, 4, 8));
  EXPECT_EQ(a.g.NomImg(false, 2, 8), QString());
  EXPECT_EQ(a.g.NomImg(false, 2, 2), autre + "seule.jpg");

  a.g.OuvreRep(a.t.Chemin() + "absent/");
  ASSERT_EQ(a.g.NbLignes(), 0);
  QString c = "garde";
  int64_t nTaille = 3;
  int32_t nDate = 4;
  EXPECT_FALSE(a.g.InfosImg(true, 0, 0, c, nTaille, nDate));
  EXPECT_FALSE(a.g.InfosImg(false, 2, 2, c, nTaille, nDate));
  EXPECT_EQ(c, "garde");
  EXPECT_EQ(nTaille, 3);
  EXPECT_EQ(nDate, 4);
}

TEST(RequetesCellule, LigneParentRemonteAuDossier)
{
  TArbreRequetes a;
  // Indexes in the row list: grid row r is index r - 1.
  const struct {
    int nIndex, nParent;
  } cas[] = {{0, -1}, {1, 0}, {3, 0}, {4, 3}, {5, 3}, {6, 0}, {7, 0}, {8, -1}, {-1, -1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nIndex);
    EXPECT_EQ(a.g.LigneParent(c.nIndex), c.nParent);
  }
}

// ListeFreres in list mode: the names and the current one's place; lookup
// mode: the cell of sibling nIndice.
struct TCasFreres {
  int nCol, nLig;          // the current cell
  QStringList noms;        // the list made, empty when none
  int nPlace;              // list mode's result
  int nIndice;             // looked up
  int nColFrere, nLigFrere;  // its cell, or the current cell when none
};

TEST(ListeFreres, DossiersEtImagesEnListeEtEnRecherche)
{
  TArbreRequetes a;
  const QStringList imagesR{"img00.jpg", "img01.jpg", "img02.jpg", "img03.jpg", "img04.jpg", "img05.jpg",
                            "img05.nef", "img06.jpg", "img07.jpg", "img08.jpg", "img09.jpg", "img10.cr2",
                            "img10.jpg"};
  const TCasFreres cas[] = {
      {2, 3, {"A", "B", "C"}, 1, 2, 2, 4},   // the folder's own name is among them
      {2, 3, {"A", "B", "C"}, 1, 0, 2, 2},
      {2, 3, {"A", "B", "C"}, 1, 3, 2, 3},   // past the last sibling
      {2, 4, {"A", "B", "C"}, 2, -1, 2, 4},
      {3, 5, {"D"}, 0, 0, 3, 5},             // an only sub-folder
      {3, 5, {"D"}, 0, 1, 3, 5},
      // An image of the second row counts the ten of the first.
      {3, 8, imagesR, 11, 12, 4, 8},
      {3, 8, imagesR, 11, 0, 2, 7},
      {3, 8, imagesR, 11, 9, 11, 7},
      {3, 8, imagesR, 11, 13, 3, 8},
      {2, 7, imagesR, 0, 10, 2, 8},
      // A sub-folder's images are their own siblings, not R's.
      {4, 6, {"c1.jpg", "c2.jpg"}, 1, 0, 3, 6},
  };
  for (const TCasFreres& c : cas) {
    SCOPED_TRACE(testing::Message() << "current " << c.nCol << ", " << c.nLig << ", index " << c.nIndice);
    a.VaA(c.nCol, c.nLig);
    QStringList lst{"garde"};
    int nCol = -9, nLig = -9;
    EXPECT_EQ(a.g.ListeFreres(true, lst, 0, nCol, nLig), c.nPlace);
    EXPECT_EQ(lst, c.noms);
    EXPECT_EQ(nCol, c.nCol);
    EXPECT_EQ(nLig, c.nLig);

    QStringList intacte{"garde"};
    const bool lTrouve = c.nIndice >= 0 && c.nIndice < c.noms.size();
    EXPECT_EQ(a.g.ListeFreres(false, intacte, c.nIndice, nCol, nLig), lTrouve ? 1 : -1);
    EXPECT_EQ(intacte, QStringList{"garde"});
    EXPECT_EQ(nCol, c.nColFrere);
    EXPECT_EQ(nLig, c.nLigFrere);
  }
}

TEST(ListeFreres, LaRacineNAPasDeFreres)
{
  TArbreRequetes a;
  a.VaA(1, 1);
  QStringList lst{"garde"};
  int nCol = -9, nLig = -9;
  EXPECT_EQ(a.g.ListeFreres(true, lst, 0, nCol, nLig), -1);
  EXPECT_EQ(lst, QStringList{"garde"}) << "no list is made";
  EXPECT_EQ(nCol, 1);
  EXPECT_EQ(nLig, 1);
  EXPECT_EQ(a.g.ListeFreres(false, lst, 0, nCol, nLig), -1);

  TGrilleTest vide;
  EXPECT_EQ(vide.ListeFreres(true, lst, 0, nCol, nLig), -1);
  EXPECT_EQ(lst, QStringList{"garde"});
}

} // namespace
} // namespace lv
