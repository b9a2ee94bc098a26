#pragma once
// The file manager's verbs kept in memory for one test, so that nothing the
// options dialog does reaches the desktop of whoever runs the tests.
#include <QStringList>
#include <set>
#include <utility>

#include "platform/desktop/FileManagerVerbs.h"

namespace lv::test {

class TVerbesEnMemoire {
public:
  // Every access object made while this lives works on this store.
  TVerbesEnMemoire();
  ~TVerbesEnMemoire();
  TVerbesEnMemoire(const TVerbesEnMemoire&) = delete;
  TVerbesEnMemoire& operator=(const TVerbesEnMemoire&) = delete;

  bool Present(TObjetsVerbe e) const { return verbes.count(e) > 0; }

  std::set<TObjetsVerbe> verbes;
  // When set, every Ajoute refuses the verb with this reason.
  QString cRefus;
  // "Ajoute Dossiers", "Supprime Lecteurs", ... in the order asked.
  QStringList appels;
};

} // namespace lv::test
