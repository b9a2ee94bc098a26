/*
 * Shared helpers for the viewer benchmarks. Mediane and Ms turn samples into figures. PhotoDuBanc
 * and Djpeg supply the test file and its reference decode time, and TProcessusOccupes loads the
 * machine while it lives. ProcessusFrais reruns this executable with the given arguments, and
 * Valeur reads its "key value" lines.
 */
#include "ViewerRuns.h"

#include "CameraJpegs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/files/FileNames.h"

extern char** environ;

namespace lv::bench {

// v is taken by value, so sorting leaves the caller's samples alone. On an even count it gives the
// upper middle: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives 3. An empty vector gives 0.
double Mediane(std::vector<double> v)
{
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Ms(const QElapsedTimer& t)
{
  return double(t.nsecsElapsed()) / 1e6;
}

QString PhotoDuBanc(const QString& cFichier, const QString& cDossier)
{
  if (!cFichier.isEmpty())
    return cFichier;
  const QString cPhoto = cDossier + QStringLiteral("/photo.jpg");
  QFile f(cPhoto);
  if (!f.open(QIODevice::WriteOnly) || f.write(PhotoJPEG(6000, 4000, 92, 1)) < 0) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(cPhoto));
    return {};
  }
  return cPhoto;
}

double Djpeg(const QString& cFichier)
{
  // djpeg decodes on one thread.
  const QByteArray chemin = OctetsDuNom(cFichier);
  char* args[] = {const_cast<char*>("djpeg"), const_cast<char*>("-outfile"), const_cast<char*>("/dev/null"),
      const_cast<char*>(chemin.constData()), nullptr};
  QElapsedTimer t;
  t.start();
  pid_t pid;
  // The time covers the PATH search and spawn as well as the decode. A failed spawn, a non-zero
  // exit or a death by signal all give -1.
  if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, args, environ) != 0)
    return -1;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 ? Ms(t) : -1;
}

TProcessusOccupes::TProcessusOccupes(int nNombre)
{
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0)
    return;
  // Each yes writes into /dev/null, so its endless output never reaches this program's standard
  // output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* args[] = {const_cast<char*>("yes"), nullptr};
  for (int i = 0; i < nNombre; ++i) {
    pid_t pid;
    // A failed spawn is skipped, so Nombre() can be below nNombre. It is 0 when the file actions
    // could not be set up.
    if (posix_spawnp(&pid, "yes", &actions, nullptr, args, environ) == 0)
      pids_.push_back(pid);
  }
  posix_spawn_file_actions_destroy(&actions);
}

TProcessusOccupes::~TProcessusOccupes()
{
  // All are killed before any is waited for, so the load drops at once, and each is then reaped.
  for (const int pid : pids_)
    kill(pid, SIGKILL);
  for (const int pid : pids_)
    waitpid(pid, nullptr, 0);
}

double ChargeSysteme(int* pExecutables)
{
  // "1.05 0.70 0.48 3/812 4321": the averages, then runnable / all.
  QFile f(QStringLiteral("/proc/loadavg"));
  const QList<QByteArray> champs = f.open(QIODevice::ReadOnly) ? f.readLine().split(' ') : QList<QByteArray>();
  bool lOK = false, lOKExec = false;
  const double v = champs.value(0).toDouble(&lOK);
  // Takes the fourth field's part before '/', e.g. 3 from "3/812". An unreadable file gives empty
  // fields, so both results fall to -1.
  const int n = champs.value(3).split('/').value(0).toInt(&lOKExec);
  if (pExecutables)
    *pExecutables = lOKExec ? n : -1;
  return lOK ? v : -1;
}

QByteArray ProcessusFrais(const QStringList& arguments, QSize ecran)
{
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The folder outlives the child, so the screen file stays in place for the whole run.
  QTemporaryDir dossier;
  if (!ecran.isEmpty()) {
    // The offscreen platform's screens come from a file of its own.
    const QString cConfig = dossier.path() + QStringLiteral("/ecran.json");
    QFile f(cConfig);
    if (!f.open(QIODevice::WriteOnly))
      return {};
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(ecran.width())
                .arg(ecran.height())
                .toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + cConfig);
    p.setProcessEnvironment(env);
  }
  p.start(QCoreApplication::applicationFilePath(), arguments);
  if (!p.waitForStarted(-1))
    return {};
  p.waitForFinished(-1);
  return p.readAllStandardOutput();
}

double Valeur(const QByteArray& sortie, const QByteArray& cCle)
{
  for (const QByteArray& ligne : sortie.split('\n')) {
    const QList<QByteArray> mots = ligne.trimmed().split(' ');
    // Only a line of exactly two words whose first equals cCle counts, so "peak_open 1.0" never
    // answers "open". The first such line that parses wins.
    if (mots.size() == 2 && mots[0] == cCle) {
      bool lOK = false;
      const double v = mots[1].toDouble(&lOK);
      if (lOK)
        return v;
    }
  }
  return -1;
}

} // namespace lv::bench
