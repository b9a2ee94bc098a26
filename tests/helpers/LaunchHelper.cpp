// The launch tests' small program, in two parts.
//
// Started with "--lance MODE ARGUMENTS..." it launches through the system's
// launcher in the environment the test gave it (GIO reads its XDG folders
// once per process, so a test cannot change them in its own). Paths come
// in hexadecimal, so that bytes that are not UTF-8 survive the trip; the
// exit code is 0 for a true result, 1 for false, 2 for a bad call.
//   appli FILE         prints AppliAssociee's answer, in hexadecimal
//   nomappli FILE      prints NomAppliAssociee's answer, in hexadecimal
//   associee FILE      LanceAppliAssociee
//   choisi PROG FILE   LanceAppli
//   dossier FOLDER     MontreDossier
//   ouvreavec FILE     OuvreAvec
//   verbe              adds the file-manager verb for this program, as the
//                      options dialog's OK with its box ticked does; a
//                      refusal's message is printed and the exit code is 1
//   sansverbe          removes it, as OK with the box unticked does
//   types TYPE         prints GIO's default application for the type (its
//                      desktop id, or an empty line), then every application
//                      for it, one id a line
//
// Started any other way, it is the program being launched: it writes the
// arguments it was given, each followed by a NUL byte, to the file named by
// LV_AIDE_SORTIE (through a temporary file and a rename, so the test never
// reads half of it).
// GIO before Qt: Qt's keyword macros would clash with GLib's names.
#include <gio/gio.h>

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <thread>
#include <unistd.h>

#include "platform/files/FileNames.h"
#include "platform/desktop/Launcher.h"
#include "windows/FileManagerVerb.h"

namespace {

int Enregistre(int argc, char** argv)
{
  const char* sortie = std::getenv("LV_AIDE_SORTIE");
  if (!sortie)
    return 2;
  const QByteArray provisoire = QByteArray(sortie) + ".part";
  std::FILE* f = std::fopen(provisoire.constData(), "wb");
  if (!f)
    return 2;
  for (int i = 1; i < argc; ++i)
    std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
  const bool ok = std::fclose(f) == 0;
  return ok && std::rename(provisoire.constData(), sortie) == 0 ? 0 : 2;
}

QString Chemin(const char* hex) { return lv::NomDepuisOctets(QByteArray::fromHex(hex)); }

void EcritApplisDuType(const char* type)
{
  GAppInfo* d = g_app_info_get_default_for_type(type, FALSE);
  std::printf("%s\n", d && g_app_info_get_id(d) ? g_app_info_get_id(d) : "");
  if (d)
    g_object_unref(d);
  GList* toutes = g_app_info_get_all_for_type(type);
  for (GList* p = toutes; p; p = p->next)
    std::printf("%s\n", g_app_info_get_id(G_APP_INFO(p->data)));
  g_list_free_full(toutes, g_object_unref);
}

int Lance(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc < 3)
    return 2;
  const QByteArray mode(argv[2]);
  if (mode == "verbe" || mode == "sansverbe") {
    QString cRefus;
    lv::OptDansExplWIN(false, mode == "verbe", QStringLiteral("Lorvane"), &cRefus);
    std::printf("%s", cRefus.toUtf8().constData());
    return cRefus.isEmpty() ? 0 : 1;
  }
  if (argc < 4)
    return 2;
  lv::ILanceur& l = lv::Lanceur();
  bool r;
  if (mode == "appli") {
    std::printf("%s\n", lv::OctetsDuNom(l.AppliAssociee(Chemin(argv[3]))).toHex().constData());
    return 0;
  } else if (mode == "nomappli") {
    std::printf("%s\n", l.NomAppliAssociee(Chemin(argv[3])).toUtf8().toHex().constData());
    return 0;
  } else if (mode == "associee") {
    r = l.LanceAppliAssociee(Chemin(argv[3]));
  } else if (mode == "choisi" && argc >= 5) {
    r = l.LanceAppli(Chemin(argv[3]), Chemin(argv[4]));
  } else if (mode == "dossier") {
    r = l.MontreDossier(Chemin(argv[3]));
  } else if (mode == "ouvreavec") {
    r = l.OuvreAvec(Chemin(argv[3]));
  } else if (mode == "types") {
    EcritApplisDuType(argv[3]);
    return 0;
  } else {
    return 2;
  }
  return r ? 0 : 1;
}

// The name of a thread of this process, as the system shows it.
QByteArray NomFil(const char* cTache)
{
  const QByteArray chemin = QByteArray("/proc/self/task/") + cTache + "/comm";
  std::FILE* f = std::fopen(chemin.constData(), "r");
  if (!f)
    return {};
  char b[64] = {};
  const size_t n = std::fread(b, 1, sizeof b - 1, f);
  std::fclose(f);
  return QByteArray(b, qsizetype(n)).trimmed();
}

// GIO's look-ups start GLib's worker thread (the desktop entries' folder
// monitors run there), which stays to the end of the process; Qt's bus
// thread is joined only at the exit. A process that ends while such a
// thread is still starting ends inside the sanitizer's own set-up of that
// thread, whose allocation leak detection then reports. A thread takes its
// own name once it runs its code, after that set-up: until then it bears
// the name of the thread that started it. So the helper ends once no other
// thread bears the process's name (for at most 10 s: a library's thread
// that never names itself only slows the helper down).
void AttendsFilsDemarres()
{
  const QByteArray principal = QByteArray::number(::getpid());
  const QByteArray nom = NomFil(principal.constData());
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    bool lDemarrage = false;
    if (DIR* d = ::opendir("/proc/self/task")) {
      while (const dirent* e = ::readdir(d))
        if (e->d_name[0] != '.' && principal != e->d_name && NomFil(e->d_name) == nom)
          lDemarrage = true;
      ::closedir(d);
    }
    if (!lDemarrage || std::chrono::steady_clock::now() >= limite)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc >= 2 && std::strcmp(argv[1], "--lance") == 0) {
    const int r = Lance(argc, argv);
    AttendsFilsDemarres();
    return r;
  }
  return Enregistre(argc, argv);
}
