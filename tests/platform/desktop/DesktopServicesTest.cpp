// The file manager and the portal on a session bus of the test's own
// (dbus-daemon with a configuration made here), served by fakes in this
// process; skipped where dbus-daemon is not installed.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/desktop/DesktopApplications.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/files/FileNames.h"

using namespace lv;
using lv::test::AttendsQue;
using lv::test::TDossierTemp;

namespace {

// A fake file manager that keeps every URI list it is sent; when lRefuse is set it answers the
// call with a D-Bus error, which DemandeMontrerDossier's caller sees as a cue for the fall-back.
// The QDBusContext base is what lets a slot send that error reply.
class TGestionnaireFactice : public QObject, protected QDBusContext {
  Q_OBJECT
public:
  QStringList uris;
  bool lRefuse = false;

public slots:
  // The URIs are appended before any error is sent, so a refused call still shows up in uris.
  void ShowFolders(const QStringList& u, const QString& /*startupId*/)
  {
    uris += u;
    if (lRefuse)
      sendErrorReply(QDBusError::Failed, QStringLiteral("refusé"));
  }
};

// A fake OpenURI portal that counts its calls and keeps the parent window, the options and the
// path that the file descriptor it was handed really opens.
class TPortailFactice : public QObject {
  Q_OBJECT
public:
  int nAppels = 0;
  QString cParent;
  QVariantMap options;
  QByteArray cible; // what the descriptor it was given leads to

public slots:
  // The target is found through the descriptor's /proc/self/fd link, so the test checks the file
  // the client actually opened, not a name it passed along. The request path returned is fixed,
  // and nothing in these tests follows it.
  QDBusObjectPath OpenFile(const QString& parent, const QDBusUnixFileDescriptor& fd, const QVariantMap& o)
  {
    ++nAppels;
    cParent = parent;
    options = o;
    char lien[PATH_MAX];
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd.fileDescriptor());
    // readlink writes no terminating NUL, so only its n bytes are kept; a failure (-1) or an empty
    // link leaves cible empty.
    const ssize_t n = ::readlink(proc.constData(), lien, sizeof lien);
    cible = n > 0 ? QByteArray(lien, int(n)) : QByteArray();
    return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1/lv"));
  }
};

// Each test gets its own dbus-daemon and two connections to it: service_ exports the fakes under
// well-known names, and client_ makes the calls under test.
class ServicesBureau : public ::testing::Test {
protected:
  void SetUp() override
  {
    const QString demon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (demon.isEmpty())
      LV_OUTIL_ABSENT("dbus-daemon is not installed");
    ASSERT_TRUE(t_.Valide());
    // The bus listens on a socket in the temporary folder, and its default policy allows any send,
    // any receive and any name ownership, so the fakes can claim the names that the code under
    // test calls.
    const QString conf = t_.Ecrit(QStringLiteral("bus.conf"),
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" + t_.Chemin().toUtf8() + "</listen>"
        "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n");
    demon_.setProcessChannelMode(QProcess::SeparateChannels);
    // --nofork keeps the daemon as this QProcess's own child, so terminate() reaches it;
    // --print-address=1 writes the bus address on standard output, which is read just below.
    demon_.start(demon, {QStringLiteral("--config-file=") + conf, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(demon_.waitForStarted(10000));
    // The wait also ends if the daemon exits; readLine then gives an empty address and the next
    // assertion fails.
    ASSERT_TRUE(AttendsQue([&] { return demon_.canReadLine() || demon_.state() != QProcess::Running; }));
    const QString adresse = QString::fromUtf8(demon_.readLine().trimmed());
    ASSERT_FALSE(adresse.isEmpty());
    // Two connections with different names give two unique bus names, so the client's calls go
    // through the daemon to another peer rather than back to itself.
    service_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(adresse, QStringLiteral("lv-service")));
    client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(adresse, QStringLiteral("lv-client")));
    ASSERT_TRUE(service_->isConnected());
    ASSERT_TRUE(client_->isConnected());
  }

