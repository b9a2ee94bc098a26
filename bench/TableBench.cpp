/*
 * Times the metadata table window on a folder in three steps: opening it until its grid has a
 * current data row, sorting by one choice of cbTrier, and filtering on two filters. A grid that is
 * never shown opens the folder. It provides the image lists, the index and the thumbnail size that
 * the window is initialised with.
 */
#include "TableBench.h"

#include "app/ParamLV.h"
#include "grid/FolderImageGrid.h"
#include "platform/files/FileNames.h"
#include "ui_TableauMD_fm.h"
#include "windows/TableauMD_fm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace lv::bench {

int MesureTableauMD(const QString& cDossier)
{
  QString d = cDossier.startsWith(u'/') ? cDossier : QDir::currentPath() + u'/' + cDossier;
  if (!d.endsWith(u'/'))
    d += u'/';
  TFolderImageGrid grille;
  grille.OuvreRep(d);
  int nCol = 0, nLig = 0;
  // The first row holding images gives the current cell: column nNiv + 1 of that row.
  for (int r = 1; r <= grille.NbLignes() && nLig == 0; ++r)
    if (!grille.Ligne(r)->lstImg.empty()) {
      nCol = grille.Ligne(r)->nNiv + 1;
      nLig = r;
    }
  if (nLig == 0) {
    std::fprintf(stderr, "%s: no images\n", OctetsDuNom(cDossier).constData());
    return 1;
  }
  grille.MoveCurrentCell(nCol, nLig);

  // The default metadata settings, not the user's, so runs can be compared.
  const TEnrParamMD p = ParamMDParDefaut();

  QElapsedTimer t;
  t.start();
  TListesImages listes;
  const int nIndex = grille.ListeImagesRep(false, true, listes);
  TfmTableauMD fm(nullptr, p, nullptr);
  fm.Initialise(d, grille.GetDimVig(), nIndex, listes.lstCopies);
  fm.show();
  TtsGrid& g = *fm.ui()->grMD;
  // Events are processed until the table's grid has a current data row; only then is the opening
  // counted as done.
  while (g.CurrentDataRow() == 0)
    QApplication::processEvents();
  QApplication::processEvents();
  const double nOuvre = t.nsecsElapsed() / 1e6;

  t.restart();
  fm.ui()->cbTrier->setCurrentIndex(5);  // Vitesse
  fm.Trie();
  QApplication::processEvents();
  const double nTri = t.nsecsElapsed() / 1e6;

  t.restart();
  // The filters are picked by their position in lstFiltres, and the timed step covers setting them
  // and applying them.
  TEnrFiltre& focale = fm.lstFiltres[4];
  focale.lActif = true;
  focale.cOperateur = QStringLiteral(">=");
  focale.cValeur = QStringLiteral("10");
  TEnrFiltre& appareil = fm.lstFiltres[3];
  appareil.lActif = true;
  appareil.cOperateur = QStringLiteral("<>");
  appareil.cValeur = QStringLiteral("*x*z*");
  fm.btFiltrerClick();
  QApplication::processEvents();
  const double nFiltre = t.nsecsElapsed() / 1e6;

  // The count shown is what is left after both filters apply together.
  std::printf("%zu images, %zu shown after filtering\n", listes.lstCopies.size(), fm.lstImgVisibles.size());
  std::printf("open %.0f ms, sort %.0f ms, filter %.0f ms\n", nOuvre, nTri, nFiltre);
  fm.close();
  return 0;
}

} // namespace lv::bench
