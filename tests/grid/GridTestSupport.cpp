/*
 * Implements the test grid's helpers. It sends key presses through Qt while a temporary OnKeyDown
 * notes whether the grid passed the key on. It finds folder rows and lists the tree. It provides a
 * thumbnail factory that throws bad_alloc from a set attempt onward, a listing of the pack's rows,
 * and event-processing and render helpers.
 */
#include "GridTestSupport.h"

#include <QKeyEvent>
#include <QPainter>

#include "JpegFixtures.h"

namespace lv::test {

bool TGrilleTest::Touche(int nTouche, Qt::KeyboardModifiers Shift)
{
  return Touche(nTouche, Shift, 0, 0, QString());
}

bool TGrilleTest::Touche(
    int nTouche, Qt::KeyboardModifiers Shift, quint32 nCodeTouche, quint32 nSymbole, const QString& cTexte)
{
  bool lPassee = false;
  const TtsKeyEvent ancien = OnKeyDown;
  // The pack's handler is swapped for a flag-setter only for this send, then restored. This keeps
  // a test's own handler from being called.
  OnKeyDown = [&](TtsGrid*, int&, Qt::KeyboardModifiers) { lPassee = true; };
  QKeyEvent e(QEvent::KeyPress, nTouche, Shift, nCodeTouche, nSymbole, 0, cTexte);
  QApplication::sendEvent(this, &e);
  OnKeyDown = ancien;
  // True when the key never reached the pack's OnKeyDown.
  return !lPassee;
}

int TGrilleTest::LigneDe(const QString& cChemin) const
{
  for (int r = 1; r <= NbLignes(); ++r)
    if (Ligne(r)->lRep && Ligne(r)->cChemin == cChemin)
      return r;
  // Only folder rows are compared, so an image row never matches.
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

class TEchecsDeFabrique::TFabriqueEnEchec : public TFabriqueVignettes {
public:
  explicit TFabriqueEnEchec(TEchecsDeFabrique& e) : e_(e) {}
  std::unique_ptr<TEnrContCell> Fabrique(const TParamVignettes& p, const TVolumeSerie& volume,
      const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate) override
  {
    // The counter is post-incremented, so attempts are numbered from 0. With nEchec 2, attempts 0
    // and 1 build and every later one throws. Failed attempts still count.
    if (e_.nTentees_++ >= e_.nEchec_)
      throw std::bad_alloc();
    auto r = TFabriqueVignettes::Fabrique(p, volume, cChemin, cNomFic, nTaille, nDate);
    ++e_.nFaites_;
    return r;
  }

private:
  TEchecsDeFabrique& e_;
};

TEchecsDeFabrique::TEchecsDeFabrique(int nEchec) : nEchec_(nEchec)
{
  // The creator is replaced for this object's life, and the destructor resets it to nullptr.
  RemplaceCreateurFabriques([this] { return std::make_unique<TFabriqueEnEchec>(*this); });
}

TEchecsDeFabrique::~TEchecsDeFabrique()
{
  RemplaceCreateurFabriques(nullptr);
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
  // A second pass gives work posted during the first one its own chance to run.
  QApplication::processEvents();
}

QImage Rendu(TFolderImageGrid& g)
{
  Traite();
  QImage img(g.viewport()->size(), QImage::Format_RGB32);
  // Pixels the viewport does not paint stay black, so renders compare the same every time.
  img.fill(Qt::black);
  g.viewport()->render(&img);
  return img;
}

} // namespace lv::test
