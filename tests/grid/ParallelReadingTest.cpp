// A folder's thumbnails made by several workers: the grid gets exactly what
// one worker gives it, whatever the files hold, and a failing image stops
// nothing but itself.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "GridContents.h"
#include "GridTestSupport.h"
#include "JpegFixtures.h"
#include "imagefiles/Placeholder.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/jpeg/Picture.h"

namespace lv {
namespace {

using test::TGrilleTest;
using test::TOuvriers;
using test::TContenu;
using test::Contenu;
using test::CompareContenus;

void CopieDossier(const QString& cSource, const QString& cCible)
{
  for (const QString& n : QDir(cSource).entryList(QDir::Files, QDir::Name))
    ASSERT_TRUE(QFile::copy(cSource + n, cCible + n)) << n.toStdString();
}

// Every file below cDossier with its bytes, by its path from cDossier.
void FichiersSous(const QString& cDossier, const QString& cRelatif, QMap<QString, QByteArray>& m)
{
  ParcourtDossier(cDossier + cRelatif, [&](const QString& n) {
    const QString c = cDossier + cRelatif + n;
    if (EstDossier(c))
      FichiersSous(cDossier, cRelatif + n + u'/', m);
    else
      m.insert(cRelatif + n, test::LitFichierOctets(OctetsDuNom(c)));
    return true;
  });
}

// The root and both its sub-folders read, with the cache in cCache.
TContenu Lit(const QString& cRacine, const QString& cCache, int nOuvriers)
{
  TOuvriers ouvriers(nOuvriers);
  TGrilleTest g;
  g.FixeRepCacheVig(cCache);
  g.OuvreRep(cRacine);
  for (const char* sous : {"real/", "hostile/"}) {
    const int r = g.LigneDe(cRacine + QLatin1String(sous));
    EXPECT_GT(r, 0) << sous;
    if (r > 0)
      g.Clique(2, r);
  }
  return Contenu(g);
}

// Camera files, damaged files and a few large photographs (so that the cache
// is written, and one source is read from its file as it is decoded), read
// by one worker and by eight: the same rows and records, the same pixels
// and the same cache files; read again from the cache that one worker
// wrote, by one worker and by eight, the same again, the cache untouched.
TEST(LectureParallele, PlusieursOuvriersDonnentCeQueDonneUnSeul)
{
  const QString donnees = test::DonneesPartagees();
  if (donnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  for (const char* sous : {"real/", "hostile/"}) {
    t.CreeDossier(QStringLiteral("r/") + QLatin1String(sous));
    CopieDossier(donnees + QLatin1String(sous), racine + QLatin1String(sous));
  }
  // Pictures of fewer than 2 x 65536 pixels, which Qt converts on the
  // calling thread: its own thread pool stays out of the test.
  t.Ecrit(QStringLiteral("r/paysage.jpg"), test::JpegDe(test::ImageQuadrants(400, 300)));
  t.Ecrit(QStringLiteral("r/portrait.jpg"), test::JpegDe(test::ImageQuadrants(219, 300), true));
  // And one whose file is large enough to be read as it is decoded.
  QByteArray grande = test::JpegDe(test::ImageQuadrants(360, 240));
  while (uint64_t(grande.size()) <= TJPEGImage::kOctetsDifferes)
    grande.insert(2, QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(0xFFFD, 'x'));
  t.Ecrit(QStringLiteral("r/grande.jpg"), grande);

  const QString cacheUn = t.CreeDossier(QStringLiteral("cache1"));
  const QString cacheHuit = t.CreeDossier(QStringLiteral("cache8"));
  const TContenu un = Lit(racine, cacheUn, 1);
  const TContenu huit = Lit(racine, cacheHuit, 8);
  ASSERT_GT(un.images.size(), 100);
  CompareContenus(un, huit);
  QMap<QString, QByteArray> fichiersUn, fichiersHuit;
  FichiersSous(cacheUn, {}, fichiersUn);
  FichiersSous(cacheHuit, {}, fichiersHuit);
  EXPECT_GE(fichiersUn.size(), 3);
  EXPECT_EQ(fichiersUn.keys(), fichiersHuit.keys());
  EXPECT_TRUE(fichiersUn == fichiersHuit);

  CompareContenus(Lit(racine, cacheUn, 1), Lit(racine, cacheUn, 8));
  QMap<QString, QByteArray> apres;
  FichiersSous(cacheUn, {}, apres);
  EXPECT_TRUE(apres == fichiersUn) << "a cache file found is never rewritten";
}

// An image whose making fails (here out of memory in its loader) gets the
// placeholder, and every other image of the reading is made.
TEST(LectureParallele, UneImageEnEchecNArreteQuElle)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  for (int i = 0; i < 40; ++i)
    t.Ecrit(QStringLiteral("r/img%1.jpg").arg(i, 2, 10, QLatin1Char('0')), test::JPEGUni(120, 90, qRgb(0, 0, 200)));
  const TChargeurVignette lit = ChargeurLitImage();
  RemplaceCreateurFabriques([lit] {
    return std::make_unique<TFabriqueVignettes>(
        [lit](TImage& im, const QString& c, const TTailleLue& taille, bool& lSauve, int& nType) {
          if (c.endsWith(QLatin1String("img17.jpg")))
            throw std::bad_alloc();
          return lit(im, c, taille, lSauve, nType);
        });
  });
  struct TRetablit {
    ~TRetablit() { RemplaceCreateurFabriques(nullptr); }
  } retablit;
  TOuvriers ouvriers(8);
  test::TBoitesNotees boites;
  TGrilleTest g;
  g.OuvreRep(racine);
  EXPECT_TRUE(boites.erreurs.isEmpty());
  ASSERT_EQ(g.Ligne(1)->nNbImg, 40);
  TImage stop;
  DessineStop(100, clWindow, stop);
  int n = 0;
  for (int r = 2; r <= g.NbLignes(); ++r) {
    for (const TEnrImgLig& img : g.Ligne(r)->lstImg) {
      const bool lEchec = img.pEnr->cNomFic == QLatin1String("img17.jpg");
      EXPECT_EQ(img.pEnr->lOK, !lEchec) << img.pEnr->cNomFic.toStdString();
      if (lEchec) {
        EXPECT_TRUE(img.pEnr->imVig->Picture().Image().convertToFormat(QImage::Format_RGB32) ==
                    stop.Picture().Image().convertToFormat(QImage::Format_RGB32));
      }
      ++n;
    }
  }
  EXPECT_EQ(n, 40);
}

} // namespace
} // namespace lv
