// The lists of a folder's images for the viewer and the metadata table:
// which images, in which order, the current one's place, what is shared
// with the grid, and that a list outlives the rows it came from.
#include <gtest/gtest.h>

#include "QueryTree.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"

namespace lv {
namespace {

using test::TArbreRequetes;

const QStringList kJpegR{"img00.jpg", "img01.jpg", "img02.jpg", "img03.jpg", "img04.jpg", "img05.jpg",
                         "img06.jpg", "img07.jpg", "img08.jpg", "img09.jpg", "img10.jpg"};
const QStringList kTousR{"img00.jpg", "img01.jpg", "img02.jpg", "img03.jpg", "img04.jpg", "img05.jpg", "img05.nef",
                         "img06.jpg", "img07.jpg", "img08.jpg", "img09.jpg", "img10.cr2", "img10.jpg"};

QStringList Prefixe(const QString& c, const QStringList& noms)
{
  QStringList l;
  for (const QString& n : noms)
    l << c + n;
  return l;
}

const TEnrContCell& ImageGrille(const TArbreRequetes& a, int nCol, int nLig)
{
  const TEnrContLig* l = a.g.Ligne(nLig);
  return *l->lstImg[size_t(nCol - l->nNiv - 1)].pEnr;
}

TEST(ListeImagesRep, PositionsDesVignettesAvecEtSansLesAutresGenres)
{
  TArbreRequetes a;
  const struct {
    int nCol, nLig;
    bool lTousTypes;
    const QStringList& noms;
    int nPlace;
  } cas[] = {
      {3, 8, false, kJpegR, -1},   // a raw image, raws not listed: the JPEG images all the same
      {3, 8, true, kTousR, 11},
      {4, 8, false, kJpegR, 10},   // the second image row counts the first
      {4, 8, true, kTousR, 12},
      {2, 7, false, kJpegR, 0},
      {8, 7, false, kJpegR, -1},
      {8, 7, true, kTousR, 6},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "current " << c.nCol << ", " << c.nLig << (c.lTousTypes ? " all kinds" : ""));
    a.VaA(c.nCol, c.nLig);
    TListesImages l;
    l.lstCopies.resize(1);  // the viewer's lists leave this one alone
    EXPECT_EQ(a.g.ListeImagesRep(true, c.lTousTypes, l), c.nPlace);
    EXPECT_EQ(l.lstNoms, Prefixe(a.R, c.noms));
    ASSERT_EQ(l.lstPosit.size(), size_t(c.noms.size()));
    EXPECT_EQ(l.lstCopies.size(), 1u);
    // Entry k is image k: the grid's own thumbnail and offsets.
    for (size_t k = 0; k < l.lstPosit.size(); ++k) {
      const int nCol = 2 + int(k) % 10, nLig = 7 + int(k) / 10;
      const TEnrContCell& img = ImageGrille(a, nCol, nLig);
      if (img.cNomFic != c.noms[qsizetype(k)])
        continue;  // the raws left out shift the others
      EXPECT_EQ(l.lstPosit[k].imVig, img.imVig);
      EXPECT_EQ(l.lstPosit[k].nDecX, img.nDecX);
      EXPECT_EQ(l.lstPosit[k].nDecY, img.nDecY);
    }
    TFolderImageGrid::LibereListes(l);
    EXPECT_TRUE(l.Vide());
  }
}

TEST(ListeImagesRep, SeulesLesImagesDuDossierLuiMeme)
{
  TArbreRequetes a;
  // R's sub-folder C is open and holds images; they are C's own list.
  a.VaA(4, 6);
  TListesImages l;
  EXPECT_EQ(a.g.ListeImagesRep(true, true, l), 1);
  EXPECT_EQ(l.lstNoms, Prefixe(a.R + "C/", {"c1.jpg", "c2.jpg"}));
  a.VaA(2, 7);
  EXPECT_EQ(a.g.ListeImagesRep(true, true, l), 0);
  EXPECT_EQ(l.lstNoms, Prefixe(a.R, kTousR)) << "a list given again is made afresh";
  // Closing the folder hides its rows; its images are listed all the same.
  a.g.Clique(1, 1);
  ASSERT_FALSE(a.g.RowVisible(7));
  ASSERT_FALSE(a.g.RowVisible(8));
  ASSERT_EQ(a.g.CurrentDataRow(), 7);
  l.Libere();
  EXPECT_EQ(a.g.ListeImagesRep(true, true, l), 0);
  EXPECT_EQ(l.lstNoms, Prefixe(a.R, kTousR));
}

TEST(ListeImagesRep, RienQuandLaCelluleCouranteNEstPasUneImage)
{
  TArbreRequetes a;
  for (const auto& [nCol, nLig] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 5}}) {
    a.VaA(nCol, nLig);
    TListesImages l;
    l.lstNoms << "garde";
    EXPECT_EQ(a.g.ListeImagesRep(true, true, l), -1);
    EXPECT_EQ(l.lstNoms, QStringList{"garde"});
    EXPECT_TRUE(l.lstPosit.empty());
    EXPECT_EQ(a.g.ListeImagesRep(false, true, l), -1);
    EXPECT_TRUE(l.lstCopies.empty());
  }
}

