#pragma once
// The full-screen viewer's speed on one picture, beside djpeg's full decode
// of the same file.
#include <QString>

namespace lv::bench {

// Goes through a folder of cFichier (a 24-megapixel camera-like JPEG made
// for the run when empty) in the viewer several times, beside djpeg, and
// prints last the line "first paint X ms, step change Y ms": X the median
// time from asking for the next picture to its first paint (the slower of
// 100 % and fitted to the screen), Y the slowest change between two zoom
// steps. Returns the program's exit code.
int MesurePleinEcran(const QString& cFichier);

} // namespace lv::bench
