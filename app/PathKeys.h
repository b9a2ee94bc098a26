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

} // namespace lv
