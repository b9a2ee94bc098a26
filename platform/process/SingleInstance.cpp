#include "platform/process/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ProgramFiles.h"

namespace lv {

namespace {

QString g_dossierExecution;
QString g_dossierVerrous;
QString g_baseExecution;
QString g_baseTemporaire;

// A request: the path's length in 4 bytes, most significant first, then the
// path's bytes. The answer: one byte, sent once the request was handled.
constexpr char kReponse = 1;
// How often the first copy checks that it still listens.
constexpr int kSurveillanceMs = 1000;
// Files taken one after the other for one lock at one start, at most.
constexpr int kEssaisVerrou = 64;

// A folder that this user owns and no one else may enter.
bool EstDossierPrive(const QByteArray& d)
{
  struct stat st {};
  if (::lstat(d.constData(), &st) != 0)
    return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The same, created if missing.
bool DossierPrive(const QString& cDossier)
{
  const QByteArray d = OctetsDuNom(cDossier);
  if (::mkdir(d.constData(), 0700) != 0 && errno != EEXIST)
    return false;
  return EstDossierPrive(d);
}

// A path that a socket address can hold, with its terminating zero.
bool TientDansAdresse(const QString& cChemin)
{
  return OctetsDuNom(cChemin).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

// Where the first copy listens: in the instance folder; when that path is
// too long for a socket address (a deep runtime or temporary folder), or
// there is no instance folder, in a short one of /tmp under the same rule.
QString CheminSocket(const QString& cDossier, const QString& cNom)
{
  // The path is recorded as one line.
  if (!cDossier.isEmpty() && !cDossier.contains(QLatin1Char('\n')) && TientDansAdresse(cDossier + cNom))
    return cDossier + cNom;
  const QString cCourt = QStringLiteral("/tmp/lorvane-%1").arg(::getuid());
  if (!DossierPrive(cCourt))
    return {};
  return cCourt + QLatin1Char('/') + cNom;
}

// Where a first copy of the same settings file would listen, without its
// record to say so (it could not write it: a full disk, a file-size
// limit): in this start's instance folder, in the short folder of /tmp, in
// the temporary folder's and in the usual runtime folder's. Nothing is
// created here.
QStringList SocketsConnus(const QString& cDossier, const QString& cNom)
{
  const QString cUid = QString::number(::getuid());
  QStringList l;
  for (const QString& d : {cDossier, QStringLiteral("/tmp/lorvane-") + cUid + QLatin1Char('/'),
           AvecSeparateur(QDir::tempPath()) + QStringLiteral("lorvane-") + cUid + QLatin1Char('/'),
           QStringLiteral("/run/user/") + cUid + QStringLiteral("/lorvane/")}) {
    if (!d.isEmpty() && !l.contains(d + cNom))
      l.append(d + cNom);
  }
  return l;
}

// What a later copy may connect to: a socket path in a folder of this
// user's only, so that nobody else's listener learns the folders handed.
bool SocketAtteignable(const QString& cSocket)
{
  if (!cSocket.startsWith(QLatin1Char('/')) || !TientDansAdresse(cSocket))
    return false;
  return EstDossierPrive(OctetsDuNom(cSocket.left(std::max<qsizetype>(cSocket.lastIndexOf(QLatin1Char('/')), 1))));
}

// The settings file as its links resolve (a link to a drive not mounted
// names the same file as once it is), its folder as a real path; as it is
// written when it names no file.
QString FichierReel(const QString& cFichier)
{
  const QString c = CibleDesLiens(cFichier);
  return c.isEmpty() ? cFichier : c;
}

// A lock file of this user's that nobody else may write (it tells later
// copies where to connect); -1 when none can be had at that path.
int OuvreVerrou(const QByteArray& v)
{
  const int fd = ::open(v.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 022) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the path still names the file open as fd: the holder of a lock
// removes its file as it ends, and a copy that was waiting then holds the
// lock of a file nobody else will open.
bool EstLeFichier(int fd, const QByteArray& v)
{
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(v.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock file's record of the first copy: empty while it starts, the
// socket's path and a line break while it listens, a lone line break once it
// has stopped listening to end. Written by the lock's holder only; a record
// caught half-written has no line break yet and reads as "starting".
enum class TEtatPremiere { Demarre, Ecoute, Termine };

struct TEnregistrement {
  TEtatPremiere etat = TEtatPremiere::Demarre;
  QString cSocket;
};

TEnregistrement LitEnregistrement(int fd)
{
  char b[512];
  ssize_t n;
  do {
    n = ::pread(fd, b, sizeof b, 0);
  } while (n < 0 && errno == EINTR);
  const char* fin = n > 0 ? static_cast<const char*>(std::memchr(b, '\n', size_t(n))) : nullptr;
  if (!fin)
    return {};
  if (fin == b)
    return {TEtatPremiere::Termine, {}};
  return {TEtatPremiere::Ecoute, NomDepuisOctets(QByteArray(b, qsizetype(fin - b)))};
}

// Sends the request and waits for the answer, as long as the first copy
// takes to handle it (it may be reading a large folder). False when no
// connection could be made, or when it closed before the answer (the first
// copy is ending).
bool Envoie(const QString& cSocket, const QByteArray& demande)
{
  QLocalSocket s;
  s.connectToServer(cSocket);
  if (!s.waitForConnected(1000))
    return false;
  s.write(demande);
  if (!s.waitForBytesWritten(5000))
    return false;
  while (s.bytesAvailable() < 1) {
    if (s.state() != QLocalSocket::ConnectedState || !s.waitForReadyRead(-1))
      return s.bytesAvailable() >= 1;
  }
  return true;
}

bool DossierUtilisable(const QString& cDossier)
{
  if (cDossier.isEmpty() || !QDir::isAbsolutePath(cDossier))
    return false;
  struct stat st {};
  const QByteArray d = OctetsDuNom(cDossier);
  return ::stat(d.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

QByteArray Entete(quint32 n)
{
  QByteArray e(4, '\0');
  e[0] = char((n >> 24) & 0xFF);
  e[1] = char((n >> 16) & 0xFF);
  e[2] = char((n >> 8) & 0xFF);
  e[3] = char(n & 0xFF);
  return e;
}

// Which settings file: the first 16 hexadecimal digits of the SHA-1 of its
// real path.
QByteArray CleFichier(const QString& cFichierIni)
{
  const QString cReel = cFichierIni.isEmpty() ? QString() : FichierReel(cFichierIni);
  return QCryptographicHash::hash(OctetsDuNom(cReel), QCryptographicHash::Sha1).toHex().left(16);
}

quint32 LitEntete(const QByteArray& b)
{
  return (quint32(uchar(b[0])) << 24) | (quint32(uchar(b[1])) << 16) | (quint32(uchar(b[2])) << 8) | quint32(uchar(b[3]));
}

} // namespace

void DefinitDossierExecution(const QString& cDossierExecution) { g_dossierExecution = cDossierExecution; }

QString DossierInstance()
{
  QString base = g_dossierExecution;
  if (base.isEmpty())
    base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString cDossier;
  if (DossierUtilisable(base))
    cDossier = AvecSeparateur(base) + QStringLiteral("lorvane");
  else
    cDossier = AvecSeparateur(QDir::tempPath()) + QStringLiteral("lorvane-%1").arg(::getuid());
  return DossierPrive(cDossier) ? cDossier + QLatin1Char('/') : QString();
}

void DefinitDossierVerrous(const QString& cDossierVerrous) { g_dossierVerrous = cDossierVerrous; }

void DefinitBasesVerrous(const QString& cBaseExecution, const QString& cBaseTemporaire)
{
  g_baseExecution = cBaseExecution;
  g_baseTemporaire = cBaseTemporaire;
}

QStringList DossiersVerrous()
{
  if (!g_dossierVerrous.isEmpty()) {
    const QString cDossier = AvecSeparateur(g_dossierVerrous) + QStringLiteral("lorvane");
    if (DossierUtilisable(g_dossierVerrous) && DossierPrive(cDossier))
      return {cDossier + QLatin1Char('/')};
    return {};
  }
  // Not the runtime folder the environment names: a start without
  // XDG_RUNTIME_DIR (su, ssh, cron) must meet the copy the desktop started.
  // Always in one order, so that of two starts the one that finds a lock
  // taken finds it before, or instead of, one the other wants. The
  // system's runtime folder first: no cleaner of temporary folders reaches
  // it, and while it stands a start meets the running copy there before it
  // has taken anything.
  const QString cUid = QString::number(::getuid());
  QStringList l;
  const QString cSysteme = AvecSeparateur(g_baseExecution.isEmpty() ? QStringLiteral("/run/user") : g_baseExecution) + cUid;
  if (EstDossierPrive(OctetsDuNom(cSysteme)) && DossierPrive(cSysteme + QStringLiteral("/lorvane")))
    l.append(cSysteme + QStringLiteral("/lorvane/"));
  const QString cCourt = AvecSeparateur(g_baseTemporaire.isEmpty() ? QStringLiteral("/tmp") : g_baseTemporaire)
      + QStringLiteral("lorvane-") + cUid;
  if (DossierPrive(cCourt))
    l.append(cCourt + QLatin1Char('/'));
  if (l.isEmpty()) {
    const QString cInstance = DossierInstance();
    if (!cInstance.isEmpty())
      l.append(cInstance);
  }
  return l;
}

QString CheminVerrou(const QString& cFichierIni, const QString& cDossierVerrous)
{
  if (cDossierVerrous.isEmpty())
    return {};
  // Keyed by the file as its links resolve: every way of reaching one
  // LV.ini meets at one lock.
  return cDossierVerrous + QStringLiteral("lv-%1.lock").arg(QString::fromLatin1(CleFichier(cFichierIni)));
}

bool CheminDossierRecevable(const QString& cChemin)
{
  if (!cChemin.startsWith(QLatin1Char('/')) || !cChemin.endsWith(QLatin1Char('/')))
    return false;
  if (cChemin.size() > 1 && cChemin.endsWith(QStringLiteral("//")))
    return false;
  if (cChemin.contains(QChar(0)) || OctetsDuNom(cChemin).size() > nLongMaxCheminTransmis)
    return false;
  return EstDossier(cChemin);
}

QString CheminATransmettre(const QString& cArgument)
{
  if (cArgument.isEmpty() || cArgument.contains(QChar(0)))
    return {};
  const QString abs = CheminAbsolu(cArgument);
  if (!EstDossier(abs))
    return {};
  const QString c = AvecSeparateur(abs);
  return OctetsDuNom(c).size() > nLongMaxCheminTransmis ? QString() : c;
}

TInstanceUnique::TInstanceUnique(const QString& cFichierIni, const QString& cDossier, const QStringList& cDossiersVerrous)
    : cDossier_(cDossier)
{
  // One socket name per LV.ini keeps first copies of different settings
  // files apart.
  cNomSocket_ = QStringLiteral("lv-%1.socket").arg(QString::fromLatin1(CleFichier(cFichierIni)));
  for (const QString& d : cDossiersVerrous) {
    const QByteArray c = OctetsDuNom(CheminVerrou(cFichierIni, d));
    if (!c.isEmpty() && std::none_of(verrous_.begin(), verrous_.end(), [&c](const TVerrou& v) { return v.cChemin == c; }))
      verrous_.push_back({c, -1});
  }
  // The kernel drops the locks when the process ends, however it ends: a
  // crashed first copy never keeps later copies from starting.
  switch (PrendVerrous()) {
  case TPrise::Prises:
    Enregistre({});
    break;
  case TPrise::Occupee:
    lPremiere_ = false;
    break;
  case TPrise::Aucune:
    break;
  }
}

TInstanceUnique::~TInstanceUnique()
{
  delete surveillance_;
  QLocalServer* s = serveur_;
  serveur_ = nullptr;
  delete s;
  for (TVerrou& v : verrous_) {
    if (v.fd < 0)
      continue;
    // Removed while still held, and only while it is the file at its path:
    // a copy waiting for it finds it gone once it has it, and opens the one
    // its path names then.
    if (lPremiere_ && EstLeFichier(v.fd, v.cChemin))
      ::unlink(v.cChemin.constData());
    ::close(v.fd);
    v.fd = -1;
  }
}

TInstanceUnique::TPrise TInstanceUnique::PrendVerrous()
{
  bool lPrise = false;
  for (size_t i = 0; i < verrous_.size(); ++i) {
    TVerrou& v = verrous_[i];
    if (v.fd < 0)
      v.fd = OuvreVerrou(v.cChemin);
    // Each new try follows a holder that ended and removed its file: a few
    // are all that copies started at one moment need.
    for (int nEssai = 0; v.fd >= 0; ++nEssai) {
      int r;
      do {
        r = ::flock(v.fd, LOCK_EX | LOCK_NB);
      } while (r != 0 && errno == EINTR);
      if (r != 0 && errno == EWOULDBLOCK) {
        // Another copy holds it: the locks taken before it go back as they
        // go at their holder's end (a start waiting on one of them takes
        // the next file at its path), and its record says where that copy
        // listens.
        for (size_t j = 0; j < verrous_.size(); ++j) {
          TVerrou& w = verrous_[j];
          if (j == i || w.fd < 0)
            continue;
          if (j < i && EstLeFichier(w.fd, w.cChemin))
            ::unlink(w.cChemin.constData());
          ::close(w.fd);
          w.fd = -1;
        }
        iOccupe_ = qsizetype(i);
        return TPrise::Occupee;
      }
      if (r == 0 && EstLeFichier(v.fd, v.cChemin)) {
        lPrise = true;
        break;
      }
      // The holder's file, removed as it ended; or no lock to be had on it
      // at all: the file its path names now, if any.
      ::close(v.fd);
      v.fd = r == 0 && nEssai + 1 < kEssaisVerrou ? OuvreVerrou(v.cChemin) : -1;
    }
  }
  iOccupe_ = -1;
  return lPrise ? TPrise::Prises : TPrise::Aucune;
}

void TInstanceUnique::Enregistre(const QByteArray& cLigne)
{
  // Written over the old record, then cut to length: "ending" replaces a
  // path in one byte, and a reader that catches a path half-written only
  // tries again. A record that cannot be written (a full disk, a file-size
  // limit) is emptied, which needs no room: it then reads as "starting", and
  // later copies look for the socket where it is known to be.
  for (const TVerrou& v : verrous_) {
    if (v.fd < 0)
      continue;
    const bool lEcrit = ::pwrite(v.fd, cLigne.constData(), size_t(cLigne.size()), 0) == ssize_t(cLigne.size());
    [[maybe_unused]] const int r = ::ftruncate(v.fd, lEcrit ? off_t(cLigne.size()) : 0);
  }
}

bool TInstanceUnique::Ecoute()
{
  if (!lPremiere_ || std::none_of(verrous_.begin(), verrous_.end(), [](const TVerrou& v) { return v.fd >= 0; }))
    return false;
  if (!lEcoute_) {
    lEcoute_ = true;
    surveillance_ = new QTimer(this);
    connect(surveillance_, &QTimer::timeout, this, &TInstanceUnique::Surveille);
    surveillance_->start(kSurveillanceMs);
  }
  return (serveur_ && serveur_->isListening()) || OuvreServeur();
}

bool TInstanceUnique::OuvreServeur()
{
  const QString cSocket = CheminSocket(cDossier_, cNomSocket_);
  if (cSocket.isEmpty())
    return false;
  if (!serveur_) {
    serveur_ = new QLocalServer(this);
    serveur_->setSocketOptions(QLocalServer::UserAccessOption);
    // While nConnexionsMax connections are being handled, the next ones
    // wait in the system's queue rather than as descriptors of ours (Qt
    // still accepts up to three ahead).
    serveur_->setMaxPendingConnections(1);
    connect(serveur_, &QLocalServer::newConnection, this, &TInstanceUnique::NouvelleConnexion);
  }
  // Holding the lock, we know any socket file left there is a dead copy's.
  QLocalServer::removeServer(cSocket);
  if (!serveur_->listen(cSocket))
    return false;
  Enregistre(OctetsDuNom(cSocket) + '\n');
  return true;
}

void TInstanceUnique::Surveille()
{
  // Qt closes the socket for good, and says nothing, when accepting a
  // connection fails (a process out of file descriptors).
  if (lEcoute_ && !(serveur_ && serveur_->isListening()))
    OuvreServeur();
}

void TInstanceUnique::ArreteEcoute()
{
  if (!lEcoute_)
    return;
  lEcoute_ = false;
  delete surveillance_;
  surveillance_ = nullptr;
  Enregistre(QByteArray(1, '\n'));
  // Requests not answered yet go with the server: their senders see the
  // connection close and wait for the lock instead.
  QLocalServer* s = serveur_;
  serveur_ = nullptr;
  delete s;
}

void TInstanceUnique::NouvelleConnexion()
{
  while (serveur_ && nConnexions_ < nConnexionsMax) {
    QLocalSocket* s = serveur_->nextPendingConnection();
    if (!s)
      return;
    ++nConnexions_;
    connect(s, &QObject::destroyed, this, [this] {
      --nConnexions_;
      QMetaObject::invokeMethod(this, &TInstanceUnique::NouvelleConnexion, Qt::QueuedConnection);
    });
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::readyRead, this, [this, s] { LitDemande(s); });
    QTimer::singleShot(nAttenteDemandeMs, s, [s] {
      if (s->property("lvTraitee").toBool())
        return;
      s->abort();
      s->deleteLater();
    });
    if (s->bytesAvailable() > 0)
      LitDemande(s);
  }
}

void TInstanceUnique::LitDemande(QLocalSocket* s)
{
  if (s->property("lvTraitee").toBool() || s->bytesAvailable() < 4)
    return;
  const quint32 n = LitEntete(s->peek(4));
  QString cChemin;
  if (n <= quint32(nLongMaxCheminTransmis)) {
    if (s->bytesAvailable() < qint64(4 + n))
      return;
    s->read(4);
    cChemin = NomDepuisOctets(s->read(n));
  }
  // A request too long to be a path still brings the window forward.
  s->setProperty("lvTraitee", true);
  emit Demande(cChemin);
  s->write(&kReponse, 1);
  s->flush();
  s->disconnectFromServer();
}

bool TInstanceUnique::Transmet(const QString& cChemin, int nAttenteMs)
{
  if (lPremiere_ || iOccupe_ < 0)
    return false;
  QByteArray octets = OctetsDuNom(cChemin);
  if (octets.size() > nLongMaxCheminTransmis)
    octets.clear();
  const QByteArray demande = Entete(quint32(octets.size())) + octets;
  QElapsedTimer t;
  t.start();
  for (;;) {
    const TEnregistrement e = LitEnregistrement(verrous_[size_t(iOccupe_)].fd);
    if (e.etat == TEtatPremiere::Ecoute && SocketAtteignable(e.cSocket) && Envoie(e.cSocket, demande))
      return true;
    // No record yet: the first copy is starting, or could not write it.
    if (e.etat == TEtatPremiere::Demarre) {
      for (const QString& cSocket : SocketsConnus(cDossier_, cNomSocket_))
        if (SocketAtteignable(cSocket) && Envoie(cSocket, demande))
          return true;
    }
    // The first copy has ended, perhaps before it could answer: this
    // process goes on as the first copy, its folder with it.
    const TPrise p = PrendVerrous();
    if (p == TPrise::Prises) {
      lPremiere_ = true;
      Enregistre({});
      return false;
    }
    // No lock to be had any more: alone, without the hand-over.
    if (p == TPrise::Aucune) {
      lPremiere_ = true;
      return false;
    }
    // A first copy that is ending frees its lock once its settings are
    // saved, however long that takes.
    if (e.etat == TEtatPremiere::Termine)
      t.restart();
    if (t.elapsed() >= nAttenteMs)
      return false;
    QThread::msleep(50);
  }
}

} // namespace lv
