#pragma once
#include "platform/files/ByteReader.h"
#include <cstdint>
#include <optional>

namespace lv {

// Walks the segments of a JPEG file from byte nDebutJPEG + 2 (the two bytes
// of the start-of-image marker are skipped unexamined) to the first marker
// FF nMarqueur. nDebutJPEG is 0 for a JPEG file, the position of the
// embedded JPEG otherwise. On success the reader stands just after the two
// marker bytes, at the segment's 2-byte length. A read past the end, or a
// byte other than FF where a marker should start, gives false.
bool ChercheMarqueurJPEG(TLecteurOctets& f, uint8_t nMarqueur, uint64_t nDebutJPEG = 0);

// The position of the TIFF header that the first APP1 segment of the JPEG
// at nDebutJPEG holds after its name "Exif" and two more bytes; none when
// there is no APP1 segment or the first one is not EXIF.
std::optional<uint64_t> EnTeteTIFFDeJPEG(TLecteurOctets& f, uint64_t nDebutJPEG = 0);

} // namespace lv
