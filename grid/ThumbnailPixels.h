#pragma once
// Thumbnails as the grid paints them.
#include <QImage>

#include "grid/GridRow.h"

namespace lv {

// The image's thumbnail decoded once, in a format the raster painter draws
// without conversion (RGB32, or premultiplied ARGB32 when it has an alpha
// channel). A null image when the record has no picture.
QImage VignettePrete(const TEnrContCell& img);

} // namespace lv
