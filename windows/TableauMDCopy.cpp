/*
 * Builds the clipboard texts and the copy-menu captions of the metadata table from the item
 * functions. The texts cover a single value, one item across several images, all rows of one
 * image, or all images as consecutive blocks. Captions double each '&' in labels and file names,
 * so only the intended letter becomes the shortcut.
 */
#include "windows/TableauMDCopy.h"

#include "imagefiles/TEnrContCell.h"
#include "windows/TableauMDItems.h"

namespace lv {

namespace {

const QString kFinLigne = QStringLiteral("\r\n");
const QString kSep = QStringLiteral(" : ");

} // namespace

QString TexteCopieValeur(const QString& cValeur)
{
  return cValeur + kFinLigne;
}

QString TexteCopieDonnee(const std::vector<const TEnrContCell*>& images, int nIdDonnee)
{
  QString c;
  // Each line starts with the name after the last '/', not the full path.
  for (const TEnrContCell* img : images)
    c += NomFichierAffiche(*img) + kSep + TexteMD(*img, nIdDonnee) + kFinLigne;
  return c;
}

QString TexteCopieImage(const TEnrContCell& img)
{
  QString c;
  for (int r = kLigneGeneral; r <= kDerniereLigneMD; ++r)
    c += NomLigneMD(r) + kSep + TexteMD(img, r) + kFinLigne;
  return c + kFinLigne;
}

QString TexteCopieImages(const std::vector<const TEnrContCell*>& images)
{
  QString c;
  for (const TEnrContCell* img : images)
    c += TexteCopieImage(*img);
  return c;
}

QString SansRaccourci(const QString& c)
{
  QString r = c;
  // Each '&' becomes '&&', which a menu shows as one literal '&': "A&B" gives "A&&B".
  return r.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString LibelleCopieDonneeImage(const QString& cLibelle, const QString& cFichier)
{
  return QStringLiteral("&la donnée '%1' de '%2'").arg(SansRaccourci(cLibelle), SansRaccourci(cFichier));
}

QString LibelleCopieDonneeImages(const QString& cLibelle)
{
  return QStringLiteral("la &donnée '%1' de toutes les images").arg(SansRaccourci(cLibelle));
}

QString LibelleCopieImage(const QString& cFichier)
{
  // The fixed prefix enters as an argument, so the '&' before %1 marks its first letter, 't', as
  // the shortcut.
  return QStringLiteral("&%1'%2'").arg(QStringLiteral("toutes les données de "), SansRaccourci(cFichier));
}

QString LibelleCopieImages()
{
  return QStringLiteral("toutes les données de toutes les &images");
}

} // namespace lv
