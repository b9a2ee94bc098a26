#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <random>
#include <vector>

#include "TestSupport.h"
#include "platform/files/FileNames.h"
#include "platform/files/MaskMatcher.h"

using namespace lv;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

struct TCasCorrespondance {
  const char* masque;
  const char* texte;
  bool correspond;
};

} // namespace

TEST(TMasque, MatchesTheWholeTextByEachOperator)
{
  const TCasCorrespondance cas[] = {
      // Empty mask and text; anchored at both ends.
      {"", "", true},
      {"", "a", false},
      {"a", "", false},
      {"abc", "abcd", false},
      {"bc", "abc", false},
      {"abc", "abc", true},
      // Letters without regard to case, accented ones included.
      {"abc", "ABC", true},
      {"ABC", "abc", true},
      {"É*", "école", true},
      {"*canon*", "CANON EOS 20D", true},
      {"*canon*", "NIKON D70", false},
      // '?' is exactly one character, a character outside the BMP included.
      {"?", "", false},
      {"?", "a", true},
      {"?", "ab", false},
      {"a?c", "a/c", true},
      {"?", "😀", true},
      {"??", "😀", false},
      // '*' is any run, the empty one and one holding '/'.
      {"*", "", true},
      {"**", "", true},
      {"*", "/photos/2004/x.jpg", true},
      {"*.jpg", "/photos/2004/X.JPG", true},
      {"*/x.jpg", "/a/b/x.jpg", true},
      {"/a*", "/b/a", false},
      {"a*b", "ab", true},
      {"a*b", "axxb", true},
      {"a*b", "axxbx", false},
      {"a*b*c", "abbbc", true},
      {"a*b*c", "acb", false},
      {"*a", "aaa", true},
      {"a*", "a", true},
      {"*?", "", false},
      {"*?", "x", true},
      {"*?*", "xyz", true},
      {"?*?", "x", false},
      // Sets, ranges and their complement.
      {"[abc]", "b", true},
      {"[abc]", "d", false},
      {"[abc]", "", false},
      {"[abc]", "ab", false},
      {"[a-c]x", "Bx", true},
      {"[A-C]", "b", true},
      {"[0-9][0-9]", "42", true},
      {"[0-9]", "x", false},
      {"[!a-c]", "d", true},
      {"[!a-c]", "B", false},
      {"[!a-c]", "", false},
      {"[z-ab]", "b", true},
      {"[z-ab]", "m", false},
      {"[a-c][!0-9]*", "c_photo", true},
      // Inside a set '*', '?', '[' and a later '!' are themselves.
      {"[*?]", "*", true},
      {"[*?]", "x", false},
      {"[[]", "[", true},
      {"[a!]", "!", true},
      {"[!!]", "!", false},
      // Outside a set everything else is itself: no escape, no regex.
      {"x]", "x]", true},
      {"a.b", "axb", false},
      {"a.b", "a.b", true},
      {"\\*", "\\suite", true},
      {"%1 (2)", "%1 (2)", true},
  };
  for (const TCasCorrespondance& c : cas)
    EXPECT_EQ(TMasque(Q(c.masque)).Correspond(Q(c.texte)), c.correspond)
        << "mask '" << c.masque << "' text '" << c.texte << "'";
}

TEST(TMasque, EscapedBytesOfFileNamesAreCharactersOfTheirOwn)
{
  // "café" written in Latin-1: the é is the lone surrogate of byte 0xE9.
  const QString cafe = NomDepuisOctets(QByteArray("caf\xE9.jpg"));
  const QString cafe8 = NomDepuisOctets(QByteArray("caf\xE8.jpg"));
  EXPECT_TRUE(TMasque(cafe).Correspond(cafe));
  EXPECT_FALSE(TMasque(cafe).Correspond(cafe8));
  EXPECT_TRUE(TMasque(QStringLiteral("caf?.JPG")).Correspond(cafe));
  EXPECT_FALSE(TMasque(QStringLiteral("caf??.jpg")).Correspond(cafe));
}

