// Reading a folder when it is first opened: a row per sub-folder, rows of
// thumbnails for its images, then the event. A folder already read is only
// opened or closed.
#include "grid/FolderImageGrid.h"

#include <QApplication>

#include <algorithm>
#include <optional>

#include "grid/FolderListing.h"
#include "grid/ThumbnailPixels.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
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

std::vector<TEnrImgLig> TFolderImageGrid::FabriqueImages(uint32_t nNumSerie, const QString& cChemin,
    const std::vector<TEnrFicImg>& lstFics) const
{
  // The workers read only what is set here and the file list, and each
  // writes only its own images' slots; the grid is not touched until they
  // are all done.
  const TParamVignettes p{_DimVig, _LitImgRAW, lSauveVig, cRepCacheVig};
  const TVolumeSerie volume = VolumeDuDossier(nNumSerie, cChemin);
  std::vector<TEnrImgLig> images(lstFics.size());
  FabriqueEnParallele(lstFics.size(), [&](size_t i, TFabriqueVignettes& f) {
    const TEnrFicImg& fic = lstFics[i];
    TEnrImgLig& img = images[i];
    img.pEnr = f.Fabrique(p, volume, cChemin, fic.cNom, fic.nTaille, fic.nDate);
    img.vigPrete = VignettePrete(*img.pEnr);
  });
  return images;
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
  const size_t nSousReps = size_t(contenu.lstSousReps.size());
  const size_t nFics = contenu.lstFics.size();
  const size_t nParLig = size_t(_NbMaxImgPrLig);

  // The new rows are built aside and enter the grid in one splice once
  // every thumbnail is made: a reading that fails part-way (out of memory)
  // leaves the rows as they were and the folder unread, so the next click
  // reads it afresh.
  long double xTailleKo = 0;
  {
    std::optional<TAttenteLecture> attente;
    if (nFics > 0)
      attente.emplace(*this);
    std::vector<std::unique_ptr<TEnrContLig>> nouvelles;
    nouvelles.reserve(nSousReps + (nFics + nParLig - 1) / nParLig);
    for (size_t i = 0; i < nSousReps; ++i) {
      const QString& N = contenu.lstSousReps[qsizetype(i)];
      nouvelles.push_back(NouvelleLigRep(P + N + QLatin1Char('/'), N, i + 1 == nSousReps && nFics == 0, d + 1, rep));
    }
    if (nFics > 0) {
      std::vector<TEnrImgLig> images = FabriqueImages(nSerie, P, contenu.lstFics);
      for (size_t j = 0; j < nFics; ++j) {
        if (j % nParLig == 0) {
          nouvelles.push_back(NouvelleLigImg(P, d + 1, rep, int(j / nParLig)));
          nouvelles.back()->lstImg.reserve(std::min(nParLig, nFics - j));
        }
        nouvelles.back()->lstImg.push_back(std::move(images[j]));
        xTailleKo += static_cast<long double>(contenu.lstFics[j].nTaille) / 1024.0L;
      }
      nouvelles.back()->lDernier = true;
    }
    InsereLignes(std::move(nouvelles), r + 1);
  }
  rep->xTailleKo = xTailleKo;
  rep->nNbImg = int32_t(nFics);

  InvalidateCell(d + 1, r);
  rep->lLu = true;
  rep->lFerme = false;
  CalculeNbCol();
  if (!lMuet && _OnLitRep) {
    // Through a copy: the handler may delete the grid or replace itself.
    const TNotifyEvent ev = _OnLitRep;
    ev(this);
  }
}

} // namespace lv
