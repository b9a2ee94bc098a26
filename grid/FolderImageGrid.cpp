// The grid control itself: construction and defaults, the filtering of
// current-cell moves, the hint and pointer shape over a cell, the repaint on
// focus change, the double-click, the wheel and the cache folder.
#include "grid/FolderImageGrid.h"

#include <QPointer>
#include <QScrollBar>
#include <exception>

#include "grid/GridCursors.h"
#include "components/HintText.h"
#include "components/MarkupHint.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/widgets/MessageBoxes.h"
#include "grid/SizeDateTexts.h"

namespace lv {

TFolderImageGrid::TFolderImageGrid(QWidget* owner) : TtsGrid(owner)
{
  ChargeCurseursGrille();
  bmDossierFerme = QPixmap(QStringLiteral(":/BM_DOSSIER_FERME"));
  bmDossierOuvert = QPixmap(QStringLiteral(":/BM_DOSSIER_OUVERT"));
  nMsDernCar = horlogeRech();

  // The lines between cells vanish into the window colour; no heading, no
  // row bar, no selection, rows and columns neither moved nor resized (the
  // pack has none of these unless asked).
  SetLineColor(clWindow);
  SetFixedLineColor(clSilver);
  SetCols(0);
  SetRows(0);
  SetThumbTracking(true);
  SetDefaultColWidth(_DimVig + 3);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);

