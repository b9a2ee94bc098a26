/*
 * Builds JPEG files carrying camera-like EXIF and IPTC metadata for the benchmarks, using the
 * entry, dataset and segment builders of MetadataFixtures. FichierAppareilMD adds the EXIF and
 * APP13 segments in front of a compressed photo. Each file's number changes its date, title and
 * comment text, so no two files are equal. EcritFichiersMD writes numbered files with them.
 */
#include "CameraMetadata.h"

#include "MetadataFixtures.h"

#include <QFile>

namespace lv::bench {

using namespace test::metadonnees;

QByteArray FichierAppareilMD(const QByteArray& photo, int nNumero)
{
  const QByteArray n = QByteArray::number(nNumero);
  // The day is 10 + nNumero % 20, so it runs from 10 to 29. For example, nNumero 25 gives day 15.
  const QByteArray date = "2024:06:" + QByteArray::number(10 + nNumero % 20) + " 14:32:07";
  // The entries are listed in ascending tag order. Text values carry their terminating NUL through
  // an explicit length, since a plain literal would stop at it.
  const std::vector<TEntree> ifd0{
      Texte(0x010F, QByteArray("Canon\0", 6)),
      Texte(0x0110, QByteArray("Canon EOS 5D Mark IV\0", 21)),
      Court(0x0112, {1}),
      Rationnel(0x011A, 72, 1),
      Rationnel(0x011B, 72, 1),
      Court(0x0128, {2}),
      Texte(0x0132, date + '\0'),
      Texte(0x013B, QByteArray("Jeanne Photographe\0", 19)),
  };
  // A maker note of the size cameras write lies between the directories
  // and the values read after it, as it does in their files.
  const std::vector<TEntree> exif{
      Rationnel(0x829A, 1, 250),
      Rationnel(0x829D, 56, 10),
      Court(0x8822, {3}),
      Court(0x8827, {400}),
      Indefini(0x9000, "0231"),
      Texte(0x9003, date + '\0'),
      Texte(0x9004, date + '\0'),
      Court(0x9207, {5}),
      Court(0x9208, {1}),
      Court(0x9209, {16}),
      Rationnel(0x920A, 50, 1),
      Indefini(0x927C, QByteArray(24 * 1024, '\x5A')),
      Indefini(0x9286, QByteArray("ASCII\0\0\0", 8) + "Prise de vue " + n + QByteArray(200, ' ')),
      Court(0xA001, {1}),
      Long(0xA002, 6720),
      Long(0xA003, 4480),
      Court(0xA403, {0}),
  };
  // Dataset 25 is repeated three times, so one IPTC field holds several values.
  const QByteArray iptc = Dataset(2, 0, QByteArray("\0\x04", 2)) + Dataset(2, 5, "Vue " + n) +
                          Dataset(2, 25, "montagne") + Dataset(2, 25, "lac") + Dataset(2, 25, "été") +
                          Dataset(2, 55, "20240612") + Dataset(2, 80, "Jeanne Photographe") +
                          Dataset(2, 90, "Annecy") + Dataset(2, 101, "France") + Dataset(2, 100, "FRA") +
                          Dataset(2, 105, "Le lac au matin " + n) + Dataset(2, 116, "(c) 2024 J. P.") +
                          Dataset(2, 120, "Le lac d'Annecy vu du col, au lever du jour, photo " + n + ".");
  // The IPTC datasets become one resource of the APP13 block, next to a 16-byte resource.
  const QByteArray ressources = Ressource8BIM(0x0425, "", QByteArray(16, '\x11')) + Ressource8BIM(0x0404, "", iptc);
  // mid(2) drops the photo's own start-of-image marker, so the metadata segments come right after
  // the one written here.
  return QByteArray("\xFF\xD8", 2) + SegmentExif(StructureTIFF(true, ifd0, exif)) + SegmentApp13(ressources) +
         photo.mid(2);
}

QStringList EcritFichiersMD(const QString& cDossier, const QByteArray& photo, int nNombre)
{
  QStringList chemins;
  for (int i = 1; i <= nNombre; ++i) {
    // The number is padded to four digits, so i = 3 gives "MD_0003.JPG". cDossier must end with a
    // separator.
    const QString c = cDossier + QStringLiteral("MD_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
    QFile f(c);
    // Any failure to open or write returns an empty list, even though earlier files are already on
    // disk.
    if (!f.open(QIODevice::WriteOnly) || f.write(FichierAppareilMD(photo, i)) < 0)
      return {};
    chemins << c;
  }
  return chemins;
}

} // namespace lv::bench
