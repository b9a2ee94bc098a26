// Real launches, through the system's launcher in a helper process of their
// own (GIO reads its XDG folders once per process): the desktop's default
// application comes from a desktop entry and a mimeapps.list made here, and
// the program launched is the helper itself, which writes down the arguments
// it was given.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <fcntl.h>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "LaunchEnvironment.h"
#include "RecordingLauncher.h"
#include "TestSupport.h"
#include "platform/files/FileNames.h"
#include "platform/desktop/Launcher.h"

using namespace lv;
using lv::test::AttendsQue;
using lv::test::TDossierTemp;
using lv::test::TEnvLancement;

namespace {

const QString kAide = QStringLiteral(LV_AIDE_LANCEMENT);

// Writes a file under a name given as bytes (QFile would re-encode it).
bool EcritOctets(const QByteArray& chemin, const QByteArray& contenu)
{
  const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  const bool ok = ::write(fd, contenu.constData(), size_t(contenu.size())) == contenu.size();
  return ::close(fd) == 0 && ok;
}

// The names that a shell or a joined command line would break.
const QByteArray kNomsPiegeux[] = {
    "a \"b\" $(touch x); c.jpg",
    "caf\xE9 `touch x` 'd'.jpg",   // Latin-1: not UTF-8
    "ligne\nsuivante; touch x; d.jpg",
};

class Lancements : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(t_.Valide());
    ASSERT_TRUE(env_.Valide()) << "the desktop entry would need quoting";
    travail_ = env_.Travail();
  }

  // QTemporaryDir cannot remove names that are not UTF-8: what was made by
  // its bytes is removed by its bytes, newest first.
  void TearDown() override
  {
    for (auto c = faits_.rbegin(); c != faits_.rend(); ++c)
      ::remove(c->constData());
  }

  QByteArray Fichier(const QByteArray& nom)
  {
    const QByteArray chemin = travail_ + nom;
    EXPECT_TRUE(EcritOctets(chemin, QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)));
    faits_.push_back(chemin);
    return chemin;
  }

  QByteArray Dossier(const QByteArray& nom)
  {
    const QByteArray chemin = travail_ + nom;
    EXPECT_EQ(::mkdir(chemin.constData(), 0755), 0);
    faits_.push_back(chemin);
    return chemin;
  }

  struct TAppel {
    int nCode;
    QByteArray sortie;        // what the helper printed
    QByteArray fichierSortie; // where the launched program writes its arguments
  };
  // The helper with "--lance", the mode and the paths in hexadecimal.
  TAppel Aide(const char* mode, const QList<QByteArray>& chemins, const QString& cPath = {})
  {
    const QByteArray sortie = OctetsDuNom(t_.Chemin()) + "recu-" + QByteArray::number(++nAppels_);
    QStringList args{QStringLiteral("--lance"), QString::fromLatin1(mode)};
    for (const QByteArray& c : chemins)
      args << QString::fromLatin1(c.toHex());
    QProcess p;
    p.setProcessEnvironment(env_.Environnement(sortie, cPath));
    p.setWorkingDirectory(QString::fromUtf8(travail_));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(kAide, args);
    if (!p.waitForFinished(30000))
      return {-1, {}, sortie};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), sortie};
  }

  static std::optional<QList<QByteArray>> ArgumentsRecus(const QByteArray& fichierSortie)
  {
    return TEnvLancement::ArgumentsRecus(fichierSortie);
  }

  bool AucunXCree() const { return env_.AucunXCree(); }

  TDossierTemp t_;
  TEnvLancement env_{t_, kAide};
  QByteArray travail_;
  int nAppels_ = 0;
  std::vector<QByteArray> faits_;
};

} // namespace

TEST_F(Lancements, TheDefaultApplicationGetsTheNameAsItsOneArgument)
{
  for (const QByteArray& nom : kNomsPiegeux) {
    SCOPED_TRACE(nom.toHex().toStdString());
    const QByteArray f = Fichier(nom);
    // The association's program, found for the "exists" check.
    const TAppel appli = Aide("appli", {f});
    EXPECT_EQ(appli.nCode, 0);
    EXPECT_EQ(QByteArray::fromHex(appli.sortie.trimmed()), kAide.toUtf8());

    const TAppel a = Aide("associee", {f});
    EXPECT_EQ(a.nCode, 0);
    EXPECT_EQ(ArgumentsRecus(a.fichierSortie), QList<QByteArray>{f});
  }
  EXPECT_TRUE(AucunXCree());
}

TEST_F(Lancements, TheDefaultApplicationIsNamedByItsEntryNotByItsLauncher)
{
  const struct {
    const char* fichier;
    const char* lang;       // LANGUAGE of the helper
    QString cProgramme;     // the file name of AppliAssociee's answer
    QString cNom;           // NomAppliAssociee's answer
  } cas[] = {
      {"photo.jpg", "C", QFileInfo(kAide).fileName(), QStringLiteral("Enregistreur")},
      {"scan.tif", "C", QStringLiteral("env"), QStringLiteral("Visionneuse")},
      {"scan.tif", "fr", QStringLiteral("env"), QStringLiteral("Visionneuse d'images")},
      {"image.png", "C", QString(), QString()},                 // its program is not installed
      {"notes.zzz", "C", QString(), QString()},                 // no application
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.fichier << " " << c.lang);
    const QByteArray f = QFileInfo::exists(QString::fromUtf8(travail_ + c.fichier)) ? travail_ + c.fichier : Fichier(c.fichier);
    qputenv("LANGUAGE", c.lang);
    const TAppel appli = Aide("appli", {f});
    const TAppel nom = Aide("nomappli", {f});
    qunsetenv("LANGUAGE");
    EXPECT_EQ(appli.nCode, 0);
    EXPECT_EQ(QFileInfo(QString::fromUtf8(QByteArray::fromHex(appli.sortie.trimmed()))).fileName(), c.cProgramme);
    EXPECT_EQ(nom.nCode, 0);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromHex(nom.sortie.trimmed())), c.cNom);
  }
}

