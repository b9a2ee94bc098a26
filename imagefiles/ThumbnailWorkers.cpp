#include "imagefiles/ThumbnailWorkers.h"

#include <algorithm>
#include <atomic>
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

void FabriqueEnParallele(size_t n, const std::function<void(size_t i, TFabriqueVignettes& f)>& fais)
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

  std::atomic<size_t> suivant{0};
  std::atomic<bool> lArret{false};
  std::mutex mutexErreur;
  std::exception_ptr erreur;
  size_t iErreur = n;
  const auto travaille = [&](TFabriqueVignettes& f) {
    while (!lArret.load(std::memory_order_relaxed)) {
      const size_t i = suivant.fetch_add(1, std::memory_order_relaxed);
      if (i >= n)
        return;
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
        return;
      }
    }
  };
  {
    std::vector<std::jthread> fils;
    fils.reserve(nOuvriers - 1);
    for (size_t k = 1; k < nOuvriers; ++k) {
      try {
        fils.emplace_back(travaille, std::ref(*fabriques[k]));
      } catch (...) {
        break;  // the system gives no more threads: the ones started do the work
      }
    }
    travaille(*fabriques[0]);
  }  // every worker joined here
  if (erreur)
    std::rethrow_exception(erreur);
}

} // namespace lv
