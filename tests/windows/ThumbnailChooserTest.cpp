// The thumbnail chooser's layout, shared by the viewer and the metadata
// table, and the cells of its images.
#include <gtest/gtest.h>

#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/widgets/TsGrid.h"
#include "windows/ThumbnailChooser.h"

namespace lv {
namespace {

struct TChoix {
  QWidget fenetre;
  QWidget* pn = new QWidget(&fenetre);
  TtsGrid* gr = new TtsGrid(pn);

  TChoix()
  {
    auto* l = new QVBoxLayout(pn);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gr);
    pn->move(100, 22);
  }
  // The margin for the scroll bar, as the layout takes it.
  int m() const { return gr->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gr) + 6; }
};

TEST(ChoixVignettes, DispositionSelonLaLargeur)
{
  struct {
    int nLargeur, nMaxCol, nImages, nColonnes;
  } const cas[] = {
      {1024, -1, 20, -2},   // as many columns as the width leaves (computed below)
      {5000, -1, 20, 20},   // wide: one row of every image
      {5000, 8, 20, 8},     // the metadata table's limit
      {50, -1, 20, 1},      // narrower than one cell: one column all the same
      {-300, -1, 20, 1},
      {1024, -1, 3, 3},
      {1024, -1, 0, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nLargeur);
    TChoix t;
    DimensionneChoixVig(100, c.nMaxCol, c.nLargeur, 768, *t.gr, *t.pn, c.nImages);
    const int nColonnes = c.nColonnes == -2 ? (1024 - 100 - t.m()) / 103 : c.nColonnes;
    ASSERT_EQ(t.gr->Cols(), nColonnes);
    const int nLignes = c.nImages > nColonnes ? (c.nImages + nColonnes - 1) / nColonnes : 1;
    EXPECT_EQ(t.gr->Rows(), nLignes);
    EXPECT_EQ(t.pn->width(), nColonnes * 103 + t.m());
    EXPECT_EQ(t.pn->height(), std::min(768 - 22 - 6, nLignes * 103 + 6));
  }
}

TEST(ChoixVignettes, CellulesCarreesDeLaTailleDesVignettesPlusTrois)
{
  TChoix t;
  t.fenetre.resize(1200, 800);
  DimensionneChoixVig(100, 8, 1200, 800, *t.gr, *t.pn, 20);
  t.gr->resize(t.pn->size());
  // From one cell to the next, lines included: 103 pixels both ways.
  EXPECT_EQ(t.gr->CellRect(2, 1).Left - t.gr->CellRect(1, 1).Left, 103);
  EXPECT_EQ(t.gr->CellRect(1, 2).Top - t.gr->CellRect(1, 1).Top, 103);
  // Laid out again for fewer thumbnails, columns made before follow.
  DimensionneChoixVig(60, 8, 1200, 800, *t.gr, *t.pn, 20);
  EXPECT_EQ(t.gr->CellRect(2, 1).Left - t.gr->CellRect(1, 1).Left, 63);
}

TEST(ChoixVignettes, HauteurBorneeParLEspaceSousLePanneau)
{
  TChoix t;
  DimensionneChoixVig(100, -1, 1024, 400, *t.gr, *t.pn, 200);
  EXPECT_EQ(t.pn->height(), 400 - 22 - 6);
  // No room at all: one pixel, never less.
  DimensionneChoixVig(100, -1, 1024, 10, *t.gr, *t.pn, 200);
  EXPECT_EQ(t.pn->height(), 1);
}

TEST(ChoixVignettes, ImageDUneCellule)
{
  struct {
    int nCol, nLig, nAttendu;
  } const cas[] = {
      {1, 1, 0}, {3, 2, 10}, {4, 3, 19}, {5, 3, -1}, {8, 3, -1}, {0, 2, -1}, {2, 0, -1}, {9, 1, -1},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ImageCelluleChoix(c.nCol, c.nLig, 8, 20), c.nAttendu) << c.nCol << "," << c.nLig;
  EXPECT_EQ(CelluleImageChoix(10, 8), QPoint(3, 2));
  EXPECT_EQ(CelluleImageChoix(0, 8), QPoint(1, 1));
  EXPECT_EQ(CelluleImageChoix(5, 0), QPoint(1, 6));
}

} // namespace
} // namespace lv
