#pragma once
// The program's start on a folder of photographs, in a real window on an X
// server (run under xvfb-run), timed by watching the screen.
#include <QString>
#include <QStringList>

namespace lv::bench {

// Starts the program on cDossier (each run in a fresh process, from a copy
// of its own with fresh settings and the cache off), for every program of
// cProgrammes in turn, and prints for each the medians of: the start to
// its window mapped; to the window on the screen, painted; to the first
// thumbnails on it; to the
// end of the folder's reading (the process ends on a close sent as soon as
// the window appears, which a reading puts off until it is over).
int MesureDemarrage(const QString& cDossier, const QStringList& cProgrammes);

} // namespace lv::bench
