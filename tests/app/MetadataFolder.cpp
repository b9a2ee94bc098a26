/*
 * Builds on disk the folder of known metadata that the panel tests read. A uniform JPEG is made
 * once, and AvecSegments splices EXIF and IPTC segments in after its start marker. EcritDossierMD
 * writes the four files and the empty sub-folder. It then stamps their modification times with
 * FixeDateLocale, so the dates the panel shows are fixed. The IPTC datasets go into an 8BIM
 * resource inside an APP13 segment, and the EXIF entries go into a TIFF structure passed to
 * SegmentExif.
 */
#include "MetadataFolder.h"

#include <QDateTime>
#include <fcntl.h>
#include <sys/stat.h>

#include "JpegFixtures.h"
#include "MetadataFixtures.h"
#include "platform/files/FileNames.h"

namespace lv::test {

using namespace metadonnees;

namespace {

QByteArray AvecSegments(const QByteArray& photo, const QByteArray& segments)
{
  // The photo's first two bytes are the JPEG start-of-image marker; the new segments go between it
  // and the rest, so the file still opens as a JPEG.
  return QByteArray("\xFF\xD8", 2) + segments + photo.mid(2);
}

} // namespace

bool FixeDateLocale(const QString& cChemin, int nAnnee, int nMois, int nJour, int h, int m, int s)
{
  // The QDateTime is local time, so the epoch seconds depend on the machine's time zone, and a
  // reader working in local time gets the same wall-clock values back.
  const QDateTime dt(QDate(nAnnee, nMois, nJour), QTime(h, m, s));
  timespec t[2];
  t[0].tv_sec = dt.toSecsSinceEpoch();
  t[0].tv_nsec = 0;
  // Access and modification times get the same value; flags 0 follows symbolic links, and AT_FDCWD
  // resolves a relative path from the current directory.
  t[1] = t[0];
  return ::utimensat(AT_FDCWD, OctetsDuNom(cChemin).constData(), t, 0) == 0;
}

QString EcritDossierMD(const TDossierTemp& t)
{
  const QByteArray photo = JpegUni(64, 48, QColor(40, 120, 200));
  const std::vector<TEntree> ifd0{
      Texte(0x010F, QByteArray("Canon\0", 6)),
      Texte(0x0110, QByteArray("Canon EOS 5D\0", 13)),
      Court(0x0112, {1}),
  };
  const std::vector<TEntree> exif{
      Rationnel(0x829A, 1, 250),
      Rationnel(0x829D, 56, 10),
      Court(0x8822, {3}),
      Court(0x8827, {400}),
      Texte(0x9003, QByteArray("2024:06:12 14:32:07\0", 20)),
      Court(0x9207, {5}),
      Court(0x9208, {1}),
      Court(0x9209, {16}),
      Rationnel(0x920A, 50, 1),
      Indefini(0x9286, QByteArray("ASCII\0\0\0", 8) + "Au bord du lac\r\nle matin"),
      Court(0xA403, {0}),
  };
  // Datasets are kept in this order and repeats stay separate; the panel test expects the two
  // values written under number 25 joined by a blank.
  const QByteArray iptc = Dataset(2, 0, QByteArray("\0\x04", 2)) + Dataset(2, 5, "Lac 12") + Dataset(2, 10, "5") +
                          Dataset(2, 15, "NAT") + Dataset(2, 20, "Paysage") + Dataset(2, 25, "montagne") +
                          Dataset(2, 25, "lac") + Dataset(2, 40, "Ne pas recadrer") + Dataset(2, 55, "20240612") +
                          Dataset(2, 80, "Jeanne Photographe") + Dataset(2, 85, "Reporter") +
                          Dataset(2, 90, "Annecy") + Dataset(2, 92, "Le port") + Dataset(2, 95, "Haute-Savoie") +
                          Dataset(2, 101, "France") + Dataset(2, 100, "FRA") + Dataset(2, 105, "Le lac au matin") +
                          Dataset(2, 110, "Agence Alpes") + Dataset(2, 115, "Archives") +
                          Dataset(2, 116, "(c) 2024 J. P.") + Dataset(2, 118, "jp@example.org") +
                          Dataset(2, 120, "Le lac vu du col") + Dataset(2, 122, "Paul Redacteur");
  const QByteArray ressources = Ressource8BIM(0x0404, "", iptc);
  const QString cRep = t.CreeDossier(QStringLiteral("md"));
  t.CreeDossier(QStringLiteral("md/sous"));
  const QString complet = t.Ecrit(QStringLiteral("md/complet.jpg"),
      AvecSegments(photo, SegmentExif(StructureTIFF(true, ifd0, exif)) + SegmentApp13(ressources)));
  // This image has no model and no comment entry; the panel test expects its EXIF tab to start
  // with the focal length.
  const std::vector<TEntree> exifSansModele{
      Rationnel(0x829A, 2, 1),
      Rationnel(0x829D, 8, 1),
      Rationnel(0x920A, 35, 1),
      Court(0x9209, {1}),
  };
  const QString exifSeul = t.Ecrit(QStringLiteral("md/exif.jpg"),
      AvecSegments(photo, SegmentExif(StructureTIFF(false, {Court(0x0112, {6})}, exifSansModele))));
  const QString rien = t.Ecrit(QStringLiteral("md/rien.jpg"), photo);
  const QString tif = t.Ecrit(QStringLiteral("md/scan.tif"),
      StructureTIFF(false, {Court(0x0100, {16}), Texte(0x0110, QByteArray("Scanner\0", 8)), Court(0x0101, {16})}));
  for (const QString& c : {complet, exifSeul, tif})
    FixeDateLocale(c, 2024, 6, 12, 10, 20, 30);
  FixeDateLocale(rien, 1975, 3, 1, 8, 0, 0);
  // The returned path always ends with '/', since the tests append file names straight to it.
  return cRep.endsWith(QLatin1Char('/')) ? cRep : cRep + QLatin1Char('/');
}

} // namespace lv::test
