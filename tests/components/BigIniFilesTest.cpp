/*
 * Tests TBigIniFile, a settings store that keeps a file as a list of lines and reads and writes
 * sections and keys in place. Each test builds a TStoreTest, which writes the given text into a
 * temporary folder and opens the store on it. Most tests turn lSauveAuto off so the line list can
 * be checked before any save. Tests that check the file itself read it back with Fichier() after a
 * write or UpdateFile. Reads pass a default that only comes back when the section or key is not
 * found, so an empty value can be told from a missing one.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "BigIniFilesTestSupport.h"
#include "components/BigIniFiles.h"
#include "platform/files/FileNames.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using lv::TBigIniFile;
using lv::test::L;
using lv::test::TStoreTest;

TEST(BigIniFile, NewKeyGoesAfterTheSectionsTrailingLinesAndLaterSectionsFollow)
{
  // A blank line closes GENERAL. The new key is expected after that blank line, so the insertion
  // point is the line just before the next header, not the line after the last key.
  TStoreTest t("[GENERAL]\r\na=1\r\n\r\n[MD]\r\nb=2\r\n");
  // With lSauveAuto off, writes change only the lines in memory, so Lignes() shows each result
  // without the file being rewritten.
  t.ini->lSauveAuto = false;
  // "general" in lower case still finds [GENERAL], because section names are compared without
  // case.
  EXPECT_TRUE(t.ini->WriteString("general", "c", "3"));
  EXPECT_EQ(t.Lignes(), L({"[GENERAL]", "a=1", "", "c=3", "[MD]", "b=2"}));
  EXPECT_EQ(t.ini->ReadString("MD", "b", "x"), "2");
  // The moved header is still where the store thinks it is.
  t.ini->WriteString("MD", "d", "4");
  // e=5 lands right after c=3. The end of GENERAL is still taken as the line before [MD], which
  // the first insert pushed one line down.
  t.ini->WriteString("GENERAL", "e", "5");
  EXPECT_EQ(t.Lignes(), L({"[GENERAL]", "a=1", "", "c=3", "e=5", "[MD]", "b=2", "d=4"}));
  // The section name is given in lower case, and the stored text "4" comes back as the number 4.
  EXPECT_EQ(t.ini->ReadInteger("md", "d", 0), 4);
}

TEST(BigIniFile, MissingSectionIsAppendedAtTheVeryEndWithItsCaseKept)
{
  // The trailing blank line belongs to [A]. A missing section is added after it, so it goes at the
  // very end of the list.
  TStoreTest t("[A]\r\nk=v\r\n\r\n");
  t.ini->lSauveAuto = false;
  // The header is written with the case given here. Later writes in any other case reuse that
  // header.
  t.ini->WriteString("Nouvelle Section", "Clé", "valeur");
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=v", "", "[Nouvelle Section]", "Clé=valeur"}));
  // The same section in a different case: k2 goes under the existing header. That section is last
  // in the file, so k2=w becomes the last line.
  t.ini->WriteString("NOUVELLE SECTION", "k2", "w");
  EXPECT_EQ(t.Lignes().back(), "k2=w");
  EXPECT_EQ(t.Lignes().count("[Nouvelle Section]"), 1);
}

TEST(BigIniFile, SectionNamesIgnoreCaseKeysDoNot)
{
  // The section name holds non-ASCII letters. Case folding covers them too, so "GÉNÉRAL" and
  // "général" both find it.
  TStoreTest t("[Général]\r\nCle=1\r\n");
  t.ini->lSauveAuto = false;
  EXPECT_EQ(t.ini->ReadString("GÉNÉRAL", "Cle", "d"), "1");
  EXPECT_EQ(t.ini->ReadString("général", "Cle", "d"), "1");
  // "CLE" differs from "Cle" only by case, so it is not found and the default comes back.
  EXPECT_EQ(t.ini->ReadString("Général", "CLE", "d"), "d");
  // Writing the other-cased key adds a new line and leaves Cle=1 untouched.
  t.ini->WriteString("général", "CLE", "2");
  EXPECT_EQ(t.Lignes(), L({"[Général]", "Cle=1", "CLE=2"}));
}

TEST(BigIniFile, HeaderAndKeyLinesAreTakenAsTheyStand)
{
  // Each header or key line here shows one parsing rule. The table below says which.
  TStoreTest t("k0=avant\r\n"
               "[]\r\nvide=3\r\n"
               " [Blanc]\r\nb1=1\r\n"
               "[Fin] \r\nb2=2\r\n"
               "[a[b]c]\r\nk =4\r\nv= 5\r\nrien=\r\n;c=6\r\n"
               "[\r\nk7=7\r\n");
  // The section, the key, and the value ReadString should give when "-" is passed as the default,
  // so "-" means not found.
  struct Cas { const char* section; const char* cle; const char* attendu; };
  const Cas cas[] = {
    {"", "vide", "3"},         // "[]" heads the section with the empty name
    {"", "b1", "1"},           // " [Blanc]" is an ordinary line of the section before it
    {"Blanc", "b1", "-"},
    {"Fin", "b2", "-"},
    {"", "b2", "2"},
    {"a[b]c", "k", "-"},       // the blank before "=" belongs to the key
    {"a[b]c", "k ", "4"},
    {"a[b]c", "v", " 5"},      // and the blank after it to the value
    {"a[b]c", "rien", ""},     // an empty value, not the default
    {"a[b]c", ";c", "6"},      // no comment syntax
    {"a[b]c", "k7", "7"},      // "[" alone is an ordinary line
    {"", "k0", "-"},           // above the first header: never found
  };
  for (const Cas& c : cas)
    EXPECT_EQ(t.ini->ReadString(c.section, c.cle, "-"), QString::fromUtf8(c.attendu)) << c.section << " / " << c.cle;
  // The line above the first header survives a save untouched.
  t.ini->WriteString("a[b]c", "k7", "8");
  // lSauveAuto was left on in this test, so the write to k7 has already rewritten the file that
  // Fichier() reads.
  EXPECT_TRUE(t.Fichier().startsWith("k0=avant\r\n[]\r\n"));
}

TEST(BigIniFile, IntegerTexts)
{
  // The text given to TexteEnEntier and the number it should give. -99 is the default passed in,
  // so it marks every text that is refused.
  struct Cas { const char* texte; int32_t attendu; };
  // Accepted forms are leading blanks, one sign, "$" before hex digits of either case, leading
  // zeros, and the full int32 range. Refused forms are trailing blanks, a tab, a sign next to "$",
  // anything out of range, other number notations and non-ASCII digits.
  const Cas cas[] = {
    {"12", 12}, {"   12", 12}, {"+5", 5}, {"-7", -7}, {"$1F", 31}, {"$ff", 255}, {"007", 7},
    {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}, {"$7FFFFFFF", INT32_MAX},
    {"12 ", -99}, {"1.5", -99}, {"", -99}, {"   ", -99}, {"-", -99}, {"$", -99}, {"+", -99},
    {"2147483648", -99}, {"-2147483649", -99}, {"$80000000", -99}, {"99999999999999999999999", -99},
    {"-$10", -99}, {"$-10", -99}, {"\t1", -99}, {"1e3", -99}, {"0x10", -99}, {"١٢", -99},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TBigIniFile::TexteEnEntier(QString::fromUtf8(c.texte), -99), c.attendu) << "'" << c.texte << "'";
}

TEST(BigIniFile, WrittenNumbersAndBooleansReadBack)
{
  // [B] holds texts for the ReadBool checks. The integer and boolean writes go to a new section,
  // N.
  TStoreTest t("[B]\r\ndeux=2\r\nmoins=-1\r\nzero=0\r\nmot=oui\r\n");
  t.ini->lSauveAuto = false;
  // Each extreme is written and read back. The write must produce text that the reader accepts,
  // including INT32_MIN, whose magnitude has no positive int32.
  for (int32_t n : {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX}) {
    t.ini->WriteInteger("N", "n", n);
    EXPECT_EQ(t.ini->ReadInteger("N", "n", 42), n);
  }
  // The last value written, INT32_MAX, is stored as plain decimal digits.
  EXPECT_EQ(t.ini->ReadString("N", "n", ""), "2147483647");
  t.ini->WriteBool("N", "b", true);
  // WriteBool stores true as "1" and false as "0".
  EXPECT_EQ(t.ini->ReadString("N", "b", ""), "1");
  t.ini->WriteBool("N", "b", false);
  EXPECT_EQ(t.ini->ReadString("N", "b", ""), "0");
  // Any number other than 0 reads as true, -1 included. The value "oui" is not a number, so
  // ReadBool returns whichever default it is given.
  EXPECT_TRUE(t.ini->ReadBool("B", "deux", false));
  EXPECT_TRUE(t.ini->ReadBool("B", "moins", false));
  EXPECT_FALSE(t.ini->ReadBool("B", "zero", true));
  EXPECT_TRUE(t.ini->ReadBool("B", "mot", true));
  EXPECT_FALSE(t.ini->ReadBool("B", "mot", false));
  EXPECT_TRUE(t.ini->ReadBool("B", "absente", true));
}

TEST(BigIniFile, DuplicateHeadersOnlyTheFirstIsReachableUntilErased)
{
  // The same section appears twice with different case, with [x] between the two headers.
  TStoreTest t("[S]\r\nk=1\r\n[x]\r\n[s]\r\nk=2\r\nj=3\r\n");
  t.ini->lSauveAuto = false;
  EXPECT_EQ(t.ini->ReadString("S", "k", ""), "1");
  // j lies only under the second header. Lookup stops at the first matching header and the lines
  // up to [x], so j is not found.
  EXPECT_EQ(t.ini->ReadString("s", "j", "-"), "-");
  // For the same reason, j=4 is added under the first header, and j=3 under the second is left
  // alone.
  t.ini->WriteString("s", "j", "4");
  EXPECT_EQ(t.Lignes(), L({"[S]", "k=1", "j=4", "[x]", "[s]", "k=2", "j=3"}));
  // lst starts with an entry to show that ReadSection replaces the list rather than appending to
  // it.
  QStringList lst{"reste"};
  t.ini->ReadSection("S", lst);
  EXPECT_EQ(lst, L({"k", "j"}));
  // Only the first matching header and its lines go. The second [s] then becomes the first match.
  t.ini->EraseSection("s");
  EXPECT_EQ(t.Lignes(), L({"[x]", "[s]", "k=2", "j=3"}));
  EXPECT_EQ(t.ini->ReadString("S", "k", ""), "2");
  // ReadSectionValues gives whole "key=value" lines, where ReadSection gave keys only.
  t.ini->ReadSectionValues("S", lst);
  EXPECT_EQ(lst, L({"k=2", "j=3"}));
}

TEST(BigIniFile, DeleteKeyRemovesTheUpperDuplicateFirst)
{
  // The same key appears twice in one section.
  TStoreTest t("[A]\r\nk=1\r\nk=2\r\n[B]\r\nm=3\r\n");
  t.ini->lSauveAuto = false;
  // The first k=1 is deleted, so the second occurrence is the one now found.
  t.ini->DeleteKey("A", "k");
  EXPECT_EQ(t.ini->ReadString("A", "k", ""), "2");
  t.ini->DeleteKey("A", "k");
  EXPECT_EQ(t.ini->ReadString("A", "k", "-"), "-");
  t.ini->DeleteKey("A", "k");  // nothing left: no change
  // A header stays even after its last key is gone.
  EXPECT_EQ(t.Lignes(), L({"[A]", "[B]", "m=3"}));
  t.ini->WriteString("B", "n", "4");
  // A key written into the emptied [A] goes right under its header, before [B].
  t.ini->WriteString("A", "k", "5");
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=5", "[B]", "m=3", "n=4"}));
}

TEST(BigIniFile, EraseSectionTakesEveryLineUpToTheNextHeader)
{
  // [B] holds a blank line and a line with no "=". ReadSectionValues leaves both out.
  TStoreTest t("[A]\r\na=1\r\n[B]\r\nb=1\r\n\r\ntexte libre\r\n[C]\r\nc=1\r\n");
  t.ini->lSauveAuto = false;
  QStringList lst;
  t.ini->ReadSectionValues("B", lst);
  EXPECT_EQ(lst, L({"b=1"}));
  // EraseSection still removes both of those lines, because it deletes everything from the header
  // to the next header. The lower-case name matches [B].
  t.ini->EraseSection("b");
  EXPECT_EQ(t.Lignes(), L({"[A]", "a=1", "[C]", "c=1"}));
  t.ini->WriteString("C", "d", "2");
  t.ini->WriteString("A", "e", "3");
  EXPECT_EQ(t.Lignes(), L({"[A]", "a=1", "e=3", "[C]", "c=1", "d=2"}));
  // The second erase finds no section and changes nothing.
  t.ini->EraseSection("C");
  t.ini->EraseSection("C");
  EXPECT_EQ(t.Lignes(), L({"[A]", "a=1", "e=3"}));
  // lst is preset so that an empty result proves ReadSection clears it for a missing section.
  lst = QStringList{"x"};
  t.ini->ReadSection("C", lst);
  EXPECT_TRUE(lst.isEmpty());
}

TEST(BigIniFile, LineEndsAndCharacters)
{
  // The raw bytes, the lines expected as shown through NomAffichable, and the completeness flag
  // DecoupeLignes should report.
  struct Cas { QByteArray octets; QStringList lignes; bool lComplet; };
  // CR LF, a lone LF and a lone CR each end a line. A final line end adds no empty last line, a
  // text without one keeps its last line, and an empty text gives no lines.
  const Cas cas[] = {
    {"a\r\nb\r\n", L({"a", "b"}), true},
    {"a\nb\n", L({"a", "b"}), true},
    {"a\rb\r", L({"a", "b"}), true},
    {"a\r\n\r\nb", L({"a", "", "b"}), true},
    {"a\n\rb", L({"a", "", "b"}), true},       // LF then a lone CR: two line ends
    {"\r\n", L({""}), true},
    {"", QStringList(), true},
    {"\xEF\xBB\xBF[A]\r\n", L({"[A]"}), true},   // the byte-order mark is dropped
    {"caf\xC3\xA9", L({"café"}), true},
    // Not UTF-8: each byte kept, shown as its Windows-1252 character.
    {"caf\xE9 \xC3", L({"café Ã"}), true},
    {"\xC0\x80\xED\xA0\x80", L({"À€í\u00A0€"}), true},  // overlong, surrogate
    {"\xF0\x9F\x98\x80", L({"😀"}), true},
    {QByteArray("a\r\nb\0c\r\nd", 9), L({"a", "b"}), false},  // a NUL ends the text
  };
  for (const Cas& c : cas) {
    // The flag starts as the opposite of the expected value, so the check proves DecoupeLignes
    // sets it either way.
    bool lComplet = !c.lComplet;
    QStringList affichees;
    for (const QString& l : TBigIniFile::DecoupeLignes(c.octets, &lComplet))
      affichees << lv::NomAffichable(l);
    EXPECT_EQ(affichees, c.lignes) << c.octets.toHex().constData();
    EXPECT_EQ(lComplet, c.lComplet) << c.octets.toHex().constData();
  }
}

TEST(BigIniFile, SavesWithCrLfAndTheBytesAsTheyWereRead)
{
  // The text mixes line ends, and it puts a value whose bytes are not UTF-8 next to one that is.
  TStoreTest t("[A]\nk=caf\xE9\rj=1\nu=\xC3\xA9");
  // The non-UTF-8 value needs NomAffichable to compare as text. The UTF-8 one reads as "é"
  // directly.
  EXPECT_EQ(lv::NomAffichable(t.ini->ReadString("A", "k", "")), "café");
  EXPECT_EQ(t.ini->ReadString("A", "u", ""), "é");
  ASSERT_TRUE(t.ini->UpdateFile());
  // Every line end is written as CR LF, a final one is added, and each value goes back byte for
  // byte.
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=caf\xE9\r\nj=1\r\nu=\xC3\xA9\r\n"));
  TBigIniFile relu(t.chemin);
  // A fresh store opened on the saved file gives the same line list.
  EXPECT_EQ(relu.Lignes(), t.Lignes());
}

TEST(BigIniFile, PathsWhoseNamesAreNotUtf8ComeBackAsTheSameBytes)
{
  // A history line, a bookmark section named by its folder, and a chosen
  // program.
  const QString histo = lv::NomDepuisOctets("/photos/caf\xE9/");
  const QString racine = lv::NomDepuisOctets("/photos/\xC9t\xE9 \xFF/");
  const QString programme = lv::NomDepuisOctets("/opt/\xE9" "diteur");
  TStoreTest t("[Historique]\r\n/photos/caf\xE9/=\r\n");
  // The key in the file is written in non-UTF-8 bytes, yet the QString built from those bytes
  // finds it. Its value is empty, not the default.
  EXPECT_EQ(t.ini->ReadString("Historique", histo, "absent"), "");
  t.ini->lSauveAuto = false;
  // The section name and the value are not UTF-8. The section is new, so it goes after
  // [Historique].
  t.ini->WriteString(racine, "A", racine + lv::NomDepuisOctets("sous\xE9/"));
  t.ini->WriteString("GENERAL", "cProgramme", programme);
  ASSERT_TRUE(t.ini->UpdateFile());
  // Each name and value is expected back in the file exactly as its original bytes.
  EXPECT_EQ(t.Fichier(), QByteArray("[Historique]\r\n/photos/caf\xE9/=\r\n"
                                    "[/photos/\xC9t\xE9 \xFF/]\r\nA=/photos/\xC9t\xE9 \xFF/sous\xE9/\r\n"
                                    "[GENERAL]\r\ncProgramme=/opt/\xE9" "diteur\r\n"));
  TBigIniFile relu(t.chemin);
  EXPECT_EQ(relu.ReadString("Historique", histo, "absent"), "");
  EXPECT_EQ(relu.ReadString(racine, "A", ""), racine + lv::NomDepuisOctets("sous\xE9/"));
  EXPECT_EQ(relu.ReadString("GENERAL", "cProgramme", ""), programme);
  // A section name that differs by one byte is a different section, so the default comes back.
  EXPECT_EQ(relu.ReadString(lv::NomDepuisOctets("/photos/\xC9t\xE8 \xFF/"), "A", "autre"), "autre");
}

TEST(BigIniFile, AutomaticSaving)
{
  TStoreTest t("[A]\r\nk=1\r\n");
  // lSauveAuto is on by default, and most other tests switch it off.
  EXPECT_TRUE(t.ini->lSauveAuto);
  // Every write saves, even of the value already stored.
  QFile::remove(t.chemin);
  // The file was removed first, so finding it again proves this write saved.
  t.ini->WriteString("A", "k", "1");
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\n"));
  // Deleting nothing saves nothing.
  QFile::remove(t.chemin);
  t.ini->DeleteKey("A", "absente");
  // Neither the key nor the section exists, so nothing is removed and the file stays absent.
  t.ini->EraseSection("absente");
  EXPECT_FALSE(QFileInfo::exists(t.chemin));
  t.ini->DeleteKey("A", "k");
  // Removing the last key saves at once and leaves the header alone.
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\n"));
  t.ini->EraseSection("a");
  // Erasing the only section leaves an empty file, not a missing one.
  EXPECT_EQ(t.Fichier(), QByteArray());
  // Switched off: nothing reaches the file until UpdateFile.
  t.ini->lSauveAuto = false;
  // Section B does not exist yet, so it is created in memory only.
  t.ini->WriteInteger("B", "n", 3);
  EXPECT_EQ(t.Fichier(), QByteArray());
  EXPECT_EQ(t.ini->ReadInteger("B", "n", 0), 3);
  EXPECT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), QByteArray("[B]\r\nn=3\r\n"));
}

TEST(BigIniFile, MissingFileGivesAnEmptyStoreAndComesIntoBeingAtTheFirstSave)
{
  // With false, no file is written, so the store opens on a path that does not exist.
  TStoreTest t(QByteArray(), false);
  EXPECT_TRUE(t.ini->Lignes().isEmpty());
  // A missing file counts as fully read and gives no lines.
  EXPECT_TRUE(t.ini->LectureComplete());
  EXPECT_EQ(t.ini->ReadString("A", "k", "d"), "d");
  // With the rights of any new file of the user's.
  const mode_t ancienMasque = ::umask(022);
  t.ini->WriteString("A", "k", "v");
  ::umask(ancienMasque);
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=v\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(t.chemin).constData(), &st), 0);
  // The mask 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky
  // bits.
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(BigIniFile, ValuesThatWouldSplitALineAreNeverWritten)
{
  TStoreTest t("[A]\r\nk=1\r\n");
  const QString nul(QChar(u'\0'));
  // Each text holds a CR, an LF or a NUL. In a section, key or value, any of these would change
  // the lines when the file is read back.
  const QString interdits[] = {"x\ry", "x\ny", "/a/b\r\n/", "x" + nul};
  for (const QString& s : interdits) {
    EXPECT_FALSE(TBigIniFile::TexteEcrivable(s));
    // The text is refused with false in all three positions, and nothing is written.
    EXPECT_FALSE(t.ini->WriteString("A", "k", s));
    EXPECT_FALSE(t.ini->WriteString("A", s, "v"));
    EXPECT_FALSE(t.ini->WriteString(s, "k", "v"));
  }
  // Auto-save is on, yet neither the lines nor the file changed.
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=1"}));
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\n"));
  // Blanks, tabs, quotes, "$", parentheses and non-ASCII letters are all allowed. Only characters
  // that split a line are refused.
  EXPECT_TRUE(TBigIniFile::TexteEcrivable("/home/é t\t$(x)'/"));
}
