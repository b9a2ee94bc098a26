// Metadata on demand: each kind of file read where it keeps its data, a
// record read once and shared, a kind that gave nothing read again, and
// the files opened only when something is to be read.
#include <gtest/gtest.h>

#include "FileOpens.h"
#include "GridTestSupport.h"
#include "MetadataFixtures.h"
#include "QueryTree.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "platform/files/FileNames.h"

namespace lv {
namespace {

using namespace test::metadonnees;
using test::TGrilleTest;

QByteArray Iptc(const QByteArray& cTitre) { return Ressource8BIM(0x0404, "", Dataset(2, 105, cTitre)); }
QByteArray Tiff(const QByteArray& cModele, std::vector<TEntree> autres = {})
{
  autres.insert(autres.begin(), Texte(0x0110, cModele + '\0'));
  return StructureTIFF(false, autres);
}

// A RAF file: its header, at byte 84 the position of its JPEG, the JPEG.
QByteArray Raf(const QByteArray& jpeg)
{
  QByteArray f = QByteArray("FUJIFILMCCD-RAW 0201") + QByteArray(64, '\0');
  f += Octets32(true, 148) + QByteArray(148 - 88, '\0');
  return f + jpeg;
}

class LitMD : public testing::Test {
protected:
  void SetUp() override
  {
    R = t.CreeDossier(QStringLiteral("M"));
    const struct {
      const char* nom;
      QByteArray octets;
    } fichiers[] = {
        {"exif_iptc.jpg", Jpeg({SegmentExif(Tiff("Bravo")), SegmentApp13(Iptc("Titre B"))})},
        {"iptc.jpg", Jpeg({SegmentJFIF(), SegmentApp13(Iptc("Titre I"))})},
        {"nue.jpg", Jpeg({SegmentJFIF()})},
        // A TIFF structure, with IPTC resources as a TIF keeps them: a CRW
        // is read for neither kind, a CR2 never for IPTC.
        {"photo.crw", Tiff("Crw", {Indefini(0x8649, Iptc("Titre Crw"))})},
        {"photo.cr2", Tiff("Cr2", {Indefini(0x8649, Iptc("Titre Cr2"))})},
        {"photo.dng", Tiff("Dng")},
        {"photo.mrw", Devant(48, Tiff("Mrw"))},
        {"photo.nef", NefAvecIPTC(true, Dataset(2, 105, "Titre Nef"))},
        {"photo.orf", Tiff("Orf")},
        {"photo.pef", Tiff("Pef")},
        {"photo.psd", FichierPSD(Iptc("Titre Psd"))},
        {"photo.raf", Raf(Jpeg({SegmentExif(Tiff("Raf"))}))},
        {"photo.tif", TifAvecRessources(false, Iptc("Titre Tif"))},
    };
    for (const auto& f : fichiers)
      t.Ecrit(QStringLiteral("M/") + QLatin1String(f.nom), f.octets);
    // A name that is not UTF-8 is opened by its bytes.
    cNonUtf8 = t.EcritOctets("M/\xE9t\xE9.jpg", Jpeg({SegmentExif(Tiff("Octets"))}));
    g.OuvreRep(R);
  }

  // The cell of the image named cNom.
  std::pair<int, int> Cellule(const QString& cNom) const
  {
    for (int r = 1; r <= g.NbLignes(); ++r) {
      const TEnrContLig* l = g.Ligne(r);
      for (size_t k = 0; k < l->lstImg.size(); ++k)
        if (l->lstImg[k].pEnr->cNomFic == cNom)
          return {l->nNiv + 1 + int(k), r};
    }
    ADD_FAILURE() << "no image " << cNom.toStdString();
    return {0, 0};
  }
  int Lit(const QString& cNom, int nQuoi)
  {
    const auto [c, r] = Cellule(cNom);
    return g.LitMD(nQuoi, false, c, r, pEXIF, pIPTC);
  }

