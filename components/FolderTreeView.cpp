#include "components/FolderTreeView.h"

#include <QAction>
#include <QCollator>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStandardPaths>

#include <algorithm>

#include "platform/appearance/Colours.h"
#include "platform/appearance/Resources.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/widgets/MessageBoxes.h"

namespace lv {

namespace {

constexpr int kTypeNoeud = QTreeWidgetItem::UserType + 1;

// A node owns its data: it lives exactly as long as the node.
class TNoeud : public QTreeWidgetItem {
public:
  explicit TNoeud(std::unique_ptr<TInfoNoeud> info) : QTreeWidgetItem(kTypeNoeud), m_info(std::move(info)) {}
  TInfoNoeud* Info() const { return m_info.get(); }

private:
  std::unique_ptr<TInfoNoeud> m_info;
};

const char* const kImages[TFolderTreeView::nbImages] = {
    ":/BM_BUREAU.xpm", ":/BM_MES_DOCUMENTS.xpm", ":/BM_FLOPPY.xpm",     ":/BM_HARD_DISK.xpm",  ":/BM_CDROM.xpm",
    ":/BM_NETWORK.xpm", ":/BM_RAM.xpm",          ":/BM_FOLDER_CLOSE.xpm", ":/BM_FOLDER_OPEN.xpm",
};

int ImageLecteur(TTypeLecteur e)
{
  switch (e) {
  case TTypeLecteur::Amovible: return TFolderTreeView::imAmovible;
  case TTypeLecteur::Fixe: return TFolderTreeView::imFixe;
  case TTypeLecteur::Optique: return TFolderTreeView::imOptique;
  case TTypeLecteur::Reseau: return TFolderTreeView::imReseau;
  case TTypeLecteur::Ram: return TFolderTreeView::imRam;
  }
  return TFolderTreeView::imFixe;
}

QString AvecBarre(const QString& c)
{
  return c.endsWith(QLatin1Char('/')) ? c : c + QLatin1Char('/');
}

// Event handlers run inside Qt's event loop, which no exception may cross:
// one that escapes the work is shown as the error it carries.
template <class F>
void Protege(QWidget* w, F&& travail) noexcept
{
  try {
    travail();
  } catch (const ECheminNonTrouve& e) {
    BoitesMessage().Erreur(w, e.Message());
  } catch (const std::exception& e) {
    BoitesMessage().Erreur(w, QString::fromLocal8Bit(e.what()));
  } catch (...) {
  }
}

} // namespace

ECheminNonTrouve::ECheminNonTrouve() : std::runtime_error("Chemin non trouvé.") {}

QString ECheminNonTrouve::Message() const { return QString::fromUtf8(what()); }

TFolderTreeView::TFolderTreeView(QWidget* parent)
    : QTreeWidget(parent), m_sourceVolumes(&VolumesMontes), m_sourceShell(&TFolderTreeView::DossiersShellSysteme)
{
  // The bitmaps of the drives and folders, for a tree made before the
  // program's start-up registered them (a test's, say).
  InitRessources();
  setColumnCount(1);
  setHeaderHidden(true);
  // Long names scroll sideways rather than being cut.
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setUniformRowHeights(true);
  viewport()->setMouseTracking(true);

  ChargeImages();

  m_pmMenu = new QMenu(this);
  m_miRafraichir = m_pmMenu->addAction(QStringLiteral("&Rafraîchir"));
  m_miRafraichir->setShortcut(QKeySequence(Qt::Key_F5));
  m_miRafraichir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  m_miRafraichir->setEnabled(false);
  addAction(m_miRafraichir);
  connect(m_miRafraichir, &QAction::triggered, this, [this] { Protege(this, [this] { RafraichitNoeud(); }); });
  connect(m_pmMenu, &QMenu::aboutToShow, this, [this] { Protege(this, [this] { PopupMenuPopup(); }); });
  // F5 follows the selection too, so the shortcut never acts on a stale state.
  connect(this, &QTreeWidget::currentItemChanged, this, [this] { Protege(this, [this] { PopupMenuPopup(); }); });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* noeud) {
    Protege(this, [this, noeud] { CanExpand(noeud); });
  });
}

TFolderTreeView::~TFolderTreeView() = default;

