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
// Where a write to cChemin lands: while the name is a symbolic link, its
// target (a relative one taken from the link's folder), to the first name
// that is no link, whether or not it exists (a link into a drive not
// mounted leads to a name in a folder that is not there); its folder then
// written as its real path when that resolves. Empty for a chain of more
// than 40 links (a loop) or a link that cannot be read: such a name has no
// file to write.
QString CibleDesLiens(const QString& cChemin);

// Replaces the file at cChemin by one holding exactly octets (none: an
// empty file), all or nothing. The bytes go into a new file beside it
// (cPrefixeTemp, kMarqueTemporaire and six random letters or digits, see
// TemporaryFiles.h; created with the rights of any new file, 0666 less the
// umask), every write checked, then the new file is synced to disk and
// closed, its close checked, and only then renamed over cChemin. Any
// failure (a full disk, a quota, a file-size limit, an error the system
// reports only at the sync or the close) removes the new file and leaves
// whatever was at cChemin as it was, byte for byte. A bare name is written
// in the current folder.
// prepare, when given, runs on the new file's descriptor before the bytes
// (its rights); its false fails the whole write. Without lSynchronise the
// syncs are left out: for files that can be made again and whose readers
// tell a cut one (the thumbnail cache), where a sync per file would cost
// more than the file.
bool RemplaceFichier(const QString& cChemin, const QByteArray& octets, const QByteArray& cPrefixeTemp,
                     const std::function<bool(int fd)>& prepare = {}, bool lSynchronise = true);

// RemplaceFichier with the new file's mode nMode; false for empty data and
// for a path without a folder.
bool EcritFichierEntier(const QString& cChemin, const QByteArray& octets, const char* cPrefixeTemp,
                        unsigned nMode = 0644, bool lSynchronise = true);

} // namespace lv
