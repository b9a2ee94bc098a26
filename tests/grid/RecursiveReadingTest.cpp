// The recursive open makes the thumbnails of every folder it reads with the
// same workers: the grid it leaves is exactly the one that reading the
// folders one after the other leaves, rows, records, pictures, the pack's
// rows, columns, bookmarks and events alike, also when it stops part-way
// and when its window is shown meanwhile; its listing of a large tree keeps
// the window up; and small folders are read side by side.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <new>
#include <optional>
#include <thread>

#include "GridContents.h"
#include "GridTestSupport.h"
#include "JpegFixtures.h"
#include "grid/FolderListing.h"

namespace lv {
namespace {

using test::CompareContenus;
using test::Contenu;
using test::TContenu;
using test::TGrilleTest;
using test::TOuvriers;

// The walk as reading the folders one after the other gives it: every row
// below the folder visited in turn and shown, every closed folder clicked
// silently (which reads it when unread), the columns at the end; a reading
// that fails ends it there.
void OuvreUnApresLAutre(TGrilleTest& g, int nLig)
{
  TEnrContLig* rep = g.Ligne(nLig);
  try {
    if (!rep->lLu)
      g.ClickCellMuet(rep->nNiv + 1, nLig, rep->nNiv + 1, nLig, cpDataCell, cpDataCell);
    rep->lFerme = false;
    for (int r = nLig + 1; r <= g.NbLignes() && g.Ligne(r)->nNiv > rep->nNiv; ++r) {
      TEnrContLig* lig = g.Ligne(r);
      g.SetRowVisible(r, true);
      if (lig->lRep && lig->lFerme)
        g.ClickCellMuet(lig->nNiv + 1, r, lig->nNiv + 1, r, cpDataCell, cpDataCell);
    }
  } catch (const std::bad_alloc&) {
  }
  g.CalculeNbCol();
}

// Where a reading fails part-way (out of memory): making a thumbnail, or
// listing a folder.
enum class TEchec { Vignette, Liste };

// Makers that run out of memory on every file whose name holds "ECHEC", for
// the life of the object; with nPauseMs, each image is tried after that
// pause.
struct TEchecsSurNom {
  class TFabrique : public TFabriqueVignettes {
  public:
    explicit TFabrique(int nPauseMs) : nPauseMs_(nPauseMs) {}
    std::unique_ptr<TEnrContCell> Fabrique(const TParamVignettes& p, const TVolumeSerie& volume,
        const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate) override
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(nPauseMs_));
      if (cNomFic.contains(QLatin1String("ECHEC")))
        throw std::bad_alloc();
      return TFabriqueVignettes::Fabrique(p, volume, cChemin, cNomFic, nTaille, nDate);
    }

  private:
    int nPauseMs_;
  };
  explicit TEchecsSurNom(int nPauseMs = 0)
  {
    RemplaceCreateurFabriques([nPauseMs] { return std::make_unique<TFabrique>(nPauseMs); });
  }
  ~TEchecsSurNom() { RemplaceCreateurFabriques(nullptr); }
};

// Counts, for the life of the object, the paints of the grid that show one
// of its image rows still without images: rows that entered the grid
// before their images were made.
class TPeinturesEnCours : public QObject {
public:
  explicit TPeinturesEnCours(TGrilleTest& g) : g_(g) { g_.viewport()->installEventFilter(this); }
  ~TPeinturesEnCours() override { g_.viewport()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::Paint) {
      for (int r = 1; r <= g_.NbLignes(); ++r) {
        if (!g_.Ligne(r)->lRep && g_.Ligne(r)->lstImg.empty()) {
          ++n;
          break;
        }
      }
    }
    return false;
  }
  int n = 0;

private:
  TGrilleTest& g_;
};

