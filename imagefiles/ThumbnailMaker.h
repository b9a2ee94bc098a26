#pragma once
// The thumbnail maker: builds the record of one image of a folder with its
// thumbnail, from the thumbnail cache when a cache file exists, else from the
// picture loader, scaled to the grid's thumbnail size and written to the
// cache when the source was large. It never fails visibly: an image that
// cannot be read gets the placeholder picture.
#include "imagefiles/TEnrContCell.h"
#include "imagefiles/PictureLoader.h"
#include "imagefiles/ThumbnailGeometry.h"
#include "platform/Picture.h"
#include "platform/VolumeSerial.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace lv {

// What the maker reads of the grid's state.
struct TParamVignettes {
  int nDimVig = 100;          // _DimVig: thumbnail side D
  bool lLitImgRAW = true;     // _LitImgRAW: shown names keep their extension
  bool lSauveVig = false;     // the cache is on
  QString cRepCacheVig;       // cache root, ending with '/'
};

// The size callback handed to the loader (nLarg, nHaut, var lSauve).
using TTailleLue = TTailleLueEvent;

// The picture loader as the maker calls it: the small picture of the file
// cChemin into imImage, the size callback called once on success, the type
// code set in every case. The program's is LitImage; tests give their own.
using TChargeurVignette =
    std::function<bool(TImage& imImage, const QString& cChemin, const TTailleLue& onTaille, bool& lSauve, int& nType)>;

// The program's loader (LitImage with lGrand false and lType true).
TChargeurVignette ChargeurLitImage();

class TFabriqueVignettes {
public:
  TFabriqueVignettes();
  explicit TFabriqueVignettes(TChargeurVignette chargeur);
  virtual ~TFabriqueVignettes() = default;

  // The record of the image cChemin + cNomFic (cChemin a folder path ending
  // with '/'). volume is the folder's disc serial and mount point (serial 0
  // when the cache is off or the folder is not on a disc).
  std::unique_ptr<TEnrContCell> Fabrique(const TParamVignettes& p, const TVolumeSerie& volume, const QString& cChemin,
                                         const QString& cNomFic, int64_t nTaille, int32_t nDate);
  // The same with the serial alone, as the folder reading passes it: the
  // disc's mount point is looked up once per folder. Virtual so that a test
  // can make a reading fail part-way.
  virtual std::unique_ptr<TEnrContCell> FabriqueSerie(const TParamVignettes& p, uint32_t nNumSerie,
                                                      const QString& cChemin, const QString& cNomFic, int64_t nTaille,
                                                      int32_t nDate);

  // The work image every source picture is loaded into; it keeps the last
  // one until the next image replaces it.
  TImage& Travail() { return imTravail_; }

private:
  bool FaitVignette(const TParamVignettes& p, const TVolumeSerie& volume, const QString& cComplet, TEnrContCell& e,
                    QImage& vignette);
  // The thumbnail of side nDimVig drawn from the work image, and its plan.
  bool Reduit(int nDimVig, TPlanVignette& plan, QImage& vignette);
  void MetRemplacant(int nDimVig, TImage& im);

  TChargeurVignette chargeur_;
  TImage imTravail_;
  QString cDossierVolume_;
  TVolumeSerie volume_;
  // Placeholders of one size share their pixels.
  QImage stop_;
};

// The maker that FabriqueEnrContCell uses, made on first use with the
// program's loader; benchmarks and tests may put another in its place.
TFabriqueVignettes& FabriqueCommune();
void RemplaceFabriqueCommune(std::unique_ptr<TFabriqueVignettes> f);

// The record of one image for the grid's AjouteImage: the grid's thumbnail
// size, raw listing, cache switch and cache folder, the folder's volume
// serial, the folder path (ending with '/'), the file name, size and packed
// date. Runs on the user-interface thread only.
std::unique_ptr<TEnrContCell> FabriqueEnrContCell(int nDimVig, bool lLitImgRAW, bool lSauveVig,
                                                  const QString& cRepCacheVig, uint32_t nNumSerie,
                                                  const QString& cChemin, const QString& cNomFic, int64_t nTaille,
                                                  int32_t nDate);

// Sets the decoding scale of a JPEG picture for a source whose longer side is
// nCote; a bitmap is left alone.
void ChoisitEchelleJPEG(TPicture& picture, int nCote, int nDimVig);

// Writes the bytes to cNomFichier through a temporary file in the same folder
// renamed into place, so an interrupted write never leaves a damaged file.
bool EcritFichierCache(const QString& cNomFichier, const QByteArray& octets);

} // namespace lv
