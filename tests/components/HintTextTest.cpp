// Hint lines made of outside values: the cutting of long values and the
// values that would otherwise break the mark-up around them.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "TestSupport.h"
#include "components/HintText.h"
#include "components/MarkupHint.h"

using namespace lv;

namespace {

QString Gras(const QString& s) { return QStringLiteral("<SG>") + s + QStringLiteral("</SG/>"); }
const QString k10(10, QLatin1Char(' '));
const QString kJ(QChar(0x2060));

} // namespace

TEST(DecoupeTexteHint, CutsAtTheLastBlankOfEachRunAndIndentsTheLaterLines)
{
  struct Cas {
    QString texte;
    QStringList lignes;
  };
  const QString c40(40, QLatin1Char('a'));
  const Cas cas[] = {
      // No blank: 40 characters whole, then the remaining 5.
      {QString(45, QLatin1Char('x')), {Gras(QString(40, QLatin1Char('x'))), k10 + Gras(QStringLiteral("xxxxx"))}},
      // Exactly the width: not cut.
      {c40, {Gras(c40)}},
      // The last blank among the first 40 characters; the rest is trimmed.
      {QStringLiteral("un deux trois quatre cinq six sept huit neuf dix"),
       {Gras(QStringLiteral("un deux trois quatre cinq six sept huit")), k10 + Gras(QStringLiteral("neuf dix"))}},
      // A blank just past the width is not among the first 40 characters.
      {c40 + QStringLiteral(" fin"), {Gras(c40), k10 + Gras(QStringLiteral("fin"))}},
      // What is left after trimming may be empty: it is still a line.
      {c40 + QStringLiteral("   "), {Gras(c40), k10 + Gras(QString())}},
      {QString(), {Gras(QString())}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte.toStdString());
    EXPECT_EQ(DecoupeTexteHint(c.texte, 40), c.lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  }
}

TEST(DecoupeTexteHint, ACaptionOf201CharactersGivesLinesOfAtMost40)
{
  QString texte;
  while (texte.size() < 201)
    texte += QStringLiteral("mot%1 ").arg(texte.size() % 7);
  texte = texte.left(200) + QLatin1Char('z');
  ASSERT_EQ(texte.size(), 201);
  const QStringList lignes = DecoupeTexteHint(texte, 40).split(QStringLiteral("\r\n"));
  ASSERT_GT(lignes.size(), 5);
  EXPECT_TRUE(lignes.last().isEmpty()) << "every line ends with CR LF";
  QString recompose;
  for (int i = 0; i + 1 < lignes.size(); ++i) {
    QString l = lignes[i];
    if (i > 0) {
      ASSERT_TRUE(l.startsWith(k10)) << i;
      l = l.mid(10);
    }
    ASSERT_TRUE(l.startsWith(QStringLiteral("<SG>")) && l.endsWith(QStringLiteral("</SG/>"))) << i;
    const QString part = l.mid(4, l.size() - 10);
    EXPECT_LE(part.size(), 40) << i;
    recompose += (i > 0 ? QStringLiteral(" ") : QString()) + part;
  }
  EXPECT_EQ(recompose.simplified(), texte.simplified());
}

TEST(TexteHintSur, ValuesKeepTheirTagsAroundThemAndShowAsThemselves)
{
  struct Cas {
    const char* valeur;
    const char* montre;  // the tag-free line the hint shows, joiners left out
  };
  const Cas cas[] = {
      {"a</b", "a</b"},         {"x/>y", "x/>y"},         {"<SG>gras</SG/>", "<SG>gras</SG/>"},
      {"</>", "</>"},           {"fin<", "fin<"},         {"/début", "/début"},
      {"ligne 1\r\nligne 2\nligne 3\rfin", "ligne 1 ligne 2 ligne 3 fin"},
      {"a < b > c", "a < b > c"},
  };
  TMarkupHint hint;
  for (const Cas& c : cas) {
    const QString v = QString::fromUtf8(c.valeur);
    SCOPED_TRACE(c.valeur);
    const QString sur = TexteHintSur(v);
    EXPECT_EQ(TexteHintSur(sur), sur) << "a second pass changes nothing";
    QString ligne = QStringLiteral("Texte : ") + Gras(sur);
    const int w = hint.TraiteTexte(false, ligne, QRect());
    // One line, the tags taken as tags: the tag-free text is the label and
    // the value.
    QString montre = ligne;
    montre.remove(kJ);
    EXPECT_EQ(montre, QStringLiteral("Texte : ") + QString::fromUtf8(c.montre));
    // The joiners take no room: the value is as wide in bold as it reads.
    QFont gras = hint.font();
    gras.setBold(true);
    EXPECT_EQ(w, QFontMetrics(hint.font()).horizontalAdvance(QStringLiteral("Texte : ")) +
                     QFontMetrics(gras).horizontalAdvance(QString::fromUtf8(c.montre)));
  }
  // The long values' lines are made safe as well.
  EXPECT_EQ(DecoupeTexteHint(QStringLiteral("a</b"), 40), Gras(QStringLiteral("a<") + kJ + QStringLiteral("/b")) + "\r\n");
}
