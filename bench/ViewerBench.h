#pragma once
// The full-screen viewer's speed on one picture, beside djpeg's full decode
// of the same file.
#include <QString>

namespace lv::bench {

// Opens the viewer on cFichier (a 24-megapixel camera-like JPEG made for the
// run when empty) in fresh processes, each beside a run of djpeg, first as
// the machine is, then with eight busy processes beside both, then goes
// through a folder of it in the viewer several times, and prints last the
// line "first open X ms (r x djpeg), X' ms with 8 busy processes (r' x
// djpeg), first paint Y ms, step change Z ms": X and X' the median time in a
// fresh process from asking for the viewer (no window yet) to the first
// paint that shows the picture, Y the median time from asking for the next
// picture to its first paint (the slower of 100 % and fitted to the
// screen), Z the slowest change between two zoom steps. Each series says
// the load average it saw. Returns the program's exit code.
int MesurePleinEcran(const QString& cFichier);

// The fresh process's part: the viewer opened once on cFichier, the times
// and memory printed as "key value" lines.
int OuvrePleinEcranFrais(const QString& cFichier);

} // namespace lv::bench