  OnPaintCell = [this](TtsGrid*, QPainter& p, int c, int r, const TtsRect& rect, TtsPaintCellState state,
                    bool& cancel) { DessineCellule(p, c, r, rect, state, cancel); };
  OnClickCell = [this](TtsGrid*, int cd, int rd, int cu, int ru, TtsClickPosition pd, TtsClickPosition pu) {
    LectureGardee([&] { GrilleClickCell(cd, rd, cu, ru, pd, pu); });
  };
  OnCellChanged = [this](TtsGrid*, int oc, int nc, int orow, int nrow) { GrilleCellChanged(oc, nc, orow, nrow); };
  OnMouseMove = [this](TtsGrid*, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { GrilleMouseMove(x, y); };
  OnEnter = [this](TtsGrid*) { GrilleEnterExit(); };
  OnExit = [this](TtsGrid*) { GrilleEnterExit(); };
  OnDblClickCell = [this](TtsGrid*, int c, int r, TtsClickPosition) { GrilleDblClickCell(c, r); };

  // The window exists from here on: the row heights follow its font.
  ChangePolice(font().family(), font().pointSize());
}

TFolderImageGrid::~TFolderImageGrid()
{
  LibereTout();
}

bool TFolderImageGrid::LectureGardee(const std::function<void()>& lecture)
{
  QPointer<TFolderImageGrid> moi(this);
  try {
    lecture();
    return true;
  } catch (const std::exception& e) {
    BoitesMessage().Erreur(moi.data(), QString::fromLocal8Bit(e.what()));
    return false;
  }
}

TEnrContCell* TFolderImageGrid::ImageCellule(int nCol, int nLig) const
{
  const TEnrContLig* lig = Ligne(nLig);
  if (!lig || lig->lRep)
    return nullptr;
  const int k = nCol - lig->nNiv - 1;
  if (k < 0 || k >= int(lig->lstImg.size()))
    return nullptr;
  return lig->lstImg[size_t(k)].pEnr.get();
}

void TFolderImageGrid::GrilleCellChanged(int OldCol, int NewCol, int OldRow, int NewRow)
{
  if (NewRow <= 0 || OldRow <= 0)
    return;
  const TEnrContLig* lig = Ligne(NewRow);
  if (!lig)
    return;
  const bool lPermise = lig->lRep ? NewCol == lig->nNiv + 1 : ImageCellule(NewCol, NewRow) != nullptr;
  if (lPermise) {
    InvalidateCell(NewCol, NewRow);
    // Called through a copy: a handler that deletes the grid, or replaces
    // itself, would otherwise destroy the function while it runs.
    if (_OnColRowChanged) {
      const TColRowChangedEvent ev = _OnColRowChanged;
      ev(this, lig->lRep);
    }
  } else {
    MoveCurrentCell(OldCol, OldRow);
    InvalidateCell(OldCol, OldRow);
  }
}

void TFolderImageGrid::GrilleMouseMove(int X, int Y)
{
  QString hint;
  QCursor curseur(Qt::ArrowCursor);
  int c = 0, r = 0;
  if (CellFromXY(X, Y, c, r) == cpDataCell) {
    if (const TEnrContLig* lig = Ligne(r)) {
      if (lig->lRep && c == lig->nNiv + 1) {
        // A line break in a name would split its line of the hint and
        // show the tags: the names stand each on their line.
        hint = QStringLiteral("<SG>") + TexteHintSur(NomAffichable(lig->cChemin)) + QStringLiteral("</SG/>");
        if (lig->lLu)
          hint += QStringLiteral("\r\n%1 Image%2 - %3")
                      .arg(lig->nNbImg)
                      .arg(lig->nNbImg > 1 ? QStringLiteral("s") : QString())
                      .arg(TailleKoEnTexte(lig->xTailleKo));
        curseur = CurseurGrille(!lig->lFerme);
      } else if (const TEnrContCell* img = ImageCellule(c, r)) {
        // Rows hold as many images as the setting gave when the folder was
        // read, which the row above shows; the setting may have changed since.
        const TEnrContLig* precedente = lig->nNumLigImg > 0 ? Ligne(r - 1) : nullptr;
        const int nParLig = precedente ? int(precedente->lstImg.size()) : 0;
        const int n = lig->nNumLigImg * nParLig + c - lig->nNiv;
        const int total = lig->pParent ? lig->pParent->nNbImg : 0;
        hint = TexteHintSur(NomAffichable(lig->cChemin)) + QStringLiteral("\r\n[%1/%2] <SG>").arg(n).arg(total)
            + TexteHintSur(NomAffichable(img->cNomFic))
            + QStringLiteral("</SG/>\r\n") + TailleEnTexte(img->nTaille) + QStringLiteral(", le ")
            + DateEnTexte(img->nDate, QString());
        curseur = QCursor(Qt::PointingHandCursor);
      }
    }
  }
  // The hint machinery shows the viewport's tool tip in the mark-up hint
  // window when the mouse rests; a changed text takes the shown one down.
  if (hint != cHint) {
    lv::CacheHint();
    cHint = hint;
    viewport()->setToolTip(hint);
  }
  viewport()->setCursor(curseur);
}

void TFolderImageGrid::GrilleEnterExit()
{
  if (HasCurrentCell())
    InvalidateCell(CurrentDataCol(), CurrentDataRow());
}

void TFolderImageGrid::GrilleDblClickCell(int DataCol, int DataRow)
{
  if (DataCol < 1 || DataRow < 1 || !_OnImgDblClick)
    return;
  const TEnrContCell* img = ImageCellule(DataCol, DataRow);
  if (!img)
    return;
  // Copied, the handler and what it is handed: it may delete the grid or
  // read another tree (the viewer runs its modal loop in it), which frees this image and its row.
  const QString cNomComplet = Ligne(DataRow)->cChemin + img->cNomFic;
  const TVignette imVig = img->imVig;
  const TImgDblClickEvent ev = _OnImgDblClick;
  ev(this, cNomComplet, imVig);
}

void TFolderImageGrid::WheelNotches(int nCrans)
{
  // One line per wheel event whatever the number of notches in it.
  ScrollRows(nCrans < 0 ? 1 : -1);
}

void TFolderImageGrid::FixeRepCacheVig(const QString& cRep)
{
  if (!cRep.isEmpty()) {
    if (!EstDossier(cRep))
      CreeDossiers(cRep);
    if (EstDossier(cRep))
      cRepCacheVig = cRep;
  } else {
    cRepCacheVig.clear();
  }
  lSauveVig = !cRep.isEmpty() && EstDossier(cRep);
}

} // namespace lv
