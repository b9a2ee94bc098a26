#pragma once
// Only one copy of the program shows a window for one settings file. The
// first copy holds a lock for its whole life and listens on a local socket;
// a later copy finds the lock taken, hands its folder (or nothing, to bring
// the window to the front) over the socket, waits for the answer and ends.
// Nothing is made beside LV.ini: the folders a user keeps the settings in
// (or links them into) hold files of the user's own.
//
// The locks live in folders of the user's that only this user can reach:
// one in the runtime folder the system makes for the user
// (/run/user/<uid>/lorvane/), and /tmp/lorvane-<uid>/. That runtime folder may come
// (a login session starts) or go while a copy runs, so every start takes
// the lock in each of those folders it finds, always in that order: two
// starts always meet on one lock file at least, and the one that finds a
// lock taken lets go of those it took before it. A lock is keyed by
// LV.ini's real path, and goes when its holder ends. The socket lives in
// the runtime folder the environment names ($XDG_RUNTIME_DIR/lorvane/, else
// the temporary folder's lorvane-<uid>/).
// Two starts may see different runtime folders (one with XDG_RUNTIME_DIR
// set, one without), so the first copy writes the socket's path into its
// lock files, where every later copy of the same LV.ini reads it. A record
// that cannot be written (a full disk) reads as empty, and a later copy then
// looks for the socket where it is known to be.
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace lv {

// The folder of the socket, ending with '/'; created when missing. The empty
// text when no folder reachable by this user only can be had there.
QString DossierInstance();
// Puts the folder in place of the runtime folder's (tests use their own).
void DefinitDossierExecution(const QString& cDossierExecution);

// The folders of the locks, each ending with '/' and created when missing,
// in the order their locks are taken: <runtime base>/<uid>/lorvane/ when the
// user has a runtime folder there (only this user's, closed to others), then
// <temporary base>/lorvane-<uid>/ under the same rule; the instance folder
// when neither can be had, nothing when none at all. The same for every
// start of this user, whatever its environment.
QStringList DossiersVerrous();
// Puts one folder in place of those the locks' folders are made in (tests
// use their own): its lorvane/ folder, under the same rule, is then the only
// one.
void DefinitDossierVerrous(const QString& cDossierVerrous);
// Puts the bases in place of the system's, /run/user for the runtime
// folders and /tmp for the temporary one (tests use their own); an empty
// text keeps the system's.
void DefinitBasesVerrous(const QString& cBaseExecution, const QString& cBaseTemporaire);
// The lock of the settings file cFichierIni in the folder of the locks:
// lv-<key>.lock, <key> the first 16 hexadecimal digits of the SHA-1 of the
// file's path as its links resolve. Empty without a folder.
QString CheminVerrou(const QString& cFichierIni, const QString& cDossierVerrous);

// The longest path handed over, in bytes (the platform's longest path).
inline constexpr int nLongMaxCheminTransmis = 4095;
// Connections to the socket handled at once; later ones wait their turn.
inline constexpr int nConnexionsMax = 16;
// A connection that has not sent its whole request by then is dropped.
inline constexpr int nAttenteDemandeMs = 2000;

// What the first copy accepts from the socket: an absolute path to an
// existing folder, at most nLongMaxCheminTransmis bytes, ending with exactly
// one '/'.
bool CheminDossierRecevable(const QString& cChemin);

// The second copy's argument as it is handed over: made absolute against
// the current folder and canonical, with one trailing '/'; the empty text
// when it names no existing folder or is too long to hand over.
QString CheminATransmettre(const QString& cArgument);

class TInstanceUnique : public QObject {
  Q_OBJECT
public:
  // Takes the locks of the settings file cFichierIni when they are free.
  // cDossier is DossierInstance(), cDossiersVerrous DossiersVerrous(); a
  // lock that cannot be had in one of them (a link, a file of someone
  // else's or that others may write) is left out; without a lock to be had
  // in any, this process is the first copy, without the hand-over.
  TInstanceUnique(const QString& cFichierIni, const QString& cDossier, const QStringList& cDossiersVerrous);
  // The same with the locks in one folder.
  TInstanceUnique(const QString& cFichierIni, const QString& cDossier, const QString& cDossierVerrous)
      : TInstanceUnique(cFichierIni, cDossier, cDossierVerrous.isEmpty() ? QStringList() : QStringList{cDossierVerrous})
  {
  }
  ~TInstanceUnique() override;

  // True when this process is the first copy (it holds the lock, or no
  // hand-over is possible at all).
  bool EstPremiere() const { return lPremiere_; }

  // First copy: starts listening, and listens again whenever the socket
  // fails (a process out of file descriptors). Every request raises Demande
  // with the handed path (the empty text for "come to the front"); the
  // answer goes back once the connected slots have returned.
  bool Ecoute();
  // First copy, before its settings are saved: stops listening for good.
  // A later start then waits for the lock and becomes the first copy.
  void ArreteEcoute();

  // Second copy: hands cChemin over and waits for the first copy's answer.
  // The first copy may still be starting: connecting is retried for up to
  // nAttenteMs while its lock is held; while it is ending, for as long as it
  // takes. When the locks come free meanwhile, this process takes them and
  // is the first copy from then on (EstPremiere). True when the first copy
  // answered.
  bool Transmet(const QString& cChemin, int nAttenteMs = 10000);

signals:
  void Demande(const QString& cChemin);

private:
  // One lock file: its path, and the file open (-1: none).
  struct TVerrou {
    QByteArray cChemin;
    int fd = -1;
  };
  enum class TPrise { Prises, Occupee, Aucune };
  // Takes every lock in order, each on the file its path names: Prises
  // when this process holds them all (those to be had); Occupee when
  // another copy holds one, which is then iOccupe_, the ones before it let
  // go; Aucune when no lock at all can be had.
  TPrise PrendVerrous();
  void Enregistre(const QByteArray& cLigne);
  bool OuvreServeur();
  void Surveille();
  void NouvelleConnexion();
  void LitDemande(QLocalSocket* s);

  QString cDossier_;
  QString cNomSocket_;
  std::vector<TVerrou> verrous_;
  qsizetype iOccupe_ = -1;
  bool lPremiere_ = true;
  bool lEcoute_ = false;
  int nConnexions_ = 0;
  QLocalServer* serveur_ = nullptr;
  QTimer* surveillance_ = nullptr;
};

} // namespace lv