void TFolderTreeView::ChargeImages()
{
  // Each picture's background is the colour of its bottom-left pixel; it
  // becomes the window colour so that the pictures sit on the tree's ground.
  const QColor fond = VersQColor(clWindow);
  m_ilImages.clear();
  for (const char* nom : kImages) {
    QImage im = QImage(QString::fromLatin1(nom)).convertToFormat(QImage::Format_ARGB32);
    if (im.isNull()) {
      im = QImage(16, 16, QImage::Format_ARGB32);
      im.fill(fond);
    } else {
      const QRgb cle = im.pixel(0, im.height() - 1);
      for (int y = 0; y < im.height(); ++y) {
        QRgb* ligne = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < im.width(); ++x)
          if (ligne[x] == cle)
            ligne[x] = fond.rgba();
      }
    }
    m_ilImages.append(QPixmap::fromImage(im));
  }
}

QIcon TFolderTreeView::Icone(int nImage, int nImageSel) const
{
  QIcon icone;
  icone.addPixmap(m_ilImages.value(nImage), QIcon::Normal);
  icone.addPixmap(m_ilImages.value(nImageSel), QIcon::Selected);
  return icone;
}

TInfoNoeud* TFolderTreeView::InfoNoeud(const QTreeWidgetItem* noeud) const
{
  if (!noeud || noeud->type() != kTypeNoeud)
    return nullptr;
  return static_cast<const TNoeud*>(noeud)->Info();
}

QTreeWidgetItem* TFolderTreeView::AjouteNoeud(QTreeWidgetItem* parent, const QString& cLibelle, int nImage,
                                              const QString& cChemin)
{
  auto info = std::make_unique<TInfoNoeud>();
  info->cChemin = cChemin;
  auto* noeud = new TNoeud(std::move(info));
  noeud->setText(0, cLibelle);
  noeud->setIcon(0, nImage == imDossierFerme ? Icone(imDossierFerme, imDossierOuvert) : Icone(nImage, nImage));
  if (parent)
    parent->addChild(noeud);
  else
    addTopLevelItem(noeud);
  return noeud;
}

void TFolderTreeView::AjoutePlaceholder(QTreeWidgetItem* noeud)
{
  auto* p = new QTreeWidgetItem(QStringList{QStringLiteral("*")});
  noeud->addChild(p);
}

void TFolderTreeView::DefinitSourceVolumes(std::function<QList<TVolume>()> source)
{
  m_sourceVolumes = source ? std::move(source) : std::function<QList<TVolume>()>(&VolumesMontes);
}

void TFolderTreeView::DefinitSourceDossiersShell(std::function<TDossiersShell()> source)
{
  m_sourceShell = source ? std::move(source) : std::function<TDossiersShell()>(&TFolderTreeView::DossiersShellSysteme);
}

TDossiersShell TFolderTreeView::DossiersShellSysteme()
{
  const QString maison = QDir::cleanPath(QDir::homePath());
  auto retenu = [&](QStandardPaths::StandardLocation lieu) -> QString {
    const QString c = QDir::cleanPath(QStandardPaths::writableLocation(lieu));
    if (c.isEmpty() || c == QLatin1String("/") || c == maison || !QFileInfo(c).isDir())
      return {};
    return c;
  };
  return {retenu(QStandardPaths::DesktopLocation), retenu(QStandardPaths::DocumentsLocation)};
}

void TFolderTreeView::Initialise()
{
  clear();
  m_ndBureau = nullptr;
  m_ndMesDocuments = nullptr;
  LitLecteurs();
}

void TFolderTreeView::LitLecteurs()
{
  if (m_ShowShellNodes)
    AjouteNoeudsShell();
  // Root nodes keep the order of the volume list: "/" first, then the
  // mount points by path. The drives are not read until expanded.
  for (const TVolume& v : m_sourceVolumes()) {
    QTreeWidgetItem* n = AjouteNoeud(nullptr, LibelleLecteur(v.cPointMontage, &v), ImageLecteur(v.eType), v.cPointMontage);
    AjoutePlaceholder(n);
  }
}

void TFolderTreeView::AjouteNoeudsShell()
{
  const TDossiersShell shell = m_sourceShell();
  if (!shell.cBureau.isEmpty()) {
    m_ndBureau = AjouteNoeud(nullptr, QStringLiteral("Bureau"), imBureau, AvecBarre(shell.cBureau));
    if (ASousReps(InfoNoeud(m_ndBureau)->cChemin))
      AjoutePlaceholder(m_ndBureau);
  }
  if (!shell.cMesDocuments.isEmpty()) {
    m_ndMesDocuments = AjouteNoeud(nullptr, QStringLiteral("Mes Documents"), imMesDocuments, AvecBarre(shell.cMesDocuments));
    if (ASousReps(InfoNoeud(m_ndMesDocuments)->cChemin))
      AjoutePlaceholder(m_ndMesDocuments);
  }
}

