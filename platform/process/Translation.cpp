/*
 * Loads Qt's French translation and installs it on the application, which owns the translator; a
 * static keeps it so calls after a success return at once.
 */
#include "platform/process/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lv {

bool InstalleTraductionQt()
{
  static QTranslator* traducteur = nullptr;
  if (traducteur)
    return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  // On failure nothing is kept, so a later call tries again.
  if (!t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  traducteur = t;
  return true;
}

} // namespace lv
