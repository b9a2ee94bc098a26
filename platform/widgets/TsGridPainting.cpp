// The grid's painting: the zones of the layout (scrolled cells, fixed rows
// and columns, their corner, the heading row), each cell's lines, and what
// the grid draws itself for a cell whose owner leaves it the painting: its
// colour, its value as text, check box or picture, the drop-down button and
// the current cell's frame.
#include "platform/widgets/TsGrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyle>
#include <QTextOption>

#include <algorithm>

#include "platform/widgets/TsGridInternals.h"

namespace lv {

using tsgrid::kLigne;

// Texts keep off the cell's edges by this much.
static constexpr int kMarge = 2;

void TtsGrid::PrepareCellCanvas(QPainter& p, int col, int row)
{
  const QPalette& pal = palette();
  const QColor fond = VersQColor(EffectiveCellColor(col, row), &pal);
  p.setBrush(fond);
  QPen pen(VersQColor(cCouleurLignes_, &pal));
  pen.setWidth(0);
  p.setPen(pen);
  p.setBackground(fond);
  p.setFont(EffectiveCellFont(col, row));
}

void TtsGrid::PaintCellDefault(QPainter& p, int col, int row, const TtsRect& r, TtsPaintCellState state)
{
  p.fillRect(r.VersQRect(), VersQColor(EffectiveCellColor(col, row), &palette()));
  if (OnCellLoaded || ColControlType(col) != ctText)
    DessineValeur(p, col, row, r, ValeurAffichee(col, row));
  if ((state & pcsCurrent) != 0 && ColButtonType(col) == btCombo && !CellReadOnly(col, row))
    DessineBoutonListe(p, r);
  if ((state & pcsCurrent) != 0)
    PaintCurrentCellFrame(p, r);
}

void TtsGrid::PaintCurrentCellFrame(QPainter& p, const TtsRect& r) const
{
  if (r.IsEmpty())
    return;
  const QColor cadre = VersQColor(hasFocus() ? clHighlight : clBtnShadow, &palette());
  p.fillRect(r.Left, r.Top, r.Width(), 1, cadre);
  p.fillRect(r.Left, r.Bottom - 1, r.Width(), 1, cadre);
  p.fillRect(r.Left, r.Top, 1, r.Height(), cadre);
  p.fillRect(r.Right - 1, r.Top, 1, r.Height(), cadre);
}

void TtsGrid::DessineValeur(QPainter& p, int col, int row, const TtsRect& r, const QVariant& v)
{
  if (r.IsEmpty())
    return;
  const QRect zone = r.VersQRect();
  p.save();
  p.setClipRect(zone, Qt::IntersectClip);
  switch (ColControlType(col)) {
  case ctCheck:
    DessineCaseACocher(p, r, v.toInt() != 0);
    break;
  case ctPicture: {
    const QPixmap image = v.canConvert<QPixmap>() ? v.value<QPixmap>() : QPixmap::fromImage(v.value<QImage>());
    if (!image.isNull()) {
      const QSize taille = image.size() / image.devicePixelRatio();
      p.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, EffectiveCellAlignment(col, row), taille, zone), image);
    }
    break;
  }
  case ctText: {
    QString texte = v.toString();
    if (texte.isEmpty())
      break;
    // A lone CR is no line break for Qt's layout.
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption option(EffectiveCellAlignment(col, row));
    option.setWrapMode(lRetourLigne_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    p.setPen(VersQColor(clWindowText, &palette()));
    p.drawText(QRectF(zone.adjusted(kMarge, 0, -kMarge, 0)), texte, option);
    break;
  }
  }
  p.restore();
}

// A flat box of 13 pixels (less in a smaller cell) in the middle of the
// cell: a one-pixel frame, the window colour inside, a tick when checked.
void TtsGrid::DessineCaseACocher(QPainter& p, const TtsRect& r, bool lCochee) const
{
  const int s = std::min({13, r.Width() - 2, r.Height() - 2});
  if (s < 5)
    return;
  const int x = r.Left + (r.Width() - s) / 2;
  const int y = r.Top + (r.Height() - s) / 2;
  const QPalette& pal = palette();
  p.fillRect(x, y, s, s, VersQColor(clBtnShadow, &pal));
  p.fillRect(x + 1, y + 1, s - 2, s - 2, VersQColor(clWindow, &pal));
  if (!lCochee)
    return;
  // The tick: a short stroke down to the bottom third, a long one up to the
  // top right, three pixels thick, drawn column by column.
  const QColor encre = VersQColor(clWindowText, &pal);
  const int g = x + 3, d = x + s - 4;
  const int bas = y + s - 4, m = g + (s - 6) / 3;
  for (int cx = g; cx <= d; ++cx) {
    const int cy = cx <= m ? bas - (m - cx) : bas - (cx - m) * (s - 8) / std::max(1, d - m);
    p.fillRect(cx, cy - 2, 1, 3, encre);
  }
}

