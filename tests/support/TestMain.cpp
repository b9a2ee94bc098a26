// One QApplication on the offscreen platform for every test, a fixed French
// locale for texts of numbers and dates, and the program's start-up steps.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "app/Demarrage.h"

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  lv::InitialisationsDemarrage();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
