/*
 * Times a program's start on a folder through an X server. Each run links or copies the program
 * beside fresh settings and spawns it, then polls the root's children until its titled window is
 * viewable. It sends that window a close request and grabs the window's area from the screen until
 * enough colours and saturated pixels show. A run ends when the process exits or after 120 s.
 * MesureDemarrage repeats runs per program, interleaving the programs, and prints medians.
 */
#include "StartWindowBench.h"

#include "ViewerRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace lv::bench {

namespace {

// The number of runs for each program.
constexpr int kEssais = 3;
// The left panel's width and the command bar's height at the settings'
// defaults: the grid lies right of the one and below the other.
constexpr int kLargGauche = 240;
constexpr int kHautCommandes = 80;
// A thumbnail shows as saturated pixels, which the window's own chrome
// (grey, white, a blue current cell, yellow folder icons) has few of.
constexpr int kPixelsVignette = 3000;

using THorloge = std::chrono::steady_clock;

double MsDepuis(THorloge::time_point debut, THorloge::time_point t)
{
  return std::chrono::duration<double, std::milli>(t - debut).count();
}

xcb_atom_t Atome(xcb_connection_t* c, const char* nom)
{
  // Looks up an atom by name, creating it if absent. A failed reply gives XCB_ATOM_NONE, and the
  // reply xcb allocates is freed here.
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The program's top-level window once it is mapped: a child of the root
// (no window manager) whose title begins with the product's name.
xcb_window_t FenetreMontree(xcb_connection_t* c, xcb_window_t racine)
{
  xcb_window_t w = 0;
  // Only the root's direct children are searched, and the first viewable child whose title matches
  // is taken.
  xcb_query_tree_reply_t* q = xcb_query_tree_reply(c, xcb_query_tree(c, racine), nullptr);
  if (!q)
    return 0;
  const xcb_window_t* enfants = xcb_query_tree_children(q);
  for (int i = 0; i < xcb_query_tree_children_length(q) && !w; ++i) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, enfants[i]), nullptr);
    if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) {
      xcb_get_property_reply_t* p = xcb_get_property_reply(c,
          xcb_get_property(c, 0, enfants[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
      if (p && xcb_get_property_value_length(p) >= 7 && std::memcmp(xcb_get_property_value(p), "Lorvane", 7) == 0)
        w = enfants[i];
      std::free(p);
    }
    std::free(a);
  }
  std::free(q);
  return w;
}

struct TVue {
  int nCouleurs = 0;    // distinct colours over the window (at most 64 counted)
  int nSaturees = 0;    // saturated pixels over the grid
};

TVue Regarde(xcb_connection_t* c, xcb_window_t racine, const xcb_get_geometry_reply_t& g)
{
  TVue v;
  xcb_get_image_reply_t* r = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, racine, g.x, g.y, g.width, g.height, ~0u), nullptr);
  if (!r)
    return v;
  const uint32_t* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
  std::set<uint32_t> couleurs;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const uint32_t p = px[size_t(y) * g.width + size_t(x)] & 0xFFFFFFu;
      // The set stops growing at 64, so nCouleurs is at most 64.
      if (couleurs.size() < 64)
        couleurs.insert(p);
      // Only pixels right of the left panel and below the command bar count, in window
      // coordinates.
      if (x >= kLargGauche && y >= kHautCommandes) {
        const int rr = int(p >> 16), vv = int((p >> 8) & 0xFF), bb = int(p & 0xFF);
        // Saturation is the largest channel minus the smallest: (200, 120, 40) gives 160 and
        // counts, while grey (128, 128, 128) gives 0.
        if (std::max({rr, vv, bb}) - std::min({rr, vv, bb}) > 40)
          ++v.nSaturees;
      }
    }
  v.nCouleurs = int(couleurs.size());
  std::free(r);
  return v;
}

struct TMesure {
  // Milliseconds from the spawn to each stage; -1 means the stage was never seen.
  double nMontree = -1, nPeinte = -1, nVignettes = -1, nFin = -1;
};

