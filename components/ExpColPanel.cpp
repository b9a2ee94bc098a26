/*
 * Implements a panel docked to one side that folds down to a narrow strip holding a bevel line and
 * an arrow button. The button's click runs ToggleState, which flips the state, resizes the panel
 * through FixeTaille and shows or hides the panel's own controls. It then calls DisposeBande,
 * which places the strip and button on the inner edge and redraws the arrow through DrawArrow.
 * Resize events and SetAlign also go through DisposeBande, so the strip follows every change of
 * size or side. Inside a QSplitter an expanded panel is sized through the splitter's sizes rather
 * than fixed limits.
 */
#include "components/ExpColPanel.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>

namespace lv {

TBevelBord::TBevelBord(QWidget* parent) : QWidget(parent) {}

void TBevelBord::DefinitForme(TForme forme)
{
  // An unchanged shape skips the repaint.
  if (forme != m_forme) {
    m_forme = forme;
    update();
  }
}

void TBevelBord::paintEvent(QPaintEvent*)
{
  // A raised line: the light pixel row first, the shadow row behind it.
  QPainter p(this);
  const QColor clair = palette().color(QPalette::Light);
  const QColor ombre = palette().color(QPalette::Dark);
  const int w = width(), h = height();
  switch (m_forme) {
  case bsBottomLine:
    // With h = 9 the light row is row 7 and the shadow row is row 8, the last one.
    p.fillRect(0, h - 2, w, 1, clair);
    p.fillRect(0, h - 1, w, 1, ombre);
    break;
  case bsTopLine:
    p.fillRect(0, 0, w, 1, clair);
    p.fillRect(0, 1, w, 1, ombre);
    break;
  case bsLeftLine:
    p.fillRect(0, 0, 1, h, clair);
    p.fillRect(1, 0, 1, h, ombre);
    break;
  case bsRightLine:
    p.fillRect(w - 2, 0, 1, h, clair);
    p.fillRect(w - 1, 0, 1, h, ombre);
    break;
  }
}

TBoutonFleche::TBoutonFleche(QWidget* parent) : QAbstractButton(parent)
{
  setFocusPolicy(Qt::NoFocus);
}

void TBoutonFleche::DefinitGlyphe(const QImage& glyphe)
{
  m_glyphe = glyphe;
  update();
}

void TBoutonFleche::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const int w = width(), h = height();
  const bool enfonce = isDown();
  p.fillRect(rect(), palette().color(QPalette::Button));
  // Pressing swaps the light and dark edges, so the face looks sunken.
  const QColor hautGauche = palette().color(enfonce ? QPalette::Dark : QPalette::Light);
  const QColor basDroite = palette().color(enfonce ? QPalette::Light : QPalette::Dark);
  p.fillRect(0, 0, w, 1, hautGauche);
  p.fillRect(0, 0, 1, h, hautGauche);
  p.fillRect(0, h - 1, w, 1, basDroite);
  p.fillRect(w - 1, 0, 1, h, basDroite);
  const int d = enfonce ? 1 : 0;
  // Centres the glyph: with w = 9 and a 5-pixel glyph it starts at 2, or at 3 while pressed.
  p.drawImage((w - m_glyphe.width()) / 2 + d, (h - m_glyphe.height()) / 2 + d, m_glyphe);
}

TExpColPanel::TExpColPanel(QWidget* parent) : QFrame(parent)
{
  m_bvBord = new TBevelBord(this);
  // Only a blank face-coloured glyph; DisposeBande below calls DrawArrow, which replaces it with
  // the arrow.
  m_bmFleche = QImage(5, 5, QImage::Format_ARGB32);
  m_bmFleche.fill(VersQColor(clBtnFace, &palette()));
  m_btFleche = new TBoutonFleche(this);
  m_btFleche->setFixedSize(kTailleBande, kTailleBande);
  m_btFleche->DefinitGlyphe(m_bmFleche);
  m_btFleche->setCursor(Qt::PointingHandCursor);
  connect(m_btFleche, &QAbstractButton::clicked, this, [this] { ToggleState(); });
  setFrameShape(QFrame::NoFrame);
  DisposeBande();
}

