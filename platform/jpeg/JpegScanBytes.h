#pragma once
// The entropy-coded bytes of a JPEG's scans, told apart from the segments
// between them: what a picture's coded data really hold, whatever a file
// puts beside them (comments, application data, tables).

#include <cstdint>

namespace lv {
class TLecteurOctets;
}

namespace lv::jpeg {

// The bytes of entropy-coded data from the reader's position (inside a
// scan's data) to the end-of-image marker, within the next nTaille bytes:
// the segments between scans (tables, scan headers, comments, application
// data) are skipped by their lengths and not counted, nor are restart
// markers and fill bytes, and a stuffed FF 00 counts as the one byte it
// codes. Counting stops once nMax are counted (nMax is then the result).
// The reader is left where it was.
uint64_t OctetsDesScans(TLecteurOctets& f, uint64_t nTaille, uint64_t nMax);

} // namespace lv::jpeg
