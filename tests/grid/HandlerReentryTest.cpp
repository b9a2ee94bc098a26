// The grid's events raised to a handler that deletes the grid, or replaces
// itself, while it runs: the handler's own state lives until it returns and
// what it was handed stays valid.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>

#include "GridTestSupport.h"

namespace lv {
namespace {

using test::TGrilleTest;

// Kept outside the handlers, whose own captured state is what is looked at:
// a handler destroyed while it runs leaves its state expired here.
std::weak_ptr<int> wEtat;
bool lEtatVivant = false;
bool lVignetteVivante = false;

std::shared_ptr<int> NouvelEtat()
{
  auto etat = std::make_shared<int>(1);
  wEtat = etat;
  return etat;
}

// A handler that runs fais (it deletes the grid or replaces the handler),
// then looks whether its captured state is still there.
auto Gestionnaire(std::function<void()> fais)
{
  return [etat = NouvelEtat(), fais](auto&&...) {
    const std::function<void()> f = fais;
    f();
    lEtatVivant = !wEtat.expired();
  };
}

// r/ with a/ and three images: 1 r, 2 a, 3 [i00 i01], 4 [i02].
struct TArbre {
  test::TDossierTemp t;
  QString racine;
  TArbre()
  {
    racine = t.CreeDossier(QStringLiteral("r"));
    t.CreeDossier(QStringLiteral("r/a"));
    for (int i = 0; i < 3; ++i)
      t.Ecrit(QStringLiteral("r/i%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QByteArray(2048, 'x'));
  }
};

struct TCas {
  const char* nom;
  bool lOuvreAvant;  // the root read before the handler is set
  bool lVignette;    // the handler is handed a picture of the grid
  std::function<void(TGrilleTest&, std::function<void()> fais)> installe;
  std::function<void(TGrilleTest&)> efface;
  std::function<void(TGrilleTest&, const QString& cRacine)> declenche;
};

TEST(GestionnaireReentrant, DetruitLaGrilleOuSeRemplacePendantSonAppel)
{
  TArbre a;
  const TCas cas[] = {
      {"reading of the root", false, false,
       [](TGrilleTest& g, std::function<void()> f) { g._OnLitRep = Gestionnaire(std::move(f)); },
       [](TGrilleTest& g) { g._OnLitRep = nullptr; },
       [](TGrilleTest& g, const QString& r) { g.OuvreRep(r); }},
      {"reading of a sub-folder", true, false,
       [](TGrilleTest& g, std::function<void()> f) { g._OnLitRep = Gestionnaire(std::move(f)); },
       [](TGrilleTest& g) { g._OnLitRep = nullptr; },
       [](TGrilleTest& g, const QString&) { g.GrilleClickCell(2, 2, 2, 2, cpDataCell, cpDataCell); }},
      {"current cell moved", true, false,
       [](TGrilleTest& g, std::function<void()> f) { g._OnColRowChanged = Gestionnaire(std::move(f)); },
       [](TGrilleTest& g) { g._OnColRowChanged = nullptr; },
       [](TGrilleTest& g, const QString&) { g.GrilleCellChanged(1, 2, 1, 3); }},
      {"image double-clicked", true, true,
       [](TGrilleTest& g, std::function<void()> fais) {
         // The picture handed over must outlive the grid that held it.
         g._OnImgDblClick = [etat = NouvelEtat(), fais, attendue = g.Ligne(3)->lstImg[1].pEnr->imVig](
                                TFolderImageGrid*, const QString& nom, const TVignette& im) {
           const std::function<void()> f = fais;
           const TVignette a = attendue;
           f();
           lEtatVivant = !wEtat.expired();
           lVignetteVivante = im == a && im->Width() == a->Width() && nom.endsWith(QLatin1String("i01.jpg"));
         };
       },
       [](TGrilleTest& g) { g._OnImgDblClick = nullptr; },
       [](TGrilleTest& g, const QString&) { g.GrilleDblClickCell(3, 3); }},
  };
  for (const TCas& c : cas) {
    for (const bool lDetruit : {true, false}) {
      SCOPED_TRACE(std::string(c.nom) + (lDetruit ? ", grid deleted" : ", handler replaced"));
      QPointer<TGrilleTest> g = new TGrilleTest;
      g->SetNbMaxImgPrLig(2);
      if (c.lOuvreAvant)
        g->OuvreRep(a.racine);
      lEtatVivant = false;
      lVignetteVivante = false;
      const std::function<void(TGrilleTest&)> efface = c.efface;
      c.installe(*g, [g, lDetruit, efface] {
        if (lDetruit)
          delete g.data();
        else
          efface(*g);
      });
      c.declenche(*g, a.racine);
      EXPECT_TRUE(lEtatVivant) << "the handler was destroyed while it ran";
      if (c.lVignette) {
        EXPECT_TRUE(lVignetteVivante) << "the picture handed over went with the grid";
      }
      EXPECT_EQ(g.isNull(), lDetruit);
      delete g.data();
    }
  }
}

} // namespace
} // namespace lv
