#pragma once
// A panel docked to one side of its window that collapses to a 9-pixel strip
// and expands again by a small arrow button in that strip. The strip runs
// along the panel's inner edge, the one facing the rest of the window.
// Collapsing hides the controls placed on the panel; expanding shows them all
// again. The panel's size along its docked axis is a fixed width (docked left
// or right) or a fixed height (docked top or bottom), so a layout keeps it;
// in a splitter only the collapsed strip is fixed, and the expanded size is
// the splitter's, which the user can drag.
#include <QAbstractButton>
#include <QFrame>
#include <QImage>

#include "platform/appearance/Colours.h"

namespace lv {

// Which side of its window a control is docked to.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TPanelState : unsigned char { psExpanded, psCollapsed };

// The strip's edge line, raised.
class TBevelBord : public QWidget {
public:
  enum TForme { bsBottomLine, bsTopLine, bsLeftLine, bsRightLine };
  explicit TBevelBord(QWidget* parent);
  TForme Forme() const { return m_forme; }
  void DefinitForme(TForme forme);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TForme m_forme = bsBottomLine;
};

// A 9 by 9 button with a raised face and a 5 by 5 glyph at its centre.
class TBoutonFleche : public QAbstractButton {
public:
  explicit TBoutonFleche(QWidget* parent);
  void DefinitGlyphe(const QImage& glyphe);
  const QImage& Glyphe() const { return m_glyphe; }
  QSize sizeHint() const override { return {9, 9}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage m_glyphe;
};

class TExpColPanel : public QFrame {
  Q_OBJECT
  // So that form layouts can set them.
  Q_PROPERTY(int _ArrowsColor READ _ArrowsColor WRITE Set_ArrowsColor)
  Q_PROPERTY(int _LargHautRef READ _LargHautRef WRITE Set_LargHautRef)
  Q_PROPERTY(int _PanelState READ EtatEntier WRITE DefinitEtatEntier)
  Q_PROPERTY(int Align READ AlignEntier WRITE DefinitAlignEntier)

public:
  static constexpr int kTailleBande = 9;

  explicit TExpColPanel(QWidget* parent = nullptr);
  ~TExpColPanel() override;

  TColor _ArrowsColor() const { return m_ArrowsColor; }
  void Set_ArrowsColor(TColor valeur);
  int _LargHautRef() const { return m_LargHautRef; }
  void Set_LargHautRef(int valeur);
  TPanelState _PanelState() const { return m_PanelState; }
  void Set_PanelState(TPanelState valeur);

  // The side the panel is docked to; the window's layout puts it there.
  TAlign Align() const { return m_Align; }
  void SetAlign(TAlign valeur);

  int EtatEntier() const { return m_PanelState; }
  void DefinitEtatEntier(int n) { Set_PanelState(n == psCollapsed ? psCollapsed : psExpanded); }
  int AlignEntier() const { return m_Align; }
  void DefinitAlignEntier(int n) { SetAlign(n >= alNone && n <= alClient ? static_cast<TAlign>(n) : alNone); }

  // The panel's size: its height when docked top or bottom, else its width.
  int Taille() const;
  void FixeTaille(int valeur);

  // The button's click.
  void ToggleState();

  TBevelBord* bvBord() const { return m_bvBord; }
  TBoutonFleche* btFleche() const { return m_btFleche; }
  const QImage& bmFleche() const { return m_bmFleche; }

signals:
  void _OnExpanded();
  void _OnCollapsed();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // Places the strip and the button by the alignment, then draws the arrow.
  void DisposeBande();
  void DrawArrow();

  TColor m_ArrowsColor = clBlue;
  int m_LargHautRef = 200;
  TPanelState m_PanelState = psExpanded;
  TAlign m_Align = alNone;
  TBevelBord* m_bvBord = nullptr;
  QImage m_bmFleche;
  TBoutonFleche* m_btFleche = nullptr;
};

} // namespace lv
