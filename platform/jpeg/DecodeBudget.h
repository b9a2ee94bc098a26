#pragma once
// The memory that picture decodes under way may take together. Decodes on
// several threads at once (the thumbnail workers) each ask for what theirs
// needs before they allocate it; one that would pass the budget waits,
// first come first served, until others have given theirs back, and one
// that needs more than the whole budget is refused at once. So a folder of
// large pictures is decoded a few at a time instead of taking all the
// machine's memory at once.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>

namespace lv {

class TBudgetDecodage {
public:
  explicit TBudgetDecodage(uint64_t nTotal);
  TBudgetDecodage(const TBudgetDecodage&) = delete;
  TBudgetDecodage& operator=(const TBudgetDecodage&) = delete;

  // The budget the thumbnail workers share: a quarter of the machine's
  // physical memory (kTotalSecours when the system does not tell it).
  static TBudgetDecodage& Vignettes();
  static constexpr uint64_t kTotalSecours = 1ull << 30;
  static uint64_t TotalParDefaut();

  uint64_t Total() const;
  // Changes the whole budget (tests); those waiting are judged again.
  void FixeTotal(uint64_t nTotal);

  // Takes nOctets, waiting while the decodes under way leave too little.
  // False, and nothing taken, when nOctets is beyond the whole budget.
  bool Prend(uint64_t nOctets);
  // Gives back what a Prend took.
  void Rend(uint64_t nOctets);

  // What is taken now, and the most taken at once since the last RemetPic.
  uint64_t EnCours() const;
  uint64_t Pic() const;
  void RemetPic();
  // The requests waiting now.
  size_t NbEnAttente() const;

private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  uint64_t nTotal_;
  uint64_t nEnCours_ = 0;
  uint64_t nPic_ = 0;
  // The requests that wait, oldest first; only the oldest may be served.
  std::list<uint64_t> attente_;
  uint64_t nNumeroSuivant_ = 0;
};

// What one decode took of a budget, given back when it ends. No budget:
// nothing is counted and every request is granted.
class TPartBudget {
public:
  TPartBudget() = default;
  ~TPartBudget();
  TPartBudget(const TPartBudget&) = delete;
  TPartBudget& operator=(const TPartBudget&) = delete;

  bool Prend(TBudgetDecodage* budget, uint64_t nOctets);

private:
  TBudgetDecodage* budget_ = nullptr;
  uint64_t nOctets_ = 0;
};

} // namespace lv