TEST_F(Lancements, AChosenProgramGetsTheNameAsItsOneArgument)
{
  const QString cDossierAide = QFileInfo(kAide).absolutePath();
  for (const QByteArray& nom : kNomsPiegeux) {
    SCOPED_TRACE(nom.toHex().toStdString());
    const QByteArray f = Fichier(nom);
    const TAppel a = Aide("choisi", {kAide.toUtf8(), f});
    EXPECT_EQ(a.nCode, 0);
    EXPECT_EQ(ArgumentsRecus(a.fichierSortie), QList<QByteArray>{f});
    // A bare name is looked for in PATH.
    const TAppel b = Aide("choisi", {QFileInfo(kAide).fileName().toUtf8(), f}, cDossierAide + QStringLiteral(":/usr/bin:/bin"));
    EXPECT_EQ(b.nCode, 0);
    EXPECT_EQ(ArgumentsRecus(b.fichierSortie), QList<QByteArray>{f});
  }
  EXPECT_TRUE(AucunXCree());
}

TEST_F(Lancements, WithoutAStartableProgramNothingIsLaunched)
{
  const QByteArray png = Fichier("image.png");         // its application's program is not installed
  const QByteArray inconnu = Fichier("notes.zzz");     // a type with no application
  const QByteArray absent = travail_ + "absent.jpg";   // no file
  for (const QByteArray& f : {png, inconnu, absent}) {
    SCOPED_TRACE(f.toStdString());
    const TAppel appli = Aide("appli", {f});
    EXPECT_EQ(appli.nCode, 0);
    EXPECT_TRUE(appli.sortie.trimmed().isEmpty());
    EXPECT_EQ(Aide("associee", {f}).nCode, 1);
  }
  const QByteArray jpg = Fichier("photo.jpg");
  EXPECT_EQ(Aide("choisi", {"/nonexistent/programme", jpg}).nCode, 1);
  EXPECT_EQ(Aide("choisi", {"", jpg}).nCode, 1);
}

TEST_F(Lancements, WithoutAFileManagerServiceTheFolderGoesToTheDefaultApplicationForFolders)
{
  for (const QByteArray& nom : {QByteArray("Dossier $(touch x)"), QByteArray("caf\xE9")}) {
    SCOPED_TRACE(nom.toHex().toStdString());
    const QByteArray d = Dossier(nom);
    const TAppel a = Aide("dossier", {d + "/"});
    EXPECT_EQ(a.nCode, 0);
    // GIO hands a folder over without its trailing '/'.
    EXPECT_EQ(ArgumentsRecus(a.fichierSortie), QList<QByteArray>{d});
  }
  EXPECT_TRUE(AucunXCree());
}

TEST_F(Lancements, WithoutAPortalOpenWithOpensTheDefaultApplication)
{
  const QByteArray f = Fichier(kNomsPiegeux[1]);
  const TAppel a = Aide("ouvreavec", {f});
  EXPECT_EQ(a.nCode, 0);
  EXPECT_EQ(ArgumentsRecus(a.fichierSortie), QList<QByteArray>{f});
  EXPECT_TRUE(AucunXCree());
}

TEST(LanceurEnVigueur, ATestsLauncherTakesTheLaunchesUntilItIsTakenAway)
{
  using lv::test::TLanceurEnregistreur;
  ILanceur& systeme = Lanceur();
  TLanceurEnregistreur faux;
  faux.appliAssociee = [](const QString& f) { return f.endsWith(QLatin1String(".jpg")) ? QStringLiteral("/usr/bin/visionneuse") : QString(); };
  DefinitLanceur(&faux);
  ILanceur& l = Lanceur();
  EXPECT_EQ(&l, &faux);
  EXPECT_EQ(l.AppliAssociee(QStringLiteral("/p/a.jpg")), QStringLiteral("/usr/bin/visionneuse"));
  EXPECT_TRUE(l.AppliAssociee(QStringLiteral("/p/a.txt")).isEmpty());
  l.LanceAppliAssociee(QStringLiteral("/p/a.jpg"));
  l.LanceAppli(QStringLiteral("/usr/bin/gimp"), QStringLiteral("/p/a.jpg"));
  l.MontreDossier(QStringLiteral("/p/"));
  l.OuvreAvec(QStringLiteral("/p/b.jpg"));
  using G = TLanceurEnregistreur::TGenre;
  const std::vector<TLanceurEnregistreur::TLancement> attendus = {
      {G::AppliAssociee, {}, QStringLiteral("/p/a.jpg")},
      {G::Appli, QStringLiteral("/usr/bin/gimp"), QStringLiteral("/p/a.jpg")},
      {G::Dossier, {}, QStringLiteral("/p/")},
      {G::OuvreAvec, {}, QStringLiteral("/p/b.jpg")},
  };
  EXPECT_EQ(faux.lancements, attendus);
  DefinitLanceur(nullptr);
  EXPECT_EQ(&Lanceur(), &systeme);
}
