#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include "TestSupport.h"
#include "platform/process/Translation.h"

// The start-up steps (run by the test main as by the program) install Qt's
// French texts: the message boxes' buttons read "Oui" and "Non".
TEST(InstalleTraductionQt, QtsOwnButtonsSpeakFrench)
{
  const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
  if (!QFileInfo(qm).isFile())
    LV_OUTIL_ABSENT("Qt's French translation is not installed");
  EXPECT_TRUE(lv::InstalleTraductionQt());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Non"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}
