// A save of the settings store never loses the file: what cannot be read
// whole, written whole or kept is left as it was; links, modes and owners
// stay; the temporaries of a cut-short save are found again.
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
