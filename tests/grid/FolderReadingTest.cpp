// A new tree and the reading of folders: the rows a folder gets, their
// fields, and when the grid reports a reading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// A folder with n empty JPEG files img00.jpg, img01.jpg, ...
void ImagesVides(const test::TDossierTemp& t, const QString& dossier, int n, int taille = 100)
{
  // Names are padded to two digits, so i = 3 gives img03.jpg. Each file holds taille bytes of 'x',
  // 100 by default.
  for (int i = 0; i < n; ++i)
    t.Ecrit(dossier + QStringLiteral("img%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QByteArray(taille, 'x'));
}

TEST(OuvreRep, RacineLueAussitot)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("Photos 2004"));
  t.CreeDossier(QStringLiteral("Photos 2004/b"));
  t.CreeDossier(QStringLiteral("Photos 2004/A"));
  ImagesVides(t, QStringLiteral("Photos 2004/"), 3);
  TGrilleTest g;
  g.OuvreRep(racine);

  EXPECT_EQ(g.GetRepRacine(), racine);
  EXPECT_EQ(g.Rows(), g.NbLignes());
  EXPECT_EQ(g.Arbre(), (QStringList{"D Photos 2004", "D A", "D b", "I img00.jpg img01.jpg img02.jpg"}));
  const TEnrContLig* r = g.Ligne(1);
  EXPECT_TRUE(r->lRep);
  EXPECT_EQ(r->nNiv, 0);
  EXPECT_TRUE(r->lDernier);
  EXPECT_EQ(r->pParent, nullptr);
  EXPECT_TRUE(r->lLu);
  EXPECT_FALSE(r->lFerme);
  EXPECT_EQ(r->nNbImg, 3);
  // 3 images of 100 bytes each make 300 bytes, counted in KiB: 300 / 1024.
  EXPECT_DOUBLE_EQ(double(r->xTailleKo), 300.0 / 1024.0);
  // The current cell starts on the root's name, at column 1, row 1.
  EXPECT_EQ(g.CurrentDataCol(), 1);
  EXPECT_EQ(g.CurrentDataRow(), 1);

  const TEnrContLig* a = g.Ligne(2);
  EXPECT_EQ(a->cChemin, racine + "A/");
  EXPECT_EQ(a->nNiv, 1);
  EXPECT_EQ(a->pParent, r);
  EXPECT_FALSE(a->lLu);
  EXPECT_TRUE(a->lFerme);
  EXPECT_FALSE(g.Ligne(3)->lDernier) << "the images come after the last sub-folder";
  const TEnrContLig* img = g.Ligne(4);
  EXPECT_FALSE(img->lRep);
  EXPECT_EQ(img->cChemin, racine);
  // An image row's cChemin is the folder that holds its images. nNumLigImg counts image rows from
  // 0 within that folder.
  EXPECT_EQ(img->nNumLigImg, 0);
  EXPECT_TRUE(img->lDernier);
  EXPECT_EQ(g.RowHeight(2), g.GetHautLigRep());
  EXPECT_EQ(g.RowHeight(4), g.GetHautLigImg());
}

TEST(OuvreRep, RacineDuSystemeDeFichiers)
{
  EXPECT_EQ(TFolderImageGrid::DernierElement(QStringLiteral("/home/x/Photos/"), QLatin1Char('/')), "Photos");
  EXPECT_EQ(TFolderImageGrid::DernierElement(QStringLiteral("/media/CD/"), QLatin1Char('/')), "CD");
  EXPECT_EQ(TFolderImageGrid::DernierElement(QStringLiteral("nom"), QLatin1Char('/')), "nom");
  EXPECT_EQ(TFolderImageGrid::DernierElement(QStringLiteral("/"), QLatin1Char('/')), "");
  TGrilleTest g;
  g.OuvreRep(QStringLiteral("/"));
  ASSERT_GE(g.NbLignes(), 1);
  EXPECT_EQ(g.Ligne(1)->cNom, "/");
}

