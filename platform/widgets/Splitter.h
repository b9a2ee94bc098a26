#pragma once
// A splitter bar between a docked panel and the rest of its window, as the
// class library's splitter: dragging it changes the panel's size, never
// below the minimum size and never so far that less than the minimum size
// is left on the other side; "Moved" is raised when the drag ends.
// Unlike QSplitter it works with panels of fixed size (collapsible panels
// fix theirs), through the size callbacks it is given.
#include <QWidget>
#include <functional>

#include "platform/appearance/Colours.h"

namespace lv {

class TSplitter : public QWidget {
  Q_OBJECT
public:
  // Which side of the bar the panel lies on.
  enum TCote { coGauche, coBas };

  explicit TSplitter(QWidget* parent = nullptr);

  void DefinitCote(TCote cote);
  TCote Cote() const { return m_cote; }
  int MinSize() const { return m_minSize; }
  void SetMinSize(int n) { m_minSize = n; }
  void SetColor(TColor c);
  // How the panel's size is read and changed.
  void DefinitPanneau(std::function<int()> taille, std::function<void(int)> fixeTaille);

  // nTaille kept between the minimum size and what leaves the minimum size
  // on the other side; the minimum wins when the parent has no room for both.
  int TailleBornee(int nTaille) const;
  // The same for a parent nTotal wide (or high), as it will be once laid
  // out.
  int TailleBornee(int nTaille, int nTotal) const;

signals:
  void Moved();

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  int Position(const QPointF& global) const;

  TCote m_cote = coGauche;
  int m_minSize = 30;
  TColor m_couleur = clBtnFace;
  std::function<int()> m_taille;
  std::function<void(int)> m_fixeTaille;
  bool m_glisse = false;
  int m_depart = 0;
  int m_tailleDepart = 0;
};

} // namespace lv
