#pragma once
// Only one copy of the program shows a window for one settings file. The
// first copy holds a lock beside LV.ini for its whole life and listens on a
// local socket; a later copy finds the lock taken, hands its folder (or
// nothing, to bring the window to the front) over the socket, waits for the
// answer and ends.
//
// The socket lives in a folder of the user's runtime folder that only this
// user can reach ($XDG_RUNTIME_DIR/lorvane/, else /tmp/lorvane-<uid>/). Two
// starts may see different runtime folders (one with XDG_RUNTIME_DIR set, one
// without), so the first copy writes the socket's path into the lock file,
// where every later copy of the same LV.ini reads it. A record that cannot be
// written (a full disk) reads as empty, and a later copy then looks for the
// socket where it is known to be.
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
  // Takes the lock of the settings file cFichierIni when it is free (beside
  // the file itself, as its links resolve; in cDossier, keyed by the file's
  // real path, when none can be had there). cDossier is DossierInstance().
  TInstanceUnique(const QString& cFichierIni, const QString& cDossier);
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
  bool PrendVerrou();
  void Enregistre(const QByteArray& cLigne);
  bool OuvreServeur();
  void Surveille();
  void NouvelleConnexion();
  void LitDemande(QLocalSocket* s);

  QString cDossier_;
  QString cNomSocket_;
  int fdVerrou_ = -1;
  bool lPremiere_ = true;
  bool lEcoute_ = false;
  int nConnexions_ = 0;
  QLocalServer* serveur_ = nullptr;
  QTimer* surveillance_ = nullptr;
};

} // namespace lv