// A listing of the folder cDossier that runs out of memory, for the life of
// the object.
struct TListeEnEchec {
  explicit TListeEnEchec(const QString& cDossier)
  {
    RemplaceListeurDossier([cDossier](const QString& cChemin, bool lLitImgRAW) {
      if (cChemin == cDossier)
        throw std::bad_alloc();
      return ListeDossier(cChemin, lLitImgRAW);
    });
  }
  ~TListeEnEchec() { RemplaceListeurDossier(nullptr); }
};

// Good, odd and damaged files, made here.
QByteArray Bonne(int i) { return test::JpegUni(40 + i, 30 + i, QColor::fromHsv((i * 37) % 360, 200, 200)); }

QByteArray Endommagee(int i)
{
  const QByteArray j = test::JpegDe(test::ImageQuadrants(120, 90));
  switch (i % 6) {
  case 0: return j.left(j.size() / 2);                        // cut short
  case 1: return QByteArray();                                // empty
  case 2: return QByteArray("not a picture at all");
  case 3: return test::AvecTailleSOF(j, 60000, 60000);        // claims a huge frame
  case 4: return test::AvecTailleSOF(j, 0, 0);
  default: return j.left(2) + QByteArray(300, '\xFF');       // markers only
  }
}

// R/ a.jpg, Z.NEF and Zz.tif (garbage)
//   Alpha/ 1 image; x/ damaged, x/y/ empty file; vide/; .cache/ (skipped)
//   beta/ 25 images, good and damaged; b1/ CMYK, progressive, 400 x 300
//   C/ 2 images; C0/ 1 image, c00/ 1 image; C1/ 1 image, C1a/ 1 image;
//      C2/ 1 image, C2a/ 1 image
//   D/E/F/G/ one image at each level
// cEchec names the folder (relative, with its '/') that also gets a file
// whose making fails.
QString ConstruitArbre(const test::TDossierTemp& t, const QString& cEchec = {})
{
  const QString R = t.CreeDossier(QStringLiteral("R"));
  int n = 0;
  const auto bonne = [&](const QString& c) { t.Ecrit(QStringLiteral("R/") + c, Bonne(n++)); };
  bonne(QStringLiteral("a.jpg"));
  t.Ecrit(QStringLiteral("R/Z.NEF"), QByteArray(500, 'n'));
  t.Ecrit(QStringLiteral("R/Zz.tif"), QByteArray("II*\0\xFF\xFF\xFF\xFF", 8));
  bonne(QStringLiteral("Alpha/un.jpg"));
  t.Ecrit(QStringLiteral("R/Alpha/x/coupee.jpg"), Endommagee(0));
  t.Ecrit(QStringLiteral("R/Alpha/x/y/vide.jpg"), Endommagee(1));
  t.CreeDossier(QStringLiteral("R/Alpha/vide"));
  bonne(QStringLiteral("Alpha/.cache/cachee.jpg"));
  for (int i = 0; i < 25; ++i) {
    const QString nom = QStringLiteral("R/beta/img%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
    t.Ecrit(nom, i % 4 == 3 ? Endommagee(i) : Bonne(n++));
  }
  t.Ecrit(QStringLiteral("R/beta/b1/cmjn.jpg"),
      test::JpegUni(50, 40, QColor(10, 120, 200), test::TEspaceJPEG::CMYKAdobe));
  t.Ecrit(QStringLiteral("R/beta/b1/progressive.jpg"), test::JpegDe(test::ImageQuadrants(64, 48), true));
  t.Ecrit(QStringLiteral("R/beta/b1/grande.jpg"), test::JpegDe(test::ImageQuadrants(400, 300)));
  for (const char* c : {"C/c1.jpg", "C/c2.jpg", "C/C0/i.jpg", "C/C0/c00/i.jpg", "C/C1/i.jpg", "C/C1/C1a/i.jpg",
           "C/C2/i.jpg", "C/C2/C2a/i.jpg", "D/i.jpg", "D/E/i.jpg", "D/E/F/i.jpg", "D/E/F/G/i.jpg"})
    bonne(QLatin1String(c));
  if (!cEchec.isEmpty())
    t.Ecrit(QStringLiteral("R/") + cEchec + QStringLiteral("h_ECHEC.jpg"), Bonne(n++));
  return R;
}

// A grid on the tree as a user leaves it before the walk: C and C0 read
// and closed, C2 read and open inside the closed C, bookmarks B, C and F
// set, and, with lAdapte, fitted columns.
void Prepare(TGrilleTest& g, const QString& R, bool lAdapte)
{
  g.tSignets[1].cChemin = R + "beta/b1/";
  g.tSignets[2].cChemin = R + "C/C2/C2a/";
  g.tSignets[5].cChemin = R + "D/E/F/";
  g.SetAdaptLargCol(lAdapte);
  g.OuvreRep(R);
  const auto clique = [&](const char* c) {
    const int r = g.LigneDe(R + QLatin1String(c));
    ASSERT_GT(r, 0) << c;
    g.Clique(g.Ligne(r)->nNiv + 1, r);
  };
  clique("C/");
  clique("C/C0/");
  clique("C/C0/");
  clique("C/C2/");
  clique("C/");
}

struct TEvenements {
  int nLitRep = 0;
  int nCellule = 0;
  explicit TEvenements(TGrilleTest& g)
  {
    g._OnLitRep = [this](TFolderImageGrid*) { ++nLitRep; };
    g._OnColRowChanged = [this](TFolderImageGrid*, bool) { ++nCellule; };
  }
};

// The same tree walked both ways from the folder cDepart: the same grid.
// With cEchec a reading fails on the way in that folder, and the walk stops
// where one folder after the other stops, with one message. With lMontree
// the walk runs in a shown window, its images made slowly enough that the
// screen shows its rows before it ends.
void CompareLesDeuxMarches(const QString& cDepart, bool lAdapte, const QString& cEchec = {},
    TEchec genre = TEchec::Vignette, bool lMontree = false)
{
  SCOPED_TRACE(cDepart.toStdString() + (cEchec.isEmpty() ? "" : ", failing in " + cEchec.toStdString()) +
               (genre == TEchec::Liste ? ", its listing" : "") + (lMontree ? ", shown" : ""));
  test::TDossierTemp t;
  const QString R = ConstruitArbre(t, genre == TEchec::Vignette ? cEchec : QString());
  TOuvriers ouvriers(8);
  std::optional<TEchecsSurNom> echecs;
  std::optional<TListeEnEchec> liste;
  if (!cEchec.isEmpty() && genre == TEchec::Vignette)
    echecs.emplace();
  if (!cEchec.isEmpty() && genre == TEchec::Liste)
    liste.emplace(R + cEchec);

  TGrilleTest un;
  Prepare(un, R, lAdapte);
  TEvenements evUn(un);
  OuvreUnApresLAutre(un, un.LigneDe(R + cDepart));

  if (lMontree) {
    echecs.reset();
    echecs.emplace(80);
  }
  test::TBoitesNotees boites;
  TGrilleTest tous;
  Prepare(tous, R, lAdapte);
  if (lMontree) {
    tous.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tous));
  }
  TEvenements evTous(tous);
  const int r = tous.LigneDe(R + cDepart);
  {
    TPeinturesEnCours peintures(tous);
    tous.OuvreFermeNoeudRecurs(false, tous.Ligne(r)->nNiv + 1, r);
    if (lMontree) {
      EXPECT_GT(peintures.n, 0);
    }
  }

  const TContenu a = Contenu(un);
  const TContenu b = Contenu(tous);
  CompareContenus(a, b);
  EXPECT_GT(a.images.size(), 10);
  EXPECT_EQ(boites.erreurs.size(), cEchec.isEmpty() ? 0 : 1);
  EXPECT_EQ(evTous.nLitRep, 0);
  EXPECT_EQ(evTous.nCellule, evUn.nCellule);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(tous.PaintingSuspension(), 0);
}

