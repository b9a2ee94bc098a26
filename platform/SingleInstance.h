#pragma once
// Only one copy of the program shows a window. The first copy holds a lock
// file for its whole life and listens on a local socket; a later copy finds
// the lock taken, hands its folder (or nothing, to bring the window to the
// front) over the socket, waits for the answer and ends.
//
// Both live in a folder of the user's runtime folder that only this user can
// reach ($XDG_RUNTIME_DIR/lorvane/, else /tmp/lorvane-<uid>/).
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace lv {

// The folder of the lock and the socket, ending with '/'; created when
// missing. The empty text when no folder reachable by this user only can be
// had: the program then runs alone, without hand-over.
QString DossierInstance();
// Puts the folder in place of the runtime folder's (tests use their own).
void DefinitDossierExecution(const QString& cDossierExecution);

// The longest path handed over, in bytes (the platform's longest path).
inline constexpr int nLongMaxCheminTransmis = 4095;

// What the first copy accepts from the socket: an absolute path to an
// existing folder, at most nLongMaxCheminTransmis bytes, ending with exactly
// one '/'.
bool CheminDossierRecevable(const QString& cChemin);

// The second copy's argument as it is handed over: made absolute against
// the current folder, with one trailing '/'; the empty text when it names no
// existing folder or is too long to hand over.
QString CheminATransmettre(const QString& cArgument);

class TInstanceUnique : public QObject {
  Q_OBJECT
public:
  // Takes the lock when it is free. cDossier is DossierInstance().
  explicit TInstanceUnique(const QString& cDossier);
  ~TInstanceUnique() override;

  // True when this process is the first copy (it holds the lock, or no
  // hand-over is possible at all).
  bool EstPremiere() const { return lPremiere_; }

  // First copy: starts listening. Every request raises Demande with the
  // handed path (the empty text for "come to the front"); the answer goes
  // back once the connected slots have returned.
  bool Ecoute();

  // Second copy: hands cChemin over and waits for the first copy's answer.
  // The first copy may still be starting: connecting is retried for up to
  // nAttenteMs while its lock is held. False when nobody answered.
  bool Transmet(const QString& cChemin, int nAttenteMs = 10000);

signals:
  void Demande(const QString& cChemin);

private:
  void NouvelleConnexion();
  void LitDemande(QLocalSocket* s);

  QString cDossier_;
  int fdVerrou_ = -1;
  bool lPremiere_ = true;
  QLocalServer* serveur_ = nullptr;
};

} // namespace lv
