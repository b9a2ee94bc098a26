#pragma once
// The reduction of a small picture to a thumbnail by the average of the
// areas each of its pixels covers: what Qt's smooth scaling gives when it
// reduces, to within a level or two, at a fraction of its cost.
#include <QImage>

namespace lv {

// dest becomes src (Format_RGB32) reduced to nLarg x nHaut (Format_RGB32):
// each pixel the average of src over the rectangle it covers, each source
// pixel weighed by the part of it inside. False, and dest untouched, for a
// size that enlarges src in either direction, a src of another format or one
// taller than 257 rows (a thumbnail's: the sums are kept in 16 bits).
bool ReduitParAires(const QImage& src, int nLarg, int nHaut, QImage& dest);

} // namespace lv
