// One QApplication on the offscreen platform for every test, a fixed French
// locale for texts of numbers and dates, and the program's start-up steps.
#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Demarrage.h"

namespace {

// A run on a real X server (ctest names its suites in
// LV_SUITES_FENETRE_REELLE) checks windows that no other test shows: each
// suite named must have run tests and none of them may have been skipped,
// or a renamed suite, a wrong filter or a test that found no X server
// would leave the run green with nothing checked.
int BilanFenetreReelle(int nResultat)
{
  const QString cSuites = qEnvironmentVariable("LV_SUITES_FENETRE_REELLE");
  if (cSuites.isEmpty())
    return nResultat;
  const testing::UnitTest& u = *testing::UnitTest::GetInstance();
  bool lManque = false;
  for (const QString& cSuite : cSuites.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    int nLances = 0;
    for (int i = 0; i < u.total_test_suite_count(); ++i) {
      const testing::TestSuite& s = *u.GetTestSuite(i);
      if (cSuite != QLatin1String(s.name()))
        continue;
      for (int j = 0; j < s.total_test_count(); ++j) {
        const testing::TestInfo& t = *s.GetTestInfo(j);
        if (!t.should_run())
          continue;
        ++nLances;
        if (t.result()->Skipped()) {
          std::fprintf(stderr, "real-window run: %s.%s was skipped; these tests may not skip here\n", s.name(),
              t.name());
          lManque = true;
        }
      }
    }
    if (nLances == 0) {
      std::fprintf(stderr, "real-window run: the suite %s ran no test\n", qPrintable(cSuite));
      lManque = true;
    }
  }
  return lManque ? 1 : nResultat;
}

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  lv::InitialisationsDemarrage();
  ::testing::InitGoogleTest(&argc, argv);
  return BilanFenetreReelle(RUN_ALL_TESTS());
}
