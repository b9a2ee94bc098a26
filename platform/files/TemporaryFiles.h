#pragma once
// Files the program writes under a temporary name beside their final one
// and then renames (RemplaceFichier). A write cut short between the two (a
// kill, a power cut) leaves its temporary behind, and the exit clean-up
// finds such files by their name. That name is the writer's prefix, our
// mark and six random letters or digits: a prefix and six characters alone
// ("LV.ini.backup", "LV.ini.202412") are names people give their own copies,
// and those are never touched.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lv {

// What every temporary carries between the writer's prefix and its six
// random characters.
inline constexpr char kMarqueTemporaire[] = "~lvtmp-";

// True for a name (no folder) of that form: cPrefixe, kMarqueTemporaire,
// then exactly six characters a to z, A to Z or 0 to 9.
bool EstNomTemporaire(const QString& cNom, const QString& cPrefixe);

// The temporaries of prefix cPrefixe in the folder cDossier (ending with
// '/'), as full paths, that were last written before avant: regular files
// themselves only, never a link (nor what it leads to) or a folder, and
// only this user's (a shared folder may hold another user's writes). A
// write still under way (another copy of the program) is younger than that.
QStringList TemporairesAbandonnes(const QString& cDossier, const QString& cPrefixe, const QDateTime& avant);

// Removes one of those, checked again as it is removed: still a regular
// file of this user's last written before avant. False when it stays.
bool SupprimeTemporaire(const QString& cChemin, const QDateTime& avant);

} // namespace lv