TEST(OuvreRep, DossierAbsentVideLaGrille)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.CreeDossier(QStringLiteral("r/s"));
  TGrilleTest g;
  g.tSignets[2].cChemin = racine + "s/";
  g.OuvreRep(racine);
  ASSERT_EQ(g.NbLignes(), 2);
  EXPECT_EQ(g.tSignets[2].pLig, g.Ligne(2));

  // With the root gone, reopening it drops every row but keeps the columns and the root path. The
  // bookmark keeps its path, but its row pointer is cleared rather than left on a freed row.
  ASSERT_TRUE(QDir(racine).removeRecursively());
  g.OuvreRep(racine);
  EXPECT_EQ(g.NbLignes(), 0);
  EXPECT_EQ(g.Rows(), 0);
  EXPECT_EQ(g.Cols(), 2) << "columns stay as they were";
  EXPECT_FALSE(g.HasCurrentCell());
  EXPECT_EQ(g.GetRepRacine(), racine);
  EXPECT_EQ(g.tSignets[2].pLig, nullptr);
  EXPECT_EQ(g.tSignets[2].cChemin, racine + "s/");
}

TEST(OuvreRep, SignetsDesDossiers)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("Racine"));
  t.CreeDossier(QStringLiteral("Racine/Sous"));
  t.CreeDossier(QStringLiteral("Racine/sous2"));
  TGrilleTest g;
  g.tSignets[2].cChemin = racine;              // C
  g.tSignets[4].cChemin = racine + "Sous/";    // E
  // Bookmarks D and E share a path, and the row takes D, the first by letter, so E stays unlinked.
  // Paths compare with case, so F, which differs only in case, matches no row.
  g.tSignets[3].cChemin = racine + "Sous/";    // D, alphabetically first
  g.tSignets[5].cChemin = racine + "SOUS2/";   // F: another case is another folder
  g.OuvreRep(racine);
  ASSERT_EQ(g.NbLignes(), 3);
  EXPECT_EQ(g.Ligne(1)->cSignet, 'C');
  EXPECT_EQ(g.Ligne(2)->cSignet, 'D');
  EXPECT_EQ(g.Ligne(3)->cSignet, ' ');
  EXPECT_EQ(g.tSignets[2].pLig, g.Ligne(1));
  EXPECT_EQ(g.tSignets[3].pLig, g.Ligne(2));
  EXPECT_EQ(g.tSignets[4].pLig, nullptr);
  EXPECT_EQ(g.tSignets[5].pLig, nullptr);
}

TEST(LectureDossier, LignesDImagesParDossier)
{
  struct Cas {
    int nImages, nParLigne;
    std::vector<int> lignes;
  } cas[] = {{25, 10, {10, 10, 5}}, {10, 10, {10}}, {11, 10, {10, 1}}, {1, 2, {1}}, {5, 2, {2, 2, 1}}};
  for (const Cas& k : cas) {
    test::TDossierTemp t;
    const QString racine = t.CreeDossier(QStringLiteral("r"));
    t.CreeDossier(QStringLiteral("r/sous"));
    ImagesVides(t, QStringLiteral("r/"), k.nImages);
    TGrilleTest g;
    g.SetNbMaxImgPrLig(k.nParLigne);
    g.OuvreRep(racine);
    SCOPED_TRACE(testing::Message() << k.nImages << " / " << k.nParLigne);
    ASSERT_EQ(g.NbLignes(), 2 + int(k.lignes.size()));
    EXPECT_FALSE(g.Ligne(2)->lDernier);
    for (size_t i = 0; i < k.lignes.size(); ++i) {
      const TEnrContLig* l = g.Ligne(3 + int(i));
      EXPECT_EQ(int(l->lstImg.size()), k.lignes[i]);
      EXPECT_EQ(l->nNumLigImg, int(i));
      EXPECT_EQ(l->nNiv, 1);
      EXPECT_EQ(l->lDernier, i + 1 == k.lignes.size());
    }
    EXPECT_EQ(g.Ligne(1)->nNbImg, k.nImages);
    // Cols comes out as the level plus the widest row: a level-1 row of 10 images gives 11.
    EXPECT_EQ(g.Cols(), 1 + k.lignes[0]);
  }
}

