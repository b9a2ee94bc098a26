/*
 * Reads a folder into a fresh grid once with a single timed OuvreRep, cache off. It then
 * optionally lists each image's thumbnail size in grid order and prints one summary line.
 */
#include "GridReading.h"
#include "Mesures.h"

#include "grid/FolderImageGrid.h"
#include "imagefiles/ThumbnailWorkers.h"
#include "platform/files/FileNames.h"
#include "platform/jpeg/Picture.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace lv::bench {

int LitDossierEnGrille(const QString& cDossier, bool lImprime)
{
  // Built by hand rather than through QDir, which would replace the bytes of
  // a name that is not UTF-8.
  QString d = cDossier.startsWith(u'/') ? cDossier : QDir::currentPath() + u'/' + cDossier;
  if (!d.endsWith(u'/'))
    d += u'/';
  TFolderImageGrid grille;  // no cache folder given: the cache is off
  QElapsedTimer t;
  t.start();
  grille.OuvreRep(d);
  const double s = t.nsecsElapsed() / 1e9;
  // No rows after OuvreRep means the folder could not be read.
  if (grille.NbLignes() == 0) {
    std::fprintf(stderr, "%s: no such folder\n", OctetsDuNom(d).constData());
    return 1;
  }
  // Row 1's nNbImg is taken as the count of images read.
  const int n = grille.Ligne(1)->nNbImg;
  if (lImprime) {
    for (int r = 1; r <= grille.NbLignes(); ++r) {
      for (const TEnrImgLig& img : grille.Ligne(r)->lstImg) {
        const TEnrContCell& e = *img.pEnr;
        const QImage vig = e.imVig->Picture().Image();
        const QByteArray taille =
            e.lOK ? QByteArray::number(vig.width()) + 'x' + QByteArray::number(vig.height()) : "placeholder";
        std::printf("%s\t%s\n", NomAffichable(e.cNomAff).toUtf8().constData(), taille.constData());
      }
    }
  }
  // The reported thread count is kept between 1 and the file count: 10 files on 16 workers print
  // 10, and an empty folder prints 1.
  const int nOuvriers = std::max(1, std::min(NbOuvriersVignettes(), n));
  std::printf("%d files, %.0f files/s, %.1f ms, %d threads, peak %.0f MB\n", n, n > 0 && s > 0 ? n / s : 0.0, s * 1000,
              nOuvriers, double(PicMemoire()) / 1e6);
  return 0;
}

} // namespace lv::bench
