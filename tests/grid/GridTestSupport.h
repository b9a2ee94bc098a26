#pragma once
// What the grid tests share: a grid whose inner parts can be reached, small
// folder trees of image files, and offscreen renders.
#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>

#include "TestSupport.h"
#include "grid/FolderImageGrid.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/widgets/MessageBoxes.h"

namespace lv::test {

class TGrilleTest : public TFolderImageGrid {
public:
  using TFolderImageGrid::AdapteLargCol;
  using TFolderImageGrid::ClickCellMuet;
  using TFolderImageGrid::cTexteRech;
  using TFolderImageGrid::EcritTexteCentre;
  using TFolderImageGrid::FixeHorlogeRecherche;
  using TFolderImageGrid::GrilleCellChanged;
  using TFolderImageGrid::GrilleClickCell;
  using TFolderImageGrid::GrilleDblClickCell;
  using TFolderImageGrid::GrilleMouseMove;
  using TFolderImageGrid::InsereLigne;
  using TFolderImageGrid::tSignets;
  using TFolderImageGrid::wheelEvent;

  TGrilleTest() { resize(800, 600); }

  // A click on a cell as the pack reports a left click: press and release
  // on the given cells.
  void Clique(int nCol, int nLig) { OnClickCell(this, nCol, nLig, nCol, nLig, cpDataCell, cpDataCell); }
  // Sends a key press as the window system would; true when the grid took
  // it, false when it went on to the pack's handling (its OnKeyDown).
  bool Touche(int nTouche, Qt::KeyboardModifiers Shift = Qt::NoModifier);
  // The same with what a keyboard tells of the key: its place (the native
  // scan code), the layout's symbol for it (the native virtual key) and
  // its text.
  bool Touche(int nTouche, Qt::KeyboardModifiers Shift, quint32 nCodeTouche, quint32 nSymbole, const QString& cTexte);
  // The row of a folder by its path, 0 when there is none.
  int LigneDe(const QString& cChemin) const;
  // Every folder row's path and image row's image names, one text per row,
  // for comparing whole trees: "D name" for folders, "I a.jpg b.jpg" for images.
  QStringList Arbre() const;
};

// The thumbnail makers of the grid's readings for the life of this object:
// together they run out of memory at their image number nEchec (from 0,
// counted over every worker) and at every later one, as a reading does that
// fails part-way.
class TEchecsDeFabrique {
public:
  explicit TEchecsDeFabrique(int nEchec);
  ~TEchecsDeFabrique();
  TEchecsDeFabrique(const TEchecsDeFabrique&) = delete;
  TEchecsDeFabrique& operator=(const TEchecsDeFabrique&) = delete;
  // The images made before the failures began.
  int Faites() const { return nFaites_; }

private:
  class TFabriqueEnEchec;
  std::atomic<int> nTentees_{0};
  std::atomic<int> nFaites_{0};
  int nEchec_;
};

// Message boxes that only note the errors shown, in force for the object's life.
class TBoitesNotees : public IBoitesMessage {
public:
  TBoitesNotees() { DefinitBoitesMessage(this); }
  ~TBoitesNotees() override { DefinitBoitesMessage(nullptr); }
  void Erreur(QWidget*, const QString& cTexte) override { erreurs << cTexte; }
  bool Question(QWidget*, const QString&) override { return false; }
  void Information(QWidget*, const QString&, const QString&) override {}
  QStringList erreurs;
};

// What the pack keeps of every row: "height visible" per row.
QStringList LignesPack(const TtsGrid& g);

// A small baseline JPEG of one colour.
QByteArray JPEGUni(int nLarg, int nHaut, QRgb couleur);

// Lets queued work (the grid's geometry) run.
void Traite();

// Renders the grid's viewport as it is on screen.
QImage Rendu(TFolderImageGrid& g);

} // namespace lv::test
