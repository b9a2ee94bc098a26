// One default application added to the text of a mimeapps.list and taken
// out again: only its own line changes, and taking it out gives back every
// byte of the text as it was.
#include <gtest/gtest.h>

#include "platform/desktop/DefaultApplicationsText.h"

namespace lv {
namespace {

const QByteArray kType = "inode/directory";
const QByteArray kId = "fichiers.desktop";

TEST(DefaultApplicationsText, TheOneLineComesAndGoesEveryOtherByteKept)
{
  const struct {
    const char* nom;
    QByteArray avant;
    QByteArray apres;
    bool lGroupeAjoute;
  } cas[] = {
      {"no file yet", "", "[Default Applications]\ninode/directory=fichiers.desktop\n", true},
      // CR LF, blanks around '=', comments, blank lines and other groups.
      {"the user's own layout",
       "# mine\r\n\r\n[Added Associations]\r\nimage/png = autre.desktop;\r\n\r\n[Default Applications]\r\n"
       "text/plain = autre.desktop\r\n\r\n# end\r\n",
       "# mine\r\n\r\n[Added Associations]\r\nimage/png = autre.desktop;\r\n\r\n[Default Applications]\r\n"
       "inode/directory=fichiers.desktop\r\ntext/plain = autre.desktop\r\n\r\n# end\r\n",
       false},
      {"no such group, no line end at the end",
       "# mine\n[Added Associations]\nimage/png=autre.desktop;",
       "[Default Applications]\ninode/directory=fichiers.desktop\n# mine\n[Added Associations]\nimage/png=autre.desktop;",
       true},
      {"no such group, CR LF", "# mine\r\n", "[Default Applications]\r\ninode/directory=fichiers.desktop\r\n# mine\r\n",
       true},
      {"the heading last, without a line end", "[Default Applications]",
       "[Default Applications]\ninode/directory=fichiers.desktop", false},
      {"a heading with blanks around it", "  [Default Applications]\t \nx/y=z.desktop\n",
       "  [Default Applications]\t \ninode/directory=fichiers.desktop\nx/y=z.desktop\n", false},
      // Neither is a heading of that group; GLib merges a group given twice,
      // and the line goes into its first.
      {"look-alike headings and a group given twice",
       "[Default Applications] x\n[Default Applications Extra]\n[Default Applications]\na/b=c\n"
       "[Default Applications]\nd/e=f\n",
       "[Default Applications] x\n[Default Applications Extra]\n[Default Applications]\n"
       "inode/directory=fichiers.desktop\na/b=c\n[Default Applications]\nd/e=f\n",
       false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    bool lGroupe = false;
    const QByteArray apres = AjouteLigneDefaut(c.avant, kType, kId, &lGroupe);
    EXPECT_EQ(apres, c.apres);
    EXPECT_EQ(lGroupe, c.lGroupeAjoute);
    EXPECT_EQ(RetireLigneDefaut(apres, kType, kId, lGroupe), std::optional<QByteArray>(c.avant));
  }
}

TEST(DefaultApplicationsText, OnlyTheLineAsWrittenIsTakenOut)
{
  const struct {
    const char* nom;
    QByteArray texte;
    bool lSansGroupe;
    std::optional<QByteArray> apres;
  } cas[] = {
      // Rewritten since (GIO writes lists with their ';'), or by hand.
      {"rewritten by GIO", "[Default Applications]\ninode/directory=fichiers.desktop;\n", true, std::nullopt},
      {"another application", "[Default Applications]\ninode/directory=autre.desktop\n", true, std::nullopt},
      {"in another group", "[Added Associations]\ninode/directory=fichiers.desktop\n", true, std::nullopt},
      // The group keeps its heading while the user's keys are in it, and
      // without lSansGroupe.
      {"a key of the user's in the group",
       "[Default Applications]\ninode/directory=fichiers.desktop\ntext/plain=autre.desktop\n", true,
       "[Default Applications]\ntext/plain=autre.desktop\n"},
      {"the group not made for the line", "[Default Applications]\ninode/directory=fichiers.desktop\n", false,
       "[Default Applications]\n"},
      // Comments and blank lines stay where they are.
      {"a comment left in the group", "[Default Applications]\ninode/directory=fichiers.desktop\n# mine\n\n[X]\n", true,
       "# mine\n\n[X]\n"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(RetireLigneDefaut(c.texte, kType, kId, c.lSansGroupe), c.apres);
  }
}

} // namespace
} // namespace lv