QString TFolderTreeView::LibelleLecteur(const QString& cPointMontage, const TVolume* volume)
{
  QString nom = NomAffichable(cPointMontage);
  if (nom.size() > 1 && nom.endsWith(QLatin1Char('/')))
    nom.chop(1);
  QString r = QLatin1Char('(') + nom + QLatin1Char(')');
  if (!volume)
    return r;
  const uint32_t haut = volume->nSerie >> 16, bas = volume->nSerie & 0xFFFFu;
  const QString etiquette = volume->cEtiquette.isEmpty() ? QString() : QLatin1Char('"') + NomAffichable(volume->cEtiquette) + QLatin1Char('"');
  if (volume->lSerie && haut != 0 && bas != 0) {
    r += QLatin1Char(' ') + QString::number(haut, 16).toUpper() + QLatin1Char('-') + QString::number(bas, 16).toUpper();
    if (!etiquette.isEmpty())
      r += QStringLiteral(" - ") + etiquette;
  } else if (!etiquette.isEmpty()) {
    r += QLatin1Char(' ') + etiquette;
  }
  return r;
}

bool TFolderTreeView::ASousReps(const QString& cDossier)
{
  // Stops at the first sub-folder: a folder of thousands is not listed.
  bool lTrouve = false;
  ParcourtDossier(cDossier, [&](const QString& nom) {
    lTrouve = !nom.startsWith(QLatin1Char('.')) && EstDossier(cDossier + nom);
    return !lTrouve;
  });
  return lTrouve;
}

void TFolderTreeView::LitSousReps(QTreeWidgetItem* noeud)
{
  TInfoNoeud* info = InfoNoeud(noeud);
  if (!info)
    return;
  qDeleteAll(noeud->takeChildren());

  QStringList noms;
  ParcourtDossier(info->cChemin, [&](const QString& nom) {
    if (!nom.startsWith(QLatin1Char('.')) && EstDossier(info->cChemin + nom))
      noms.append(nom);
    return true;
  });
  // The user's own collation of the names as shown, which regards case
  // (lower case before upper case for the same letter); names it finds equal
  // keep a byte-wise order.
  QCollator ordre{QLocale()};
  ordre.setCaseSensitivity(Qt::CaseSensitive);
  std::sort(noms.begin(), noms.end(), [&](const QString& a, const QString& b) {
    const int c = ordre.compare(NomAffichable(a), NomAffichable(b));
    return c != 0 ? c < 0 : CompareOctets(a, b) < 0;
  });

  // Folders of a node are prepared first and added in one go.
  QList<QTreeWidgetItem*> fils;
  fils.reserve(noms.size());
  const QIcon icone = Icone(imDossierFerme, imDossierOuvert);
  for (const QString& nom : noms) {
    auto fi = std::make_unique<TInfoNoeud>();
    fi->cChemin = info->cChemin + nom + QLatin1Char('/');
    const bool lSous = ASousReps(fi->cChemin);
    auto* n = new TNoeud(std::move(fi));
    n->setText(0, NomAffichable(nom));
    n->setIcon(0, icone);
    if (lSous)
      n->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("*")}));
    fils.append(n);
  }
  noeud->addChildren(fils);
  info->lLu = true;
}

bool TFolderTreeView::CanExpand(QTreeWidgetItem* noeud)
{
  if (TInfoNoeud* info = InfoNoeud(noeud); info && !info->lLu)
    LitSousReps(noeud);
  return true;
}

void TFolderTreeView::RafraichitNoeud()
{
  QTreeWidgetItem* noeud = currentItem();
  TInfoNoeud* info = InfoNoeud(noeud);
  if (!info)
    return;
  if (info->lLu) {
    qDeleteAll(noeud->takeChildren());
    info->lLu = false;
  }
  if (!noeud->parent() && noeud != m_ndBureau && noeud != m_ndMesDocuments) {
    // A drive: a new disc or a relabelled volume shows in its caption.
    const QList<TVolume> volumes = m_sourceVolumes();
    noeud->setText(0, LibelleLecteur(info->cChemin, ChercheVolume(volumes, info->cChemin)));
  }
  LitSousReps(noeud);
}

