// The metadata table's cells: the thumbnail row, the groups, the current
// cell, the hints, the thumbnail chooser and the copy menu.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

#include "components/HintText.h"
#include "components/MarkupHint.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/jpeg/Picture.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMDCopy.h"
#include "windows/TableauMDItems.h"
#include "windows/TableauMD_fm.h"
#include "windows/ThumbnailChooser.h"

namespace lv {

namespace {

// A one-pixel frame on the rectangle's own outermost pixels.
void Cadre(QPainter& p, const QRect& c, const QColor& coul)
{
  // Draws the top and bottom rows, then the left and right columns; QRect's bottom() and right()
  // are its last pixels inside, so a 10 by 10 cell at 0,0 gets rows 0 and 9 and columns 0 and 9,
  // and nothing outside it.
  p.fillRect(QRect(c.left(), c.top(), c.width(), 1), coul);
  p.fillRect(QRect(c.left(), c.bottom(), c.width(), 1), coul);
  p.fillRect(QRect(c.left(), c.top(), 1, c.height()), coul);
  p.fillRect(QRect(c.right(), c.top(), 1, c.height()), coul);
}

// The longest value a hint shows on one line.
constexpr int kLongHintUneLigne = 200;

} // namespace

// Fills the cell with the painter's current brush and frames it one pixel outside in the grid's
// line colour. The current column also gets a highlight frame inside the cell. Data column 3 holds
// entry 0 of lstImg, and the thumbnail is placed at its own offsets plus nDecalVig.
void TfmTableauMD::PeintVignette(QPainter& Canvas, int DataCol, const TtsRect& ARect)
{
  const TtsGrid& g = *ui_->grMD;
  const QRect r = ARect.VersQRect();
  Canvas.fillRect(r, Canvas.brush());
  Cadre(Canvas, r.adjusted(-1, -1, 1, 1), VersQColor(g.LineColor()));
  if (DataCol == g.CurrentDataCol())
    Cadre(Canvas, r, VersQColor(clHighlight));
  // With no list, or a column past its end, only the background and frames are drawn.
  if (!lstImg || DataCol - 3 >= int(lstImg->size()))
    return;
  const TEnrContCell& img = (*lstImg)[size_t(DataCol - 3)];
  if (img.imVig)
    img.imVig->Draw(Canvas, r.left() + img.nDecX + nDecalVig, r.top() + img.nDecY + nDecalVig);
}

void TfmTableauMD::grMDClickCell(int DataColDown, int DataRowDown, TtsClickPosition DownPos)
{
  // Only a click on column 1 of a row from 2 on that heads a group toggles it. n = 3 - n swaps 1
  // and 2, and tEtatGroupes is indexed from row 2.
  if (DownPos != cpDataCell || DataColDown != 1 || DataRowDown <= 1 || EtatGroupe(DataRowDown) == 0)
    return;
  int& n = tEtatGroupes[size_t(DataRowDown - 2)];
  n = 3 - n;
  TtsGrid& g = *ui_->grMD;
  {
    // The group's rows, up to FinGroupeMD, are shown when the state is 1. Painting stays suspended
    // only inside this block, so the header cell is invalidated once painting is back on.
    TSuspensionPeinture suspension(&g);
    for (int r = DataRowDown + 1; r <= FinGroupeMD(DataRowDown); ++r)
      g.SetRowVisible(r, n == 1);
  }
  g.InvalidateCell(1, DataRowDown);
}

void TfmTableauMD::grMDCellChanged(int OldCol, int NewCol, int OldRow, int NewRow)
{
  TtsGrid& g = *ui_->grMD;
  // The thumbnail row is refused as current: the cell goes back to the old row in the new column,
  // and the rest of the handler uses that row.
  if (NewRow == kLigneVignettes && OldRow >= 1) {
    // The thumbnail row is never current.
    g.MoveCurrentCell(NewCol, OldRow);
    NewRow = OldRow;
  }
  // The whole grid is repainted, not just two cells, because the current column's highlight frame
  // is drawn in the thumbnail row too.
  if (NewCol != OldCol && NewCol >= 1 && NewRow >= 1) {
    g.PutCellInView(NewCol, NewRow);
    g.InvalidateGrid();
  }
}

QString TfmTableauMD::HintCellule(int nCol, int nLig) const
{
  // Only image columns get a hint. It shows the file name, then the row's name and value. A value
  // of up to 200 characters stays on one line, a longer one is split with DecoupeTexteHint at 40,
  // and an empty one reads "(vide)".
  if (!lstImg || nCol < 3 || nCol - 3 >= int(lstImg->size()))
    return QString();
  const TEnrContCell& img = (*lstImg)[size_t(nCol - 3)];
  const QString v = lv::TexteMD(img, nLig);
  QString cValeur;
  if (v.isEmpty())
    cValeur = QStringLiteral("(vide)");
  else if (v.size() <= kLongHintUneLigne)
    cValeur = QStringLiteral("<SG>") + TexteHintSur(v) + QStringLiteral("</SG/>");
  else
    cValeur = DecoupeTexteHint(v, 40);
  return QStringLiteral("<PG>") + TexteHintSur(NomFichierAffiche(img)) + QStringLiteral("</PG/>\r\n") +
         NomLigneMD(nLig) + QStringLiteral(" : ") + cValeur;
}

void TfmTableauMD::grMDMouseMove(int X, int Y)
{
  TtsGrid& g = *ui_->grMD;
  int c = 0, r = 0;
  g.CellFromXY(X, Y, c, r);
  QString cHint;
  // The hand cursor appears exactly where grMDClickCell toggles a group.
  if (c == 1 && r > 1 && EtatGroupe(r) != 0)
    g.viewport()->setCursor(Qt::PointingHandCursor);
  else
    g.viewport()->unsetCursor();
  // Data cells only; the tooltip is replaced, after CacheHint, only when its text changes, so
  // moving within one cell leaves the shown hint alone.
  if (c > 2 && r > 2)
    cHint = HintCellule(c, r);
  if (cHint != g.viewport()->toolTip()) {
    CacheHint();
    g.viewport()->setToolTip(cHint);
  }
}

int TfmTableauMD::PositionVisibleCourante() const
{
  // Gives the current column's place among the visible images, or -1 when the column holds no
  // image or that image is not in lstImgVisibles.
  const int nId = IdImageColonne(ui_->grMD->CurrentDataCol());
  if (nId < 0)
    return -1;
  const auto it = std::find(lstImgVisibles.begin(), lstImgVisibles.end(), nId);
  return it == lstImgVisibles.end() ? -1 : int(it - lstImgVisibles.begin());
}

int TfmTableauMD::NbColChoix() const
{
  // Never 0, even while the chooser grid has no columns.
  return std::max(1, ui_->grChoixVig->Cols());
}

void TfmTableauMD::btChoixVigClick()
{
  Ui::TfmTableauMD& u = *ui_;
  const bool lOuvert = u.btChoixVig->isChecked();
  // The panel follows the button's checked state. When it opens, it is sized from the table's
  // width and bottom and the count of visible images, raised over the table, and scrolled to the
  // current image.
  u.pnChoixVig->setVisible(lOuvert);
  if (!lOuvert)
    return;
  const TtsGrid& g = *u.grMD;
  DimensionneChoixVig(nDimVig, 8, g.width(), g.y() + g.height(), *u.grChoixVig, *u.pnChoixVig,
      int(lstImgVisibles.size()));
  u.pnChoixVig->raise();
  const int b = PositionVisibleCourante();
  if (b >= 0) {
    const QPoint cell = CelluleImageChoix(b, NbColChoix());
    u.grChoixVig->PutCellInView(cell.x(), cell.y());
  }
  u.grChoixVig->InvalidateGrid();
}

void TfmTableauMD::PeintChoixVig(QPainter& Canvas, int DataCol, int DataRow, const TtsRect& ARect, bool& Cancel)
{
  if (DataCol < 1 || DataRow < 1)
    return;
  // Data cells are drawn wholly here, with Cancel set; the header cells are left as they are.
  Cancel = true;
  const TtsGrid& ch = *ui_->grChoixVig;
  const QRect r = ARect.VersQRect();
  Canvas.fillRect(r, VersQColor(eParamMD_.nCoulMDFonChoixVig));
  Cadre(Canvas, r.adjusted(-1, -1, 1, 1), VersQColor(ch.LineColor()));
  const int n = ImageCelluleChoix(DataCol, DataRow, NbColChoix(), int(lstImgVisibles.size()));
  if (n < 0 || !lstImg)
    return;
  if (n == PositionVisibleCourante())
    Cadre(Canvas, r, VersQColor(clHighlight));
  // A chooser cell maps to a position in lstImgVisibles, that image to its table column, and the
  // column minus 3 to its lstImg entry.
  const int nPos = ColonneImage(lstImgVisibles[size_t(n)]) - 3;
  if (nPos < 0 || nPos >= int(lstImg->size()))
    return;
  const TEnrContCell& img = (*lstImg)[size_t(nPos)];
  if (img.imVig)
    img.imVig->Draw(Canvas, r.left() + img.nDecX, r.top() + img.nDecY);
}

void TfmTableauMD::grChoixVigClickCell(int DataColDown, int DataRowDown, TtsClickPosition DownPos)
{
  // Beside or below every cell, or on a cell past the last image: only
  // the closing.
  const int n = DownPos == cpDataCell
                    ? ImageCelluleChoix(DataColDown, DataRowDown, NbColChoix(), int(lstImgVisibles.size()))
                    : -1;
  // Any click closes the chooser, even one that selects nothing.
  FermeChoixVig();
  if (n < 0)
    return;
  TtsGrid& g = *ui_->grMD;
  const int nCol = ColonneImage(lstImgVisibles[size_t(n)]);
  // Columns below 3 are not image columns, so the table is left as it is.
  if (nCol < 3)
    return;
  // The table takes the focus and keeps its current row while moving to the chosen image's column.
  g.setFocus();
  g.MoveCurrentCell(nCol, g.CurrentDataRow());
  g.PutCellInView(nCol, g.CurrentDataRow());
}

void TfmTableauMD::grChoixVigMouseMove(int X, int Y)
{
  TtsGrid& ch = *ui_->grChoixVig;
  int c = 0, r = 0;
  ch.CellFromXY(X, Y, c, r);
  QString cHint;
  // Over an image's cell the hint is that image's name row. Over a cell past the last image it is
  // the count of visible images.
  if (c >= 1 && r >= 1 && lstImg) {
    const int n = ImageCelluleChoix(c, r, NbColChoix(), int(lstImgVisibles.size()));
    if (n >= 0)
      cHint = TexteHintSur(lv::TexteMD((*lstImg)[size_t(ColonneImage(lstImgVisibles[size_t(n)]) - 3)], kLigneImage));
    else
      cHint = QStringLiteral("%1 Images").arg(lstImgVisibles.size());
  }
  if (cHint != ch.viewport()->toolTip()) {
    CacheHint();
    ch.viewport()->setToolTip(cHint);
  }
}

void TfmTableauMD::btCopierPPClick()
{
  QToolButton* bt = ui_->btCopierPP;
  // The menu opens just under the button's lower-left corner.
  pmCopierPP->popup(bt->mapToGlobal(QPoint(0, bt->height())));
}

void TfmTableauMD::pmCopierPPPopup()
{
  const TtsGrid& g = *ui_->grMD;
  const int c = g.CurrentDataCol();
  const int r = g.CurrentDataRow();
  const QString v = TexteMD(c, r);
  QString f;
  if (c >= 3 && lstImg && c - 3 < int(lstImg->size()))
    f = NomFichierAffiche((*lstImg)[size_t(c - 3)]);
  // Runs before the menu shows. The value items are hidden when the current cell has no text, and
  // the all-images items are disabled unless more than one image is visible.
  const bool lValeur = !v.isEmpty();
  miCopierPPMDMDCourImgCour->setVisible(lValeur);
  miCopierPPMDMDCourTtesImg->setVisible(lValeur);
  if (lValeur) {
    miCopierPPMDMDCourImgCour->setText(LibelleCopieDonneeImage(NomLigneMD(r), f));
    miCopierPPMDMDCourTtesImg->setText(LibelleCopieDonneeImages(NomLigneMD(r)));
  }
  miCopierPPMDImgCour->setText(LibelleCopieImage(f));
  miCopierPPMDTtesImg->setText(LibelleCopieImages());
  const bool lPlusieurs = lstImgVisibles.size() > 1;
  miCopierPPMDMDCourTtesImg->setEnabled(lPlusieurs);
  miCopierPPMDTtesImg->setEnabled(lPlusieurs);
}

std::vector<const TEnrContCell*> TfmTableauMD::ImagesColonnes(bool lVisibles) const
{
  std::vector<const TEnrContCell*> images;
  // Lists entries in lstImg order. With lVisibles false every image is taken; with true, only
  // those whose column is visible.
  if (!lstImg)
    return images;
  const TtsGrid& g = *ui_->grMD;
  for (size_t i = 0; i < lstImg->size(); ++i)
    if (!lVisibles || g.ColVisible(int(i) + 3))
      images.push_back(&(*lstImg)[i]);
  return images;
}

void TfmTableauMD::miCopierPPMDClick(QAction* Sender)
{
  const TtsGrid& g = *ui_->grMD;
  const int c = g.CurrentDataCol();
  const int r = g.CurrentDataRow();
  QString cTexte;
  if (Sender == miCopierPPMDMDCourImgCour) {
    cTexte = TexteCopieValeur(TexteMD(c, r));
  } else if (Sender == miCopierPPMDMDCourTtesImg) {
    // The current row is copied for every image, hidden columns included, while copying whole
    // images below takes the visible ones only.
    cTexte = TexteCopieDonnee(ImagesColonnes(false), r);
  } else if (Sender == miCopierPPMDImgCour) {
    if (c >= 3 && lstImg && c - 3 < int(lstImg->size()) && g.ColVisible(c))
      cTexte = TexteCopieImage((*lstImg)[size_t(c - 3)]);
  } else if (Sender == miCopierPPMDTtesImg) {
    cTexte = TexteCopieImages(ImagesColonnes(true));
  } else {
    // Any other action leaves the clipboard untouched. The current-image copy above sets an empty
    // text when its column is hidden or not an image.
    return;
  }
  QApplication::clipboard()->setText(cTexte);
}

} // namespace lv