TEST(OuvertureRecursive, LaMemeGrilleQueDossierApresDossier)
{
  CompareLesDeuxMarches(QString(), false);
  // From a closed folder with rows below and after it, columns fitted.
  CompareLesDeuxMarches(QStringLiteral("C/"), true);
  // From an unread folder in the middle.
  CompareLesDeuxMarches(QStringLiteral("Alpha/"), false);
}

TEST(OuvertureRecursive, UnEchecArreteLaMarcheOuDossierApresDossierSArrete)
{
  const struct {
    const char* depart;
    bool adapte;
    const char* echec;
    TEchec genre;
  } cas[] = {
      // Deep down: the folders above and before it read, it and those after not.
      {"", false, "D/E/", TEchec::Vignette},
      // Inside the closed C: what its opening showed below the stop stays shown.
      {"", true, "C/C1/", TEchec::Vignette},
      // In a folder read early, whose rows come after many others.
      {"", false, "Alpha/", TEchec::Vignette},
      // The walk's own folder: nothing changes.
      {"beta/", false, "beta/", TEchec::Vignette},
      // A folder that cannot be listed early on, many folders after it.
      {"", false, "Alpha/x/", TEchec::Liste},
      {"", true, "C/C1/", TEchec::Liste},
      {"beta/", false, "beta/", TEchec::Liste},
  };
  for (const auto& c : cas)
    CompareLesDeuxMarches(QLatin1String(c.depart), c.adapte, QLatin1String(c.echec), c.genre);
}

