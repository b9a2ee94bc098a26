#pragma once
// Only one copy of the program shows a window for one settings file. The
// first copy holds a lock for its whole life and listens on a local socket;
// a later copy finds the lock taken, hands its folder (or nothing, to bring
// the window to the front) over the socket, waits for the answer and ends.
// Nothing is made beside LV.ini: the folders a user keeps the settings in
// (or links them into) hold files of the user's own.
//
// The lock lives in a folder of the user's runtime folder that only this
// user can reach, the one the system makes for the user (/run/user/<uid>/,
// else /tmp/lorvane-<uid>/), keyed by LV.ini's real path, and goes when its
// holder ends. The socket lives in the runtime folder the environment names
// ($XDG_RUNTIME_DIR/lorvane/, else the temporary folder's lorvane-<uid>/).
// Two starts may see different runtime folders (one with XDG_RUNTIME_DIR
// set, one without), so the first copy writes the socket's path into the
// lock file, where every later copy of the same LV.ini reads it. A record
// that cannot be written (a full disk) reads as empty, and a later copy then
// looks for the socket where it is known to be.
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace lv {

// The folder of the socket, ending with '/'; created when missing. The empty
// text when no folder reachable by this user only can be had there.
QString DossierInstance();
// Puts the folder in place of the runtime folder's (tests use their own).
void DefinitDossierExecution(const QString& cDossierExecution);

// The folder of the locks, ending with '/'; created when missing. The same
// for every start of this user, whatever its environment; the instance
// folder when no such folder can be had, the empty text when none at all.
QString DossierVerrous();
// Puts the folder in place of the one the locks' folder is made in (tests
// use their own).
void DefinitDossierVerrous(const QString& cDossierVerrous);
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
  // Takes the lock of the settings file cFichierIni when it is free.
  // cDossier is DossierInstance(), cDossierVerrous DossierVerrous(); without
  // a lock to be had there, this process is the first copy, without the
  // hand-over.
  TInstanceUnique(const QString& cFichierIni, const QString& cDossier, const QString& cDossierVerrous);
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
  // takes. When the lock comes free meanwhile, this process takes it and is
  // the first copy from then on (EstPremiere). True when the first copy
  // answered.
  bool Transmet(const QString& cChemin, int nAttenteMs = 10000);

signals:
  void Demande(const QString& cChemin);

private:
  // Takes the lock, on the file its path names: false when another copy
  // holds it, or when no lock can be had (fdVerrou_ is then -1).
  bool PrendVerrou();
  void Enregistre(const QByteArray& cLigne);
  bool OuvreServeur();
  void Surveille();
  void NouvelleConnexion();
  void LitDemande(QLocalSocket* s);

  QString cDossier_;
  QString cNomSocket_;
  QByteArray cVerrou_;
  int fdVerrou_ = -1;
  bool lPremiere_ = true;
  bool lEcoute_ = false;
  int nConnexions_ = 0;
  QLocalServer* serveur_ = nullptr;
  QTimer* surveillance_ = nullptr;
};

} // namespace lv
