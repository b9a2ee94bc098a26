/*
 * Reads the settings file back from disk to tell whether a section of an exact name is there, and
 * collects its non-empty lines up to the next header.
 */
#include "ExploreFixture.h"

#include "TestSupport.h"

namespace lv::test {

bool ExploreTest::SectionSurDisque(const QString& cSection, QStringList* lignes) const
{
  const QString texte = QString::fromUtf8(LitFichier(Ini()));
  const QStringList toutes = texte.split(QStringLiteral("\r\n"));
  const QString entete = QLatin1Char('[') + cSection + QLatin1Char(']');
  const qsizetype i = toutes.indexOf(entete);
  if (i < 0)
    return false;
  if (lignes) {
    lignes->clear();
    for (qsizetype j = i + 1; j < toutes.size() && !toutes[j].startsWith(QLatin1Char('[')); ++j)
      if (!toutes[j].isEmpty())
        lignes->append(toutes[j]);
  }
  return true;
}

} // namespace lv::test
