#include "GridTestSupport.h"

#include <QPainter>

#include "JpegFixtures.h"

namespace lv::test {

int TGrilleTest::LigneDe(const QString& cChemin) const
{
  for (int r = 1; r <= NbLignes(); ++r)
    if (Ligne(r)->lRep && Ligne(r)->cChemin == cChemin)
      return r;
  return 0;
}

QStringList TGrilleTest::Arbre() const
{
  QStringList l;
  for (int r = 1; r <= NbLignes(); ++r) {
    const TEnrContLig* lig = Ligne(r);
    if (lig->lRep) {
      l << QStringLiteral("D ") + lig->cNom;
    } else {
      QStringList noms;
      for (const auto& img : lig->lstImg)
        noms << img->cNomFic;
      l << QStringLiteral("I ") + noms.join(QLatin1Char(' '));
    }
  }
  return l;
}

QByteArray JPEGUni(int nLarg, int nHaut, QRgb couleur)
{
  return JpegUni(nLarg, nHaut, QColor(couleur));
}

void Traite()
{
  QApplication::processEvents();
  QApplication::processEvents();
}

QImage Rendu(TFolderImageGrid& g)
{
  Traite();
  QImage img(g.viewport()->size(), QImage::Format_RGB32);
  img.fill(Qt::black);
  g.viewport()->render(&img);
  return img;
}

} // namespace lv::test