TEST(LectureDossier, SansImagesLeDernierSousDossierFermeLArbre)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.CreeDossier(QStringLiteral("r/a"));
  t.CreeDossier(QStringLiteral("r/b"));
  t.CreeDossier(QStringLiteral("r/vide"));
  TGrilleTest g;
  g.OuvreRep(racine);
  ASSERT_EQ(g.NbLignes(), 4);
  EXPECT_FALSE(g.Ligne(2)->lDernier);
  EXPECT_FALSE(g.Ligne(3)->lDernier);
  // With no images after them, the last sub-folder closes the tree.
  EXPECT_TRUE(g.Ligne(4)->lDernier);

  // An empty folder becomes read and open, with nothing below it.
  g.Clique(2, 4);
  // The click on vide's name reads it. Read and empty, it is open with no rows added.
  EXPECT_TRUE(g.Ligne(4)->lLu);
  EXPECT_FALSE(g.Ligne(4)->lFerme);
  EXPECT_EQ(g.NbLignes(), 4);
  EXPECT_EQ(g.Ligne(4)->nNbImg, 0);
}

TEST(LectureDossier, SansRAWNiTIFNiPSD)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.Ecrit(QStringLiteral("r/a.jpg"), QByteArray(2048, 'x'));
  t.Ecrit(QStringLiteral("r/b.NEF"), QByteArray(4096, 'x'));
  t.Ecrit(QStringLiteral("r/c.TIF"), QByteArray(4096, 'x'));
  t.Ecrit(QStringLiteral("r/d.psd"), QByteArray(4096, 'x'));
  for (const bool lRAW : {true, false}) {
    TGrilleTest g;
    g._LitImgRAW = lRAW;
    g.OuvreRep(racine);
    ASSERT_EQ(g.NbLignes(), 2);
    EXPECT_EQ(g.Ligne(1)->nNbImg, lRAW ? 4 : 1);
    // 2048 + 3 × 4096 = 14336 bytes, or 14 KiB with RAW on; with it off, only a.jpg's 2 KiB
    // counts. The shown name keeps its extension only when RAW files are read.
    EXPECT_DOUBLE_EQ(double(g.Ligne(1)->xTailleKo), lRAW ? 14.0 : 2.0);
    EXPECT_EQ(g.Arbre()[1], lRAW ? "I a.jpg b.NEF c.TIF d.psd" : "I a.jpg");
    EXPECT_EQ(g.Ligne(2)->lstImg[0].pEnr->cNomAff, lRAW ? "a.jpg" : "a");
  }
}

TEST(LectureDossier, DossierIllisibleDevientLuSansRien)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.CreeDossier(QStringLiteral("r/disparu"));
  TGrilleTest g;
  g.OuvreRep(racine);
  // The folder vanishes after its row exists. Reading it still marks it read, adds no rows and
  // reports the reading once.
  ASSERT_TRUE(QDir(racine + "disparu").removeRecursively());
  int nEvts = 0;
  g._OnLitRep = [&](TFolderImageGrid*) { ++nEvts; };
  g.Clique(2, 2);
  EXPECT_TRUE(g.Ligne(2)->lLu);
  EXPECT_EQ(g.NbLignes(), 2);
  EXPECT_EQ(nEvts, 1);
}

TEST(LectureDossier, SousDossierInsereSousSonParent)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.CreeDossier(QStringLiteral("r/a/x"));
  t.CreeDossier(QStringLiteral("r/a/y"));
  t.CreeDossier(QStringLiteral("r/b"));
  ImagesVides(t, QStringLiteral("r/"), 2);
  ImagesVides(t, QStringLiteral("r/a/"), 3);
  TGrilleTest g;
  g.SetNbMaxImgPrLig(2);
  g.OuvreRep(racine);
  g.Clique(2, 2);
  // a's rows go between a and b. Its 3 images split 2 + 1 at 2 a row, and every one of those rows
  // has a as parent and level 2.
  EXPECT_EQ(g.Arbre(), (QStringList{"D r", "D a", "D x", "D y", "I img00.jpg img01.jpg", "I img02.jpg", "D b",
                           "I img00.jpg img01.jpg"}));
  const TEnrContLig* a = g.Ligne(2);
  for (int r = 3; r <= 6; ++r) {
    EXPECT_EQ(g.Ligne(r)->pParent, a);
    EXPECT_EQ(g.Ligne(r)->nNiv, 2);
    EXPECT_TRUE(g.RowVisible(r));
  }
  EXPECT_EQ(g.Ligne(6)->cChemin, racine + "a/");
  // Image k of a level-2 row sits at column nNiv + 1 + k, so the last of two is column 4.
  EXPECT_EQ(g.Cols(), 4);
}

