// The full-screen viewer's position overview (the current image's thumbnail
// with the part on the screen outlined) and its thumbnail chooser.
#include "windows/PleinEcran_fm.h"

#include <QPainter>

#include <algorithm>

#include "components/MarkupHint.h"
#include "grid/FolderImageGrid.h"
#include "platform/files/FileNames.h"
#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"
#include "windows/ThumbnailChooser.h"

namespace lv {

namespace {

// The outline of r inverted on the bitmap, each pixel once, so that
// drawing the same outline again puts the bitmap back (a pen of one black
// pixel in not-xor mode).
void InverseCadre(QImage& bm, const QRect& r)
{
  // Only 32-bit pixels are handled; the position bitmap is made as Format_RGB32.
  if (bm.isNull() || r.isEmpty() || bm.depth() != 32)
    return;
  const QRect limite = bm.rect();
  auto inverse = [&](int x, int y) {
    if (limite.contains(x, y)) {
      // The three colour channels are flipped and alpha is left alone, so inverting twice restores
      // the pixel.
      auto* px = reinterpret_cast<QRgb*>(bm.scanLine(y)) + x;
      *px ^= 0x00FFFFFFu;
    }
  };
  // The loop is cut to one pixel beyond each side of the bitmap: a rectangle from -5000 to 5000 on
  // a 100-pixel bitmap loops from -1 to 100.
  const int x0 = std::max(r.left(), limite.left() - 1), x1 = std::min(r.right(), limite.right() + 1);
  for (int x = x0; x <= x1; ++x) {
    inverse(x, r.top());
    // A one-row rectangle inverts its row once; inverting it twice would cancel it.
    if (r.bottom() != r.top())
      inverse(x, r.bottom());
  }
  // Starting at top+1 and ending at bottom-1 keeps the corners, already done by the row loop, from
  // being inverted again.
  const int y0 = std::max(r.top() + 1, limite.top() - 1), y1 = std::min(r.bottom() - 1, limite.bottom() + 1);
  for (int y = y0; y <= y1; ++y) {
    inverse(r.left(), y);
    if (r.right() != r.left())
      inverse(r.right(), y);
  }
}

} // namespace

void TfmPleinEcran::AfficheImgPosit(bool lZone)
{
  // With no thumbnail, a white 1x1 bitmap is used, because a zero-sized image is null.
  const int nLarg = imVigCour ? imVigCour->Width() : 0, nHaut = imVigCour ? imVigCour->Height() : 0;
  QImage bm(std::max(1, nLarg), std::max(1, nHaut), QImage::Format_RGB32);
  if (!bm.isNull()) {
    bm.fill(Qt::white);
    if (imVigCour) {
      QPainter p(&bm);
      imVigCour->Draw(p, 0, 0);
    }
  }
  Ui::TfmPleinEcran& u = *ui_;
  u.imPosit->FixeBitmap(bm);
  // The panel takes the size of the image control, which follows the bitmap.
  u.pnImgPosit->resize(u.imPosit->size());
  // Callers ask for the zone only when the picture exceeds the screen.
  if (lZone)
    DessineZonePosit();
}

void TfmPleinEcran::DessineZonePosit()
{
  TImageControle& ap = *ui_->imPosit;
  // Each call toggles the outline, so calls come in pairs around any change of position.
  InverseCadre(ap.Bitmap(), ZonePosit(ImPleinEcran().Rect(), ap.Bitmap().size(), Ecran()));
  ap.Actualise();
}

void TfmPleinEcran::btAffCacIMPositClick()
{
  AppliqueEtatPosit();
}

void TfmPleinEcran::imPositClick(int X, int Y)
{
  FermeChoixVig();
  AttendImageEntiere();
  DessineZonePosit();
  const TImagePleinEcran& im = ImPleinEcran();
  // The clicked point, in bitmap scale, is turned into the picture's position on the screen.
  const QPoint p = PositionClicPosit(QPoint(X, Y), im.Rect(), ui_->imPosit->Bitmap().size(), Ecran());
  ui_->sbPleinEcran->Place(p.x(), p.y());
  // The offsets are cleared so that the next drag anchors afresh.
  nDernDX = 0;
  nDernDY = 0;
  DessineZonePosit();
  AucunControleActif();
}

void TfmPleinEcran::imPositMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
  if (Button == Qt::RightButton)
    close();
}

