// Real launches from the main window: a double-click on an image whose name
// a shell would run starts the desktop's default application for it (GIO,
// through a desktop entry and a mimeapps.list made here) or the chosen
// program, and the program launched, the tests' launch helper, receives
// that name as its one argument. GIO reads its XDG folders once per
// process, so the window runs in a child of this test program, in the
// environment made for it.
#include "MetadataFixture.h"

#include <QCoreApplication>
#include <QProcess>

#include "JpegFixtures.h"
#include "LaunchEnvironment.h"
#include "platform/files/FileNames.h"

using namespace lv;
using namespace lv::test;

namespace {

const QString kAide = QStringLiteral(LV_AIDE_LANCEMENT);
const QByteArray kNomPiegeux = "a \"b\" $(touch x); c.jpg";

// The child's side: the window on the folder it is given, the option it is
// given, and a double-click on the image. Skipped unless started by the
// test below.
class LancementFenetreEnfant : public MetadonneesTest {};

} // namespace

TEST_F(LancementFenetreEnfant, DoubleCliqueLImage)
{
  const QByteArray mode = qgetenv("LV_ENFANT_OUVERTURE");
  if (mode.isEmpty())
    GTEST_SKIP() << "run by LancementParLaFenetre in the environment it makes";
  const QString cDossier = NomDepuisOctets(QByteArray::fromHex(qgetenv("LV_ENFANT_DOSSIER")));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g, cDossier);
  ASSERT_TRUE(g);
  fm->nValOuvrImg = mode.toInt();
  fm->cValOIAppliChoisie = kAide;
  int c = 0, r = 0;
  ASSERT_TRUE(CelluleImage(*g, NomDepuisOctets(kNomPiegeux), c, r));
  ASSERT_TRUE(VaSur(*g, c, r));
  g->OnDblClickCell(g, c, r, cpDataCell);
  QApplication::processEvents();
  EXPECT_TRUE(boitesErr.erreurs.isEmpty()) << boitesErr.erreurs.join(QLatin1Char('|')).toStdString();
}

TEST(LancementParLaFenetre, TheImageNameReachesTheProgramAsItsOneArgument)
{
  TDossierTemp t;
  TEnvLancement env(t, kAide);
  ASSERT_TRUE(env.Valide()) << "the desktop entry would need quoting";
  const QByteArray fichier = env.Travail() + kNomPiegeux;
  t.EcritOctets("travail/" + kNomPiegeux, JpegUni(16, 16, QColor(Qt::blue)));
  ASSERT_TRUE(FichierOctetsExiste(fichier));
  // 0: the desktop's default application; 1: the program chosen.
  for (const char* mode : {"0", "1"}) {
    SCOPED_TRACE(mode);
    const QByteArray sortie = t.CheminOctets() + "recu-" + mode;
    QProcessEnvironment e = env.Environnement(sortie);
    e.insert(QStringLiteral("LV_ENFANT_OUVERTURE"), QString::fromLatin1(mode));
    e.insert(QStringLiteral("LV_ENFANT_DOSSIER"), QString::fromLatin1(env.Travail().toHex()));
    QProcess p;
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(QString::fromUtf8(env.Travail()));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LancementFenetreEnfant.*")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray compte = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << compte.toStdString();
    EXPECT_TRUE(compte.contains("[  PASSED  ] 1 test") && !compte.contains("SKIPPED")) << compte.toStdString();
    EXPECT_EQ(TEnvLancement::ArgumentsRecus(sortie), QList<QByteArray>{fichier});
  }
  EXPECT_TRUE(env.AucunXCree());
}
