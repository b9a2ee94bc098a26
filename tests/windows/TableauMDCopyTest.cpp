// The metadata table's clipboard texts and copy-menu captions, byte for
// byte.
#include <gtest/gtest.h>

#include "TableauMDFixture.h"
#include "TestSupport.h"
#include "windows/TableauMDCopy.h"
#include "windows/TableauMDItems.h"

namespace lv {
namespace {

using test::EXIF;
using test::ImageMD;
using test::IPTC;

// One image's block: the General, EXIF and IPTC headings each followed by their fields, every line
// ending in CR LF. Empty fields are still listed, and a blank line closes the block.
TEST(CopieTableauMD, BlocDUneImage)
{
  TEnrContCell e = ImageMD("/photos/IMG_1.jpg", 1000, QDate(2005, 6, 1));
  EXIF(e).cAppareil = "Canon EOS";
  EXIF(e).cFocale = "50";
  // The stored values are bare; the text adds the units, so "50" becomes "50 mm", "1/250" "1/250
  // s" and "2,8" "f/2,8".
  EXIF(e).cVitesse = "1/250";
  EXIF(e).cDiaphragme = "2,8";
  EXIF(e).cDate = "05/01/2004 10:20:30";
  IPTC(e).cMotsCles = "mer plage";
  const QString attendu = QString::fromUtf8(
      "Général : \r\n"
      "Image : /photos/IMG_1.jpg\r\n"
      "Taille : 1000 Oct\r\n"
      "Date : Me 01/06/2005 12:00:00\r\n"
      "EXIF : \r\n"
      "Appareil : Canon EOS\r\n"
      "Focale : 50 mm\r\n"
      "Vitesse : 1/250 s\r\n"
      "Diaphragme : f/2,8\r\n"
      "Date : Lu 05/01/2004 10:20:30\r\n"
      "ISO : \r\n"
      "Orientation : \r\n"
      "Mode Expo. : \r\n"
      "Mode Mesure : \r\n"
      "Balance Blancs : \r\n"
      "Flash : \r\n"
      "Commentaire : \r\n"
      "IPTC : \r\n"
      "Légende : \r\n"
      "Titre : \r\n"
      "Texte : \r\n"
      "Copyright : \r\n"
      "Auteur : \r\n"
      "Contact : \r\n"
      "Instr. spéc. : \r\n"
      "Mots-clés : mer plage\r\n"
      "Catégories : \r\n"
      "Urgence : \r\n"
      "Crédits : \r\n"
      "Auteur : \r\n"
      "Titre Auteur : \r\n"
      "Crédits : \r\n"
      "Source : \r\n"
      "Origine : \r\n"
      "Nom : \r\n"
      "Date : \r\n"
      "Ville : \r\n"
      "Etat : \r\n"
      "Pays : \r\n"
      "\r\n");
  EXPECT_EQ(TexteCopieImage(e), attendu);
  // 39 heading and field lines plus the closing blank line make 40 line ends.
  EXPECT_EQ(TexteCopieImage(e).count(QStringLiteral("\r\n")), 40) << "39 lines and an empty one";

  TEnrContCell f = ImageMD("/photos/b.jpg");
  // Several blocks are joined in list order with nothing between them, and an empty list gives an
  // empty string.
  EXPECT_EQ(TexteCopieImages({&e, &f}), attendu + TexteCopieImage(f));
  EXPECT_EQ(TexteCopieImages({}), "");
}

TEST(CopieTableauMD, UneDonneeDeToutesLesImagesEtUneValeur)
{
  TEnrContCell a = ImageMD("/p/a.jpg");
  TEnrContCell b = ImageMD("/p/b&c.jpg");
  EXIF(a).cFocale = "18";
  // One line per image: the file name without its folder, then the chosen datum. Datum 8 gives the
  // focal with its unit, and datum 3 gives the full path. An image without a focal keeps its line
  // with an empty value.
  EXPECT_EQ(TexteCopieDonnee({&a, &b}, 8), "a.jpg : 18 mm\r\nb&c.jpg : \r\n");
  EXPECT_EQ(TexteCopieDonnee({&a}, 3), "a.jpg : /p/a.jpg\r\n");
  EXPECT_EQ(TexteCopieValeur("18 mm"), "18 mm\r\n");
  EXPECT_EQ(TexteCopieValeur(""), "\r\n");
}

// Each caption puts its '&' shortcut on a different letter (l, d, t, i), so the four menu items
// never share a shortcut.
TEST(CopieTableauMD, LibellesDuMenuSansRaccourcisVoles)
{
  EXPECT_EQ(LibelleCopieDonneeImage("Focale", "IMG_1.jpg"), QString::fromUtf8("&la donnée 'Focale' de 'IMG_1.jpg'"));
  EXPECT_EQ(LibelleCopieDonneeImages("Focale"), QString::fromUtf8("la &donnée 'Focale' de toutes les images"));
  EXPECT_EQ(LibelleCopieImage("IMG_1.jpg"), QString::fromUtf8("&toutes les données de 'IMG_1.jpg'"));
  EXPECT_EQ(LibelleCopieImages(), QString::fromUtf8("toutes les données de toutes les &images"));
  // An '&' of a file name is shown as itself, never taken as a shortcut.
  EXPECT_EQ(LibelleCopieImage("R&D %1.jpg"), QString::fromUtf8("&toutes les données de 'R&&D %1.jpg'"));
  // Every '&' of a name is doubled, so "a&&b" becomes "a&&&&b", and "%1" stays as written.
  EXPECT_EQ(LibelleCopieDonneeImage("Mots-clés", "a&&b.jpg"),
      QString::fromUtf8("&la donnée 'Mots-clés' de 'a&&&&b.jpg'"));
}

} // namespace
} // namespace lv
