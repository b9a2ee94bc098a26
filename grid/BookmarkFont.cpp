#include "grid/BookmarkFont.h"

#include <QFile>
#include <QFontDatabase>

namespace lv {

namespace {

void EnregistreTahoma()
{
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
    return;
  const QString fichier = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
  if (QFile::exists(fichier))
    QFontDatabase::addApplicationFont(fichier);
}

} // namespace

QFont PoliceSignets(const QFont& base)
{
  static const bool enregistre = (EnregistreTahoma(), true);
  (void)enregistre;
  QFont f = base;
  f.setFamily(QStringLiteral("Tahoma"));
  f.setPointSize(7);
  return f;
}

} // namespace lv
