#include "platform/jpeg/DecodeBudget.h"
#include "platform/jpeg/JPEGImage.h"

#include "JpegFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace lv;
using namespace lv::test;
using namespace std::chrono_literals;

// The thumbnail workers may take a quarter of the machine's memory, however
// large: a fixed cap would have a machine of many gigabytes decode large
// pictures one at a time.
TEST(DecodeBudget, TheDefaultIsAQuarterOfTheMemory)
{
  const uint64_t nMemoire = uint64_t(::sysconf(_SC_PHYS_PAGES)) * uint64_t(::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(TBudgetDecodage::TotalParDefaut(), nMemoire / 4);
  EXPECT_EQ(TBudgetDecodage::Vignettes().Total(), nMemoire / 4);
}

// Requests are served in turn: one that would pass the budget waits, and
// those after it wait behind it even when they would fit, so that a large
// decode is never passed for ever; one beyond the whole budget is refused
// at once.
TEST(DecodeBudget, RequestsWaitInTurnAndOnesBeyondTheWholeBudgetAreRefused)
{
  TBudgetDecodage b(1000);
  EXPECT_FALSE(b.Prend(1001));
  EXPECT_EQ(b.EnCours(), 0u);
  ASSERT_TRUE(b.Prend(600));
  std::atomic<bool> lGrand{false}, lPetit{false};
  // What the budget holds once the small request has its share: the large
  // one's share too when that was served first. (The order in which the two
  // threads come back from Prend tells nothing: both are served at once.)
  std::atomic<uint64_t> nTenuPourPetit{0};
  std::thread grand([&] {
    EXPECT_TRUE(b.Prend(600));
    lGrand = true;
  });
  // The second request only once the first waits.
  while (b.NbEnAttente() != 1)
    std::this_thread::sleep_for(1ms);
  std::thread petit([&] {
    EXPECT_TRUE(b.Prend(100));
    nTenuPourPetit = b.EnCours();
    lPetit = true;
  });
  while (b.NbEnAttente() != 2)
    std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(lGrand);
  EXPECT_FALSE(lPetit) << "100 would fit, but it came after a request that waits";
  b.Rend(600);
  grand.join();
  petit.join();
  EXPECT_EQ(nTenuPourPetit, 700u) << "the request that came first is served first";
  EXPECT_EQ(b.EnCours(), 700u);
  EXPECT_EQ(b.Pic(), 700u);
  b.Rend(600);
  b.Rend(100);
  EXPECT_EQ(b.EnCours(), 0u);

  // A budget made smaller refuses those that no longer fit in it whole.
  ASSERT_TRUE(b.Prend(900));
  std::atomic<int> nRefus{-1};
  std::thread attend([&] { nRefus = b.Prend(800) ? 0 : 1; });
  while (b.NbEnAttente() != 1)
    std::this_thread::sleep_for(1ms);
  b.FixeTotal(700);
  attend.join();
  EXPECT_EQ(nRefus, 1);
  b.Rend(900);
  {
    TPartBudget part;
    EXPECT_TRUE(part.Prend(&b, 300));
    EXPECT_EQ(b.EnCours(), 300u);
    EXPECT_TRUE(part.Prend(nullptr, 5000));  // no budget: anything goes
    EXPECT_EQ(b.EnCours(), 0u);
    EXPECT_TRUE(part.Prend(&b, 200));
  }
  EXPECT_EQ(b.EnCours(), 0u);
}

namespace {

// Whether jpeg decodes at the scale within the budget.
bool DecodeDans(TBudgetDecodage& b, const QByteArray& jpeg, TJPEGScale echelle)
{
  TJPEGImage j;
  j.SetBudget(&b);
  EXPECT_TRUE(j.LoadFromData(jpeg));
  j.SetScale(echelle);
  return j.Decode();
}

// What one decode of jpeg at the scale takes of a budget at most.
uint64_t PartDUnDecodage(const QByteArray& jpeg, TJPEGScale echelle)
{
  TBudgetDecodage mesure(1ull << 30);
  EXPECT_TRUE(DecodeDans(mesure, jpeg, echelle));
  return mesure.Pic();
}

// The data with the band of their nth scan (from 1) out of bounds: libjpeg
// stops there with a fatal error, once the picture's memory is taken.
QByteArray AvecScanAbime(QByteArray jpeg, int nScan)
{
  qsizetype i = FinsDesScans(jpeg)[size_t(nScan - 2)];
  i = jpeg.indexOf(QByteArray("\xFF\xDA", 2), i);
  const int nComposantes = uchar(jpeg[i + 4]);
  jpeg[i + 5 + 2 * nComposantes + 1] = char(64);
  return jpeg;
}

} // namespace

// Decodes on several threads take their memory from one budget: never more
// at once than it holds, each one waiting its turn, and a picture that
// needs more than the whole budget is refused.
TEST(DecodeBudget, DecodesOnSeveralThreadsShareOneBudget)
{
  // A progressive 4:4:4 picture of 3000 x 2000: 3 x 93,750 blocks of
  // coefficients, about 36 MB while it decodes at 1/4.
  const QByteArray jpeg = JpegUni(3000, 2000, Qt::white, TEspaceJPEG::RVB444, true);
  const uint64_t nUn = PartDUnDecodage(jpeg, jsQuarter);
  ASSERT_GT(nUn, 36'000'000u);
  // At 1/8 it keeps a DC coefficient a block, not 64.
  EXPECT_LT(PartDUnDecodage(jpeg, jsEighth), nUn / 10);

  // Room for two at once, not three.
  TBudgetDecodage b(nUn * 5 / 2);
  std::atomic<int> nReussis{0};
  std::vector<std::thread> fils;
  for (int i = 0; i < 6; ++i)
    fils.emplace_back([&] {
      if (DecodeDans(b, jpeg, jsQuarter))
        ++nReussis;
    });
  for (std::thread& t : fils)
    t.join();
  EXPECT_EQ(nReussis, 6);
  EXPECT_GE(b.Pic(), nUn);
  EXPECT_LE(b.Pic(), b.Total());
  EXPECT_EQ(b.EnCours(), 0u);

  TBudgetDecodage petit(nUn - 1);
  EXPECT_FALSE(DecodeDans(petit, jpeg, jsQuarter));
  EXPECT_EQ(petit.Pic(), 0u);
}

// A decode gives back what it took of the budget however it ends: after a
// run of failed decodes of every kind the whole budget is free, and a
// genuine picture decodes at once.
TEST(DecodeBudget, FailedDecodesGiveTheirShareBack)
{
  const QByteArray vraie = JpegUni(3000, 2000, Qt::white, TEspaceJPEG::RVB444, true);
  const uint64_t nUn = PartDUnDecodage(vraie, jsQuarter);
  // Room for one such decode at a time.
  TBudgetDecodage b(nUn + nUn / 2);
  const struct {
    const char* nom;
    QByteArray octets;
    TJPEGScale echelle;
  } echecs[] = {
      {"coded data too few", JpegProgressifMinuscule(), jsEighth},
      {"damaged in a later scan", AvecScanAbime(vraie, 3), jsQuarter},
      {"damaged in a later scan, at 1/8", AvecScanAbime(vraie, 3), jsEighth},
      {"beyond the budget", JpegUni(4000, 3000, Qt::white, TEspaceJPEG::RVB444, true), jsQuarter},
  };
  for (const auto& c : echecs) {
    SCOPED_TRACE(c.nom);
    EXPECT_FALSE(DecodeDans(b, c.octets, c.echelle));
    // Told without waiting: a share kept would have the next decode wait
    // for ever.
    ASSERT_EQ(b.EnCours(), 0u);
  }
  EXPECT_GT(b.Pic(), 0u);
  EXPECT_TRUE(DecodeDans(b, vraie, jsQuarter));
  EXPECT_EQ(b.EnCours(), 0u);
}
