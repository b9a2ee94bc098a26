// Opening a folder with everything below it, over links that lead back up
// the tree and paths longer than the system takes, and closing it again.
#include <gtest/gtest.h>

#include <QApplication>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// T/ a/ b/ root -> T, up -> T/a, y.jpg; a/x.jpg; c/ tob -> T/a/b.
// The links root and up lead back to a folder on their own chain of
// parents; tob leads to a folder beside its chain, and inside it up then
// leads to a/, which is no parent of that up.
struct TArbreBoucle {
  test::TDossierTemp t;
  QString T;
  TGrilleTest g;
  int nLitRep = 0;
  TArbreBoucle()
  {
    T = t.CreeDossier(QStringLiteral("T"));
    t.CreeDossier(QStringLiteral("T/a/b"));
    t.CreeDossier(QStringLiteral("T/c"));
    t.Ecrit(QStringLiteral("T/a/x.jpg"), "xx");
    t.Ecrit(QStringLiteral("T/a/b/y.jpg"), "xx");
    EXPECT_EQ(::symlink(QFile::encodeName(T).constData(), QFile::encodeName(T + "a/b/root").constData()), 0);
    EXPECT_EQ(::symlink("..", QFile::encodeName(T + "a/b/up").constData()), 0);
    EXPECT_EQ(::symlink("../a/b", QFile::encodeName(T + "c/tob").constData()), 0);
    g.OuvreRep(T);
    g._OnLitRep = [this](TFolderImageGrid*) { ++nLitRep; };
  }
  // Each row: its kind, its name and, for folders, read or not and shown
  // or hidden.
  QStringList Etat() const
  {
    QStringList l;
    for (int r = 1; r <= g.NbLignes(); ++r) {
      const TEnrContLig* lig = g.Ligne(r);
      QString s = g.Arbre()[r - 1];
      if (lig->lRep)
        s += lig->lLu ? (lig->lFerme ? " read closed" : " read open") : " unread";
      if (!g.RowVisible(r))
        s += " hidden";
      l << s;
    }
    return l;
  }
};