  void TearDown() override
  {
    service_.reset();
    client_.reset();
    // Resetting the pointers is not enough: Qt keeps named connections until disconnectFromBus is
    // called, and the next test reuses the same names.
    QDBusConnection::disconnectFromBus(QStringLiteral("lv-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("lv-client"));
    if (demon_.state() != QProcess::NotRunning) {
      demon_.terminate();
      demon_.waitForFinished(10000);
    }
    // Newest first, so files made inside a folder are removed before the folder; remove fails on a
    // folder that is not empty.
    for (auto c = faits_.rbegin(); c != faits_.rend(); ++c)
      ::remove(c->constData());
  }

  // An ASSERT in this helper returns only from the helper, so a test that calls it carries on even
  // after a failed registration.
  void Sert(QObject* objet, const char* chemin, const char* interface, const char* nom)
  {
    ASSERT_TRUE(service_->registerObject(QLatin1String(chemin), QLatin1String(interface), objet,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service_->registerService(QLatin1String(nom)));
  }
  void SertGestionnaire()
  {
    Sert(&gestionnaire_, "/org/freedesktop/FileManager1", kServiceGestionnaireFichiers, kServiceGestionnaireFichiers);
  }
  void SertPortail()
  {
    Sert(&portail_, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.OpenURI", kServicePortail);
  }

  // A folder or file under a name that is not UTF-8.
  QByteArray Fait(const QByteArray& nom, bool lDossier)
  {
    // The temporary folder's bytes and the raw name are joined, so mkdir and open get the bytes
    // unchanged.
    const QByteArray chemin = OctetsDuNom(t_.Chemin()) + nom;
    if (lDossier)
      EXPECT_EQ(::mkdir(chemin.constData(), 0755), 0);
    else
      EXPECT_EQ(::close(::open(chemin.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)), 0);
    faits_.push_back(chemin);
    return chemin;
  }

  TDossierTemp t_;
  QProcess demon_;
  std::unique_ptr<QDBusConnection> service_, client_;
  TGestionnaireFactice gestionnaire_;
  TPortailFactice portail_;
  std::vector<QByteArray> faits_;
};

} // namespace

// Each byte outside the safe set is percent-encoded on its own: a space becomes %20 and '%'
// becomes %25, and the raw byte 0xE9 becomes %E9 with no re-encoding. A relative path or an empty
// one gives no URI.
TEST(UriFichier, MadeFromThePathsBytes)
{
  const struct {
    QByteArray chemin;
    const char* uri;
  } cas[] = {
      {"/photos/2004/", "file:///photos/2004/"},
      {"/a b/c%d#e?.jpg", "file:///a%20b/c%25d%23e%3F.jpg"},
      {"/caf\xC3\xA9/", "file:///caf%C3%A9/"},
      {"/caf\xE9/", "file:///caf%E9/"},  // not UTF-8: the byte itself
      {"photos/", ""},                   // relative
      {"", ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(UriFichier(NomDepuisOctets(c.chemin)), QLatin1String(c.uri)) << c.chemin.toStdString();
  // A path with an embedded NUL character gives no URI.
  EXPECT_TRUE(UriFichier(QStringLiteral("/a") + QChar(0) + QStringLiteral("b/")).isEmpty());
}

TEST_F(ServicesBureau, TheFileManagerIsAskedToShowTheFolder)
{
  SertGestionnaire();
  // The '/' is added after Fait, so faits_ keeps the path without it.
  const QByteArray d = Fait("caf\xE9 $(touch x)", true) + "/";
  bool lRepli = false;
  EXPECT_TRUE(DemandeMontrerDossier(*client_, NomDepuisOctets(d), [&] { lRepli = true; }));
  ASSERT_TRUE(AttendsQue([&] { return !gestionnaire_.uris.isEmpty(); }));
  ASSERT_EQ(gestionnaire_.uris.size(), 1);
  const QString uri = gestionnaire_.uris.front();
  EXPECT_TRUE(uri.startsWith(QLatin1String("file:///")));
  EXPECT_EQ(QByteArray::fromPercentEncoding(uri.mid(7).toLatin1()), d);
  // Let the answer come back: it holds no error, so no fall-back.
  AttendsQue([] { return false; }, 300);
  EXPECT_FALSE(lRepli);
}

TEST_F(ServicesBureau, AFileManagerThatAnswersWithAnErrorLeadsToTheFallBack)
{
  gestionnaire_.lRefuse = true;
  SertGestionnaire();
  bool lRepli = false;
  EXPECT_TRUE(DemandeMontrerDossier(*client_, t_.Chemin(), [&] { lRepli = true; }));
  EXPECT_TRUE(AttendsQue([&] { return lRepli; }));
}

TEST_F(ServicesBureau, WithoutTheServiceNothingIsSent)
{
  bool lRepli = false;
  const QByteArray f = Fait("image.jpg", false);
  // No name is owned on the bus yet, so both calls return false at once.
  EXPECT_FALSE(DemandeMontrerDossier(*client_, t_.Chemin(), [&] { lRepli = true; }));
  EXPECT_FALSE(DemandeChoisirAppli(*client_, NomDepuisOctets(f), [&] { lRepli = true; }));
  // A connection made under a name that was never connected is not connected, so it sends nothing
  // even though the services are now served.
  const QDBusConnection absent(QStringLiteral("lv-jamais-connecte"));
  SertGestionnaire();
  SertPortail();
  EXPECT_FALSE(DemandeMontrerDossier(absent, t_.Chemin(), [&] { lRepli = true; }));
  EXPECT_FALSE(DemandeChoisirAppli(absent, NomDepuisOctets(f), [&] { lRepli = true; }));
  // A relative folder has no URI.
  EXPECT_FALSE(DemandeMontrerDossier(*client_, QStringLiteral("photos/"), [&] { lRepli = true; }));
  // The predicate is never true, so this waits the whole 300 while events run, long enough for any
  // stray call or reply to arrive.
  AttendsQue([] { return false; }, 300);
  EXPECT_TRUE(gestionnaire_.uris.isEmpty());
  EXPECT_EQ(portail_.nAppels, 0);
  EXPECT_FALSE(lRepli);
}

TEST_F(ServicesBureau, ThePortalIsGivenTheFileAndAskedToLetTheUserChoose)
{
  SertPortail();
  const QByteArray f = Fait("caf\xE9 \"b\".jpg", false);
  bool lRepli = false;
  EXPECT_TRUE(DemandeChoisirAppli(*client_, NomDepuisOctets(f), [&] { lRepli = true; }));
  ASSERT_TRUE(AttendsQue([&] { return portail_.nAppels > 0; }));
  EXPECT_EQ(portail_.nAppels, 1);
  // The portal received a descriptor on exactly this file's bytes, quotes and Latin-1 byte
  // included.
  EXPECT_EQ(portail_.cible, f);
  EXPECT_EQ(portail_.options.value(QStringLiteral("ask")), QVariant(true));
  EXPECT_TRUE(portail_.cParent.isEmpty());
  AttendsQue([] { return false; }, 300);
  EXPECT_FALSE(lRepli);
}

TEST_F(ServicesBureau, ThePortalIsOnlyGivenRegularFiles)
{
  SertPortail();
  const QByteArray d = Fait("dossier", true);
  const QByteArray fifo = OctetsDuNom(t_.Chemin()) + "tube.jpg";
  ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
  faits_.push_back(fifo);
  // A folder, a FIFO and a missing file are each refused before any call is made; the empty
  // fall-back is never needed.
  for (const QByteArray& c : {d, fifo, OctetsDuNom(t_.Chemin()) + "absent.jpg"})
    EXPECT_FALSE(DemandeChoisirAppli(*client_, NomDepuisOctets(c), {})) << c.toStdString();
  AttendsQue([] { return false; }, 300);
  EXPECT_EQ(portail_.nAppels, 0);
}

#include "DesktopServicesTest.moc"
