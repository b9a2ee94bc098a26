// The bookmark menus: the menu of the three bookmark buttons (go to, set,
// clear), rebuilt at every click, and the letters' submenu of the grid's
// context menu, made once. A letter entry carries its action and letter in
// its data: the letter's index plus 0 to go to it, 100 to set it, 1000 to
// clear it.
//
// Qt's menus have no column breaks: where the letters would start a second
// column, a separator stands between the two halves of one column.
#include "app/MainLV_fm.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "ui_MainLV_fm.h"

namespace lv {

namespace {

constexpr int kNbLettres = 26;
// The grid's bookmark actions.
constexpr uint8_t kSigPose = 2;
constexpr uint8_t kSigEfface = 3;
constexpr uint8_t kSigAtteint = 4;
constexpr uint8_t kSigTeste = 5;
// The tag of a letter entry: the letter's index plus the action's base.
constexpr int kBaseAller = 0;
constexpr int kBasePose = 100;
constexpr int kBaseEfface = 1000;
constexpr int kBases[3] = {kBaseAller, kBasePose, kBaseEfface};

char Lettre(int i) { return char('A' + i); }

bool SignetPose(TFolderImageGrid* g, int i) { return g && g->GereSignets(kSigTeste, nullptr, Lettre(i), false) == 1; }

} // namespace

void TfmMainLV::ConnecteSignets()
{
  Ui::TfmMainLV& u = *ui_;
  pmSignets = new QMenu(this);
  pmSignets->setObjectName(QStringLiteral("pmSignets"));
  const std::pair<QToolButton*, int> boutons[] = {{u.btSigAller, 0}, {u.btSigAjt, 1}, {u.btSigSup, 2}};
  for (const auto& [bt, nTag] : boutons) {
    bt->setProperty("Tag", nTag);
    connect(bt, &QToolButton::clicked, this, [this, bt = bt] { btSigClick(bt); });
  }
}

void TfmMainLV::btSigClick(QToolButton* Sender) { AffMenuSignets(Sender, Sender->property("Tag").toInt()); }

void TfmMainLV::AffMenuSignets(QToolButton* bt, int nAction)
{
  if (nAction < 0 || nAction > 2)
    return;
  TFolderImageGrid* g = GrilleCourante();
  const bool lPose = nAction == 1;
  int n = kNbLettres;
  if (!lPose) {
    n = 0;
    for (int i = 0; i < kNbLettres; ++i)
      n += SignetPose(g, i) ? 1 : 0;
  }
  // The entries are the menu's own: clear() frees them.
  pmSignets->clear();
  if (lPose || n > 0) {
    // More than ten letters are split in two halves, the first the larger.
    const int c = n <= 10 ? -1 : n / 2 + n % 2;
    QAction* titre = pmSignets->addAction(bt->toolTip() + QStringLiteral(" :"));
    titre->setEnabled(false);
    int nLettres = 0;
    for (int i = 0; i < kNbLettres; ++i) {
      const bool lPosee = SignetPose(g, i);
      if (!lPose && !lPosee)
        continue;
      QAction* a = pmSignets->addAction(QString(QLatin1Char(Lettre(i))));
      a->setData(kBases[nAction] + i);
      if (lPose) {
        a->setCheckable(true);
        a->setChecked(lPosee);
      }
      connect(a, &QAction::triggered, this, [this, a] { miSignetClick(a); });
      if (++nLettres == c)
        pmSignets->addSeparator();
    }
  } else {
    pmSignets->addAction(QStringLiteral("Pas de signets défini."))->setEnabled(false);
  }
  pmSignets->popup(bt->mapToGlobal(QPoint(0, bt->height())));
}

void TfmMainLV::miSignetClick(QAction* Sender)
{
  TFolderImageGrid* g = GrilleCourante();
  if (!g || !Sender)
    return;
  const int t = Sender->data().toInt();
  if (t >= kBaseEfface)
    g->GereSignets(kSigEfface, nullptr, Lettre(t - kBaseEfface), true);
  else if (t >= kBasePose)
    g->GereSignets(kSigPose, nullptr, Lettre(t - kBasePose), true);
  else
    g->GereSignets(kSigAtteint, nullptr, Lettre(t - kBaseAller), false);
}

void TfmMainLV::CreeMenuSigAjt()
{
  // The grid's context menu holds the submenu; without it, the window does.
  if (!miSigAjt)
    miSigAjt = new QMenu(this);
  miSigAjt->setObjectName(QStringLiteral("miSigAjt"));
  miSigAjt->setTitle(QStringLiteral("&") + ui_->btSigAjt->toolTip() + QStringLiteral(" :"));
  for (int i = 0; i < kNbLettres; ++i) {
    // A to M, then N to Z.
    if (Lettre(i) == 'N')
      miSigAjt->addSeparator();
    QAction* a = miSigAjt->addAction(QString(QLatin1Char(Lettre(i))));
    a->setData(kBasePose + i);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, a] { miSignetClick(a); });
  }
  connect(miSigAjt, &QMenu::aboutToShow, this, &TfmMainLV::miSigAjtClick);
}

void TfmMainLV::miSigAjtClick()
{
  if (!miSigAjt)
    return;
  TFolderImageGrid* g = GrilleCourante();
  int i = 0;
  for (QAction* a : miSigAjt->actions()) {
    if (a->isSeparator())
      continue;
    a->setChecked(SignetPose(g, i));
    ++i;
  }
}

} // namespace lv
