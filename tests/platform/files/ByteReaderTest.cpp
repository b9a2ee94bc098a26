#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/files/ByteReader.h"

#include <sys/stat.h>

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
