// Cell painting, checked on offscreen renders of the grid: folder colours
// and icons, the current cell's frame, thumbnails in their cells, names cut
// to fit, bookmark letters and tree lines, also after one cell is repainted.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include "GridTestSupport.h"
#include "JpegFixtures.h"
#include "grid/BookmarkFont.h"
#include "platform/jpeg/Picture.h"

namespace lv {
namespace {

using test::TGrilleTest;

// Colours compared as 8-bit RGB (palette colours carry 16-bit channels).
QRgb Pixel(const QImage& img, int x, int y)
{
  return img.pixel(x, y) | 0xFF000000u;
}

QRgb Couleur(TColor c, const QWidget& w)
{
  return VersQColor(c, &w.palette()).rgb();
}

// r/ with a/ (holding one image), b/ (holding sub/), vide/ and two images.
class Peinture : public testing::Test {
protected:
  void SetUp() override
  {
    racine = t.CreeDossier(QStringLiteral("r"));
    t.CreeDossier(QStringLiteral("r/a"));
    t.CreeDossier(QStringLiteral("r/b/sous"));
    t.CreeDossier(QStringLiteral("r/vide"));
    t.Ecrit(QStringLiteral("r/a/rouge.jpg"), test::JpegUni(100, 100, Qt::red));
    t.Ecrit(QStringLiteral("r/1.jpg"), test::JpegUni(100, 100, Qt::blue));
    t.Ecrit(QStringLiteral("r/2.jpg"), test::JpegUni(100, 100, Qt::green));
    g.resize(700, 500);
    g.show();
  }
  // Rows: 1 r, 2 a, 3 b, 4 vide, 5 [1 2].
  void Ouvre() { g.OuvreRep(racine); }

