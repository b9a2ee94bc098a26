#pragma once
// Where each kind of file keeps its TIFF header: the structure that holds
// its EXIF data and, in raw and TIFF files, the directories of its
// previews. The picture loader and the EXIF reader both take the place from
// here, so the kinds cannot disagree between thumbnail and metadata.

#include "platform/files/ByteReader.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace lv {

enum class TPlaceTIFF {
  Aucune,       // no TIFF header: CRW, and any name that is no image
  SegmentExif,  // after "Exif" in the first APP1 segment of a JPEG file
  Octet,        // at a fixed byte of the file
  JpegRAF,      // in the EXIF segment of the JPEG that a RAF file points at
};

struct TEnTeteTIFF {
  TPlaceTIFF nPlace = TPlaceTIFF::Aucune;
  // Octet: the header's byte. JpegRAF: the byte of the older layout, used
  // when the pointer leads to no EXIF header.
  uint64_t nOctet = 0;
};

// The table, by the name's extension (any case).
TEnTeteTIFF EnTeteTIFFDuGenre(const QString& cNomFic);

// The header position as the readers take it: -1 for a JPEG file (they find
// its EXIF segment themselves), else the header's byte in f; none for the
// kinds that keep no TIFF header.
std::optional<int64_t> PositionEnTeteTIFF(const QString& cNomFic, TLecteurOctets& f);

// A RAF file keeps at byte 84 the position of its embedded JPEG (32 bits,
// big-endian); the TIFF header follows "Exif" in that JPEG's first APP1
// segment. nAncien (byte 120: older files whose JPEG starts at 108) when
// that leads to no byte-order mark.
uint64_t EnTeteTIFFDeRAF(TLecteurOctets& f, uint64_t nAncien);

} // namespace lv