void TfmPleinEcran::btChoixVigClick()
{
  Ui::TfmPleinEcran& u = *ui_;
  const bool lOuvert = u.btChoixVig->isChecked();
  // When opened, the panel is raised above the picture, scrolled to the current image's row and
  // repainted.
  u.pnChoixVig->setVisible(lOuvert);
  if (lOuvert) {
    u.pnChoixVig->raise();
    MontreLigneChoix(*u.grChoixVig, CelluleImageChoix(nIndCour, NbColChoix()).y());
    u.grChoixVig->InvalidateGrid();
  }
}

void TfmPleinEcran::FermeChoixVig()
{
  Ui::TfmPleinEcran& u = *ui_;
  // An already closed chooser is left alone; otherwise the button is unchecked and the same
  // handler hides the panel.
  if (!u.btChoixVig->isChecked())
    return;
  u.btChoixVig->setChecked(false);
  btChoixVigClick();
}

void TfmPleinEcran::grChoixVigPaintCell(QPainter& Canvas, int DataCol, int DataRow, const TtsRect& ARect,
    bool& Cancel)
{
  // Only data cells, from column 1 and row 1, are painted here, and only for them is Cancel set.
  if (DataCol < 1 || DataRow < 1)
    return;
  Cancel = true;
  const TtsGrid& g = *ui_->grChoixVig;
  // The cell in the grid's colour, outlined over the lines around it.
  const QRect r = ARect.VersQRect();
  Canvas.fillRect(r, VersQColor(g.Color()));
  const auto cadre = [&Canvas](const QRect& c, const QColor& coul) {
    Canvas.fillRect(QRect(c.left(), c.top(), c.width(), 1), coul);
    Canvas.fillRect(QRect(c.left(), c.bottom(), c.width(), 1), coul);
    Canvas.fillRect(QRect(c.left(), c.top(), 1, c.height()), coul);
    Canvas.fillRect(QRect(c.right(), c.top(), 1, c.height()), coul);
  };
  // An outline one pixel outside the cell covers the grid lines around it.
  cadre(r.adjusted(-1, -1, 1, 1), VersQColor(g.LineColor()));
  const int n = ImageCelluleChoix(DataCol, DataRow, NbColChoix(), int(lstNoms.size()));
  // Cells past the last image stay empty.
  if (n < 0)
    return;
  // The current image gets a highlight outline inside its cell.
  if (n == nIndCour)
    cadre(r, VersQColor(clHighlight));
  // The thumbnail is drawn at its stored offset, and only if that index has one.
  if (size_t(n) < lstPosit.size() && lstPosit[size_t(n)].imVig) {
    const TEnrPositVig& e = lstPosit[size_t(n)];
    e.imVig->Draw(Canvas, r.left() + e.nDecX, r.top() + e.nDecY);
  }
}

void TfmPleinEcran::grChoixVigClickCell(int DataColDown, int DataRowDown, TtsClickPosition DownPos)
{
  // Below or beside every cell: no image, and nothing happens.
  if (DownPos != cpDataCell)
    return;
  const int n = ImageCelluleChoix(DataColDown, DataRowDown, NbColChoix(), int(lstNoms.size()));
  // Any data cell click closes the chooser; picking the current image reloads nothing.
  FermeChoixVig();
  if (n >= 0 && n != nIndCour) {
    nIndCour = n;
    ChargeImg();
  }
}

void TfmPleinEcran::grChoixVigMouseMove(int X, int Y)
{
  TtsGrid& g = *ui_->grChoixVig;
  int nCol = 0, nLig = 0;
  g.CellFromXY(X, Y, nCol, nLig);
  QString cHint;
  // Over an image the hint is its name after the last '/'; over an empty cell it is the count,
  // such as "12 Images".
  if (nCol >= 1 && nLig >= 1) {
    const int n = ImageCelluleChoix(nCol, nLig, NbColChoix(), int(lstNoms.size()));
    if (n >= 0) {
      const QString& c = lstNoms[n];
      cHint = NomAffichable(c.mid(c.lastIndexOf(QLatin1Char('/')) + 1));
    } else {
      cHint = QStringLiteral("%1 Images").arg(lstNoms.size());
    }
  }
  // Another cell shows its own hint at once.
  if (cHint != g.viewport()->toolTip()) {
    CacheHint();
    g.viewport()->setToolTip(cHint);
  }
}

} // namespace lv