TExpColPanel::~TExpColPanel() = default;

void TExpColPanel::SetAlign(TAlign valeur)
{
  if (valeur == m_Align)
    return;
  m_Align = valeur;
  // Read after m_Align changes, so this is the extent along the new alignment's axis, which
  // FixeTaille then keeps.
  const int taille = Taille();
  // Clears the limits of the old fixed size, which may lie on the other axis.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (m_Align != alNone && m_Align != alClient)
    FixeTaille(taille);
  DisposeBande();
}

int TExpColPanel::Taille() const
{
  return (m_Align == alTop || m_Align == alBottom) ? height() : width();
}

void TExpColPanel::FixeTaille(int valeur)
{
  auto* separateur = qobject_cast<QSplitter*>(parentWidget());
  const bool lVertical = m_Align == alTop || m_Align == alBottom;
  // Only an expanded panel with a side; ToggleState sets the state before calling here, so
  // collapsing always takes the fixed-size path below.
  if (separateur && m_Align != alNone && m_Align != alClient && m_PanelState == psExpanded) {
    // In a splitter the user's drag sets the expanded size, so the panel has
    // no fixed size there: the splitter's sizes carry it, and the neighbour
    // on the panel's inner side gives or takes the difference.
    if (lVertical) {
      setMinimumHeight(0);
      setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
      setMinimumWidth(0);
      setMaximumWidth(QWIDGETSIZE_MAX);
    }
    QList<int> tailles = separateur->sizes();
    const int i = separateur->indexOf(this);
    if (i >= 0 && tailles.size() > 1) {
      const bool lInterieurApres = m_Align == alTop || m_Align == alLeft;
      // A top or left panel trades with the next widget, any other with the previous one, falling
      // back to the other side at either end of the list.
      const int voisin = lInterieurApres ? (i + 1 < tailles.size() ? i + 1 : i - 1) : (i > 0 ? i - 1 : i + 1);
      // Example: sizes [9, 791], panel at 0 docked top, valeur 200: the neighbour becomes 791 + 9
      // - 200 = 600. qMax keeps it from going negative.
      tailles[voisin] = qMax(0, tailles[voisin] + tailles[i] - valeur);
      tailles[i] = valeur;
      separateur->setSizes(tailles);
    } else {
      // Reached when the panel is not in the splitter's list or has no neighbour.
      lVertical ? resize(width(), valeur) : resize(valeur, height());
    }
    return;
  }
  switch (m_Align) {
  case alTop:
  case alBottom:
    setFixedHeight(valeur);
    break;
  case alLeft:
  case alRight:
    setFixedWidth(valeur);
    break;
  case alNone:
  case alClient:
    // Without a side only the width is set, and nothing is fixed.
    resize(valeur, height());
    break;
  }
}

void TExpColPanel::ToggleState()
{
  // True when the panel is expanded now and is about to collapse.
  const bool lReplie = m_PanelState == psExpanded;
  m_PanelState = lReplie ? psCollapsed : psExpanded;
  FixeTaille(lReplie ? kTailleBande : m_LargHautRef);
  // The controls placed on the panel, not the strip's own bevel and button;
  // their children follow them. Pop-ups parented to the panel are windows of
  // their own and stay as they are.
  const QList<QWidget*> enfants = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : enfants)
    if (w != m_bvBord && w != m_btFleche && !w->isWindow())
      w->setVisible(!lReplie);
  // A hidden panel gets its size event only when shown: the arrow must not
  // wait for it.
  DisposeBande();
  // Emitted last, once size, children and arrow already show the new state.
  if (lReplie)
    emit _OnCollapsed();
  else
    emit _OnExpanded();
}

