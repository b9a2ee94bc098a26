// Names that are not UTF-8 reach the system as their own bytes through the
// byte reader, the JPEG class and the packed file dates.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "JpegFixtures.h"
#include "TestSupport.h"
#include "platform/files/ByteReader.h"
#include "platform/files/FileNames.h"
#include "platform/jpeg/JPEGImage.h"
#include "platform/files/PackedDates.h"

namespace lv {
namespace {

TEST(NomsBruts, TheByteReaderOpensTheFileOfThoseBytes)
{
  // The two names differ in a single byte that is not UTF-8, so a decoding that turned it into
  // U+FFFD would merge them into one name.
  test::TDossierTemp d;
  // Two files whose names a replacement character would merge.
  const QString latin = d.EcritOctets("img\xE9.jpg", "latin");
  const QString autre = d.EcritOctets("img\xE8.jpg", "autre");
  for (const auto& [chemin, attendu] : {std::pair{latin, QByteArray("latin")}, std::pair{autre, QByteArray("autre")}}) {
    auto f = TLecteurOctets::OuvreFichier(chemin);
    ASSERT_TRUE(f) << OctetsDuNom(chemin).toHex().constData();
    QByteArray octets;
    ASSERT_TRUE(f->LitBloc(f->Taille(), octets));
    EXPECT_EQ(octets, attendu);
  }
  // No file has the byte 0xFF in this name, so the reader gives null.
  EXPECT_FALSE(TLecteurOctets::OuvreFichier(NomDepuisOctets(d.CheminOctets() + "img\xFF.jpg")));
}

TEST(NomsBruts, TheJPEGClassSavesAndLoadsUnderThoseBytes)
{
  test::TDossierTemp d;
  const QString dossier = d.CreeDossierOctets("caf\xE9");
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromData(test::JpegUni(40, 30, Qt::red)));
  const QString chemin = dossier + NomDepuisOctets("vign\xE9.jpg");
  ASSERT_TRUE(j.SaveToFile(chemin));
  // The file on disk, found through its raw byte path, holds exactly the JPEG's bytes in memory.
  EXPECT_EQ(test::LitFichierOctets(d.CheminOctets() + "caf\xE9/vign\xE9.jpg"), j.Data());
  TJPEGImage relu;
  ASSERT_TRUE(relu.LoadFromFile(chemin));
  EXPECT_EQ(relu.Width(), 40);
}

TEST(NomsBruts, ThePackedDateIsThatOfTheFileOfThoseBytes)
{
  test::TDossierTemp d;
  const QString chemin = d.EcritOctets("img\xE9.jpg", "x");
  const QDateTime quand(QDate(2004, 5, 9), QTime(14, 3, 22));
  // The access and modification times are both set to the same instant.
  const struct utimbuf t{quand.toSecsSinceEpoch(), quand.toSecsSinceEpoch()};
  ASSERT_EQ(::utime((d.CheminOctets() + "img\xE9.jpg").constData(), &t), 0);
  EXPECT_EQ(DateFichierDe(chemin), DateHeureEnDateFichier(quand));
  // The 0xE8 name was never created, so it has no date; a lookup that mixed it up with 0xE9 would
  // find one.
  EXPECT_EQ(DateFichierDe(NomDepuisOctets(d.CheminOctets() + "img\xE8.jpg")), kSansDateFichier);
}

} // namespace
} // namespace lv
