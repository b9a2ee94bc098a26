#include <gtest/gtest.h>

#include "TestSupport.h"
#include "imagefiles/ThumbnailWorkers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace lv;
using lv::test::TOuvriers;

namespace {

// Counts the makers made, for the life of the object.
struct TCompteFabriques {
  std::atomic<int> n{0};
  TCompteFabriques()
  {
    RemplaceCreateurFabriques([this] {
      ++n;
      return std::make_unique<TFabriqueVignettes>();
    });
  }
  ~TCompteFabriques() { RemplaceCreateurFabriques(nullptr); }
};

} // namespace

TEST(ThumbnailWorkers, TheDefaultIsTheCoresWithinOneAndSixteen)
{
  EXPECT_GE(NbOuvriersVignettes(), 1);
  EXPECT_LE(NbOuvriersVignettes(), kOuvriersMax);
  TOuvriers o(40);
  EXPECT_EQ(NbOuvriersVignettes(), kOuvriersMax);
}

// Every item once, each worker on its own thread with its own maker, never
// more workers than items, and one of them the calling thread.
TEST(ThumbnailWorkers, EveryItemOnceEachWorkerWithItsOwnMaker)
{
  struct Cas {
    int nOuvriers;
    size_t n;
    int nFabriques;
  } const cas[] = {{1, 50, 1}, {4, 500, 4}, {8, 3, 3}, {4, 0, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nOuvriers);
    SCOPED_TRACE(c.n);
    TOuvriers o(c.nOuvriers);
    TCompteFabriques compte;
    std::vector<std::atomic<int>> fois(c.n);
    std::mutex m;
    std::set<std::pair<std::thread::id, TFabriqueVignettes*>> paires;
    FabriqueEnParallele(c.n, [&](size_t i, TFabriqueVignettes& f) {
      ++fois[i];
      const std::lock_guard<std::mutex> v(m);
      paires.insert({std::this_thread::get_id(), &f});
    });
    for (size_t i = 0; i < c.n; ++i)
      EXPECT_EQ(fois[i].load(), 1) << i;
    EXPECT_EQ(compte.n.load(), c.nFabriques);
    std::set<std::thread::id> fils;
    std::set<TFabriqueVignettes*> fabriques;
    for (const auto& [id, f] : paires) {
      fils.insert(id);
      fabriques.insert(f);
    }
    EXPECT_EQ(fils.size(), paires.size()) << "a thread used two makers";
    EXPECT_EQ(fabriques.size(), paires.size()) << "a maker used on two threads";
    if (c.nOuvriers == 1 && c.n > 0) {
      EXPECT_EQ(fils, std::set<std::thread::id>{std::this_thread::get_id()});
    }
  }
}

// An exception out of an item stops the handing out of the others (on one
// worker, nothing after it runs) and comes out of the call once every worker
// has finished its item.
TEST(ThumbnailWorkers, AFailureStopsTheOthersAndIsThrownToTheCaller)
{
  for (const int nOuvriers : {1, 6}) {
    SCOPED_TRACE(nOuvriers);
    TOuvriers o(nOuvriers);
    std::atomic<int> nFaits{0};
    std::atomic<int> nEnCours{0};
    EXPECT_THROW(FabriqueEnParallele(1000,
                                     [&](size_t i, TFabriqueVignettes&) {
                                       ++nEnCours;
                                       if (i == 10)
                                         throw std::runtime_error("plus de mémoire");
                                       std::this_thread::sleep_for(std::chrono::microseconds(200));
                                       ++nFaits;
                                       --nEnCours;
                                     }),
                 std::runtime_error);
    EXPECT_EQ(nEnCours.load(), 1) << "only the failed item is left unfinished";
    EXPECT_LT(nFaits.load(), 1000);
    if (nOuvriers == 1) {
      EXPECT_EQ(nFaits.load(), 10);
    }
  }
}

// Of several failures, the one thrown is that of the lowest item, whichever
// came first, and every lower item has run to its end: what a reading made
// item after item would have met.
TEST(ThumbnailWorkers, TheLowestFailureIsThrownAndEveryItemBelowItIsDone)
{
  struct TEchec : std::runtime_error {
    size_t i;
    explicit TEchec(size_t n) : std::runtime_error("plus de mémoire"), i(n) {}
  };
  for (const int nOuvriers : {1, 6}) {
    SCOPED_TRACE(nOuvriers);
    TOuvriers o(nOuvriers);
    std::vector<std::atomic<bool>> faits(400);
    size_t iLance = 0;
    try {
      FabriqueEnParallele(faits.size(), [&](size_t i, TFabriqueVignettes&) {
        // Item 30 fails late, the items just after it at once.
        if (i == 30) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          throw TEchec(i);
        }
        if (i > 30 && i < 36)
          throw TEchec(i);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        faits[i] = true;
      });
    } catch (const TEchec& e) {
      iLance = e.i;
    }
    EXPECT_EQ(iLance, 30u);
    for (size_t i = 0; i < 30; ++i)
      EXPECT_TRUE(faits[i].load()) << i;
  }
}

// With something to do meanwhile, the calling thread makes nothing itself:
// it is told now and then how many items from the first have ended, sees
// what they wrote, and is told last that all have. An exception of its own
// stops the workers and reaches the caller once they have stopped.
TEST(ThumbnailWorkers, TheWaitingCallerSeesTheItemsEndedInOrder)
{
  for (const int nOuvriers : {1, 3}) {
    SCOPED_TRACE(nOuvriers);
    TOuvriers o(nOuvriers);
    const size_t n = 60;
    std::vector<int> ecrits(n, 0);
    std::atomic<bool> lSurAppelant{false};
    const std::thread::id appelant = std::this_thread::get_id();
    std::vector<size_t> vus;
    bool lVuJuste = true;
    FabriqueEnParallele(
        n,
        [&](size_t i, TFabriqueVignettes&) {
          if (std::this_thread::get_id() == appelant)
            lSurAppelant = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          ecrits[i] = int(i) + 1;
        },
        [&](size_t nFaits) {
          for (size_t i = 0; i < nFaits; ++i)
            lVuJuste = lVuJuste && ecrits[i] == int(i) + 1;
          vus.push_back(nFaits);
        });
    EXPECT_FALSE(lSurAppelant.load());
    EXPECT_TRUE(lVuJuste);
    ASSERT_GE(vus.size(), 2u);  // 120 ms of work at least: seen on the way
    EXPECT_TRUE(std::is_sorted(vus.begin(), vus.end()));
    EXPECT_EQ(vus.back(), n);

    std::atomic<size_t> nCommences{0};
    EXPECT_THROW(FabriqueEnParallele(
                     n,
                     [&](size_t, TFabriqueVignettes&) {
                       ++nCommences;
                       std::this_thread::sleep_for(std::chrono::milliseconds(2));
                     },
                     [&](size_t) { throw std::runtime_error("attente"); }),
        std::runtime_error);
    EXPECT_LT(nCommences.load(), n);
  }
}
