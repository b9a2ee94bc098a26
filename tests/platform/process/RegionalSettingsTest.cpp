#include <gtest/gtest.h>

#include "platform/process/RegionalSettings.h"

// A machine left at C or POSIX gets French (France); the user's own choice
// stays.
TEST(ReglagesRegionaux, CAndPosixBecomeFrenchOthersStay)
{
  struct TCas {
    QLocale systeme;
    const char* attendu;
  };
  const TCas cas[] = {
      {QLocale::c(), "fr_FR"},
      {QLocale(QStringLiteral("POSIX")), "fr_FR"},
      {QLocale(QStringLiteral("C.UTF-8")), "fr_FR"},
      {QLocale(QLocale::German, QLocale::Germany), "de_DE"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "en_US"},
      {QLocale(QLocale::Japanese, QLocale::Japan), "ja_JP"},
      {QLocale(QLocale::French, QLocale::Canada), "fr_CA"},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(lv::ReglagesRegionaux(c.systeme).name().toStdString(), c.attendu) << c.systeme.name().toStdString();

  // The step leaves the default alone for a locale of the user's choice.
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  lv::InitReglagesRegionaux(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(QLocale().name(), QStringLiteral("it_IT"));
  lv::InitReglagesRegionaux(QLocale::c());
  EXPECT_EQ(QLocale().name(), QStringLiteral("fr_FR"));
  QLocale::setDefault(avant);
}
