// The label table of the metadata items and its two ways of indexing, and
// which kinds of file are read for which metadata.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "imagefiles/MetadataLabels.h"
#include "imagefiles/MetadataReading.h"

using namespace lv;

TEST(NomsDonneesMD, LesQuaranteDeuxTextes)
{
  const char* const attendus[] = {
      "Dossier", " Images", " Taille", "Général", "Image", "Taille", "Date", "EXIF", "Appareil", "Focale",
      "Vitesse", "Diaphragme", "Date", "ISO", "Orientation", "Mode Expo.", "Mode Mesure", "Balance Blancs", "Flash",
      "Commentaire", "IPTC", "Légende", "Titre", "Texte", "Copyright", "Auteur", "Contact", "Instr. spéc.",
      "Mots-clés", "Catégories", "Urgence", "Crédits", "Auteur", "Titre Auteur", "Crédits", "Source", "Origine",
      "Nom", "Date", "Ville", "Etat", "Pays"};
  static_assert(std::size(attendus) == NomsDonneesMD.size());
  for (int i = 0; i < kNbNomsDonneesMD; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(NomsDonneesMD[size_t(i)], QString::fromUtf8(attendus[i]));
    EXPECT_EQ(NomDonneeMD(i), QString::fromUtf8(attendus[i]));
  }
}

TEST(NomsDonneesMD, LesDeuxIndexations)
{
  const struct {
    int nIndice;
    const char* panneau;  // the panel: the entry itself
    const char* tableau;  // the table: entry nIndice + 1
  } cas[] = {
      {-1, "", ""},
      {0, "Dossier", " Images"},
      {1, " Images", " Taille"},
      {2, " Taille", "Général"},
      {11, "Diaphragme", "Date"},
      {24, "Copyright", "Auteur"},
      {31, "Crédits", "Auteur"},
      {40, "Etat", "Pays"},
      {41, "Pays", ""},
      {42, "", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nIndice);
    EXPECT_EQ(NomDonneeMD(c.nIndice), QString::fromUtf8(c.panneau));
    EXPECT_EQ(NomItemTableauMD(c.nIndice), QString::fromUtf8(c.tableau));
  }
}

TEST(LitMDFichier, GenresLusPourChaqueSorteDeDonnees)
{
  const struct {
    const char* nom;
    bool lExif, lIptc;
  } cas[] = {
      {"a.jpg", true, true},   {"a.JPEG", true, true},  {"a.nef", true, true},  {"a.TIF", true, true},
      {"a.psd", true, true},   {"a.cr2", true, false},  {"a.dng", true, false}, {"a.orf", true, false},
      {"a.pef", true, false},  {"a.raf", true, false},  {"a.mrw", true, false}, {"a.crw", false, false},
      {"a.txt", false, false}, {"a.tiff", false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(ExifLisible(QString::fromLatin1(c.nom)), c.lExif);
    EXPECT_EQ(IptcLisible(QString::fromLatin1(c.nom)), c.lIptc);
  }
}

TEST(LitMDFichier, FichierAbsentOuIllisible)
{
  test::TDossierTemp t;
  const auto exif = std::make_shared<TEnrMDEXIF>();
  const auto iptc = std::make_shared<TEnrMDIPTC>();
  for (const QString& c : {t.Chemin() + "absent.jpg", t.CreeDossier("dossier.jpg"), t.Ecrit("vide.jpg", {})}) {
    SCOPED_TRACE(c.toStdString());
    std::shared_ptr<TEnrMDEXIF> pEXIF = exif;
    std::shared_ptr<TEnrMDIPTC> pIPTC = iptc;
    EXPECT_EQ(LitMDFichier(c, kMDEXIF | kMDIPTC, pEXIF, pIPTC), 0);
    EXPECT_FALSE(pEXIF);
    EXPECT_FALSE(pIPTC);
    pIPTC = iptc;
    EXPECT_EQ(LitMDFichier(c, kMDEXIF, pEXIF, pIPTC), 0);
    EXPECT_EQ(pIPTC, iptc) << "a kind not asked for is left as it was";
  }
}
