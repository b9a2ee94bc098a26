/*
 * Counts the memory that decodes take from one shared budget. A decode calls Prend before it
 * allocates and Rend when it is done, and TPartBudget pairs these two calls for one decode. A
 * request that cannot be met at once gets a ticket in attente_, and only the front ticket may be
 * served. Every change that may free room or alter the total wakes all waiters, so the front one
 * checks again. nPic_ keeps the highest count reached.
 */
#include "platform/jpeg/DecodeBudget.h"

#include <unistd.h>

#include <algorithm>

namespace lv {

TBudgetDecodage::TBudgetDecodage(uint64_t nTotal) : nTotal_(nTotal) {}

uint64_t TBudgetDecodage::TotalParDefaut()
{
  const long nPages = ::sysconf(_SC_PHYS_PAGES);
  const long nTaillePage = ::sysconf(_SC_PAGESIZE);
  if (nPages <= 0 || nTaillePage <= 0)
    return kTotalSecours;
  // A machine with 8 GiB of physical memory gets a 2 GiB budget.
  return uint64_t(nPages) * uint64_t(nTaillePage) / 4;
}

TBudgetDecodage& TBudgetDecodage::Vignettes()
{
  // Never destroyed: a worker may still give its part back during the exit.
  static TBudgetDecodage* b = new TBudgetDecodage(TotalParDefaut());
  return *b;
}

uint64_t TBudgetDecodage::Total() const
{
  const std::lock_guard<std::mutex> v(m_);
  return nTotal_;
}

void TBudgetDecodage::FixeTotal(uint64_t nTotal)
{
  {
    const std::lock_guard<std::mutex> v(m_);
    nTotal_ = nTotal;
  }
  cv_.notify_all();
}

bool TBudgetDecodage::Prend(uint64_t nOctets)
{
  std::unique_lock<std::mutex> v(m_);
  if (nOctets > nTotal_)
    return false;
  // The fast path is taken only when nobody is waiting, so a newcomer never jumps ahead of a
  // queued request, even when it would fit.
  if (attente_.empty() && nEnCours_ + nOctets <= nTotal_) {
    nEnCours_ += nOctets;
    nPic_ = std::max(nPic_, nEnCours_);
    return true;
  }
  // In turn behind those already waiting, so that a large decode is not
  // passed for ever by small ones.
  const uint64_t nNumero = nNumeroSuivant_++;
  const auto place = attente_.insert(attente_.end(), nNumero);
  cv_.wait(v, [&] { return nOctets > nTotal_ || (attente_.front() == nNumero && nEnCours_ + nOctets <= nTotal_); });
  attente_.erase(place);
  // A waiter woken because FixeTotal shrank the budget below its request is refused; its ticket
  // was already removed.
  const bool lAccorde = nOctets <= nTotal_;
  if (lAccorde) {
    nEnCours_ += nOctets;
    nPic_ = std::max(nPic_, nEnCours_);
  }
  v.unlock();
  // The next in turn may fit beside this one.
  cv_.notify_all();
  return lAccorde;
}

void TBudgetDecodage::Rend(uint64_t nOctets)
{
  {
    const std::lock_guard<std::mutex> v(m_);
    // Giving back more than is held leaves zero instead of wrapping around.
    nEnCours_ -= std::min(nEnCours_, nOctets);
  }
  cv_.notify_all();
}

uint64_t TBudgetDecodage::EnCours() const
{
  const std::lock_guard<std::mutex> v(m_);
  return nEnCours_;
}

uint64_t TBudgetDecodage::Pic() const
{
  const std::lock_guard<std::mutex> v(m_);
  return nPic_;
}

size_t TBudgetDecodage::NbEnAttente() const
{
  const std::lock_guard<std::mutex> v(m_);
  return attente_.size();
}

void TBudgetDecodage::RemetPic()
{
  const std::lock_guard<std::mutex> v(m_);
  nPic_ = nEnCours_;
}

TPartBudget::~TPartBudget()
{
  if (budget_)
    budget_->Rend(nOctets_);
}

bool TPartBudget::Prend(TBudgetDecodage* budget, uint64_t nOctets)
{
  // Taking again first returns the earlier share, so a part holds at most one grant; after a
  // refusal it holds nothing.
  if (budget_) {
    budget_->Rend(nOctets_);
    budget_ = nullptr;
  }
  if (!budget)
    return true;
  if (!budget->Prend(nOctets))
    return false;
  budget_ = budget;
  nOctets_ = nOctets;
  return true;
}

} // namespace lv
