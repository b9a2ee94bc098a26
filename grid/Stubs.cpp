/*
 * Classifies image files by their upper-cased extension and builds a cell record for a file, its
 * thumbnail loaded and scaled into an nDimVig square or, when loading fails, a white square of
 * that size.
 */
#include "grid/Stubs.h"

#include <QStringList>

#include "platform/Picture.h"

namespace lv {

static QString Extension(const QString& c)
{
  // The extension starts at the last dot of the name after the last slash, so "a.b/c" has none and
  // "x.jpg" gives ".JPG".
  const QString nom = c.mid(c.lastIndexOf(QLatin1Char('/')) + 1);
  const int p = nom.lastIndexOf(QLatin1Char('.'));
  return p < 0 ? QString() : nom.mid(p).toUpper();
}

bool EstJPEG(const QString& c)
{
  const QString e = Extension(c);
  return e == QLatin1String(".JPG") || e == QLatin1String(".JPEG");
}

bool EstAutreImage(const QString& c)
{
  static const QStringList autres = {".CRW", ".CR2", ".NEF", ".DNG", ".MRW", ".ORF", ".PEF", ".RAF", ".TIF", ".PSD"};
  return autres.contains(Extension(c));
}

} // namespace lv

namespace lv {

std::unique_ptr<TEnrContCell> FabriqueEnrContCell(int nDimVig, bool lLitImgRAW, bool, const QString&, uint32_t,
    const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate)
{
  auto e = std::make_unique<TEnrContCell>();
  e->cNomFic = cNomFic;
  // Without RAW reading the shown name drops the extension; a name without a dot gives left(-1),
  // which is the whole name.
  e->cNomAff = lLitImgRAW ? cNomFic : cNomFic.left(cNomFic.lastIndexOf(QLatin1Char('.')));
  e->nTaille = nTaille;
  e->nDate = nDate;
  e->nType = EstJPEG(cNomFic) ? 0 : 4;
  e->imVig = std::make_shared<TImage>();
  QImage img;
  if (img.load(cChemin + cNomFic)) {
    e->imVig->Picture().Assign(img.scaled(nDimVig, nDimVig, Qt::KeepAspectRatio).convertToFormat(QImage::Format_RGB32));
    e->lOK = true;
  } else {
    QImage vide(nDimVig, nDimVig, QImage::Format_RGB32);
    vide.fill(Qt::white);
    e->imVig->Picture().Assign(vide);
  }
  return e;
}

} // namespace lv
