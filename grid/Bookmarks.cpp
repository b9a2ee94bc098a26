// Bookmarks A to Z: loading and saving the slots as "letter=path" lines,
// setting and clearing a letter, going to a bookmarked folder (opening and
// reading its ancestors on the way) and testing whether a letter is in use.
#include "grid/FolderImageGrid.h"

#include <QPointer>

#include <algorithm>

#include "platform/files/FileSystem.h"

namespace lv {

namespace {

// The name of a "name=value" line: the text before its first '='; a line
// without '=' has no name.
QString NomLigne(const QString& l)
{
  const int p = l.indexOf(QLatin1Char('='));
  return p < 0 ? QString() : l.left(p);
}

QString ValeurLigne(const QString& l)
{
  const int p = l.indexOf(QLatin1Char('='));
  return p < 0 ? QString() : l.mid(p + 1);
}

} // namespace

int TFolderImageGrid::GereSignets(uint8_t nAction, QStringList* lst, char cLettre, bool lEvenement)
{
  const bool lLettre = cLettre >= 'A' && cLettre <= 'Z';
  const int nSlot = cLettre - 'A';
  switch (nAction) {
  case 0:
    return lst ? ChargeSignets(*lst) : 0;
  case 1:
    return lst ? SauveSignets(*lst) : 0;
  case 2:
    return lLettre ? PoseSignet(nSlot, lEvenement) : 0;
  case 3:
    return lLettre ? EffaceSignet(nSlot, lEvenement) : 0;
  case 4: {
    // The walk reads folders: a failure there leaves them unread and ends
    // the walk with the reading's message.
    int n = 0;
    if (lLettre)
      LectureGardee([&] { n = AtteintSignet(nSlot); });
    return n;
  }
  case 5:
    return lLettre && !tSignets[size_t(nSlot)].cChemin.isEmpty() ? 1 : 0;
  default:
    return 0;
  }
}

int TFolderImageGrid::ChargeSignets(const QStringList& lst)
{
  for (int i = 0; i < int(tSignets.size()); ++i)
    EffaceSignet(i, false);
  int n = 0;
  for (const QString& ligne : lst) {
    const QString nom = NomLigne(ligne);
    if (nom.size() != 1 || nom[0] < QLatin1Char('A') || nom[0] > QLatin1Char('Z'))
      continue;
    // A letter's value is that of the first line of its name, small letter
    // or capital.
    const auto premiere = std::find_if(lst.begin(), lst.end(),
        [&](const QString& l) { return NomLigne(l).compare(nom, Qt::CaseInsensitive) == 0; });
    const QString valeur = ValeurLigne(*premiere);
    if (valeur.isEmpty() || !EstDossier(valeur))
      continue;
    TEnrSignet& s = tSignets[size_t(nom[0].unicode() - 'A')];
    s.cChemin = valeur;
    s.pLig = nullptr;
    ++n;
  }
  InvalidateGrid();
  return n;
}

int TFolderImageGrid::SauveSignets(QStringList& lst) const
{
  lst.clear();
  for (size_t i = 0; i < tSignets.size(); ++i)
    if (!tSignets[i].cChemin.isEmpty())
      lst << QString(QChar(char16_t('A' + i))) + QLatin1Char('=') + tSignets[i].cChemin;
  return int(lst.size());
}

int TFolderImageGrid::PoseSignet(int nSlot, bool lEvenement)
{
  // A grid without rows (its root folder does not exist) has no folder to
  // carry the letter.
  if (NbLignes() == 0 || !HasCurrentCell())
    return 0;
  TEnrContLig* lig = Ligne(CurrentDataRow());
  TEnrContLig* rep = lig && !lig->lRep ? lig->pParent : lig;
  if (!rep)
    return 0;
  QPointer<TFolderImageGrid> moi(this);
  // The clearings below always report themselves: the saved bookmarks must
  // follow them even when the setting itself is not reported. Each report
  // may run any code, so the folder's row is looked for again afterwards.
  if (!tSignets[size_t(nSlot)].cChemin.isEmpty()) {
    EffaceSignet(nSlot, true);
    if (!moi || !NumeroLigne(rep))
      return 0;
  }
  const auto ancienne = std::find_if(
      tSignets.begin(), tSignets.end(), [&](const TEnrSignet& t) { return t.cChemin == rep->cChemin; });
  if (ancienne != tSignets.end()) {
    EffaceSignet(int(ancienne - tSignets.begin()), true);
    if (!moi || !NumeroLigne(rep))
      return 0;
  }
  TEnrSignet& s = tSignets[size_t(nSlot)];
  s.pLig = rep;
  s.cChemin = rep->cChemin;  // the real case: the file system tells case apart
  rep->cSignet = char('A' + nSlot);
  InvalidateCell(rep->nNiv + 1, NumeroLigne(rep));
  if (lEvenement)
    SignaleSignet();
  return 1;
}

int TFolderImageGrid::EffaceSignet(int nSlot, bool lEvenement)
{
  TEnrSignet& s = tSignets[size_t(nSlot)];
  s.cChemin.clear();
  if (s.pLig) {
    s.pLig->cSignet = ' ';
    s.pLig = nullptr;
  }
  InvalidateGrid();
  if (lEvenement)
    SignaleSignet();
  return 1;
}

int TFolderImageGrid::AtteintSignet(int nSlot)
{
  // Copied: the handlers run below may change the slots.
  const QString cible = tSignets[size_t(nSlot)].cChemin;
  if (cible.isEmpty() || NbLignes() == 0)
    return 0;
  TEnrContLig* racine = Ligne(1);
  // Only a folder of this tree can be reached; anything else is left alone
  // before a single folder is opened.
  if (!cible.startsWith(racine->cChemin))
    return 0;
  QPointer<TFolderImageGrid> moi(this);
  TEnrContLig* dest = nullptr;
  if (TEnrContLig* p = tSignets[size_t(nSlot)].pLig) {
    std::vector<TEnrContLig*> chaine;
    for (TEnrContLig* q = p; q; q = q->pParent)
      chaine.push_back(q);
    for (auto it = chaine.rbegin(); it != chaine.rend(); ++it)
      if (!OuvreSiFerme(*it))
        return 0;
    dest = p;
  } else {
    if (!OuvreSiFerme(racine))
      return 0;
    TEnrContLig* cour = racine;
    QString reste = cible.mid(racine->cChemin.size());
    while (!reste.isEmpty()) {
      const int k = reste.indexOf(QLatin1Char('/'));
      if (k < 0)
        break;  // a path that does not end with '/' names no row
      // Only direct sub-folders of the row reached so far are looked at: a
      // deeper folder of the same name elsewhere is never taken (nor read).
      const QString voulu = cour->cChemin + reste.left(k + 1);
      TEnrContLig* suivant = nullptr;
      for (int r = NumeroLigne(cour) + 1; r <= NbLignes(); ++r) {
        TEnrContLig* l = Ligne(r);
        if (l->nNiv <= cour->nNiv)
          break;
        if (l->lRep && l->pParent == cour && l->cChemin == voulu) {
          suivant = l;
          break;
        }
      }
      if (!suivant)
        break;
      if (!OuvreSiFerme(suivant))
        return 0;
      cour = suivant;
      reste = reste.mid(k + 1);
    }
    if (cour->cChemin == cible)
      dest = cour;
  }
  if (!dest)
    return 0;
  const int c = dest->nNiv + 1;
  MoveCurrentCell(c, NumeroLigne(dest));
  if (!moi)
    return 0;
  const int r = NumeroLigne(dest);
  if (r == 0 || !IsCurrentCell(c, r))
    return 0;
  InvalidateCell(c, r);
  SetTopRow(r);
  SetLeftCol(c);
  return 1;
}

bool TFolderImageGrid::OuvreSiFerme(TEnrContLig* pLig)
{
  if (!pLig->lFerme)
    return true;
  const int r = NumeroLigne(pLig);
  if (r == 0)
    return false;
  QPointer<TFolderImageGrid> moi(this);
  ClickCellMuet(pLig->nNiv + 1, r, pLig->nNiv + 1, r, cpDataCell, cpDataCell);
  return moi && NumeroLigne(pLig) > 0;
}

int TFolderImageGrid::NumeroLigne(const TEnrContLig* pLig) const
{
  for (size_t i = 0; i < lstContLig.size(); ++i)
    if (lstContLig[i].get() == pLig)
      return int(i) + 1;
  return 0;
}

bool TFolderImageGrid::SignaleSignet()
{
  if (!_OnAjtSupSignet)
    return true;
  QPointer<TFolderImageGrid> moi(this);
  const TNotifyEvent ev = _OnAjtSupSignet;
  ev(this);
  return !moi.isNull();
}

} // namespace lv
