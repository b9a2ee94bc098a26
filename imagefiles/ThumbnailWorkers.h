#pragma once
// The workers that make the thumbnails of one folder reading: a few threads
// started for the reading and joined before it goes on, each with its own
// thumbnail maker. The calling thread is one of them, or, when it has
// something to do meanwhile (keeping the screen up), waits for them and does
// it now and then; its event loop does not run, so nothing the user does can
// happen meanwhile.
//
// What a worker runs must touch no widget and no state shared with another
// worker: the file reading, the decoding, the scaling and the cache files of
// its own image only. Whatever needs the user-interface thread is made after
// the workers are done.
#include "imagefiles/ThumbnailMaker.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace lv {

// At most this many workers, whatever the number of cores.
inline constexpr int kOuvriersMax = 16;

// The number of workers of a reading: the fixed number when one is set, else
// as many as the machine has cores, within 1 and kOuvriersMax.
int NbOuvriersVignettes();
// Fixes it (benchmarks compare with 1, tests ask for several on any
// machine); 0 gives back the default.
void FixeNbOuvriersVignettes(int n);

// Makes the maker of one worker. The program's is a TFabriqueVignettes with
// the program's loader; tests and benchmarks put their own, and then every
// maker they make must be usable on its own thread alongside the others.
using TCreateurFabrique = std::function<std::unique_ptr<TFabriqueVignettes>()>;
std::unique_ptr<TFabriqueVignettes> NouvelleFabriqueVignettes();
// An empty creator gives back the program's.
void RemplaceCreateurFabriques(TCreateurFabrique creer);

// Runs fais(i, maker) once for every i from 0 to n - 1, the i taken in rising
// order by whichever worker is free, on at most NbOuvriersVignettes()
// workers (never more than n; the work of one item runs on the calling
// thread). Returns once every call has ended. The first exception that
// leaves a call stops the handing out of further items; once every worker
// has stopped, the exception of the lowest i that threw is thrown again
// here, and every call of a lower i has then run to its end. The makers are
// made before anything runs, on the calling thread, and released there.
void FabriqueEnParallele(size_t n, const std::function<void(size_t i, TFabriqueVignettes& f)>& fais);

// The same, every item made by a worker thread while the calling thread
// waits and, every kAttenteOuvriersMs at most and once at the end, calls
// enAttendant(nFaits): the items below nFaits have all ended, and what they
// wrote may be read. An exception that leaves enAttendant stops the workers
// as one of an item would, and is thrown again once they have stopped.
// Without threads (the system gives none) the calling thread makes the
// items and calls enAttendant between them.
void FabriqueEnParallele(size_t n, const std::function<void(size_t i, TFabriqueVignettes& f)>& fais,
    const std::function<void(size_t nFaits)>& enAttendant);
inline constexpr int kAttenteOuvriersMs = 20;

} // namespace lv
