#pragma once
// Every program the windows start goes through this one interface, so that
// tests can record the launches instead of starting programs.
//
// A program is always given its arguments as a list of the names' bytes:
// never through a shell or a joined command line, so a name holding blanks,
// quotes, "$(...)", ';', a newline or bytes that are not UTF-8 reaches the
// program as one argument, unchanged.
#include <QString>

namespace lv {

class ILanceur {
public:
  virtual ~ILanceur() = default;

  // The program that opens the file: the full path of the program of the
  // desktop's default application for the file's type. Empty when the file
  // cannot be read, its type has no default application, or that
  // application's program is not installed.
  virtual QString AppliAssociee(const QString& cFichier) = 0;
  // The name the desktop shows for that application (its entry's own, not
  // its program's, which may be a launcher such as "env"); empty when there
  // is none.
  virtual QString NomAppliAssociee(const QString& cFichier) = 0;
  // Opens the file with that default application, as the desktop starts it
  // (its own command line, the file put in where it asks for it). False when
  // there is none or it could not be started.
  virtual bool LanceAppliAssociee(const QString& cFichier) = 0;

  // Starts cAppli with cFichier as its one argument, not waited for. A bare
  // name (no '/') is looked for in PATH. False when it could not be started.
  virtual bool LanceAppli(const QString& cAppli, const QString& cFichier) = 0;

  // Shows the folder in the file manager: the desktop's file-manager service
  // when the session has one, else the default application for folders.
  // False when nothing could be asked.
  virtual bool MontreDossier(const QString& cDossier) = 0;

  // Lets the user choose the application that opens the file (the desktop
  // portal's chooser), else opens it with its default application. False
  // when nothing could be asked.
  virtual bool OuvreAvec(const QString& cFichier) = 0;
};

// The launcher in force: the system's unless a test put its own.
ILanceur& Lanceur();
// Replaces the launcher in force (nullptr puts the system's back).
void DefinitLanceur(ILanceur* lanceur);

} // namespace lv
