// The options dialog's verb "Explorer avec "Lorvane"": its test, add and
// remove modes, first through a recording stand-in (which verb is asked,
// in which order), then on a real desktop entry in a temporary data folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "ScopedEnv.h"
#include "TestSupport.h"
#include "platform/desktop/DesktopEntryVerbs.h"
#include "platform/desktop/FileManagerVerbs.h"
#include "platform/files/FileNames.h"
#include "windows/FileManagerVerb.h"

namespace lv {
namespace {

const char* Objets(TObjetsVerbe e) { return e == TObjetsVerbe::Dossiers ? "Dossiers" : "Lecteurs"; }

struct TJournal {
  bool lDossiers = false;
  bool lLecteurs = false;
  int nAcces = 0;
  QStringList appels;
};

class TVerbesEnregistres : public IVerbesGestionnaireFichiers {
public:
  explicit TVerbesEnregistres(TJournal& j) : j_(j) {}
  bool Existe(TObjetsVerbe e, const QString& cVerbe) override
  {
    j_.appels.append(QStringLiteral("Existe %1 %2").arg(Objets(e), cVerbe));
    return e == TObjetsVerbe::Dossiers ? j_.lDossiers : j_.lLecteurs;
  }
  bool Ajoute(TObjetsVerbe e, const QString& cVerbe, const QString& cProgramme) override
  {
    j_.appels.append(QStringLiteral("Ajoute %1 %2 %3").arg(Objets(e), cVerbe, cProgramme));
    return false; // a failure changes nothing for the caller
  }
  bool Supprime(TObjetsVerbe e, const QString& cVerbe) override
  {
    j_.appels.append(QStringLiteral("Supprime %1 %2").arg(Objets(e), cVerbe));
    return false;
  }

private:
  TJournal& j_;
};

class FileManagerVerb : public ::testing::Test {
protected:
  void SetUp() override
  {
    DefinitFabriqueVerbes([this] {
      ++j.nAcces;
      return std::make_unique<TVerbesEnregistres>(j);
    });
  }
  void TearDown() override { DefinitFabriqueVerbes({}); }