// In a shown window, where the rows enter the grid before their images are
// made and the screen is kept up meanwhile, a walk that stops part-way
// leaves what it leaves in a hidden one: the rows of the folders that were
// not read leave the grid again, the rows it had get back what they were.
TEST(OuvertureRecursive, UnEchecDansUneFenetreMontreeLaisseLaMemeGrille)
{
  const struct {
    const char* echec;
    bool adapte;
    TEchec genre;
  } cas[] = {
      // The making fails deep down, many folders read before.
      {"D/E/", false, TEchec::Vignette},
      // Inside the closed C, columns fitted.
      {"C/C1/", true, TEchec::Vignette},
      // A listing fails inside the closed C: the rows shown below the stop
      // while the images of the folders before it are made.
      {"C/C1/", false, TEchec::Liste},
  };
  for (const auto& c : cas)
    CompareLesDeuxMarches(QString(), c.adapte, QLatin1String(c.echec), c.genre, true);
}

// A tree of many folders is listed before any of them is read: meanwhile
// the window is kept up, the grid untouched and painted as it was.
TEST(OuvertureRecursive, LaListeDUnGrandArbreGardeLEcranSansToucherLaGrille)
{
  test::TDossierTemp t;
  const QString R = t.CreeDossier(QStringLiteral("R"));
  for (int i = 0; i < 8; ++i)
    t.Ecrit(QStringLiteral("R/d%1/e%2/i.jpg").arg(i / 2).arg(i % 2), Bonne(i));
  TGrilleTest g;
  g.OuvreRep(R);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  test::Traite();
  const QStringList arbre = g.Arbre();
  const QStringList pack = test::LignesPack(g);
  // Every paint of the viewport during the listing.
  struct TPeintures : QObject {
    bool eventFilter(QObject*, QEvent* e) override
    {
      n += e->type() == QEvent::Paint;
      return false;
    }
    int n = 0;
  } peintures;
  g.viewport()->installEventFilter(&peintures);
  int nListes = 0, nPeinturesPendant = 0;
  RemplaceListeurDossier([&](const QString& cChemin, bool lLitImgRAW) {
    // As the window system asks for a paint (an exposure) while the
    // listing goes on.
    g.viewport()->update();
    EXPECT_EQ(g.Arbre(), arbre);
    EXPECT_EQ(test::LignesPack(g), pack);
    nPeinturesPendant = peintures.n;
    ++nListes;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return ListeDossier(cChemin, lLitImgRAW);
  });
  struct TRetablit {
    ~TRetablit() { RemplaceListeurDossier(nullptr); }
  } retablit;
  g.OuvreFermeNoeudRecurs(false, 1, 1);
  g.viewport()->removeEventFilter(&peintures);
  EXPECT_EQ(nListes, 4 + 8);
  EXPECT_GE(nPeinturesPendant, 2) << "painted while the folders were listed";
  EXPECT_EQ(g.NbLignes(), 1 + 4 + 8 * 2);
}

