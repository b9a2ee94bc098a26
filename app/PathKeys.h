#pragma once
// Folder lists kept as key lines with an empty value ("path="): the history
// and the saved tabs.
#include <QString>
#include <QStringList>

namespace lv {

class TBigIniFile;

// The folders of such a section, in file order. A folder name may itself
// hold "=", so each path is the whole line less its final "=", not the text
// before the first "=".
void LitCheminsEnCles(const TBigIniFile& ini, const QString& cSection, QStringList& lst);

// Writes such a section anew, at the end of the file: one line "path=" per
// folder of lst, in its order. As whole lines, never through a key look-up,
// which finds a key by the start of its line ("/a/" would find "/a/=b/=").
void EcritCheminsEnLignes(TBigIniFile& ini, const QString& cSection, const QStringList& lst);

// Whether EcritCheminsEnLignes writes that folder's line (a name holding a
// line break cannot stand in one).
bool CheminEnLigneEcrivable(const QString& cChemin);

} // namespace lv