void TExpColPanel::Set_PanelState(TPanelState valeur)
{
  // Toggling only on a real change keeps the signals from firing twice.
  if (valeur != m_PanelState)
    ToggleState();
}

void TExpColPanel::Set_LargHautRef(int valeur)
{
  if (valeur == m_LargHautRef)
    return;
  m_LargHautRef = valeur;
  // While collapsed the value is only stored; the next expansion applies it.
  if (m_PanelState == psExpanded)
    FixeTaille(valeur);
}

void TExpColPanel::Set_ArrowsColor(TColor valeur)
{
  if (valeur == m_ArrowsColor)
    return;
  m_ArrowsColor = valeur;
  DrawArrow();
}

void TExpColPanel::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  DisposeBande();
}

void TExpColPanel::DisposeBande()
{
  const int w = width(), h = height(), b = kTailleBande;
  switch (m_Align) {
  case alTop:
    m_bvBord->DefinitForme(TBevelBord::bsBottomLine);
    // The strip lies on the inner edge: with h = 200 it spans rows 191 to 199.
    m_bvBord->setGeometry(0, h - b, w, b);
    m_btFleche->move(0, h - b);
    break;
  case alBottom:
    m_bvBord->DefinitForme(TBevelBord::bsTopLine);
    m_bvBord->setGeometry(0, 0, w, b);
    m_btFleche->move(0, 0);
    break;
  case alLeft:
    m_bvBord->DefinitForme(TBevelBord::bsRightLine);
    m_bvBord->setGeometry(w - b, 0, b, h);
    m_btFleche->move(w - b, 0);
    break;
  case alRight:
    m_bvBord->DefinitForme(TBevelBord::bsLeftLine);
    m_bvBord->setGeometry(0, 0, b, h);
    m_btFleche->move(0, 0);
    break;
  case alNone:
  case alClient:
    // Without a side only the strip's width is set; it keeps its place and height.
    m_bvBord->resize(b, m_bvBord->height());
    break;
  }
  // Controls placed over the strip never hide the button.
  m_bvBord->raise();
  // Raised after the bevel, so the button is drawn on top of it.
  m_btFleche->raise();
  DrawArrow();
}

void TExpColPanel::DrawArrow()
{
  const QColor fond = VersQColor(clBtnFace, &palette());
  const QColor fleche = VersQColor(m_ArrowsColor, &palette());
  QImage im(5, 5, QImage::Format_ARGB32);
  im.fill(fond);
  // A 5 by 5 cross through the centre pixel (2, 2).
  for (int i = 0; i < 5; ++i) {
    im.setPixelColor(2, i, fleche);
    im.setPixelColor(i, 2, fleche);
  }
  // A three-pixel bar beside the centre, on the side the panel moves to
  // when the button is pressed.
  enum { aucune, haut, bas, gauche, droite } barre = aucune;
  const bool lDeplie = m_PanelState == psExpanded;
  switch (m_Align) {
  // Docked top and expanded, the bar sits above the centre: pressing moves the panel up to its
  // strip.
  case alTop: barre = lDeplie ? haut : bas; break;
  case alBottom: barre = lDeplie ? bas : haut; break;
  case alLeft: barre = lDeplie ? gauche : droite; break;
  case alRight: barre = lDeplie ? droite : gauche; break;
  case alNone:
  case alClient: break;
  }
  // Pixels 1 to 3 of row or column 1 or 3; the middle one touches the cross.
  for (int i = 1; i <= 3; ++i) {
    switch (barre) {
    case haut: im.setPixelColor(i, 1, fleche); break;
    case bas: im.setPixelColor(i, 3, fleche); break;
    case gauche: im.setPixelColor(1, i, fleche); break;
    case droite: im.setPixelColor(3, i, fleche); break;
    case aucune: break;
    }
  }
  m_bmFleche = im;
  // The button receives the stored glyph and repaints itself.
  m_btFleche->DefinitGlyphe(m_bmFleche);
}

} // namespace lv
