#pragma once
// Pixel buffers of large pictures (a decoded photograph, the part of a zoom
// step on the screen) and other large buffers (a photograph's compressed
// data read whole). Their memory is asked of the system in huge pages
// where it gives them, and, while a TReserveImages lives, the buffers let
// go are kept for the next pictures instead of going back to the system:
// memory the system must hand out anew costs a page fault per page on its
// first write, which in a virtual machine that traps each one costs more
// than decoding the picture.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lv {

// A w x h image of the format, its pixels not initialised; a null image when
// w or h is below 1 or when the memory cannot be had (never an exception).
QImage NouvelleImage(int nLarg, int nHaut, QImage::Format format);

// A buffer of n bytes of the same memory (a photograph's compressed data,
// read whole), not initialised; null when n is 0 or the memory cannot be
// had (never an exception).
std::shared_ptr<uint8_t> NouveauTampon(size_t nOctets);

// The memory of a large buffer that another made (the window's own
// pixels), not written yet: asked of the system in huge pages where it
// gives them, as far as whole ones lie inside it. A hint only.
void DemandeGrandesPages(void* p, size_t nOctets);

// While one of these lives (the full-screen viewer's life), large buffers
// let go are kept for reuse, four at the most and 512 MB in all; the last
// one to end gives them back to the system.
class TReserveImages {
public:
  TReserveImages();
  ~TReserveImages();
  TReserveImages(const TReserveImages&) = delete;
  TReserveImages& operator=(const TReserveImages&) = delete;
};

} // namespace lv