TEST(TMasque, UnreadableMasksGiveTheirPositionAndMatchNothing)
{
  const struct {
    const char* masque;
    int position;
  } cas[] = {
      {"[", 2},          // left open: one past the end
      {"[!", 3},
      {"[abc", 5},
      {"ab[cd", 6},
      {"*[a-c]x[", 9},
      {"😀[", 3},        // counted in characters
      {"[]", 2},         // no character: at its ']'
      {"[!]", 3},
      {"[z-a]", 5},
      {"[-a]", 2},       // a range without its first character: at the '-'
      {"[a-c-e]", 5},
      {"[a-]", 3},       // nor its last
      {"x[a-", 4},
  };
  for (const auto& c : cas) {
    const TMasque m(Q(c.masque));
    EXPECT_FALSE(m.Valide()) << c.masque;
    EXPECT_EQ(m.PositionErreur(), c.position) << c.masque;
    EXPECT_FALSE(m.Correspond(Q(c.masque))) << c.masque;
    EXPECT_FALSE(m.Correspond(QString())) << c.masque;
  }
  const TMasque valide(QStringLiteral("*[a-c]?"));
  EXPECT_TRUE(valide.Valide());
  EXPECT_EQ(valide.PositionErreur(), 0);
  EXPECT_TRUE(valide.MessageErreur().isEmpty());
}

TEST(TMasque, MessageOfAnUnreadableMask)
{
  EXPECT_EQ(TMasque(QStringLiteral("*CANON[EOS")).MessageErreur(),
            Q("'*CANON[EOS' est un masque incorrect à (11)"));
  // A mask holding an argument marker stays as the user typed it.
  EXPECT_EQ(MessageMasqueIncorrect(QStringLiteral("%2[%1"), 6), Q("'%2[%1' est un masque incorrect à (6)"));
}

TEST(TMasque, ManyStarsOnALongTextFinish)
{
  QString masque;
  for (int k = 0; k < 60; ++k)
    masque += QStringLiteral("*a");
  masque += QStringLiteral("*b");
  const QString texte(200000, QLatin1Char('a'));
  const TMasque m(masque);
  EXPECT_FALSE(m.Correspond(texte));
  EXPECT_TRUE(m.Correspond(texte + QLatin1Char('b')));
  EXPECT_FALSE(TMasque(QStringLiteral("*?*?*?*?*?*?*?*?*b")).Correspond(texte));
}

// The matcher against a plain recursive reading of the same rules, on every
// kind of piece in random order: catches a backtracking step that gives up
// too early or goes too far.
TEST(TMasque, AgreesWithARecursiveReferenceOnRandomMasks)
{
  struct TPiece {
    const char* texte;
    std::function<bool(char)> accepte; // empty for a star
  };
  const std::vector<TPiece> pieces = {
      {"a", [](char c) { return c == 'a' || c == 'A'; }},
      {"B", [](char c) { return c == 'b' || c == 'B'; }},
      {"/", [](char c) { return c == '/'; }},
      {"?", [](char) { return true; }},
      {"*", {}},
      {"[ab]", [](char c) { return c == 'a' || c == 'b' || c == 'A' || c == 'B'; }},
      {"[!a]", [](char c) { return c != 'a' && c != 'A'; }},
      {"[a-b]", [](char c) { return c == 'a' || c == 'b' || c == 'A' || c == 'B'; }},
  };
  const char alphabet[] = {'a', 'b', 'A', '/', 'c'};
  std::function<bool(const std::vector<int>&, size_t, const std::string&, size_t)> reference =
      [&](const std::vector<int>& m, size_t i, const std::string& t, size_t j) -> bool {
    if (i == m.size())
      return j == t.size();
    const TPiece& p = pieces[size_t(m[i])];
    if (!p.accepte) {
      for (size_t k = j; k <= t.size(); ++k)
        if (reference(m, i + 1, t, k))
          return true;
      return false;
    }
    return j < t.size() && p.accepte(t[j]) && reference(m, i + 1, t, j + 1);
  };

  std::mt19937 alea(20040611);
  for (int essai = 0; essai < 5000; ++essai) {
    std::vector<int> m(alea() % 7);
    QString masque;
    for (int& k : m) {
      k = int(alea() % pieces.size());
      masque += QLatin1String(pieces[size_t(k)].texte);
    }
    std::string t(alea() % 9, ' ');
    for (char& c : t)
      c = alphabet[alea() % sizeof alphabet];
    EXPECT_EQ(TMasque(masque).Correspond(QString::fromLatin1(t.c_str())), reference(m, 0, t, 0))
        << "mask '" << masque.toStdString() << "' text '" << t << "'";
  }
}
