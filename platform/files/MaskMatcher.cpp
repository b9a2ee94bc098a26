#include "platform/files/MaskMatcher.h"

#include <QChar>
#include <algorithm>

namespace lv {

namespace {

// The characters of a text. A lone surrogate (an escaped byte of a file name,
// platform/files/FileNames.h) stays one character of its own, so two names that
// differ only in such bytes stay different.
std::u32string Caracteres(const QString& s)
{
  std::u32string r;
  r.reserve(size_t(s.size()));
  for (qsizetype k = 0; k < s.size(); ++k) {
    const char16_t u = s[k].unicode();
    if (QChar::isHighSurrogate(u) && k + 1 < s.size() && QChar::isLowSurrogate(s[k + 1].unicode())) {
      r.push_back(QChar::surrogateToUcs4(u, s[k + 1].unicode()));
      ++k;
    } else {
      r.push_back(u);
    }
  }
  return r;
}

char32_t Replie(char32_t c) { return QChar::toCaseFolded(c); }

} // namespace

TMasque::TMasque(const QString& cMasque) : cMasque_(cMasque)
{
  const std::u32string m = Caracteres(cMasque);
  size_t i = 0;
  while (i < m.size()) {
    switch (m[i]) {
    case U'*':
      // A run of stars is one star: it changes nothing and would only add
      // backtracking points.
      if (elements_.empty() || elements_.back().genre != TGenre::Etoile)
        elements_.emplace_back(TGenre::Etoile);
      ++i;
      break;
    case U'?':
      elements_.emplace_back(TGenre::Quelconque);
      ++i;
      break;
    case U'[':
      if (!LitEnsemble(m, i)) {
        elements_.clear();
        return;
      }
      break;
    default:
      elements_.emplace_back(TGenre::Litteral, Replie(m[i]));
      ++i;
      break;
    }
  }
}

// Reads the set that opens at m[i] and leaves i after its ']'; false, with
// the fault's position kept, when it cannot be read.
bool TMasque::LitEnsemble(const std::u32string& m, size_t& i)
{
  TElement e(TGenre::Ensemble);
  size_t j = i + 1;
  if (j < m.size() && m[j] == U'!') {
    e.lComplement = true;
    ++j;
  }
  while (j < m.size() && m[j] != U']') {
    const char32_t premier = m[j];
    if (premier == U'-') {
      // Nothing before it to start a range from.
      nPositionErreur_ = int(j) + 1;
      return false;
    }
    if (j + 1 < m.size() && m[j + 1] == U'-') {
      if (j + 2 >= m.size() || m[j + 2] == U']') {
        nPositionErreur_ = int(j + 1) + 1;
        return false;
      }
      const char32_t dernier = m[j + 2];
      if (premier <= dernier)
        e.plages.push_back({premier, dernier});
      j += 3;
    } else {
      e.caracteres.push_back(Replie(premier));
      ++j;
    }
  }
  if (j >= m.size()) {
    nPositionErreur_ = int(m.size()) + 1;
    return false;
  }
  if (e.caracteres.empty() && e.plages.empty()) {
    nPositionErreur_ = int(j) + 1;
    return false;
  }
  elements_.push_back(std::move(e));
  i = j + 1;
  return true;
}

bool TMasque::Accepte(const TElement& e, char32_t c) const
{
  switch (e.genre) {
  case TGenre::Litteral:
    return Replie(c) == e.litteral;
  case TGenre::Quelconque:
    return true;
  case TGenre::Ensemble: {
    const char32_t replie = Replie(c);
    bool dedans = e.caracteres.find(replie) != std::u32string::npos;
    if (!dedans) {
      // A range is taken as written: "[a-z]" holds 'Q' through its lower
      // case, "[A-Z]" holds 'q' through its upper case.
      const char32_t formes[] = {c, QChar::toLower(c), QChar::toUpper(c), replie};
      dedans = std::any_of(e.plages.begin(), e.plages.end(), [&](const TIntervalle& p) {
        return std::any_of(std::begin(formes), std::end(formes),
                           [&](char32_t f) { return f >= p.premier && f <= p.dernier; });
      });
    }
    return dedans != e.lComplement;
  }
  case TGenre::Etoile:
    break;
  }
  return false;
}

bool TMasque::Correspond(const QString& cTexte) const
{
  if (!Valide())
    return false;
  const std::u32string t = Caracteres(cTexte);
  const size_t n = elements_.size();
  // On a mismatch, the last star takes one more character and matching goes
  // on after it; earlier stars never need to be revisited, since the last one
  // can absorb whatever they would.
  size_t i = 0, j = 0;
  size_t etoile = n, reprise = 0;
  while (j < t.size()) {
    if (i < n && elements_[i].genre == TGenre::Etoile) {
      etoile = i++;
      reprise = j;
    } else if (i < n && Accepte(elements_[i], t[j])) {
      ++i;
      ++j;
    } else if (etoile != n) {
      i = etoile + 1;
      j = ++reprise;
    } else {
      return false;
    }
  }
  while (i < n && elements_[i].genre == TGenre::Etoile)
    ++i;
  return i == n;
}

QString TMasque::MessageErreur() const
{
  return Valide() ? QString() : MessageMasqueIncorrect(cMasque_, nPositionErreur_);
}

QString MessageMasqueIncorrect(const QString& cMasque, int nPosition)
{
  // Both arguments in one pass: a mask holding "%2" stays as it is.
  return QStringLiteral("'%1' est un masque incorrect à (%2)").arg(cMasque, QString::number(nPosition));
}

} // namespace lv
