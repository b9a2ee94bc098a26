/*
 * Tests TFolderTreeView, a tree whose roots are drives and, when enabled, Desktop and Documents
 * nodes. Volumes and shell folders come from the functions passed to DefinitSourceVolumes and
 * DefinitSourceDossiersShell before Initialise, so the tests build roots from a fake mount table
 * or a temporary folder. Folders are read lazily: an unread folder shows one "*" child with no
 * node data, and expanding it lists one level of sub-folders. SetRepCourant reads only the nodes
 * on its path, RafraichitNoeud rebuilds the current node, and hints follow the mouse. The helpers
 * list captions, recognise the placeholder and compare icons.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "ScopedEnv.h"
#include "TestSupport.h"
#include "components/FolderTreeView.h"
#include "components/MarkupHint.h"
#include "platform/appearance/Colours.h"
#include "platform/files/FileNames.h"
#include "platform/widgets/MessageBoxes.h"

namespace lv {
namespace {

// Children's captions, in the tree's order.
QStringList Libelles(const QTreeWidgetItem* parent)
{
  QStringList r;
  for (int i = 0; i < parent->childCount(); ++i)
    r << parent->child(i)->text(0);
  return r;
}

QStringList LibellesRacines(const QTreeWidget& arbre)
{
  QStringList r;
  for (int i = 0; i < arbre.topLevelItemCount(); ++i)
    r << arbre.topLevelItem(i)->text(0);
  return r;
}

// The "*" caption alone is not enough. A real folder named "*" would carry node data, while the
// placeholder has none.
bool EstPlaceholderSeul(const TFolderTreeView& arbre, const QTreeWidgetItem* n)
{
  return n->childCount() == 1 && n->child(0)->text(0) == QLatin1String("*") && !arbre.InfoNoeud(n->child(0));
}

// Both images are taken at 16×16 in one pixel format, so a difference in storage format alone
// cannot fail the comparison.
bool MemeImage(const QTreeWidgetItem* n, const QPixmap& attendue)
{
  return n->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
         attendue.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Builds a TVolume. lSerie says whether nSerie holds a serial number.
TVolume Volume(const QString& cPoint, TTypeLecteur e, const QString& cEtiquette = {}, bool lSerie = false, uint32_t nSerie = 0)
{
  TVolume v;
  v.cPointMontage = cPoint;
  v.eType = e;
  v.cEtiquette = cEtiquette;
  v.lSerie = lSerie;
  v.nSerie = nSerie;
  return v;
}

TEST(FolderTreeView, DriveCaptions)
{
  // From these cases, the caption is the mount point without its final "/", in parentheses. Only a
  // removable drive adds its serial, as two 16-bit halves in upper-case hex without leading zeros,
  // so 0x00010F00 gives "1-F00". A label follows in quotes, after " - " when a serial is shown and
  // after a blank otherwise.
  struct {
    TVolume v;
    const char* attendu;
  } const cas[] = {
      {Volume("/media/p/EOS/", TTypeLecteur::Amovible, "EOS_DIGITAL", true, 0x1234ABCD), "(/media/p/EOS) 1234-ABCD - \"EOS_DIGITAL\""},
      {Volume("/media/p/X/", TTypeLecteur::Amovible, {}, true, 0x00010F00), "(/media/p/X) 1-F00"},
      {Volume("/mnt/a/", TTypeLecteur::Fixe, "Données", true, 0x0000ABCD), "(/mnt/a) \"Données\""},
      {Volume("/mnt/b/", TTypeLecteur::Fixe, {}, true, 0xABCD0000), "(/mnt/b)"},
      {Volume("/mnt/c/", TTypeLecteur::Fixe, "Photos"), "(/mnt/c) \"Photos\""},
      {Volume("/", TTypeLecteur::Fixe), "(/)"},
      // Names that are not UTF-8 shown decoded.
      {Volume(NomDepuisOctets("/media/caf\xE9/"), TTypeLecteur::Amovible, NomDepuisOctets("\xE9t\xE9")),
       "(/media/café) \"été\""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.attendu);
    // The volume's own mount point goes with it. With no volume, only the path is shown.
    EXPECT_EQ(TFolderTreeView::LibelleLecteur(c.v.cPointMontage, &c.v), QString::fromUtf8(c.attendu));
  }
  // A drive that is no longer mounted keeps its path alone.
  EXPECT_EQ(TFolderTreeView::LibelleLecteur(QStringLiteral("/mnt/parti/"), nullptr), QStringLiteral("(/mnt/parti)"));
}

TEST(FolderTreeView, RootsFromAFakeMountTable)
{
  test::TDossierTemp d;
  const QString bureau = d.CreeDossier(QStringLiteral("Bureau"));
  d.CreeDossier(QStringLiteral("Bureau/projet"));
  const QString docs = d.CreeDossier(QStringLiteral("Documents"));
  d.Ecrit(QStringLiteral("Documents/lettre.txt"), "x");
  d.CreeDossier(QStringLiteral("Documents/.cache"));

  // The table parser takes removable flags from cDossierBlocs and labels from the links in
  // cDossierEtiquettes. Here sdb is marked removable and the label CARTE links to sdb1.
  TSourcesVolumes sources;
  sources.cDossierBlocs = d.CreeDossier(QStringLiteral("block"));
  sources.cDossierEtiquettes = d.CreeDossier(QStringLiteral("by-label"));
  sources.cDossierUuid = d.CreeDossier(QStringLiteral("by-uuid"));
  d.Ecrit(QStringLiteral("block/sdb/removable"), "1\n");
  // The relative target names sdb1, the device of the card's mount line.
  ASSERT_EQ(::symlink("../../sdb1", QFile::encodeName(sources.cDossierEtiquettes + "CARTE").constData()), 0);
  // A mount table in mountinfo layout. From the expected roots, /proc, /run and the overlay under
  // /var/lib are left out, while the tmpfs at /mnt/ram is kept as a RAM drive and nfs and udf give
  // network and optical drives.
  const QByteArray table =
      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 0:5 / /proc rw - proc proc rw\n"
      "3 1 0:6 / /run rw - tmpfs tmpfs rw\n"
      "4 1 0:7 / /var/lib/docker/overlay2/a/merged rw - overlay overlay rw\n"
      "5 1 8:17 / /media/p/CARTE rw - vfat /dev/sdb1 rw\n"
      "6 1 11:0 / /media/p/DVD ro - udf /dev/sr0 ro\n"
      "7 1 0:8 / /mnt/nas rw - nfs srv:/x rw\n"
      "8 1 0:9 / /mnt/ram rw - tmpfs tmpfs rw\n"
      "9 1 8:2 / /home rw - ext4 /dev/sda2 rw\n";

  // The same table is tried with and without shell nodes.
  for (const bool lShell : {true, false}) {
    SCOPED_TRACE(lShell);
    TFolderTreeView arbre;
    arbre.DefinitSourceVolumes([&] { return AnalyseTableMontages(table, sources); });
    // The Desktop path is passed without its final "/". GetCheminNoeud still gives it back with
    // one, equal to bureau.
    arbre.DefinitSourceDossiersShell([&] { return TDossiersShell{bureau.chopped(1), docs}; });
    arbre.Set_ShowShellNodes(lShell);
    arbre.Initialise();

    // The roots come sorted by mount point, /home before /media, not in the table's order.
    QStringList attendus{"(/)", "(/home)", "(/media/p/CARTE) \"CARTE\"", "(/media/p/DVD)", "(/mnt/nas)", "(/mnt/ram)"};
    const int nImages[] = {TFolderTreeView::imFixe,     TFolderTreeView::imFixe,   TFolderTreeView::imAmovible,
                           TFolderTreeView::imOptique, TFolderTreeView::imReseau, TFolderTreeView::imRam};
    // When shown, the two shell nodes come first, so drive i is at row 2 + i.
    const int n0 = lShell ? 2 : 0;
    if (lShell)
      attendus = QStringList{"Bureau", "Mes Documents"} + attendus;
    EXPECT_EQ(LibellesRacines(arbre), attendus);
    for (int i = 0; i < 6; ++i) {
      QTreeWidgetItem* r = arbre.topLevelItem(n0 + i);
      SCOPED_TRACE(r->text(0).toStdString());
      EXPECT_TRUE(MemeImage(r, arbre.ilImages()[nImages[i]]));
      // A drive is never read at start: it always has its placeholder.
      EXPECT_TRUE(EstPlaceholderSeul(arbre, r));
      EXPECT_FALSE(arbre.InfoNoeud(r)->lLu);
    }
    // A drive node's path ends with "/".
    EXPECT_EQ(arbre.GetCheminNoeud(arbre.topLevelItem(n0 + 2)), QStringLiteral("/media/p/CARTE/"));
    if (lShell) {
      ASSERT_EQ(arbre.ndBureau(), arbre.topLevelItem(0));
      ASSERT_EQ(arbre.ndMesDocuments(), arbre.topLevelItem(1));
      EXPECT_EQ(arbre.GetCheminNoeud(arbre.ndBureau()), bureau);
      EXPECT_EQ(arbre.GetCheminNoeud(arbre.ndMesDocuments()), docs);
      EXPECT_TRUE(MemeImage(arbre.ndBureau(), arbre.ilImages()[TFolderTreeView::imBureau]));
      EXPECT_TRUE(MemeImage(arbre.ndMesDocuments(), arbre.ilImages()[TFolderTreeView::imMesDocuments]));
      // Shell folders get their placeholder only when they have a
      // sub-folder; a dot folder does not count.
      EXPECT_TRUE(EstPlaceholderSeul(arbre, arbre.ndBureau()));
      // Documents holds only a file and a dot folder, so it gets no placeholder.
      EXPECT_EQ(arbre.ndMesDocuments()->childCount(), 0);
    } else {
      EXPECT_EQ(arbre.ndBureau(), nullptr);
      EXPECT_EQ(arbre.ndMesDocuments(), nullptr);
    }
  }
}

// The Desktop and Documents folders as the system names them, in a home
// folder of the test's making: the usual names, then the ones the user's
// XDG user-dirs file gives (a French desktop's); one that is the home
// folder itself, "/" or missing is left out.
TEST(FolderTreeView, ShellFoldersOfTheSystemAreRealFolders)
{
  test::TDossierTemp t;
  const QString maison = QDir::cleanPath(t.CreeDossier(QStringLiteral("maison")));
  const QByteArray cMaison = OctetsDuNom(maison), cConfig = cMaison + "/.config";
  // HOME and XDG_CONFIG_HOME point into the test's folder, so no real user settings are read.
  test::TVariableEnv home("HOME", &cMaison), config("XDG_CONFIG_HOME", &cConfig);
  t.CreeDossier(QStringLiteral("maison/.config"));
  t.CreeDossier(QStringLiteral("maison/Desktop"));
  t.CreeDossier(QStringLiteral("maison/Documents"));
  // With no user-dirs.dirs file, the usual Desktop and Documents folders under home are used.
  TDossiersShell s = TFolderTreeView::DossiersShellSysteme();
  EXPECT_EQ(s.cBureau, maison + QStringLiteral("/Desktop"));
  EXPECT_EQ(s.cMesDocuments, maison + QStringLiteral("/Documents"));

  // $HOME is expanded, and a name with a blank is kept whole.
  t.Ecrit(QStringLiteral("maison/.config/user-dirs.dirs"),
      "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
  t.CreeDossier(QStringLiteral("maison/Bureau"));
  t.CreeDossier(QStringLiteral("maison/Mes documents"));
  s = TFolderTreeView::DossiersShellSysteme();
  EXPECT_EQ(s.cBureau, maison + QStringLiteral("/Bureau"));
  EXPECT_EQ(s.cMesDocuments, maison + QStringLiteral("/Mes documents"));

  // Desktop set to the home folder (as some systems do), Documents to a
  // folder that is not there.
  t.Ecrit(QStringLiteral("maison/.config/user-dirs.dirs"),
      "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Absent\"\n");
  // "$HOME/" is the home folder itself and "Absent" does not exist, so both come back empty.
  s = TFolderTreeView::DossiersShellSysteme();
  EXPECT_EQ(s.cBureau, QString());
  EXPECT_EQ(s.cMesDocuments, QString());
  t.Ecrit(QStringLiteral("maison/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"/\"\n");
  // "/" is refused as well.
  EXPECT_EQ(TFolderTreeView::DossiersShellSysteme().cBureau, QString());
}

TEST(FolderTreeView, NodeImagesTakeTheWindowColourForTheirBackground)
{
  TFolderTreeView arbre;
  // The tree holds one image for each index up to nbImages.
  ASSERT_EQ(arbre.ilImages().size(), TFolderTreeView::nbImages);
  // The expected background is the window colour, checked at the bottom-left pixel of each image.
  const QRgb fond = VersQColor(clWindow).rgba();
  for (const QPixmap& p : arbre.ilImages()) {
    const QImage im = p.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(im.size(), QSize(16, 16));
    EXPECT_EQ(im.pixel(0, 15), fond);
    // Drawn, not blank.
    int nAutres = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        nAutres += im.pixel(x, y) != fond;
    // More than 20 pixels differ from the background, so each image is really drawn.
    EXPECT_GT(nAutres, 20);
  }
}

// A tree whose only root is a temporary folder standing for a drive.
class ArbreDossiers : public ::testing::Test {
protected:
  // Builds a drive folder holding a/x/profond, A, b/.cache, B with a photo, .cache/z, vide and a
  // file at its root, then a tree with that drive as its only root.
  void SetUp() override
  {
    racine = d.CreeDossier(QStringLiteral("disque"));
    for (const char* c : {"a/x/profond", "A", "b/.cache", "B", ".cache/z", "vide"})
      d.CreeDossier(QStringLiteral("disque/") + QLatin1String(c));
    d.Ecrit(QStringLiteral("disque/B/photo.jpg"), "x");
    d.Ecrit(QStringLiteral("disque/fichier.jpg"), "x");
    arbre = std::make_unique<TFolderTreeView>();
    // The source reads etiquette at each call, so changing it later changes the caption on the
    // next refresh.
    arbre->DefinitSourceVolumes([this] { return QList<TVolume>{Volume(racine, TTypeLecteur::Fixe, etiquette)}; });
    arbre->DefinitSourceDossiersShell([] { return TDossiersShell{}; });
    arbre->Initialise();
    ASSERT_EQ(arbre->topLevelItemCount(), 1);
    noeudRacine = arbre->topLevelItem(0);
  }
  // The first child with the given caption, or null if none has it.
  QTreeWidgetItem* Fils(QTreeWidgetItem* n, const char* nom)
  {
    for (int i = 0; i < n->childCount(); ++i)
      if (n->child(i)->text(0) == QLatin1String(nom))
        return n->child(i);
    return nullptr;
  }

  test::TDossierTemp d;
  QString racine;
  QString etiquette;
  std::unique_ptr<TFolderTreeView> arbre;
  QTreeWidgetItem* noeudRacine = nullptr;
};

TEST_F(ArbreDossiers, FoldersAreReadOneLevelAtATimeWhenExpanded)
{
  EXPECT_TRUE(EstPlaceholderSeul(*arbre, noeudRacine));
  // Made after the tree was filled, before the drive was opened: the
  // drive is read only now.
  d.CreeDossier(QStringLiteral("disque/c"));
  // Expanding reads the drive now, so "c" is seen although it was made after Initialise.
  noeudRacine->setExpanded(true);
  EXPECT_TRUE(arbre->InfoNoeud(noeudRacine)->lLu);
  // Dot folders left out; lower case before upper case for one letter.
  EXPECT_EQ(Libelles(noeudRacine), (QStringList{"a", "A", "b", "B", "c", "vide"}));

  QTreeWidgetItem* a = Fils(noeudRacine, "a");
  EXPECT_EQ(arbre->GetCheminNoeud(a), racine + QStringLiteral("a/"));
  EXPECT_FALSE(arbre->InfoNoeud(a)->lLu);
  EXPECT_TRUE(EstPlaceholderSeul(*arbre, a));
  EXPECT_TRUE(MemeImage(a, arbre->ilImages()[TFolderTreeView::imDossierFerme]));
  // The selected-mode pixmap is the open-folder image, while the normal mode shows the closed
  // folder.
  const QImage ouvert = a->icon(0).pixmap(16, 16, QIcon::Selected).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(ouvert, arbre->ilImages()[TFolderTreeView::imDossierOuvert].toImage().convertToFormat(QImage::Format_ARGB32));
  // Only files, only a dot folder, nothing: no expand button.
  for (const char* nom : {"B", "b", "vide"})
    EXPECT_EQ(Fils(noeudRacine, nom)->childCount(), 0) << nom;

  // x has the sub-folder "profond", so it gets a placeholder and stays unread.
  a->setExpanded(true);
  QTreeWidgetItem* x = Fils(a, "x");
  ASSERT_NE(x, nullptr);
  EXPECT_FALSE(arbre->InfoNoeud(x)->lLu);
  EXPECT_TRUE(EstPlaceholderSeul(*arbre, x));

  // Read once: closing and opening again does not re-read; refreshing does.
  d.CreeDossier(QStringLiteral("disque/d"));
  noeudRacine->setExpanded(false);
  // The node is already read, so reopening it lists nothing new and "d" is not shown.
  noeudRacine->setExpanded(true);
  EXPECT_EQ(Fils(noeudRacine, "d"), nullptr);
  arbre->setCurrentItem(noeudRacine);
  // RafraichitNoeud acts on the current item, so that item is set first.
  arbre->RafraichitNoeud();
  EXPECT_NE(Fils(noeudRacine, "d"), nullptr);
  EXPECT_TRUE(arbre->InfoNoeud(noeudRacine)->lLu);
  // The refreshed node's children are new and unread.
  EXPECT_FALSE(arbre->InfoNoeud(Fils(noeudRacine, "a"))->lLu);
}

TEST_F(ArbreDossiers, FoldersWhoseNamesAreNotUtf8AreListedAndReachedByTheirBytes)
{
  // CreeDossierOctets makes the folder from raw bytes and returns its path as a QString that maps
  // back to them.
  const QString cafe = d.CreeDossierOctets("disque/caf\xE9");
  const QString sous = d.CreeDossierOctets("disque/caf\xE9/sous\xFF");
  d.EcritOctets("disque/caf\xE9/img\xE9.jpg", "x");
  noeudRacine->setExpanded(true);
  // Sorted and shown as decoded.
  EXPECT_EQ(Libelles(noeudRacine), (QStringList{"a", "A", "b", "B", "café", "vide"}));
  const int iCafe = Libelles(noeudRacine).indexOf(QStringLiteral("café"));
  ASSERT_GE(iCafe, 0);
  QTreeWidgetItem* n = noeudRacine->child(iCafe);
  EXPECT_EQ(arbre->GetCheminNoeud(n), cafe);
  EXPECT_TRUE(EstPlaceholderSeul(*arbre, n)) << "its sub-folder is seen";
  n->setExpanded(true);
  EXPECT_EQ(Libelles(n), QStringList{QStringLiteral("sousÿ")});
  EXPECT_EQ(arbre->GetCheminNoeud(n->child(0)), sous);

  // SetRepCourant reaches the folder through names that are not UTF-8.
  arbre->SetRepCourant(sous);
  EXPECT_EQ(arbre->GetRepCourant(), sous);
  arbre->resize(300, 300);
  arbre->show();
  // MajBulle sets the tree's tooltip to the path of the node under the point.
  arbre->MajBulle(arbre->visualItemRect(n).center());
  EXPECT_EQ(arbre->toolTip(), racine + QStringLiteral("café/"));
}

TEST_F(ArbreDossiers, RefreshingADriveRemakesItsCaption)
{
  // The label starts empty, so the caption equals the caption built from the path alone.
  EXPECT_EQ(noeudRacine->text(0), TFolderTreeView::LibelleLecteur(racine, nullptr));
  etiquette = QStringLiteral("NOUVEAU");
  arbre->setCurrentItem(noeudRacine);
  arbre->RafraichitNoeud();
  EXPECT_TRUE(noeudRacine->text(0).endsWith(QStringLiteral(" \"NOUVEAU\"")));
  EXPECT_TRUE(arbre->InfoNoeud(noeudRacine)->lLu);
  // The five children are a, A, b, B and vide; the dot folder is left out.
  EXPECT_EQ(Libelles(noeudRacine).size(), 5);
}

TEST_F(ArbreDossiers, RefreshMenuFollowsTheSelection)
{
  EXPECT_EQ(arbre->miRafraichir()->text(), QStringLiteral("&Rafraîchir"));
  EXPECT_EQ(arbre->miRafraichir()->shortcut(), QKeySequence(Qt::Key_F5));
  // PopupMenuPopup enables the refresh entry from the current item, which here is none.
  arbre->PopupMenuPopup();
  EXPECT_FALSE(arbre->miRafraichir()->isEnabled());
  // Nothing selected: refreshing does nothing.
  arbre->RafraichitNoeud();
  EXPECT_TRUE(EstPlaceholderSeul(*arbre, noeudRacine));
  arbre->setCurrentItem(noeudRacine);
  arbre->PopupMenuPopup();
  EXPECT_TRUE(arbre->miRafraichir()->isEnabled());
  // A placeholder has no data.
  arbre->setCurrentItem(noeudRacine->child(0));
  arbre->PopupMenuPopup();
  EXPECT_FALSE(arbre->miRafraichir()->isEnabled());
  // The current item is the placeholder, which has no path.
  EXPECT_EQ(arbre->GetRepCourant(), QString());
}

TEST_F(ArbreDossiers, SelectingAFolderReadsTheTreeDownToIt)
{
  int nChangements = 0;
  QObject::connect(arbre.get(), &QTreeWidget::currentItemChanged, [&] { ++nChangements; });
  const QString x = racine + QStringLiteral("a/x/");
  // SetRepCourant expands and reads each node on the way to x.
  arbre->SetRepCourant(x);
  EXPECT_EQ(arbre->GetRepCourant(), x);
  QTreeWidgetItem* n = arbre->currentItem();
  EXPECT_EQ(n->text(0), QStringLiteral("x"));
  EXPECT_TRUE(n->parent()->isExpanded());
  EXPECT_TRUE(noeudRacine->isExpanded());
  // Only the nodes on the way are read.
  EXPECT_FALSE(arbre->InfoNoeud(n)->lLu);
  EXPECT_FALSE(arbre->InfoNoeud(Fils(noeudRacine, "A"))->lLu);
  // Selecting x emits currentItemChanged exactly once.
  EXPECT_EQ(nChangements, 1);

  // The same path again: nothing happens. Without its final '/', or with
  // a needless '//', it names the same node.
  arbre->SetRepCourant(x);
  EXPECT_EQ(nChangements, 1);
  // "a//x" has a doubled slash and no final slash, yet it resolves to the same node.
  arbre->SetRepCourant(racine + QStringLiteral("a//x"));
  EXPECT_EQ(arbre->currentItem(), n);

  // Case counts: "A" and "a" are two folders.
  arbre->SetRepCourant(racine + QStringLiteral("A"));
  EXPECT_EQ(arbre->GetRepCourant(), racine + QStringLiteral("A/"));
}

TEST_F(ArbreDossiers, AMissingFolderRaisesAndLeavesTheSelection)
{
  arbre->SetRepCourant(racine + QStringLiteral("a/"));
  QTreeWidgetItem* avant = arbre->currentItem();
  // A folder that does not exist, a missing folder below an existing one, an empty path and a
  // file: each must raise ECheminNonTrouve.
  for (const QString& c : {racine + QStringLiteral("absent/"), racine + QStringLiteral("a/x/absent"), QString(),
                           racine + QStringLiteral("fichier.jpg")}) {
    SCOPED_TRACE(c.toStdString());
    try {
      arbre->SetRepCourant(c);
      ADD_FAILURE() << "no exception";
    } catch (const ECheminNonTrouve& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Chemin non trouvé."));
    }
    EXPECT_EQ(arbre->currentItem(), avant);
  }
}

TEST_F(ArbreDossiers, TheDeepestKnownNodeIsSelectedWhenAPartHasNone)
{
  noeudRacine->setExpanded(true);
  Fils(noeudRacine, "a")->setExpanded(true);
  // Made after "a" was read, so the tree has no node for it yet; a dot
  // folder never has one.
  d.CreeDossier(QStringLiteral("disque/a/neuf/plus"));
  // "neuf" has no node because "a" was read before it existed, so the deepest known node, "a", is
  // selected.
  arbre->SetRepCourant(racine + QStringLiteral("a/neuf/plus/"));
  EXPECT_EQ(arbre->GetRepCourant(), racine + QStringLiteral("a/"));
  // A dot folder never gets a node, so the selection stops at the drive.
  arbre->SetRepCourant(racine + QStringLiteral(".cache/z/"));
  EXPECT_EQ(arbre->currentItem(), noeudRacine);
}

TEST_F(ArbreDossiers, APathUnderNoRootChangesNothing)
{
  arbre->SetRepCourant(racine + QStringLiteral("B/"));
  QTreeWidgetItem* avant = arbre->currentItem();
  arbre->SetRepCourant(QDir::tempPath());
  EXPECT_EQ(arbre->currentItem(), avant);
}

TEST(FolderTreeView, AFolderOfTheDesktopIsReachedThroughBureau)
{
  test::TDossierTemp d;
  const QString disque = d.Chemin();
  // The Desktop folder lies inside the drive's folder, so the path could be reached through either
  // root.
  const QString bureau = d.CreeDossier(QStringLiteral("maison/Bureau"));
  d.CreeDossier(QStringLiteral("maison/Bureau/album/2024"));
  TFolderTreeView arbre;
  arbre.DefinitSourceVolumes([&] { return QList<TVolume>{Volume(disque, TTypeLecteur::Fixe)}; });
  arbre.DefinitSourceDossiersShell([&] { return TDossiersShell{bureau, {}}; });
  arbre.Set_ShowShellNodes(true);
  arbre.Initialise();
  // Shell nodes come before the drive.
  EXPECT_EQ(LibellesRacines(arbre), (QStringList{"Bureau", TFolderTreeView::LibelleLecteur(disque, nullptr)}));
  arbre.SetRepCourant(bureau + QStringLiteral("album/2024"));
  QTreeWidgetItem* n = arbre.currentItem();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(arbre.GetRepCourant(), bureau + QStringLiteral("album/2024/"));
  while (n->parent())
    n = n->parent();
  EXPECT_EQ(n, arbre.ndBureau());
  // The drive was not read to get there.
  EXPECT_FALSE(arbre.InfoNoeud(arbre.topLevelItem(1))->lLu);
}

TEST_F(ArbreDossiers, TheHintIsThePathUnderTheMouse)
{
  arbre->resize(300, 300);
  arbre->show();
  noeudRacine->setExpanded(true);
  QTreeWidgetItem* a = Fils(noeudRacine, "a");
  a->setExpanded(true);
  arbre->MajBulle(arbre->visualItemRect(a).center());
  EXPECT_EQ(arbre->toolTip(), racine + QStringLiteral("a/"));
  arbre->MajBulle(arbre->visualItemRect(noeudRacine).center());
  EXPECT_EQ(arbre->toolTip(), racine);
  // Over a placeholder (shown by opening a node without reading it) or
  // over empty space the hint is cleared.
  QTreeWidgetItem* x = Fils(a, "x");
  // Blocking signals lets x open without being read, so its placeholder row is shown.
  arbre->blockSignals(true);
  x->setExpanded(true);
  arbre->blockSignals(false);
  ASSERT_TRUE(EstPlaceholderSeul(*arbre, x));
  arbre->MajBulle(arbre->visualItemRect(x->child(0)).center());
  EXPECT_EQ(arbre->toolTip(), QString());
  arbre->MajBulle(arbre->visualItemRect(x).center());
  EXPECT_EQ(arbre->toolTip(), racine + QStringLiteral("a/x/"));
  // A point near the viewport's bottom, below the last row, over empty space.
  arbre->MajBulle(QPoint(5, arbre->viewport()->height() - 2));
  EXPECT_EQ(arbre->toolTip(), QString());

  // The mouse resting on a node shows its path in the program's hint window.
  const QPoint pos = arbre->visualItemRect(a).center();
  // A mouse move and then a ToolTip help event make the tree show the hovered path in the
  // program's hint window.
  QMouseEvent deplacement(QEvent::MouseMove, QPointF(pos), QPointF(arbre->viewport()->mapToGlobal(pos)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(arbre->viewport(), &deplacement);
  QHelpEvent aide(QEvent::ToolTip, pos, arbre->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(arbre->viewport(), &aide);
  const TMarkupHint* h = HintApplication();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(HintVisible());
  EXPECT_EQ(h->Texte(), racine + QStringLiteral("a/"));
  // The mouse moving over the same node leaves the shown hint alone: up,
  // unchanged, where it is. Another node's path takes it down.
  const QRect place = h->geometry();
  const QRect rNoeud = arbre->visualItemRect(a);
  // Three points inside the same node's row: top-left, bottom-right and right of the centre.
  for (const QPoint p : {rNoeud.topLeft() + QPoint(1, 1), rNoeud.bottomRight() - QPoint(1, 1), rNoeud.center() + QPoint(7, 0)}) {
    SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
    QMouseEvent m(QEvent::MouseMove, QPointF(p), QPointF(arbre->viewport()->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(arbre->viewport(), &m);
    EXPECT_TRUE(HintVisible());
    EXPECT_EQ(h->Texte(), racine + QStringLiteral("a/"));
    EXPECT_EQ(h->geometry(), place);
  }
  const QPoint pRacine = arbre->visualItemRect(noeudRacine).center();
  QMouseEvent versRacine(QEvent::MouseMove, QPointF(pRacine), QPointF(arbre->viewport()->mapToGlobal(pRacine)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(arbre->viewport(), &versRacine);
  EXPECT_EQ(arbre->toolTip(), racine);
  // Moving onto another node updates the tooltip to that node's path and hides the shown hint.
  EXPECT_FALSE(HintVisible());
  // Hides the hint so that no later test starts with one up.
  CacheHint();
}

// Boxes that record the errors shown instead of showing them.
struct TBoitesNotees : IBoitesMessage {
  // The texts passed to Erreur, in order. Question always answers false.
  QStringList erreurs;
  void Erreur(QWidget*, const QString& cTexte) override { erreurs << cTexte; }
  bool Question(QWidget*, const QString&) override { return false; }
  void Information(QWidget*, const QString&, const QString&) override {}
};

TEST_F(ArbreDossiers, NoExceptionLeavesTheTreesOwnHandlers)
{
  TBoitesNotees boites;
  DefinitBoitesMessage(&boites);
  // A volume source that throws. Refreshing a drive calls it again to remake the caption.
  arbre->DefinitSourceVolumes([]() -> QList<TVolume> { throw std::runtime_error("table illisible"); });
  arbre->setCurrentItem(noeudRacine);
  // F5 reaches the refresh through the menu entry: what the refresh raises
  // is shown as an error, and the work stops there.
  EXPECT_NO_THROW(arbre->miRafraichir()->trigger());
  // The default message boxes are restored before the check, so a failed assertion leaves no
  // recorder behind.
  DefinitBoitesMessage(nullptr);
  EXPECT_EQ(boites.erreurs, QStringList{"table illisible"});
}

TEST_F(ArbreDossiers, StarOpensOneLevelOnly)
{
  arbre->show();
  arbre->setCurrentItem(noeudRacine);
  // The key press carries both the star key code and the "*" text.
  QKeyEvent etoile(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
  QApplication::sendEvent(arbre.get(), &etoile);
  EXPECT_TRUE(noeudRacine->isExpanded());
  QTreeWidgetItem* a = Fils(noeudRacine, "a");
  ASSERT_NE(a, nullptr);
  // Only the drive opens, and its children stay closed and unread.
  EXPECT_FALSE(a->isExpanded());
  EXPECT_FALSE(arbre->InfoNoeud(a)->lLu);
}

// Makes a listening-socket file at cChemin; false when the system refuses.
bool CreePrise(const QString& cChemin)
{
  const QByteArray c = QFile::encodeName(cChemin);
  sockaddr_un adresse{};
  // sun_path has a fixed size and needs room for the final NUL, hence ">=". A path that is too
  // long returns false.
  if (size_t(c.size()) >= sizeof adresse.sun_path)
    return false;
  adresse.sun_family = AF_UNIX;
  std::memcpy(adresse.sun_path, c.constData(), size_t(c.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // bind makes the socket file, and it stays on disk after the descriptor is closed.
  const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
  if (fd >= 0)
    ::close(fd);
  return ok;
}

// Pipes, sockets, devices and broken links are no folders: never listed,
// never the reason for an expand button. Links to folders are folders.
TEST_F(ArbreDossiers, OnlyFoldersAreListed)
{
  d.CreeDossier(QStringLiteral("disque/speciaux/vrai"));
  d.Ecrit(QStringLiteral("disque/speciaux/fichier.jpg"), "x");
  // A link to the folder A counts as a folder.
  ASSERT_TRUE(QFile::link(racine + QStringLiteral("A"), racine + QStringLiteral("speciaux/lien")));
  d.CreeDossier(QStringLiteral("disque/seulement-speciaux"));
  QStringList speciaux;
  for (const char* dossier : {"speciaux/", "seulement-speciaux/"}) {
    const QString c = racine + QLatin1String(dossier);
    // Both folders get a pipe, a socket and a broken link. Only speciaux also holds a real folder
    // and a link to one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(c + QStringLiteral("tube")).constData(), 0600), 0);
    ASSERT_TRUE(CreePrise(c + QStringLiteral("prise")));
    ASSERT_TRUE(QFile::link(c + QStringLiteral("nulle-part"), c + QStringLiteral("casse")));
    // A device, where this process may make one.
    ::mknod(QFile::encodeName(c + QStringLiteral("peripherique")).constData(), S_IFCHR | 0600, makedev(1, 3));
  }
  // The roots are rebuilt so the drive is read with the new entries, and noeudRacine is taken
  // again from the rebuilt tree.
  arbre->Initialise();
  noeudRacine = arbre->topLevelItem(0);
  noeudRacine->setExpanded(true);
  QTreeWidgetItem* s = Fils(noeudRacine, "speciaux");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(EstPlaceholderSeul(*arbre, s));
  s->setExpanded(true);
  // Only the link to a folder and the real folder are listed, in sorted order.
  EXPECT_EQ(Libelles(s), (QStringList{"lien", "vrai"}));
  EXPECT_EQ(arbre->GetCheminNoeud(Fils(s, "lien")), racine + QStringLiteral("speciaux/lien/"));
  QTreeWidgetItem* seul = Fils(noeudRacine, "seulement-speciaux");
  ASSERT_NE(seul, nullptr);
  // seulement-speciaux holds no folder, so it has no placeholder, and expanding it lists nothing.
  EXPECT_EQ(seul->childCount(), 0);
  seul->setExpanded(true);
  EXPECT_EQ(seul->childCount(), 0);
}

} // namespace
} // namespace lv
