// The grid's own keys, taken before the pack's: Enter, Left and Right open,
// close and enter folders; the arrows, Home, End and the page keys move only
// between folder names and images; numpad '*' and '/' open or close a whole
// branch; letters and digits search the shown names.
#include "grid/FolderImageGrid.h"

#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace lv {

namespace {

// The main keyboard's keys in the places of 6 and 8 on the digit row, by
// the X keycode (the evdev code + 8) that xcb and Wayland report as the
// native scan code: the place, whatever character the layout puts there.
constexpr quint32 kCodeTouche6 = 15;
constexpr quint32 kCodeTouche8 = 17;

// The character a search key adds to the search text; 0 for any other key.
// The letters are the layout's; the keys of '-' and '_' are the digit row's
// 6 and 8 whatever Shift gives, as on the French keyboard, where they bear
// those characters. An event that carries no place (nCodeTouche 0, one a
// program made) is read as the French keyboard names those keys: by the
// character they give unshifted and by the digit shifted.
char CarDeRecherche(int nTouche, Qt::KeyboardModifiers Shift, quint32 nCodeTouche)
{
  if (nTouche >= Qt::Key_A && nTouche <= Qt::Key_Z)
    return char(nTouche);
  if (Shift & Qt::KeypadModifier) {
    if (nTouche >= Qt::Key_0 && nTouche <= Qt::Key_9)
      return char(nTouche);
    return nTouche == Qt::Key_Minus ? '-' : 0;
  }
  if (nCodeTouche != 0)
    return nCodeTouche == kCodeTouche6 ? '-' : nCodeTouche == kCodeTouche8 ? '_' : 0;
  switch (nTouche) {
  case Qt::Key_6:
  case Qt::Key_Minus:
    return '-';
  case Qt::Key_8:
  case Qt::Key_Underscore:
    return '_';
  default:
    return 0;
  }
}

// The shift state the keys look at: the keypad flag only says where the key
// is (NumLock off makes the keypad's Home and End carry it).
Qt::KeyboardModifiers EtatTouches(Qt::KeyboardModifiers Shift) { return Shift & ~Qt::KeypadModifier; }

} // namespace

void TFolderImageGrid::keyPressEvent(QKeyEvent* e)
{
  QPointer<TFolderImageGrid> moi(this);
  const bool lPrise = !(e->modifiers() & Qt::AltModifier) && WMKeyDown(e->key(), e->modifiers(), e->nativeScanCode());
  if (!moi)
    return;
  if (lPrise) {
    e->accept();
    return;
  }
  TtsGrid::keyPressEvent(e);
}

bool TFolderImageGrid::WMKeyDown(int nTouche, Qt::KeyboardModifiers Shift, quint32 nCodeTouche)
{
  // An empty grid has no current cell: its keys are the pack's.
  if (!HasCurrentCell() || CurrentDataCol() <= 0 || CurrentDataRow() <= 0)
    return false;
  const int nCol = CurrentDataCol();
  const int nLig = CurrentDataRow();
  if (const char c = CarDeRecherche(nTouche, Shift, nCodeTouche)) {
    ToucheRecherche(c);
    return true;
  }
  if (!EstCelluleRep(false, nCol, nLig) && !EstCelluleImg(false, nCol, nLig))
    return false;
  QPointer<TFolderImageGrid> moi(this);
  const bool lPave = Shift & Qt::KeypadModifier;
  bool lPrise = false;
  switch (nTouche) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    lPrise = ToucheEntree(nCol, nLig);
    break;
  case Qt::Key_Left:
    lPrise = ToucheGauche(nCol, nLig);
    break;
  case Qt::Key_Right:
    lPrise = ToucheDroite(nCol, nLig);
    break;
  case Qt::Key_Asterisk:
  case Qt::Key_Slash:
    // The branch keys act and still go on to the pack, untaken.
    if (lPave && EstCelluleRep(false, nCol, nLig))
      OuvreFermeNoeudRecurs(nTouche == Qt::Key_Slash, nCol, nLig);
    return false;
  case Qt::Key_Up:
  case Qt::Key_Down:
    lPrise = ToucheHautBas(nTouche == Qt::Key_Down, nCol, nLig);
    break;
  case Qt::Key_Home:
  case Qt::Key_End:
    lPrise = ToucheDebutFin(nTouche == Qt::Key_End, Shift, nCol, nLig);
    break;
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    lPrise = TouchePage(nTouche == Qt::Key_PageDown, nCol, nLig);
    break;
  default:
    break;
  }
  // Any other key taken ends the search text; one left to the pack keeps it.
  if (lPrise && moi)
    cTexteRech.clear();
  return lPrise;
}