  TJournal j;
  const QString cVerbe = QStringLiteral("Explorer avec \"Lorvane\"");
  const QString cProgramme = QCoreApplication::applicationFilePath();
};

TEST_F(FileManagerVerb, VerbNameQuotesTheProduct)
{
  EXPECT_EQ(NomVerbeExplorer(QStringLiteral("Lorvane")), QStringLiteral("Explorer avec \"Lorvane\""));
}

TEST_F(FileManagerVerb, TestAsksFoldersFirstAndDrivesOnlyWhenFoldersHaveIt)
{
  const struct {
    bool lDossiers, lLecteurs, lResultat;
    int nAppels;
  } cas[] = {
    {false, false, false, 1},
    {false, true, false, 1}, // only the drives' verb: the folders' is missing
    {true, false, false, 2},
    {true, true, true, 2},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.lDossiers << c.lLecteurs);
    j = TJournal{c.lDossiers, c.lLecteurs, 0, {}};
    EXPECT_EQ(OptDansExplWIN(true, true, QStringLiteral("Lorvane")), c.lResultat);
    EXPECT_EQ(j.nAcces, 1);
    ASSERT_EQ(j.appels.size(), c.nAppels);
    EXPECT_EQ(j.appels[0], QStringLiteral("Existe Dossiers %1").arg(cVerbe));
    if (c.nAppels > 1) {
      EXPECT_EQ(j.appels[1], QStringLiteral("Existe Lecteurs %1").arg(cVerbe));
    }
  }
}

TEST_F(FileManagerVerb, AddAndRemoveFoldersThenDrives)
{
  EXPECT_FALSE(OptDansExplWIN(false, true, QStringLiteral("Lorvane")));
  EXPECT_EQ(j.appels, QStringList({QStringLiteral("Ajoute Dossiers %1 %2").arg(cVerbe, cProgramme),
                          QStringLiteral("Ajoute Lecteurs %1 %2").arg(cVerbe, cProgramme)}));
  j.appels.clear();
  // Removing asks nothing first: whatever is there goes.
  EXPECT_FALSE(OptDansExplWIN(false, false, QStringLiteral("Lorvane")));
  EXPECT_EQ(j.appels, QStringList({QStringLiteral("Supprime Dossiers %1").arg(cVerbe),
                          QStringLiteral("Supprime Lecteurs %1").arg(cVerbe)}));
  EXPECT_EQ(j.nAcces, 2);
}

// The desktop's verbs in a data folder of the test's own.
TEST(FileManagerVerbDesktop, AddTestRemoveOnADesktopEntry)
{
  test::TDossierTemp t;
  const QByteArray donnees = OctetsDuNom(t.Chemin() + QStringLiteral("donnees"));
  const QByteArray config = OctetsDuNom(t.Chemin() + QStringLiteral("config"));
  const test::TVariableEnv x("XDG_DATA_HOME", &donnees);
  const test::TVariableEnv y("XDG_CONFIG_HOME", &config);
  const QString f = t.Chemin() + QStringLiteral("donnees/applications/explorer-avec-lorvane.desktop");
  const QString lorvane = QStringLiteral("Lorvane");

  EXPECT_FALSE(OptDansExplWIN(true, false, lorvane));
  EXPECT_FALSE(OptDansExplWIN(false, false, lorvane)); // nothing there: nothing happens
  EXPECT_FALSE(QFileInfo::exists(f));

  EXPECT_FALSE(OptDansExplWIN(false, true, lorvane));
  EXPECT_TRUE(OptDansExplWIN(true, false, lorvane));
  const QByteArray texte = test::LitFichier(f);
  EXPECT_TRUE(texte.contains("\nExec=" + LigneExec(QCoreApplication::applicationFilePath()).toUtf8() + "\n"))
      << texte.toStdString();
  EXPECT_TRUE(texte.contains("\nMimeType=inode/directory;inode/mount-point;\n")) << texte.toStdString();

  // Adding again over both rewrites them and keeps the test true.
  EXPECT_FALSE(OptDansExplWIN(false, true, lorvane));
  EXPECT_TRUE(OptDansExplWIN(true, false, lorvane));

  // The folders' verb alone, or the drives' alone, is not the verb.
  {
    TVerbesEntreeBureau v(DossierApplicationsUtilisateur(), {});
    ASSERT_TRUE(v.Supprime(TObjetsVerbe::Dossiers, NomVerbeExplorer(lorvane)));
  }
  EXPECT_FALSE(OptDansExplWIN(true, false, lorvane));
  {
    TVerbesEntreeBureau v(DossierApplicationsUtilisateur(), {});
    ASSERT_TRUE(v.Ajoute(TObjetsVerbe::Dossiers, NomVerbeExplorer(lorvane), QCoreApplication::applicationFilePath()));
    ASSERT_TRUE(v.Supprime(TObjetsVerbe::Lecteurs, NomVerbeExplorer(lorvane)));
  }
  EXPECT_FALSE(OptDansExplWIN(true, false, lorvane));

  // Written by a copy elsewhere (moved since, or a second one): this copy
  // shows the verb ticked, and its OK writes it again for its own path.
  {
    TVerbesEntreeBureau v(DossierApplicationsUtilisateur(), {});
    for (const TObjetsVerbe o : {TObjetsVerbe::Dossiers, TObjetsVerbe::Lecteurs})
      ASSERT_TRUE(v.Ajoute(o, NomVerbeExplorer(lorvane), t.Chemin() + QStringLiteral("ailleurs/LV")));
  }
  EXPECT_TRUE(OptDansExplWIN(true, false, lorvane));
  EXPECT_FALSE(OptDansExplWIN(false, true, lorvane));
  EXPECT_TRUE(test::LitFichier(f).contains("\nExec=" + LigneExec(QCoreApplication::applicationFilePath()).toUtf8() + "\n"))
      << test::LitFichier(f).toStdString();

  EXPECT_FALSE(OptDansExplWIN(false, false, lorvane));
  EXPECT_FALSE(QFileInfo::exists(f));
  EXPECT_FALSE(OptDansExplWIN(true, false, lorvane));
}

} // namespace
} // namespace lv
