/*
 * Each request checks its input and that the service is running or can be started, builds one
 * method call, and hands it to Envoie, which sends it without blocking and later runs siEchec only
 * when the reply is an error. A true result therefore means only that the call went out, not that
 * the service did anything; siEchec is moved into the reply handler, so it lives until that reply
 * arrives.
 */
#include "platform/desktop/DesktopServices.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/DesktopApplications.h"
#include "platform/files/FileNames.h"

namespace lv {

namespace {

// Running, or known to the bus as a service it starts on the first call.
bool ServiceDisponible(const QDBusConnection& bus, const QString& cNom)
{
  if (!bus.isConnected())
    return false;
  const QDBusConnectionInterface* demon = bus.interface();
  if (!demon)
    return false;
  // A query that fails counts as not running rather than stopping here, so the list of services
  // the bus can start is still asked.
  const QDBusReply<bool> enMarche = demon->isServiceRegistered(cNom);
  if (enMarche.isValid() && enMarche.value())
    return true;
  const QDBusReply<QStringList> aDemarrer = demon->activatableServiceNames();
  return aDemarrer.isValid() && aDemarrer.value().contains(cNom);
}

void Envoie(const QDBusConnection& bus, const QDBusMessage& appel, std::function<void()> siEchec)
{
  // The watcher has no parent: its own finished handler frees it with deleteLater, and with the
  // watcher as the connection's context the handler cannot run after it is gone.
  auto* attente = new QDBusPendingCallWatcher(bus.asyncCall(appel));
  QObject::connect(attente, &QDBusPendingCallWatcher::finished, attente,
                   [siEchec = std::move(siEchec)](QDBusPendingCallWatcher* a) {
                     a->deleteLater();
                     if (a->isError() && siEchec)
                       siEchec();
                   });
}

} // namespace

bool DemandeMontrerDossier(const QDBusConnection& bus, const QString& cDossier, std::function<void()> siEchec)
{
  const QString cUri = UriFichier(cDossier);
  const QString cService = QLatin1String(kServiceGestionnaireFichiers);
  if (cUri.isEmpty() || !ServiceDisponible(bus, cService))
    return false;
  QDBusMessage appel = QDBusMessage::createMethodCall(cService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                      cService, QStringLiteral("ShowFolders"));
  appel << QStringList{cUri} << QString(); // no start-up notification id
  Envoie(bus, appel, std::move(siEchec));
  return true;
}

bool DemandeChoisirAppli(const QDBusConnection& bus, const QString& cFichier, std::function<void()> siEchec)
{
  const QString cService = QLatin1String(kServicePortail);
  if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing) ||
      !ServiceDisponible(bus, cService))
    return false;
  const QByteArray chemin = OctetsDuNom(cFichier);
  // The path goes to open as a C string, so a NUL inside it would cut the name short and name
  // another file than the one asked for.
  if (chemin.isEmpty() || chemin.contains('\0'))
    return false;
  // Non-blocking, so that a FIFO given for a file cannot hold the window.
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return false;
  struct stat st {};
  // The type is checked with fstat on the opened descriptor, so the file that is checked is the
  // same one that gets sent, whatever the path names afterwards.
  const bool lFichier = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const QDBusUnixFileDescriptor descripteur(fd); // holds a copy of its own
  ::close(fd);
  // Once fd is closed, only the copy inside descripteur remains; when making that copy failed,
  // isValid is false and nothing is sent.
  if (!lFichier || !descripteur.isValid())
    return false;
  QDBusMessage appel =
      QDBusMessage::createMethodCall(cService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
  const QVariantMap options{{QStringLiteral("ask"), true}};
  appel << QString() << QVariant::fromValue(descripteur) << options; // no parent window
  Envoie(bus, appel, std::move(siEchec));
  return true;
}

} // namespace lv
