/*
 * Ties TVerbesEnMemoire to the program's verb access. While a store lives, the factory registered
 * with DefinitFabriqueVerbes makes TAcces objects that read and change that store's set, and each
 * add or remove is logged to its call list.
 */
#include "VerbStandIn.h"

#include <memory>

namespace lv::test {

namespace {

QString Nom(TObjetsVerbe e) { return e == TObjetsVerbe::Dossiers ? QStringLiteral("Dossiers") : QStringLiteral("Lecteurs"); }

class TAcces : public IVerbesGestionnaireFichiers {
public:
  explicit TAcces(TVerbesEnMemoire& m) : m_(m) {}
  // The verb's name is ignored: presence is kept per kind of object only.
  bool Existe(TObjetsVerbe e, const QString&) override { return m_.Present(e); }
  bool Ajoute(TObjetsVerbe e, const QString&, const QString&) override
  {
    m_.appels.append(QStringLiteral("Ajoute ") + Nom(e));
    if (!m_.cRefus.isEmpty())
      return false;
    m_.verbes.insert(e);
    return true;
  }
  QString MotifRefus() const override { return m_.cRefus; }
  bool Supprime(TObjetsVerbe e, const QString&) override
  {
    m_.appels.append(QStringLiteral("Supprime ") + Nom(e));
    m_.verbes.erase(e);
    return true;
  }

private:
  TVerbesEnMemoire& m_;
};

} // namespace

TVerbesEnMemoire::TVerbesEnMemoire()
{
  // The lambda holds this; the destructor clears the factory so no later access object refers to a
  // destroyed store.
  DefinitFabriqueVerbes([this] { return std::make_unique<TAcces>(*this); });
}

TVerbesEnMemoire::~TVerbesEnMemoire() { DefinitFabriqueVerbes({}); }

} // namespace lv::test
