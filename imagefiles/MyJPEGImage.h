#pragma once
#include "platform/jpeg/JPEGImage.h"

#include <cstdint>

namespace lv {

class TLecteurOctets;

// The JPEG image class with one more way in: exactly nTaille bytes of a
// reader, from its position, become the compressed data.
class TMyJPEGImage : public TJPEGImage {
public:
  // False when fewer than nTaille bytes remain or the header cannot be read.
  bool LitFlux(uint64_t nTaille, TLecteurOctets& flux) { return LoadFromReader(flux, nTaille); }
  // The same decoded at full size in the same pass (LoadFromReaderDecoded).
  bool LitFluxDecode(uint64_t nTaille, TLecteurOctets& flux) { return LoadFromReaderDecoded(flux, nTaille); }
};

} // namespace lv