// The camera files and the damaged files of the shared test data, a few to a
// folder in a tree of folders: the same grid both ways.
TEST(OuvertureRecursive, FichiersReelsEtEndommagesLaMemeGrille)
{
  const QString donnees = test::DonneesPartagees();
  if (donnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  test::TDossierTemp t;
  const QString R = t.CreeDossier(QStringLiteral("R"));
  int n = 0;
  for (const char* sous : {"real/", "hostile/"}) {
    for (const QString& nom : QDir(donnees + QLatin1String(sous)).entryList(QDir::Files, QDir::Name)) {
      // Folder k inside folder k / 3: a few levels, two files to a folder.
      QString dossier;
      for (int k = n / 2 + 1; k > 0; k /= 3)
        dossier = QStringLiteral("d%1/").arg(k) + dossier;
      t.CreeDossier(QStringLiteral("R/") + dossier);
      ASSERT_TRUE(QFile::copy(donnees + QLatin1String(sous) + nom, R + dossier + nom)) << nom.toStdString();
      ++n;
    }
  }
  ASSERT_GT(n, 10);
  TOuvriers ouvriers(8);
  TGrilleTest un, tous;
  un.OuvreRep(R);
  tous.OuvreRep(R);
  OuvreUnApresLAutre(un, 1);
  tous.OuvreFermeNoeudRecurs(false, 1, 1);
  const TContenu a = Contenu(un);
  CompareContenus(a, Contenu(tous));
  EXPECT_GE(a.images.size(), 2 * n);
}

// Folders of one image each: their thumbnails are made side by side, where
// reading them one after the other makes one at a time.
TEST(OuvertureRecursive, LesPetitsDossiersSeLisentEnMemeTemps)
{
  test::TDossierTemp t;
  const QString R = t.CreeDossier(QStringLiteral("R"));
  for (int i = 0; i < 12; ++i)
    t.Ecrit(QStringLiteral("R/d%1/i.jpg").arg(i), Bonne(i));
  struct TConcurrence {
    std::atomic<int> nDedans{0};
    std::atomic<int> nMax{0};
    std::chrono::steady_clock::time_point limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  } c;
  class TFabrique : public TFabriqueVignettes {
  public:
    explicit TFabrique(TConcurrence& c) : c_(c) {}
    std::unique_ptr<TEnrContCell> Fabrique(const TParamVignettes& p, const TVolumeSerie& volume,
        const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate) override
    {
      const int n = ++c_.nDedans;
      int m = c_.nMax.load();
      while (n > m && !c_.nMax.compare_exchange_weak(m, n)) {
      }
      // Waits a while for company, never past the one deadline.
      while (c_.nMax.load() < 2 && std::chrono::steady_clock::now() < c_.limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      auto e = TFabriqueVignettes::Fabrique(p, volume, cChemin, cNomFic, nTaille, nDate);
      --c_.nDedans;
      return e;
    }

  private:
    TConcurrence& c_;
  };
  RemplaceCreateurFabriques([&c] { return std::make_unique<TFabrique>(c); });
  struct TRetablit {
    ~TRetablit() { RemplaceCreateurFabriques(nullptr); }
  } retablit;
  TOuvriers ouvriers(4);
  TGrilleTest g;
  g.OuvreRep(R);
  g.OuvreFermeNoeudRecurs(false, 1, 1);
  EXPECT_EQ(g.NbLignes(), 1 + 12 * 2);
  EXPECT_GE(c.nMax.load(), 2);
}

} // namespace
} // namespace lv
