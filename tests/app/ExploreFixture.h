#pragma once
// The main window's fixture, with the error boxes recorded and helpers to
// find a grid's rows and read a bookmark section back from the disk.
#include "MainLVFixture.h"

#include <QStringList>

#include "grid/FolderImageGrid.h"

namespace lv::test {

class TBoitesErreurs : public TBoitesTest {
public:
  QStringList erreurs;
  void Erreur(QWidget*, const QString& cTexte) override { erreurs.append(cTexte); }
};

class ExploreTest : public MainLVTest {
protected:
  void SetUp() override
  {
    MainLVTest::SetUp();
    DefinitBoitesMessage(&boitesErr);
  }

  // The grid row of a folder's name, 0 when the grid has none.
  static int LigneRep(const TFolderImageGrid& g, const QString& cChemin)
  {
    for (int r = 1; r <= g.NbLignes(); ++r)
      if (g.Ligne(r)->lRep && g.Ligne(r)->cChemin == cChemin)
        return r;
    return 0;
  }
  // Makes the folder's name cell current.
  static bool VaSurRep(TFolderImageGrid& g, const QString& cChemin)
  {
    const int r = LigneRep(g, cChemin);
    return r > 0 && (g.IsCurrentCell(g.Ligne(r)->nNiv + 1, r) || g.MoveCurrentCell(g.Ligne(r)->nNiv + 1, r));
  }
  // Whether the file on disk now holds a section of exactly that name (case
  // included), and its lines.
  bool SectionSurDisque(const QString& cSection, QStringList* lignes = nullptr) const;

  TBoitesErreurs boitesErr;
};

} // namespace lv::test
