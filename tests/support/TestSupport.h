#pragma once
// Helpers shared by the tests: temporary folders and the shared test data.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace lv::test {

// A temporary folder removed at the end of the test; Chemin() ends with '/'.
class TDossierTemp {
public:
  TDossierTemp();
  bool Valide() const { return dir_.isValid(); }
  QString Chemin() const;
  // Writes a file (creating folders on the way) and returns its full path.
  QString Ecrit(const QString& cRelatif, const QByteArray& octets) const;
  QString CreeDossier(const QString& cRelatif) const;

private:
  QTemporaryDir dir_;
};

// The shared test data folder ("../shared/testdata" from the project root, or
// the folder named by LV_DONNEES_PARTAGEES),
// or an empty text when it is absent; tests then skip.
QString DonneesPartagees();

QByteArray LitFichier(const QString& cChemin);

// Sets a file's modification time nSecondes before now (after it when
// negative); its status-change time becomes now, as any change makes it.
bool FixeDateModif(const QString& cChemin, int nSecondes);

} // namespace lv::test