// When the grid reports a reading: clicks that read, clicks that only
// toggle, presses elsewhere, and the quiet reading.
TEST(LectureDossier, EvenementLitRep)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.CreeDossier(QStringLiteral("r/a"));
  t.CreeDossier(QStringLiteral("r/b"));
  ImagesVides(t, QStringLiteral("r/"), 1);
  // Press and release may land on different cells and parts. The press decides: only a press on a
  // folder's name cell reads it, even when the release is elsewhere. ClickCellMuet reads without
  // reporting, and a click on a folder already read reports nothing.
  enum Facon { Clic, ClicRelacheAilleurs, AppuiSurTrait, AppuiHorsCellule, AppuiAcoteDuNom, Muet, Bascule };
  struct Cas {
    Facon facon;
    int evts;
    bool lu;
  } cas[] = {{Clic, 1, true}, {ClicRelacheAilleurs, 1, true}, {AppuiSurTrait, 0, false}, {AppuiHorsCellule, 0, false},
      {AppuiAcoteDuNom, 0, false}, {Muet, 0, true}, {Bascule, 0, true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(int(k.facon));
    TGrilleTest g;
    g.OuvreRep(racine);
    // This first click reads a before the handler is set, so the counted click finds it already
    // read.
    if (k.facon == Bascule)
      g.Clique(2, 2);
    int nEvts = 0;
    g._OnLitRep = [&](TFolderImageGrid* s) {
      EXPECT_EQ(s, &g);
      ++nEvts;
    };
    switch (k.facon) {
    case Clic: g.Clique(2, 2); break;
    case ClicRelacheAilleurs: g.OnClickCell(&g, 2, 2, 3, 4, cpDataCell, cpOutside); break;
    case AppuiSurTrait: g.OnClickCell(&g, 1, 2, 2, 2, cpDataCell, cpDataCell); break;
    case AppuiHorsCellule: g.OnClickCell(&g, 2, 2, 2, 2, cpOutside, cpDataCell); break;
    case AppuiAcoteDuNom: g.OnClickCell(&g, 3, 2, 3, 2, cpDataCell, cpDataCell); break;
    case Muet: g.ClickCellMuet(2, 2, 2, 2, cpDataCell, cpDataCell); break;
    case Bascule: g.Clique(2, 2); break;
    }
    EXPECT_EQ(nEvts, k.evts);
    EXPECT_EQ(g.Ligne(2)->lLu, k.lu);
    // The quiet reading leaves the grid able to report the next one.
    if (k.facon == Muet) {
      // b's reading is reported, so the quiet reading did not leave the report switched off.
      g.Clique(2, 3);
      EXPECT_EQ(nEvts, 1);
    }
  }
}

TEST(LectureDossier, OuvreRepAvecEvenementBrancheLeSignale)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  TGrilleTest g;
  int nEvts = 0;
  g._OnLitRep = [&](TFolderImageGrid*) { ++nEvts; };
  // Opening a root with the handler set reports its reading; a missing root reports nothing.
  g.OuvreRep(racine);
  EXPECT_EQ(nEvts, 1);
  g.OuvreRep(racine + "absent/");
  EXPECT_EQ(nEvts, 1);
}

