/*
 * Shared helpers for the main-window tests. SetUp saves the current locations, installs those
 * resolved for the test's own program folder, and installs the test's message boxes; TearDown
 * undoes both in reverse order. Demarre shows the window and pumps events until its first
 * activation has set the tree's folder. Arrete destroys the window, which writes the settings, and
 * then returns the file's bytes. Onglets and Historique read the entries of the two folder combo
 * boxes.
 */
#include "MainLVFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>

#include "ui_MainLV_fm.h"

namespace lv::test {

void GlisseSouris(QWidget* w, const QPointF& depart, const QPointF& fin)
{
  // Each event is made just before it is sent: mouse events share their
  // device's point.
  {
    QMouseEvent e(QEvent::MouseButtonPress, depart, w->mapToGlobal(depart), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  {
    QMouseEvent e(QEvent::MouseMove, fin, w->mapToGlobal(fin), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  {
    QMouseEvent e(QEvent::MouseButtonRelease, fin, w->mapToGlobal(fin), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  // A second pass handles the events that the first pass's handlers posted.
  QApplication::processEvents();
  QApplication::processEvents();
}

void MainLVTest::SetUp()
{
  anciens = Emplacements();
  DefinitEmplacements(ResoutEmplacements(prog.Chemin()));
  DefinitBoitesMessage(&boites);
}

void MainLVTest::TearDown()
{
  DefinitBoitesMessage(nullptr);
  DefinitEmplacements(anciens);
}

std::unique_ptr<TfmMainLV> MainLVTest::Demarre(const QStringList& cArguments)
{
  auto fm = std::make_unique<TfmMainLV>(cArguments);
  fm->show();
  QElapsedTimer t;
  t.start();
  // Stops at the first non-empty tree folder or after 5000 ms; a timeout is not reported as a
  // failure here.
  while (fm->RepCourantArbre().isEmpty() && t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  return fm;
}

QByteArray MainLVTest::Arrete(std::unique_ptr<TfmMainLV>& fm)
{
  // The window is destroyed before the read, since its destruction is what writes the file.
  fm.reset();
  return LitFichier(Ini());
}

void MainLVTest::EcritIni(const QString& cTexte) const
{
  QFile f(Ini());
  // A failed open returns from this helper only, leaving the file unwritten.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(cTexte.toUtf8());
}

QStringList MainLVTest::Onglets(const TfmMainLV& fm)
{
  QStringList l;
  for (int i = 0; i < fm.ui()->cbDossiers->count(); ++i)
    l.append(fm.ui()->cbDossiers->itemText(i));
  return l;
}

QStringList MainLVTest::Historique(const TfmMainLV& fm)
{
  QStringList l;
  for (int i = 0; i < fm.ui()->cbHistoReps->count(); ++i)
    l.append(fm.ui()->cbHistoReps->itemText(i));
  return l;
}

} // namespace lv::test
