/*
 * Writes the query tests' folder tree on disk and opens it in a grid, with one JPEG carrying EXIF
 * data and one carrying IPTC data among files of two bytes.
 */
#include "QueryTree.h"

#include "MetadataFixtures.h"

namespace lv::test {

using namespace metadonnees;

QByteArray JpegAvecExif(const QByteArray& cModele)
{
  return Jpeg({SegmentExif(StructureTIFF(false, {Texte(0x0110, cModele + '\0')}, {Rationnel(0x829A, 1, 250)}))});
}

QByteArray JpegAvecIptc(const QByteArray& cTitre)
{
  return Jpeg({SegmentApp13(Ressource8BIM(0x0404, "", Dataset(2, 105, cTitre)))});
}

TArbreRequetes::TArbreRequetes()
{
  R = t.CreeDossier(QStringLiteral("R"));
  for (const char* d : {"R/A", "R/B", "R/C", "R/C/D"})
    t.CreeDossier(QString::fromLatin1(d));
  const QByteArray rien("xx");
  t.Ecrit(QStringLiteral("R/C/c1.jpg"), rien);
  t.Ecrit(QStringLiteral("R/C/c2.jpg"), rien);
  // Eleven files, img00.jpg to img10.jpg: only i == 0 gets EXIF data and i == 9 IPTC data, the
  // rest the bytes "xx".
  for (int i = 0; i <= 10; ++i)
    t.Ecrit(QStringLiteral("R/img%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
        i == 0 ? JpegAvecExif("Alpha") : i == 9 ? JpegAvecIptc("Titre 9") : rien);
  t.Ecrit(QStringLiteral("R/img05.nef"), rien);
  t.Ecrit(QStringLiteral("R/img10.cr2"), rien);
  g.OuvreRep(R);
  // Clicks C's name in row 4, which reads that folder before any test looks at the rows.
  g.Clique(2, 4);
}

void TArbreRequetes::VaA(int nCol, int nLig)
{
  g.MoveCurrentCell(nCol, nLig);
}

} // namespace lv::test
