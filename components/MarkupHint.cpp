#include "components/MarkupHint.h"

#include "platform/appearance/Colours.h"
#include "platform/appearance/HintFont.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace lv {

namespace {

// A hint is split into lines at CR LF, at a lone CR and at a lone LF; a line
// end at the very end starts no further line.
QStringList DecoupeLignesHint(const QString& s)
{
  QStringList lignes;
  qsizetype debut = 0;
  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lignes.append(s.mid(debut, i - debut));
      if (c == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
        ++i;
      debut = ++i;
    } else {
      ++i;
    }
  }
  if (debut < s.size())
    lignes.append(s.mid(debut));
  return lignes;
}

// How many lines a tag-free line takes when laid out in nLarg pixels,
// breaking between words where it does not fit (a word wider than the box
// stays whole on its own line).
int LignesApresCoupure(const QString& cLigne, int nLarg, const QFontMetrics& fm)
{
  const QStringList mots = cLigne.split(QLatin1Char(' '));
  int n = 1;
  QString cCour;
  bool lVide = true;
  for (const QString& mot : mots) {
    const QString cEssai = lVide ? mot : cCour + QLatin1Char(' ') + mot;
    if (lVide || fm.horizontalAdvance(cEssai) <= nLarg) {
      cCour = cEssai;
      lVide = false;
    } else {
      ++n;
      cCour = mot;
    }
  }
  return n;
}

// The hint machinery: when the mouse rests on a widget, Qt sends it a
// tool-tip event; this filter answers it with our window instead of
// QToolTip, and takes the hint down on the events that end it.
class TGestionHints : public QObject {
public:
  explicit TGestionHints(QObject* parent) : QObject(parent)
  {
    minuterie_.setSingleShot(true);
    connect(&minuterie_, &QTimer::timeout, this, [this] { Expire(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete fenetre_; });
  }
  ~TGestionHints() override
  {
    // Past the application's own destruction a widget cannot be deleted.
    if (QCoreApplication::instance())
      delete fenetre_;
  }

  TMarkupHint* Fenetre()
  {
    if (!fenetre_)
      fenetre_ = new TMarkupHint;
    return fenetre_;
  }

  void Montre(const QString& cTexte, const QPoint& posGlobale, QWidget* proprietaire)
  {
    if (cTexte.isEmpty()) {
      Cache();
      return;
    }
    TMarkupHint* f = Fenetre();
    if (f->isVisible() && f->Texte() == cTexte && proprietaire_ == proprietaire)
      return;  // the same hint stays where it is
    QRect r = f->CalcHintRect(0, cTexte);
    // Below the mouse pointer, kept on its screen; above the pointer when
    // it does not fit below.
    constexpr int kSousCurseur = 20;
    QPoint pos = posGlobale + QPoint(0, kSousCurseur);
    QScreen* ecran = QGuiApplication::screenAt(posGlobale);
    if (!ecran)
      ecran = QGuiApplication::primaryScreen();
    if (ecran) {
      const QRect zone = ecran->availableGeometry();
      if (pos.x() + r.width() > zone.right() + 1)
        pos.setX(zone.right() + 1 - r.width());
      pos.setX(std::max(pos.x(), zone.left()));
      if (pos.y() + r.height() > zone.bottom() + 1)
        pos.setY(posGlobale.y() - r.height() - 4);
      pos.setY(std::max(pos.y(), zone.top()));
    }
    r.moveTopLeft(pos);
    proprietaire_ = proprietaire;
    cExpire_.clear();
    f->ActivateHint(r, cTexte);
    minuterie_.start(10000 + 40 * std::max<int>(0, int(cTexte.size()) - 100));
  }

  void Cache()
  {
    minuterie_.stop();
    cExpire_.clear();
    proprietaire_ = nullptr;
    if (fenetre_)
      fenetre_->hide();
  }

  bool Visible() const { return fenetre_ && fenetre_->isVisible(); }

protected:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    switch (e->type()) {
      case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
          return false;
        const auto* he = static_cast<QHelpEvent*>(e);
        const QString cTexte = TexteDe(w, he->pos());
        if (cTexte.isEmpty()) {
          // Nothing here: the event goes on to the parents; at the window
          // nobody had a hint.
          if (w->isWindow())
            Cache();
          return false;
        }
        if (!(w == proprietaire_expire_ && cTexte == cExpire_))
          Montre(cTexte, he->globalPos(), w);
        e->accept();
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        if (Visible())
          Cache();
        break;
      case QEvent::Leave:
        if (o == proprietaire_expire_)
          cExpire_.clear();
        [[fallthrough]];
      case QEvent::ToolTipChange:
      case QEvent::Hide:
        if (o == proprietaire_ && Visible())
          Cache();
        break;
      case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive && Visible())
          Cache();
        break;
      default:
        break;
    }
    return false;
  }

