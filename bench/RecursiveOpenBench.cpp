/*
 * Builds trees of small JPEGs and times the grid's recursive opening of one. OuvreArbreRecursif
 * opens the root in a shown grid and lets pending events run. It counts the folder rows already
 * read, sends numpad '*' directly and counts again, so both the time and the folder count cover
 * only the key's work. EcritArbre writes the same photograph once into each folder.
 */
#include "RecursiveOpenBench.h"

#include "CameraJpegs.h"

#include "grid/FolderImageGrid.h"
#include "platform/files/FileNames.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <cstdio>
#include <vector>

namespace lv::bench {

int OuvreArbreRecursif(const QString& cDossier)
{
  QString d = cDossier.startsWith(u'/') ? cDossier : QDir::currentPath() + u'/' + cDossier;
  if (!d.endsWith(u'/'))
    d += u'/';
  TFolderImageGrid grille;  // no cache folder given: the cache is off
  grille.resize(1200, 900);
  grille.show();
  grille.OuvreRep(d);
  // No rows at all means the root could not be opened.
  if (grille.NbLignes() == 0) {
    std::fprintf(stderr, "%s: no such folder\n", OctetsDuNom(d).constData());
    return 1;
  }
  // Events queued by the opening run here, so they are not timed with the key.
  QApplication::processEvents();
  int nLusAvant = 0;
  for (int r = 1; r <= grille.NbLignes(); ++r)
    nLusAvant += grille.Ligne(r)->lRep && grille.Ligne(r)->lLu;
  grille.setFocus();
  QKeyEvent etoile(QEvent::KeyPress, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
  QElapsedTimer t;
  t.start();
  // sendEvent returns only once the grid has handled the key, so the time covers the work done
  // inside that handling; anything the grid posts for later is not in it.
  QApplication::sendEvent(&grille, &etoile);
  const double s = t.nsecsElapsed() / 1e9;
  int nLus = 0;
  long long nImages = 0;
  for (int r = 1; r <= grille.NbLignes(); ++r) {
    const TEnrContLig* lig = grille.Ligne(r);
    nLus += lig->lRep && lig->lLu;
    // Images are counted on every row, including rows read before the key.
    nImages += qsizetype(lig->lstImg.size());
  }
  std::printf("%d folders, %lld images, %.1f ms\n", nLus - nLusAvant, nImages, s * 1000);
  return 0;
}

int EcritArbre(const QString& cDossier, int nDossiers, bool lPlat)
{
  const QString racine = QDir(cDossier).absolutePath() + u'/';
  if (nDossiers <= 0 || !QDir().mkpath(racine)) {
    std::fprintf(stderr, "--make-tree FOLDER N [--flat]\n");
    return 1;
  }
  const QByteArray photo = PhotoJPEG(320, 240, 90, 3);
  std::vector<QString> chemins(size_t(nDossiers) + 1);
  chemins[0] = racine;
  for (int i = 1; i <= nDossiers; ++i) {
    const QString nom = QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
    QString dossier = racine;
    if (!lPlat) {
      // The parent is folder i / 10, which is always made before folder i. Folders 1 to 9 lie in
      // the root, and folder 10 becomes root/d00001/d00010/.
      chemins[size_t(i)] = chemins[size_t(i / 10)] + QStringLiteral("d%1/").arg(i, 5, 10, QLatin1Char('0'));
      dossier = chemins[size_t(i)];
      if (!QDir().mkpath(dossier)) {
        std::fprintf(stderr, "%s cannot be made\n", qPrintable(dossier));
        return 1;
      }
    }
    QFile f(dossier + nom);
    if (!f.open(QIODevice::WriteOnly) || f.write(photo) != photo.size()) {
      std::fprintf(stderr, "%s cannot be written\n", qPrintable(dossier + nom));
      return 1;
    }
  }
  std::printf("%d images of %.1f KB in %s%s\n", nDossiers, photo.size() / 1e3, lPlat ? "" : "as many folders below ",
              qPrintable(racine));
  return 0;
}

} // namespace lv::bench
