#include "platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFiles.h"

namespace lv {

namespace {

QString g_dossierExecution;

const char* const kNomVerrou = "lv.lock";
const char* const kNomSocket = "lv.socket";

// A request: the path's length in 4 bytes, most significant first, then the
// path's bytes. The answer: one byte, sent once the request was handled.
constexpr char kReponse = 1;
// A client that connects and then says nothing is dropped after this long.
constexpr int kAttenteDemandeMs = 5000;

// A folder that this user owns and no one else may enter; created if missing.
bool DossierPrive(const QString& cDossier)
{
  const QByteArray d = QFile::encodeName(cDossier);
  if (::mkdir(d.constData(), 0700) != 0 && errno != EEXIST)
    return false;
  struct stat st {};
  if (::lstat(d.constData(), &st) != 0)
    return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool DossierUtilisable(const QString& cDossier)
{
  if (cDossier.isEmpty() || !QDir::isAbsolutePath(cDossier))
    return false;
  struct stat st {};
  const QByteArray d = QFile::encodeName(cDossier);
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

TInstanceUnique::TInstanceUnique(const QString& cDossier) : cDossier_(cDossier)
{
  if (cDossier_.isEmpty())
    return;
  const QByteArray v = QFile::encodeName(cDossier_ + QLatin1String(kNomVerrou));
  fdVerrou_ = ::open(v.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fdVerrou_ < 0)
    return;
  // The kernel drops the lock when the process ends, however it ends: a
  // crashed first copy never keeps later copies from starting.
  int r;
  do {
    r = ::flock(fdVerrou_, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0 && errno == EWOULDBLOCK)
    lPremiere_ = false;
}

TInstanceUnique::~TInstanceUnique()
{
  if (serveur_)
    serveur_->close();
  if (fdVerrou_ >= 0)
    ::close(fdVerrou_);
}

bool TInstanceUnique::Ecoute()
{
  if (!lPremiere_ || fdVerrou_ < 0 || serveur_)
    return serveur_ != nullptr;
  const QString cSocket = cDossier_ + QLatin1String(kNomSocket);
  // Holding the lock, we know any socket file left there is a dead copy's.
  QLocalServer::removeServer(cSocket);
  serveur_ = new QLocalServer(this);
  serveur_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!serveur_->listen(cSocket)) {
    delete serveur_;
    serveur_ = nullptr;
    return false;
  }
  connect(serveur_, &QLocalServer::newConnection, this, &TInstanceUnique::NouvelleConnexion);
  return true;
}

void TInstanceUnique::NouvelleConnexion()
{
  while (QLocalSocket* s = serveur_->nextPendingConnection()) {
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::readyRead, this, [this, s] { LitDemande(s); });
    QTimer::singleShot(kAttenteDemandeMs, s, [s] { s->abort(); });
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
  if (lPremiere_ || cDossier_.isEmpty())
    return false;
  const QString cSocket = cDossier_ + QLatin1String(kNomSocket);
  QElapsedTimer t;
  t.start();
  QLocalSocket s;
  for (;;) {
    s.connectToServer(cSocket);
    if (s.waitForConnected(1000))
      break;
    s.abort();
    if (t.elapsed() >= nAttenteMs)
      return false;
    QThread::msleep(50);
  }
  QByteArray octets = OctetsDuNom(cChemin);
  if (octets.size() > nLongMaxCheminTransmis)
    octets.clear();
  s.write(Entete(quint32(octets.size())) + octets);
  if (!s.waitForBytesWritten(5000))
    return false;
  // As long as the first copy takes to handle it (it may be reading a large
  // folder); a first copy that ends closes the connection.
  while (s.bytesAvailable() < 1) {
    if (s.state() != QLocalSocket::ConnectedState || !s.waitForReadyRead(-1))
      return s.bytesAvailable() >= 1;
  }
  return true;
}

} // namespace lv
