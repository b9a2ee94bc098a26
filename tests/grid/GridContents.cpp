/*
 * Builds a text snapshot of a test grid so two grids can be compared field by field. Each row
 * becomes one line, which holds its number, what the pack keeps for it, its record fields and its
 * parent's row number. Each of its images follows as a line starting with a blank. The pack's row
 * count, the column widths, the set bookmarks and the current cell come last. Thumbnail pictures
 * and each image's vigPrete go into a separate list. CompareContenus reports only the first
 * differing line, then checks the counts and each picture in order.
 */
#include "GridContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "platform/files/FileNames.h"
#include "platform/jpeg/Picture.h"

namespace lv::test {

namespace {

QString Champs(std::initializer_list<QString> champs)
{
  return QStringList(champs).join(QLatin1Char(' '));
}

// 17 significant digits make distinct doubles print differently, e.g. 0.1 prints as
// 0.10000000000000001.
QString N(double v) { return QString::number(v, 'g', 17); }

} // namespace

TContenu Contenu(const TGrilleTest& g)
{
  TContenu c;
  // Row records map to their 1-based row numbers, so parent and bookmark links print as numbers
  // rather than addresses. at() throws if a link points outside the grid.
  std::unordered_map<const TEnrContLig*, int> numeros;
  for (int r = 1; r <= g.NbLignes(); ++r)
    numeros[g.Ligne(r)] = r;
  const QStringList pack = LignesPack(g);
  for (int r = 1; r <= g.NbLignes(); ++r) {
    const TEnrContLig* l = g.Ligne(r);
    // A row without a parent, such as the root, prints 0.
    const int nParent = l->pParent ? numeros.at(l->pParent) : 0;
    c.lignes << Champs({N(r), pack.value(r - 1), NomAffichable(l->cChemin), l->cNom, N(l->lRep), N(l->lLu),
                        N(l->lFerme), N(l->lDernier), N(l->nNiv), N(l->nNbImg), N(double(l->xTailleKo)),
                        N(nParent), N(l->nNumLigImg), QString(QChar(l->cSignet))});
    for (const TEnrImgLig& img : l->lstImg) {
      const TEnrContCell& e = *img.pEnr;
      c.lignes << Champs({QStringLiteral(" "), NomAffichable(e.cNomFic), e.cNomAff, N(e.lOK), N(e.nDecX), N(e.nDecY),
                          N(double(e.nTaille)), N(e.nDate), N(e.nType), N(bool(e.pEXIF || e.pIPTC)),
                          N(e.imVig->Width()), N(e.imVig->Height())});
      c.images << e.imVig->Picture().Image() << img.vigPrete;
    }
  }
  c.lignes << QStringLiteral("pack rows %1").arg(g.Rows());
  QStringList colonnes;
  for (int col = 1; col <= g.Cols(); ++col)
    colonnes << N(g.ColWidth(col));
  c.lignes << QStringLiteral("columns ") + colonnes.join(u' ');
  for (size_t i = 0; i < g.tSignets.size(); ++i) {
    const TEnrSignet& s = g.tSignets[i];
    // Only bookmarks holding a path or a row are listed, lettered by index (index 2 prints as C).
    if (!s.cChemin.isEmpty() || s.pLig)
      c.lignes << Champs({QStringLiteral("bookmark"), QString(QChar(char('A' + i))), NomAffichable(s.cChemin),
                          N(s.pLig ? numeros.at(s.pLig) : 0)});
  }
  c.lignes << Champs({QStringLiteral("current"), N(g.CurrentDataCol()), N(g.CurrentDataRow())});
  return c;
}

void CompareContenus(const TContenu& a, const TContenu& b)
{
  // The first line that differs, rather than two long lists.
  const qsizetype n = std::min(a.lignes.size(), b.lignes.size());
  qsizetype i = 0;
  // i stops at the first differing line within the shorter list.
  while (i < n && a.lignes[i] == b.lignes[i])
    ++i;
  if (i < n)
    ADD_FAILURE() << "line " << i << ":\n  " << a.lignes[i].toStdString() << "\n  " << b.lignes[i].toStdString();
  EXPECT_EQ(a.lignes.size(), b.lignes.size());
  ASSERT_EQ(a.images.size(), b.images.size());
  for (qsizetype i = 0; i < a.images.size(); ++i)
    EXPECT_TRUE(a.images[i] == b.images[i]) << "picture " << i << " of " << a.images.size();
}

} // namespace lv::test
