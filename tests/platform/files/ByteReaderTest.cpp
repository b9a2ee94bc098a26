#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/files/ByteReader.h"

#include <QFile>
#include <chrono>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using lv::TLecteurOctets;

TEST(ByteReader, ReadsPastTheEndFailWithoutMoving)
{
  QByteArray data("\x01\x02\x03\x04\x05", 5);
  auto r = TLecteurOctets::DeMemoire(data);
  uint32_t v = 0;
  ASSERT_TRUE(r->LitU32BE(v));
  EXPECT_EQ(v, 0x01020304u);
  EXPECT_FALSE(r->LitU32LE(v));
  EXPECT_EQ(r->Position(), 4u);
  EXPECT_TRUE(r->Place(5));
  EXPECT_FALSE(r->Place(6));
  EXPECT_FALSE(r->Avance(1));
  QByteArray bloc;
  r->Place(0);
  EXPECT_FALSE(r->LitBloc(UINT64_MAX, bloc));
  EXPECT_FALSE(r->Contient(3, UINT64_MAX - 1));  // no wrap-around
  EXPECT_TRUE(r->Contient(5, 0));
}

TEST(ByteReader, FileAndMemoryGiveTheSameBytes)
{
  lv::test::TDossierTemp d;
  QByteArray data;
  for (int i = 0; i < 20000; ++i) data.append(char(i * 7));
  const QString p = d.Ecrit("a.bin", data);
  auto f = TLecteurOctets::OuvreFichier(p);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Taille(), uint64_t(data.size()));
  // Byte-wise walk, a far jump and a block larger than the read-ahead window.
  for (int i = 0; i < 100; ++i) { uint8_t b; ASSERT_TRUE(f->LitOctet(b)); EXPECT_EQ(char(b), data[i]); }
  ASSERT_TRUE(f->Place(15000));
  QByteArray bloc;
  ASSERT_TRUE(f->LitBloc(5000, bloc));
  EXPECT_EQ(bloc, data.mid(15000));
  EXPECT_FALSE(f->LitBloc(1, bloc));
}

TEST(ByteReader, RefusesWhatIsNotARegularFile)
{
  lv::test::TDossierTemp d;
  EXPECT_FALSE(TLecteurOctets::OuvreFichier(d.Chemin()));
  EXPECT_FALSE(TLecteurOctets::OuvreFichier(d.Chemin() + "absent.jpg"));
  const QByteArray fifo = (d.Chemin() + "x.jpg").toLocal8Bit();
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  EXPECT_FALSE(TLecteurOctets::OuvreFichier(QString::fromLocal8Bit(fifo)));
}

// A file that shrinks once opened: a read past its new end fails, through
// the read-ahead window (under its size) as through the direct read (over
// it, where the system's read then gives 0 bytes, which is the end too).
TEST(ByteReader, AFileCutShortOnceOpenedFailsReadsPastItsNewEnd)
{
  lv::test::TDossierTemp d;
  const QByteArray data(20000, 'a');
  for (const uint64_t n : {uint64_t(100), uint64_t(10000)}) {
    SCOPED_TRACE(n);
    const QString p = d.Ecrit("a.bin", data);
    auto f = TLecteurOctets::OuvreFichier(p);
    ASSERT_TRUE(f);
    ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), 50), 0);
    QByteArray bloc;
    auto r = std::async(std::launch::async, [&] { return f->LitBloc(n, bloc); });
    const bool lFini = r.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A reader that keeps asking past the end would never return: the
    // file's bytes given back end its wait.
    if (!lFini)
      d.Ecrit("a.bin", data);
    EXPECT_TRUE(lFini) << "the read waits for bytes past the end";
    EXPECT_FALSE(r.get());
    EXPECT_EQ(f->Position(), 0u);
  }
}
