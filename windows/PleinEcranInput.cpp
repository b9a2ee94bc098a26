// The full-screen viewer's keys, wheel and mouse: going from image to image,
// changing the zoom step, panning and dragging the picture, closing.
#include "windows/PleinEcran_fm.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <cstdlib>

#include "ui_PleinEcran_fm.h"
#include "windows/FullScreenArea.h"

namespace lv {

namespace {

// A wheel notch: smaller deltas (a touchpad's) add up to it first.
constexpr int kCran = 120;
// The arrows' pan.
constexpr int kPas = 50;

// Both the main Return key and the keypad's Enter count.
bool EstEntree(int Key)
{
  return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

} // namespace

void TfmPleinEcran::keyPressEvent(QKeyEvent* e)
{
  // The base dialog's key handling is not called, so Escape and Enter go only through FormKeyDown.
  e->accept();
  FormKeyDown(e->key(), e->modifiers());
}

// With Ctrl, a key changes the zoom step or the image. Without Ctrl, a key moves the picture, and
// only when it exceeds the screen at the current step.
void TfmPleinEcran::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
  if (Key == Qt::Key_Escape) {
    close();
    return;
  }
  if (Shift & Qt::ControlModifier) {
    std::optional<int> nImage;
    switch (Key) {
      case Qt::Key_PageUp:
        // Ctrl+PageUp goes to step 0 only while the picture exceeds the screen.
        if (Depasse())
          ChangeTaille(0);
        return;
      case Qt::Key_PageDown:
        // Ctrl+PageDown goes to the last step, 100 %.
        ChangeTaille(kDerniereTaille);
        return;
      case Qt::Key_Up:
        ChangeTaille(TailleVoisine(lstTailles, ui_->cbTaille->currentIndex(), -1));
        return;
      case Qt::Key_Down:
        ChangeTaille(TailleVoisine(lstTailles, ui_->cbTaille->currentIndex(), +1));
        return;
      case Qt::Key_Home:
        nImage = 0;
        break;
      case Qt::Key_End:
        nImage = nIndDern;
        break;
      case Qt::Key_Left:
        // The arrows wrap around: with nIndCour 0 and nIndDern 4, Left gives 4, and Right from 4
        // gives 0.
        nImage = nIndCour <= 0 ? nIndDern : nIndCour - 1;
        break;
      case Qt::Key_Right:
        nImage = nIndCour >= nIndDern ? 0 : nIndCour + 1;
        break;
      default:
        // Ctrl+Enter goes back to the image the viewer was opened on.
        if (EstEntree(Key))
          nImage = nIndRef;
        break;
    }
    // Choosing the image already shown loads nothing.
    if (nImage && *nImage != nIndCour) {
      nIndCour = *nImage;
      ChargeImg();
    }
    return;
  }
  if (!Depasse())
    return;
  // A picture still shown from its preview is waited for, and the test is made again after the
  // wait.
  AttendImageEntiere();
  if (!Depasse())
    return;
  const TImagePleinEcran& im = ImPleinEcran();
  const QSize ecran = Ecran();
  // nDroite and nBas are the positions that put the picture's right or bottom edge on the
  // screen's. For example, a 3000-pixel-wide picture on a 1920-pixel screen gives nDroite = -1080.
  const int nDroite = ecran.width() - im.Width, nBas = ecran.height() - im.Height;
  switch (Key) {
    case Qt::Key_PageUp:
      // PageUp shows the top edge and leaves the horizontal position as it is.
      FixePosit(std::nullopt, 0);
      break;
    case Qt::Key_PageDown:
      FixePosit(std::nullopt, nBas);
      break;
    case Qt::Key_Home:
      FixePosit(0, std::nullopt);
      break;
    case Qt::Key_End:
      FixePosit(nDroite, std::nullopt);
      break;
    case Qt::Key_Insert:
      FixePosit(0, 0);
      break;
    case Qt::Key_Delete:
      FixePosit(nDroite, nBas);
      break;
    case Qt::Key_Left:
      // Left moves the picture 50 pixels right, so more of its left side shows.
      PanoramiqueFleche(kPas, 0);
      break;
    case Qt::Key_Right:
      PanoramiqueFleche(-kPas, 0);
      break;
    case Qt::Key_Up:
      PanoramiqueFleche(0, kPas);
      break;
    case Qt::Key_Down:
      PanoramiqueFleche(0, -kPas);
      break;
    default:
      if (EstEntree(Key))
        FixePosit(nDroite / 2, nBas / 2);
      break;
  }
}

// Selects a step as if it were chosen in the list; the current step changes nothing.
void TfmPleinEcran::ChangeTaille(int nIndex)
{
  if (nIndex == ui_->cbTaille->currentIndex())
    return;
  ui_->cbTaille->setCurrentIndex(nIndex);
  cbTailleChange();
}

// A missing coordinate keeps the picture's current position on that axis.
void TfmPleinEcran::FixePosit(std::optional<int> nLeft, std::optional<int> nTop)
{
  const TImagePleinEcran& im = ImPleinEcran();
  const QSize ecran = Ecran();
  // Only an axis on which the picture exceeds the screen moves.
  if (im.Width <= ecran.width())
    nLeft.reset();
  if (im.Height <= ecran.height())
    nTop.reset();
  if (!nLeft && !nTop)
    return;
  // The outline is inverted, so this call erases the old zone and the call after the move draws
  // the new one.
  DessineZonePosit();
  ui_->sbPleinEcran->Place(nLeft.value_or(im.Left), nTop.value_or(im.Top));
  DessineZonePosit();
}

// The press does nothing unless the picture exceeds the screen; the move is then ignored as well.
void TfmPleinEcran::PanoramiqueFleche(int dx, int dy)
{
  // A drag of the picture by one step, from its corner.
  imPleinEcranMouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
  imPleinEcranMouseMove(Qt::NoModifier, dx, dy);
  // The offsets are cleared before the release so that the next press anchors at its own point.
  nDernDX = 0;
  nDernDY = 0;
  imPleinEcranMouseUp(Qt::LeftButton, Qt::NoModifier, dx, dy);
}

void TfmPleinEcran::wheelEvent(QWheelEvent* e)
{
  e->accept();
  // Only the vertical delta is used.
  WMMouseWheel(e->angleDelta().y(), e->modifiers(), e->globalPosition().toPoint());
}

bool TfmPleinEcran::eventFilter(QObject* o, QEvent* e)
{
  // The wheel over any control of this window (not over the zoom list's
  // own pop-up, a window of its own) is the form's.
  if (e->type() == QEvent::Wheel) {
    auto* w = qobject_cast<QWidget*>(o);
    // A pop-up is a window of its own, so its wheel is left to it.
    if (w && w->window() == this) {
      auto* we = static_cast<QWheelEvent*>(e);
      we->accept();
      WMMouseWheel(we->angleDelta().y(), we->modifiers(), we->globalPosition().toPoint());
      // Returning true keeps the control from also acting on the wheel.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfmPleinEcran::WMMouseWheel(int nDelta, Qt::KeyboardModifiers Shift, const QPoint& posGlobale)
{
  // A horizontal wheel, or a touchpad's pan sideways.
  if (nDelta == 0)
    return;
  // A change of direction drops the partial sum: +60 then -40 leaves -40.
  if (nCumulMolette_ != 0 && (nCumulMolette_ < 0) != (nDelta < 0))
    nCumulMolette_ = 0;
  nCumulMolette_ += nDelta;
  // Touchpad deltas of 40, 40 and 40 make one step on the third; a single delta of 240 still makes
  // only one.
  if (std::abs(nCumulMolette_) < kCran)
    return;
  // One step per turn, however many notches it made at once.
  const bool lVersSoi = nCumulMolette_ < 0;
  nCumulMolette_ = 0;
  Ui::TfmPleinEcran& u = *ui_;
  // With the chooser open and the mouse over its cells, the wheel scrolls its rows; anywhere else
  // it acts as a key.
  if (u.btChoixVig->isChecked()) {
    QWidget* client = u.grChoixVig->viewport();
    if (client->rect().contains(client->mapFromGlobal(posGlobale))) {
      u.grChoixVig->ScrollRows(lVersSoi ? 1 : -1);
      return;
    }
  }
  // Index 0 is used for a turn away and 1 for a turn toward the user. Only Ctrl is kept: with Ctrl
  // the wheel takes FormKeyDown's Ctrl path, and without it the panning path.
  FormKeyDown(TouchesPleinEcran[lVersSoi ? 1 : 0], Shift & Qt::ControlModifier);
}

void TfmPleinEcran::btNavigClick(int nTag)
{
  FermeChoixVig();
  // Button tags 0 to 4 map to TouchesPleinEcran[2] to [6], pressed with Ctrl; a tag with no key
  // does nothing.
  if (nTag >= 0 && nTag + 2 < int(TouchesPleinEcran.size()))
    FormKeyDown(TouchesPleinEcran[size_t(nTag + 2)], Qt::ControlModifier);
}

void TfmPleinEcran::btQuitterClick()
{
  close();
}

void TfmPleinEcran::imPleinEcranMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
  if (Button != Qt::LeftButton)
    return;
  // Any left press closes the chooser and takes the focus from the controls, even when there is
  // nothing to drag.
  FermeChoixVig();
  AucunControleActif();
  if (!Depasse())
    return;
  AttendImageEntiere();
  if (!Depasse())
    return;
  lGlisse = true;
  // The drag cursor is set once and kept until FinGlisse.
  if (!curseurGlisse_)
    curseurGlisse_.emplace(CurseurEcran(crMain));
  nAncreX = X - nDernDX;
  nAncreY = Y - nDernDY;
}

void TfmPleinEcran::imPleinEcranMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
  if (!lGlisse)
    return;
  const TImagePleinEcran& im = ImPleinEcran();
  const QSize ecran = Ecran();
  // Each axis on which the picture fits the screen stays fixed.
  const bool lX = im.Width > ecran.width(), lY = im.Height > ecran.height();
  if (!lX && !lY) {
    nDernDX = 0;
    nDernDY = 0;
    return;
  }
  // The grabbed point follows the mouse, with no gap at any edge.
  const int nLeft = lX ? BornePosit(im.Left + X - nAncreX, im.Width, ecran.width()) : im.Left;
  const int nTop = lY ? BornePosit(im.Top + Y - nAncreY, im.Height, ecran.height()) : im.Top;
  DessineZonePosit();
  // The offsets hold the move actually made, after the limits.
  nDernDX = lX ? nLeft - im.Left : 0;
  nDernDY = lY ? nTop - im.Top : 0;
  ui_->sbPleinEcran->Deplace(nDernDX, nDernDY);
  DessineZonePosit();
}

void TfmPleinEcran::imPleinEcranMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
  // A right-button release anywhere on the picture closes the viewer.
  if (Button == Qt::LeftButton)
    FinGlisse();
  else if (Button == Qt::RightButton)
    close();
}

void TfmPleinEcran::FinGlisse()
{
  lGlisse = false;
  curseurGlisse_.reset();
}

void TfmPleinEcran::sbPleinEcranMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
  // A press beside the picture also closes the chooser, and no control keeps the focus.
  FermeChoixVig();
  AucunControleActif();
}

void TfmPleinEcran::sbPleinEcranMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
  if (Button == Qt::RightButton)
    close();
}

} // namespace lv
