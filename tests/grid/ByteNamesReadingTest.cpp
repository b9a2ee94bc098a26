// A folder whose names are not UTF-8, read into a grid: every image, the
// sub-folder and the cached thumbnails are found by the names' own bytes;
// only what is shown is decoded.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "GridTestSupport.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/files/FileNames.h"
#include "platform/jpeg/Picture.h"

namespace lv {
namespace {

using test::TGrilleTest;

struct TImageBrute {
  QByteArray nom;        // as the file system keeps it
  QRgb couleur;
  const char* affiche;   // the name shown, in UTF-8
};

// In byte order, the grid's. The last two show alike and are two files.
const TImageBrute kImages[] = {
  {"IMG\xFF.jpg", qRgb(220, 0, 0), "IMGÿ.jpg"},
  {"imgz.jpg", qRgb(0, 200, 0), "imgz.jpg"},
  {"img\xC3\xA9.jpg", qRgb(0, 0, 220), "imgé.jpg"},
  {"img\xE9.jpg", qRgb(230, 230, 0), "imgé.jpg"},
};

bool Proche(QRgb a, QRgb b)
{
  return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 && std::abs(qBlue(a) - qBlue(b)) < 24;
}

QRgb Centre(const TEnrContCell& img)
{
  const QImage im = img.imVig->Picture().Image();
  return im.isNull() ? 0 : im.pixel(im.width() / 2, im.height() / 2);
}

class NomsBruts : public ::testing::Test {
protected:
  void SetUp() override
  {
    racine = t.CreeDossierOctets("r");
    // Written in another order than the grid's.
    for (int i : {3, 0, 2, 1})
      t.EcritOctets("r/" + kImages[i].nom, test::JPEGUni(400, 300, kImages[i].couleur));
    for (const char* d : {"r/Cafe", "r/cafd"})
      t.CreeDossierOctets(d);
    cafe = t.CreeDossierOctets("r/caf\xE9");
    t.CreeDossierOctets("r/caf\xE9/sous\xE9");
    t.EcritOctets("r/caf\xE9/\xE0 la plage.jpg", test::JPEGUni(400, 300, qRgb(200, 0, 200)));
  }

  // Each image of the row: its file name is the listed bytes, its thumbnail
  // the file's own picture, its shown name the decoded one.
  static void VerifieImages(const TEnrContLig& l)
  {
    ASSERT_EQ(l.lstImg.size(), std::size(kImages));
    for (size_t k = 0; k < l.lstImg.size(); ++k) {
      const TEnrContCell& img = *l.lstImg[k].pEnr;
      SCOPED_TRACE(kImages[k].nom.toHex().constData());
      EXPECT_EQ(OctetsDuNom(img.cNomFic), kImages[k].nom);
      EXPECT_TRUE(img.lOK) << "a thumbnail, not the placeholder";
      EXPECT_TRUE(Proche(Centre(img), kImages[k].couleur)) << std::hex << Centre(img);
      EXPECT_EQ(img.cNomAff, QString::fromUtf8(kImages[k].affiche));
    }
  }

