/*
 * Fits outside values into hint mark-up. TexteHintSur turns line breaks into blanks and splits
 * "</" and "/>" with a word joiner. DecoupeTexteHint cuts a long value into bold lines, each made
 * safe by TexteHintSur and joined by CR LF.
 */
#include "components/HintText.h"

#include <QStringList>

#include "imagefiles/FileText.h"

namespace lv {

QString TexteHintSur(const QString& cTexte)
{
  constexpr QChar kJoint(0x2060);
  QString r;
  r.reserve(cTexte.size());
  for (qsizetype i = 0; i < cTexte.size(); ++i) {
    const QChar c = cTexte.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // A CR LF pair gives one blank, not two.
      if (c == QLatin1Char('\r') && i + 1 < cTexte.size() && cTexte.at(i + 1) == QLatin1Char('\n'))
        ++i;
      r += QLatin1Char(' ');
      continue;
    }
    // This compares with the output already built, so a pair split by an earlier pass is not split
    // again.
    if (!r.isEmpty() && ((r.back() == QLatin1Char('<') && c == QLatin1Char('/')) ||
                         (r.back() == QLatin1Char('/') && c == QLatin1Char('>'))))
      r += kJoint;
    r += c;
  }
  return r;
}

QString DecoupeTexteHint(const QString& cTexte, int nLargMax)
{
  QStringList lignes;
  const auto ajoute = [&lignes](const QString& s) {
    const QString cRetrait = lignes.isEmpty() ? QString() : QString(10, QLatin1Char(' '));
    lignes << cRetrait + QStringLiteral("<SG>") + TexteHintSur(s) + QStringLiteral("</SG/>");
  };
  QString c = cTexte;
  // A width of zero or less gives one line. With "ab cd ef" and width 5, "ab cd" is cut at its
  // blank, giving "ab", and then "cd ef" fits.
  while (nLargMax > 0 && c.size() > nLargMax) {
    const QString debut = c.left(nLargMax);
    const qsizetype k = debut.lastIndexOf(QLatin1Char(' '));
    if (k >= 0) {
      ajoute(SansBlancsAuxBouts(debut.left(k)));
      c = SansBlancsAuxBouts(c.mid(k + 1));
    } else {
      ajoute(debut);
      c = SansBlancsAuxBouts(c.mid(nLargMax));
    }
  }
  ajoute(c);
  return lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace lv
