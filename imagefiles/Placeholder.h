#pragma once
// The placeholder picture of a file whose picture cannot be read.

#include "platform/appearance/Colours.h"
#include "platform/jpeg/Picture.h"

#include <QImage>
#include <cstdint>

namespace lv {

// The resource bitmap "BM_STOP" (200 x 200), its transparent colour (that of
// its bottom-left pixel) made transparent; premultiplied, so that stretching
// leaves no fringe of that colour.
const QImage& BitmapStop();

// imImage's picture becomes an nDim x nDim bitmap filled with nCouleur, the
// placeholder figure stretched over the whole square; imImage takes the size
// nDim x nDim.
void DessineStop(int32_t nDim, TColor nCouleur, TImage& imImage);

} // namespace lv
