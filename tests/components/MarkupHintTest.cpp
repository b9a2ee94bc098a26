#include <gtest/gtest.h>

#include "TestSupport.h"
#include "components/MarkupHint.h"
#include "platform/appearance/Colours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QTabBar>
#include <QToolTip>

using lv::TMarkupHint;

namespace {

QFont Style(const TMarkupHint& h, bool lGras, bool lSouligne)
{
  QFont f = h.font();
  f.setBold(lGras);
  f.setUnderline(lSouligne);
  return f;
}
int Larg(const QFont& f, const QString& s) { return QFontMetrics(f).horizontalAdvance(s); }

// A hint drawn offscreen at its own size, and what it is made of.
struct TRendu {
  QImage im;
  QRgb fond = 0;
  QRgb encre = 0;
  int h = 0;       // line height
  QRect zone;      // the inner area the lines are drawn in

  TRendu(TMarkupHint& hint, const QString& texte)
  {
    const QRect r = hint.CalcHintRect(0, texte);
    hint.ActivateHint(r.translated(10, 10), texte);
    im = hint.grab().toImage().convertToFormat(QImage::Format_RGB32);
    fond = lv::VersQColor(lv::clInfoBk, &hint.palette()).rgb();
    encre = lv::VersQColor(lv::clInfoText, &hint.palette()).rgb();
    h = QFontMetrics(hint.font()).height();
    zone = QRect(1, 1, r.width() - 2, r.height() - 2);
  }
  bool Encre(int x, int y) const { return im.pixel(x, y) == encre; }
  bool Fond(int x, int y) const { return im.pixel(x, y) == fond; }
  // Columns of the inner area that hold anything but the background in the
  // rows [y0, y1).
  std::pair<int, int> Etendue(int y0, int y1) const
  {
    int g = INT_MAX, d = INT_MIN;
    for (int y = y0; y < y1; ++y)
      for (int x = zone.left(); x <= zone.right(); ++x)
        if (!Fond(x, y)) { g = std::min(g, x); d = std::max(d, x); }
    return {g, d};
  }
  int PixelsEncre(int y0, int y1, int x0, int x1) const
  {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        n += !Fond(x, y);
    return n;
  }
  bool RangeeEncre(int y, int x0, int x1) const
  {
    for (int x = x0; x < x1; ++x)
      if (!Encre(x, y)) return false;
    return true;
  }
};

class MarkupHint : public ::testing::Test {
protected:
  void TearDown() override
  {
    hint.hide();
    lv::CacheHint();
  }
  TMarkupHint hint;
};

} // namespace

TEST_F(MarkupHint, FindsTagsByTheirBrackets)
{
  struct Cas { bool lOuvrante; const char* ligne; int attendu; const char* lettres; };
  const Cas cas[] = {
    {true, "<SG>x</SG/>", 1, "SG"},
    {true, "ab<PG>x", 3, "PG"},
    {true, "<SG", 0, "--"},          // fewer than three characters after "<"
    {true, "<SG>", 1, "SG"},
    {true, "a > b <SG>x", 0, "--"},   // the first ">" is not three after the "<"
    {true, "a < b <SG>x", 0, "--"},   // the first "<" is not a tag
    {true, "<S>G>", 0, "--"},
    {true, "<<G>", 1, "<G"},         // any two characters
    {false, "x</SG/>", 2, "--"},
    {false, "x</AB/>", 2, "--"},
    {false, "</SG/", 0, "--"},        // fewer than four characters after "</"
    {false, "</SG>/>", 0, "--"},
    {false, "a/> </SG/>", 0, "--"},   // the first "/>" is not four after the "<"
    {false, "</S/>G/>", 0, "--"},
  };
  for (const Cas& c : cas) {
    QString lettres = QStringLiteral("--");
    EXPECT_EQ(TMarkupHint::TrouveBalise(c.lOuvrante, QString::fromUtf8(c.ligne), lettres), c.attendu) << c.ligne;
    EXPECT_EQ(lettres, QString::fromUtf8(c.lettres)) << c.ligne;
  }
}

