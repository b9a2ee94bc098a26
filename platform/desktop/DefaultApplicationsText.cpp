#include "platform/desktop/DefaultApplicationsText.h"

#include <vector>

namespace lv {

namespace {

// One line of the text: its bytes are [nDebut, nFin), its line end
// [nFin, nFinLigne) ("\n", "\r\n", or nothing for a last line without one).
struct TLigne {
  qsizetype nDebut;
  qsizetype nFin;
  qsizetype nFinLigne;
};

std::vector<TLigne> Lignes(const QByteArray& t)
{
  std::vector<TLigne> l;
  qsizetype i = 0;
  while (i < t.size()) {
    const qsizetype n = t.indexOf('\n', i);
    if (n < 0) {
      l.push_back({i, t.size(), t.size()});
      break;
    }
    const qsizetype nFin = n > i && t[n - 1] == '\r' ? n - 1 : n;
    l.push_back({i, nFin, n + 1});
    i = n + 1;
  }
  return l;
}

QByteArray Texte(const QByteArray& t, const TLigne& l) { return t.mid(l.nDebut, l.nFin - l.nDebut); }

QByteArray SansBlancsDevant(const QByteArray& s)
{
  qsizetype i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\v' || s[i] == '\f' || s[i] == '\r'))
    ++i;
  return s.mid(i);
}

// The group a heading line opens, or nothing for another line.
std::optional<QByteArray> Groupe(const QByteArray& ligne)
{
  const QByteArray s = SansBlancsDevant(ligne);
  if (!s.startsWith('['))
    return std::nullopt;
  const qsizetype n = s.indexOf(']');
  if (n < 0)
    return std::nullopt;
  for (qsizetype i = n + 1; i < s.size(); ++i)
    if (s[i] != ' ' && s[i] != '\t')
      return std::nullopt;
  return s.mid(1, n - 1);
}

bool EstCle(const QByteArray& ligne)
{
  const QByteArray s = SansBlancsDevant(ligne);
  return !s.isEmpty() && !s.startsWith('#') && !Groupe(ligne);
}

bool EstGroupeDefauts(const QByteArray& ligne)
{
  const std::optional<QByteArray> g = Groupe(ligne);
  return g && *g == kGroupeDefauts;
}

// The text without line i: with its line end, or, for a last line without
// one, with the line end before it, so that removing a line inserted by
// AjouteLigneDefaut gives back the text as it was.
QByteArray SansLigne(const QByteArray& t, const std::vector<TLigne>& l, size_t i)
{
  if (l[i].nFinLigne > l[i].nFin || i == 0)
    return QByteArray(t).remove(l[i].nDebut, l[i].nFinLigne - l[i].nDebut);
  return QByteArray(t).remove(l[i - 1].nFin, l[i].nFin - l[i - 1].nFin);
}

} // namespace

QByteArray AjouteLigneDefaut(const QByteArray& texte, const QByteArray& cType, const QByteArray& cId,
                             bool* lGroupeAjoute)
{
  const QByteArray cLigne = cType + '=' + cId;
  const std::vector<TLigne> l = Lignes(texte);
  for (const TLigne& g : l) {
    if (!EstGroupeDefauts(Texte(texte, g)))
      continue;
    if (g.nFinLigne > g.nFin)
      return QByteArray(texte).insert(g.nFinLigne, cLigne + texte.mid(g.nFin, g.nFinLigne - g.nFin));
    // The heading is the last line and has no line end: it gets one, the
    // new line none.
    const QByteArray cFin = l.front().nFinLigne - l.front().nFin == 2 ? QByteArray("\r\n") : QByteArray("\n");
    return QByteArray(texte).insert(g.nFin, cFin + cLigne);
  }
  if (lGroupeAjoute)
    *lGroupeAjoute = true;
  const QByteArray cFin = !l.empty() && l.front().nFinLigne - l.front().nFin == 2 ? QByteArray("\r\n")
                                                                                 : QByteArray("\n");
  return '[' + QByteArray(kGroupeDefauts) + ']' + cFin + cLigne + cFin + texte;
}

std::optional<QByteArray> RetireLigneDefaut(const QByteArray& texte, const QByteArray& cType, const QByteArray& cId,
                                            bool lSansGroupe)
{
  const QByteArray cLigne = cType + '=' + cId;
  const std::vector<TLigne> l = Lignes(texte);
  bool lDansDefauts = false;
  for (size_t i = 0; i < l.size(); ++i) {
    const QByteArray s = Texte(texte, l[i]);
    if (Groupe(s)) {
      lDansDefauts = EstGroupeDefauts(s);
      continue;
    }
    if (!lDansDefauts || s != cLigne)
      continue;
    QByteArray r = SansLigne(texte, l, i);
    if (!lSansGroupe)
      return r;
    // The group's heading goes too when nothing of the group is left but
    // comments and blank lines.
    const std::vector<TLigne> m = Lignes(r);
    for (size_t g = 0; g < m.size(); ++g) {
      if (!EstGroupeDefauts(Texte(r, m[g])))
        continue;
      for (size_t k = g + 1; k < m.size() && !Groupe(Texte(r, m[k])); ++k)
        if (EstCle(Texte(r, m[k])))
          return r;
      return SansLigne(r, m, g);
    }
    return r;
  }
  return std::nullopt;
}

} // namespace lv
