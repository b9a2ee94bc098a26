// Painting one cell: background and frame, the folder icon, name and
// bookmark letter of a folder's name cell, the thumbnail and name of an
// image cell, and the tree lines left of a row's contents. Pixels follow the
// window system's rules: rectangles and lines stop one pixel short of their
// right and bottom ends, and text is placed by its top-left corner.
#include "grid/FolderImageGrid.h"

#include <QFontMetrics>
#include <QPainter>

#include "grid/BookmarkFont.h"
#include "grid/PenLines.h"

namespace lv {

namespace {

void CoupeDernierCaractere(QString& t)
{
  int n = 1;
  if (t.size() >= 2 && t.at(t.size() - 1).isLowSurrogate() && t.at(t.size() - 2).isHighSurrogate())
    n = 2;
  t.chop(n);
}

} // namespace

void TFolderImageGrid::EcritTexteCentre(QPainter& p, int nRetrait, int nGauche, int nDroite, int y,
    const QString& cTexte) const
{
  const int a = nDroite - nGauche - nRetrait;
  const QFontMetrics fm(p.font());
  // A tab in a file name would be measured to the next tab stop and leave
  // only what stands before it: it shows as a blank, as in menus.
  QString t = cTexte;
  t.replace(QLatin1Char('\t'), QLatin1Char(' '));
  int w = fm.horizontalAdvance(t);
  while (w > a - 2 && !t.isEmpty()) {
    CoupeDernierCaractere(t);
    w = fm.horizontalAdvance(t);
  }
  if (t.isEmpty())
    return;
  const int x = nGauche + nRetrait + (a - w) / 2;
  // An opaque background, as the window system's text output gives.
  if (p.brush().style() == Qt::SolidPattern)
    p.fillRect(x, y, w, fm.height(), p.brush().color());
  p.drawText(x, y + fm.ascent(), t);
}

void TFolderImageGrid::TraceTraitArbre(QPainter& p, const TtsRect& r, int DataCol, int nForme) const
{
  const QColor c = VersQColor(DataCol % 2 ? _CoulTraitColImpaire : _CoulTraitColPaire, &palette());
  const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  const int xm = L + (R - L) / 2;
  const int ym = T + (B - T) / 2;
  switch (nForme) {
  case 0:
    TraceLigne(p, c, _StyleStyloTraits, xm, T - 1, xm, B);
    break;
  case 1:
    TraceLigne(p, c, _StyleStyloTraits, xm, T - 1, xm, ym);
    TraceLigne(p, c, _StyleStyloTraits, xm, ym, R, ym);
    break;
  case 2:
    TraceLigne(p, c, _StyleStyloTraits, xm, T - 1, xm, B);
    TraceLigne(p, c, _StyleStyloTraits, xm, ym, R, ym);
    break;
  default:
    break;
  }
}

void TFolderImageGrid::DessineCellule(QPainter& p, int DataCol, int DataRow, const TtsRect& ARect,
    TtsPaintCellState State, bool& Cancel)
{
  const TEnrContLig* lig = Ligne(DataRow);
  if (DataCol < 1 || !lig)
    return;
  const QPalette& pal = palette();
  const int L = ARect.Left, T = ARect.Top, R = ARect.Right, B = ARect.Bottom;
  const bool lCelNom = lig->lRep && DataCol == lig->nNiv + 1;
  const int k = DataCol - 1 - lig->nNiv;
  const bool lCelImg = !lig->lRep && k >= 0 && k < int(lig->lstImg.size());

  // Background: the pack's brush, or the folder's state on its name cell.
  QColor fond = p.brush().style() == Qt::SolidPattern ? p.brush().color() : pal.color(QPalette::Base);
  if (lCelNom) {
    const TColor c = !lig->lLu ? _CoulRepStd : (lig->nNbImg > 0 ? _CoulRepLuAvImg : _CoulRepLu);
    fond = VersQColor(c, &pal);
  }
  p.setBrush(fond);

  // The outline falls on the lines between cells, the inside is the cell.
  const QColor trait = VersQColor(LineColor(), &pal);
  p.fillRect(L - 1, T - 1, R - L + 2, 1, trait);
  p.fillRect(L - 1, B, R - L + 2, 1, trait);
  p.fillRect(L - 1, T, 1, B - T, trait);
  p.fillRect(R, T, 1, B - T, trait);
  p.fillRect(L, T, R - L, B - T, fond);

  if (State & pcsCurrent)
    PaintCurrentCellFrame(p, ARect);

  if (lCelImg) {
    const TEnrImgLig& cell = lig->lstImg[size_t(k)];
    const TEnrContCell& img = *cell.pEnr;
    const int w = ColWidth(DataCol) - (_DimVig + 3);
    const int h = w / 2;
    if (!cell.vigPrete.isNull())
      p.drawImage(QPoint(L + img.nDecX + h, T + img.nDecY), cell.vigPrete);
    TColor cNom;
    switch (img.nType) {
    case 0: cNom = _CoulNomTypeJPEG; break;
    case 1: cNom = _CoulNomTypeTIF; break;
    case 2: cNom = _CoulNomTypeDNG; break;
    case 3: cNom = _CoulNomTypePSD; break;
    default: cNom = _CoulNomTypeAutre; break;
    }
    p.setPen(VersQColor(cNom, &pal));
    EcritTexteCentre(p, 0, L, R, T + _DimVig + 3, img.cNomAff);
  } else if (lCelNom) {
    p.setPen(VersQColor(clWindowText, &pal));
    const int y0 = T + (B - T - 15) / 2;
    p.drawPixmap(L + 1, y0, lig->lFerme ? bmDossierFerme : bmDossierOuvert);
    EcritTexteCentre(p, 16, L, R, T + 1, lig->cNom);
    if (lig->cSignet != ' ') {
      const QFont ancienne = p.font();
      p.setBrush(Qt::NoBrush);
      p.setFont(PoliceSignets(ancienne));
      p.setPen(VersQColor(_CoulSignets, &pal));
      p.drawText(L + 5, y0 + 3 + QFontMetrics(p.font()).ascent(), QString(QLatin1Char(lig->cSignet)));
      p.setFont(ancienne);
      p.setBrush(fond);
    }
  }

  if (DataRow > 1 && _StyleStyloTraits != psClear && DataCol <= lig->nNiv) {
    if (DataCol < lig->nNiv) {
      // The nearest row above at depth DataCol is the row's ancestor at that
      // depth: every row in between lies deeper, inside its subtree.
      const TEnrContLig* anc = lig->pParent;
      while (anc && anc->nNiv > DataCol)
        anc = anc->pParent;
      if (anc && anc->nNiv == DataCol && !anc->lDernier)
        TraceTraitArbre(p, ARect, DataCol, 0);
    } else {
      TraceTraitArbre(p, ARect, DataCol, lig->lDernier ? 1 : 2);
    }
  }
  Cancel = true;
}

} // namespace lv
