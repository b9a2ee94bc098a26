#pragma once
// The thumbnail maker: builds the record of one image of a folder with its
// thumbnail, from the thumbnail cache when a cache file exists, else from the
// picture loader, scaled to the grid's thumbnail size and written to the
// cache when the source was large. It never fails visibly: an image that
// cannot be read gets the placeholder picture.
#include "imagefiles/TEnrContCell.h"
#include "imagefiles/PictureLoader.h"
#include "imagefiles/ThumbnailGeometry.h"
#include "platform/appearance/Colours.h"
#include "platform/jpeg/Picture.h"
#include "platform/files/VolumeSerial.h"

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

// One maker holds the state of one thumbnail at a time (its work image and
// the JPEG decoder's state), so each worker of a folder reading has its own.
// A maker is made on the user-interface thread and may then be used on any
// one thread at a time.
class TFabriqueVignettes {
public:
  // Both take the window colour of the placeholder from the application's
  // palette now, so that no worker reads the palette.
  TFabriqueVignettes();
  explicit TFabriqueVignettes(TChargeurVignette chargeur);
  virtual ~TFabriqueVignettes() = default;

  // The record of the image cChemin + cNomFic (cChemin a folder path ending
  // with '/'). volume is the folder's disc serial and mount point (serial 0
  // when the cache is off or the folder is not on a disc). Virtual so that a
  // test can make a reading fail part-way.
  virtual std::unique_ptr<TEnrContCell> Fabrique(const TParamVignettes& p, const TVolumeSerie& volume,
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
  TColor nCouleurStop_;
  // Placeholders of one size share their pixels.
  QImage stop_;
};

// The disc of a folder as the maker names its cache files: the serial that
// the folder reading found, with the disc's mount point when the disc
// holding cChemin still has that serial (without it the cache names are made
// from the whole path). Serial 0 gives no disc.
TVolumeSerie VolumeDuDossier(uint32_t nNumSerie, const QString& cChemin);

// Sets the decoding scale of a JPEG picture for a source whose longer side is
// nCote; a bitmap is left alone.
void ChoisitEchelleJPEG(TPicture& picture, int nCote, int nDimVig);

// Writes the bytes to cNomFichier through a temporary file in the same folder
// renamed into place, so an interrupted write never leaves a damaged file.
bool EcritFichierCache(const QString& cNomFichier, const QByteArray& octets);

} // namespace lv
