/*
 * Turns an image path into a cache file name and back. The encoder maps ':' and '/' to '#' and '^'
 * and percent-escapes the three characters that would otherwise clash. The decoder walks the name
 * once and refuses anything the encoder could not have produced. NomFichierCache builds on the
 * encoder, picking the folder from the serial number and cutting a disc path down to what lies
 * below its mount point. ImageDeNomCache strips the suffix before decoding.
 */
#include "imagefiles/CacheNames.h"

#include "platform/files/FileNames.h"

namespace lv {

QString CodeNomFichier(const QString& c)
{
  QString r;
  // Eight spare units cover a few escapes, each of which adds two characters.
  r.reserve(c.size() + 8);
  for (const QChar ch : c) {
    switch (ch.unicode()) {
    case u':': r += u'#'; break;
    case u'/': r += u'^'; break;
    case u'^': r += QStringLiteral("%5E"); break;
    case u'#': r += QStringLiteral("%23"); break;
    case u'%': r += QStringLiteral("%25"); break;
    default: r += ch; break;
    }
  }
  return r;
}

bool DecodeNomFichier(const QString& c, QString& cDecode)
{
  QString r;
  r.reserve(c.size());
  for (qsizetype i = 0; i < c.size(); ++i) {
    const QChar ch = c[i];
    switch (ch.unicode()) {
    case u'#': r += u':'; break;
    case u'^': r += u'/'; break;
    case u':':
    case u'/':
      return false;
    case u'%': {
      // mid stops at the end of c, so a '%' in the last two places gives fewer than three
      // characters, which match no escape and fail.
      const QStringView e = QStringView(c).mid(i, 3);
      if (e == u"%5E") r += u'^';
      else if (e == u"%23") r += u'#';
      else if (e == u"%25") r += u'%';
      else return false;
      // Skips past the escape's first two characters; the loop's ++i then passes the third.
      i += 2;
      break;
    }
    default: r += ch; break;
    }
  }
  cDecode = r;
  return true;
}

QString NumSerieEnTexte(uint32_t n)
{
  return QString::number(n >> 16, 16).toUpper() + u'-' + QString::number(n & 0xFFFFu, 16).toUpper();
}

QString DossierCache(const QString& cRepCacheVig, uint32_t nNumSerie)
{
  if (nNumSerie == 0)
    return cRepCacheVig;
  return cRepCacheVig + NumSerieEnTexte(nNumSerie) + u'/';
}

QString NomFichierCache(const QString& cRepCacheVig, uint32_t nNumSerie, const QString& cRacineVolume,
                        const QString& cComplet)
{
  QString cSource = cComplet;
  // Trims only when the root ends with '/' and prefixes the path: root "/media/cd/" and path
  // "/media/cd/a/b.jpg" give "/a/b.jpg".
  if (nNumSerie != 0 && cRacineVolume.endsWith(u'/') && cComplet.startsWith(cRacineVolume))
    cSource = cComplet.mid(cRacineVolume.size() - 1);  // keeps the '/' below the mount point
  const QString cNom = CodeNomFichier(cSource) + QLatin1String(kSuffixeCache);
  // The limit is measured in the bytes OctetsDuNom gives, not in characters.
  if (OctetsDuNom(cNom).size() > kLongMaxNomFichier)
    return {};
  return DossierCache(cRepCacheVig, nNumSerie) + cNom;
}

bool ImageDeNomCache(const QString& cNomCache, QString& cImage)
{
  const QLatin1String suffixe(kSuffixeCache);
  // A name that is the suffix alone stands for no image.
  if (!cNomCache.endsWith(suffixe) || cNomCache.size() == suffixe.size())
    return false;
  return DecodeNomFichier(cNomCache.first(cNomCache.size() - suffixe.size()), cImage);
}

} // namespace lv
