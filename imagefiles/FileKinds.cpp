/*
 * Tells image kinds from the upper-cased extension alone. The Est tests compare it with fixed
 * texts. TypeFichier sets at most one of the eight flags, which CodeType folds into the colour
 * code, with TypeFichier run first by CodeTypeFichier.
 */
#include "imagefiles/FileKinds.h"

namespace lv {

QString ExtensionMaj(const QString& cNomFic)
{
  const qsizetype nBarre = cNomFic.lastIndexOf(QLatin1Char('/'));
  const qsizetype nPoint = cNomFic.lastIndexOf(QLatin1Char('.'));
  // A dot before the last slash belongs to a folder, so "a.b/c" gives an empty extension; without
  // any slash nBarre is -1 and any dot passes.
  if (nPoint < 0 || nPoint < nBarre)
    return {};
  return cNomFic.mid(nPoint).toUpper();
}

bool EstJPEG(const QString& cNomFic)
{
  const QString cExt = ExtensionMaj(cNomFic);
  return cExt == QLatin1String(".JPG") || cExt == QLatin1String(".JPEG");
}

bool EstAutreImage(const QString& cNomFic)
{
  static const char* const kAutres[] = {".CRW", ".CR2", ".NEF", ".DNG", ".MRW",
                                        ".ORF", ".PEF", ".RAF", ".TIF", ".PSD"};
  const QString cExt = ExtensionMaj(cNomFic);
  for (const char* c : kAutres)
    if (cExt == QLatin1String(c))
      return true;
  return false;
}

void TypeFichier(const QString& cNomFic, TTypesFichier& types)
{
  // Clears every flag first, so flags left from an earlier use of types never survive.
  types = TTypesFichier();
  types.lJPEG = EstJPEG(cNomFic);
  if (types.lJPEG)
    return;
  const QString cExt = ExtensionMaj(cNomFic);
  struct Cas {
    const char* cExt;
    bool TTypesFichier::*drapeau;
  };
  // ORF, PEF and RAF are absent here, so they leave every flag false; JPEG was settled above.
  static const Cas kCas[] = {{".CRW", &TTypesFichier::lCRW}, {".CR2", &TTypesFichier::lCR2},
                             {".NEF", &TTypesFichier::lNEF}, {".DNG", &TTypesFichier::lDNG},
                             {".MRW", &TTypesFichier::lMRW}, {".TIF", &TTypesFichier::lTIF},
                             {".PSD", &TTypesFichier::lPSD}};
  for (const Cas& c : kCas)
    if (cExt == QLatin1String(c.cExt)) {
      types.*c.drapeau = true;
      return;
    }
}

int32_t CodeType(const TTypesFichier& types)
{
  if (types.lJPEG)
    return ntJPEG;
  if (types.lTIF)
    return ntTIF;
  if (types.lDNG)
    return ntDNG;
  if (types.lPSD)
    return ntPSD;
  // CRW, CR2, NEF, MRW and unknown extensions all fall through to ntAutre.
  return ntAutre;
}

int32_t CodeTypeFichier(const QString& cNomFic)
{
  TTypesFichier types;
  TypeFichier(cNomFic, types);
  return CodeType(types);
}

} // namespace lv
