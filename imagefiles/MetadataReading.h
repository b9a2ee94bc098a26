#pragma once
// The EXIF and IPTC readers run on one image file, each where the file's
// kind keeps its data: the reading behind the grid's metadata on demand.
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"

#include <QString>
#include <memory>

namespace lv {

// Kinds asked for, a bit set: 2 EXIF, 1 IPTC, 3 both.
enum : int { kMDIPTC = 1, kMDEXIF = 2 };

// Whether the kind of cNomFic (its extension) is read for EXIF data: every
// kind with a TIFF header, so not CRW.
bool ExifLisible(const QString& cNomFic);
// Whether it is read for IPTC data: JPEG, NEF, TIF and Photoshop files.
bool IptcLisible(const QString& cNomFic);

// Reads the kinds of nQuoi that the file's kind holds, opening the file
// (by its bytes) once for both and not at all when there is nothing to
// read. Returns 2 for an EXIF record found, plus 1 for an IPTC record; each
// kind asked for gets its record or null, a kind not asked for is left as it
// was.
int LitMDFichier(const QString& cNomFic, int nQuoi, std::shared_ptr<TEnrMDEXIF>& pEXIF,
    std::shared_ptr<TEnrMDIPTC>& pIPTC);

} // namespace lv
