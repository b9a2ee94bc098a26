#include "imagefiles/ThumbnailWorkers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace lv {

namespace {

std::atomic<int> nOuvriersFixe{0};

// Set and read on the user-interface thread only, between readings.
TCreateurFabrique& Createur()
{
  static TCreateurFabrique creer;
  return creer;
}

// The cores this process may run on (a container or taskset may allow fewer
// than the machine has).
int NbCoeurs()
{
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
    const int n = CPU_COUNT(&cpus);
    if (n > 0)
      return n;
  }
  return int(std::thread::hardware_concurrency());
}

} // namespace

int NbOuvriersVignettes()
{
  const int n = nOuvriersFixe.load(std::memory_order_relaxed);
  return std::clamp(n > 0 ? n : NbCoeurs(), 1, kOuvriersMax);
}

void FixeNbOuvriersVignettes(int n)
{
  nOuvriersFixe.store(std::max(0, n), std::memory_order_relaxed);
}

std::unique_ptr<TFabriqueVignettes> NouvelleFabriqueVignettes()
{
  if (Createur())
    return Createur()();
  return std::make_unique<TFabriqueVignettes>();
}

void RemplaceCreateurFabriques(TCreateurFabrique creer)
{
  Createur() = std::move(creer);
}

namespace {

using TFais = std::function<void(size_t i, TFabriqueVignettes& f)>;
using TEnAttendant = std::function<void(size_t nFaits)>;

void Fabrique(size_t n, const TFais& fais, const TEnAttendant* enAttendant)
{
  if (n == 0)
    return;
  const size_t nOuvriers = std::min(n, size_t(NbOuvriersVignettes()));
  // Made before any thread starts, so that a maker that cannot be made (out
  // of memory) fails the reading before anything ran.
  std::vector<std::unique_ptr<TFabriqueVignettes>> fabriques;
  fabriques.reserve(nOuvriers);
  for (size_t k = 0; k < nOuvriers; ++k)
    fabriques.push_back(NouvelleFabriqueVignettes());
  // Which items have ended, for the one who waits.
  std::unique_ptr<std::atomic<bool>[]> faits;
  if (enAttendant)
    faits.reset(new std::atomic<bool>[n]());
  size_t nFaits = 0;
  const auto avance = [&] {
    while (nFaits < n && faits[nFaits].load(std::memory_order_acquire))
      ++nFaits;
  };

  std::atomic<size_t> suivant{0};
  std::atomic<bool> lArret{false};
  std::mutex mutexErreur;
  std::exception_ptr erreur;
  size_t iErreur = n;
  std::mutex mutexFin;
  std::condition_variable finie;
  size_t nFinis = 0;
  const auto travaille = [&](TFabriqueVignettes& f, bool lEntreDeux) {
    while (!lArret.load(std::memory_order_relaxed)) {
      const size_t i = suivant.fetch_add(1, std::memory_order_relaxed);
      if (i >= n)
        break;
      try {
        fais(i, f);
      } catch (...) {
        // A failure of the reading as a whole (an image's own failures give
        // it the placeholder inside the maker): the others stop at their
        // next item. Every lower item was handed out before this one and
        // runs to its end, so the lowest failure is the one a reading made
        // item after item would have met.
        const std::lock_guard<std::mutex> verrou(mutexErreur);
        if (i < iErreur) {
          iErreur = i;
          erreur = std::current_exception();
        }
        lArret.store(true, std::memory_order_relaxed);
        break;
      }
      if (faits)
        faits[i].store(true, std::memory_order_release);
      if (lEntreDeux) {
        avance();
        (*enAttendant)(nFaits);
      }
    }
    const std::lock_guard<std::mutex> verrou(mutexFin);
    ++nFinis;
    finie.notify_all();
  };
  std::exception_ptr erreurAttente;
  {
    std::vector<std::jthread> fils;
    fils.reserve(nOuvriers);
    for (size_t k = enAttendant ? 0 : 1; k < nOuvriers; ++k) {
      try {
        fils.emplace_back(travaille, std::ref(*fabriques[k]), false);
      } catch (...) {
        break;  // the system gives no more threads: the ones started do the work
      }
    }
    if (!enAttendant) {
      travaille(*fabriques[0], false);
    } else if (fils.empty()) {
      travaille(*fabriques[0], true);
    } else {
      try {
        for (;;) {
          {
            std::unique_lock<std::mutex> verrou(mutexFin);
            if (finie.wait_for(verrou, std::chrono::milliseconds(kAttenteOuvriersMs),
                    [&] { return nFinis == fils.size(); }))
              break;
          }
          avance();
          (*enAttendant)(nFaits);
        }
      } catch (...) {
        erreurAttente = std::current_exception();
        lArret.store(true, std::memory_order_relaxed);
      }
    }
  }  // every worker joined here
  if (erreurAttente)
    std::rethrow_exception(erreurAttente);
  if (erreur)
    std::rethrow_exception(erreur);
  if (enAttendant) {
    avance();
    (*enAttendant)(nFaits);
  }
}

} // namespace

void FabriqueEnParallele(size_t n, const TFais& fais)
{
  Fabrique(n, fais, nullptr);
}

void FabriqueEnParallele(size_t n, const TFais& fais, const TEnAttendant& enAttendant)
{
  Fabrique(n, fais, enAttendant ? &enAttendant : nullptr);
}

} // namespace lv
