// The bookmark menus: the entries of the three buttons' menu for a grid
// with some letters set, the letters' submenu of the context menu, and
// setting, clearing and going to a bookmark through them.
#include "ExploreFixture.h"

#include <array>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

class MenusSignetsTest : public ExploreTest {
protected:
  // R with the sub-folders d00 to d25.
  std::unique_ptr<TfmMainLV> DemarreSurR()
  {
    r = donnees.CreeDossier(QStringLiteral("R"));
    for (int i = 0; i < 26; ++i)
      donnees.CreeDossier(QStringLiteral("R/d%1").arg(i, 2, 10, QLatin1Char('0')));
    return Demarre({r});
  }
  QString Sous(int i) const { return r + QStringLiteral("d%1/").arg(i, 2, 10, QLatin1Char('0')); }
  // Sets each letter of cLettres on its own sub-folder, d00 onward.
  void Pose(TFolderImageGrid& g, const char* cLettres)
  {
    for (int i = 0; cLettres[i]; ++i) {
      ASSERT_TRUE(VaSurRep(g, Sous(i)));
      ASSERT_EQ(g.GereSignets(2, nullptr, cLettres[i], false), 1);
    }
  }
  static QMenu* MenuSignets(TfmMainLV& fm) { return fm.findChild<QMenu*>(QStringLiteral("pmSignets")); }
  // Each entry: "-" for a bar, "~" before a disabled one, "*" after a
  // ticked one.
  static QStringList Entrees(const QMenu& m)
  {
    QStringList l;
    for (const QAction* a : m.actions()) {
      if (a->isSeparator()) {
        l.append(QStringLiteral("-"));
        continue;
      }
      l.append((a->isEnabled() ? QString() : QStringLiteral("~")) + a->text() +
               (a->isChecked() ? QStringLiteral("*") : QString()));
    }
    return l;
  }
  static QStringList Lettres(const char* c)
  {
    QStringList l;
    for (; *c; ++c)
      l.append(QString(QLatin1Char(*c)));
    return l;
  }
  QAction* Entree(QMenu& m, const QString& cTexte)
  {
    for (QAction* a : m.actions())
      if (a->text() == cTexte)
        return a;
    return nullptr;
  }

  QString r;
};

} // namespace

TEST_F(MenusSignetsTest, TheButtonsMenusForAGridWithSomeLettersSet)
{
  const QString cAller = QStringLiteral("~Aller vers un signet :");
  const QString cAjt = QStringLiteral("~Ajouter un signet :");
  const QString cSup = QStringLiteral("~Supprimer un signet :");
  const QString cAucun = QStringLiteral("~Pas de signets défini.");
  struct Cas {
    const char* cPoses;
    int nBouton;  // 0 go to, 1 set, 2 clear
    QStringList entrees;
  } cas[] = {
      {"", 0, {cAucun}},
      {"", 2, {cAucun}},
      {"", 1, QStringList{cAjt} + Lettres("ABCDEFGHIJKLM") + QStringList{"-"} + Lettres("NOPQRSTUVWXYZ")},
      // Ten letters: one column.
      {"JIHGFEDCBA", 0, QStringList{cAller} + Lettres("ABCDEFGHIJ")},
      // Eleven: six, then five after the bar.
      {"KJIHGFEDCBA", 0, QStringList{cAller} + Lettres("ABCDEF") + QStringList{"-"} + Lettres("GHIJK")},
      {"BDFHJLNPRTV", 2, QStringList{cSup} + Lettres("BDFHJL") + QStringList{"-"} + Lettres("NPRTV")},
      {"CX", 1,
       QStringList{cAjt} + QStringList{"A", "B", "C*"} + Lettres("DEFGHIJKLM") + QStringList{"-"} +
           Lettres("NOPQRSTUVW") + QStringList{"X*", "Y", "Z"}},
      {"CX", 0, {cAller, "C", "X"}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.cPoses) + " " + std::to_string(k.nBouton));
    auto fm = DemarreSurR();
    TFolderImageGrid* g = fm->GrilleCourante();
    Pose(*g, k.cPoses);
    Ui::TfmMainLV& u = *fm->ui();
    QToolButton* bt = std::array{u.btSigAller, u.btSigAjt, u.btSigSup}[k.nBouton];
    ASSERT_TRUE(bt->isEnabled());
    bt->click();
    QApplication::processEvents();
    QMenu* m = MenuSignets(*fm);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(Entrees(*m), k.entrees);
    // Under the button, its left edges against the button's.
    EXPECT_EQ(m->geometry().topLeft(), bt->mapToGlobal(QPoint(0, bt->height())));
    // Each letter's tag: its index plus the action's base.
    const int nBase = std::array{0, 100, 1000}[k.nBouton];
    for (const QAction* a : m->actions())
      if (a->isEnabled() && !a->isSeparator()) {
        EXPECT_EQ(a->data().toInt(), nBase + (a->text().at(0).unicode() - 'A')) << a->text().toStdString();
      }
    m->hide();
  }
}

