#include "GridTestSupport.h"

#include <QKeyEvent>
#include <QPainter>

#include "JpegFixtures.h"

namespace lv::test {

bool TGrilleTest::Touche(int nTouche, Qt::KeyboardModifiers Shift)
{
  bool lPassee = false;
  const TtsKeyEvent ancien = OnKeyDown;
  OnKeyDown = [&](TtsGrid*, int&, Qt::KeyboardModifiers) { lPassee = true; };
  QKeyEvent e(QEvent::KeyPress, nTouche, Shift);
  QApplication::sendEvent(this, &e);
  OnKeyDown = ancien;
  return !lPassee;
}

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
        noms << img.pEnr->cNomFic;
      l << QStringLiteral("I ") + noms.join(QLatin1Char(' '));
    }
  }
  return l;
}

std::unique_ptr<TEnrContCell> TFabriqueEnEchec::FabriqueSerie(const TParamVignettes& p, uint32_t nNumSerie,
    const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate)
{
  if (nReste_ <= 0)
    throw std::bad_alloc();
  --nReste_;
  ++nFaites;
  return TFabriqueVignettes::FabriqueSerie(p, nNumSerie, cChemin, cNomFic, nTaille, nDate);
}

TEchecsDeFabrique::TEchecsDeFabrique(int nEchec)
{
  RemplaceFabriqueCommune(std::make_unique<TFabriqueEnEchec>(nEchec));
}

TEchecsDeFabrique::~TEchecsDeFabrique()
{
  RemplaceFabriqueCommune(nullptr);
}

QStringList LignesPack(const TtsGrid& g)
{
  QStringList l;
  for (int r = 1; r <= g.Rows(); ++r)
    l << QStringLiteral("%1 %2").arg(g.RowHeight(r)).arg(g.RowVisible(r) ? "v" : "h");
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
