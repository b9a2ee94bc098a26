// The one table of where each kind of file keeps its TIFF header, and the
// RAF rule that follows the pointer at byte 84.
#include "ImageFixtures.h"
#include "imagefiles/TiffHeaderPlaces.h"

#include <gtest/gtest.h>
#include <optional>

using namespace lv;
using namespace lv::test;

namespace {

// Wraps the bytes in an in-memory reader and asks for the TIFF header's offset. The name-only
// table passes no bytes, so its results come from the name alone.
std::optional<int64_t> Position(const QString& cNom, const QByteArray& octets = QByteArray())
{
  auto f = TLecteurOctets::DeMemoire(octets);
  return PositionEnTeteTIFF(cNom, *f);
}

// A red JPEG whose APP1 holds an EXIF block with a green JPEG thumbnail; lMotorola asks for the
// big-endian byte order.
QByteArray JpegExif(bool lMotorola = false)
{
  return JpegAvecApp1(JpegCouleur(QColor(200, 0, 0)), BlocExif(ExifAvecMiniature(JpegCouleur(QColor(0, 200, 0)), 6, lMotorola)));
}

} // namespace

TEST(TiffHeaderPlaces, EachKindHasItsPlace)
{
  // Extensions match whatever their case (.JPEG, .NEF, .Pef). -1 marks JPEG, 0 a header at the
  // file's start, and nullopt kinds with no place, .tiff and names without a dot among them.
  const struct {
    const char* nom;
    std::optional<int64_t> nPos;
  } cas[] = {
      {"/p/a.jpg", -1}, {"/p/a.JPEG", -1}, {"/p/a.cr2", 0},  {"/p/a.NEF", 0},  {"/p/a.dng", 0},
      {"/p/a.orf", 0},  {"/p/a.Pef", 0},   {"/p/a.tif", 0},  {"/p/a.psd", 0},  {"/p/a.mrw", 48},
      {"/p/a.crw", std::nullopt},          {"/p/a.tiff", std::nullopt},      {"/p/a.txt", std::nullopt},
      {"/p/sans-point", std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Position(QString::fromLatin1(c.nom)), c.nPos);
  }
}

TEST(TiffHeaderPlaces, RafFollowsByte84ToItsJpegAndFallsBackOn120)
{
  // Each fallback gives 120, the JPEG at 108 plus the same 12 bytes. Behind JFIF the header sits
  // at 148 + 2 (start of image) + 18 (JFIF segment) + 10 (APP1 marker, length, "Exif" and 2
  // bytes).
  const struct {
    const char* nom;
    QByteArray octets;
    int64_t nPos;
  } cas[] = {
      // JPEG at 148: start of image, APP1 marker and length, "Exif" and 2 bytes.
      {"current layout", FichierRAF(JpegExif(), 148), 160},
      {"big-endian EXIF", FichierRAF(JpegExif(true), 148), 160},
      {"older layout, JPEG at 108", FichierRAF(JpegExif(), 108), 120},
      {"EXIF segment after JFIF", FichierRAF(JpegAvecApp1(JpegCouleur(Qt::red), BlocExif(ExifAvecMiniature(JpegCouleur(Qt::green))), true), 148),
       148 + 2 + 18 + 10},
      {"pointer past the end", FichierRAF(JpegExif(), 148, false), 120},
      {"pointer at no JPEG", [] {
         QByteArray o = FichierRAF(JpegExif(), 148);
         // The byte at 148 no longer starts a JPEG.
         o[148] = 'x';
         return o;
       }(), 120},
      {"JPEG without EXIF", FichierRAF(JpegCouleur(Qt::red), 148), 120},
      {"EXIF without a byte order", [] {
         QByteArray o = FichierRAF(JpegExif(), 148);
         // The two bytes at 160, where the TIFF header begins, become "XX".
         o.replace(160, 2, "XX");
         return o;
       }(), 120},
      {"file shorter than 88 bytes", QByteArray(60, 'F'), 120},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Position(QStringLiteral("/p/DSCF0001.RAF"), c.octets), c.nPos);
  }
}