  test::TDossierTemp t;
  QString racine;
  TGrilleTest g;
};

TEST_F(Peinture, CouleursEtIconesDesDossiers)
{
  Ouvre();
  g.Clique(2, 2); // a: read, one image (rows 2 a, 3 [rouge], 4 b, 5 vide, 6 [1 2])
  g.Clique(2, 5); // vide: read, nothing in it
  const QImage img = test::Rendu(g);
  const QPixmap ferme(QStringLiteral(":/BM_DOSSIER_FERME"));
  const QPixmap ouvert(QStringLiteral(":/BM_DOSSIER_OUVERT"));
  ASSERT_FALSE(ferme.isNull());
  ASSERT_FALSE(ouvert.isNull());
  const QImage iFerme = ferme.toImage(), iOuvert = ouvert.toImage();
  struct Cas {
    int ligne;
    QRgb fond;
    const QImage* icone;
  } cas[] = {
      {2, Couleur(g._CoulRepLuAvImg, g), &iOuvert},
      {4, Couleur(g._CoulRepStd, g), &iFerme},
      {5, Couleur(g._CoulRepLu, g), &iOuvert},
  };
  EXPECT_EQ(Couleur(g._CoulRepStd, g), qRgb(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(Couleur(g._CoulRepLu, g), qRgb(0xFF, 0xFF, 0xA0));
  EXPECT_EQ(Couleur(g._CoulRepLuAvImg, g), qRgb(0xA0, 0xFF, 0xA0));
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.ligne);
    const TtsRect r = g.CellRect(2, k.ligne);
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(Pixel(img, r.Right - 3, r.Top + 1), k.fond);
    EXPECT_EQ(Pixel(img, r.Right - 3, r.Bottom - 2), k.fond);
    // The lines between cells take the window colour.
    EXPECT_EQ(Pixel(img, r.Right, r.Top + 1), Couleur(clWindow, g));
    EXPECT_EQ(Pixel(img, r.Right - 3, r.Bottom), Couleur(clWindow, g));
    // The icon, transparent pixels showing the background.
    const int y0 = r.Top + (r.Height() - 15) / 2;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 16; ++x) {
        const QColor c = k.icone->pixelColor(x, y);
        const QRgb attendu = c.alpha() == 0 ? k.fond : c.rgb();
        ASSERT_EQ(Pixel(img, r.Left + 1 + x, y0 + y), attendu) << x << "," << y;
      }
  }
}

TEST_F(Peinture, CadreDeLaCelluleCourante)
{
  Ouvre();
  g.activateWindow();
  g.setFocus();
  test::Traite();
  const TtsRect r = g.CellRect(1, 1);
  const QRgb fond = Couleur(g._CoulRepLuAvImg, g);
  if (g.hasFocus()) {
    const QImage img = test::Rendu(g);
    EXPECT_EQ(Pixel(img, r.Left, r.Top + 3), Couleur(clHighlight, g));
    EXPECT_EQ(Pixel(img, r.Right - 1, r.Bottom - 1), Couleur(clHighlight, g));
    EXPECT_EQ(Pixel(img, r.Right - 2, r.Bottom - 2), fond);
  }
  g.clearFocus();
  test::Traite();
  const QImage img = test::Rendu(g);
  EXPECT_EQ(Pixel(img, r.Left, r.Top + 3), Couleur(clBtnShadow, g));
  EXPECT_EQ(Pixel(img, r.Right - 1, r.Top), Couleur(clBtnShadow, g));
  EXPECT_EQ(Pixel(img, r.Right - 2, r.Top + 1), fond);
  // Another folder cell has no frame.
  const TtsRect a = g.CellRect(2, 2);
  EXPECT_EQ(Pixel(img, a.Left, a.Top + 3), Couleur(g._CoulRepStd, g));
}

TEST_F(Peinture, VignettesDansLeursCellulesEtCentreesDansUneColonneLarge)
{
  t.Ecrit(QStringLiteral("r/un nom d'image bien plus large que la vignette.jpg"), test::JpegUni(100, 100, Qt::yellow));
  for (const bool lAdapte : {false, true}) {
    SCOPED_TRACE(lAdapte);
    g.SetAdaptLargCol(lAdapte);
    Ouvre();
    const QImage img = test::Rendu(g);
    const TEnrContLig* lig = g.Ligne(5);
    ASSERT_EQ(lig->lstImg.size(), 3u);
    const QColor couleurs[] = {Qt::blue, Qt::green, Qt::yellow};
    for (int k = 0; k < 3; ++k) {
      const TEnrContCell& e = *lig->lstImg[size_t(k)].pEnr;
      const int col = 2 + k;
      const TtsRect r = g.CellRect(col, 5);
      const int h = (g.ColWidth(col) - 103) / 2;
      const int x = r.Left + e.nDecX + h, y = r.Top + e.nDecY;
      const int w = e.imVig->Width(), ht = e.imVig->Height();
      EXPECT_TRUE(test::Proche(QColor(Pixel(img, x, y)), couleurs[k])) << k;
      EXPECT_TRUE(test::Proche(QColor(Pixel(img, x + w - 1, y + ht - 1)), couleurs[k])) << k;
      EXPECT_EQ(Pixel(img, x - 1, y + ht / 2), Couleur(clWindow, g)) << k;
      EXPECT_EQ(Pixel(img, x + w, y + ht / 2), Couleur(clWindow, g)) << k;
      if (lAdapte && k == 2) {
        EXPECT_GT(h, 0);
      }
    }
  }
}

// The text of a cell as EcritTexteCentre writes it: each case gives the
// text expected, as it stands, and the room is made from that text's width
// (the room a = right - left - indent must leave it two pixels to spare).
// The text is placed at left + indent + (a - width) div 2 on its grey
// background: the background's edges are read from the pixels, and the
// whole is compared with Qt's own drawing of the expected text there.
TEST_F(Peinture, TexteCoupeEtCentre)
{
  const QFontMetrics fm(g.font());
  const QString nom = QStringLiteral("Vacances à la mer 2004");
  const auto larg = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
  struct Cas {
    int nRetrait, nPlace;
    QString attendu;
  } const cas[] = {
      {16, 284, nom},                                                     // room to spare: centred
      {16, larg(nom) + 2, nom},                                           // just fits
      {0, larg(nom) + 1, QStringLiteral("Vacances à la mer 200")},        // one pixel short: its last character goes
      {16, larg(QStringLiteral("Vacances à la")) + 2, QStringLiteral("Vacances à la")},  // the blank after it does not fit
      {0, larg(QStringLiteral("Vacances à")) + 3, QStringLiteral("Vacances à")},
      {16, larg(QStringLiteral("Vacances")) + 2, QStringLiteral("Vacances")},
      {0, larg(QStringLiteral("V")) + 2, QStringLiteral("V")},
      {16, larg(QStringLiteral("V")) + 1, QString()},                    // not even the first letter
      {16, 1, QString()},
      {16, -6, QString()},                                                // a cell narrower than the indent
      {0, 0, QString()},
  };
  const QRgb gris = qRgb(0xE0, 0xE0, 0xE0);
  for (const Cas& k : cas) {
    SCOPED_TRACE(testing::Message() << k.nRetrait << " " << k.nPlace << " " << k.attendu.toStdString());
    QImage obtenu(400, 40, QImage::Format_RGB32), attendu(400, 40, QImage::Format_RGB32);
    obtenu.fill(Qt::white);
    attendu.fill(Qt::white);
    const int gauche = 20, droite = 20 + k.nRetrait + k.nPlace;
    {
      QPainter p(&obtenu);
      p.setFont(g.font());
      p.setBrush(QColor(gris));
      p.setPen(Qt::black);
      g.EcritTexteCentre(p, k.nRetrait, gauche, droite, 5, nom);
    }
    if (k.attendu.isEmpty()) {
      EXPECT_EQ(obtenu, attendu) << "nothing written";
      continue;
    }
    const int w = larg(k.attendu);
    const int x = gauche + k.nRetrait + (k.nPlace - w) / 2;
    // The grey background, from the pixels of its top row.
    int nDebut = -1, nFin = -1;
    for (int i = 0; i < obtenu.width(); ++i) {
      if (obtenu.pixel(i, 5) == gris) {
        nFin = i;
        if (nDebut < 0)
          nDebut = i;
      }
    }
    EXPECT_EQ(nDebut, x);
    EXPECT_EQ(nFin, x + w - 1);
    EXPECT_LE(nFin, droite - 2) << "two pixels to spare";
    {
      QPainter p(&attendu);
      p.setFont(g.font());
      p.fillRect(x, 5, w, fm.height(), QColor(gris));
      p.setPen(Qt::black);
      p.drawText(x, 5 + fm.ascent(), k.attendu);
    }
    EXPECT_EQ(obtenu, attendu);
  }
}

// A name holding a tab shows whole, the tab as a blank.
TEST_F(Peinture, TabulationDansUnNomEcriteCommeUnBlanc)
{
  auto ecrit = [this](const QString& nom) {
    QImage img(300, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(g.font());
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.setPen(Qt::black);
    g.EcritTexteCentre(p, 16, 20, 280, 5, nom);
    return img;
  };
  EXPECT_EQ(ecrit(QStringLiteral("Photos\tdu jardin")), ecrit(QStringLiteral("Photos du jardin")));
}

TEST_F(Peinture, LettreDuSignetSurLIcone)
{
  Ouvre();
  const QImage sans = test::Rendu(g);
  g.tSignets[10].cChemin = racine + "b/"; // K
  Ouvre();
  ASSERT_EQ(g.Ligne(3)->cSignet, 'K');
  const QImage avec = test::Rendu(g);

  const TtsRect r = g.CellRect(2, 3);
  const int y0 = r.Top + (r.Height() - 15) / 2;
  QImage attendu = sans;
  {
    QPainter p(&attendu);
    p.setClipRect(r.VersQRect());
    const QFont f = PoliceSignets(g.font());
    EXPECT_EQ(f.pointSize(), 7);
    EXPECT_EQ(f.family(), "Tahoma");
    p.setFont(f);
    p.setPen(Couleur(g._CoulSignets, g));
    p.drawText(r.Left + 5, y0 + 3 + QFontMetrics(f).ascent(), QStringLiteral("K"));
  }
  EXPECT_EQ(avec, attendu);
  EXPECT_NE(avec, sans);
}

// Tree lines: which shape each cell gets, their pixels, and a repaint of a
// single cell giving back the pixels of a full repaint.
TEST_F(Peinture, TraitsDeLArbre)
{
  Ouvre();
  g.Clique(2, 3); // b: rows 1 r, 2 a, 3 b, 4 sous, 5 vide, 6 [1 2]
  g.SetColor(clWindow);
  g._CoulTraitColImpaire = clRed;
  g._CoulTraitColPaire = clBlue;
  const QImage img = test::Rendu(g);
  const QRgb rouge = qRgb(255, 0, 0), bleu = qRgb(0, 0, 255), fond = Couleur(clWindow, g);

  auto colonneX = [&](int col, int row) {
    const TtsRect r = g.CellRect(col, row);
    return r.Left + r.Width() / 2;
  };
  auto milieuY = [&](int row) {
    const TtsRect r = g.CellRect(1, row);
    return r.Top + r.Height() / 2;
  };
  // The vertical line of column 1 runs from the top row's bottom line through
  // the last image row's middle; dots of three pixels, three apart, from the
  // line above each cell.
  const int x1 = colonneX(1, 2);
  for (int row = 2; row <= 6; ++row) {
    const TtsRect r = g.CellRect(1, row);
    SCOPED_TRACE(row);
    EXPECT_EQ(Pixel(img, x1, r.Top - 1), rouge);
    EXPECT_EQ(Pixel(img, x1, r.Top + 1), rouge);
    EXPECT_EQ(Pixel(img, x1, r.Top + 2), fond);
    EXPECT_EQ(Pixel(img, x1, r.Top + 4), fond);
    EXPECT_EQ(Pixel(img, x1, r.Top + 5), rouge);
    // The branch to the right edge, from the middle; row 4 (sous, inside b)
    // only has r's line passing through column 1.
    const int ym = milieuY(row);
    if (row == 4) {
      EXPECT_EQ(Pixel(img, x1 + 1, ym), fond);
      continue;
    }
    const bool lDernier = row == 6;
    EXPECT_EQ(Pixel(img, x1, ym), rouge) << "the branch starts on the line";
    EXPECT_EQ(Pixel(img, x1 + 1, ym), rouge);
    // (xm + 3) starts the second dot of the branch, after three blank pixels.
    EXPECT_EQ(Pixel(img, x1 + 3, ym), fond);
    EXPECT_EQ(Pixel(img, x1 + 6, ym), rouge);
    EXPECT_EQ(Pixel(img, r.Right, ym), fond) << "the end point is not drawn";
    if (lDernier) {
      for (int y = ym + 1; y < r.Bottom; ++y)
        EXPECT_EQ(Pixel(img, x1, y), fond) << "a corner ends at the middle";
    }
  }
  // Column 2 of the row under b: the line of b's own subtree, in blue.
  const TtsRect rs = g.CellRect(2, 4);
  EXPECT_EQ(Pixel(img, colonneX(2, 4), rs.Top - 1), bleu);
  // Column 1 of the row under b goes on through: r has entries below.
  EXPECT_EQ(Pixel(img, x1, rs.Top + rs.Height() - 1), (rs.Height() % 6) < 3 ? rouge : fond);

  // Repainting one cell alone (the one above a tree line, whose lines border
  // it) gives the pixels of a full repaint.
  for (const auto& [col, row] : {std::pair{2, 3}, {1, 4}, {2, 5}, {1, 1}}) {
    QImage partiel = img;
    const QRect zone = g.CellUpdateRect(col, row);
    g.viewport()->render(&partiel, zone.topLeft(), QRegion(zone));
    EXPECT_EQ(partiel, img) << col << "," << row;
  }

  // No tree lines at all with the clear pen.
  g._StyleStyloTraits = psClear;
  g.viewport()->update();
  const QImage sans = test::Rendu(g);
  for (int row = 2; row <= 6; ++row) {
    const TtsRect r = g.CellRect(1, row);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        ASSERT_EQ(Pixel(sans, x, y), fond) << x << "," << y;
  }
  // A solid pen draws every pixel.
  g._StyleStyloTraits = psSolid;
  const QImage plein = test::Rendu(g);
  for (int y = g.CellRect(1, 2).Top - 1; y < g.CellRect(1, 5).Bottom; ++y)
    ASSERT_EQ(Pixel(plein, x1, y), rouge) << y;
}

} // namespace
} // namespace lv
