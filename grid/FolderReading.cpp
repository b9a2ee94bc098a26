// Reading a folder when it is first opened: a row per sub-folder, rows of
// thumbnails for its images, then the event. A folder already read is only
// opened or closed.
#include "grid/FolderImageGrid.h"

#include <QApplication>

#include <algorithm>
#include <optional>

#include "grid/FolderListing.h"
#include "grid/PackUpToDate.h"
#include "grid/ThumbnailPixels.h"
#include "imagefiles/ThumbnailMaker.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/process/LongWork.h"
#include "platform/files/VolumeSerial.h"

namespace lv {

namespace {

// Puts the pointer back on every way out of a reading, an exception
// included, and brings the pack up to date.
class TAttenteLecture {
public:
  explicit TAttenteLecture(TtsGrid& g) : aJour_(g) { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TAttenteLecture() { QApplication::restoreOverrideCursor(); }
  TAttenteLecture(const TAttenteLecture&) = delete;
  TAttenteLecture& operator=(const TAttenteLecture&) = delete;

private:
  TPackAJourALaFin aJour_;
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

TLecturePreparee TFolderImageGrid::PrepareLecture(TEnrContLig& rep) const
{
  TLecturePreparee l;
  l.rep = &rep;
  const QString& P = rep.cChemin;
  const int d = rep.nNiv;
  l.volume = VolumeDuDossier(NumSerieVolume(P), P);
  TContenuDossier contenu = ListeDossierPourLecture(P, _LitImgRAW);
  const size_t nSousReps = size_t(contenu.lstSousReps.size());
  const size_t nFics = contenu.lstFics.size();
  l.nSousReps = nSousReps;
  l.nParLig = size_t(_NbMaxImgPrLig);
  l.lignes.reserve(nSousReps + (nFics + l.nParLig - 1) / l.nParLig);
  for (size_t i = 0; i < nSousReps; ++i) {
    const QString& N = contenu.lstSousReps[qsizetype(i)];
    l.lignes.push_back(NouvelleLigRep(P + N + QLatin1Char('/'), N, i + 1 == nSousReps && nFics == 0, d + 1, &rep));
  }
  for (size_t j = 0; j < nFics; j += l.nParLig) {
    l.lignes.push_back(NouvelleLigImg(P, d + 1, &rep, int(j / l.nParLig)));
    l.lignes.back()->lstImg.reserve(std::min(l.nParLig, nFics - j));
  }
  if (nFics > 0)
    l.lignes.back()->lDernier = true;
  for (const TEnrFicImg& f : contenu.lstFics)
    l.xTailleKo += static_cast<long double>(f.nTaille) / 1024.0L;
  l.lstFics = std::move(contenu.lstFics);
  return l;
}

void TFolderImageGrid::FabriqueImages(std::span<TLecturePreparee> lectures,
    const std::function<void(size_t nFaits)>& enAttendant) const
{
  const TTravailLong travail;
  // The workers read only what is set here and the readings' files, and
  // each writes only its own images' slots; the grid is not touched until
  // they are all done.
  const TParamVignettes p{_DimVig, _LitImgRAW, lSauveVig, cRepCacheVig};
  // Where each reading's images start in the one numbering the workers
  // take them in: reading after reading, each in file order.
  std::vector<size_t> debuts;
  debuts.reserve(lectures.size());
  size_t n = 0;
  for (TLecturePreparee& l : lectures) {
    debuts.push_back(n);
    l.images.resize(l.lstFics.size());
    n += l.lstFics.size();
  }
  FabriqueEnParallele(n, [&](size_t i, TFabriqueVignettes& f) {
    const size_t j = size_t(std::upper_bound(debuts.begin(), debuts.end(), i) - debuts.begin()) - 1;
    TLecturePreparee& l = lectures[j];
    const TEnrFicImg& fic = l.lstFics[i - debuts[j]];
    std::unique_ptr<TEnrContCell> pEnr = f.Fabrique(p, l.volume, l.rep->cChemin, fic.cNom, fic.nTaille, fic.nDate);
    QImage vig = VignettePrete(*pEnr);
    // The record last: an image is made once its record is there.
    TEnrImgLig& img = l.images[i - debuts[j]];
    img.vigPrete = std::move(vig);
    img.pEnr = std::move(pEnr);
  }, enAttendant);
}

void TFolderImageGrid::RangeImagesFaites(TLecturePreparee& l, const std::vector<TEnrContLig*>& lignes,
    size_t& nRangees, size_t nFaits)
{
  for (; nRangees < nFaits; ++nRangees)
    lignes[l.nSousReps + nRangees / l.nParLig]->lstImg.push_back(std::move(l.images[nRangees]));
}

bool TFolderImageGrid::EntretientEcranLecture(size_t nRangees, size_t& nMontrees)
{
  bool lColonnes = false;
  // A grid whose window is not on the screen has nothing to show.
  if (window()->isVisible())
    EntretientEcran([&] {
      lColonnes = true;
      CalculeNbCol();
      // An image put into its row changes nothing the pack knows of once
      // the row is as wide as the columns: the rows are painted again.
      if (nRangees > nMontrees) {
        InvalidateGrid();
        nMontrees = nRangees;
      }
    });
  return lColonnes;
}

void TFolderImageGrid::RetireLignes(int nPos, int n)
{
  const auto debut = lstContLig.begin() + (nPos - 1);
  for (auto it = debut; it != debut + n; ++it)
    for (TEnrSignet& s : tSignets)
      if (s.pLig == it->get())
        s.pLig = nullptr;
  lstContLig.erase(debut, debut + n);
  DeleteRows(nPos, n);
}

void TFolderImageGrid::MarqueLue(TLecturePreparee& l)
{
  l.rep->xTailleKo = l.xTailleKo;
  l.rep->nNbImg = int32_t(l.lstFics.size());
  l.rep->lLu = true;
  l.rep->lFerme = false;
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

  // The new rows enter the grid before the images are made, and fill as
  // the thumbnails come, painted as they are. A reading that fails part-way
  // (out of memory) takes them out again: the rows are as they were and the
  // folder unread, so the next click reads it afresh.
  TLecturePreparee l = PrepareLecture(*rep);
  if (l.lstFics.empty()) {
    InsereLignes(std::move(l.lignes), r + 1);
  } else {
    const TAttenteLecture attente(*this);
    std::vector<TEnrContLig*> lignes;
    lignes.reserve(l.lignes.size());
    for (const auto& lig : l.lignes)
      lignes.push_back(lig.get());
    const int nNouvelles = int(l.lignes.size());
    InsereLignes(std::move(l.lignes), r + 1);
    size_t nRangees = 0, nMontrees = 0;
    bool lColonnes = false;
    try {
      FabriqueImages(std::span(&l, 1), [&](size_t nFaits) {
        RangeImagesFaites(l, lignes, nRangees, nFaits);
        lColonnes |= EntretientEcranLecture(nRangees, nMontrees);
      });
    } catch (...) {
      RetireLignes(r + 1, nNouvelles);
      if (lColonnes)
        CalculeNbCol();
      throw;
    }
  }
  MarqueLue(l);

  InvalidateCell(rep->nNiv + 1, r);
  CalculeNbCol();
  if (!lMuet && _OnLitRep) {
    // Through a copy: the handler may delete the grid or replace itself.
    const TNotifyEvent ev = _OnLitRep;
    ev(this);
  }
}

} // namespace lv
