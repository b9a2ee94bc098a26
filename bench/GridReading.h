#pragma once
// thumbs --read FOLDER [--print] [--threads N]: FOLDER read into a grid once,
// through the folder reading and the thumbnail maker the program uses, cache
// off, on N workers (as many as there are cores, at most 16, by default).
#include <QString>

namespace lv::bench {

// Reads cDossier (absolute, or relative to the current folder) into a new
// grid and prints "N files, X files/s, M ms, T threads, peak P MB" as its
// last line (T the workers that made the thumbnails, P the process's peak
// resident size over the run, from its own start); with lImprime,
// first one line per image in grid order: the name the grid shows, a tab,
// then the thumbnail's WxH or "placeholder". Returns the exit code.
int LitDossierEnGrille(const QString& cDossier, bool lImprime);

} // namespace lv::bench
