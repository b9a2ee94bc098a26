#pragma once
// Image records as the metadata table receives them, built in code.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTime>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "grid/FolderImageGrid.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "imagefiles/TEnrContCell.h"
#include "platform/files/PackedDates.h"

namespace lv::test {

inline TEnrContCell ImageMD(const QString& cChemin, int64_t nTaille = 1000, QDate date = QDate(2005, 6, 1))
{
  TEnrContCell e;
  e.cNomFic = cChemin;
  e.nTaille = nTaille;
  e.nDate = DateHeureEnDateFichier(date, QTime(12, 0));
  return e;
}

inline TEnrMDEXIF& EXIF(TEnrContCell& e)
{
  if (!e.pEXIF)
    e.pEXIF = std::make_shared<TEnrMDEXIF>();
  return *e.pEXIF;
}

inline TEnrMDIPTC& IPTC(TEnrContCell& e)
{
  if (!e.pIPTC)
    e.pIPTC = std::make_shared<TEnrMDIPTC>();
  return *e.pIPTC;
}

inline std::vector<QString> Chemins(const std::vector<TEnrContCell>& lst, const std::vector<int>& ordre)
{
  std::vector<QString> r;
  for (int i : ordre)
    r.push_back(lst[size_t(i)].cNomFic);
  return r;
}

// The real files of the shared test data copied into dossier and read by
// grille, the image cNomCourant (or the first) made current and the
// folder's images listed as the table button lists them: the position of
// the current one, or -1 without the shared data.
inline int ListeFichiersReels(const TDossierTemp& dossier, TFolderImageGrid& grille, const QString& cNomCourant,
    TListesImages& listes)
{
  const QString cDonnees = DonneesPartagees();
  if (cDonnees.isEmpty() || !QDir(cDonnees + "real").exists())
    return -1;
  const QDir reel(cDonnees + "real");
  for (const QString& n : reel.entryList(QDir::Files))
    QFile::copy(reel.filePath(n), dossier.Chemin() + n);
  grille.OuvreRep(dossier.Chemin());
  int nCol = 0, nLig = 0;
  for (int r = 2; r <= grille.NbLignes() && nCol == 0; ++r) {
    const TEnrContLig* lig = grille.Ligne(r);
    for (size_t k = 0; k < lig->lstImg.size() && nCol == 0; ++k)
      if (cNomCourant.isEmpty() || lig->lstImg[k].pEnr->cNomFic == cNomCourant) {
        nCol = lig->nNiv + 1 + int(k);
        nLig = r;
      }
  }
  if (nCol == 0)
    return -1;
  grille.MoveCurrentCell(nCol, nLig);
  return grille.ListeImagesRep(false, true, listes);
}

} // namespace lv::test
