/*
 * Runs the EXIF and IPTC readers on one file. The extension decides which readers apply, both
 * share one open reader, and the results add up into a count of records found.
 */
#include "imagefiles/MetadataReading.h"

#include "imagefiles/ExifReader.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/IptcReader.h"
#include "imagefiles/TiffHeaderPlaces.h"
#include "platform/files/ByteReader.h"

#include <optional>

namespace lv {

namespace {

// At most one flag is set, so the order of the tests does not matter; CRW, CR2, DNG and MRW get no
// IPTC kind.
std::optional<TGenreIPTC> GenreIPTC(const QString& cNomFic)
{
  TTypesFichier t;
  TypeFichier(cNomFic, t);
  if (t.lJPEG)
    return TGenreIPTC::JPEG;
  if (t.lNEF)
    return TGenreIPTC::NEF;
  if (t.lTIF)
    return TGenreIPTC::TIF;
  if (t.lPSD)
    return TGenreIPTC::Photoshop;
  return std::nullopt;
}

} // namespace

bool ExifLisible(const QString& cNomFic)
{
  return EnTeteTIFFDuGenre(cNomFic).nPlace != TPlaceTIFF::Aucune;
}

bool IptcLisible(const QString& cNomFic)
{
  return GenreIPTC(cNomFic).has_value();
}

int LitMDFichier(const QString& cNomFic, int nQuoi, std::shared_ptr<TEnrMDEXIF>& pEXIF,
    std::shared_ptr<TEnrMDIPTC>& pIPTC)
{
  const bool lExif = (nQuoi & kMDEXIF) != 0;
  const bool lIptc = (nQuoi & kMDIPTC) != 0;
  // Resetting before any early return means a kind asked for ends null whenever it is not found.
  if (lExif)
    pEXIF.reset();
  if (lIptc)
    pIPTC.reset();
  const std::optional<TGenreIPTC> genre = lIptc ? GenreIPTC(cNomFic) : std::nullopt;
  const bool lLitExif = lExif && ExifLisible(cNomFic);
  // Returning here avoids opening a file that no reader applies to.
  if (!lLitExif && !genre)
    return 0;
  const std::unique_ptr<TLecteurOctets> f = TLecteurOctets::OuvreFichier(cNomFic);
  if (!f)
    return 0;
  int n = 0;
  if (lLitExif) {
    // The one table of header places, shared with the picture loader; it
    // may read the file (a RAF file points at its embedded JPEG).
    if (const std::optional<int64_t> nPos = PositionEnTeteTIFF(cNomFic, *f))
      n += LitExif(*f, *nPos, pEXIF);
  }
  // The IPTC reader adds 1 or 0, so a file with both records gives 2 + 1 = 3.
  if (genre)
    n += LitIPTC(*f, *genre, pIPTC);
  return n;
}

} // namespace lv
