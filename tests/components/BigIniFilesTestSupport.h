#pragma once
// What the settings store's test files share: a store read from a text in a
// folder of its own, lists of lines written short.
#include "TestSupport.h"
#include "components/BigIniFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace lv::test {

// A store read from the given file text, in a temporary folder of its own.
struct TStoreTest {
  lv::test::TDossierTemp dossier;
  QString chemin;
  std::unique_ptr<TBigIniFile> ini;

  explicit TStoreTest(const QByteArray& texte, bool lCreeFichier = true)
  {
    chemin = dossier.Chemin() + QStringLiteral("LV.ini");
    if (lCreeFichier)
      dossier.Ecrit(QStringLiteral("LV.ini"), texte);
    ini = std::make_unique<TBigIniFile>(chemin);
  }
  QByteArray Fichier() const { return lv::test::LitFichier(chemin); }
  QStringList Lignes() const { return ini->Lignes(); }
};

inline QStringList L(std::initializer_list<const char*> l)
{
  QStringList r;
  for (const char* s : l) r << QString::fromUtf8(s);
  return r;
}

} // namespace lv::test
