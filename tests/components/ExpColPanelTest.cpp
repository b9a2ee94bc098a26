/*
 * Tests TExpColPanel, a panel that collapses to a 9-pixel strip along its docked edge and expands
 * back to its reference size through a button on that strip. TFenetre docks a panel in a box
 * layout beside a stretching widget, so a test can see the room handed back to the rest of the
 * window. Motif turns the button's 5×5 glyph into text rows for comparison with the four arrow
 * patterns. The tests cover clicks, setters, a splitter, dynamic properties and an undocked panel,
 * calling processEvents after changes so layouts settle before sizes are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include "components/ExpColPanel.h"

namespace lv {
namespace {

// The glyph as five rows, 'X' for the arrow colour and '.' for the button
// face.
QStringList Motif(const QImage& im, const QColor& fleche)
{
  // Each pixel must equal the arrow colour exactly to count as 'X'. Any other colour counts as the
  // button face.
  QStringList r;
  for (int y = 0; y < im.height(); ++y) {
    QString ligne;
    for (int x = 0; x < im.width(); ++x)
      ligne += im.pixelColor(x, y) == fleche ? QLatin1Char('X') : QLatin1Char('.');
    r << ligne;
  }
  return r;
}

// The glyph for each direction, rows from top to bottom. An expanded panel points toward its
// docked side, and a collapsed one points away from it.
const QStringList kHaut{"..X..", ".XXX.", "XXXXX", "..X..", "..X.."};
const QStringList kBas{"..X..", "..X..", "XXXXX", ".XXX.", "..X.."};
const QStringList kGauche{"..X..", ".XX..", "XXXXX", ".XX..", "..X.."};
const QStringList kDroite{"..X..", "..XX.", "XXXXX", "..XX.", "..X.."};

// A window with the panel docked on one side (through a box layout, as the
// windows lay them out) and a control filling the rest.
struct TFenetre {
  QWidget fenetre;
  TExpColPanel* panneau;
  QWidget* reste;
  QLabel* etiquette;
  QLabel* petite;  // a child of the label
  QPushButton* cache;  // hidden before any collapse

  // nTaille goes both to the reference size kept for expanding and to the panel's present size.
  explicit TFenetre(TAlign a, int nTaille)
  {
    fenetre.resize(400, 300);
    // A top or bottom panel sits in a vertical layout, so its height is the dimension that
    // collapses.
    const bool lVertical = a == alTop || a == alBottom;
    auto* lay = new QBoxLayout(lVertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, &fenetre);
    // Without margins or spacing, the rest gets exactly the window size minus the panel.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    panneau = new TExpColPanel(&fenetre);
    panneau->SetAlign(a);
    panneau->Set_LargHautRef(nTaille);
    panneau->FixeTaille(nTaille);
    etiquette = new QLabel(QStringLiteral("dossiers"), panneau);
    etiquette->setGeometry(10, 10, 30, 20);
    // A child of the label, used to check that hiding and showing reach widgets below the panel's
    // direct children.
    petite = new QLabel(QStringLiteral("x"), etiquette);
    // A button hidden before any collapse, used to check what expanding shows again.
    cache = new QPushButton(QStringLiteral("caché"), panneau);
    cache->hide();
    reste = new QWidget(&fenetre);
    // A bottom or right panel is placed after the rest, so it lies on the window's far edge.
    if (a == alBottom || a == alRight) {
      lay->addWidget(reste, 1);
      lay->addWidget(panneau);
    } else {
      lay->addWidget(panneau);
      lay->addWidget(reste, 1);
    }
    fenetre.show();
    // Lets the layout apply its geometry before the tests read sizes.
    QApplication::processEvents();
  }
};

TEST(ExpColPanel, StartsExpandedWithItsDefaults)
{
  // A default panel is expanded, with reference 200, blue arrows and no frame. Its button is 9×9
  // with a pointing-hand cursor, and its glyph is 5×5.
  TExpColPanel p;
  EXPECT_EQ(p._PanelState(), psExpanded);
  EXPECT_EQ(p._LargHautRef(), 200);
  EXPECT_EQ(p._ArrowsColor(), clBlue);
  EXPECT_EQ(p.frameShape(), QFrame::NoFrame);
  EXPECT_EQ(p.btFleche()->size(), QSize(9, 9));
  EXPECT_EQ(p.btFleche()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(p.bmFleche().size(), QSize(5, 5));
}

TEST(ExpColPanel, CollapsesToTheStripAndExpandsBackOnEachSide)
{
  // For each side: the panel size, the bevel line expected on the edge facing the rest, and the
  // glyph when expanded and when collapsed.
  struct {
    TAlign a;
    int nTaille;
    TBevelBord::TForme forme;
    QStringList deplie, replie;
  } const cas[] = {
      {alTop, 49, TBevelBord::bsBottomLine, kHaut, kBas},
      {alBottom, 57, TBevelBord::bsTopLine, kBas, kHaut},
      {alLeft, 224, TBevelBord::bsRightLine, kGauche, kDroite},
      {alRight, 121, TBevelBord::bsLeftLine, kDroite, kGauche},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.a);
    TFenetre f(c.a, c.nTaille);
    TExpColPanel& p = *f.panneau;
    // The colour constant is converted to a QColor so it can be compared with the glyph's pixels.
    const QColor bleu = VersQColor(clBlue);
    int nReplie = 0, nDeplie = 0;
    // Counts of each signal, checked to show that one click emits exactly one of them.
    QObject::connect(&p, &TExpColPanel::_OnCollapsed, [&] { ++nReplie; });
    QObject::connect(&p, &TExpColPanel::_OnExpanded, [&] { ++nDeplie; });

    // Where the strip and its button lie for the panel's present size.
    auto verifieBande = [&](int nAttendue) {
      const bool lVertical = c.a == alTop || c.a == alBottom;
      EXPECT_EQ(lVertical ? p.height() : p.width(), nAttendue);
      EXPECT_EQ(p.Taille(), nAttendue);
      const int w = p.width(), h = p.height();
      // The strip is the 9-pixel band on the edge facing the rest. That is the bottom for a top
      // panel, the top for a bottom panel, the right for a left panel and the left for a right
      // panel.
      const QRect bande = c.a == alTop      ? QRect(0, h - 9, w, 9)
                          : c.a == alBottom ? QRect(0, 0, w, 9)
                          : c.a == alLeft   ? QRect(w - 9, 0, 9, h)
                                            : QRect(0, 0, 9, h);
      EXPECT_EQ(p.bvBord()->geometry(), bande);
      EXPECT_EQ(p.bvBord()->Forme(), c.forme);
      EXPECT_EQ(p.btFleche()->pos(), bande.topLeft());
      EXPECT_TRUE(p.btFleche()->isVisible());
    };

    verifieBande(c.nTaille);
    EXPECT_EQ(Motif(p.bmFleche(), bleu), c.deplie);

    p.btFleche()->click();
    QApplication::processEvents();
    EXPECT_EQ(p._PanelState(), psCollapsed);
    // Collapsed, the panel is exactly as large as its strip, 9 pixels.
    verifieBande(9);
    EXPECT_EQ(Motif(p.bmFleche(), bleu), c.replie);
    // The button shows the same image as bmFleche, so the glyph is redrawn on each change.
    EXPECT_EQ(p.btFleche()->Glyphe(), p.bmFleche());
    EXPECT_FALSE(f.etiquette->isVisible());
    EXPECT_FALSE(f.petite->isVisible());
    EXPECT_FALSE(f.cache->isVisible());
    EXPECT_TRUE(p.bvBord()->isVisible());
    // The window's layout gives the room to the rest.
    const bool lVertical = c.a == alTop || c.a == alBottom;
    // The window is 400×300, so the rest gets 300-9 in height or 400-9 in width.
    EXPECT_EQ(lVertical ? f.reste->height() : f.reste->width(), (lVertical ? 300 : 400) - 9);
    EXPECT_EQ(nReplie, 1);
    EXPECT_EQ(nDeplie, 0);

    p.btFleche()->click();
    QApplication::processEvents();
    EXPECT_EQ(p._PanelState(), psExpanded);
    verifieBande(c.nTaille);
    EXPECT_EQ(Motif(p.bmFleche(), bleu), c.deplie);
    EXPECT_TRUE(f.etiquette->isVisible());
    EXPECT_TRUE(f.petite->isVisible());
    // Also what was hidden before the collapse.
    EXPECT_TRUE(f.cache->isVisible());
    EXPECT_EQ(nReplie, 1);
    EXPECT_EQ(nDeplie, 1);
  }
}

TEST(ExpColPanel, SettersActOnlyOnAChange)
{
  TFenetre f(alLeft, 224);
  TExpColPanel& p = *f.panneau;
  int nEvenements = 0;
  QObject::connect(&p, &TExpColPanel::_OnCollapsed, [&] { ++nEvenements; });
  QObject::connect(&p, &TExpColPanel::_OnExpanded, [&] { ++nEvenements; });

  // The panel is already expanded, so setting that state again emits nothing.
  p.Set_PanelState(psExpanded);
  EXPECT_EQ(nEvenements, 0);
  p.Set_PanelState(psCollapsed);
  EXPECT_EQ(nEvenements, 1);
  // A left panel collapses in width.
  EXPECT_EQ(p.width(), 9);

  // A collapsed panel keeps its strip and takes the new size when next
  // expanded; an expanded one takes it at once.
  p.Set_LargHautRef(300);
  QApplication::processEvents();
  EXPECT_EQ(p.width(), 9);
  p.Set_PanelState(psExpanded);
  QApplication::processEvents();
  EXPECT_EQ(nEvenements, 2);
  EXPECT_EQ(p.width(), 300);
  // 300-9 = 291: the button sits at the right edge of a left panel that is 300 pixels wide.
  EXPECT_EQ(p.btFleche()->pos(), QPoint(291, 0));
  p.Set_LargHautRef(250);
  QApplication::processEvents();
  EXPECT_EQ(p.width(), 250);
  // 250-9 = 241.
  EXPECT_EQ(p.btFleche()->pos(), QPoint(241, 0));
  EXPECT_EQ(nEvenements, 2);

  // The arrow takes a new colour at once.
  p.Set_ArrowsColor(clRed);
  EXPECT_EQ(Motif(p.bmFleche(), VersQColor(clRed)), kGauche);
  EXPECT_EQ(p.btFleche()->Glyphe(), p.bmFleche());
  // Setting the same colour again leaves the glyph as it was.
  p.Set_ArrowsColor(clRed);
  EXPECT_EQ(Motif(p.bmFleche(), VersQColor(clRed)), kGauche);
}

TEST(ExpColPanel, InASplitterTheExpandedSizeCanBeDragged)
{
  // The splitter is 600 pixels wide, to be shared by the panel, the rest and the splitter handle.
  QSplitter separateur(Qt::Horizontal);
  separateur.resize(600, 300);
  auto* p = new TExpColPanel(&separateur);
  p->SetAlign(alLeft);
  auto* reste = new QWidget(&separateur);
  separateur.addWidget(p);
  separateur.addWidget(reste);
  separateur.show();
  QApplication::processEvents();
  p->Set_LargHautRef(224);
  QApplication::processEvents();
  EXPECT_EQ(p->width(), 224);

  // The user drags the splitter: the panel follows, and the window keeps
  // the new width as the expanded size.
  separateur.setSizes({300, 300 - separateur.handleWidth()});
  QApplication::processEvents();
  // The dragged width applies to the panel, and its button moves to 300-9.
  EXPECT_EQ(p->width(), 300);
  EXPECT_EQ(p->btFleche()->pos(), QPoint(291, 0));
  // The test takes the window's part: it stores the dragged width as the reference, so expanding
  // later returns to 300.
  p->Set_LargHautRef(300);

  p->ToggleState();
  QApplication::processEvents();
  EXPECT_EQ(p->width(), 9);
  // Collapsed, a drag cannot widen the strip.
  separateur.setSizes({200, 400});
  QApplication::processEvents();
  // The collapsed strip keeps its 9 pixels even against the splitter. On a 9-pixel panel, the
  // strip and its button both start at x = 0.
  EXPECT_EQ(p->width(), 9);
  EXPECT_EQ(p->btFleche()->pos(), QPoint(0, 0));

  p->ToggleState();
  QApplication::processEvents();
  EXPECT_EQ(p->width(), 300);
  // The rest gets what remains of 600 after the panel and the handle.
  EXPECT_EQ(reste->width(), 600 - 300 - separateur.handleWidth());
}

TEST(ExpColPanel, FormLayoutsSetItThroughItsProperties)
{
  TExpColPanel p;
  p.resize(300, 100);
  // setProperty returns true only for a declared property, which shows each name is declared. Enum
  // values pass as int.
  ASSERT_TRUE(p.setProperty("Align", static_cast<int>(alTop)));
  ASSERT_TRUE(p.setProperty("_LargHautRef", 49));
  ASSERT_TRUE(p.setProperty("_ArrowsColor", static_cast<int>(clRed)));
  EXPECT_EQ(p.Align(), alTop);
  // Setting the reference size on a top-aligned panel changes its height at once.
  EXPECT_EQ(p.height(), 49);
  EXPECT_EQ(p._ArrowsColor(), clRed);
  int nReplie = 0;
  QObject::connect(&p, &TExpColPanel::_OnCollapsed, [&] { ++nReplie; });
  // A change of state through the property emits the signal, just as the setter does.
  ASSERT_TRUE(p.setProperty("_PanelState", static_cast<int>(psCollapsed)));
  EXPECT_EQ(p.height(), 9);
  EXPECT_EQ(nReplie, 1);
}

TEST(ExpColPanel, AnUndockedPanelShowsACrossAlone)
{
  // With no parent or layout, the panel still collapses to width 9 and expands to the default 200.
  TExpColPanel p;
  p.resize(120, 80);
  p.show();
  p.ToggleState();
  EXPECT_EQ(p.width(), 9);
  EXPECT_EQ(p.bvBord()->width(), 9);
  // With no docked side, the glyph has no arrowhead: it is a plain cross.
  EXPECT_EQ(Motif(p.bmFleche(), VersQColor(clBlue)), (QStringList{"..X..", "..X..", "XXXXX", "..X..", "..X.."}));
  p.ToggleState();
  EXPECT_EQ(p.width(), 200);
}

TEST(ExpColPanel, PopupsParentedToThePanelStayClosed)
{
  TFenetre f(alTop, 49);
  // A tool window parented to the panel and never shown. Collapsing and expanding shows hidden
  // children again, but this window must stay closed.
  auto* fenetreFille = new QWidget(f.panneau, Qt::Tool);
  f.panneau->ToggleState();
  f.panneau->ToggleState();
  EXPECT_FALSE(fenetreFille->isVisible());
}

} // namespace
} // namespace lv
