#include "platform/jpeg/LargeImages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace lv {

namespace {

// Below this a picture takes the allocator's memory, which it reuses.
constexpr uint64_t kOctetsGrandeImage = 4ull << 20;
// Below this a buffer does too: it would fill less than one huge page.
constexpr uint64_t kOctetsGrandTampon = 1ull << 20;
constexpr uint64_t kGrandePage = 2ull << 20;
// What the reserve keeps: a few buffers (the picture shown and the next one
// being decoded, the parts of steps drawn), none larger than a 64-megapixel
// picture, 512 MB in all at most.
constexpr size_t kZonesReserve = 4;
constexpr uint64_t kOctetsReserveMax = 256ull << 20;
constexpr uint64_t kOctetsReserveTotal = 512ull << 20;

struct TZone {
  void* pDebut;
  size_t nOctets;
  size_t nUtiles; // from the first huge-page boundary on
};

struct TReserve {
  std::mutex m;
  int nGardes = 0;
  std::vector<TZone*> zones;
  uint64_t nOctets = 0; // of the zones kept
};

// Never destroyed: a picture may be let go during the program's exit.
TReserve& Reserve()
{
  static TReserve* r = new TReserve;
  return *r;
}

void Rend(TZone* z)
{
  ::munmap(z->pDebut, z->nOctets);
  delete z;
}

void LibereZone(void* info)
{
  auto* z = static_cast<TZone*>(info);
  TReserve& r = Reserve();
  {
    std::lock_guard<std::mutex> v(r.m);
    if (r.nGardes > 0 && r.zones.size() < kZonesReserve && z->nUtiles <= kOctetsReserveMax &&
        r.nOctets + z->nUtiles <= kOctetsReserveTotal) {
      r.zones.push_back(z);
      r.nOctets += z->nUtiles;
      return;
    }
  }
  Rend(z);
}

// A kept zone that holds n bytes without wasting more than as much again.
TZone* ZoneGardee(size_t n)
{
  TReserve& r = Reserve();
  std::lock_guard<std::mutex> v(r.m);
  auto meilleure = r.zones.end();
  for (auto it = r.zones.begin(); it != r.zones.end(); ++it)
    if ((*it)->nUtiles >= n && (*it)->nUtiles / 2 <= n &&
        (meilleure == r.zones.end() || (*it)->nUtiles < (*meilleure)->nUtiles))
      meilleure = it;
  if (meilleure == r.zones.end())
    return nullptr;
  TZone* z = *meilleure;
  r.zones.erase(meilleure);
  r.nOctets -= z->nUtiles;
  return z;
}

// Gives the kept zones back to the system.
void VideReserve()
{
  std::vector<TZone*> zones;
  {
    TReserve& r = Reserve();
    std::lock_guard<std::mutex> v(r.m);
    zones.swap(r.zones);
    r.nOctets = 0;
  }
  for (TZone* z : zones)
    Rend(z);
}

TZone* NouvelleZone(size_t n)
{
  // Room to start on a huge-page boundary.
  const size_t nZone = n + size_t(kGrandePage);
  void* p = ::mmap(nullptr, nZone, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED)
    return nullptr;
  auto* z = new (std::nothrow) TZone{p, nZone, n};
  if (!z) {
    ::munmap(p, nZone);
    return nullptr;
  }
  // A hint only: without transparent huge pages the small pages serve.
  ::madvise(p, nZone, MADV_HUGEPAGE);
  return z;
}

// A zone of at least n bytes, kept or new; null when none can be had.
TZone* PrendZone(size_t n)
{
  TZone* z = ZoneGardee(n);
  if (!z)
    z = NouvelleZone(n);
  if (!z) {
    // What is kept may be what is missing.
    VideReserve();
    z = NouvelleZone(n);
  }
  return z;
}

// Where its bytes start: its first huge-page boundary.
uint8_t* DebutUtile(const TZone* z)
{
  const uintptr_t a = (reinterpret_cast<uintptr_t>(z->pDebut) + kGrandePage - 1) & ~uintptr_t(kGrandePage - 1);
  return reinterpret_cast<uint8_t*>(a);
}

} // namespace

QImage NouvelleImage(int nLarg, int nHaut, QImage::Format format)
{
  if (nLarg < 1 || nHaut < 1 || format == QImage::Format_Invalid)
    return {};
  const int nBits = QImage::toPixelFormat(format).bitsPerPixel();
  // Lines are whole 32-bit words, as QImage lays them out.
  const uint64_t nOctetsLigne = (uint64_t(nLarg) * uint64_t(nBits) + 31) / 32 * 4;
  const uint64_t nOctets = nOctetsLigne * uint64_t(nHaut);
  if (nOctetsLigne > uint64_t(INT32_MAX) || nOctets > (uint64_t(1) << 40))
    return {};
  if (nOctets < kOctetsGrandeImage)
    return QImage(nLarg, nHaut, format); // null when the allocator refuses
  TZone* z = PrendZone(size_t(nOctets));
  if (!z)
    return {};
  QImage img(DebutUtile(z), nLarg, nHaut, qsizetype(nOctetsLigne), format, LibereZone, z);
  if (img.isNull())
    LibereZone(z);
  return img;
}

std::shared_ptr<uint8_t> NouveauTampon(size_t nOctets)
{
  if (nOctets == 0 || nOctets > (size_t(1) << 40))
    return {};
  // A shared pointer that cannot be made gives its memory back itself.
  try {
    if (nOctets < kOctetsGrandTampon) {
      std::shared_ptr<uint8_t> p(new (std::nothrow) uint8_t[nOctets], std::default_delete<uint8_t[]>());
      return p.get() ? p : nullptr;
    }
    TZone* z = PrendZone(nOctets);
    if (!z)
      return {};
    return std::shared_ptr<uint8_t>(DebutUtile(z), [z](uint8_t*) { LibereZone(z); });
  } catch (const std::bad_alloc&) {
    return {};
  }
}

void DemandeGrandesPages(void* p, size_t nOctets)
{
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  const uintptr_t debut = (a + kGrandePage - 1) & ~uintptr_t(kGrandePage - 1);
  const uintptr_t fin = (a + nOctets) & ~uintptr_t(kGrandePage - 1);
  if (fin > debut)
    ::madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
}

TReserveImages::TReserveImages()
{
  TReserve& r = Reserve();
  std::lock_guard<std::mutex> v(r.m);
  ++r.nGardes;
}

TReserveImages::~TReserveImages()
{
  bool lVide = false;
  {
    TReserve& r = Reserve();
    std::lock_guard<std::mutex> v(r.m);
    lVide = --r.nGardes == 0;
  }
  if (lVide)
    VideReserve();
}

} // namespace lv
