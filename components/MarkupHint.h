#pragma once
// The program's one hint window and the hint machinery that drives it.
//
// Every hint reads a small mark-up, line by line: "<XY>" text "</..../>"
// where X places the text (C centred, P centred between two rules, L a rule
// instead of the text, anything else inline) and Y styles it (G bold,
// S underlined, T both, anything else plain); text outside tags is plain,
// and malformed mark-up is shown as it stands. Everything is drawn by our
// own code: no hint text ever reaches Qt's rich-text guessing.
//
// InitMarkupHint (a start-up step) puts the machinery in place: from then
// on a widget's toolTip() (and a tab bar's tab tips, an item view's
// tool-tip data) is shown in this window when the mouse rests on it, and
// QToolTip is never used. Widgets that compose hints themselves (a grid's
// cells) call MontreHint and CacheHint.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace lv {

class TMarkupHint : public QWidget {
  Q_OBJECT
public:
  explicit TMarkupHint(QWidget* parent = nullptr);
  ~TMarkupHint() override;

  // The window's size for a hint, as a rectangle from (0, 0): the widest
  // styled line (+32 with a P tag) plus 6 wide, the word-wrapped tag-free
  // lines plus 2 high. MaxWidth is not used: a hint is as wide as its text.
  QRect CalcHintRect(int MaxWidth, const QString& AHint);

  // Sizes the window to r (in global coordinates), takes AHint as its text
  // and shows it without taking the focus.
  void ActivateHint(const QRect& r, const QString& AHint);
  const QString& Texte() const { return cTexte_; }

  // Measures (lDessine false) or draws with p (lDessine true) the whole
  // hint cTexte in rZone. Measuring replaces cTexte by the tag-free lines
  // joined by CR and returns the hint's width; drawing returns 0.
  int TraiteTexte(bool lDessine, QString& cTexte, const QRect& rZone, QPainter* p = nullptr);

  // The 1-based position of the opening tag (lOuvrante) or the closing tag
  // in cLigne, or 0; an opening tag found puts its two letters in cBalise,
  // otherwise cBalise is left as it was.
  static int TrouveBalise(bool lOuvrante, const QString& cLigne, QString& cBalise);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  void TraiteLigne(const QString& cLigne, QString& result);
  void PoseStyle(QChar cStyle);
  void EcritTexte(int x, int y, const QString& s);
  void Regle(int x1, int y, int x2);

  QStringList lstLignes;
  QString cTexte_;
  // The running values of one TraiteTexte pass.
  bool lDessine_ = false;
  bool lBaliseP_ = false;
  int nDecalLigne_ = 0;
  int nLargMax_ = 0;
  QRect rZone_;
  QPainter* p_ = nullptr;
  QFont policeCour_;
};

// The start-up step: installs the hint machinery on the application. Runs
// once, after the application object exists and before any window.
void InitMarkupHint();

// The application's hint window (made on first need, then reused), or null
// before InitMarkupHint.
TMarkupHint* HintApplication();

// Shows cTexte (with its mark-up) for the widget proprietaire, placed below
// the point posGlobale (screen coordinates) and kept on the screen. It
// goes away when the mouse leaves that widget, at a click, a key or the
// wheel, when the widget's tool tip changes, after a while, or at
// CacheHint. An empty text hides the hint.
void MontreHint(const QString& cTexte, const QPoint& posGlobale, QWidget* proprietaire = nullptr);
// Takes the shown hint down (so that a changed text shows afresh).
void CacheHint();
bool HintVisible();

} // namespace lv
