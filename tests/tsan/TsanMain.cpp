// The tests of the threads under ThreadSanitizer (the folder reading's
// workers, the viewer's reading thread and the smooth scaling's threads):
// the same offscreen application and locale as every test, and the
// start-up steps of the units below the main window.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "components/MarkupHint.h"
#include "imagefiles/InitImageFiles.h"
#include "platform/process/RegionalSettings.h"
#include "platform/appearance/Resources.h"

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  lv::InitReglagesRegionaux();
  lv::InitRessources();
  lv::InitMarkupHint();
  lv::InitFolderImageGrid();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
