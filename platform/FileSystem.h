#pragma once
// The file-system calls the program makes on paths that may hold listed
// names. Qt's QFileInfo, QDir, QFile and QSaveFile encode a path through
// QFile::encodeName, which replaces the bytes of a name that is not UTF-8,
// so they would look at another path; these go through OctetsDuNom and the
// POSIX calls instead. Links are followed unless said otherwise.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace lv {

bool Existe(const QString& cChemin);
// A folder, or a link to one.
bool EstDossier(const QString& cChemin);
// A regular file, or a link to one.
bool EstFichier(const QString& cChemin);

// Creates the folder and every missing folder above it; true when the folder
// is there at the end.
bool CreeDossiers(const QString& cChemin);

// Removes one name: a file, or a link itself (never its target); never a
// folder. False when nothing was removed.
bool SupprimeNom(const QString& cChemin);

// Calls f with the name of every entry of the folder ('.' and '..' left
// out), in the order the file system gives them, until f returns false.
// A folder that cannot be listed calls nothing.
void ParcourtDossier(const QString& cDossier, const std::function<bool(const QString& cNom)>& f);
// The names of every entry of the folder, '.' and '..' left out, in byte
// order.
QStringList NomsDuDossier(const QString& cDossier);

// An absolute path written without '.', '..' or doubled '/' components: each
// '..' takes back the component before it (at the root it stays there), as
// the path is written, so a link stays the link it names. It ends with '/'
// when cChemin does. A relative path comes back as it is.
QString CheminCanonique(const QString& cChemin);
// The path made absolute against the current folder, then canonical.
QString CheminAbsolu(const QString& cChemin);
// The path with every link resolved; empty when it does not resolve.
QString CheminReel(const QString& cChemin);

// Writes the file whole: into a new file beside it (named cPrefixeTemp and
// six random characters), which is then renamed over it, so that a failure
// leaves no half file and the old file as it was. The file gets the mode
// nMode. False for empty data.
bool EcritFichierEntier(const QString& cChemin, const QByteArray& octets, const char* cPrefixeTemp,
                        unsigned nMode = 0644);

} // namespace lv