// One start of cProgramme (copied into a folder of its own beside fresh
// settings) on cDossier.
TMesure UnDemarrage(const QString& cProgramme, const QString& cDossier)
{
  TMesure m;
  QTemporaryDir tmp;
  const QString cProg = tmp.path() + QStringLiteral("/LV");
  // A hard link is tried first and a copy if it fails. The program runs from tmp, so the settings
  // file written beside it is the one it finds.
  if (::link(QFile::encodeName(cProgramme).constData(), QFile::encodeName(cProg).constData()) != 0 &&
      !QFile::copy(cProgramme, cProg))
    return m;
  // The original's permissions are carried over, so a copy stays executable.
  QFile::setPermissions(cProg, QFile::permissions(cProgramme));
  {
    QFile ini(tmp.path() + QStringLiteral("/LV.ini"));
    if (!ini.open(QIODevice::WriteOnly))
      return m;
    // Sets the main window's place and size to 0, 0 and 1000 x 700, which the grid offsets above
    // rely on. It also sets lSauveVig and lMsgConfQuitAppli to 0.
    ini.write("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=1000\r\nnHeight_Main=700\r\n"
              "lSauveVig=0\r\nlMsgConfQuitAppli=0\r\n");
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return m;
  }
  const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t protocoles = Atome(c, "WM_PROTOCOLS"), fermeture = Atome(c, "WM_DELETE_WINDOW");

  const QByteArray prog = QFile::encodeName(cProg), dossier = QFile::encodeName(cDossier);
  char* args[] = {const_cast<char*>(prog.constData()), const_cast<char*>(dossier.constData()), nullptr};
  // The child inherits QT_QPA_PLATFORM=xcb through environ, so it draws on the X server being
  // watched.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // The clock starts just before the spawn, and every time recorded counts from here.
  const THorloge::time_point debut = THorloge::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, prog.constData(), nullptr, nullptr, args, environ) != 0) {
    xcb_disconnect(c);
    return m;
  }
  int nStatut = 0;
  bool lFini = false;
  // Polls without blocking and records the end time only the first time the child is reaped.
  const auto fini = [&] {
    if (!lFini && waitpid(pid, &nStatut, WNOHANG) == pid) {
      lFini = true;
      m.nFin = MsDepuis(debut, THorloge::now());
    }
    return lFini;
  };
  xcb_window_t w = 0;
  xcb_get_geometry_reply_t* g = nullptr;
  bool lFermee = false;
  while (!fini() && MsDepuis(debut, THorloge::now()) < 120000) {
    if (!w) {
      w = FenetreMontree(c, racine);
      if (w)
        g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
      // Retried every 2 ms until the window is viewable and its geometry is known.
      if (!w || !g) {
        w = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      m.nMontree = MsDepuis(debut, THorloge::now());
    }
    if (!lFermee) {
      // Asked at once: it is taken once the reading is over.
      xcb_client_message_event_t e{};
      e.response_type = XCB_CLIENT_MESSAGE;
      e.format = 32;
      e.window = w;
      e.type = protocoles;
      e.data.data32[0] = fermeture;
      e.data.data32[1] = XCB_CURRENT_TIME;
      // The event goes straight to the window with an empty event mask, and is sent only once,
      // right after the window is found.
      xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
      xcb_flush(c);
      lFermee = true;
    }
    if (m.nVignettes < 0) {
      // Screen grabs run back to back until thumbnails show. After that only the exit is awaited,
      // checked every 5 ms.
      const TVue v = Regarde(c, racine, *g);
      const double t = MsDepuis(debut, THorloge::now());
      // Sixteen distinct colours count as painted; the first grab that shows them sets the time.
      if (m.nPeinte < 0 && v.nCouleurs >= 16)
        m.nPeinte = t;
      if (v.nSaturees >= kPixelsVignette)
        m.nVignettes = t;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // A process still running after 120 s is killed and reaped, and its end time is set to -1, like
  // a stage never seen.
  if (!fini()) {
    std::fprintf(stderr, "%s: still running after 120 s, or the close was lost\n", qPrintable(cProgramme));
    kill(pid, SIGKILL);
    waitpid(pid, &nStatut, 0);
    m.nFin = -1;
  }
  std::free(g);
  xcb_disconnect(c);
  return m;
}

} // namespace

int MesureDemarrage(const QString& cDossier, const QStringList& cProgrammes)
{
  // A folder, at least one program and a DISPLAY are required.
  if (!QFileInfo(cDossier).isDir() || cProgrammes.isEmpty() || !std::getenv("DISPLAY")) {
    std::fprintf(stderr, "under xvfb-run: --start-window FOLDER [PROGRAM...]\n");
    return 1;
  }
  // Counts every plain file in the folder, not only images, and no sub-folders.
  const int nImages = int(QDir(cDossier).entryList(QDir::Files).size());
  // One list of runs per program, in the same order as cProgrammes.
  std::vector<std::vector<TMesure>> mesures(size_t(cProgrammes.size()));
  // The programs in turns, so that a change of the machine's load falls on
  // each alike.
  for (int i = 0; i < kEssais; ++i)
    for (qsizetype k = 0; k < cProgrammes.size(); ++k)
      mesures[size_t(k)].push_back(UnDemarrage(cProgrammes[k], QDir(cDossier).absolutePath() + u'/'));
  std::printf("start on %s (%d files), %d fresh processes each (medians, ms; -1: never seen)\n",
      qPrintable(cDossier), nImages, kEssais);
  for (qsizetype k = 0; k < cProgrammes.size(); ++k) {
    std::vector<double> montree, peinte, vignettes, fin;
    for (const TMesure& m : mesures[size_t(k)]) {
      montree.push_back(m.nMontree);
      peinte.push_back(m.nPeinte);
      vignettes.push_back(m.nVignettes);
      fin.push_back(m.nFin);
    }
    std::printf("  %s\n    window mapped %.0f, painted %.0f, first thumbnails %.0f, reading over (process ended) %.0f\n",
        qPrintable(cProgrammes[k]), Mediane(montree), Mediane(peinte), Mediane(vignettes), Mediane(fin));
  }
  std::fflush(stdout);
  return 0;
}

} // namespace lv::bench
