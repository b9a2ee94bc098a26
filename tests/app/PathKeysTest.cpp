#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/PathKeys.h"
#include "components/BigIniFiles.h"

// Folders written as keys with an empty value read back whole, "=" in their
// names included; a line someone gave a value keeps its key.
TEST(PathKeys, FoldersWithEqualsSignsReadBackWhole)
{
  lv::test::TDossierTemp d;
  const QString ini = d.Ecrit("LV.ini",
      "[HISTORIQUE REPERTOIRES]\r\n/photos/a=b/=\r\n/photos/plain/=\r\n/photos/x/=valeur\r\nnot a key line\r\n");
  lv::TBigIniFile f(ini);
  QStringList lst;
  lv::LitCheminsEnCles(f, QStringLiteral("HISTORIQUE REPERTOIRES"), lst);
  EXPECT_EQ(lst, QStringList({"/photos/a=b/", "/photos/plain/", "/photos/x/"}));
  lv::LitCheminsEnCles(f, QStringLiteral("ABSENT"), lst);
  EXPECT_TRUE(lst.isEmpty());
}
