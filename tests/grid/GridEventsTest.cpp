// The grid's own handling of the pack's events: refused current-cell moves,
// hints and pointer shapes, double-clicks, the wheel and the cache folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>

#include "GridTestSupport.h"
#include "components/MarkupHint.h"
#include "grid/GridCursors.h"
#include "grid/SizeDateTexts.h"

namespace lv {
namespace {

using test::TGrilleTest;

// r/ with a/ (holding one image), vide/, and n images in r.
struct TArbre {
  test::TDossierTemp t;
  QString racine;
  explicit TArbre(int nImages = 3)
  {
    racine = t.CreeDossier(QStringLiteral("r"));
    t.CreeDossier(QStringLiteral("r/a"));
    t.CreeDossier(QStringLiteral("r/vide"));
    t.Ecrit(QStringLiteral("r/a/seule.jpg"), QByteArray(1500, 'x'));
    for (int i = 0; i < nImages; ++i)
      t.Ecrit(QStringLiteral("r/i%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QByteArray(2048, 'x'));
  }
};

TEST(GrilleCellChanged, DeplacementsRefusesEtPermis)
{
  TArbre a(3);
  TGrilleTest g;
  g.SetNbMaxImgPrLig(2);
  std::vector<bool> evts;
  g._OnColRowChanged = [&](TFolderImageGrid* s, bool lRep) {
    EXPECT_EQ(s, &g);
    evts.push_back(lRep);
  };
  g.OuvreRep(a.racine); // 1 r, 2 a, 3 vide, 4 [i00 i01], 5 [i02]
  EXPECT_TRUE(evts.empty()) << "the first placement is not reported";
  ASSERT_EQ(g.NbLignes(), 5);
  struct Cas {
    int col, row;
    bool permis, lRep;
  } cas[] = {
      {1, 2, false, false}, // tree line
      {3, 2, false, false}, // right of a folder name
      {2, 4, true, false},  // an image
      {3, 4, true, false},
      {3, 5, false, false}, // empty cell of the short image row
      {1, 5, false, false},
      {2, 3, true, true},   // a folder name
      {1, 1, true, true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(testing::Message() << k.col << "," << k.row);
    const int c0 = g.CurrentDataCol(), r0 = g.CurrentDataRow();
    evts.clear();
    g.MoveCurrentCell(k.col, k.row);
    if (k.permis) {
      EXPECT_EQ(g.CurrentDataCol(), k.col);
      EXPECT_EQ(g.CurrentDataRow(), k.row);
      ASSERT_EQ(evts.size(), 1u);
      EXPECT_EQ(evts[0], k.lRep);
    } else {
      EXPECT_EQ(g.CurrentDataCol(), c0);
      EXPECT_EQ(g.CurrentDataRow(), r0);
      EXPECT_TRUE(evts.empty());
    }
  }
}

class Survol : public testing::Test {
protected:
  // The hint and pointer over the middle of a cell.
  QString Sur(int col, int row)
  {
    const TtsRect r = g.CellRect(col, row);
    EXPECT_FALSE(r.IsEmpty()) << col << "," << row;
    g.GrilleMouseMove(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    return g.Hint();
  }
  QCursor Pointeur() const { return g.viewport()->cursor(); }
  static bool MemeForme(const QCursor& a, const QCursor& b)
  {
    if (a.shape() != b.shape())
      return false;
    if (a.shape() != Qt::BitmapCursor)
      return true;
    return a.hotSpot() == b.hotSpot() && a.pixmap().toImage() == b.pixmap().toImage();
  }

  TGrilleTest g;
};

TEST_F(Survol, DossiersNonLusEtLus)
{
  TArbre a(2);
  g.resize(900, 700);
  g.OuvreRep(a.racine); // 1 r, 2 a, 3 vide, 4 [i00 i01]
  g.show();
  test::Traite();

  EXPECT_EQ(Sur(2, 2), "<SG>" + a.racine + "a/</SG/>");
  EXPECT_TRUE(MemeForme(Pointeur(), CurseurGrille(false))) << "closed: the down arrow";

  const QString lu = Sur(1, 1);
  EXPECT_EQ(lu, "<SG>" + a.racine + "</SG/>\r\n2 Images - " + TailleKoEnTexte(4.0L));
  EXPECT_EQ(lu.section(QStringLiteral(" - "), 1), "4,00 Ko");
  EXPECT_EQ(g.viewport()->toolTip(), lu) << "the hint machinery shows the viewport's tool tip";
  EXPECT_TRUE(MemeForme(Pointeur(), CurseurGrille(true))) << "open: the up arrow";

  g.Clique(2, 2); // a: one image
  EXPECT_EQ(Sur(2, 2), "<SG>" + a.racine + "a/</SG/>\r\n1 Image - " + TailleKoEnTexte(1500.0L / 1024.0L));
  g.Clique(2, 4); // vide
  EXPECT_EQ(Sur(2, 4), "<SG>" + a.racine + "vide/</SG/>\r\n0 Image - 0,00 Ko");
  g.Clique(2, 2); // close a again: the down arrow over a read folder
  Sur(2, 2);
  EXPECT_TRUE(MemeForme(Pointeur(), CurseurGrille(false)));

  // Elsewhere: no hint, the ordinary pointer.
  EXPECT_EQ(Sur(1, 2), "");
  EXPECT_TRUE(MemeForme(Pointeur(), QCursor(Qt::ArrowCursor)));
  EXPECT_EQ(Sur(3, 2), "");
}

TEST_F(Survol, ImagesNumeroteesDansLeurDossier)
{
  TArbre a(27);
  g.resize(1600, 1200);
  g.SetDimVig(40);
  g.ChangePolice(g.font().family(), g.font().pointSize());
  g.OuvreRep(a.racine); // 1 r, 2 a, 3 vide, 4..6 image rows of 10, 10, 7
  g.show();
  test::Traite();
  ASSERT_EQ(g.NbLignes(), 6);
  const TEnrContCell* img = g.Ligne(6)->lstImg[3].pEnr.get();
  const QString attendu = a.racine + "\r\n[24/27] <SG>i23.jpg</SG/>\r\n" + TailleEnTexte(2048) + ", le "
      + DateEnTexte(img->nDate, QString());
  EXPECT_EQ(Sur(5, 6), attendu);
  EXPECT_NE(DateEnTexte(img->nDate, QString()), "");
  EXPECT_TRUE(MemeForme(Pointeur(), QCursor(Qt::PointingHandCursor)));
  EXPECT_TRUE(Sur(2, 4).contains("[1/27] <SG>i00.jpg</SG/>"));
  EXPECT_EQ(Sur(9, 6), "") << "right of the last image";

  // The numbers follow the rows as they were read, not a later setting.
  g.SetNbMaxImgPrLig(4);
  EXPECT_TRUE(Sur(5, 6).contains("[24/27]"));
}

// Names holding a line break show on their own hint line, the break as a
// blank, and never leave a tag of the mark-up in sight.
TEST_F(Survol, NomsASautDeLigneSurLeurLigne)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r\nx"));
  t.CreeDossier(QStringLiteral("r\nx/deux\r\nlignes"));
  t.Ecrit(QStringLiteral("r\nx/a\nb.jpg"), QByteArray(2048, 'x'));
  g.resize(900, 700);
  g.OuvreRep(racine); // 1 r\nx, 2 deux\r\nlignes, 3 [a\nb.jpg]
  g.show();
  test::Traite();
  ASSERT_EQ(g.NbLignes(), 3);
  const QString cRacine = QString(racine).replace(QLatin1Char('\n'), QLatin1Char(' '));
  TMarkupHint hint;
  const auto montre = [&hint](QString c) {
    hint.TraiteTexte(false, c, QRect(0, 0, 2000, 2000));
    return c;
  };
  EXPECT_EQ(montre(Sur(2, 2)), cRacine + "deux lignes/");
  EXPECT_EQ(montre(Sur(1, 1)).section(QLatin1Char('\r'), 0, 0), cRacine);
  const QString cImage = montre(Sur(2, 3));
  EXPECT_EQ(cImage.section(QLatin1Char('\r'), 0, 1), cRacine + "\r[1/1] a b.jpg") << cImage.toStdString();
}

// The hint shown over a cell stays up, unchanged and where it is, while the
// mouse moves inside that cell; a cell with another text takes it down.
TEST(SurvolMemeCellule, LeHintAfficheResteTantQueLeTexteNeChangePas)
{
  TArbre a(1);
  TGrilleTest g;
  g.OuvreRep(a.racine); // 1 r, 2 a, 3 vide, 4 [i00]
  g.show();
  test::Traite();
  QWidget* vue = g.viewport();
  const auto bouge = [vue](QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(vue->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(vue, &e);
  };
  const TtsRect r = g.CellRect(1, 1);
  const QPoint p0(r.Left + 2, r.Top + 2);
  bouge(p0);
  // The mouse rests: the hint machinery shows the cell's hint.
  QHelpEvent repos(QEvent::ToolTip, p0, vue->mapToGlobal(p0));
  QApplication::sendEvent(vue, &repos);
  const TMarkupHint* h = HintApplication();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(HintVisible());
  const QString texte = h->Texte();
  const QRect place = h->geometry();
  EXPECT_EQ(texte, g.Hint());
  EXPECT_FALSE(texte.isEmpty());
  for (const QPoint p : {QPoint(r.Left + 5, r.Top + 3), QPoint(r.Right - 1, r.Bottom - 1), QPoint(r.Left + 1, r.Bottom - 1)}) {
    SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
    bouge(p);
    EXPECT_TRUE(HintVisible());
    EXPECT_EQ(h->Texte(), texte);
    EXPECT_EQ(h->geometry(), place);
    EXPECT_EQ(g.Hint(), texte);
  }
  const TtsRect r2 = g.CellRect(2, 2);
  bouge(QPoint(r2.Left + 2, r2.Top + 2));
  EXPECT_NE(g.Hint(), texte);
  EXPECT_FALSE(HintVisible());
}

TEST(DoubleClic, SeulementSurUneImage)
{
  TArbre a(3);
  TGrilleTest g;
  g.SetNbMaxImgPrLig(2);
  g.OuvreRep(a.racine); // 1 r, 2 a, 3 vide, 4 [i00 i01], 5 [i02]
  QStringList noms;
  std::shared_ptr<TImage> vig;
  g._OnImgDblClick = [&](TFolderImageGrid* s, const QString& nom, const std::shared_ptr<TImage>& im) {
    EXPECT_EQ(s, &g);
    noms << nom;
    vig = im;
  };
  g.GrilleDblClickCell(3, 4);
  ASSERT_EQ(noms, QStringList{a.racine + "i01.jpg"});
  EXPECT_EQ(vig, g.Ligne(4)->lstImg[1].pEnr->imVig);
  for (const auto& [c, r] : {std::pair{3, 5}, {2, 2}, {1, 4}, {0, 4}, {2, 0}, {2, 9}})
    g.GrilleDblClickCell(c, r);
  EXPECT_EQ(noms.size(), 1);
  g._OnImgDblClick = nullptr;
  g.GrilleDblClickCell(2, 4); // not connected: nothing
}

void Souris(QWidget* w, QEvent::Type type, QPoint pt)
{
  const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(pt), QPointF(w->mapToGlobal(pt)), Qt::LeftButton, boutons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// r with its six images in rows of two (rows 4 to 6), in a view that cuts
// image row 5 at its middle.
struct TVueCoupee {
  TArbre a{6};
  TGrilleTest g;
  TVueCoupee()
  {
    g.SetNbMaxImgPrLig(2);
    g.OuvreRep(a.racine); // 1 r, 2 a, 3 vide, 4 [i00 i01], 5 [i02 i03], 6 [i04 i05]
    g.show();
    test::Traite();
    const TtsRect r5 = g.CellRect(2, 5);
    g.resize(g.width(), g.height() - g.ClientHeight() + r5.Top + r5.Height() / 2);
    test::Traite();
  }
};

TEST(DoubleClic, OuvreLImageDeLAppuiDansUneLigneCoupee)
{
  TVueCoupee v;
  TGrilleTest& g = v.g;
  QStringList noms;
  g._OnImgDblClick = [&](TFolderImageGrid*, const QString& nom, const TVignette&) { noms << nom; };
  const TtsRect r5 = g.CellRect(2, 5);
  const QPoint pt(r5.Left + r5.Width() / 2, g.ClientHeight() - 2);
  ASSERT_EQ(g.TopRow(), 1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));

  // Through the window system's input, which turns the second press into
  // the double-click as a real pointer's does.
  QWindow* w = g.windowHandle();
  QTest::mouseDClick(w, Qt::LeftButton, {}, w->mapFromGlobal(g.viewport()->mapToGlobal(pt)));
  test::Traite();

  EXPECT_GT(g.TopRow(), 1) << "the press brings the cut row into view";
  EXPECT_EQ(noms, QStringList{v.a.racine + "i02.jpg"});
  EXPECT_EQ(g.CurrentDataCol(), 2);
  EXPECT_EQ(g.CurrentDataRow(), 5);
}

TEST(GrilleCellChanged, UnClicRefuseNeFaitPasSauterLaVue)
{
  TVueCoupee v;
  TGrilleTest& g = v.g;
  int nEvts = 0;
  g._OnColRowChanged = [&](TFolderImageGrid*, bool) { ++nEvts; };
  // The current cell, i04 in row 6, lies below the view; the click on the
  // tree-line column of the cut row 5 is refused.
  g.MoveCurrentCell(2, 6);
  g.SetTopRow(1);
  test::Traite();
  nEvts = 0;
  const int haut = g.TopRow();
  const TtsRect r5 = g.CellRect(1, 5);  // a tree-line column
  const QPoint pt(r5.Left + r5.Width() / 2, g.ClientHeight() - 2);
  Souris(g.viewport(), QEvent::MouseButtonPress, pt);
  Souris(g.viewport(), QEvent::MouseButtonRelease, pt);
  EXPECT_EQ(g.TopRow(), haut);
  EXPECT_EQ(g.CurrentDataCol(), 2);
  EXPECT_EQ(g.CurrentDataRow(), 6);
  EXPECT_EQ(nEvts, 0);
}

TEST(Molette, UneLigneParCran)
{
  test::TDossierTemp t;
  const QString racine = t.CreeDossier(QStringLiteral("r"));
  for (int i = 0; i < 60; ++i)
    t.CreeDossier(QStringLiteral("r/d%1").arg(i, 2, 10, QLatin1Char('0')));
  TGrilleTest g;
  g.resize(300, 200);
  g.OuvreRep(racine);
  g.show();
  test::Traite();
  auto tourne = [&](int delta) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    g.wheelEvent(&e);
    test::Traite();
  };
  g.SetTopRow(20);
  test::Traite();
  struct Cas {
    std::vector<int> deltas;
    int deplacement;
  } cas[] = {{{-120}, 1}, {{-240}, 1}, {{-360}, 1}, {{120}, -1}, {{360}, -1}, {{40, 40, 40}, -1}, {{-60, -60}, 1},
      {{-60, 60}, 0}, {{0}, 0}};
  for (const Cas& k : cas) {
    const int avant = g.TopRow();
    for (int d : k.deltas)
      tourne(d);
    EXPECT_EQ(g.TopRow() - avant, k.deplacement) << k.deltas[0];
  }
}

TEST(FixeRepCacheVig, DossierCreeRefuseOuVide)
{
  test::TDossierTemp t;
  TGrilleTest g;
  EXPECT_FALSE(g.GetSauveVig());
  const QString cache = t.Chemin() + "a/b/Vignettes/";
  g.FixeRepCacheVig(cache);
  EXPECT_TRUE(QFileInfo(cache).isDir());
  EXPECT_TRUE(g.GetSauveVig());
  EXPECT_EQ(g.GetRepCacheVig(), cache);

  // A folder that cannot be made (its parent is a file): the old one stays,
  // the cache is off.
  const QString fichier = t.Ecrit(QStringLiteral("fichier"), "x");
  g.FixeRepCacheVig(fichier + "/Vignettes/");
  EXPECT_FALSE(g.GetSauveVig());
  EXPECT_EQ(g.GetRepCacheVig(), cache);

  g.FixeRepCacheVig(cache);
  EXPECT_TRUE(g.GetSauveVig());
  g.FixeRepCacheVig(QString());
  EXPECT_FALSE(g.GetSauveVig());
  EXPECT_EQ(g.GetRepCacheVig(), "");
}

} // namespace
} // namespace lv

namespace lv {
namespace {

TEST(CurseursGrille, FlechesHauteEtBassePointeSurLeurPoint)
{
  struct Cas {
    bool lHaute;
    QPoint pointe;
    int dy; // toward the arrow's tail
  } cas[] = {{true, {15, 0}, 1}, {false, {15, 11}, -1}};
  for (const Cas& k : cas) {
    const QCursor& c = CurseurGrille(k.lHaute);
    ASSERT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.hotSpot(), k.pointe);
    const QImage img = c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(32, 32));
    // Black outline at the tip, white inside just behind it, and the head
    // wider than the shaft.
    EXPECT_EQ(img.pixel(k.pointe), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(k.pointe + QPoint(0, 2 * k.dy)), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(img.pixel(k.pointe + QPoint(-2, 0))), 0);
    EXPECT_NE(qAlpha(img.pixel(k.pointe + QPoint(-4, 4 * k.dy))), 0);
    EXPECT_EQ(qAlpha(img.pixel(k.pointe + QPoint(-4, 8 * k.dy))), 0);
    EXPECT_EQ(qAlpha(img.pixel(5, 25)), 0);
  }
}

} // namespace
} // namespace lv
