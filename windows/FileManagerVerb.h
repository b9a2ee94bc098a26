#pragma once
// The verb "Explorer avec "<product>"" of the system file manager, for
// folders and for drives: it starts this program on the folder chosen. Its
// state lives only with the file manager, never in the settings file; the
// options dialog shows it when it opens and sets it after every OK.
#include <QString>

namespace lv {

// The verb's name: Explorer avec, a blank and the product name between
// double quotes.
QString NomVerbeExplorer(const QString& cProduit);

// lTeste: true when the verb exists for folders and for drives, whatever
// copy of the program it starts (the folders' verb is looked at first, the
// drives' only when it is there). Otherwise adds (lAjoute) or removes the verb, folders
// first, and gives false. Every failure is silent but one: a verb refused
// because it would have made the program what opens folders or drives is
// not added for either (what this call added goes again), and the reason,
// a message for the user, goes into *cRefus.
bool OptDansExplWIN(bool lTeste, bool lAjoute, const QString& cProduit, QString* cRefus = nullptr);

} // namespace lv