TEST(ListeImagesRep, CopiesPourLeTableauAvecLeursMetadonnees)
{
  TArbreRequetes a;
  a.VaA(3, 8);
  TListesImages l;
  l.lstNoms << "garde";
  EXPECT_EQ(a.g.ListeImagesRep(false, false, l), -1);
  EXPECT_EQ(l.lstNoms, QStringList{"garde"}) << "without thumbnail positions the names are not touched";
  EXPECT_TRUE(l.lstPosit.empty());
  ASSERT_EQ(l.lstCopies.size(), size_t(kJpegR.size()));

  EXPECT_EQ(a.g.ListeImagesRep(false, true, l), 11);
  ASSERT_EQ(l.lstCopies.size(), size_t(kTousR.size()));
  for (size_t k = 0; k < l.lstCopies.size(); ++k) {
    SCOPED_TRACE(kTousR[qsizetype(k)].toStdString());
    const TEnrContCell& copie = l.lstCopies[k];
    const TEnrContCell& img = ImageGrille(a, 2 + int(k) % 10, 7 + int(k) / 10);
    EXPECT_EQ(copie.cNomFic, a.R + img.cNomFic) << "the full path";
    EXPECT_EQ(copie.imVig, img.imVig);
    EXPECT_EQ(copie.nDecX, img.nDecX);
    EXPECT_EQ(copie.nDecY, img.nDecY);
    EXPECT_EQ(copie.nTaille, img.nTaille);
    EXPECT_EQ(copie.nDate, img.nDate);
    EXPECT_TRUE(copie.cNomAff.isEmpty());
    EXPECT_FALSE(copie.lOK);
    EXPECT_EQ(copie.nType, 0);
    // Read while the list was made, kept by the grid, shared by the copy.
    EXPECT_EQ(copie.pEXIF, img.pEXIF);
    EXPECT_EQ(copie.pIPTC, img.pIPTC);
    EXPECT_EQ(bool(copie.pEXIF), k == 0);
    EXPECT_EQ(bool(copie.pIPTC), k == 10);
  }
  EXPECT_EQ(l.lstCopies[0].pEXIF->cAppareil, "Alpha");
  EXPECT_EQ(l.lstCopies[10].pIPTC->cTitre, "Titre 9");
  TFolderImageGrid::LibereListes(l);
  EXPECT_TRUE(l.lstCopies.empty());
  EXPECT_EQ(l.lstNoms, QStringList()) << "the release lets everything go";
  EXPECT_TRUE(ImageGrille(a, 2, 7).pEXIF) << "the grid keeps its own records";
}

// The lists share the thumbnails and records: a grid that reads another
// folder, or is destroyed, while a list is held leaves the list whole, and
// each thing is freed once, by whichever lets go last.
TEST(ListeImagesRep, UneListeSurvitAUneNouvelleLectureDeLaGrille)
{
  auto a = std::make_unique<TArbreRequetes>();
  a->VaA(2, 7);
  TListesImages vues, copies;
  ASSERT_EQ(a->g.ListeImagesRep(true, true, vues), 0);
  ASSERT_EQ(a->g.ListeImagesRep(false, true, copies), 0);
  const TVignette vig0 = ImageGrille(*a, 2, 7).imVig;
  const QImage avant = vig0->Picture().Image().copy();
  std::weak_ptr<TEnrMDEXIF> exif = ImageGrille(*a, 2, 7).pEXIF;

  const QString autre = a->t.CreeDossier(QStringLiteral("autre"));
  a->g.OuvreRep(autre);
  ASSERT_EQ(a->g.NbLignes(), 1);
  ASSERT_EQ(copies.lstCopies[0].pEXIF.use_count(), 1) << "the grid let go of its own";
  EXPECT_EQ(copies.lstCopies[0].pEXIF->cAppareil, "Alpha");
  EXPECT_EQ(copies.lstCopies[10].pIPTC->cTitre, "Titre 9");
  EXPECT_EQ(vues.lstPosit[0].imVig->Picture().Image(), avant);
  EXPECT_EQ(copies.lstCopies[12].imVig->Picture().Image().size(), vues.lstPosit[12].imVig->Picture().Image().size());

  // The grid itself gone, the lists still hold.
  const QString cDossier = a->R;
  a.reset();
  EXPECT_EQ(vues.lstNoms.first(), cDossier + "img00.jpg");
  EXPECT_EQ(vues.lstPosit[0].imVig->Picture().Image(), avant);
  EXPECT_EQ(copies.lstCopies[0].pEXIF->cAppareil, "Alpha");
  copies.Libere();
  EXPECT_TRUE(exif.expired()) << "the last holder freed the record";
}

} // namespace
} // namespace lv
