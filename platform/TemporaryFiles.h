#pragma once
// Files the program writes under a temporary name beside their final one
// and then renames (RemplaceFichier): the name is the writer's prefix and
// six random letters or digits. A write cut short between the
// two (a kill, a power cut) leaves its temporary behind; the exit clean-up
// finds such files by that naming.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lv {

// True for a name (no folder) of that form: cPrefixe, then exactly six
// characters a to z, A to Z or 0 to 9.
bool EstNomTemporaire(const QString& cNom, const QString& cPrefixe);

// The temporaries of prefix cPrefixe in the folder cDossier (ending with
// '/'), as full paths, that were last written before avant: regular files
// themselves only, never a link (nor what it leads to) or a folder. A write
// still under way (another copy of the program) is younger than that.
QStringList TemporairesAbandonnes(const QString& cDossier, const QString& cPrefixe, const QDateTime& avant);

} // namespace lv
