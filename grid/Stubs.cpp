#include "grid/Stubs.h"

#include <QStringList>

namespace lv {

static QString Extension(const QString& c)
{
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

int32_t DateCompacteeFichier(const QDateTime& dt)
{
  const QDateTime l = dt.toLocalTime();
  const QDate d = l.date();
  const QTime t = l.time();
  if (d.year() < 1980 || d.year() > 2107)
    return 0;
  const uint32_t v = (uint32_t(d.year() - 1980) << 25) | (uint32_t(d.month()) << 21) | (uint32_t(d.day()) << 16)
      | (uint32_t(t.hour()) << 11) | (uint32_t(t.minute()) << 5) | uint32_t(t.second() / 2);
  return static_cast<int32_t>(v);
}

} // namespace lv

namespace lv {

std::unique_ptr<TEnrContCell> FabriqueEnrContCell(int nDimVig, bool lLitImgRAW, bool, const QString&, uint32_t,
    const QString& cChemin, const QString& cNomFic, int64_t nTaille, int32_t nDate)
{
  auto e = std::make_unique<TEnrContCell>();
  e->cNomFic = cNomFic;
  e->cNomAff = lLitImgRAW ? cNomFic : cNomFic.left(cNomFic.lastIndexOf(QLatin1Char('.')));
  e->nTaille = nTaille;
  e->nDate = nDate;
  QImage img;
  if (img.load(cChemin + cNomFic)) {
    e->imVig = img.scaled(nDimVig, nDimVig, Qt::KeepAspectRatio);
    e->lOK = true;
  } else {
    e->imVig = QImage(nDimVig, nDimVig, QImage::Format_RGB32);
    e->imVig.fill(Qt::white);
  }
  return e;
}

} // namespace lv

namespace lv {
QString TailleEnTexte(int64_t n) { return QString::number(n) + QStringLiteral(" Oct"); }
QString TailleKoEnTexte(long double x) { return QString::number(double(x), 'f', 2) + QStringLiteral(" Ko"); }
QString DateEnTexte(int32_t, const QString&) { return {}; }
} // namespace lv
