#pragma once
// Verbs of the system file manager: an entry of its menu for folders, or for
// drives, that starts a program on the one chosen. Windows kept each verb as a
// registry key; here they stand behind this interface, one access object per
// use, and the desktop's own form of them is a desktop entry of the user's
// (DesktopEntryVerbs.h). Every call fails silently: a verb that cannot be
// written or removed stays as it was and the call says false. The one
// failure the user hears of is a verb not added because it would have
// made the program what the desktop opens those objects with (MotifRefus).
#include <QString>
#include <functional>
#include <memory>

namespace lv {

enum class TObjetsVerbe { Dossiers, Lecteurs };

class IVerbesGestionnaireFichiers {
public:
  virtual ~IVerbesGestionnaireFichiers() = default;
  // True when the program's verb cNomVerbe exists for these objects,
  // whatever program it starts: a verb left by a copy since moved, or by
  // another copy, is still the program's own.
  virtual bool Existe(TObjetsVerbe eObjets, const QString& cNomVerbe) = 0;
  // Creates the verb, or rewrites it for cProgramme (its absolute path), which
  // then receives the chosen folder as its first argument.
  virtual bool Ajoute(TObjetsVerbe eObjets, const QString& cNomVerbe, const QString& cProgramme) = 0;
  // Removes the verb when it is there; true when it is gone.
  virtual bool Supprime(TObjetsVerbe eObjets, const QString& cNomVerbe) = 0;
  // After an Ajoute that said false: why the verb was refused, as a French
  // message for the user; empty for a failure of the silent kind.
  virtual QString MotifRefus() const { return {}; }
};

// A new access object: the desktop's verbs, unless a test set its own maker.
std::unique_ptr<IVerbesGestionnaireFichiers> OuvreVerbesGestionnaireFichiers();

using TFabriqueVerbes = std::function<std::unique_ptr<IVerbesGestionnaireFichiers>()>;
// Replaces the maker in force (an empty one puts the desktop's back).
void DefinitFabriqueVerbes(TFabriqueVerbes fabrique);

} // namespace lv
