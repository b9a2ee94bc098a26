#include <gtest/gtest.h>

#include "TestSupport.h"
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

namespace {

// A store read from the given file text, in a temporary folder of its own.
struct TStoreTest {
  lv::test::TDossierTemp dossier;
  QString chemin;
  std::unique_ptr<TBigIniFile> ini;

  explicit TStoreTest(const QByteArray& texte, bool lCreeFichier = true)
  {
    chemin = dossier.Chemin() + QStringLiteral("LV.ini");
    if (lCreeFichier)
      dossier.Ecrit(QStringLiteral("LV.ini"), texte);
    ini = std::make_unique<TBigIniFile>(chemin);
  }
  QByteArray Fichier() const { return lv::test::LitFichier(chemin); }
  QStringList Lignes() const { return ini->Lignes(); }
};

QStringList L(std::initializer_list<const char*> l)
{
  QStringList r;
  for (const char* s : l) r << QString::fromUtf8(s);
  return r;
}

} // namespace

TEST(BigIniFile, NewKeyGoesAfterTheSectionsTrailingLinesAndLaterSectionsFollow)
{
  TStoreTest t("[GENERAL]\r\na=1\r\n\r\n[MD]\r\nb=2\r\n");
  t.ini->lSauveAuto = false;
  EXPECT_TRUE(t.ini->WriteString("general", "c", "3"));
  EXPECT_EQ(t.Lignes(), L({"[GENERAL]", "a=1", "", "c=3", "[MD]", "b=2"}));
  EXPECT_EQ(t.ini->ReadString("MD", "b", "x"), "2");
  // The moved header is still where the store thinks it is.
  t.ini->WriteString("MD", "d", "4");
  t.ini->WriteString("GENERAL", "e", "5");
  EXPECT_EQ(t.Lignes(), L({"[GENERAL]", "a=1", "", "c=3", "e=5", "[MD]", "b=2", "d=4"}));
  EXPECT_EQ(t.ini->ReadInteger("md", "d", 0), 4);
}

TEST(BigIniFile, MissingSectionIsAppendedAtTheVeryEndWithItsCaseKept)
{
  TStoreTest t("[A]\r\nk=v\r\n\r\n");
  t.ini->lSauveAuto = false;
  t.ini->WriteString("Nouvelle Section", "Clé", "valeur");
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=v", "", "[Nouvelle Section]", "Clé=valeur"}));
  t.ini->WriteString("NOUVELLE SECTION", "k2", "w");
  EXPECT_EQ(t.Lignes().back(), "k2=w");
  EXPECT_EQ(t.Lignes().count("[Nouvelle Section]"), 1);
}

TEST(BigIniFile, SectionNamesIgnoreCaseKeysDoNot)
{
  TStoreTest t("[Général]\r\nCle=1\r\n");
  t.ini->lSauveAuto = false;
  EXPECT_EQ(t.ini->ReadString("GÉNÉRAL", "Cle", "d"), "1");
  EXPECT_EQ(t.ini->ReadString("général", "Cle", "d"), "1");
  EXPECT_EQ(t.ini->ReadString("Général", "CLE", "d"), "d");
  t.ini->WriteString("général", "CLE", "2");
  EXPECT_EQ(t.Lignes(), L({"[Général]", "Cle=1", "CLE=2"}));
}

TEST(BigIniFile, HeaderAndKeyLinesAreTakenAsTheyStand)
{
  TStoreTest t("k0=avant\r\n"
               "[]\r\nvide=3\r\n"
               " [Blanc]\r\nb1=1\r\n"
               "[Fin] \r\nb2=2\r\n"
               "[a[b]c]\r\nk =4\r\nv= 5\r\nrien=\r\n;c=6\r\n"
               "[\r\nk7=7\r\n");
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
  EXPECT_TRUE(t.Fichier().startsWith("k0=avant\r\n[]\r\n"));
}

TEST(BigIniFile, IntegerTexts)
{
  struct Cas { const char* texte; int32_t attendu; };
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
  TStoreTest t("[B]\r\ndeux=2\r\nmoins=-1\r\nzero=0\r\nmot=oui\r\n");
  t.ini->lSauveAuto = false;
  for (int32_t n : {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX}) {
    t.ini->WriteInteger("N", "n", n);
    EXPECT_EQ(t.ini->ReadInteger("N", "n", 42), n);
  }
  EXPECT_EQ(t.ini->ReadString("N", "n", ""), "2147483647");
  t.ini->WriteBool("N", "b", true);
  EXPECT_EQ(t.ini->ReadString("N", "b", ""), "1");
  t.ini->WriteBool("N", "b", false);
  EXPECT_EQ(t.ini->ReadString("N", "b", ""), "0");
  EXPECT_TRUE(t.ini->ReadBool("B", "deux", false));
  EXPECT_TRUE(t.ini->ReadBool("B", "moins", false));
  EXPECT_FALSE(t.ini->ReadBool("B", "zero", true));
  EXPECT_TRUE(t.ini->ReadBool("B", "mot", true));
  EXPECT_FALSE(t.ini->ReadBool("B", "mot", false));
  EXPECT_TRUE(t.ini->ReadBool("B", "absente", true));
}

