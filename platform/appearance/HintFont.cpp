#include "platform/appearance/HintFont.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace lv {

bool AssurePoliceTahoma()
{
  static const bool lDisponible = [] {
    const QString cFamille = QStringLiteral("Tahoma");
    if (QFontDatabase::families().contains(cFamille, Qt::CaseInsensitive))
      return true;
    // Only the regular face: fonts-wine's bold face has bold advances but
    // regular strokes, so bold text would not look bold; from the regular
    // face alone Qt makes a bold that does.
    const QString chemin = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo(chemin).isFile())
      QFontDatabase::addApplicationFont(chemin);
    return QFontDatabase::families().contains(cFamille, Qt::CaseInsensitive);
  }();
  return lDisponible;
}

QFont PoliceHints()
{
  AssurePoliceTahoma();
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(8);
  return f;
}

} // namespace lv