// A reading that runs out of memory part-way leaves the grid exactly as it
// was, the folder unread, and the next click reads it whole.
TEST(LectureDossier, UnEchecEnCoursLaisseLesLignesCommeAvant)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  t.CreeDossier(QStringLiteral("r/a/x"));
  t.CreeDossier(QStringLiteral("r/a/y"));
  t.CreeDossier(QStringLiteral("r/b"));
  ImagesVides(t, QStringLiteral("r/a/"), 25);
  ImagesVides(t, QStringLiteral("r/b/"), 1);
  test::TBoitesNotees boites;
  TGrilleTest g;
  g.tSignets[23].cChemin = racine + "a/x/";  // X
  g.OuvreRep(racine);
  // Reading b first puts rows below a, so a failed insertion would have rows to disturb.
  g.Clique(2, 3);  // b, so that a's rows would land above rows that exist
  const QStringList arbre = g.Arbre();
  ASSERT_EQ(arbre, (QStringList{"D r", "D a", "D b", "I img00.jpg"}));
  // Kept to check that rows, their packing and the column count come back unchanged.
  const QStringList pack = test::LignesPack(g);
  const int nCols = g.Cols();
  int nEvts = 0;
  g._OnLitRep = [&](TFolderImageGrid*) { ++nEvts; };

  {
    // The injected failures stay limited to this scope, so the retry below runs without them.
    test::TEchecsDeFabrique echec(12);
    g.Clique(2, 2);
    EXPECT_EQ(echec.Faites(), 12);
  }
  // The failure is reported as one error.
  EXPECT_EQ(boites.erreurs.size(), 1);
  EXPECT_EQ(g.Arbre(), arbre);
  EXPECT_EQ(test::LignesPack(g), pack);
  EXPECT_EQ(g.Rows(), g.NbLignes());
  EXPECT_EQ(g.Cols(), nCols);
  const TEnrContLig* a = g.Ligne(2);
  EXPECT_FALSE(a->lLu);
  EXPECT_TRUE(a->lFerme);
  EXPECT_EQ(a->nNbImg, 0);
  EXPECT_EQ(double(a->xTailleKo), 0.0);
  EXPECT_EQ(g.tSignets[23].pLig, nullptr);
  EXPECT_EQ(nEvts, 0);
  // The failure path also restores the cursor and ends the painting suspension.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(g.PaintingSuspension(), 0);

  g.Clique(2, 2);
  const QStringList apres = g.Arbre();
  ASSERT_EQ(apres.size(), 9);
  EXPECT_EQ(apres.mid(0, 4), (QStringList{"D r", "D a", "D x", "D y"}));
  EXPECT_EQ(apres.mid(7), (QStringList{"D b", "I img00.jpg"}));
  for (int r = 5; r <= 7; ++r) {
    // At 10 a row, 25 images fill rows 5 and 6 with 10 each and row 7 with 5.
    EXPECT_EQ(int(g.Ligne(r)->lstImg.size()), r < 7 ? 10 : 5);
    EXPECT_EQ(g.Ligne(r)->cChemin, racine + "a/");
    EXPECT_EQ(g.Ligne(r)->lDernier, r == 7);
    EXPECT_EQ(g.RowHeight(r), g.GetHautLigImg());
  }
  // b's rows, 3 and 4 before, are now 8 and 9, with their heights.
  EXPECT_EQ(test::LignesPack(g).mid(7), pack.mid(2)) << "b's rows moved down with their heights";
  EXPECT_EQ(g.Ligne(2)->nNbImg, 25);
  EXPECT_TRUE(g.Ligne(2)->lLu);
  // Bookmark X links only once the retry reads x's row, now row 3.
  EXPECT_EQ(g.tSignets[23].pLig, g.Ligne(3));
  EXPECT_EQ(g.Ligne(3)->cSignet, 'X');
  EXPECT_EQ(nEvts, 1);
  // The retry adds no error.
  EXPECT_EQ(boites.erreurs.size(), 1);
}

TEST(InsereLigne, DeplaceHauteursEtVisibilites)
{
  TGrilleTest g;
  for (int i = 0; i < 3; ++i)
    g.InsereLigne(std::make_unique<TEnrContLig>(), i + 1, 10 + i);
  g.SetRowVisible(2, false);
  // Inserting at row 2 shifts the later rows down, heights and visibility with them. The new row
  // takes the visibility of the row it displaced.
  g.InsereLigne(std::make_unique<TEnrContLig>(), 2, 50);
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.RowHeight(1), 10);
  EXPECT_EQ(g.RowHeight(2), 50);
  EXPECT_FALSE(g.RowVisible(2)) << "takes the visibility of the row that stood there";
  EXPECT_EQ(g.RowHeight(3), 11);
  EXPECT_FALSE(g.RowVisible(3));
  EXPECT_EQ(g.RowHeight(4), 12);
  EXPECT_TRUE(g.RowVisible(4));
  // Row 5 is one past the last, with no row to take visibility from, and it comes out visible.
  g.InsereLigne(std::make_unique<TEnrContLig>(), 5, 7);
  EXPECT_TRUE(g.RowVisible(5));
  EXPECT_EQ(g.RowHeight(5), 7);
}

} // namespace
} // namespace lv
