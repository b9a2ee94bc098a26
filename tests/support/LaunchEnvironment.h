#pragma once
// The desktop of the real launch tests, made in a temporary folder: XDG
// folders holding our own MIME globs, a desktop entry whose program is the
// tests' launch helper (tests/helpers/LaunchHelper.cpp) and a mimeapps.list
// that makes it the default application for JPEG files and folders (and,
// started through "env", for TIFF files); the
// system's own XDG folders, GIO modules and session bus kept out. GIO reads
// these folders once per process, so they serve a process started with
// Environnement().
#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

#include "TestSupport.h"

namespace lv::test {

// The environment of a process whose desktop lies under cRacine (ending
// with '/'): data/ and config/ for the user's folders, cDossiersSysteme (a
// folder under cRacine) for the system's data folders, vide/ for the
// system's configuration folders and GIO modules, and no session bus, so
// that nothing of the machine's own desktop is read.
QProcessEnvironment EnvironnementBureauPrive(const QString& cRacine, const QString& cDossiersSysteme);

class TEnvLancement {
public:
  // Builds the folders under t; cAide is the helper's path.
  TEnvLancement(const TDossierTemp& t, const QString& cAide);
  bool Valide() const { return lValide_; }

  // "travail/": the folder the launching process starts in, where a shell
  // that ran a name would make its "x". As bytes, ending with '/'.
  const QByteArray& Travail() const { return travail_; }
  bool AucunXCree() const;

  // The environment of a launching process: the XDG folders above, and
  // LV_AIDE_SORTIE, where the launched helper writes its arguments. cPath
  // replaces PATH when given.
  QProcessEnvironment Environnement(const QByteArray& cSortie, const QString& cPath = {}) const;

  // The arguments the launched helper was given, one entry each; nothing
  // when it did not write them within 20 s.
  static std::optional<QList<QByteArray>> ArgumentsRecus(const QByteArray& fichierSortie);

private:
  QString cRacine_;
  QByteArray travail_;
  bool lValide_ = false;
};

} // namespace lv::test
