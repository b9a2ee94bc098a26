/*
 * Times the grid's metadata on demand. MesureLitMD opens the folder into a fresh grid and collects
 * the column and row of every image cell. It then calls LitMD once per cell for both EXIF and
 * IPTC, timing the loop and counting the bytes the process read. Printing comes only after the
 * timed loop and walks two tables of member pointers that pair each record field with the label
 * entry NomDonneeMD names. LitMDDossier wraps this with a summary line and an exit code.
 */
#include "GridMetadata.h"

#include "Mesures.h"

#include "grid/FolderImageGrid.h"
#include "imagefiles/ExifRecord.h"
#include "imagefiles/IptcRecord.h"
#include "imagefiles/MetadataLabels.h"
#include "imagefiles/MetadataReading.h"
#include "platform/files/FileNames.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace lv::bench {

namespace {

// Each record's texts by the label entry that names them.
struct TItemExif {
  int nEntree;
  QString TEnrMDEXIF::*champ;
};
struct TItemIptc {
  int nEntree;
  QString TEnrMDIPTC::*champ;
};

// Entry numbers are the label entries given to NomDonneeMD; entries 20, 21, 31 and 36 have no
// field here and are never printed.
const TItemExif kItemsExif[] = {
    {8, &TEnrMDEXIF::cAppareil},    {9, &TEnrMDEXIF::cFocale},        {10, &TEnrMDEXIF::cVitesse},
    {11, &TEnrMDEXIF::cDiaphragme}, {12, &TEnrMDEXIF::cDate},         {13, &TEnrMDEXIF::cISO},
    {14, &TEnrMDEXIF::cOrientation}, {15, &TEnrMDEXIF::cModeExpo},    {16, &TEnrMDEXIF::cModeMesure},
    {17, &TEnrMDEXIF::cBalanceBlancs}, {18, &TEnrMDEXIF::cFlash},     {19, &TEnrMDEXIF::cCommentaire},
};
const TItemIptc kItemsIptc[] = {
    {22, &TEnrMDIPTC::cTitre},      {23, &TEnrMDIPTC::cTexte},        {24, &TEnrMDIPTC::cDroitsAuteur},
    {25, &TEnrMDIPTC::cAuteurLegende}, {26, &TEnrMDIPTC::cContact},   {27, &TEnrMDIPTC::cInstrSpec},
    {28, &TEnrMDIPTC::cMotsCles},   {29, &TEnrMDIPTC::cCategories},   {30, &TEnrMDIPTC::cUrgence},
    {32, &TEnrMDIPTC::cAuteur},     {33, &TEnrMDIPTC::cTitreAuteur},  {34, &TEnrMDIPTC::cCredits},
    {35, &TEnrMDIPTC::cSource},     {37, &TEnrMDIPTC::cNom},          {38, &TEnrMDIPTC::cDate},
    {39, &TEnrMDIPTC::cVille},      {40, &TEnrMDIPTC::cEtat},         {41, &TEnrMDIPTC::cPays},
};

// Works byte by byte on the UTF-8 form, so multibyte characters pass unchanged (their bytes are
// all 0x80 or above and match no case) while the four escapes keep each item on one tab-separated
// line; "a<tab>b" becomes a, backslash, t, b.
QByteArray Echappe(const QString& c)
{
  QByteArray r;
  for (const char o : c.toUtf8()) {
    switch (o) {
    case '\\': r += "\\\\"; break;
    case '\t': r += "\\t"; break;
    case '\r': r += "\\r"; break;
    case '\n': r += "\\n"; break;
    default: r += o;
    }
  }
  return r;
}

void Imprime(const QByteArray& cNom, int nEntree, const QString& cTexte)
{
  if (cTexte.isEmpty())
    return;  // an empty text is an item not found
  std::printf("%s\t%s\t%s\n", cNom.constData(), NomDonneeMD(nEntree).toUtf8().constData(),
      Echappe(cTexte).constData());
}

struct TLu {
  QByteArray cNom;
  std::shared_ptr<TEnrMDEXIF> pEXIF;
  std::shared_ptr<TEnrMDIPTC> pIPTC;
};

} // namespace

std::optional<TMesureMD> MesureLitMD(const QString& cDossier, bool lImprime)
{
  QString d = cDossier.startsWith(u'/') ? cDossier : QDir::currentPath() + u'/' + cDossier;
  if (!d.endsWith(u'/'))
    d += u'/';
  TFolderImageGrid grille;  // no cache folder given: the cache is off
  grille.OuvreRep(d);
  // A grid with no rows after OuvreRep is taken as a folder that does not exist.
  if (grille.NbLignes() == 0)
    return std::nullopt;

  std::vector<std::pair<int, int>> cellules;
  for (int r = 1; r <= grille.NbLignes(); ++r) {
    const TEnrContLig* lig = grille.Ligne(r);
    for (size_t k = 0; k < lig->lstImg.size(); ++k)
      cellules.emplace_back(lig->nNiv + 1 + int(k), r);
  }
  // Sized up front so that entry i holds the records for cellules[i]; they stay alive until the
  // printing loop.
  std::vector<TLu> lus(cellules.size());
  TMesureMD m;
  m.nFichiers = int(cellules.size());
  // Read before the timer starts; the difference covers everything the process read during the
  // loop, not only the metadata.
  const uint64_t a = OctetsLusProcessus();
  QElapsedTimer t;
  t.start();
  for (size_t i = 0; i < cellules.size(); ++i)
    grille.LitMD(kMDEXIF | kMDIPTC, false, cellules[i].first, cellules[i].second, lus[i].pEXIF, lus[i].pIPTC);
  m.nSecondes = t.nsecsElapsed() / 1e9;
  m.nOctetsLus = double(OctetsLusProcessus() - a);

  if (lImprime) {
    for (size_t i = 0; i < cellules.size(); ++i) {
      const auto [c, r] = cellules[i];
      const TEnrContLig* lig = grille.Ligne(r);
      // Turns the column back into the image index, the inverse of nNiv + 1 + k above.
      const QByteArray cNom = NomAffichable(lig->lstImg[size_t(c - lig->nNiv - 1)].pEnr->cNomAff).toUtf8();
      if (const TEnrMDEXIF* e = lus[i].pEXIF.get())
        for (const TItemExif& it : kItemsExif)
          Imprime(cNom, it.nEntree, e->*it.champ);
      if (const TEnrMDIPTC* p = lus[i].pIPTC.get())
        for (const TItemIptc& it : kItemsIptc)
          Imprime(cNom, it.nEntree, p->*it.champ);
    }
  }
  return m;
}

int LitMDDossier(const QString& cDossier, bool lImprime)
{
  const std::optional<TMesureMD> m = MesureLitMD(cDossier, lImprime);
  if (!m) {
    std::fprintf(stderr, "%s: no such folder\n", OctetsDuNom(cDossier).constData());
    return 1;
  }
  const int n = m->nFichiers;
  // Both guards avoid a division by zero: an empty folder prints 0 files/s and 0 bytes per file.
  std::printf("%d files, %.0f files/s, %.0f bytes read per file\n", n,
      n > 0 && m->nSecondes > 0 ? n / m->nSecondes : 0.0, n > 0 ? m->nOctetsLus / n : 0.0);
  return 0;
}

} // namespace lv::bench
