// The forms in resources/ are written as Qt's form editor writes them, one
// element per line, so that a change of one widget is a change of its own
// lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "TestSupport.h"

TEST(FormFiles, EveryFormHoldsOneElementPerLine)
{
  const QDir ressources(QStringLiteral(LV_SOURCE_DIR "/resources"));
  const QStringList formes = ressources.entryList({QStringLiteral("*.ui")}, QDir::Files);
  ASSERT_FALSE(formes.isEmpty());
  const QRegularExpression ouverture(QStringLiteral("<[A-Za-z]"));
  for (const QString& forme : formes) {
    const QList<QByteArray> lignes = lv::test::LitFichier(ressources.filePath(forme)).split('\n');
    for (qsizetype i = 0; i < lignes.size(); ++i)
      EXPECT_LE(QString::fromUtf8(lignes[i]).count(ouverture), 1) << forme.toStdString() << ":" << i + 1;
  }
}
