#pragma once
// A launcher for the windows' tests: it starts nothing and keeps every
// launch asked of it, in order. Put it in force with lv::DefinitLanceur.
#include <QString>
#include <functional>
#include <vector>

#include "platform/desktop/Launcher.h"

namespace lv::test {

class TLanceurEnregistreur : public ILanceur {
public:
  enum class TGenre { AppliAssociee, Appli, Dossier, OuvreAvec };
  struct TLancement {
    TGenre genre;
    QString cAppli;  // Appli only
    QString cChemin; // the file or folder
    bool operator==(const TLancement&) const = default;
  };

  std::vector<TLancement> lancements;
  // The answer of AppliAssociee for a file; no association by default.
  std::function<QString(const QString& cFichier)> appliAssociee;
  // The answer of NomAppliAssociee; none by default.
  std::function<QString(const QString& cFichier)> nomAppliAssociee;
  // What every launch answers.
  bool lResultat = true;

  QString AppliAssociee(const QString& cFichier) override
  {
    return appliAssociee ? appliAssociee(cFichier) : QString();
  }
  QString NomAppliAssociee(const QString& cFichier) override
  {
    return nomAppliAssociee ? nomAppliAssociee(cFichier) : QString();
  }
  bool LanceAppliAssociee(const QString& cFichier) override
  {
    return Note({TGenre::AppliAssociee, {}, cFichier});
  }
  bool LanceAppli(const QString& cAppli, const QString& cFichier) override
  {
    return Note({TGenre::Appli, cAppli, cFichier});
  }
  bool MontreDossier(const QString& cDossier) override { return Note({TGenre::Dossier, {}, cDossier}); }
  bool OuvreAvec(const QString& cFichier) override { return Note({TGenre::OuvreAvec, {}, cFichier}); }

private:
  bool Note(TLancement l)
  {
    lancements.push_back(std::move(l));
    return lResultat;
  }
};

} // namespace lv::test
