// The program users run takes nothing from the environment that only the
// tests need: the hooks that move its lock, socket and program folder live in
// the tests' own copy of the program block, whatever the build's options.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "ProgramPaths.h"
#include "TestSupport.h"

TEST(ProgramBuild, TheTestHooksAreInTheTestsCopyOnlyNeverInLV)
{
  ASSERT_TRUE(QFileInfo(lv::test::CheminLV()).isExecutable());
  ASSERT_TRUE(QFileInfo(lv::test::CheminLVTest()).isExecutable());
  for (const char* cle : {"LV_TEST_DOSSIER_", "LV_TEST_RAPPORT"}) {
    SCOPED_TRACE(cle);
    EXPECT_FALSE(lv::test::LitFichier(lv::test::CheminLV()).contains(cle));
    // The same search finds them where they are.
    EXPECT_TRUE(lv::test::LitFichier(lv::test::CheminLVTest()).contains(cle));
  }
}
