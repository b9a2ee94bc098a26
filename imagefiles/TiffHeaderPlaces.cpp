/*
 * Gives, for each file kind, the place of its TIFF header. The kind is found by the name's
 * extension in a fixed table. For RAF files the place is read from the file itself: the JPEG
 * pointer is followed and the header inside is checked. When that fails, the table's fixed byte is
 * used.
 */
#include "imagefiles/TiffHeaderPlaces.h"

#include "imagefiles/FileKinds.h"
#include "imagefiles/JpegSegments.h"

namespace lv {

namespace {

struct TGenre {
  const char* cExt;
  TEnTeteTIFF enTete;
};

// The extensions are written in upper case to match ExtensionMaj; an extension not listed gives
// TPlaceTIFF::Aucune.
constexpr TGenre kGenres[] = {
    {".JPG", {TPlaceTIFF::SegmentExif, 0}}, {".JPEG", {TPlaceTIFF::SegmentExif, 0}},
    {".CR2", {TPlaceTIFF::Octet, 0}},       {".NEF", {TPlaceTIFF::Octet, 0}},
    {".DNG", {TPlaceTIFF::Octet, 0}},       {".ORF", {TPlaceTIFF::Octet, 0}},
    {".PEF", {TPlaceTIFF::Octet, 0}},       {".TIF", {TPlaceTIFF::Octet, 0}},
    // A Photoshop file begins with its own signature, so its "header" never
    // has a byte order; the loader reads its resources instead.
    {".PSD", {TPlaceTIFF::Octet, 0}},
    // MRW: behind the file's own blocks.
    {".MRW", {TPlaceTIFF::Octet, 48}},
    {".RAF", {TPlaceTIFF::JpegRAF, 120}},
};

constexpr uint64_t kPointeurJpegRAF = 84;

} // namespace

TEnTeteTIFF EnTeteTIFFDuGenre(const QString& cNomFic)
{
  const QString cExt = ExtensionMaj(cNomFic);
  for (const TGenre& g : kGenres)
    if (cExt == QLatin1String(g.cExt))
      return g.enTete;
  return {};
}

uint64_t EnTeteTIFFDeRAF(TLecteurOctets& f, uint64_t nAncien)
{
  uint32_t nJpeg;
  uint8_t soi[2];
  // Any failed read, or a JPEG without its FF D8 start, falls back to nAncien.
  if (!f.Place(kPointeurJpegRAF) || !f.LitU32BE(nJpeg) || !f.Place(nJpeg) || !f.Lit(soi, 2) || soi[0] != 0xFF ||
      soi[1] != 0xD8)
    return nAncien;
  const std::optional<uint64_t> nEnTete = EnTeteTIFFDeJPEG(f, nJpeg);
  char ordre[2];
  // The header must open with "II" or "MM"; anything else falls back to nAncien.
  if (!nEnTete || !f.Place(*nEnTete) || !f.Lit(ordre, 2) || ordre[0] != ordre[1] || (ordre[0] != 'I' && ordre[0] != 'M'))
    return nAncien;
  return *nEnTete;
}

std::optional<int64_t> PositionEnTeteTIFF(const QString& cNomFic, TLecteurOctets& f)
{
  const TEnTeteTIFF e = EnTeteTIFFDuGenre(cNomFic);
  switch (e.nPlace) {
  case TPlaceTIFF::Aucune:
    return std::nullopt;
  case TPlaceTIFF::SegmentExif:
    return -1;
  case TPlaceTIFF::Octet:
    return int64_t(e.nOctet);
  case TPlaceTIFF::JpegRAF:
    // A file position is below 2^63.
    return int64_t(EnTeteTIFFDeRAF(f, e.nOctet));
  }
  // Reached only for a value outside the enum.
  return std::nullopt;
}

} // namespace lv