TEST_F(MenusSignetsTest, EveryRebuildFreesThePreviousEntries)
{
  auto fm = DemarreSurR();
  Ui::TfmMainLV& u = *fm->ui();
  u.btSigAjt->click();
  QMenu* m = MenuSignets(*fm);
  ASSERT_NE(m, nullptr);
  QList<QPointer<QAction>> anciennes;
  for (QAction* a : m->actions())
    anciennes.append(a);
  ASSERT_EQ(anciennes.size(), 28);
  m->hide();
  u.btSigAller->click();
  m->hide();
  for (const QPointer<QAction>& a : anciennes)
    EXPECT_TRUE(a.isNull());
  EXPECT_EQ(m->actions().size(), 1);
}

TEST_F(MenusSignetsTest, SetClearAndGoToThroughTheMenus)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=1\r\n"));
  auto fm = DemarreSurR();
  Ui::TfmMainLV& u = *fm->ui();
  TFolderImageGrid* g = fm->GrilleCourante();
  int nSignales = 0;
  const TNotifyEvent signale = g->_OnAjtSupSignet;
  g->_OnAjtSupSignet = [&](TFolderImageGrid* s) {
    ++nSignales;
    signale(s);
  };
  auto choisit = [&](QToolButton* bt, const QString& cLettre) {
    bt->click();
    QMenu* m = MenuSignets(*fm);
    QAction* a = Entree(*m, cLettre);
    ASSERT_NE(a, nullptr) << cLettre.toStdString();
    a->trigger();
    m->hide();
  };

  // Set Q on d03: the grid shows it and the tab's bookmarks are saved.
  ASSERT_TRUE(VaSurRep(*g, Sous(3)));
  choisit(u.btSigAjt, QStringLiteral("Q"));
  EXPECT_EQ(g->GereSignets(5, nullptr, 'Q', false), 1);
  EXPECT_EQ(g->Ligne(LigneRep(*g, Sous(3)))->cSignet, 'Q');
  EXPECT_GE(nSignales, 1);
  QStringList lignes;
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("Q=") + Sous(3)});

  // Choosing the ticked Q on d05 moves it there.
  ASSERT_TRUE(VaSurRep(*g, Sous(5)));
  choisit(u.btSigAjt, QStringLiteral("Q"));
  EXPECT_EQ(g->Ligne(LigneRep(*g, Sous(3)))->cSignet, ' ');
  EXPECT_EQ(g->Ligne(LigneRep(*g, Sous(5)))->cSignet, 'Q');
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("Q=") + Sous(5)});

  // Going to it from the root raises nothing and saves nothing.
  ASSERT_TRUE(VaSurRep(*g, r));
  const int nAvant = nSignales;
  choisit(u.btSigAller, QStringLiteral("Q"));
  EXPECT_EQ(g->CurrentDataRow(), LigneRep(*g, Sous(5)));
  EXPECT_EQ(g->CurrentDataCol(), 2);
  EXPECT_EQ(nSignales, nAvant);

  // Clearing it.
  ASSERT_TRUE(VaSurRep(*g, r));
  choisit(u.btSigSup, QStringLiteral("Q"));
  EXPECT_EQ(g->GereSignets(5, nullptr, 'Q', false), 0);
  EXPECT_EQ(g->Ligne(LigneRep(*g, Sous(5)))->cSignet, ' ');
  EXPECT_GT(nSignales, nAvant);
  // No bookmark left: no section.
  EXPECT_FALSE(SectionSurDisque(r));
  EXPECT_EQ(g->CurrentDataRow(), 1);

  // The menus are the current tab's: another tab's letters are not listed.
  Pose(*g, "K");
  fm->ExploreRep(true, Sous(9));
  u.btSigAller->click();
  EXPECT_EQ(Entrees(*MenuSignets(*fm)), QStringList{QStringLiteral("~Pas de signets défini.")});
  MenuSignets(*fm)->hide();
}

TEST_F(MenusSignetsTest, TheContextMenusSubmenuTicksTheLettersSetAndSetsOnTheCurrentFolder)
{
  auto fm = DemarreSurR();
  TFolderImageGrid* g = fm->GrilleCourante();
  QMenu* sm = fm->miSigAjt;
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->title(), QStringLiteral("&Ajouter un signet :"));
  EXPECT_EQ(Entrees(*sm), Lettres("ABCDEFGHIJKLM") + QStringList{"-"} + Lettres("NOPQRSTUVWXYZ"));
  int i = 0;
  for (const QAction* a : sm->actions())
    if (!a->isSeparator()) {
      EXPECT_EQ(a->data().toInt(), 100 + i++);
    }

  Pose(*g, "EZ");
  emit sm->aboutToShow();
  EXPECT_EQ(Entrees(*sm), Lettres("ABCD") + QStringList{"E*"} + Lettres("FGHIJKLM") + QStringList{"-"} +
                              Lettres("NOPQRSTUVWXY") + QStringList{"Z*"});
  // Entries made once: the same ones live on, only their ticks change.
  const QPointer<QAction> b = Entree(*sm, QStringLiteral("B"));
  ASSERT_TRUE(VaSurRep(*g, Sous(7)));
  b->trigger();
  EXPECT_EQ(g->Ligne(LigneRep(*g, Sous(7)))->cSignet, 'B');
  g->GereSignets(3, nullptr, 'E', false);
  emit sm->aboutToShow();
  EXPECT_TRUE(b);
  EXPECT_EQ(Entrees(*sm), Lettres("A") + QStringList{"B*"} + Lettres("CDEFGHIJKLM") + QStringList{"-"} +
                              Lettres("NOPQRSTUVWXY") + QStringList{"Z*"});
}