QRect TtsGrid::RectBoutonListe(const TtsRect& r) const
{
  const int l = std::min(16, r.Width() / 2);
  return QRect(r.Right - l, r.Top, l, r.Height());
}

// A raised button at the cell's right edge with a small arrow pointing down.
void TtsGrid::DessineBoutonListe(QPainter& p, const TtsRect& r) const
{
  const QRect b = RectBoutonListe(r);
  if (b.width() < 6 || b.height() < 4)
    return;
  const QPalette& pal = palette();
  p.fillRect(b, VersQColor(clBtnFace, &pal));
  p.fillRect(b.left(), b.top(), b.width(), 1, VersQColor(clBtnHighlight, &pal));
  p.fillRect(b.left(), b.top(), 1, b.height(), VersQColor(clBtnHighlight, &pal));
  p.fillRect(b.left(), b.bottom(), b.width(), 1, VersQColor(clBtnShadow, &pal));
  p.fillRect(b.right(), b.top(), 1, b.height(), VersQColor(clBtnShadow, &pal));
  const QColor encre = VersQColor(clBtnText, &pal);
  const int n = std::min(4, (b.width() - 2) / 2);
  const int cx = b.left() + b.width() / 2;
  const int cy = b.top() + (b.height() - n) / 2;
  for (int i = 0; i < n; ++i)
    p.fillRect(cx - (n - 1 - i), cy + i, 2 * (n - 1 - i) + 1, 1, encre);
}

void TtsGrid::TraceCellule(QPainter& p, int col, int row, const TtsRect& r)
{
  const QPalette& pal = palette();
  const bool lFixe = LigneFixe(row) || ColonneFixe(col);
  const QColor lignes = VersQColor(lFixe ? cCouleurLignesFixes_ : cCouleurLignes_, &pal);
  p.fillRect(r.Right, r.Top, kLigne, r.Height() + kLigne, lignes);
  p.fillRect(r.Left, r.Bottom, r.Width(), kLigne, lignes);
  if (r.IsEmpty())
    return;
  const TtsPaintCellState etat = IsCurrentCell(col, row) ? pcsCurrent : 0;
  p.save();
  PrepareCellCanvas(p, col, row);
  bool lFait = false;
  if (OnPaintCell)
    OnPaintCell(this, p, col, row, r, etat, lFait);
  if (!lFait)
    PaintCellDefault(p, col, row, r, etat);
  p.restore();
}

TtsRect TtsGrid::RectTitre(int col) const
{
  int x = 0;
  if (!lTitres_ || !XColonne(col, x))
    return {};
  return {x, 0, x + ColWidth(col), nHautTitres_};
}

// A heading: the button face, its text, and for a heading that acts as a
// button a one-pixel bevel, raised, or sunk with the text one pixel lower
// right while it is held down.
void TtsGrid::TraceTitre(QPainter& p, int col, const TtsRect& r)
{
  const QPalette& pal = palette();
  const QColor lignes = VersQColor(cCouleurLignesFixes_, &pal);
  p.fillRect(r.Right, r.Top, kLigne, r.Height() + kLigne, lignes);
  p.fillRect(r.Left, r.Bottom, r.Width(), kLigne, lignes);
  if (r.IsEmpty())
    return;
  const QRect zone = r.VersQRect();
  p.fillRect(zone, VersQColor(clBtnFace, &pal));
  const bool lBouton = ColHeadingButton(col);
  const bool lEnfonce = lBouton && nTitreEnfonce_ == col;
  if (lBouton) {
    const QColor clair = VersQColor(lEnfonce ? clBtnShadow : clBtnHighlight, &pal);
    const QColor sombre = VersQColor(lEnfonce ? clBtnHighlight : clBtnShadow, &pal);
    p.fillRect(r.Left, r.Top, r.Width(), 1, clair);
    p.fillRect(r.Left, r.Top, 1, r.Height(), clair);
    p.fillRect(r.Left, r.Bottom - 1, r.Width(), 1, sombre);
    p.fillRect(r.Right - 1, r.Top, 1, r.Height(), sombre);
  }
  const QString texte = ColHeading(col);
  if (texte.isEmpty())
    return;
  p.save();
  p.setClipRect(zone, Qt::IntersectClip);
  p.setFont(font());
  p.setPen(VersQColor(clBtnText, &pal));
  const int d = lEnfonce ? 1 : 0;
  p.drawText(zone.adjusted(kMarge + d, d, -kMarge + d, d), int(ColHeadingAlignment(col)) | Qt::TextSingleLine,
             texte);
  p.restore();
}