TEST(BigIniFile, DuplicateHeadersOnlyTheFirstIsReachableUntilErased)
{
  TStoreTest t("[S]\r\nk=1\r\n[x]\r\n[s]\r\nk=2\r\nj=3\r\n");
  t.ini->lSauveAuto = false;
  EXPECT_EQ(t.ini->ReadString("S", "k", ""), "1");
  EXPECT_EQ(t.ini->ReadString("s", "j", "-"), "-");
  t.ini->WriteString("s", "j", "4");
  EXPECT_EQ(t.Lignes(), L({"[S]", "k=1", "j=4", "[x]", "[s]", "k=2", "j=3"}));
  QStringList lst{"reste"};
  t.ini->ReadSection("S", lst);
  EXPECT_EQ(lst, L({"k", "j"}));
  t.ini->EraseSection("s");
  EXPECT_EQ(t.Lignes(), L({"[x]", "[s]", "k=2", "j=3"}));
  EXPECT_EQ(t.ini->ReadString("S", "k", ""), "2");
  t.ini->ReadSectionValues("S", lst);
  EXPECT_EQ(lst, L({"k=2", "j=3"}));
}

TEST(BigIniFile, DeleteKeyRemovesTheUpperDuplicateFirst)
{
  TStoreTest t("[A]\r\nk=1\r\nk=2\r\n[B]\r\nm=3\r\n");
  t.ini->lSauveAuto = false;
  t.ini->DeleteKey("A", "k");
  EXPECT_EQ(t.ini->ReadString("A", "k", ""), "2");
  t.ini->DeleteKey("A", "k");
  EXPECT_EQ(t.ini->ReadString("A", "k", "-"), "-");
  t.ini->DeleteKey("A", "k");  // nothing left: no change
  EXPECT_EQ(t.Lignes(), L({"[A]", "[B]", "m=3"}));
  t.ini->WriteString("B", "n", "4");
  t.ini->WriteString("A", "k", "5");
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=5", "[B]", "m=3", "n=4"}));
}

TEST(BigIniFile, EraseSectionTakesEveryLineUpToTheNextHeader)
{
  TStoreTest t("[A]\r\na=1\r\n[B]\r\nb=1\r\n\r\ntexte libre\r\n[C]\r\nc=1\r\n");
  t.ini->lSauveAuto = false;
  QStringList lst;
  t.ini->ReadSectionValues("B", lst);
  EXPECT_EQ(lst, L({"b=1"}));
  t.ini->EraseSection("b");
  EXPECT_EQ(t.Lignes(), L({"[A]", "a=1", "[C]", "c=1"}));
  t.ini->WriteString("C", "d", "2");
  t.ini->WriteString("A", "e", "3");
  EXPECT_EQ(t.Lignes(), L({"[A]", "a=1", "e=3", "[C]", "c=1", "d=2"}));
  t.ini->EraseSection("C");
  t.ini->EraseSection("C");
  EXPECT_EQ(t.Lignes(), L({"[A]", "a=1", "e=3"}));
  lst = QStringList{"x"};
  t.ini->ReadSection("C", lst);
  EXPECT_TRUE(lst.isEmpty());
}

TEST(BigIniFile, LineEndsAndCharacters)
{
  struct Cas { QByteArray octets; QStringList lignes; bool lComplet; };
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
  TStoreTest t("[A]\nk=caf\xE9\rj=1\nu=\xC3\xA9");
  EXPECT_EQ(lv::NomAffichable(t.ini->ReadString("A", "k", "")), "café");
  EXPECT_EQ(t.ini->ReadString("A", "u", ""), "é");
  ASSERT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=caf\xE9\r\nj=1\r\nu=\xC3\xA9\r\n"));
  TBigIniFile relu(t.chemin);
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
  EXPECT_EQ(t.ini->ReadString("Historique", histo, "absent"), "");
  t.ini->lSauveAuto = false;
  t.ini->WriteString(racine, "A", racine + lv::NomDepuisOctets("sous\xE9/"));
  t.ini->WriteString("GENERAL", "cProgramme", programme);
  ASSERT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), QByteArray("[Historique]\r\n/photos/caf\xE9/=\r\n"
                                    "[/photos/\xC9t\xE9 \xFF/]\r\nA=/photos/\xC9t\xE9 \xFF/sous\xE9/\r\n"
                                    "[GENERAL]\r\ncProgramme=/opt/\xE9" "diteur\r\n"));
  TBigIniFile relu(t.chemin);
  EXPECT_EQ(relu.ReadString("Historique", histo, "absent"), "");
  EXPECT_EQ(relu.ReadString(racine, "A", ""), racine + lv::NomDepuisOctets("sous\xE9/"));
  EXPECT_EQ(relu.ReadString("GENERAL", "cProgramme", ""), programme);
  EXPECT_EQ(relu.ReadString(lv::NomDepuisOctets("/photos/\xC9t\xE8 \xFF/"), "A", "autre"), "autre");
}