  test::TDossierTemp t;
  QString racine, cafe;
};

TEST_F(NomsBruts, ImagesAreReadByTheirBytesShownDecodedAndSortedByBytes)
{
  TGrilleTest g;
  g.OuvreRep(racine);
  // Sub-folders by the collation of the names shown.
  ASSERT_EQ(g.NbLignes(), 5);
  EXPECT_EQ(g.Ligne(2)->cNom, "cafd");
  EXPECT_EQ(g.Ligne(3)->cNom, "Cafe");
  EXPECT_EQ(g.Ligne(4)->cNom, QStringLiteral("café"));
  EXPECT_EQ(g.Ligne(4)->cChemin, cafe);
  EXPECT_EQ(OctetsDuNom(cafe), t.CheminOctets() + "r/caf\xE9/");
  VerifieImages(*g.Ligne(5));

  // The hints show the names as the grid does.
  g.resize(1200, 700);
  g.show();
  test::Traite();
  auto Sur = [&g](int col, int row) {
    const TtsRect r = g.CellRect(col, row);
    g.GrilleMouseMove(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    return g.Hint();
  };
  EXPECT_EQ(Sur(2, 4), "<SG>" + racine + QStringLiteral("café/</SG/>"));
  EXPECT_TRUE(Sur(5, 5).startsWith(racine + QStringLiteral("\r\n[4/4] <SG>imgé.jpg</SG/>\r\n"))) << Sur(5, 5).toStdString();
  EXPECT_TRUE(Sur(2, 5).startsWith(racine + QStringLiteral("\r\n[1/4] <SG>IMGÿ.jpg</SG/>\r\n"))) << Sur(2, 5).toStdString();
}

TEST_F(NomsBruts, TheSubFolderIsReadByItsBytes)
{
  TGrilleTest g;
  g.OuvreRep(racine);
  ASSERT_EQ(g.Ligne(4)->cChemin, cafe);
  g.Clique(2, 4);
  ASSERT_TRUE(g.Ligne(4)->lLu);
  EXPECT_EQ(g.Ligne(4)->nNbImg, 1);
  ASSERT_EQ(g.NbLignes(), 7);
  EXPECT_EQ(g.Ligne(5)->cNom, QStringLiteral("sousé"));
  EXPECT_EQ(OctetsDuNom(g.Ligne(5)->cChemin), t.CheminOctets() + "r/caf\xE9/sous\xE9/");
  const TEnrContLig* l = g.Ligne(6);
  ASSERT_EQ(l->lstImg.size(), 1u);
  EXPECT_EQ(l->cChemin, cafe);
  EXPECT_TRUE(l->lstImg[0].pEnr->lOK);
  EXPECT_TRUE(Proche(Centre(*l->lstImg[0].pEnr), qRgb(200, 0, 200)));
  EXPECT_EQ(l->lstImg[0].pEnr->cNomAff, QStringLiteral("à la plage.jpg"));
  // A folder below it too.
  g.Clique(3, 5);
  EXPECT_TRUE(g.Ligne(5)->lLu);
  EXPECT_EQ(g.Ligne(5)->nNbImg, 0);
}

TEST_F(NomsBruts, OfTwoSiblingFoldersShownAlikeTheCurrentRowIsTheCurrentSibling)
{
  // "café" in UTF-8 and in Latin-1: two folders, one name shown.
  const QString s = t.CreeDossierOctets("s");
  for (const QByteArray& d : {QByteArray("s/caf\xC3\xA9"), QByteArray("s/caf\xE9"), QByteArray("s/z")})
    t.CreeDossierOctets(d);
  TGrilleTest g;
  g.OuvreRep(s);
  ASSERT_EQ(g.NbLignes(), 4);
  ASSERT_EQ(g.Ligne(2)->cNom, g.Ligne(3)->cNom);
  ASSERT_NE(g.Ligne(2)->cChemin, g.Ligne(3)->cChemin);
  for (int r = 2; r <= 4; ++r) {
    SCOPED_TRACE(r);
    ASSERT_TRUE(g.MoveCurrentCell(2, r));
    QStringList lst;
    int nCol = 0, nLig = 0;
    const int nPlace = g.ListeFreres(true, lst, 0, nCol, nLig);
    EXPECT_EQ(nPlace, r - 2);
    EXPECT_EQ(lst.size(), 3);
    // The entry ticked leads back to this very row.
    EXPECT_EQ(g.ListeFreres(false, lst, nPlace, nCol, nLig), 1);
    EXPECT_EQ(nLig, r);
  }
}

TEST_F(NomsBruts, TheCacheFileIsNamedByTheBytesAndFoundAgain)
{
  // Counts the reads of the images themselves.
  std::atomic<int> nLectures = 0;
  const TChargeurVignette lit = ChargeurLitImage();
  RemplaceCreateurFabriques([&] {
    return std::make_unique<TFabriqueVignettes>([&](TImage& im, const QString& c, const TTailleLue& t, bool& l, int& n) {
      ++nLectures;
      return lit(im, c, t, l, n);
    });
  });
  struct TRetablit {
    ~TRetablit() { RemplaceCreateurFabriques(nullptr); }
  } retablit;
  const QString cache = t.CreeDossier(QStringLiteral("Vignettes"));

  {
    TGrilleTest g;
    g.FixeRepCacheVig(cache);
    g.OuvreRep(racine);
    ASSERT_EQ(g.NbLignes(), 5);
    VerifieImages(*g.Ligne(5));
  }
  EXPECT_EQ(nLectures.load(), 4);
  for (const TImageBrute& i : kImages) {
    // The image's path as bytes, '/' written '^', then the cache suffix.
    QByteArray nom = t.CheminOctets() + "r/" + i.nom;
    nom.replace('/', '^');
    EXPECT_TRUE(test::FichierOctetsExiste(OctetsDuNom(cache) + nom + ".JPG")) << nom.toHex().constData();
  }

  nLectures = 0;
  TGrilleTest g;
  g.FixeRepCacheVig(cache);
  g.OuvreRep(racine);
  ASSERT_EQ(g.NbLignes(), 5);
  VerifieImages(*g.Ligne(5));
  EXPECT_EQ(nLectures.load(), 0) << "every thumbnail came from the cache";
}

} // namespace
} // namespace lv
