#include "imagefiles/ThumbnailMaker.h"

#include "imagefiles/AreaReduction.h"
#include "imagefiles/CacheNames.h"
#include "imagefiles/FileKinds.h"
#include "imagefiles/PictureLoader.h"
#include "imagefiles/Placeholder.h"
#include "platform/appearance/Colours.h"
#include "platform/jpeg/DecodeBudget.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"

#include <QGuiApplication>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace lv {

namespace {

bool PlusRecent(const timespec& a, const timespec& b)
{
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The modification time of a cache file; false when there is no regular
// file of that name.
bool DateFichierCache(const QString& cCache, timespec& tCache)
{
  struct stat st;
  if (::stat(OctetsDuNom(cCache).constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  tCache = st.st_mtim;
  return true;
}

// A cache file older than its image shows another picture: a memory card
// remounted at the same place with its file names used again, an image
// edited or copied over since. The image's time is the later of its
// modification and status-change times, since a copy that keeps the old
// modification time still changes the status. An image whose times cannot
// be read leaves the cache file in force.
bool DateImage(const QString& cImage, timespec& tImage)
{
  struct stat st;
  if (::stat(OctetsDuNom(cImage).constData(), &st) != 0)
    return false;
  tImage = PlusRecent(st.st_ctim, st.st_mtim) ? st.st_ctim : st.st_mtim;
  return true;
}

// A cache file written now is older than an image dated in the future (a
// camera whose clock runs ahead, a file from another time zone's machine),
// and would be made again at every reading: it takes the image's time. Its
// status-change time still says when it was made, which the purge of old
// thumbnails goes by.
void DateCacheComme(const QString& cCache, const timespec& tImage)
{
  timespec tCache{};
  if (!DateFichierCache(cCache, tCache) || !PlusRecent(tImage, tCache))
    return;
  const timespec t[2] = {{0, UTIME_OMIT}, tImage};
  ::utimensat(AT_FDCWD, OctetsDuNom(cCache).constData(), t, 0);
}

QString NomAffiche(const QString& cNomFic, bool lLitImgRAW)
{
  if (lLitImgRAW)
    return cNomFic;
  const qsizetype n = cNomFic.lastIndexOf(u'.');
  return n < 0 ? cNomFic : cNomFic.first(n);
}

// Whether the picture, once decoded, lacks nothing of its data.
bool DecodeeEntiere(const TImage& im)
{
  const TJPEGImage* j = im.Picture().JPEG();
  return !j || !j->DecodageIncomplet();
}

// Size of the source at full scale, whatever decoding scale it was left at.
void TailleSource(const TPicture& pic, int& nLarg, int& nHaut)
{
  if (const TJPEGImage* j = pic.JPEG()) {
    nLarg = j->ImageWidth();
    nHaut = j->ImageHeight();
  } else {
    nLarg = pic.Bitmap().width();
    nHaut = pic.Bitmap().height();
  }
}

} // namespace

void ChoisitEchelleJPEG(TPicture& picture, int nCote, int nDimVig)
{
  TJPEGImage* j = picture.JPEG();
  if (!j)
    return;
  switch (DiviseurEchelleJPEG(nCote, nDimVig)) {
  case 8: j->SetScale(jsEighth); break;
  case 4: j->SetScale(jsQuarter); break;
  case 2: j->SetScale(jsHalf); break;
  default: j->SetScale(jsFullSize); break;
  }
}

bool EcritFichierCache(const QString& cNomFichier, const QByteArray& octets)
{
  // A leading dot keeps a temporary out of the thumbnails that the exit
  // clean-up and the purge judge by their image; the exit clean-up removes
  // one that a crash left once it is a day old. The cache files are readable
  // like the rest of the user's files. No sync: a cache file cut by a
  // crash reads as damaged and is made again.
  return EcritFichierEntier(cNomFichier, octets, kPrefixeTemporaireCache, 0644, false);
}

TChargeurVignette ChargeurLitImage()
{
  return [](TImage& imImage, const QString& cChemin, const TTailleLue& onTaille, bool& lSauve, int& nType) {
    return LitImage(imImage, false, cChemin, onTaille, lSauve, true, nType);
  };
}

TFabriqueVignettes::TFabriqueVignettes() : TFabriqueVignettes(ChargeurLitImage()) {}

TFabriqueVignettes::TFabriqueVignettes(TChargeurVignette chargeur)
    : chargeur_(std::move(chargeur)),
      nCouleurStop_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? DepuisQColor(VersQColor(clWindow))
                                                                                 : clWindow)
{
  // A photograph taken whole is decoded once, at a reduced scale: its data
  // are read from the file as it is decoded, so the workers of a reading
  // never hold several whole photographs at once.
  imTravail_.Picture().SetLectureDifferee(true);
  // The workers of a reading decode within one budget, so that a folder of
  // large progressive pictures is decoded a few at a time.
  imTravail_.Picture().SetBudget(&TBudgetDecodage::Vignettes());
}

void TFabriqueVignettes::MetRemplacant(int nDimVig, TImage& im)
{
  if (stop_.isNull() || stop_.width() != nDimVig) {
    TImage dessin;
    DessineStop(nDimVig, nCouleurStop_, dessin);
    stop_ = dessin.Picture().Image().convertToFormat(QImage::Format_RGB32);
  }
  im.Picture().Assign(stop_);
}

bool TFabriqueVignettes::Reduit(int nDimVig, TPlanVignette& plan, QImage& vignette)
{
  TPicture& source = imTravail_.Picture();
  int W = 0, H = 0;
  TailleSource(source, W, H);
  if (!PlanifieVignette(W, H, nDimVig, plan))
    return false;
  QImage img;
  if (plan.lInchangee) {
    if (TJPEGImage* j = source.JPEG())
      j->SetScale(jsFullSize);
    img = source.Image();
  } else {
    ChoisitEchelleJPEG(source, plan.nCote, nDimVig);
    const QImage decode = source.Image();
    // The EXIF thumbnail of a JPEG file, decoded as it was read, is reduced
    // by our area average: Qt's smooth scaling would take most of its time.
    const TJPEGImage* j = source.JPEG();
    const bool lMiniature = j && j->DecodeeAuChargement() && j->Scale() == jsFullSize;
    if (!decode.isNull() &&
        !(lMiniature && ReduitParAires(decode, plan.nLargBitmap, plan.nHautBitmap, img)))
      img = decode.scaled(plan.nLargBitmap, plan.nHautBitmap, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (img.isNull())
    return false;
  vignette = img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool TFabriqueVignettes::FaitVignette(const TParamVignettes& p, const TVolumeSerie& volume, const QString& cComplet,
                                      TEnrContCell& e, QImage& vignette)
{
  const int D = p.nDimVig;
  bool lSauve = false;
  QString cCache;
  TPlanVignette plan;
  timespec tImage{};
  bool lDateImage = false;
  if (p.lSauveVig && !p.cRepCacheVig.isEmpty()) {
    cCache = NomFichierCache(p.cRepCacheVig, volume.nNumSerie, volume.cRacine, cComplet);
    if (!cCache.isEmpty()) {
      // A cache file counts only when it is as new as its image and decodes
      // whole; a stale or damaged one (cut short by a power cut: libjpeg
      // still gives its rows, the rest grey) is made again from the image
      // and written over.
      lDateImage = DateImage(cComplet, tImage);
      timespec tCache{};
      if (DateFichierCache(cCache, tCache) && !(lDateImage && PlusRecent(tImage, tCache)) &&
          imTravail_.Picture().LoadFromFile(cCache) && Reduit(D, plan, vignette) && DecodeeEntiere(imTravail_)) {
        e.nDecX = plan.x + 1;
        e.nDecY = plan.y + 1;
        return true;
      }
      lSauve = true;
      if (volume.nNumSerie != 0)
        CreeDossiers(DossierCache(p.cRepCacheVig, volume.nNumSerie));
    }
  }
  const bool lSauveVig = p.lSauveVig;
  const TTailleLue taille = [lSauveVig](int nLarg, int nHaut, bool& l) { TailleLue(lSauveVig, nLarg, nHaut, l); };
  int nType = e.nType;
  const bool ok = chargeur_(imTravail_, cComplet, taille, lSauve, nType);
  e.nType = nType;
  if (!ok || !Reduit(D, plan, vignette))
    return false;

  if (lSauve && !cCache.isEmpty()) {
    // A source taken as it is keeps its own JPEG data. A write that fails
    // costs only the cache: the thumbnail made is shown all the same.
    const TPicture& source = imTravail_.Picture();
    QByteArray octets;
    if (plan.lInchangee && source.JPEG())
      octets = source.JPEG()->Data();
    else {
      TJPEGImage j;
      if (j.Assign(vignette))
        octets = j.Data();
    }
    if (EcritFichierCache(cCache, octets) && lDateImage)
      DateCacheComme(cCache, tImage);
  }
  e.nDecX = plan.x + 1;
  e.nDecY = plan.y + 1;
  return true;
}

std::unique_ptr<TEnrContCell> TFabriqueVignettes::Fabrique(const TParamVignettes& p, const TVolumeSerie& volume,
                                                           const QString& cChemin, const QString& cNomFic,
                                                           int64_t nTaille, int32_t nDate)
{
  auto e = std::make_unique<TEnrContCell>();
  const QString cComplet = cChemin + cNomFic;
  e->cNomFic = cNomFic;
  e->cNomAff = NomAffichable(NomAffiche(cNomFic, p.lLitImgRAW));
  e->nTaille = nTaille;
  e->nDate = nDate;
  e->nType = CodeTypeFichier(cComplet);
  e->imVig = std::make_shared<TImage>();

  QImage vignette;
  bool ok = false;
  try {
    ok = FaitVignette(p, volume, cComplet, *e, vignette);
  } catch (...) {
    // Whatever a reader throws, the image is listed with the placeholder.
    ok = false;
  }
  if (ok) {
    e->imVig->Picture().Assign(vignette);
    e->lOK = true;
  } else {
    MetRemplacant(std::max(1, p.nDimVig), *e->imVig);
    e->lOK = false;
    e->nDecX = 1;
    e->nDecY = 1;
  }
  return e;
}

TVolumeSerie VolumeDuDossier(uint32_t nNumSerie, const QString& cChemin)
{
  if (nNumSerie == 0)
    return {};
  const TVolumeSerie volume = NumSerieVolume(cChemin);
  return TVolumeSerie{nNumSerie, volume.nNumSerie == nNumSerie ? volume.cRacine : QString()};
}

} // namespace lv