bool TFolderImageGrid::ToucheEntree(int nCol, int nLig)
{
  if (EstCelluleRep(false, nCol, nLig)) {
    ClicSimule(nCol, nLig);
    return true;
  }
  if (!_OnImgDblClick)
    return false;
  // Copied: the handler may read another tree, which frees this image.
  const TEnrContCell* img = ImageCellule(nCol, nLig);
  const QString cNomComplet = Ligne(nLig)->cChemin + img->cNomFic;
  const TVignette imVig = img->imVig;
  const TImgDblClickEvent ev = _OnImgDblClick;
  ev(this, cNomComplet, imVig);
  return true;
}

bool TFolderImageGrid::ToucheGauche(int nCol, int nLig)
{
  const TEnrContLig* R = Ligne(nLig);
  if (R->lRep && !R->lFerme) {
    ClicSimule(nCol, nLig);
    return true;
  }
  // A closed or unread folder and the first image of a row lead to the
  // parent folder's name; the root has none, and the other images are the
  // pack's sideways moves.
  if (!R->lRep && nCol != R->nNiv + 1)
    return false;
  const int nParent = LigneParent(nLig - 1);
  if (nParent < 0)
    return false;
  RendCourante(nCol - 1, nParent + 1);
  return true;
}

bool TFolderImageGrid::ToucheDroite(int nCol, int nLig)
{
  const TEnrContLig* R = Ligne(nLig);
  if (!R->lRep)
    return false;
  if (R->lFerme || !R->lLu) {
    ClicSimule(nCol, nLig);
    return true;
  }
  // Into an open folder: its first sub-folder or its first image.
  const TEnrContLig* suivante = Ligne(nLig + 1);
  if (!suivante || suivante->pParent != R)
    return false;
  RendCourante(nCol + 1, nLig + 1);
  return true;
}

bool TFolderImageGrid::ToucheHautBas(bool lBas, int nCol, int nLig)
{
  const int nPas = lBas ? 1 : -1;
  for (int r = nLig + nPas; r >= 1 && r <= NbLignes(); r += nPas) {
    if (RowVisible(r) && (EstCelluleRep(false, nCol, r) || EstCelluleImg(false, nCol, r))) {
      RendCourante(nCol, r);
      return true;
    }
  }
  return false;
}

int TFolderImageGrid::DerniereLigneVisible() const
{
  int r = NbLignes();
  while (r > 1 && !RowVisible(r))
    --r;
  return r;
}

bool TFolderImageGrid::ToucheDebutFin(bool lFin, Qt::KeyboardModifiers Shift, int nCol, int nLig)
{
  if (EtatTouches(Shift) == Qt::ControlModifier) {
    // Ctrl+Home is the pack's: the first row's first cell, the root's name.
    if (!lFin)
      return false;
    const int r = DerniereLigneVisible();
    const TEnrContLig* lig = Ligne(r);
    RendCourante(lig->lRep ? lig->nNiv + 1 : lig->nNiv + int(lig->lstImg.size()), r);
    return true;
  }
  const TEnrContLig* R = Ligne(nLig);
  if (R->lRep)
    return false;
  const int nCible = lFin ? R->nNiv + int(R->lstImg.size()) : R->nNiv + 1;
  if (nCible == nCol)
    return false;
  RendCourante(nCible, nLig);
  return true;
}

bool TFolderImageGrid::TouchePage(bool lBas, int nCol, int nLig)
{
  int nMontrees = 0;
  for (int r = 1; r <= NbLignes(); ++r)
    nMontrees += RowVisible(r) ? 1 : 0;
  if (nMontrees <= VisibleRowCount())
    return false;
  // A page is the rows whose heights add up to the grid's height, counted
  // from the current row; the row that goes past it is the one reached.
  // Hidden rows take no room and are never reached.
  const long long nBudget = height();
  long long nSomme = RowHeight(nLig);
  const int nPas = lBas ? 1 : -1;
  int nCible = 0;
  for (int r = nLig + nPas; r >= 1 && r <= NbLignes(); r += nPas) {
    if (!RowVisible(r))
      continue;
    nSomme += RowHeight(r);
    if (nSomme > nBudget) {
      nCible = r;
      break;
    }
  }
  if (nCible == 0)
    nCible = lBas ? DerniereLigneVisible() : 1;
  const TEnrContLig* lig = Ligne(nCible);
  const int c = lig->lRep ? lig->nNiv + 1
                          : std::clamp(nCol, lig->nNiv + 1, lig->nNiv + std::max(1, int(lig->lstImg.size())));
  RendCourante(c, nCible);
  return true;
}

void TFolderImageGrid::ClicSimule(int nCol, int nLig)
{
  if (!OnClickCell)
    return;
  const TtsClickCellEvent ev = OnClickCell;
  ev(this, nCol, nLig, nCol, nLig, cpDataCell, cpDataCell);
}

void TFolderImageGrid::RendCourante(int nCol, int nLig)
{
  QPointer<TFolderImageGrid> moi(this);
  MoveCurrentCell(nCol, nLig);
  if (moi)
    InvalidateCell(nCol, nLig);
}

} // namespace lv
