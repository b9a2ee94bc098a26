// Reading a folder when it is first opened: a row per sub-folder, rows of
// thumbnails for its images, then the event. A folder already read is only
// opened or closed.
#include "grid/FolderImageGrid.h"

#include <QApplication>

#include "grid/FolderListing.h"
#include "grid/ThumbnailPixels.h"
#include "imagefiles/ThumbnailMaker.h"
#include "platform/VolumeSerial.h"

namespace lv {

namespace {

// Puts the pointer and the pack's painting back on every way out of a
// reading, an exception included.
class TAttenteLecture {
public:
  explicit TAttenteLecture(TtsGrid& g) : g_(g)
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_.SuspendPainting();
  }
  ~TAttenteLecture()
  {
    g_.ResumePainting();
    QApplication::restoreOverrideCursor();
  }
  TAttenteLecture(const TAttenteLecture&) = delete;
  TAttenteLecture& operator=(const TAttenteLecture&) = delete;

private:
  TtsGrid& g_;
};

} // namespace

uint32_t TFolderImageGrid::NumSerieVolume(const QString& cChemin) const
{
  if (!lSauveVig)
    return 0;
  return lv::NumSerieVolume(cChemin).nNumSerie;
}

void TFolderImageGrid::ClickCellMuet(int DataColDown, int DataRowDown, int DataColUp, int DataRowUp,
    TtsClickPosition DownPos, TtsClickPosition UpPos)
{
  const bool ancien = lMuet;
  lMuet = true;
  struct TRetablit {
    bool& l;
    bool v;
    ~TRetablit() { l = v; }
  } retablit{lMuet, ancien};
  GrilleClickCell(DataColDown, DataRowDown, DataColUp, DataRowUp, DownPos, UpPos);
}

void TFolderImageGrid::AjouteImage(uint32_t nNumSerie, const QString& cChemin, const QString& cNomFic, int nLig,
    int64_t nTaille, int32_t nDate)
{
  TEnrContLig* lig = Ligne(nLig);
  if (!lig)
    return;
  std::unique_ptr<TEnrContCell> img = FabriqueEnrContCell(
      _DimVig, _LitImgRAW, lSauveVig, cRepCacheVig, nNumSerie, cChemin, cNomFic, nTaille, nDate);
  lig->lstVigPretes.push_back(VignettePrete(*img));
  lig->lstImg.push_back(std::move(img));
}

void TFolderImageGrid::GrilleClickCell(int DataColDown, int DataRowDown, int, int, TtsClickPosition DownPos,
    TtsClickPosition)
{
  if (DownPos != cpDataCell)
    return;
  TEnrContLig* rep = Ligne(DataRowDown);
  if (!rep || !rep->lRep || DataColDown != rep->nNiv + 1)
    return;
  const int r = DataRowDown;
  if (rep->lLu) {
    rep->lFerme = !rep->lFerme;
    MontreDescendants(rep->lFerme, r, rep->nNiv);
    InvalidateCell(DataColDown, r); // the icon shows the new state
    return;
  }

  const int d = rep->nNiv;
  const QString P = rep->cChemin;
  const uint32_t nSerie = NumSerieVolume(P);
  const TContenuDossier contenu = ListeDossier(P, _LitImgRAW);
  const int nSousReps = int(contenu.lstSousReps.size());
  const bool lSansImg = contenu.lstFics.empty();

  for (int i = 0; i < nSousReps; ++i) {
    const QString& N = contenu.lstSousReps[i];
    AjouteLigRep(P + N + QLatin1Char('/'), N, i == nSousReps - 1 && lSansImg, d + 1, r + 1 + i, rep);
  }

  if (!lSansImg) {
    TAttenteLecture attente(*this);
    const size_t nParLig = size_t(_NbMaxImgPrLig);
    int L = r + nSousReps + 1;
    int k = 0;
    TEnrContLig* ligImg = AjouteLigImg(P, L, d + 1, rep, 0);
    for (size_t j = 0; j < contenu.lstFics.size(); ++j) {
      const TEnrFicImg& f = contenu.lstFics[j];
      AjouteImage(nSerie, P, f.cNom, L, f.nTaille, f.nDate);
      rep->xTailleKo += static_cast<long double>(f.nTaille) / 1024.0L;
      if (ligImg->lstImg.size() >= nParLig && j + 1 < contenu.lstFics.size()) {
        ++L;
        ++k;
        ligImg = AjouteLigImg(P, L, d + 1, rep, k);
      }
    }
    ligImg->lDernier = true;
    rep->nNbImg = int32_t(contenu.lstFics.size());
  }

  InvalidateCell(d + 1, r);
  rep->lLu = true;
  rep->lFerme = false;
  CalculeNbCol();
  if (!lMuet && _OnLitRep)
    _OnLitRep(this);
}

} // namespace lv
