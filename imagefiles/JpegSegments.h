#pragma once
#include "platform/ByteReader.h"
#include <cstdint>

namespace lv {

// Walks the segments of a JPEG file from byte 2 to the first marker
// FF nMarqueur. On success the reader stands just after the two marker
// bytes, at the segment's 2-byte length. A read past the end, or a byte
// other than FF where a marker should start, gives false.
bool ChercheMarqueurJPEG(TLecteurOctets& f, uint8_t nMarqueur);

} // namespace lv
