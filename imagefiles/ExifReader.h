#pragma once
// Reads the EXIF data of one image file into a TEnrMDEXIF record.
#include "imagefiles/ExifRecord.h"
#include "platform/files/ByteReader.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace lv {

// Position of the TIFF header that holds the EXIF data: -1 for a JPEG file
// (the header follows the "Exif" name of its first APP1 segment), else the
// byte position in the file, as PositionEnTeteTIFF gives it for each kind. Returns 2 with the new record in pEXIF, or 0 with pEXIF null:
// no EXIF data, nothing but orientation 1, or a structure that leads past
// the end of the file.
int LitExif(TLecteurOctets& f, int64_t nPosTIFF, std::shared_ptr<TEnrMDEXIF>& pEXIF);
int LitExif(const QString& cNomFic, int64_t nPosTIFF, std::shared_ptr<TEnrMDEXIF>& pEXIF);

} // namespace lv
