// The row list: creating rows, inserting them into the grid pack, freeing
// the whole tree and starting a new one.
#include "grid/FolderImageGrid.h"

#include "platform/FileNames.h"
#include "platform/FileSystem.h"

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

void TFolderImageGrid::InsereLigne(std::unique_ptr<TEnrContLig> pLig, int nPos, int nHaut)
{
  lstContLig.insert(lstContLig.begin() + (nPos - 1), std::move(pLig));
  const int n = Rows() + 1;
  SetRows(n);
  // The pack appends its new row at the end and moves nothing: the heights
  // and visibility of the rows below nPos move down here.
  for (int b = n; b > nPos; --b) {
    SetRowHeight(b, RowHeight(b - 1));
    SetRowVisible(b, RowVisible(b - 1));
  }
  SetRowHeight(nPos, nHaut);
}

TEnrContLig* TFolderImageGrid::AjouteLigRep(const QString& cChemin, const QString& cNom, bool lDernier, int nNiv,
    int nPos, TEnrContLig* pParent)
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
  // Paths are compared exactly: the file system tells case apart.
  for (size_t i = 0; i < tSignets.size(); ++i) {
    if (!tSignets[i].cChemin.isEmpty() && tSignets[i].cChemin == cChemin) {
      lig->cSignet = char('A' + i);
      tSignets[i].pLig = lig.get();
      break;
    }
  }
  TEnrContLig* p = lig.get();
  InsereLigne(std::move(lig), nPos, nHautLigRep);
  return p;
}

TEnrContLig* TFolderImageGrid::AjouteLigImg(const QString& cChemin, int nPos, int nNiv, TEnrContLig* pParent,
    int nNumLigImg)
{
  auto lig = std::make_unique<TEnrContLig>();
  lig->cChemin = cChemin;
  lig->lRep = false;
  lig->lFerme = false;
  lig->lDernier = false;
  lig->nNiv = nNiv;
  lig->pParent = pParent;
  lig->nNumLigImg = nNumLigImg;
  TEnrContLig* p = lig.get();
  InsereLigne(std::move(lig), nPos, nHautLigImg);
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
  if (OnClickCell)
    OnClickCell(this, 1, 1, 1, 1, cpDataCell, cpDataCell);
}

} // namespace lv