TEST(BigIniFile, AutomaticSaving)
{
  TStoreTest t("[A]\r\nk=1\r\n");
  EXPECT_TRUE(t.ini->lSauveAuto);
  // Every write saves, even of the value already stored.
  QFile::remove(t.chemin);
  t.ini->WriteString("A", "k", "1");
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\n"));
  // Deleting nothing saves nothing.
  QFile::remove(t.chemin);
  t.ini->DeleteKey("A", "absente");
  t.ini->EraseSection("absente");
  EXPECT_FALSE(QFileInfo::exists(t.chemin));
  t.ini->DeleteKey("A", "k");
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\n"));
  t.ini->EraseSection("a");
  EXPECT_EQ(t.Fichier(), QByteArray());
  // Switched off: nothing reaches the file until UpdateFile.
  t.ini->lSauveAuto = false;
  t.ini->WriteInteger("B", "n", 3);
  EXPECT_EQ(t.Fichier(), QByteArray());
  EXPECT_EQ(t.ini->ReadInteger("B", "n", 0), 3);
  EXPECT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), QByteArray("[B]\r\nn=3\r\n"));
}

TEST(BigIniFile, MissingFileGivesAnEmptyStoreAndComesIntoBeingAtTheFirstSave)
{
  TStoreTest t(QByteArray(), false);
  EXPECT_TRUE(t.ini->Lignes().isEmpty());
  EXPECT_TRUE(t.ini->LectureComplete());
  EXPECT_EQ(t.ini->ReadString("A", "k", "d"), "d");
  // With the rights of any new file of the user's.
  const mode_t ancienMasque = ::umask(022);
  t.ini->WriteString("A", "k", "v");
  ::umask(ancienMasque);
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=v\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(t.chemin).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(BigIniFile, ValuesThatWouldSplitALineAreNeverWritten)
{
  TStoreTest t("[A]\r\nk=1\r\n");
  const QString nul(QChar(u'\0'));
  const QString interdits[] = {"x\ry", "x\ny", "/a/b\r\n/", "x" + nul};
  for (const QString& s : interdits) {
    EXPECT_FALSE(TBigIniFile::TexteEcrivable(s));
    EXPECT_FALSE(t.ini->WriteString("A", "k", s));
    EXPECT_FALSE(t.ini->WriteString("A", s, "v"));
    EXPECT_FALSE(t.ini->WriteString(s, "k", "v"));
  }
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=1"}));
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\n"));
  EXPECT_TRUE(TBigIniFile::TexteEcrivable("/home/é t\t$(x)'/"));
}

TEST(BigIniFile, AFileThatCannotBeReadWholeIsNeverSavedOver)
{
  {
    // A folder in the file's place (what an unreadable file looks like to
    // a store running as root).
    lv::test::TDossierTemp d;
    const QString chemin = d.CreeDossier("LV.ini");
    d.Ecrit("LV.ini/dedans", "x");
    TBigIniFile ini(chemin.chopped(1));
    EXPECT_FALSE(ini.LectureComplete());
    EXPECT_TRUE(ini.Lignes().isEmpty());
    ini.WriteString("A", "k", "v");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(QFileInfo(chemin).isDir());
    EXPECT_EQ(lv::test::LitFichier(chemin + "dedans"), QByteArray("x"));
  }
  {
    // A FIFO is never read (it would wait for a writer) nor replaced.
    lv::test::TDossierTemp d;
    const QString chemin = d.Chemin() + "LV.ini";
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
    TBigIniFile ini(chemin);
    EXPECT_FALSE(ini.LectureComplete());
    ini.WriteString("A", "k", "v");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(QFileInfo(chemin).isFile());
  }
}

TEST(BigIniFile, SaveReplacesTheFileInsteadOfRewritingIt)
{
  TStoreTest t("[A]\r\nk=ancien\r\n");
  // A hard link still sees the old file after the save: the new text went
  // into another file that was renamed over the name, never into the old one.
  const QString lien = t.dossier.Chemin() + "lien.ini";
  ASSERT_EQ(::link(QFile::encodeName(t.chemin).constData(), QFile::encodeName(lien).constData()), 0);
  t.ini->WriteString("A", "k", "nouveau");
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=nouveau\r\n"));
  EXPECT_EQ(lv::test::LitFichier(lien), QByteArray("[A]\r\nk=ancien\r\n"));
  // Nothing is left beside it.
  EXPECT_EQ(QDir(t.dossier.Chemin()).entryList(QDir::Files | QDir::Hidden, QDir::Name), L({"LV.ini", "lien.ini"}));
}

TEST(BigIniFile, SaveThroughASymbolicLinkWritesItsTarget)
{
  lv::test::TDossierTemp d;
  const QString cible = d.Ecrit("vrai.ini", "[A]\r\nk=1\r\n");
  const QString lien = d.Chemin() + "LV.ini";
  ASSERT_TRUE(QFile::link(cible, lien));
  TBigIniFile ini(lien);
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  ini.WriteInteger("A", "k", 2);
  EXPECT_TRUE(QFileInfo(lien).isSymLink());
  EXPECT_EQ(lv::test::LitFichier(cible), QByteArray("[A]\r\nk=2\r\n"));
}

// A linked LV.ini is never replaced by a save: the save writes the file its
// links lead to (a chain, relative targets from each link's folder, a file
// not there yet), or fails as on a full disk when none can be written (a
// drive not mounted, a loop): the links and the old file stay, the lines
// stay in memory, and a save once the drive is back writes it there. The
// copy of a damaged file goes through its own link the same way.
TEST(BigIniFile, ASaveWritesWhereTheLinksLeadAndNeverReplacesALink)
{
  const QByteArray ancien = "[A]\r\nk=1\r\n";
  struct Lien {
    const char* nom;
    const char* cible;  // '@' stands for the test folder
  };
  struct Cas {
    const char* nom;
    std::vector<Lien> liens;
    const char* ecrit;   // what the save writes; none when it must fail
    const char* monte;   // a folder that, once made, lets a later save write...
    const char* ecritEnsuite;  // ...this file
    bool lEndommage = false;
  } cas[] = {
      {"a link", {{"LV.ini", "vrai/reglages.ini"}}, "vrai/reglages.ini", nullptr, nullptr},
      {"an absolute link", {{"LV.ini", "@vrai/reglages.ini"}}, "vrai/reglages.ini", nullptr, nullptr},
      {"a link to a file not there yet", {{"LV.ini", "vrai/nouveau.ini"}}, "vrai/nouveau.ini", nullptr, nullptr},
      {"a chain of links",
       {{"LV.ini", "vrai/l2"}, {"vrai/l2", "../autre/l3"}, {"autre/l3", "@vrai/reglages.ini"}},
       "vrai/reglages.ini", nullptr, nullptr},
      {"a link into a drive not mounted", {{"LV.ini", "disque/reglages.ini"}}, nullptr, "disque",
       "disque/reglages.ini"},
      {"a chain into a drive not mounted", {{"LV.ini", "vrai/l2"}, {"vrai/l2", "@disque/LV.ini"}}, nullptr, "disque",
       "disque/LV.ini"},
      {"a loop", {{"LV.ini", "l2"}, {"l2", "LV.ini"}}, nullptr, nullptr, nullptr},
      {"a damaged file's copy through its link",
       {{"LV.ini", "vrai/reglages.ini"}, {"LV.ini.damaged", "autre/copie"}}, "vrai/reglages.ini", nullptr, nullptr,
       true},
      {"a damaged file's copy linked into a drive not mounted",
       {{"LV.ini", "vrai/reglages.ini"}, {"LV.ini.damaged", "disque/copie"}}, nullptr, "disque", "vrai/reglages.ini",
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    lv::test::TDossierTemp d;
    d.CreeDossier("vrai");
    d.CreeDossier("autre");
    const QByteArray original = c.lEndommage ? ancien + QByteArray("\0la suite", 9) : ancien;
    d.Ecrit("vrai/reglages.ini", original);
    const QByteArray racine = QFile::encodeName(d.Chemin());
    for (const Lien& l : c.liens) {
      QByteArray cible(l.cible);
      if (cible.startsWith('@'))
        cible = racine + cible.mid(1);
      ASSERT_EQ(::symlink(cible.constData(), (racine + l.nom).constData()), 0) << l.nom;
    }
    // Every name there is, with what it holds or where it leads.
    auto etat = [&d] {
      QStringList noms;
      QDirIterator it(d.Chemin(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString rel = fi.filePath().mid(d.Chemin().size());
        if (fi.isSymLink())
          noms << rel + " -> " + fi.symLinkTarget();
        else if (fi.isFile())
          noms << rel + " = " + QString::fromLatin1(lv::test::LitFichier(fi.filePath()).toHex());
        else
          noms << rel + "/";
      }
      noms.sort();
      return noms;
    };
    TBigIniFile ini(d.Chemin() + "LV.ini");
    ini.lSauveAuto = false;
    EXPECT_EQ(ini.ReadString("A", "k", "0"), QFileInfo::exists(d.Chemin() + "LV.ini") ? "1" : "0");
    ASSERT_TRUE(ini.WriteString("A", "k", "2"));
    const QStringList avant = etat();
    EXPECT_EQ(ini.UpdateFile(), c.ecrit != nullptr);
    for (const Lien& l : c.liens)
      EXPECT_TRUE(QFileInfo(d.Chemin() + l.nom).isSymLink()) << l.nom;
    EXPECT_EQ(ini.ReadString("A", "k", ""), "2");
    if (c.ecrit) {
      EXPECT_EQ(lv::test::LitFichier(d.Chemin() + c.ecrit), QByteArray("[A]\r\nk=2\r\n"));
      if (c.lEndommage) {
        EXPECT_EQ(lv::test::LitFichier(d.Chemin() + "autre/copie"), original);
      }
    } else {
      EXPECT_EQ(etat(), avant) << "nothing written, nothing replaced";
    }
    if (c.monte) {
      d.CreeDossier(c.monte);
      EXPECT_TRUE(ini.UpdateFile());
      EXPECT_EQ(lv::test::LitFichier(d.Chemin() + c.ecritEnsuite), QByteArray("[A]\r\nk=2\r\n"));
      for (const Lien& l : c.liens)
        EXPECT_TRUE(QFileInfo(d.Chemin() + l.nom).isSymLink()) << l.nom;
    }
  }
}

TEST(BigIniFile, FailedSaveKeepsTheLinesAndLaterSavesTryAgain)
{
  lv::test::TDossierTemp d;
  const QString parent = d.Ecrit("fichier", "je suis un fichier");
  TBigIniFile ini(parent + "/LV.ini");
  EXPECT_TRUE(ini.LectureComplete());
  EXPECT_TRUE(ini.WriteString("A", "k", "v"));
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_EQ(ini.ReadString("A", "k", ""), "v");
  EXPECT_EQ(lv::test::LitFichier(parent), QByteArray("je suis un fichier"));
  EXPECT_EQ(QDir(d.Chemin()).entryList(QDir::Files | QDir::Hidden), L({"fichier"}));
  ASSERT_TRUE(QFile::remove(parent));
  ASSERT_TRUE(QDir().mkdir(parent));
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_EQ(lv::test::LitFichier(parent + "/LV.ini"), QByteArray("[A]\r\nk=v\r\n"));
}

// A full disk, a quota or a file-size limit (here the limit, which needs no
// superuser; SIGXFSZ ignored, a write past it fails as on a full disk): the
// save fails, the old file stays byte for byte, nothing is left beside it,
// the lines in memory stay, and a later save with room writes them. Small
// files too, whose bytes would sit in a write buffer until the last flush.
TEST(BigIniFile, ASaveThatCannotWriteEverythingLeavesTheOldFileAndTheLinesInMemory)
{
  const QByteArray ancien = "[GENERAL]\r\nnDimVig=120\r\n[A]\r\nA=/photos/\r\n";
  struct Cas {
    const char* nom;
    rlim_t nLimite;
    int nCles;
    bool lSauveAuto;
  } cas[] = {
      {"nothing fits", 0, 3, false},
      {"a small file, cut after a few bytes", 16, 50, false},
      {"a large file, cut half-way", 64 * 1024, 5000, false},
      {"a bookmark saved at once", 0, 1, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TStoreTest t(ancien);
    t.ini->lSauveAuto = c.lSauveAuto;
    bool lPosee = false, lSauve = false, lEcrit = false;
    {
      lv::test::TLimiteTailleFichiers limite(c.nLimite);
      lPosee = limite.Posee();
      for (int i = 0; i < c.nCles; ++i)
        lEcrit = t.ini->WriteString("A", QStringLiteral("B%1").arg(i), QStringLiteral("/photos/dossier %1/").arg(i));
      // Saved by the write itself, or here.
      if (!c.lSauveAuto)
        lSauve = t.ini->UpdateFile();
    }
    ASSERT_TRUE(lPosee);
    EXPECT_TRUE(lEcrit);
    EXPECT_FALSE(lSauve);
    EXPECT_EQ(t.Fichier(), ancien);
    EXPECT_EQ(QDir(t.dossier.Chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System), L({"LV.ini"}));
    EXPECT_EQ(t.ini->ReadString("A", QStringLiteral("B%1").arg(c.nCles - 1), ""),
              QStringLiteral("/photos/dossier %1/").arg(c.nCles - 1));
    EXPECT_EQ(t.ini->ReadInteger("GENERAL", "nDimVig", 0), 120);
    // Room again: the next save writes every line.
    EXPECT_TRUE(t.ini->UpdateFile());
    TBigIniFile relu(t.chemin);
    EXPECT_EQ(relu.Lignes(), t.Lignes());
  }
}

// The copy of a damaged file kept aside is written as the file is: when it
// cannot be written whole, the older copy stays byte for byte, the damaged
// file is not saved over, and a later save keeps it aside first.
TEST(BigIniFile, ADamagedFileWhoseCopyCannotBeWrittenWholeStaysAsItIs)
{
  const QByteArray octets = QByteArray("[A]\r\nk=1\r\n\0", 12) + QByteArray(3000, '\0');
  TStoreTest t(octets);
  t.ini->lSauveAuto = false;
  const QString endommage = t.chemin + ".damaged";
  t.dossier.Ecrit("LV.ini.damaged", "une copie plus ancienne");
  EXPECT_TRUE(t.ini->WriteString("A", "k", "2"));
  for (const rlim_t nLimite : {rlim_t(0), rlim_t(100)}) {
    SCOPED_TRACE(nLimite);
    bool lSauve = true;
    {
      lv::test::TLimiteTailleFichiers limite(nLimite);
      lSauve = t.ini->UpdateFile();
    }
    EXPECT_FALSE(lSauve);
    EXPECT_EQ(t.Fichier(), octets);
    EXPECT_EQ(lv::test::LitFichier(endommage), QByteArray("une copie plus ancienne"));
    EXPECT_TRUE(t.ini->Endommage());
    EXPECT_EQ(QDir(t.dossier.Chemin()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              L({"LV.ini", "LV.ini.damaged"}));
  }
  {
    // The copy fits but the settings do not: the copy is whole, the damaged
    // file stays in place.
    for (int i = 0; i < 200; ++i)
      t.ini->WriteString("B", QStringLiteral("cle%1").arg(i), QStringLiteral("une valeur assez longue"));
    bool lSauve = true;
    {
      lv::test::TLimiteTailleFichiers limite(rlim_t(octets.size()));
      lSauve = t.ini->UpdateFile();
    }
    EXPECT_FALSE(lSauve);
    EXPECT_EQ(lv::test::LitFichier(endommage), octets);
    EXPECT_EQ(t.Fichier(), octets);
  }
  EXPECT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(lv::test::LitFichier(endommage), octets);
  TBigIniFile relu(t.chemin);
  EXPECT_EQ(relu.ReadString("A", "k", ""), "2");
  EXPECT_EQ(relu.Lignes(), t.Lignes());
}

// Saves cut short between their write and their rename (a kill) leave
// their temporary beside the file they replace: found by their naming with
// our mark, a day old, regular files only; copies people make of their
// settings are never taken for one.
TEST(BigIniFile, TheTemporariesOfCutShortSavesAreFoundByTheirNaming)
{
  lv::test::TDossierTemp d;
  const QString cible = d.CreeDossier("vrai");
  d.Ecrit("vrai/reglages.ini", "[A]\r\n");
  const QString lien = d.Chemin() + "LV.ini";
  ASSERT_TRUE(QFile::link(cible + "reglages.ini", lien));
  struct Cas {
    QString nom;
    bool lVieux;
    bool lTrouve;
  } cas[] = {
      {"vrai/reglages.ini.~lvtmp-Ab12Cd", true, true},  // beside the file the link leads to
      {"vrai/reglages.ini.damaged.~lvtmp-Zz99Yy", false, false},
      {"LV.ini.damaged.~lvtmp-Qw12Er", true, true},     // the damaged copy sits beside the name
      {"vrai/reglages.ini.~lvtmp-Xy34Zw", false, false},  // a save perhaps still under way
      {"vrai/reglages.ini.lock", true, false},
      {"vrai/reglages.ini.~lvtmp-ab_cde", true, false},
      {"vrai/reglages.ini.~lvtmp-Ab12Cd7", true, false},
      {"LV.ini.~lvtmp-Ab12Cd", true, false},            // the link's own name is not where saves write
      {"vrai/reglages.ini.Ab12Cd", true, false},        // six characters alone: a name people give
      {"vrai/reglages.ini.backup", true, false},
      {"LV.ini.damaged.backup", true, false},
  };
  for (const Cas& c : cas) {
    const QString chemin = d.Ecrit(c.nom, "moitie");
    if (c.lVieux) {
      ASSERT_TRUE(lv::test::FixeDateModif(chemin, 2 * 86400));
    }
  }
  const QString autre = d.Ecrit("autre", "garde");
  ASSERT_TRUE(lv::test::FixeDateModif(autre, 2 * 86400));
  ASSERT_TRUE(QFile::link(autre, cible + "reglages.ini.~lvtmp-Li3n4k"));
  d.CreeDossier("vrai/reglages.ini.~lvtmp-Dd11Ee");
  QStringList attendus;
  for (const Cas& c : cas)
    if (c.lTrouve)
      attendus.append(QFileInfo(d.Chemin() + c.nom).canonicalFilePath());
  QStringList trouves = TBigIniFile::TemporairesAbandonnes(lien, QDateTime::currentDateTime().addDays(-1));
  for (QString& c : trouves)
    c = QFileInfo(c).canonicalFilePath();
  trouves.sort();
  attendus.sort();
  EXPECT_EQ(trouves, attendus);
  EXPECT_EQ(TBigIniFile::TemporairesAbandonnes(QString(), QDateTime::currentDateTime()), QStringList());
}

TEST(BigIniFile, AFileReadUpToANulIsKeptBesideItOnceThenSavedNormally)
{
  // What a power cut leaves: the settings, then NUL bytes where the rest was.
  const QByteArray octets = QByteArray("[A]\r\nk=1\r\n\0[B]\r\nj=2\r\n", 22) + QByteArray(4096, '\0');
  TStoreTest t(octets);
  t.ini->lSauveAuto = false;
  EXPECT_FALSE(t.ini->LectureComplete());
  EXPECT_TRUE(t.ini->Endommage());
  EXPECT_EQ(t.ini->ReadString("A", "k", ""), "1");
  EXPECT_EQ(t.ini->ReadString("B", "j", "-"), "-");
  const QString endommage = t.chemin + ".damaged";
  EXPECT_EQ(t.ini->NomFichierEndommage(), endommage);
  EXPECT_FALSE(QFileInfo::exists(endommage));  // nothing before the first save
  EXPECT_TRUE(t.ini->WriteString("A", "k", "2"));
  EXPECT_EQ(lv::test::LitFichier(t.chemin), octets);
  EXPECT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=2\r\n"));
  EXPECT_EQ(lv::test::LitFichier(endommage), octets);
  EXPECT_TRUE(t.ini->LectureComplete());
  EXPECT_FALSE(t.ini->Endommage());
  // Once: later saves leave the kept original alone.
  ASSERT_TRUE(QFile::remove(endommage));
  EXPECT_TRUE(t.ini->WriteString("A", "k", "3"));
  EXPECT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=3\r\n"));
  EXPECT_FALSE(QFileInfo::exists(endommage));
}

TEST(BigIniFile, ADamagedFileWhoseOriginalCannotBeKeptIsNotSavedOver)
{
  const QByteArray octets("[A]\r\nk=1\r\n\0\0", 12);
  TStoreTest t(octets);
  // A folder where the copy would go.
  t.dossier.Ecrit("LV.ini.damaged/dedans", "x");
  EXPECT_TRUE(t.ini->WriteString("A", "k", "2"));
  EXPECT_FALSE(t.ini->UpdateFile());
  EXPECT_EQ(t.Fichier(), octets);
  EXPECT_TRUE(t.ini->Endommage());
  ASSERT_TRUE(QDir(t.dossier.Chemin() + "LV.ini.damaged").removeRecursively());
  EXPECT_TRUE(t.ini->UpdateFile());
  EXPECT_EQ(lv::test::LitFichier(t.chemin + ".damaged"), octets);
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=2\r\n"));
}

TEST(BigIniFile, ASectionWrittenAsItsLinesKeepsEveryLineInOrder)
{
  // Keys that begin with another key and "=": through a key look-up the
  // key "/d/" would find the line "/d/=b/=" and write over it.
  TStoreTest t("[L]\r\nvieux=\r\n\r\n[A]\r\nk=1\r\n");
  t.ini->lSauveAuto = false;
  const QStringList lignes = L({"/d/=b/=", "/d/=", "/d/==/=", "/é t/="});
  t.ini->EcritLignesSection("l", lignes);
  // Erased, then appended at the end under the name as given.
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=1", "[l]"}) + lignes);
  QStringList lues;
  t.ini->ReadSectionValues("L", lues);
  EXPECT_EQ(lues, lignes);
  EXPECT_EQ(t.ini->ReadInteger("A", "k", 0), 1);
  // Lines that would not read back as they are written are left out.
  t.ini->EcritLignesSection("L", L({"[x]=]", "sans egal", "a=\rb", "c="}));
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=1", "[L]", "c="}));
  // Nothing left to write: no section at all.
  t.ini->EcritLignesSection("L", {});
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=1"}));
  t.ini->WriteString("A", "j", "2");
  EXPECT_EQ(t.Lignes(), L({"[A]", "k=1", "j=2"}));
  // With saving after every change on: saved once the section is written.
  t.ini->lSauveAuto = true;
  t.ini->EcritLignesSection("L", L({"/d/=b/=", "/d/="}));
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\nj=2\r\n[L]\r\n/d/=b/=\r\n/d/=\r\n"));
}

TEST(BigIniFile, TheNameOfTheSectionALookUpFinds)
{
  TStoreTest t("[Photos]\r\nk=1\r\n[PHOTOS]\r\n[autre]\r\n");
  QString nom;
  EXPECT_TRUE(t.ini->NomSection("photos", nom));
  EXPECT_EQ(nom, "Photos");
  EXPECT_FALSE(t.ini->NomSection("absente", nom));
  EXPECT_EQ(nom, "Photos");
  t.ini->EraseSection("PHOTOS");
  EXPECT_TRUE(t.ini->NomSection("photos", nom));
  EXPECT_EQ(nom, "PHOTOS");
}

namespace {

struct stat Etat(const QString& chemin)
{
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(chemin).constData(), &st), 0);
  return st;
}

// Runs f in a child process as the user "nobody" and gives its result; -1
// when this process may not change users (it is not the superuser).
int CommeAutreUtilisateur(const std::function<bool()>& f)
{
  if (::geteuid() != 0)
    return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(2);
    ::_exit(f() ? 1 : 0);
  }
  int etat = 0;
  if (pid < 0 || ::waitpid(pid, &etat, 0) != pid || !WIFEXITED(etat))
    return 3;
  return WEXITSTATUS(etat);
}

} // namespace

TEST(BigIniFile, SaveKeepsTheModeAndTheOwnerOfTheFileItReplaces)
{
  TStoreTest t("[A]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(t.chemin).constData(), 02640), 0);
  const bool lRacine = ::geteuid() == 0;
  // Only the superuser can give a file to someone else; the owner part is
  // then checked too.
  if (lRacine) {
    ASSERT_EQ(::chown(QFile::encodeName(t.chemin).constData(), 65534, 65534), 0);
  }
  const struct stat avant = Etat(t.chemin);
  EXPECT_TRUE(t.ini->WriteString("A", "k", "2"));
  EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=2\r\n"));
  const struct stat apres = Etat(t.chemin);
  EXPECT_NE(apres.st_ino, avant.st_ino);  // a new file took its place
  EXPECT_EQ(apres.st_mode & 07777, avant.st_mode & 07777);
  if (lRacine) {
    EXPECT_EQ(apres.st_uid, 65534u);
    EXPECT_EQ(apres.st_gid, 65534u);
  }
}

TEST(BigIniFile, AFileThisUserMayNotWriteIsNeverReplaced)
{
  {
    // Made read-only: left so, also by the superuser, whom the system would
    // let write it.
    TStoreTest t("[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(t.chemin).constData(), 0444), 0);
    EXPECT_TRUE(t.ini->WriteString("A", "k", "2"));
    EXPECT_FALSE(t.ini->UpdateFile());
    EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\n"));
    EXPECT_EQ(Etat(t.chemin).st_mode & 07777, 0444u);
    // Writable again: the next save goes through.
    ASSERT_EQ(::chmod(QFile::encodeName(t.chemin).constData(), 0644), 0);
    EXPECT_TRUE(t.ini->UpdateFile());
    EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=2\r\n"));
  }
  {
    // Another user's file in a folder everyone may write: that user's
    // file stays.
    TStoreTest t("[A]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(t.dossier.Chemin()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(t.chemin).constData(), 0644), 0);
    const QString chemin = t.chemin;
    const int r = CommeAutreUtilisateur([&chemin] {
      TBigIniFile ini(chemin);
      ini.lSauveAuto = false;
      return ini.ReadString("A", "k", "") == "1" && ini.WriteString("A", "k", "2") && !ini.UpdateFile();
    });
    if (r < 0)
      GTEST_SKIP() << "another user's file needs the superuser to make";
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t.Fichier(), QByteArray("[A]\r\nk=1\r\n"));
    EXPECT_EQ(Etat(t.chemin).st_uid, ::geteuid());
  }
}
