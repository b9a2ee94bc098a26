#pragma once
// What the grid tests share: a grid whose inner parts can be reached, small
// folder trees of image files, and offscreen renders.
#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include "TestSupport.h"
#include "grid/FolderImageGrid.h"

namespace lv::test {

class TGrilleTest : public TFolderImageGrid {
public:
  using TFolderImageGrid::AdapteLargCol;
  using TFolderImageGrid::ClickCellMuet;
  using TFolderImageGrid::EcritTexteCentre;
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
  // The row of a folder by its path, 0 when there is none.
  int LigneDe(const QString& cChemin) const;
  // Every folder row's path and image row's image names, one text per row,
  // for comparing whole trees: "D name" for folders, "I a.jpg b.jpg" for images.
  QStringList Arbre() const;
};

// A small baseline JPEG of one colour.
QByteArray JPEGUni(int nLarg, int nHaut, QRgb couleur);

// Lets queued work (the grid's geometry) run.
void Traite();

// Renders the grid's viewport as it is on screen.
QImage Rendu(TFolderImageGrid& g);

} // namespace lv::test