private:
  // The hint of the widget at a point: its tool tip, a tab's tip, an item
  // view's tool-tip data, a menu action's tip.
  static QString TexteDe(QWidget* w, const QPoint& pos)
  {
    if (auto* tb = qobject_cast<QTabBar*>(w)) {
      const int i = tb->tabAt(pos);
      if (i >= 0 && !tb->tabToolTip(i).isEmpty())
        return tb->tabToolTip(i);
    }
    if (auto* vue = qobject_cast<QAbstractItemView*>(w->parentWidget()); vue && vue->viewport() == w) {
      const QString s = vue->indexAt(pos).data(Qt::ToolTipRole).toString();
      if (!s.isEmpty())
        return s;
    }
    if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->toolTipsVisible()) {
      if (QAction* a = menu->actionAt(pos); a && a->toolTip() != a->text())
        return a->toolTip();
    }
    return w->toolTip();
  }

  // Shown long enough: taken down, and not shown again for the same widget
  // and text until the mouse has left it or the text changed.
  void Expire()
  {
    const QPointer<QWidget> w = proprietaire_;
    const QString cTexte = fenetre_ ? fenetre_->Texte() : QString();
    Cache();
    proprietaire_expire_ = w;
    cExpire_ = cTexte;
  }

  QPointer<TMarkupHint> fenetre_;
  QPointer<QWidget> proprietaire_;
  QPointer<QWidget> proprietaire_expire_;
  QString cExpire_;
  QTimer minuterie_;
};

TGestionHints* g_gestion = nullptr;

} // namespace

// ---------------------------------------------------------------------------

TMarkupHint::TMarkupHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                          | Qt::WindowDoesNotAcceptFocus)
{
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setFont(PoliceHints());
}

TMarkupHint::~TMarkupHint() = default;

int TMarkupHint::TrouveBalise(bool lOuvrante, const QString& cLigne, QString& cBalise)
{
  if (lOuvrante) {
    const qsizetype p = cLigne.indexOf(QLatin1Char('<'));
    if (p < 0 || cLigne.size() - p - 1 < 3 || cLigne.indexOf(QLatin1Char('>')) != p + 3)
      return 0;
    cBalise = cLigne.mid(p + 1, 2);
    return int(p) + 1;
  }
  const qsizetype p = cLigne.indexOf(QLatin1String("</"));
  if (p < 0 || cLigne.size() - p - 2 < 4 || cLigne.indexOf(QLatin1String("/>")) != p + 4)
    return 0;
  return int(p) + 1;
}

void TMarkupHint::PoseStyle(QChar cStyle)
{
  QFont f = font();
  f.setBold(cStyle == QLatin1Char('G') || cStyle == QLatin1Char('T'));
  f.setUnderline(cStyle == QLatin1Char('S') || cStyle == QLatin1Char('T'));
  policeCour_ = f;
  if (p_)
    p_->setFont(f);
}

void TMarkupHint::EcritTexte(int x, int y, const QString& s)
{
  // Our texts are placed by their top-left corner; Qt's drawText takes the
  // baseline.
  if (p_ && !s.isEmpty())
    p_->drawText(QPoint(x, y + QFontMetrics(policeCour_).ascent()), s);
}

void TMarkupHint::Regle(int x1, int y, int x2)
{
  // A rule runs from its first point up to its second, which is not drawn.
  if (!p_)
    return;
  const QColor c = p_->pen().color();
  if (x2 > x1)
    p_->fillRect(QRect(x1, y, x2 - x1, 1), c);
  else if (x2 < x1)
    p_->fillRect(QRect(x2 + 1, y, x1 - x2, 1), c);
}