TEST_F(MarkupHint, MeasuringGivesTheTagFreeTextAndTheStyledWidth)
{
  const QFont n = Style(hint, false, false), g = Style(hint, true, false), s = Style(hint, false, true),
              t = Style(hint, true, true);
  struct Cas { QString texte; QString sansBalises; int largeur; };
  const Cas cas[] = {
    {"<SG>Historique</SG/> des dossiers parcourus", "Historique des dossiers parcourus",
     Larg(g, "Historique") + Larg(n, " des dossiers parcourus")},
    {"Supprimer <SG>un</SG/> ou <SG>plusieurs</SG/> onglets", "Supprimer un ou plusieurs onglets",
     Larg(n, "Supprimer ") + Larg(g, "un") + Larg(n, " ou ") + Larg(g, "plusieurs") + Larg(n, " onglets")},
    {"<PG>Filtres</PG/>", "Filtres", Larg(g, "Filtres") + 32},
    {"<LS></LS/>", "", 32 - 32},
    {"<LT>x</LT/>", "x", Larg(t, "x")},
    {"<XS>souligné</XS/>", "souligné", Larg(s, "souligné")},
    {"<SG>x</AB/>", "x", Larg(g, "x")},
    {"<sg>x</sg/>", "x", Larg(n, "x")},                 // lower case: inline and plain
    {"a < b", "a < b", Larg(n, "a < b")},
    {"5 > 3 <SG>x</SG/>", "5 > 3 <SG>x</SG/>", Larg(n, "5 > 3 <SG>x</SG/>")},
    {"<SG>a/>b</SG/>", "<SG>a/>b</SG/>", Larg(n, "<SG>a/>b</SG/>")},
    {"<PG>sans fin", "<PG>sans fin", Larg(n, "<PG>sans fin") + 32},  // a P tag widens even unclosed
    // The widest line counts; line ends of every kind, none added at the end.
    {"court\r\n<SG>beaucoup plus long</SG/>\rmi\nfin\r\n", "court\rbeaucoup plus long\rmi\rfin",
     Larg(g, "beaucoup plus long")},
    {"a\r\n\r\nb", "a\r\rb", Larg(n, "a")},
    {"", "", 0},
  };
  for (const Cas& c : cas) {
    QString texte = c.texte;
    EXPECT_EQ(hint.TraiteTexte(false, texte, QRect()), c.largeur) << c.texte.toStdString();
    EXPECT_EQ(texte, c.sansBalises) << c.texte.toStdString();
  }
}

TEST_F(MarkupHint, HintRectangle)
{
  const QFont n = Style(hint, false, false), g = Style(hint, true, false);
  const int h = QFontMetrics(n).height();
  const QRect r3 = hint.CalcHintRect(10, "<PG>Titre</PG/>\r\nune ligne plus longue\r\n<SG>x</SG/>");
  EXPECT_EQ(r3.topLeft(), QPoint(0, 0));
  EXPECT_EQ(r3.width(), std::max(Larg(g, "Titre"), Larg(n, "une ligne plus longue")) + 32 + 6);
  EXPECT_EQ(r3.height(), 3 * h + 2);
  // An empty hint is 6 wide; an empty line takes its full height.
  EXPECT_EQ(hint.CalcHintRect(0, "").width(), 6);
  EXPECT_EQ(hint.CalcHintRect(0, "a\r\n\r\nb").height(), 3 * h + 2);
  // Bold words are wider than the plain tag-free text laid out for the
  // height, which then needs no extra line.
  EXPECT_EQ(hint.CalcHintRect(0, "<SG>deux mots</SG/>").height(), h + 2);
}

TEST_F(MarkupHint, InlineBoldAndUnderlineAreDrawnWhereTheTextHasGot)
{
  const TRendu plain(hint, "ab ab");
  const TRendu gras(hint, "ab <SG>ab</SG/>");
  const TRendu souligne(hint, "ab <SS>ab</SS/>");
  const int xSuite = 1 + Larg(Style(hint, false, false), "ab ");
  const int y0 = 1, y1 = 1 + plain.h;
  // The first, plain part is the same in all three.
  EXPECT_EQ(plain.PixelsEncre(y0, y1, 1, xSuite), gras.PixelsEncre(y0, y1, 1, xSuite));
  // The tagged part starts where the plain part ended, bolder in bold.
  EXPECT_GT(gras.PixelsEncre(y0, y1, xSuite, gras.zone.right() + 1), plain.PixelsEncre(y0, y1, xSuite, plain.zone.right() + 1));
  EXPECT_GE(gras.Etendue(y0, y1).first, 1);
  EXPECT_EQ(gras.PixelsEncre(y0, y1, xSuite - 1, xSuite), 0);
  // Underlined: a full row of ink under the tagged part only.
  const int wSouligne = Larg(Style(hint, false, true), "ab");
  bool lTrouve = false;
  for (int y = y0; y < y1 && !lTrouve; ++y)
    lTrouve = souligne.RangeeEncre(y, xSuite + 1, xSuite + wSouligne - 1) && !souligne.Encre(1, y) && !plain.RangeeEncre(y, xSuite + 1, xSuite + wSouligne - 1);
  EXPECT_TRUE(lTrouve);
}

