// Layout: row heights from the font and the thumbnail size, the column count
// of the visible rows, fitted widths, and showing and hiding a subtree.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// r/ with a/ (holding x/ and two images), b/ and three images.
struct TArbre {
  test::TDossierTemp t;
  QString racine;
  TArbre()
  {
    racine = t.CreeDossier(QStringLiteral("r"));
    t.CreeDossier(QStringLiteral("r/a/x"));
    t.CreeDossier(QStringLiteral("r/b"));
    for (const char* f : {"r/1.jpg", "r/2.jpg", "r/3.jpg", "r/a/4.jpg", "r/a/5.jpg"})
      t.Ecrit(QString::fromLatin1(f), "x");
  }
};

TEST(ChangePolice, HauteursDesLignesSuiventLaPolice)
{
  TArbre a;
  TGrilleTest g;
  g.OuvreRep(a.racine);
  g.Clique(2, 2); // opens a: r, a, x, [4 5], b, [1 2 3]
  g.Clique(2, 2); // and closes it again: its rows are hidden
  ASSERT_EQ(g.NbLignes(), 6);
  ASSERT_FALSE(g.RowVisible(3));
  for (const int nPoints : {6, 9, 20, 36}) {
    g.ChangePolice(QStringLiteral("DejaVu Sans"), nPoints);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(nPoints);
    const int hRep = std::max(18, QFontMetrics(f).height() + 4);
    SCOPED_TRACE(nPoints);
    EXPECT_EQ(g.GetHautLigRep(), hRep);
    EXPECT_EQ(g.GetHautLigImg(), 100 + hRep + 2);
    for (int r = 1; r <= g.NbLignes(); ++r)
      EXPECT_EQ(g.RowHeight(r), g.Ligne(r)->lRep ? hRep : 100 + hRep + 2) << "row " << r;
  }
  EXPECT_GT(g.GetHautLigRep(), 18) << "a large font leaves the minimum";
}

TEST(ChangePolice, TailleDeVignetteSeulementParLaPolice)
{
  TArbre a;
  TGrilleTest g;
  g.OuvreRep(a.racine);
  const int hRep = g.GetHautLigRep();
  const int rImg = g.NbLignes();
  ASSERT_FALSE(g.Ligne(rImg)->lRep);
  EXPECT_EQ(g.RowHeight(rImg), 100 + hRep + 2);
  g.SetDimVig(150);
  EXPECT_EQ(g.DefaultColWidth(), 153);
  EXPECT_EQ(g.RowHeight(rImg), 100 + hRep + 2);
  g.ChangePolice(g.font().family(), g.font().pointSize());
  EXPECT_EQ(g.RowHeight(rImg), 150 + hRep + 2);
  EXPECT_EQ(g.RowHeight(1), hRep);
}

TEST(Reglages, ImagesParLigneEntreDeuxEtTrenteDeux)
{
  struct Cas {
    int valeur, attendu;
  } cas[] = {{1, 10}, {2, 2}, {32, 32}, {33, 32}, {0, 32}, {-5, 32}, {17, 17}};
  TGrilleTest g;
  EXPECT_EQ(g.GetNbMaxImgPrLig(), 10);
  for (const Cas& k : cas) {
    g.SetNbMaxImgPrLig(k.valeur);
    EXPECT_EQ(g.GetNbMaxImgPrLig(), k.attendu) << k.valeur;
  }
}

TEST(MontreDescendants, FermerEtRouvrirRendLesEtatsInterieurs)
{
  TArbre a;
  TGrilleTest g;
  g.OuvreRep(a.racine);
  g.Clique(2, 2); // open a
  g.Clique(3, 3); // open x (empty)
  ASSERT_EQ(g.Arbre(), (QStringList{"D r", "D a", "D x", "I 4.jpg 5.jpg", "D b", "I 1.jpg 2.jpg 3.jpg"}));
  g.Clique(2, 2); // close a
  auto visibles = [&] {
    QString s;
    for (int r = 1; r <= g.NbLignes(); ++r)
      s += g.RowVisible(r) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  };
  EXPECT_EQ(visibles(), "110011");
  EXPECT_EQ(g.Cols(), 4);

  g.Clique(1, 1); // close the root
  EXPECT_EQ(visibles(), "100000");
  EXPECT_EQ(g.Cols(), 1);
  g.Clique(1, 1); // open the root again: a stays closed
  EXPECT_EQ(visibles(), "110011");
  g.Clique(2, 2); // open a: x and its images again
  EXPECT_EQ(visibles(), "111111");
  EXPECT_EQ(g.Cols(), 4);

  // A folder closed inside a closed one stays closed when the outer opens.
  g.Clique(2, 5); // read b (empty)
  g.Clique(2, 2); // close a
  g.Clique(1, 1); // close root
  g.Clique(1, 1); // open root
  EXPECT_EQ(visibles(), "110011");
}

TEST(AdapteLargCol, LesNomsVisiblesSeulsComptent)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  const QString nomLong = QStringLiteral("un nom de dossier vraiment très long pour la colonne");
  t.CreeDossier(QStringLiteral("r/a/") + nomLong);
  t.Ecrit(QStringLiteral("r/une image au nom long.jpg"), "x");
  t.Ecrit(QStringLiteral("r/b.jpg"), "x");
  TGrilleTest g;
  g.SetAdaptLargCol(true);
  g.OuvreRep(racine);
  const QFontMetrics fm(g.font());
  const int largImg = std::max(fm.horizontalAdvance(QStringLiteral("une image au nom long.jpg")) + 3, 103);
  // Column 2: the folder a and the image b.jpg; column 3: the long image name.
  ASSERT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.ColWidth(1), fm.horizontalAdvance(QStringLiteral("r")) + 21);
  EXPECT_EQ(g.ColWidth(2), std::max(fm.horizontalAdvance(QStringLiteral("a")) + 21, 103));
  EXPECT_EQ(g.ColWidth(3), largImg);

  g.Clique(2, 2); // open a: its long sub-folder name widens column 3
  ASSERT_EQ(g.Cols(), 3);
  ASSERT_GT(fm.horizontalAdvance(nomLong) + 21, largImg);
  EXPECT_EQ(g.ColWidth(3), fm.horizontalAdvance(nomLong) + 21);
  g.Clique(2, 2); // close a: hidden names are not measured
  EXPECT_EQ(g.ColWidth(3), largImg);

  // Switching fitting off keeps the widths.
  g.SetAdaptLargCol(false);
  g.Clique(2, 2);
  EXPECT_EQ(g.ColWidth(3), largImg);
}

TEST(CalculeNbCol, ColonnesSansAjustementAuxLargeursParDefaut)
{
  TArbre a;
  TGrilleTest g;
  g.SetDimVig(60);
  g.OuvreRep(a.racine);
  ASSERT_EQ(g.Cols(), 4);
  for (int c = 1; c <= g.Cols(); ++c)
    EXPECT_EQ(g.ColWidth(c), 63) << c;
}

} // namespace
} // namespace lv
