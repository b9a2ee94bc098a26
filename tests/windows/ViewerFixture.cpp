/*
 * Builds the viewer tests' fixture: each added file is written to the temporary folder and gets a
 * plain-colour thumbnail appended to the lists, so lstNoms and lstPosit stay in step index for
 * index. Ouvre makes a fresh window of the chosen screen size, opens it on one index and waits for
 * loading to end.
 */
#include "ViewerFixture.h"

#include <QApplication>

#include <algorithm>

#include "JpegFixtures.h"

namespace lv::test {

TVisionneuse::TVisionneuse() = default;

TVisionneuse::~TVisionneuse() = default;

QString TVisionneuse::AjouteFichier(const QString& cNom, const QByteArray& octets)
{
  const QString c = dossier.Ecrit(cNom, octets);
  // A thumbnail as the grid makes them: within the grid's size, offset to
  // sit in the middle of a cell.
  const int d = grille.GetDimVig();
  auto vig = std::make_shared<TImage>();
  QImage bm(d, d * 2 / 3, QImage::Format_RGB32);
  // The hue moves 47 degrees per file already listed, so neighbouring thumbnails differ; the third
  // file added gets hue 94.
  bm.fill(QColor::fromHsv(int(listes.lstNoms.size()) * 47 % 360, 200, 220));
  vig->Picture().Assign(bm);
  listes.lstNoms << c;
  // Centres the thumbnail vertically in its cell: with d = 150 it is 100 high, so its top is 1 +
  // 25 = 26.
  listes.lstPosit.push_back(TEnrPositVig{1, 1 + (d - bm.height()) / 2, vig});
  return c;
}

QString TVisionneuse::AjouteJPEG(const QString& cNom, int w, int h, QColor c)
{
  return AjouteFichier(cNom, JpegUni(w, h, c));
}

TfmPleinEcran& TVisionneuse::Ouvre(int nIndex, QSize ecran)
{
  // Any earlier window is destroyed here.
  fm_ = std::make_unique<TfmPleinEcran>(nullptr);
  fm_->resize(ecran);
  fm_->Ouvre(&grille, listes, nIndex);
  Attend();
  return *fm_;
}

void TVisionneuse::Attend()
{
  AttendsQue([this] { return !fm_->ChargementEnCours(); }, 30000);
}

QImage TVisionneuse::ApercuAttendu(const QRect& r)
{
  const int n = fm_->nIndCour;
  QImage bm = listes.lstPosit[size_t(n)].imVig->Picture().Image().convertToFormat(QImage::Format_RGB32);
  const QRect dedans = r.intersected(bm.rect());
  // Only the rectangle's border pixels that fall inside the thumbnail are inverted, by flipping
  // their RGB bits.
  for (int y = dedans.top(); y <= dedans.bottom(); ++y)
    for (int x = dedans.left(); x <= dedans.right(); ++x)
      if (x == r.left() || x == r.right() || y == r.top() || y == r.bottom())
        bm.setPixel(x, y, bm.pixel(x, y) ^ 0x00FFFFFFu);
  return bm;
}

} // namespace lv::test