TEST_F(MarkupHint, CentredAndRuledTitles)
{
  const QFont g = Style(hint, true, false);
  const QString large = QStringLiteral("une ligne bien plus large que le titre");
  {
    const TRendu r(hint, "<CG>Titre</CG/>\r\n" + large);
    const auto [g0, d0] = r.Etendue(1, 1 + r.h);
    const int nGauche = g0 - r.zone.left(), nDroite = r.zone.right() - d0;
    EXPECT_LE(std::abs(nGauche - nDroite), 3) << nGauche << " " << nDroite;
    EXPECT_GT(nGauche, 20);
  }
  {
    const TRendu r(hint, "<PG>Filtres</PG/>\r\n" + large);
    const int w = Larg(g, "Filtres");
    const int nGauche = r.zone.left(), nDroite = r.zone.left() + r.zone.width();
    const int xT = nGauche + (nDroite - nGauche - w) / 2;
    const int yRegle = 1 + r.h / 2;
    EXPECT_TRUE(r.RangeeEncre(yRegle, nGauche, xT - 8));
    EXPECT_EQ(r.PixelsEncre(yRegle, yRegle + 1, xT - 8, xT), 0);
    EXPECT_EQ(r.PixelsEncre(yRegle, yRegle + 1, xT + w, xT + w + 8), 0);
    EXPECT_TRUE(r.RangeeEncre(yRegle, xT + w + 8, nDroite));
    // The hint is 32 pixels wider than its widest line.
    EXPECT_EQ(r.im.width(), Larg(Style(hint, false, false), large) + 32 + 6);
  }
}

TEST_F(MarkupHint, RuleLinesAcrossTheHint)
{
  const QString large = QStringLiteral("texte de la largeur");
  {
    const TRendu r(hint, "<LS></LS/>\r\n" + large);
    const int y = 1 + r.h / 2;
    EXPECT_TRUE(r.RangeeEncre(y, r.zone.left(), r.zone.right() + 1));
    EXPECT_EQ(r.PixelsEncre(1, 1 + r.h, r.zone.left(), r.zone.right() + 1), r.zone.width());
    EXPECT_GT(r.PixelsEncre(1 + r.h, 1 + 2 * r.h, r.zone.left(), r.zone.right() + 1), 0);  // second line below
  }
  {
    const TRendu r(hint, "<LT>x</LT/>\r\n" + large);
    EXPECT_TRUE(r.RangeeEncre(1 + r.h / 3, r.zone.left(), r.zone.right() + 1));
    EXPECT_TRUE(r.RangeeEncre(1 + (2 * r.h) / 3, r.zone.left(), r.zone.right() + 1));
    // Two rules and nothing else: the x is not drawn.
    EXPECT_EQ(r.PixelsEncre(1, 1 + r.h, r.zone.left(), r.zone.right() + 1), 2 * r.zone.width());
  }
}

TEST_F(MarkupHint, ToolTipsOfWidgetsAndTabsGoToTheHintWindowNeverToQToolTip)
{
  QWidget w;
  w.resize(200, 100);
  w.setToolTip(QStringLiteral("<SG>Supprimer</SG/> l'historique"));
  QHelpEvent ev(QEvent::ToolTip, QPoint(5, 5), QPoint(300, 300));
  QApplication::sendEvent(&w, &ev);
  ASSERT_TRUE(lv::HintVisible());
  EXPECT_EQ(lv::HintApplication()->Texte(), w.toolTip());
  EXPECT_EQ(lv::HintApplication()->pos(), QPoint(300, 320));
  EXPECT_FALSE(QToolTip::isVisible());
  // A key press takes it down; a changed tip too.
  QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(&w, &touche);
  EXPECT_FALSE(lv::HintVisible());
  QApplication::sendEvent(&w, &ev);
  ASSERT_TRUE(lv::HintVisible());
  w.setToolTip(QStringLiteral("autre"));
  EXPECT_FALSE(lv::HintVisible());
  QApplication::sendEvent(&w, &ev);
  ASSERT_TRUE(lv::HintVisible());
  EXPECT_EQ(lv::HintApplication()->Texte(), QStringLiteral("autre"));
  QEvent sortie(QEvent::Leave);
  QApplication::sendEvent(&w, &sortie);
  EXPECT_FALSE(lv::HintVisible());

  QTabBar tabs;
  tabs.addTab(QStringLiteral("/photos/"));
  tabs.setTabToolTip(0, QStringLiteral("<b>/photos/</b>"));
  tabs.resize(200, 30);
  QHelpEvent evTab(QEvent::ToolTip, tabs.tabRect(0).center(), QPoint(50, 50));
  QApplication::sendEvent(&tabs, &evTab);
  ASSERT_TRUE(lv::HintVisible());
  EXPECT_EQ(lv::HintApplication()->Texte(), QStringLiteral("<b>/photos/</b>"));
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MarkupHint, ShownHintsStayOnTheScreenAndHide)
{
  QWidget w;
  const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
  lv::MontreHint(QStringLiteral("<PG>Titre</PG/>\r\nligne"), ecran.bottomRight(), &w);
  ASSERT_TRUE(lv::HintVisible());
  const QRect r = lv::HintApplication()->geometry();
  EXPECT_TRUE(ecran.contains(r)) << r.x() << "," << r.y();
  EXPECT_LT(r.bottom(), ecran.bottom());  // above the pointer, not over it
  lv::CacheHint();
  EXPECT_FALSE(lv::HintVisible());
  lv::MontreHint(QStringLiteral("x"), QPoint(10, 10), &w);
  EXPECT_TRUE(lv::HintVisible());
  lv::MontreHint(QString(), QPoint(10, 10), &w);
  EXPECT_FALSE(lv::HintVisible());
}