void TFolderTreeView::PopupMenuPopup()
{
  m_miRafraichir->setEnabled(InfoNoeud(currentItem()) != nullptr);
}

QString TFolderTreeView::GetCheminNoeud(const QTreeWidgetItem* noeud) const
{
  const TInfoNoeud* info = InfoNoeud(noeud);
  return info ? info->cChemin : QString();
}

QString TFolderTreeView::GetRepCourant() const
{
  return GetCheminNoeud(currentItem());
}

QTreeWidgetItem* TFolderTreeView::IndexFils(QTreeWidgetItem* noeud, const QString& cChemin)
{
  for (int i = 0; i < noeud->childCount(); ++i)
    if (GetCheminNoeud(noeud->child(i)) == cChemin)
      return noeud->child(i);
  return nullptr;
}

void TFolderTreeView::SetRepCourant(const QString& cRepDonne)
{
  if (cRepDonne == GetRepCourant())
    return;
  if (cRepDonne.isEmpty() || !EstDossier(cRepDonne))
    throw ECheminNonTrouve();
  const QString cRep = AvecBarre(CheminAbsolu(cRepDonne));

  // Start node: a shell folder holding the path, else the drive whose mount
  // point is the longest start of it.
  QTreeWidgetItem* noeud = nullptr;
  QString cCouvert;
  if (m_ShowShellNodes) {
    for (QTreeWidgetItem* shell : {m_ndBureau, m_ndMesDocuments})
      if (shell && cRep.startsWith(GetCheminNoeud(shell))) {
        noeud = shell;
        cCouvert = GetCheminNoeud(shell);
        break;
      }
  }
  if (!noeud) {
    for (int i = 0; i < topLevelItemCount(); ++i) {
      QTreeWidgetItem* racine = topLevelItem(i);
      if (racine == m_ndBureau || racine == m_ndMesDocuments)
        continue;
      const QString c = GetCheminNoeud(racine);
      if (!c.isEmpty() && cRep.startsWith(c) && c.size() > cCouvert.size()) {
        noeud = racine;
        cCouvert = c;
      }
    }
  }
  if (!noeud)
    return;

  const QStringList parties = cRep.mid(cCouvert.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& partie : parties) {
    if (!InfoNoeud(noeud)->lLu)
      LitSousReps(noeud);
    cCouvert += partie + QLatin1Char('/');
    if (QTreeWidgetItem* fils = IndexFils(noeud, cCouvert))
      noeud = fils;
  }

  for (QTreeWidgetItem* p = noeud->parent(); p; p = p->parent())
    p->setExpanded(true);
  setCurrentItem(noeud);
  scrollToItem(noeud);
}

void TFolderTreeView::MajBulle(const QPoint& pos)
{
  const TInfoNoeud* info = InfoNoeud(itemAt(pos));
  // A changed hint takes the shown one down (the hint machinery watches
  // tool-tip changes); an unchanged path leaves it alone.
  const QString cBulle = info ? NomAffichable(info->cChemin) : QString();
  if (cBulle != toolTip())
    setToolTip(cBulle);
}

void TFolderTreeView::mouseMoveEvent(QMouseEvent* event)
{
  Protege(this, [&] {
    MajBulle(event->position().toPoint());
    QTreeWidget::mouseMoveEvent(event);
  });
}

bool TFolderTreeView::viewportEvent(QEvent* event)
{
  // The viewport has no hint of its own: a tool-tip event goes on to the
  // tree, whose hint (the path, MajBulle) the program's hint window shows.
  bool r = false;
  Protege(this, [&] { r = QTreeWidget::viewportEvent(event); });
  return r;
}

void TFolderTreeView::contextMenuEvent(QContextMenuEvent* event)
{
  Protege(this, [&] { m_pmMenu->exec(event->globalPos()); });
}

void TFolderTreeView::keyPressEvent(QKeyEvent* event)
{
  Protege(this, [&] {
    // The view's own '*' opens every folder below, recursively: on "/" that
    // walks the whole disk (and loops through /proc). It opens one level.
    if (event->key() == Qt::Key_Asterisk) {
      if (QTreeWidgetItem* n = currentItem())
        n->setExpanded(true);
      event->accept();
      return;
    }
    QTreeWidget::keyPressEvent(event);
  });
}

} // namespace lv
