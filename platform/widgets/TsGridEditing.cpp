// What the user may change in the grid's cells: read-only grid, columns and
// rows, the kinds of cells, check boxes toggled by the mouse and Space, the
// editor of a text cell, and the drop-down list of a pick-only cell. The
// grid keeps no values: each change is handed to OnCellEdit, and the cell
// shows what OnCellLoaded gives afterwards.
#include "platform/widgets/TsGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

#include "platform/widgets/TsGridInternals.h"

namespace lv {

using tsgrid::Appelle;

// --- Read-only and kinds of cells ------------------------------------------------

void TtsGrid::SetReadOnly(bool l)
{
  // Setting the same value again returns here, so an open edit or list is not closed for nothing.
  if (l == lLectureSeule_)
    return;
  lLectureSeule_ = l;
  // Turning read-only on ends any edit and closes the list without a choice, so no editor stays
  // over a cell that may no longer change.
  if (l) {
    TermineEdition(true);
    FermeListe(false, {});
  }
  InvalidateGrid();
}

bool TtsGrid::ColReadOnly(int col) const
{
  // Colonne gives null for a column it does not know; such a column reads as not read-only.
  const TInfoColonne* c = Colonne(col);
  return c && c->lLectureSeule;
}

void TtsGrid::SetColReadOnly(int col, bool l)
{
  if (TInfoColonne* c = Colonne(col)) {
    c->lLectureSeule = l;
    InvalidateGrid();
  }
}

bool TtsGrid::RowReadOnly(int row) const
{
  const TAspect* a = AspectLigne(row);
  return a && a->lLectureSeule;
}

void TtsGrid::SetRowReadOnly(int row, bool l)
{
  // Rows are numbered from 1; a row out of range is ignored.
  if (row < 1 || row > Rows())
    return;
  AspectLigneModifiable(row).lLectureSeule = l;
  RetireSiVide(row);
  InvalidateGrid();
}

// Any one of the three flags is enough; the grid's own flag holds whatever the column and row say.
bool TtsGrid::CellReadOnly(int col, int row) const { return lLectureSeule_ || ColReadOnly(col) || RowReadOnly(row); }

bool TtsGrid::ModifiableParUtilisateur(int col, int row) const
{
  // Unlike CellReadOnly, this also rejects a column or row out of range.
  return col >= 1 && col <= Cols() && row >= 1 && row <= Rows() && !CellReadOnly(col, row);
}

TtsControlType TtsGrid::ColControlType(int col) const
{
  const TInfoColonne* c = Colonne(col);
  // A column Colonne does not know reads as a text column with no button.
  return c ? c->type : ctText;
}

void TtsGrid::SetColControlType(int col, TtsControlType t)
{
  if (TInfoColonne* c = Colonne(col)) {
    c->type = t;
    InvalidateGrid();
  }
}

TtsButtonType TtsGrid::ColButtonType(int col) const
{
  const TInfoColonne* c = Colonne(col);
  return c ? c->bouton : btNone;
}

void TtsGrid::SetColButtonType(int col, TtsButtonType t)
{
  if (TInfoColonne* c = Colonne(col)) {
    c->bouton = t;
    InvalidateGrid();
  }
}

// --- Values --------------------------------------------------------------------

QVariant TtsGrid::ValeurChargee(int col, int row)
{
  // Without an OnCellLoaded handler the value stays null, so it reads as an empty text and as 0
  // (unchecked).
  QVariant v;
  if (OnCellLoaded)
    OnCellLoaded(this, col, row, v);
  return v;
}

QVariant TtsGrid::ValeurAffichee(int col, int row)
{
  // A value handed to OnCellEdit but not yet finished with, from BasculeCase or FermeListe, shows
  // instead of the loaded one, so the cell painted while the handler runs shows the new value.
  if (lValeurEnCours_ && col == nColValeur_ && row == nLigValeur_)
    return valeurEnCours_;
  return ValeurChargee(col, row);
}

QVariant TtsGrid::CurrentCellValue() const
{
  // The pending value is checked first, then the live text of an open editor, and only then the
  // loaded value.
  if (lValeurEnCours_ && IsCurrentCell(nColValeur_, nLigValeur_))
    return valeurEnCours_;
  if (lEdition_)
    return editeur_->text();
  if (!HasCurrentCell())
    return {};
  // ValeurChargee is not const because it calls the handler.
  return const_cast<TtsGrid*>(this)->ValeurChargee(nColCour_, nLigCour_);
}

// Callers stop as soon as this gives false and change no more state.
bool TtsGrid::SignaleEdition(int col, int row) { return Appelle(this, OnCellEdit, this, col, row, true); }

bool TtsGrid::BasculeCase(int col, int row)
{
  // Any nonzero value counts as checked. For example, a loaded 1 gives a pending cbUnchecked,
  // while a loaded 0 or no value gives cbChecked.
  const bool lCochee = ValeurChargee(col, row).toInt() != 0;
  valeurEnCours_ = int(lCochee ? cbUnchecked : cbChecked);
  lValeurEnCours_ = true;
  nColValeur_ = col;
  nLigValeur_ = row;
  // The cell is repainted before OnCellEdit runs, so it shows the new state while the handler
  // reads it.
  InvalidateCell(col, row);
  if (!SignaleEdition(col, row))
    return false;
  // Once the handler is done, the pending value is dropped and the cell shows what OnCellLoaded
  // gives again.
  lValeurEnCours_ = false;
  valeurEnCours_ = QVariant();
  return true;
}

// --- Mouse and keys ----------------------------------------------------------------

bool TtsGrid::EditeSurAppui(int col, int row, bool lDejaCourante)
{
  // A cell the user may not change swallows the press; a false result from any case means a
  // handler asked to stop.
  if (!ModifiableParUtilisateur(col, row))
    return true;
  switch (ColControlType(col)) {
  case ctCheck:
    return BasculeCase(col, row);
  case ctPicture:
    return true;
  case ctText:
    // In a pick-only column, the press opens the list at once, whether or not the cell was already
    // current.
    if (ColButtonType(col) == btCombo)
      return OuvreListe();
    // The press that makes a cell current only chooses it; the next one
    // edits it.
    if (lDejaCourante && !lEdition_)
      return OuvreEditeur(ValeurChargee(col, row).toString());
    return true;
  }
  return true;
}

bool TtsGrid::ToucheOuvreListe(int key, Qt::KeyboardModifiers shift) const
{
  // F4 or Alt+Down opens the list, but only in a text column with a drop-down button, on a current
  // cell that is not read-only.
  const bool lTouche = key == Qt::Key_F4 || (key == Qt::Key_Down && (shift & Qt::AltModifier) != 0);
  return lTouche && HasCurrentCell() && ColButtonType(nColCour_) == btCombo && ColControlType(nColCour_) == ctText
      && !CellReadOnly(nColCour_, nLigCour_);
}

// Gives false when the key is not used here, true when it is used, and nullopt when a handler
// stopped the edit.
std::optional<bool> TtsGrid::EditeSurTouche(int key, Qt::KeyboardModifiers /*shift*/, QChar ch)
{
  if (!HasCurrentCell() || !ModifiableParUtilisateur(nColCour_, nLigCour_))
    return false;
  const int col = nColCour_, row = nLigCour_;
  switch (ColControlType(col)) {
  case ctCheck:
    // Only Space toggles a check cell; every other key is left to the caller.
    if (ch != QLatin1Char(' '))
      return false;
    if (!BasculeCase(col, row))
      return std::nullopt;
    return true;
  case ctPicture:
    return false;
  case ctText:
    break;
  }
  // Typing in a pick-only cell opens no editor; the list opens through ToucheOuvreListe instead.
  if (ColButtonType(col) == btCombo)
    return false;
  QString texte;
  // F2 starts from the loaded text, and a typed character replaces the whole text; any other key
  // is not used.
  if (key == Qt::Key_F2)
    texte = ValeurChargee(col, row).toString();
  else if (!ch.isNull())
    texte = QString(ch);
  else
    return false;
  if (!OuvreEditeur(texte))
    return std::nullopt;
  return true;
}

// --- The editor ------------------------------------------------------------------

bool TtsGrid::StartCellEdit()
{
  // Gives whether an editor or list is open once the call returns.
  if (!HasCurrentCell() || !ModifiableParUtilisateur(nColCour_, nLigCour_) || ColControlType(nColCour_) != ctText)
    return false;
  if (ColButtonType(nColCour_) == btCombo) {
    // The QPointer turns null if a handler destroyed the grid, so no member is read after that.
    QPointer<TtsGrid> moi(this);
    return OuvreListe() && moi && lListeOuverte_;
  }
  // An edit already open is kept as it is, without reloading its text.
  if (lEdition_)
    return true;
  QPointer<TtsGrid> moi(this);
  return OuvreEditeur(ValeurChargee(nColCour_, nLigCour_).toString()) && moi && lEdition_;
}

bool TtsGrid::OuvreEditeur(const QString& texte)
{
  // With no current cell nothing opens, yet this is not a failure.
  if (!HasCurrentCell())
    return true;
  const int col = nColCour_, row = nLigCour_;
  // The editor is made once, hidden, on the viewport. The grid filters its events, and each change
  // by the user (textEdited, not setText) is reported for the edited cell.
  if (!editeur_) {
    editeur_ = new QLineEdit(viewport());
    editeur_->setFrame(false);
    editeur_->hide();
    editeur_->installEventFilter(this);
    connect(editeur_, &QLineEdit::textEdited, this, [this] {
      if (lEdition_)
        SignaleEdition(nColEdition_, nLigEdition_);
    });
  }
  // The text before the edit serves CancelCellEdit and the check below for a first change.
  cTexteAvantEdition_ = ValeurChargee(col, row).toString();
  nColEdition_ = col;
  nLigEdition_ = row;
  editeur_->setFont(EffectiveCellFont(col, row));
  QPalette pal = editeur_->palette();
  pal.setColor(QPalette::Base, VersQColor(EffectiveCellColor(col, row), &palette()));
  pal.setColor(QPalette::Text, VersQColor(clWindowText, &palette()));
  editeur_->setPalette(pal);
  // The horizontal alignment comes from the cell; the vertical one is always centred.
  editeur_->setAlignment((EffectiveCellAlignment(col, row) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  editeur_->setText(texte);
  // The cursor goes to the end of the text, with nothing selected.
  editeur_->end(false);
  // The flag is set before PlaceEditeur, which does nothing otherwise. If the cell is off screen,
  // PlaceEditeur ends the edit at once, and the editor is never shown.
  lEdition_ = true;
  PlaceEditeur();
  if (!lEdition_)
    return true;
  editeur_->show();
  editeur_->setFocus(Qt::OtherFocusReason);
  // A typed character that replaced the text is the first change.
  if (texte != cTexteAvantEdition_)
    return SignaleEdition(col, row);
  return true;
}

void TtsGrid::PlaceEditeur()
{
  if (!lEdition_)
    return;
  TtsRect r;
  // The edit ends when its cell is no longer current or no longer on screen.
  if (!IsCurrentCell(nColEdition_, nLigEdition_) || !Disposition(nColEdition_, nLigEdition_, r) || r.IsEmpty()
      || !viewport()->rect().intersects(r.VersQRect())) {
    TermineEdition(true);
    return;
  }
  // The editor covers the cell's rectangle exactly.
  editeur_->setGeometry(r.VersQRect());
}

void TtsGrid::TermineEdition(bool lRendreFocus)
{
  if (!lEdition_)
    return;
  // The flag is cleared first, so the editor's FocusOut, which calls TermineEdition again, returns
  // at once.
  lEdition_ = false;
  // The focus comes back to the grid before the editor goes, or Qt would
  // hand it to the next widget.
  if (lRendreFocus && editeur_->hasFocus())
    setFocus(Qt::OtherFocusReason);
  editeur_->hide();
  // The cell is repainted to show its loaded value where the editor was.
  InvalidateCell(nColEdition_, nLigEdition_);
}

void TtsGrid::EndCellEdit() { TermineEdition(true); }

void TtsGrid::CancelCellEdit()
{
  if (!lEdition_)
    return;
  // setText does not emit textEdited, so the restored text is reported here by hand. If the
  // handler gives false, the edit stays open.
  if (editeur_->text() != cTexteAvantEdition_) {
    editeur_->setText(cTexteAvantEdition_);
    if (!SignaleEdition(nColEdition_, nLigEdition_))
      return;
  }
  TermineEdition(true);
}

bool TtsGrid::ToucheEditeur(QKeyEvent* e)
{
  int key = e->key();
  // The key is taken, and not passed on, when OnKeyDown gives false or leaves it at 0.
  if (!Appelle(this, OnKeyDown, this, key, e->modifiers()) || key == 0)
    return true;
  // Escape cancels and Enter ends the edit, since every change was already reported. Vertical keys
  // end the edit, then move the current cell. Any other key goes to the line edit.
  switch (key) {
  case Qt::Key_Escape:
    CancelCellEdit();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    TermineEdition(true);
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
    TermineEdition(true);
    HandleNavigationKey(key, e->modifiers());
    return true;
  default:
    return false;
  }
}

// --- The drop-down list -------------------------------------------------------------

bool TtsGrid::ComboDroppedDown() const { return lListeOuverte_; }

bool TtsGrid::OuvreListe()
{
  // A list already open, or no current cell, leaves things as they are and counts as success.
  if (lListeOuverte_ || !HasCurrentCell())
    return true;
  // DataCol and DataRow start at the current cell. OnComboInit fills in the entry count and may
  // change the cell.
  TtsCombo c;
  c.DataCol = nColCour_;
  c.DataRow = nLigCour_;
  if (!Appelle(this, OnComboInit, this, c, c.DataCol, c.DataRow))
    return false;
  // No entries, or a cell the handler moved away from the current one, means no list is shown.
  if (c.Rows <= 0 || !IsCurrentCell(c.DataCol, c.DataRow))
    return true;
  // The list is made once, as a popup window owned by the grid; clicking an entry chooses it.
  if (!liste_) {
    liste_ = new QListWidget(this);
    liste_->setWindowFlags(Qt::Popup);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->installEventFilter(this);
    connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { FermeListe(true, it->text()); });
  }
  liste_->clear();
  liste_->setFont(EffectiveCellFont(c.DataCol, c.DataRow));
  // The entry of the cell's value is the one chosen at first; texts are
  // compared without their blanks around.
  const QString actuel = CurrentCellValue().toString().trimmed();
  // nActuel is the 1-based number of the first entry that matches, or 0 when none does.
  int nActuel = 0;
  for (int i = 1; i <= c.Rows; ++i) {
    QString t;
    if (OnComboCellLoaded)
      OnComboCellLoaded(this, c, i, t);
    liste_->addItem(t);
    if (nActuel == 0 && t.trimmed() == actuel)
      nActuel = i;
  }
  // For example, a match at entry 3 selects row 2, and no match selects the first row.
  liste_->setCurrentRow(std::max(0, nActuel - 1));

  // Under the cell, at least as wide, as many entries high as asked; above
  // the cell when the screen has no room below.
  const TtsRect r = CellRect(c.DataCol, c.DataRow);
  // For example, with 20 entries and 8 asked for, 8 show and a scroll bar is added to the width.
  // Asking for 0 shows 1.
  const int nVues = std::clamp(c.DropDownRows, 1, c.Rows);
  const int cadre = liste_->frameWidth();
  // Every entry is taken to be as high as the first one, and at least 1 pixel.
  const int h = nVues * std::max(1, liste_->sizeHintForRow(0)) + 2 * cadre;
  const int barre = c.Rows > nVues ? liste_->verticalScrollBar()->sizeHint().width() : 0;
  const int l = std::max(r.Width(), liste_->sizeHintForColumn(0) + 2 * cadre + barre);
  QPoint pos = viewport()->mapToGlobal(QPoint(r.Left, r.Bottom + 1));
  if (const QScreen* ecran = screen()) {
    const QRect dispo = ecran->availableGeometry();
    const QPoint haut = viewport()->mapToGlobal(QPoint(r.Left, r.Top));
    // The list moves above the cell only when it would pass the bottom of the screen and fits
    // above; otherwise it stays below.
    if (pos.y() + h > dispo.bottom() + 1 && haut.y() - h >= dispo.top())
      pos.setY(haut.y() - h);
  }
  liste_->setGeometry(QRect(pos, QSize(l, h)));
  // The combo is kept for FermeListe and for the Hide event, since the current cell may change
  // while the list is open.
  combo_ = c;
  lListeOuverte_ = true;
  liste_->show();
  liste_->setFocus(Qt::PopupFocusReason);
  if (liste_->currentItem())
    liste_->scrollToItem(liste_->currentItem());
  InvalidateCell(c.DataCol, c.DataRow);
  return true;
}

void TtsGrid::FermeListe(bool lChoisie, const QString& texte)
{
  if (!lListeOuverte_)
    return;
  // The flag is cleared before hide(), so the list's Hide event in eventFilter does not report a
  // second roll-up.
  lListeOuverte_ = false;
  liste_->hide();
  const TtsCombo c = combo_;
  // A choice counts only while its cell is still current; otherwise the list just closes.
  if (lChoisie && IsCurrentCell(c.DataCol, c.DataRow)) {
    // The chosen text is held as a pending value while OnCellEdit runs, as in BasculeCase.
    valeurEnCours_ = texte;
    lValeurEnCours_ = true;
    nColValeur_ = c.DataCol;
    nLigValeur_ = c.DataRow;
    InvalidateCell(c.DataCol, c.DataRow);
    // If the handler gives false, OnComboRollUp is not called and the pending value stays.
    if (!SignaleEdition(c.DataCol, c.DataRow))
      return;
    lValeurEnCours_ = false;
    valeurEnCours_ = QVariant();
  }
  // The roll-up is reported whether or not an entry was chosen.
  Appelle(this, OnComboRollUp, this, c, c.DataCol, c.DataRow);
}

bool TtsGrid::ToucheListe(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter with no current entry closes the list without a choice.
    if (const QListWidgetItem* it = liste_->currentItem())
      FermeListe(true, it->text());
    else
      FermeListe(false, {});
    return true;
  case Qt::Key_Escape:
  // F4 both opens and closes the list.
  case Qt::Key_F4:
    FermeListe(false, {});
    return true;
  case Qt::Key_Up:
    // A plain Up moves within the list; only Alt+Up closes it.
    if ((e->modifiers() & Qt::AltModifier) == 0)
      return false;
    FermeListe(false, {});
    return true;
  default:
    // Returning false leaves the key to QListWidget, for moving and typing in the list.
    return false;
  }
}

// --- Events of the editor and the list ------------------------------------------------

bool TtsGrid::eventFilter(QObject* o, QEvent* e)
{
  // The editor still gets every event, except the keys ToucheEditeur takes.
  if (editeur_ && o == editeur_) {
    switch (e->type()) {
    case QEvent::KeyPress:
      return ToucheEditeur(static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn:
      // The focus may go straight to the editor (an edit started while
      // another widget had it): the grid is entered all the same.
      if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && !lFocusDedans_) {
        lFocusDedans_ = true;
        Appelle(this, OnEnter, this);
      }
      break;
    case QEvent::FocusOut:
      // A loss of focus to a popup, such as the list opening, keeps the edit.
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
        break;
      // Any other loss of focus ends the edit without pulling the focus back.
      TermineEdition(false);
      // The focus going to the grid itself does not count as leaving it.
      if (QApplication::focusWidget() != this) {
        lFocusDedans_ = false;
        Appelle(this, OnExit, this);
      }
      break;
    default:
      break;
    }
    return false;
  }
  if (liste_ && o == liste_) {
    if (e->type() == QEvent::KeyPress)
      return ToucheListe(static_cast<QKeyEvent*>(e));
    // Closed by Qt (a press outside it): reported once Qt is done closing
    // it, so that the handler may move the focus.
    if (e->type() == QEvent::Hide && lListeOuverte_) {
      // The flag is cleared here, so a later FermeListe does nothing.
      lListeOuverte_ = false;
      const TtsCombo c = combo_;
      QMetaObject::invokeMethod(
          this, [this, c] { Appelle(this, OnComboRollUp, this, c, c.DataCol, c.DataRow); }, Qt::QueuedConnection);
    }
    return false;
  }
  // Events of every other object go to the base class.
  return QAbstractScrollArea::eventFilter(o, e);
}

} // namespace lv