TEST(OuvreFermeNoeudRecurs, LesLiensVersUnParentNeSontPasSuivis)
{
  TArbreBoucle a;
  a.g.OuvreFermeNoeudRecurs(false, 1, 1);
  EXPECT_EQ(a.Etat(), QStringList({
                          "D T read open",
                          "D a read open",
                          "D b read open",
                          "D root unread",   // T itself
                          "D up unread",     // a itself
                          "I y.jpg",
                          "I x.jpg",
                          "D c read open",
                          "D tob read open", // b, beside c's chain: read
                          "D root unread",   // T
                          "D up read open",  // a: no parent of this up
                          "D b unread",      // b, which tob is
                          "I x.jpg",
                          "I y.jpg",
                      }));
  // Silent, and the current cell stays.
  EXPECT_EQ(a.nLitRep, 0);
  EXPECT_EQ(a.g.CurrentDataCol(), 1);
  EXPECT_EQ(a.g.CurrentDataRow(), 1);
  EXPECT_EQ(a.g.Cols(), 5);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(OuvreFermeNoeudRecurs, FermerCacheToutEtFermeChaqueDossier)
{
  TArbreBoucle a;
  a.g.OuvreFermeNoeudRecurs(false, 1, 1);
  const int nLignes = a.g.NbLignes();
  a.g.OuvreFermeNoeudRecurs(true, 2, 2);  // a
  QStringList attendu = a.Etat();
  EXPECT_EQ(attendu.mid(1, 7), QStringList({"D a read closed", "D b read closed hidden", "D root unread hidden",
                                   "D up unread hidden", "I y.jpg hidden", "I x.jpg hidden",
                                   "D c read open"}));
  EXPECT_EQ(a.g.Cols(), 5);  // c's rows still need them

  a.g.OuvreFermeNoeudRecurs(true, 1, 1);
  for (int r = 2; r <= nLignes; ++r)
    EXPECT_FALSE(a.g.RowVisible(r)) << r;
  EXPECT_EQ(a.g.Cols(), 1);
  EXPECT_EQ(a.g.NbLignes(), nLignes);
  // Every folder below was closed: a click on the root shows its children
  // only.
  a.g.Clique(1, 1);
  EXPECT_EQ(a.Etat()[1], "D a read closed");
  EXPECT_EQ(a.Etat()[7], "D c read closed");
  EXPECT_TRUE(a.Etat()[8].endsWith("hidden"));
  EXPECT_EQ(a.g.Cols(), 2);

  // Opening again shows everything and reads nothing new.
  a.g.OuvreFermeNoeudRecurs(false, 1, 1);
  EXPECT_EQ(a.g.NbLignes(), nLignes);
  for (int r = 1; r <= nLignes; ++r)
    EXPECT_TRUE(a.g.RowVisible(r)) << r;
  EXPECT_EQ(a.nLitRep, 0);
}

TEST(OuvreFermeNoeudRecurs, SeulementSurUnNomDeDossier)
{
  TArbreBoucle a;
  a.g.OuvreFermeNoeudRecurs(false, 1, 1);
  const QStringList avant = a.Etat();
  // The image row of b, a tree line, the cell right of a name, nonsense.
  for (auto [c, r] : {std::pair{4, 6}, {1, 3}, {3, 2}, {0, 1}, {1, 0}, {2, 99}, {INT_MAX, 1}}) {
    a.g.OuvreFermeNoeudRecurs(true, c, r);
    EXPECT_EQ(a.Etat(), avant) << c << "," << r;
  }
}

TEST(OuvreFermeNoeudRecurs, UnDossierLienVersSonParentNEstPasLu)
{
  // Asked on the link itself: it is its own parent's folder, left unread.
  TArbreBoucle a;
  a.g.Clique(2, 2);
  a.g.Clique(3, 3);  // b read: root, up, y.jpg
  ASSERT_EQ(a.Etat()[4], "D up unread");
  a.g.OuvreFermeNoeudRecurs(false, 4, 5);
  EXPECT_EQ(a.Etat()[4], "D up unread");
  // A click still reads it: only the walk keeps away.
  a.g.Clique(4, 5);
  EXPECT_EQ(a.Etat()[4], "D up read open");
}

TEST(OuvreFermeNoeudRecurs, UneLectureQuiEchoueArreteLaMarcheAvecSonMessage)
{
  TArbreBoucle a;
  test::TBoitesNotees boites;
  {
    // One worker: the images are tried in the walk's order.
    test::TOuvriers ouvriers(1);
    test::TEchecsDeFabrique echecs(1);  // a's x.jpg made, b's y.jpg not
    a.g.OuvreFermeNoeudRecurs(false, 1, 1);
  }
  EXPECT_EQ(boites.erreurs.size(), 1);
  // a was read; b, whose reading failed, is as it was: unread, no rows;
  // and the walk went no further.
  EXPECT_EQ(a.Etat(), QStringList({"D T read open", "D a read open", "D b unread", "I x.jpg", "D c unread"}));
  EXPECT_EQ(a.nLitRep, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Folders nested deeper than the longest path the system takes, made and
// removed through descriptors, as the paths themselves cannot be used.
class TCheminTropLong {
public:
  static constexpr int kNom = 200;
  explicit TCheminTropLong(const QByteArray& cBase) : base_(cBase)
  {
    int fd = ::open(base_.constData(), O_RDONLY | O_DIRECTORY);
    const QByteArray nom(kNom, 'n');
    for (int i = 0; i < nNiveaux(); ++i) {
      EXPECT_EQ(::mkdirat(fd, nom.constData(), 0755), 0);
      const int suivant = ::openat(fd, nom.constData(), O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = suivant;
    }
    ::close(fd);
  }
  ~TCheminTropLong()
  {
    const int fd = ::open(base_.constData(), O_RDONLY | O_DIRECTORY);
    Supprime(fd, QByteArray(kNom, 'n'));
    ::close(fd);
  }
  int nNiveaux() const { return (PATH_MAX - int(base_.size())) / (kNom + 1) + 3; }

private:
  static void Supprime(int fdParent, const QByteArray& nom)
  {
    const int fd = ::openat(fdParent, nom.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      Supprime(fd, nom);
      ::close(fd);
    }
    ::unlinkat(fdParent, nom.constData(), AT_REMOVEDIR);
  }
  QByteArray base_;
};

TEST(OuvreFermeNoeudRecurs, SArreteALaLongueurDeCheminDuSysteme)
{
  test::TDossierTemp t;
  const QString R = t.CreeDossier(QStringLiteral("R"));
  TCheminTropLong profond(QFile::encodeName(R));
  TGrilleTest g;
  g.OuvreRep(R);
  g.OuvreFermeNoeudRecurs(false, 1, 1);
  // Every folder whose path the system takes is read; the first one past
  // it has its row, unread, and nothing below it.
  const int n = g.NbLignes();
  ASSERT_GT(n, 2);
  for (int r = 1; r < n; ++r) {
    EXPECT_TRUE(g.Ligne(r)->lLu) << r;
    EXPECT_LT(g.Ligne(r)->cChemin.size(), PATH_MAX) << r;
  }
  EXPECT_FALSE(g.Ligne(n)->lLu);
  EXPECT_GE(QFile::encodeName(g.Ligne(n)->cChemin).size(), PATH_MAX);
  EXPECT_LT(n - 1, profond.nNiveaux());
}

} // namespace
} // namespace lv
