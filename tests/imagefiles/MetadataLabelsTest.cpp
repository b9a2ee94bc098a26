// The label table of the metadata items and its two ways of indexing.
#include <gtest/gtest.h>

#include "imagefiles/MetadataLabels.h"

using namespace lv;

// The table holds 42 texts in order, several repeated ("Date", "Titre", "Auteur", "Crédits"). The
// static_assert ties the expected list to the table's size at compile time.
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
    // Both direct indexing and NomDonneeMD must give the same entry.
    EXPECT_EQ(NomsDonneesMD[size_t(i)], QString::fromUtf8(attendus[i]));
    EXPECT_EQ(NomDonneeMD(i), QString::fromUtf8(attendus[i]));
  }
}

// NomDonneeMD(i) gives entry i and NomItemTableauMD(i) gives entry i + 1; outside the table both
// give "". -1 gives "" from NomItemTableauMD too, not entry 0, and 41 gives "" there because 42 is
// past the end.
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
