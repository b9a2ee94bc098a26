/*
 * Helpers that the metadata tests use to reach grid cells by name and to read back the panel's
 * rich text. CelluleImage turns an image's file name into a grid cell. VaSur makes that cell
 * current and lets queued events run. VaSurImage combines the two and falls back to VaSurRep for
 * names that match no image. Fragments merges the edit's text into runs of one format, and PrintTo
 * lets failing expectations print those runs.
 */
#include "MetadataFixture.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextEdit>
#include <ostream>

namespace lv::test {

bool MetadonneesTest::CelluleImage(const TFolderImageGrid& g, const QString& cNom, int& nCol, int& nLig)
{
  // Rows are numbered from 1 to NbLignes; folder rows (lRep) carry no images and are skipped.
  for (int r = 1; r <= g.NbLignes(); ++r) {
    const TEnrContLig* lig = g.Ligne(r);
    if (lig->lRep)
      continue;
    for (size_t k = 0; k < lig->lstImg.size(); ++k)
      if (lig->lstImg[k].pEnr->cNomFic == cNom) {
        // An image's column comes after the row's indentation: nNiv columns, one more, then its
        // index in lstImg; e.g. nNiv 0 and k 2 give column 3.
        nCol = lig->nNiv + 1 + int(k);
        nLig = r;
        return true;
      }
  }
  return false;
}

bool MetadonneesTest::VaSur(TFolderImageGrid& g, int nCol, int nLig)
{
  // The move is only asked for when the cell is not already current; the second check runs after
  // processEvents, so the result reflects the grid once queued events are done.
  const bool ok = g.IsCurrentCell(nCol, nLig) || g.MoveCurrentCell(nCol, nLig);
  QApplication::processEvents();
  return ok && g.IsCurrentCell(nCol, nLig);
}

bool MetadonneesTest::VaSurImage(TFolderImageGrid& g, const QString& cNom)
{
  int c = 0, r = 0;
  if (CelluleImage(g, cNom, c, r))
    return VaSur(g, c, r);
  // Any name not found among the images is tried as a folder path.
  return VaSurRep(g, cNom);
}

std::vector<TFragment> MetadonneesTest::Fragments(const QTextEdit& mm)
{
  std::vector<TFragment> l;
  for (QTextBlock b = mm.document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat fmt = f.charFormat();
      // Bold means a weight of at least QFont::Bold; without a foreground property the colour is
      // an invalid QColor, meaning the control's own colour.
      TFragment x{f.text(), fmt.fontWeight() >= QFont::Bold,
                  fmt.hasProperty(QTextFormat::ForegroundBrush) ? fmt.foreground().color() : QColor()};
      // A value's paragraphs are one run of its format.
      if (!l.empty() && l.back().lGras == x.lGras && l.back().couleur == x.couleur)
        l.back().cTexte += QLatin1Char('\n') + x.cTexte;
      else
        l.push_back(x);
    }
  }
  return l;
}

qint64 MetadonneesTest::Taille(const QString& cChemin) { return QFileInfo(cChemin).size(); }

void PrintTo(const TFragment& f, std::ostream* os)
{
  *os << '{' << '"' << f.cTexte.toStdString() << '"' << (f.lGras ? " gras " : " ") << f.couleur.name().toStdString()
      << '}';
}

} // namespace lv::test