void TtsGrid::PeintZone(QPainter& p, const QRegion& region, const TZone& z)
{
  const int W = viewport()->width();
  const int H = viewport()->height();
  const auto& lp = geoLignes_.pos;
  const auto& cp = geoColonnes_.pos;
  const long long y0 = lp[static_cast<size_t>(z.iLigDebut)];
  const long long x0 = cp[static_cast<size_t>(z.iColDebut)];
  // Rows in order, then columns left to right: a cell drawn later may draw
  // over the grid lines of the cells before it, so a partial repaint
  // redraws, in the same order, every cell whose rectangle with its lines
  // meets the region, and gets the very pixels of a full repaint.
  for (int i = z.iLigDebut; i < z.iLigFin; ++i) {
    const int top = z.rect.top() + static_cast<int>(lp[static_cast<size_t>(i)] - y0);
    if (top > H)
      break;
    const int row = geoLignes_.visibles[static_cast<size_t>(i)];
    const int bottom = top + RowHeight(row);
    for (int j = z.iColDebut; j < z.iColFin; ++j) {
      const int x = z.rect.left() + static_cast<int>(cp[static_cast<size_t>(j)] - x0);
      if (x > W)
        break;
      const int col = geoColonnes_.visibles[static_cast<size_t>(j)];
      const TtsRect r{x, top, x + ColWidth(col), bottom};
      if (!region.intersects(QRect(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2)))
        continue;
      TraceCellule(p, col, row, r);
    }
  }
}

void TtsGrid::PeintTitres(QPainter& p, const QRegion& region, int iColDebut, int iColFin, const QRect& rect)
{
  const int W = viewport()->width();
  const auto& cp = geoColonnes_.pos;
  const long long x0 = cp[static_cast<size_t>(iColDebut)];
  for (int j = iColDebut; j < iColFin; ++j) {
    const int x = rect.left() + static_cast<int>(cp[static_cast<size_t>(j)] - x0);
    if (x > W)
      break;
    const int col = geoColonnes_.visibles[static_cast<size_t>(j)];
    const TtsRect r{x, 0, x + ColWidth(col), nHautTitres_};
    if (region.intersects(QRect(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2)))
      TraceTitre(p, col, r);
  }
}

void TtsGrid::PaintRegion(QPainter& p, const QRegion& region)
{
  CalculeGeometrie();
  p.save();
  p.setClipRegion(region, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  const QColor fond = VersQColor(cCouleur_, &palette());
  for (const QRect& r : region)
    p.fillRect(r, fond);

  const int W = viewport()->width();
  const int H = viewport()->height();
  const int yTitres = HautTitres();
  const int yCorps = HautCorps();
  const int xCorps = GaucheCorps();
  const int nLig = static_cast<int>(geoLignes_.visibles.size());
  const int nCol = static_cast<int>(geoColonnes_.visibles.size());
  const int nLigFixes = geoLignes_.nFixes;
  const int nColFixes = geoColonnes_.nFixes;
  const int iHaut = IndexVisible(TopRow());
  const int iGauche = IndexColonne(LeftCol());
  // Each zone paints inside its own rectangle only, so that the scrolled
  // cells never reach over the fixed ones; without fixed parts there is one
  // zone, the whole viewport.
  const bool lDecoupe = yCorps > 0 || xCorps > 0;
  auto peint = [&](const QRect& rect, int iL0, int iL1, int iC0, int iC1) {
    if (iL0 < 0 || iC0 < 0 || iL0 >= iL1 || iC0 >= iC1 || rect.isEmpty() || !region.intersects(rect))
      return;
    if (!lDecoupe) {
      PeintZone(p, region, TZone{rect, iL0, iL1, iC0, iC1});
      return;
    }
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    PeintZone(p, region, TZone{rect, iL0, iL1, iC0, iC1});
    p.restore();
  };
  peint(QRect(xCorps, yCorps, W - xCorps, H - yCorps), iHaut, nLig, iGauche, nCol);
  peint(QRect(xCorps, yTitres, W - xCorps, yCorps - yTitres), 0, nLigFixes, iGauche, nCol);
  peint(QRect(0, yCorps, xCorps, H - yCorps), iHaut, nLig, 0, nColFixes);
  peint(QRect(0, yTitres, xCorps, yCorps - yTitres), 0, nLigFixes, 0, nColFixes);
  if (lTitres_) {
    auto titres = [&](const QRect& rect, int iC0, int iC1) {
      if (iC0 < 0 || iC0 >= iC1 || rect.isEmpty() || !region.intersects(rect))
        return;
      p.save();
      p.setClipRect(rect, Qt::IntersectClip);
      PeintTitres(p, region, iC0, iC1, rect);
      p.restore();
    };
    titres(QRect(xCorps, 0, W - xCorps, yTitres), iGauche, nCol);
    titres(QRect(0, 0, xCorps, yTitres), 0, nColFixes);
  }
  p.restore();
}

void TtsGrid::paintEvent(QPaintEvent* e)
{
  // Whatever was asked for before is painted now, with this region.
  lToutDemande_ = false;
  QPainter p(viewport());
  PaintRegion(p, e->region());
}

} // namespace lv
