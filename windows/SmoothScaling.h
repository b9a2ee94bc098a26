#pragma once
// A picture drawn smaller by area averaging: each pixel of the result is the
// mean of the source pixels under it, each weighted by the part of it that
// the result's pixel covers. Any part of a scaled picture can be drawn on its
// own and gives the very pixels of the whole, so the viewer draws only what
// the screen shows of a zoom step.
#include <QImage>
#include <QRect>
#include <QSize>

namespace lv {

// The part zone of src scaled to taille (a rectangle of the scaled picture,
// clipped to it), as an image of the zone's size in src's format. The source
// must be a 32-bit format of four 8-bit channels (RGB32, ARGB32 or
// premultiplied ARGB32). A null image when the zone is empty, the source is
// null or of another format, or the memory cannot be had.
QImage PartieReduite(const QImage& src, QSize taille, const QRect& zone);

} // namespace lv
