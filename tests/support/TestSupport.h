#pragma once
// Helpers shared by the tests: temporary folders and the shared test data.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <ostream>
#include <sys/resource.h>

#include "imagefiles/ThumbnailWorkers.h"

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Bytes with their line ends and control characters shown.
inline void PrintTo(const QByteArray& s, std::ostream* os)
{
  *os << '"';
  for (const char c : s) {
    if (c == '\n')
      *os << "\\n";
    else if (c == '\r')
      *os << "\\r";
    else if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\')
      *os << "\\x" << "0123456789abcdef"[(c >> 4) & 0xF] << "0123456789abcdef"[c & 0xF];
    else
      *os << c;
  }
  *os << '"';
}

namespace lv::test {

// A temporary folder removed at the end of the test; Chemin() ends with '/'.
class TDossierTemp {
public:
  TDossierTemp();
  // Removes the folder by its bytes: Qt's removal would leave every name
  // that is not UTF-8 behind.
  ~TDossierTemp();
  bool Valide() const { return dir_.isValid(); }
  QString Chemin() const;
  // Writes a file (creating folders on the way) and returns its full path.
  QString Ecrit(const QString& cRelatif, const QByteArray& octets) const;
  QString CreeDossier(const QString& cRelatif) const;
  // The same for a relative path given as the file system's own bytes (names
  // that are not UTF-8), made with POSIX calls only; the folders on the way
  // must exist. The result is the path as the program holds it
  // (NomDepuisOctets), a folder's with its '/'.
  QString EcritOctets(const QByteArray& cRelatif, const QByteArray& octets) const;
  QString CreeDossierOctets(const QByteArray& cRelatif) const;
  // Chemin() as bytes.
  QByteArray CheminOctets() const;

private:
  QTemporaryDir dir_;
};

// The shared test data folder ("../shared/testdata" from the project root, or
// the folder named by LV_DONNEES_PARTAGEES),
// or an empty text when it is absent; tests then skip.
QString DonneesPartagees();

// True when LV_SKIP_MISSING=1: tests that need a tool scripts/lib.sh
// installs may then skip when it is missing (LV_OUTIL_ABSENT).
inline bool AbsencesPermises() { return qgetenv("LV_SKIP_MISSING") == "1"; }

// A tool or file that scripts/lib.sh installs is missing: the test fails,
// since it would otherwise drop out of CI unseen, unless LV_SKIP_MISSING=1
// asks for such tests to be skipped on purpose (a developer's machine).
#define LV_OUTIL_ABSENT(cause)                                                                   \
  do {                                                                                           \
    if (::lv::test::AbsencesPermises())                                                          \
      GTEST_SKIP() << cause << " (LV_SKIP_MISSING=1)";                                           \
    else                                                                                         \
      FAIL() << cause << ": scripts/lib.sh installs it (LV_SKIP_MISSING=1 skips this on purpose)"; \
  } while (0)

QByteArray LitFichier(const QString& cChemin);

// Runs the main thread's events until fait() holds or nAttenteMs have
// passed; the last answer of fait(). A bound on waiting for another process
// or the event loop, not a measure of speed.
template <class F>
bool AttendsQue(F fait, int nAttenteMs = 20000)
{
  QElapsedTimer t;
  t.start();
  while (!fait() && t.elapsed() < nAttenteMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5); // what is awaited may be another process's work
  }
  return fait();
}
// Whether a path given as bytes names a regular file or a folder, asked of
// the system with those bytes; the bytes of a regular file, empty otherwise.
bool FichierOctetsExiste(const QByteArray& chemin);
bool DossierOctetsExiste(const QByteArray& chemin);
QByteArray LitFichierOctets(const QByteArray& chemin);
// The number of workers of the folder readings for the life of the object.
struct TOuvriers {
  explicit TOuvriers(int n) { FixeNbOuvriersVignettes(n); }
  ~TOuvriers() { FixeNbOuvriersVignettes(0); }
  TOuvriers(const TOuvriers&) = delete;
  TOuvriers& operator=(const TOuvriers&) = delete;
};

// Sets a file's modification time nSecondes before now (after it when
// negative); its status-change time becomes now, as any change makes it.
bool FixeDateModif(const QString& cChemin, int nSecondes);

// While it lives, this process may write no regular file past nOctets
// bytes, and SIGXFSZ is ignored, so such a write fails as on a full disk
// (EFBIG) instead of killing the process: a full disk without the
// superuser. Only the soft limit moves, so it is put back without rights.
class TLimiteTailleFichiers {
public:
  explicit TLimiteTailleFichiers(rlim_t nOctets)
  {
    ancienSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    lPosee_ = ::getrlimit(RLIMIT_FSIZE, &ancienne_) == 0;
    rlimit r = ancienne_;
    r.rlim_cur = nOctets;
    lPosee_ = lPosee_ && ::setrlimit(RLIMIT_FSIZE, &r) == 0;
  }
  ~TLimiteTailleFichiers()
  {
    if (lPosee_)
      ::setrlimit(RLIMIT_FSIZE, &ancienne_);
    std::signal(SIGXFSZ, ancienSignal_);
  }
  TLimiteTailleFichiers(const TLimiteTailleFichiers&) = delete;
  TLimiteTailleFichiers& operator=(const TLimiteTailleFichiers&) = delete;
  bool Posee() const { return lPosee_; }

private:
  rlimit ancienne_ {};
  bool lPosee_ = false;
  void (*ancienSignal_)(int) = SIG_DFL;
};

} // namespace lv::test
