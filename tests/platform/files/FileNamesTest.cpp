/*
 * Checks that file names go from raw bytes to QString and back without loss. Valid UTF-8 reads as
 * ordinary text, while other bytes are marked raw, shown through code page characters, ordered by
 * their byte values, and left as they are when a name is put in capitals.
 */
#include <gtest/gtest.h>

#include "platform/files/FileNames.h"

using namespace lv;

TEST(FileNames, BytesComeBackExactly)
{
  // Truncated, surrogate, overlong and out-of-range sequences must all come back byte for byte, as
  // must a four-byte character.
  const QByteArray cas[] = {
    "", "img.jpg", "caf\xc3\xa9/", "img\xe9.jpg", "\xff\xfe", "\xc3", "a\xc3(b",
    "\xe2\x82", "\xed\xa0\x80",   // cut sequence, encoded surrogate
    "\xc0\xaf", "\xf4\x90\x80\x80", // overlong slash, past U+10FFFF
    "\xf0\x9f\x93\xb7.jpg",        // a character outside the first plane
  };
  for (const QByteArray& b : cas)
    EXPECT_EQ(OctetsDuNom(NomDepuisOctets(b)), b) << b.toHex().toStdString();
}

TEST(FileNames, ValidUtf8ReadsAsText)
{
  EXPECT_EQ(NomDepuisOctets(QByteArray("caf\xc3\xa9")), QStringLiteral("café"));
  EXPECT_FALSE(NomAOctetsBruts(NomDepuisOctets(QByteArray("caf\xc3\xa9"))));
  EXPECT_EQ(OctetsDuNom(QStringLiteral("café")), QByteArray("caf\xc3\xa9"));
}

TEST(FileNames, RawBytesShowAsTheirCodePageCharacters)
{
  const QString n = NomDepuisOctets(QByteArray("img\xe9-\x80\x81.jpg"));
  EXPECT_TRUE(NomAOctetsBruts(n));
  EXPECT_NE(n, QStringLiteral("imgé-€\uFFFD.jpg")); // the path itself keeps the bytes
  // Each raw byte shows as its code page character: 0xE9 shows as é and 0x80 as €, while 0x81,
  // which has none, shows as U+FFFD.
  EXPECT_EQ(NomAffichable(n), QStringLiteral("imgé-€\uFFFD.jpg"));
  EXPECT_EQ(NomAffichable(QStringLiteral("café")), QStringLiteral("café"));
}

TEST(FileNames, ByteOrder)
{
  EXPECT_LT(CompareOctets(NomDepuisOctets(QByteArray("a\xe9")), QStringLiteral("b")), 0);
  EXPECT_GT(CompareOctets(NomDepuisOctets(QByteArray("\xe9")), QStringLiteral("é")), 0); // 0xE9 > 0xC3
  EXPECT_EQ(CompareOctets(QStringLiteral("x"), QStringLiteral("x")), 0);
  // A name that is a prefix of another sorts first.
  EXPECT_LT(CompareOctets(QStringLiteral("x"), QStringLiteral("xy")), 0);
}

TEST(FileNames, CapitalsKeepTheEscapedBytes)
{
  struct Cas {
    QByteArray nom, majuscules;
  } cas[] = {
    {"/photos/caf\xc3\xa9/", "/PHOTOS/CAF\xc3\x89/"},
    {"/photos/caf\xe9/", "/PHOTOS/CAF\xe9/"},
    {"\xe9t\xe9", "\xe9T\xe9"},
    {"a\xff\xfe" "b", "A\xff\xfe" "B"},
    {"", ""},
  };
  // Only ASCII and valid UTF-8 letters change case; each raw byte comes back unchanged, as
  // "\xe9t\xe9" becoming "\xe9T\xe9" shows.
  for (const Cas& c : cas)
    EXPECT_EQ(OctetsDuNom(NomEnMajuscules(NomDepuisOctets(c.nom))), c.majuscules) << c.nom.toHex().toStdString();
  // Names of other bytes stay apart; toUpper would make both U+FFFD.
  EXPECT_NE(NomEnMajuscules(NomDepuisOctets(QByteArray("caf\xe8"))), NomEnMajuscules(NomDepuisOctets(QByteArray("caf\xe9"))));
}