void TMarkupHint::TraiteLigne(const QString& cLigne, QString& result)
{
  result.clear();
  int x = 0;
  QString cBalise;
  PoseStyle(QChar());
  const int h = QFontMetrics(policeCour_).height();
  const int y = rZone_.top() + nDecalLigne_;
  const int nGauche = rZone_.left();
  const int nDroite = rZone_.left() + rZone_.width();
  QString cReste = cLigne;
  for (;;) {
    const int nOuv = TrouveBalise(true, cReste, cBalise);
    if (nOuv > 0 && cBalise.startsWith(QLatin1Char('P')))
      lBaliseP_ = true;
    QString cInutile;
    const int nFerm = nOuv > 0 ? TrouveBalise(false, cReste, cInutile) : 0;
    if (nOuv > 0 && nFerm - 1 >= nOuv + 3) {
      PoseStyle(QChar());
      const QString cAvant = cReste.left(nOuv - 1);
      result += cAvant;
      EcritTexte(nGauche + x, y, cAvant);
      x += QFontMetrics(policeCour_).horizontalAdvance(cAvant);

      const QChar cPlace = cBalise.size() > 0 ? cBalise[0] : QChar();
      PoseStyle(cBalise.size() > 1 ? cBalise[1] : QChar());
      const QString cBalisee = cReste.mid(nOuv + 3, nFerm - 1 - (nOuv + 3));
      result += cBalisee;
      const int w = QFontMetrics(policeCour_).horizontalAdvance(cBalisee);
      if (lDessine_) {
        if (cPlace == QLatin1Char('L')) {
          if (cBalise.size() > 1 && cBalise[1] == QLatin1Char('S')) {
            Regle(nGauche, y + h / 2, nDroite);
          } else {
            Regle(nGauche, y + h / 3, nDroite);
            Regle(nGauche, y + (2 * h) / 3, nDroite);
          }
        } else if (cPlace == QLatin1Char('C') || cPlace == QLatin1Char('P')) {
          const int xT = nGauche + (nDroite - nGauche - w) / 2;
          EcritTexte(xT, y, cBalisee);
          if (cPlace == QLatin1Char('P')) {
            Regle(nGauche, y + h / 2, xT - 8);
            Regle(xT + w + 8, y + h / 2, nDroite);
          }
        } else {
          EcritTexte(nGauche + x, y, cBalisee);
        }
      }
      x += w;
      cReste = cReste.mid(nFerm + 5);
      continue;
    }
    PoseStyle(QChar());
    result += cReste;
    if (lDessine_) {
      EcritTexte(nGauche + x, y, cReste);
      nDecalLigne_ += h;
    } else {
      x += QFontMetrics(policeCour_).horizontalAdvance(cReste);
      nLargMax_ = std::max(nLargMax_, x);
    }
    return;
  }
}

int TMarkupHint::TraiteTexte(bool lDessine, QString& cTexte, const QRect& rZone, QPainter* p)
{
  lDessine_ = lDessine && p;
  p_ = lDessine_ ? p : nullptr;
  rZone_ = rZone;
  lBaliseP_ = false;
  nDecalLigne_ = 0;
  nLargMax_ = 0;
  lstLignes = DecoupeLignesHint(cTexte);
  for (QString& cLigne : lstLignes) {
    QString cSansBalises;
    TraiteLigne(cLigne, cSansBalises);
    cLigne = cSansBalises;
  }
  p_ = nullptr;
  if (lDessine)
    return 0;
  cTexte = lstLignes.join(QLatin1Char('\r'));
  return nLargMax_ + (lBaliseP_ ? 32 : 0);
}

QRect TMarkupHint::CalcHintRect(int /*MaxWidth*/, const QString& AHint)
{
  QString cTexte = AHint;
  const int W = TraiteTexte(false, cTexte, QRect());
  const QFontMetrics fm(font());
  int nLignes = 0;
  if (!cTexte.isEmpty() || !lstLignes.isEmpty()) {
    for (const QString& l : cTexte.split(QLatin1Char('\r')))
      nLignes += LignesApresCoupure(l, W, fm);
  }
  return QRect(0, 0, W + 6, nLignes * fm.height() + 2);
}

void TMarkupHint::ActivateHint(const QRect& r, const QString& AHint)
{
  cTexte_ = AHint;
  setGeometry(r);
  update();
  show();
}

void TMarkupHint::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QColor fond = VersQColor(clInfoBk, &palette());
  const QColor texte = VersQColor(clInfoText, &palette());
  p.fillRect(rect(), fond);
  // The thin border of the pop-up, then the hint drawn from the inner
  // area's top-left corner without a margin.
  p.setPen(texte);
  p.fillRect(QRect(0, 0, width(), 1), texte);
  p.fillRect(QRect(0, height() - 1, width(), 1), texte);
  p.fillRect(QRect(0, 0, 1, height()), texte);
  p.fillRect(QRect(width() - 1, 0, 1, height()), texte);
  QString cTexte = cTexte_;
  TraiteTexte(true, cTexte, rect().adjusted(1, 1, -1, -1), &p);
}

// ---------------------------------------------------------------------------

void InitMarkupHint()
{
  if (g_gestion || !qApp)
    return;
  g_gestion = new TGestionHints(qApp);
  qApp->installEventFilter(g_gestion);
  QObject::connect(g_gestion, &QObject::destroyed, [] { g_gestion = nullptr; });
}

TMarkupHint* HintApplication()
{
  return g_gestion ? g_gestion->Fenetre() : nullptr;
}

void MontreHint(const QString& cTexte, const QPoint& posGlobale, QWidget* proprietaire)
{
  if (g_gestion)
    g_gestion->Montre(cTexte, posGlobale, proprietaire);
}

void CacheHint()
{
  if (g_gestion)
    g_gestion->Cache();
}

bool HintVisible()
{
  return g_gestion && g_gestion->Visible();
}

} // namespace lv
