#pragma once
// The main window on the folder of known metadata (MetadataFolder.h): its
// tab opened, the grid's cells reached by name, the panel read back.
#include "ExploreFixture.h"
#include "MetadataFolder.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <ostream>
#include <vector>

class QTextEdit;

namespace lv::test {

// A run of the rich edit's text in one format.
struct TFragment {
  QString cTexte;
  bool lGras = false;
  QColor couleur;  // invalid: the control's own text colour
  bool operator==(const TFragment&) const = default;
};
void PrintTo(const TFragment& f, std::ostream* os);

class MetadonneesTest : public ExploreTest {
protected:
  void SetUp() override
  {
    ExploreTest::SetUp();
    cRepMD = EcritDossierMD(donnees);
  }

  // The window (of class F, a test's own when it records something),
  // started, with the folder explored in a new tab; its grid in g.
  template <class F = TfmMainLV>
  std::unique_ptr<F> DemarreSurMD(TFolderImageGrid*& g, const QString& cRep = QString())
  {
    auto fm = std::make_unique<F>(QStringList{});
    fm->show();
    QElapsedTimer t;
    t.start();
    while (fm->RepCourantArbre().isEmpty() && t.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    fm->ExploreRep(true, cRep.isEmpty() ? cRepMD : cRep);
    QApplication::processEvents();
    g = fm->GrilleCourante();
    return fm;
  }

  // Makes the image of that file name, or the folder's name cell of that
  // path, the grid's current cell.
  static bool VaSurImage(TFolderImageGrid& g, const QString& cNom);
  static bool VaSur(TFolderImageGrid& g, int nCol, int nLig);
  // The cell of the image of that file name; false when there is none.
  static bool CelluleImage(const TFolderImageGrid& g, const QString& cNom, int& nCol, int& nLig);

  static std::vector<TFragment> Fragments(const QTextEdit& mm);

  static qint64 Taille(const QString& cChemin);

  QString cRepMD;
};

} // namespace lv::test
