#include "imagefiles/PictureLoader.h"

#include "imagefiles/FileKinds.h"
#include "imagefiles/MyJPEGImage.h"
#include "imagefiles/PreviewReaders.h"
#include "imagefiles/SideFiles.h"
#include "imagefiles/TiffHeaderPlaces.h"
#include "platform/files/ByteReader.h"

#include <memory>
#include <new>

namespace lv {

bool TLecteurApercus::LitJPEGInclus(uint64_t nPos, uint64_t nLong)
{
  uint8_t soi[2];
  if (!f_.Place(nPos) || !f_.Lit(soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8)
    return false;
  TMyJPEGImage jpeg;
  // A JPEG file has its whole picture to fall back on: its EXIF thumbnail
  // serves only when it decodes whole. It is small, so this costs little,
  // and the decoded picture goes along with the data, decoded as the data
  // are read.
  if (appel_.types.lJPEG) {
    jpeg.SetBudget(appel_.imImage.Picture().Budget());
    if (!f_.Place(nPos) || !jpeg.LitFluxDecode(nLong, f_) || jpeg.DecodageIncomplet())
      return false;
  } else if (!f_.Place(nPos) || !jpeg.LitFlux(nLong, f_)) {
    return false;
  }
  appel_.imImage.Picture().Assign(jpeg);
  Taille();
  return true;
}

namespace {

void AppelleTaille(TAppelLitImage& a)
{
  if (a.OnTaille)
    a.OnTaille(a.imImage.Width(), a.imImage.Height(), a.lSauve);
}

// The decision of the loader. f is the file's reader, given by the caller or
// opened on first need through ouvre.
template <class FOuvre>
bool Decide(TAppelLitImage& a, TLecteurOctets* f, FOuvre ouvre, bool lParNom)
{
  const TTypesFichier& t = a.types;
  std::unique_ptr<TLecteurOctets> fOuvert;
  auto lecteur = [&]() -> TLecteurOctets* {
    if (f)
      return f;
    fOuvert = ouvre();
    f = fOuvert.get();
    return f;
  };

  if (t.lJPEG) {
    if (TLecteurOctets* l = lecteur()) {
      TLecteurApercus r(*l, a);
      if (r.LitTIFF(-1))
        return true;
    }
    // No usable EXIF thumbnail: the whole file.
    bool lOK;
    if (lParNom) {
      lOK = a.imImage.Picture().LoadFromFile(a.cNomFic);
    } else {
      TJPEGImage jpeg;
      lOK = f && f->Place(0) && jpeg.LoadFromReader(*f, f->Taille());
      if (lOK)
        a.imImage.Picture().Assign(jpeg);
    }
    if (lOK)
      AppelleTaille(a);
    return lOK;
  }

  if (t.lCRW || t.lMRW) {
    if (!a.lGrand || t.lMRW) {
      const QString cTHM = FichierTHM(a.cNomFic);
      if (!cTHM.isEmpty()) {
        // Read as JPEG data through the "thm" picture type; when it is not,
        // the load has failed (the CIFF reader is not tried).
        if (!a.imImage.Picture().LoadFromFile(cTHM))
          return false;
        AppelleTaille(a);
        return true;
      }
      if (t.lMRW)
        return false;
    }
    TLecteurOctets* l = lecteur();
    if (!l)
      return false;
    TLecteurApercus r(*l, a);
    return r.LitCRW();
  }

  // The TIFF-structured kinds: the TIFF reader at the kind's header.
  if (!(t.lCR2 || t.lNEF || t.lDNG || t.lTIF || t.lPSD || a.cExt == QLatin1String(".ORF") ||
        a.cExt == QLatin1String(".PEF") || a.cExt == QLatin1String(".RAF")))
    return false;
  TLecteurOctets* l = lecteur();
  if (!l)
    return false;
  const std::optional<int64_t> nDebut = PositionEnTeteTIFF(a.cNomFic, *l);
  if (!nDebut)
    return false;
  TLecteurApercus r(*l, a);
  return r.LitTIFF(*nDebut);
}

template <class FOuvre>
bool LitImageAvec(TLecteurOctets* f, FOuvre ouvre, bool lParNom, TImage& imImage, bool lGrand,
                  const QString& cNomFic, const TTailleLueEvent& OnTaille, bool& lSauve, bool lType, int32_t& nType)
{
  TTypesFichier types;
  TypeFichier(cNomFic, types);
  TAppelLitImage a{imImage, lGrand, cNomFic, ExtensionMaj(cNomFic), types, OnTaille, lSauve};
  bool lOK = false;
  try {
    lOK = Decide(a, f, ouvre, lParNom);
  } catch (const std::bad_alloc&) {
    lOK = false;
  }
  if (lType)
    nType = CodeType(types);
  return lOK;
}

} // namespace

bool LitImage(TImage& imImage, bool lGrand, const QString& cNomFic, const TTailleLueEvent& OnTaille, bool& lSauve,
              bool lType, int32_t& nType)
{
  return LitImageAvec(
      nullptr, [&cNomFic] { return TLecteurOctets::OuvreFichier(cNomFic); }, true, imImage, lGrand, cNomFic,
      OnTaille, lSauve, lType, nType);
}

bool LitImageDe(TLecteurOctets& f, TImage& imImage, bool lGrand, const QString& cNomFic,
                const TTailleLueEvent& OnTaille, bool& lSauve, bool lType, int32_t& nType)
{
  return LitImageAvec(
      &f, [] { return std::unique_ptr<TLecteurOctets>(); }, false, imImage, lGrand, cNomFic, OnTaille, lSauve,
      lType, nType);
}

} // namespace lv
