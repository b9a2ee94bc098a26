#pragma once
// What the viewer's tests share: a folder of pictures made in the test, the
// lists the grid would hand over (built by hand), and a viewer open on them
// over a screen of a chosen size.
#include <QColor>
#include <QImage>
#include <QSize>
#include <memory>

#include "TestSupport.h"
#include "grid/FolderImageGrid.h"
#include "grid/ImageLists.h"
#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/PleinEcran_fm.h"

namespace lv::test {

class TVisionneuse {
public:
  TVisionneuse();
  ~TVisionneuse();

  // A plain JPEG of w x h in the folder, with its thumbnail (of the grid's
  // size, the colour's) in the lists; its full path.
  QString AjouteJPEG(const QString& cNom, int w, int h, QColor c);
  // A file of any bytes, listed with a thumbnail all the same.
  QString AjouteFichier(const QString& cNom, const QByteArray& octets);

  // The viewer over an ecran-sized screen, opened on image nIndex; returns
  // once its picture is shown.
  TfmPleinEcran& Ouvre(int nIndex, QSize ecran = QSize(1024, 768));
  // Until the picture asked for is shown.
  void Attend();

  TfmPleinEcran& fm() { return *fm_; }
  Ui::TfmPleinEcran& u() { return *fm_->ui(); }
  TImagePleinEcran& im() { return fm_->ImPleinEcran(); }
  QPoint Coin() { return QPoint(im().Left, im().Top); }
  // The overview as it should be: the thumbnail with the rectangle r
  // inverted.
  QImage ApercuAttendu(const QRect& r);

  TDossierTemp dossier;
  TFolderImageGrid grille;
  TListesImages listes;

private:
  std::unique_ptr<TfmPleinEcran> fm_;
};

} // namespace lv::test
