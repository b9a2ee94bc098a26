// The metadata table's sorting of its image columns and the filter grid.
#include <QComboBox>
#include <QToolButton>

#include <algorithm>
#include <unordered_set>

#include "components/HintText.h"
#include "components/MarkupHint.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMDItems.h"
#include "windows/TableauMD_fm.h"

namespace lv {

void TfmTableauMD::Trie()
{
  if (!lstImg || lstImg->empty())
    return;
  Ui::TfmTableauMD& u = *ui_;
  TtsGrid& g = *u.grMD;
  // The image in the current column is taken by its id before the columns are reordered, so it can
  // be found again afterwards.
  const int nIdCour = IdImageColonne(g.CurrentDataCol());
  // The box index is clamped into DonneesTableauMD, so -1, with nothing chosen, still picks the
  // first item.
  nDonneeTri = std::clamp(u.cbTrier->currentIndex(), 0, kNbDonneesTableauMD - 1);
  lTriDecroissant = u.btTriDecr->isChecked();
  const std::vector<int> ordre = OrdreTri(*lstImg, DonneesTableauMD[size_t(nDonneeTri)], lTriDecroissant);
  std::vector<TEnrContCell> tries;
  std::vector<int> ids;
  tries.reserve(ordre.size());
  ids.reserve(ordre.size());
  for (int i : ordre) {
    // Records are moved into the new order, and idImg_ follows them, so each position keeps the id
    // of its image.
    tries.push_back(std::move((*lstImg)[size_t(i)]));
    ids.push_back(idImg_[size_t(i)]);
  }
  *lstImg = std::move(tries);
  idImg_ = std::move(ids);
  // posImg_ is the inverse of idImg_: with ordre 2, 0, 1 from ids 0, 1, 2, idImg_ becomes 2, 0, 1
  // and posImg_ becomes 1, 2, 0.
  for (size_t i = 0; i < idImg_.size(); ++i)
    posImg_[size_t(idImg_[i])] = int(i);
  {
    TSuspensionPeinture suspension(&g);
    // lstImgVisibles holds ids, not columns, so each image keeps its shown or hidden state in its
    // new column; image columns start at 3.
    const std::unordered_set<int> visibles(lstImgVisibles.begin(), lstImgVisibles.end());
    for (size_t i = 0; i < idImg_.size(); ++i)
      g.SetColVisible(int(i) + 3, visibles.count(idImg_[i]) != 0);
  }
  g.InvalidateGrid();
  g.setFocus();
  // An image the filters hid cannot be current in its new column, and its
  // old column now holds another image: the current cell goes to the first
  // shown image rather than stay on whichever image took that place.
  int nCol = ColonneImage(nIdCour);
  if (nCol < 3 || !g.ColVisible(nCol)) {
    nCol = 0;
    for (int c = 3; c <= g.Cols() && nCol == 0; ++c)
      if (g.ColVisible(c))
        nCol = c;
  }
  if (nCol >= 3) {
    g.MoveCurrentCell(nCol, g.CurrentDataRow());
    g.PutCellInView(nCol, g.CurrentDataRow());
  }
}

void TfmTableauMD::grFiltrerCellEdit(int, int DataRow)
{
  if (DataRow < 1 || DataRow > int(lstFiltres.size()))
    return;
  TtsGrid& f = *ui_->grFiltrer;
  TEnrFiltre& e = lstFiltres[size_t(DataRow - 1)];
  switch (f.CurrentDataCol()) {
  case 1: {
    const bool lActif = f.CurrentCellValue().toInt() != 0;
    // A repeated value leaves the count alone, which keeps nNbFiltresActifs equal to the number of
    // checked rows shown in the heading.
    if (lActif == e.lActif)
      return;
    e.lActif = lActif;
    AspectFiltre(f.CurrentDataRow(), lActif);
    nNbFiltresActifs += lActif ? 1 : -1;
    f.SetColHeading(1, QString::number(nNbFiltresActifs));
    if (lActif) {
      // The operator can be picked at once.
      f.MoveCurrentCell(3, DataRow);
      f.StartCellEdit();
    }
    break;
  }
  // Trimming turns the drop-down's "< ", "= " and "> " into the bare operators that
  // AppliqueFiltres compares against.
  case 3: e.cOperateur = f.CurrentCellValue().toString().trimmed(); break;
  case 4: e.cValeur = f.CurrentCellValue().toString().trimmed(); break;
  default: break;
  }
}

void TfmTableauMD::grFiltrerComboRollUp(int DataRow)
{
  TtsGrid& f = *ui_->grFiltrer;
  // After an operator is picked, editing moves on to the value cell of the same row.
  f.MoveCurrentCell(4, DataRow);
  f.StartCellEdit();
}

void TfmTableauMD::grFiltrerHeadingClick()
{
  TtsGrid& f = *ui_->grFiltrer;
  // The heading button of column 1 unchecks every row and resets the heading count.
  for (size_t i = 0; i < lstFiltres.size(); ++i) {
    lstFiltres[i].lActif = false;
    AspectFiltre(int(i) + 1, false);
  }
  f.InvalidateGrid();
  nNbFiltresActifs = 0;
  f.SetColHeading(1, QStringLiteral("0"));
}

void TfmTableauMD::grFiltrerMouseMove(int X, int Y)
{
  TtsGrid& f = *ui_->grFiltrer;
  int nCol = 0, nLig = 0;
  f.CellFromXY(X, Y, nCol, nLig);
  if (nCol == 1)
    f.viewport()->setCursor(Qt::PointingHandCursor);
  else
    f.viewport()->unsetCursor();
  QString cHint;
  for (const TEnrFiltre& e : lstFiltres)
    if (e.lActif)
      cHint += QStringLiteral("\r\n") + e.cLibelle + QLatin1Char(' ') + e.cOperateur + QLatin1Char(' ') +
               TexteHintSur(e.cValeur);
  if (!cHint.isEmpty())
    cHint.prepend(QStringLiteral("<PG>Filtres</PG/>"));
  // Only a change of text calls CacheHint and replaces the tooltip, so moving within the grid
  // leaves an unchanged hint as it is.
  if (cHint != f.viewport()->toolTip()) {
    CacheHint();
    f.viewport()->setToolTip(cHint);
  }
}

void TfmTableauMD::btFiltrerClick()
{
  if (!lstImg)
    return;
  TtsGrid& g = *ui_->grMD;
  std::vector<char> lVisibles(lstImg->size());
  // The current visibility matters only on error. Every image AppliqueFiltres decides is
  // overwritten, so a hidden image that now passes shows again.
  for (size_t i = 0; i < lVisibles.size(); ++i)
    lVisibles[i] = g.ColVisible(int(i) + 3) ? 1 : 0;
  const QString cErreur = AppliqueFiltres(*lstImg, lstFiltres, lVisibles);
  {
    TSuspensionPeinture suspension(&g);
    for (size_t i = 0; i < lVisibles.size(); ++i)
      g.SetColVisible(int(i) + 3, lVisibles[i] != 0);
  }
  if (!cErreur.isEmpty()) {
    // The images decided before the faulty mask keep their new look; the
    // visible list and the caption wait for the next application.
    BoitesMessage().Erreur(this, cErreur);
    return;
  }
  g.PutCellInView(g.CurrentDataCol(), g.CurrentDataRow());
  MajImgVisibles();
  MajTitre();
}

} // namespace lv