  test::TDossierTemp t;
  QString R, cNonUtf8;
  TGrilleTest g;
  std::shared_ptr<TEnrMDEXIF> pEXIF;
  std::shared_ptr<TEnrMDIPTC> pIPTC;
};

TEST_F(LitMD, ChaqueGenreLuLaOuIlGardeSesDonnees)
{
  const struct {
    const char* nom;
    int nResultat;
    const char* cModele;  // nullptr: no EXIF record
    const char* cTitre;   // nullptr: no IPTC record
  } cas[] = {
      {"exif_iptc.jpg", 3, "Bravo", "Titre B"},
      {"iptc.jpg", 1, nullptr, "Titre I"},
      {"nue.jpg", 0, nullptr, nullptr},
      {"photo.crw", 0, nullptr, nullptr},
      {"photo.cr2", 2, "Cr2", nullptr},
      {"photo.dng", 2, "Dng", nullptr},
      {"photo.mrw", 2, "Mrw", nullptr},
      {"photo.nef", 1, nullptr, "Titre Nef"},  // its IFD0 has no EXIF item
      {"photo.orf", 2, "Orf", nullptr},
      {"photo.pef", 2, "Pef", nullptr},
      {"photo.psd", 1, nullptr, "Titre Psd"},
      {"photo.raf", 2, "Raf", nullptr},       // through the pointer at byte 84
      {"photo.tif", 1, nullptr, "Titre Tif"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    pEXIF = std::make_shared<TEnrMDEXIF>();
    pIPTC = std::make_shared<TEnrMDIPTC>();
    EXPECT_EQ(Lit(QString::fromLatin1(c.nom), 3), c.nResultat);
    ASSERT_EQ(bool(pEXIF), c.cModele != nullptr);
    ASSERT_EQ(bool(pIPTC), c.cTitre != nullptr);
    if (pEXIF) {
      EXPECT_EQ(pEXIF->cAppareil, c.cModele);
    }
    if (pIPTC) {
      EXPECT_EQ(pIPTC->cTitre, c.cTitre);
    }
  }
  EXPECT_EQ(Lit(cNonUtf8.mid(R.size()), 2), 2);
  ASSERT_TRUE(pEXIF);
  EXPECT_EQ(pEXIF->cAppareil, "Octets");
}

TEST_F(LitMD, UnEnregistrementEstLuUneFoisEtPartage)
{
  test::TOuverturesFichier ouv(R + "exif_iptc.jpg");
  ASSERT_TRUE(ouv.Valide()) << "the kernel refused a watch";
  EXPECT_EQ(Lit("exif_iptc.jpg", 2), 2);
  EXPECT_EQ(ouv.Prend(), 1);
  const auto premier = pEXIF;
  pEXIF.reset();
  EXPECT_EQ(Lit("exif_iptc.jpg", 2), 2);
  EXPECT_EQ(ouv.Prend(), 0);
  EXPECT_EQ(pEXIF, premier) << "the same record";
  // The other kind was not asked for yet: read now, once.
  EXPECT_EQ(Lit("exif_iptc.jpg", 1), 1);
  EXPECT_EQ(ouv.Prend(), 1);
  EXPECT_EQ(Lit("exif_iptc.jpg", 3), 3);
  EXPECT_EQ(ouv.Prend(), 0);
  EXPECT_EQ(pEXIF, premier);
  // Kept with the image itself.
  const auto [c, r] = Cellule("exif_iptc.jpg");
  EXPECT_EQ(g.Ligne(r)->lstImg[size_t(c - 2)].pEnr->pEXIF, premier);
}

TEST_F(LitMD, UnResultatVideNEstPasRetenu)
{
  {
    test::TOuverturesFichier ouv(R + "nue.jpg");
    ASSERT_TRUE(ouv.Valide());
    EXPECT_EQ(Lit("nue.jpg", 3), 0);
    EXPECT_EQ(Lit("nue.jpg", 3), 0);
    // One open a request serves both kinds.
    EXPECT_EQ(ouv.Prend(), 2);
  }
  {
    test::TOuverturesFichier ouv(R + "iptc.jpg");
    ASSERT_TRUE(ouv.Valide());
    EXPECT_EQ(Lit("iptc.jpg", 3), 1);
    const auto iptc = pIPTC;
    EXPECT_EQ(Lit("iptc.jpg", 3), 1);
    EXPECT_EQ(ouv.Prend(), 2) << "read again for EXIF, not for IPTC";
    EXPECT_EQ(pIPTC, iptc);
  }
  // The file gains EXIF data: the next request finds it.
  t.Ecrit(QStringLiteral("M/nue.jpg"), Jpeg({SegmentExif(Tiff("Tard"))}));
  EXPECT_EQ(Lit("nue.jpg", 3), 2);
  ASSERT_TRUE(pEXIF);
  EXPECT_EQ(pEXIF->cAppareil, "Tard");
}

TEST_F(LitMD, CrwEtCr2)
{
  test::TOuverturesFichier crw(R + "photo.crw");
  ASSERT_TRUE(crw.Valide());
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Lit("photo.crw", 3), 0);
  EXPECT_EQ(crw.Prend(), 0) << "a CRW file is never opened for metadata";
  EXPECT_FALSE(pEXIF);
  EXPECT_FALSE(pIPTC);

  test::TOuverturesFichier cr2(R + "photo.cr2");
  ASSERT_TRUE(cr2.Valide());
  EXPECT_EQ(Lit("photo.cr2", 3), 2);
  EXPECT_EQ(Lit("photo.cr2", 3), 2);
  EXPECT_EQ(Lit("photo.cr2", 1), 0);
  EXPECT_EQ(cr2.Prend(), 1) << "nor is a CR2 file for IPTC";
  EXPECT_FALSE(pIPTC);
}

TEST_F(LitMD, CelluleSansImage)
{
  const auto exif = std::make_shared<TEnrMDEXIF>();
  const auto iptc = std::make_shared<TEnrMDIPTC>();
  const struct {
    int nCol, nLig;
  } cas[] = {{1, 1}, {0, 2}, {1, 2}, {99, 2}, {2, 0}, {2, 99}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nCol << ", " << c.nLig);
    pEXIF = exif;
    pIPTC = iptc;
    EXPECT_EQ(g.LitMD(3, false, c.nCol, c.nLig, pEXIF, pIPTC), 0);
    EXPECT_FALSE(pEXIF);
    EXPECT_FALSE(pIPTC);
    // Whatever was asked for: both come back null.
    pEXIF = exif;
    pIPTC = iptc;
    EXPECT_EQ(g.LitMD(2, false, c.nCol, c.nLig, pEXIF, pIPTC), 0);
    EXPECT_FALSE(pIPTC);
  }
  // The root's name is current: lCourante reads nothing either.
  pEXIF = exif;
  EXPECT_EQ(g.LitMD(3, true, 2, 2, pEXIF, pIPTC), 0);
  EXPECT_FALSE(pEXIF);
}

TEST_F(LitMD, UnGenreNonDemandeNEstPasTouche)
{
  const auto iptc = std::make_shared<TEnrMDIPTC>();
  pIPTC = iptc;
  EXPECT_EQ(Lit("exif_iptc.jpg", 2), 2);
  EXPECT_EQ(pIPTC, iptc);
  const auto exif = std::make_shared<TEnrMDEXIF>();
  pEXIF = exif;
  EXPECT_EQ(Lit("nue.jpg", 1), 0);
  EXPECT_EQ(pEXIF, exif);
  EXPECT_FALSE(pIPTC);
}

TEST_F(LitMD, CelluleCourante)
{
  const auto [c, r] = Cellule("photo.raf");
  g.MoveCurrentCell(c, r);
  ASSERT_EQ(g.CurrentDataCol(), c);
  EXPECT_EQ(g.LitMD(3, true, 1, 1, pEXIF, pIPTC), 2);
  ASSERT_TRUE(pEXIF);
  EXPECT_EQ(pEXIF->cAppareil, "Raf");
}

// The metadata table's list reads what it lacks, once for what it finds.
TEST(ListeImagesRepMD, LitLesMetadonneesUneFoisQuandElleLesTrouve)
{
  test::TArbreRequetes a;
  a.t.Ecrit(QStringLiteral("R/img01.jpg"), Jpeg({SegmentExif(Tiff("Deux")), SegmentApp13(Iptc("Deux"))}));
  test::TOuverturesFichier deux(a.R + "img01.jpg"), exif(a.R + "img00.jpg"), rien(a.R + "img02.jpg");
  ASSERT_TRUE(deux.Valide() && exif.Valide() && rien.Valide());
  a.VaA(2, 7);
  TListesImages l;
  a.g.ListeImagesRep(false, false, l);
  a.g.ListeImagesRep(false, false, l);
  EXPECT_EQ(deux.Prend(), 1);
  EXPECT_EQ(exif.Prend(), 2) << "its IPTC data are sought again";
  EXPECT_EQ(rien.Prend(), 2);
  EXPECT_EQ(l.lstCopies[1].pIPTC->cTitre, "Deux");
  a.g.ListeImagesRep(true, true, l);
  EXPECT_EQ(rien.Prend(), 0) << "the viewer's list reads no metadata";
}

} // namespace
} // namespace lv
