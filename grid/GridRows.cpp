// The row list: creating rows, inserting them into the grid pack, freeing
// the whole tree and starting a new one.
#include "grid/FolderImageGrid.h"

#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/widgets/InsertionPlaces.h"

namespace lv {

TEnrContLig* TFolderImageGrid::Ligne(int r) const
{
  if (r < 1 || r > int(lstContLig.size()))
    return nullptr;
  return lstContLig[size_t(r - 1)].get();
}

QString TFolderImageGrid::DernierElement(const QString& cTexte, QChar cSep)
{
  QString t = cTexte;
  if (t.endsWith(cSep))
    t.chop(1);
  const int p = t.lastIndexOf(cSep);
  return p >= 0 ? t.mid(p + 1) : t;
}

void TFolderImageGrid::Epissure(std::vector<std::unique_ptr<TEnrContLig>>& lignes,
    std::vector<TtsRowInsertion> places)
{
  // Both lists grow in one pass each, whatever the number of rows below or
  // of places: a folder of many sub-folders read high up in a long tree
  // costs no more than one read at the end, and the rows of a whole walk
  // enter at once. Only the two allocations can fail, and both come before
  // anything has changed.
  BornePlaces(places, NbLignes());
  lstContLig.reserve(lstContLig.size() + lignes.size());
  InsertRows(places);
  InsereAuxPlaces(lstContLig, places, [&](size_t k) { return std::move(lignes[k]); });
  lignes.clear();
}

void TFolderImageGrid::InsereLignes(std::vector<std::unique_ptr<TEnrContLig>> lignes, int nPos)
{
  std::vector<int> positions(lignes.size(), nPos);
  InsereLignes(std::move(lignes), positions);
}

void TFolderImageGrid::InsereLignes(std::vector<std::unique_ptr<TEnrContLig>> lignes,
    const std::vector<int>& positions)
{
  std::vector<TtsRowInsertion> places;
  places.reserve(lignes.size());
  std::vector<TEnrContLig*> reps;
  for (size_t k = 0; k < lignes.size(); ++k) {
    places.push_back({positions[k], lignes[k]->lRep ? nHautLigRep : nHautLigImg});
    if (lignes[k]->lRep)
      reps.push_back(lignes[k].get());
  }
  Epissure(lignes, std::move(places));
  for (TEnrContLig* rep : reps)
    LieSignet(*rep);
}

void TFolderImageGrid::InsereLigne(std::unique_ptr<TEnrContLig> pLig, int nPos, int nHaut)
{
  std::vector<std::unique_ptr<TEnrContLig>> lignes;
  lignes.push_back(std::move(pLig));
  Epissure(lignes, {{nPos, nHaut}});
}

void TFolderImageGrid::LieSignet(TEnrContLig& lig)
{
  // Paths are compared exactly: the file system tells case apart.
  for (size_t i = 0; i < tSignets.size(); ++i) {
    if (!tSignets[i].cChemin.isEmpty() && tSignets[i].cChemin == lig.cChemin) {
      lig.cSignet = char('A' + i);
      tSignets[i].pLig = &lig;
      return;
    }
  }
}

std::unique_ptr<TEnrContLig> TFolderImageGrid::NouvelleLigRep(const QString& cChemin, const QString& cNom,
    bool lDernier, int nNiv, TEnrContLig* pParent) const
{
  auto lig = std::make_unique<TEnrContLig>();
  lig->cChemin = cChemin;
  lig->cNom = NomAffichable(cNom);
  lig->lRep = true;
  lig->lLu = false;
  lig->lFerme = true;
  lig->lDernier = lDernier;
  lig->nNiv = nNiv;
  lig->pParent = pParent;
  lig->nNumLigImg = -1;
  return lig;
}

std::unique_ptr<TEnrContLig> TFolderImageGrid::NouvelleLigImg(const QString& cChemin, int nNiv,
    TEnrContLig* pParent, int nNumLigImg) const
{
  auto lig = std::make_unique<TEnrContLig>();
  lig->cChemin = cChemin;
  lig->lRep = false;
  lig->lFerme = false;
  lig->lDernier = false;
  lig->nNiv = nNiv;
  lig->pParent = pParent;
  lig->nNumLigImg = nNumLigImg;
  return lig;
}

TEnrContLig* TFolderImageGrid::AjouteLigRep(const QString& cChemin, const QString& cNom, bool lDernier, int nNiv,
    int nPos, TEnrContLig* pParent)
{
  std::vector<std::unique_ptr<TEnrContLig>> lignes;
  lignes.push_back(NouvelleLigRep(cChemin, cNom, lDernier, nNiv, pParent));
  TEnrContLig* p = lignes.back().get();
  InsereLignes(std::move(lignes), nPos);
  return p;
}

void TFolderImageGrid::LibereTout()
{
  lstContLig.clear();
  for (TEnrSignet& s : tSignets)
    s.pLig = nullptr;
}

void TFolderImageGrid::OuvreRep(const QString& cRep)
{
  SetRows(0);
  LibereTout();
  if (!EstDossier(cRep))
    return;
  cRepRacine = cRep;
  QString nom = DernierElement(cRep, QLatin1Char('/'));
  if (nom.isEmpty())
    nom = cRep; // the file system's root has no last component: show "/"
  AjouteLigRep(cRep, nom, true, 0, 1, nullptr);
  SetCols(1);
  MoveCurrentCell(1, 1);
  InvalidateCell(1, 1);
  // Through a copy: the reading's event may delete the grid, and this
  // function with it.
  if (OnClickCell) {
    const TtsClickCellEvent ev = OnClickCell;
    ev(this, 1, 1, 1, 1, cpDataCell, cpDataCell);
  }
}

} // namespace lv
