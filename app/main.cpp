#include <QApplication>
#include <QMainWindow>

#include "app/Demarrage.h"

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  lv::InitialisationsDemarrage();
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Lorvane v 1.13"));
  w.show();
  return app.exec();
}
