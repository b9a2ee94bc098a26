// Exploring a folder into a tab (a new one, the current one, or the tab that
// already shows it) and the saving of each root folder's bookmarks in a
// section of the settings file named by that folder.
#include "app/MainLV_fm.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FolderCombos.h"
#include "app/GridSettings.h"
#include "app/WindowTitles.h"
#include "components/BigIniFiles.h"
#include "platform/files/FileNames.h"
#include "ui_MainLV_fm.h"

#include <sys/stat.h>

namespace lv {

namespace {

// How the settings store would resolve a root folder's bookmark section.
// The store finds sections without regard to case, while folders that
// differ only in case are different folders here: a section of another
// spelling found first stands in the way of this folder's own.
enum class TSectionSignets { Absente, Propre, Masquee };

TSectionSignets EtatSectionSignets(const TBigIniFile& ini, const QString& cRep)
{
  QString cNom;
  if (!ini.NomSection(cRep, cNom))
    return TSectionSignets::Absente;
  return cNom == cRep ? TSectionSignets::Propre : TSectionSignets::Masquee;
}

// Something other than a folder stands at the path (a file, a pipe, a
// device): there is nothing to explore there. A path where nothing stands
// is not such a case: its tab shows an empty grid.
bool AutreQuUnDossier(const QString& cRep)
{
  QByteArray c = OctetsDuNom(cRep);
  while (c.size() > 1 && c.endsWith('/'))
    c.chop(1);
  struct stat st {};
  return ::stat(c.constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace

TFolderImageGrid* TfmMainLV::GrilleOnglet(int i) const
{
  QWidget* page = ui_->pcGrilles->widget(i);
  return page ? page->findChild<TFolderImageGrid*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TFolderImageGrid* TfmMainLV::GrilleCourante() const { return GrilleOnglet(ui_->pcGrilles->currentIndex()); }

void TfmMainLV::ConnecteExploration()
{
  connect(ui_->btExploreNoeudCourant, &QToolButton::clicked, this, &TfmMainLV::btExploreNoeudCourantClick);
}

void TfmMainLV::ExploreRep(bool lNouvOnglet, const QString& cRepDemande)
{
  // An empty path (the tree has no selection) makes no tab.
  if (cRepDemande.isEmpty() || AutreQuUnDossier(cRepDemande))
    return;
  // The grid builds its sub-folders' paths on the root's trailing '/'.
  QString cRep = cRepDemande;
  if (!cRep.endsWith(QLatin1Char('/')))
    cRep += QLatin1Char('/');

  // The tabs change below; the window follows them at the end of each road.
  const QScopedValueRollback garde(lExploration_, true);
  Ui::TfmMainLV& u = *ui_;
  const bool lRouteA = lNouvOnglet || u.pcGrilles->currentIndex() < 0;
  // Folders that differ only in case are different folders.
  const int iOuvert = IndexDossier(*u.cbDossiers, cRep);
  if (iOuvert >= 0) {
    u.cbDossiers->setCurrentIndex(iOuvert);
    cbDossiersChange();
  } else if (lRouteA) {
    InsereDossier(*u.cbDossiers, -1, cRep);
    u.cbDossiers->setCurrentIndex(u.cbDossiers->count() - 1);

    auto* page = new QWidget();
    auto* disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* grille = new TFolderImageGrid(page);
    disposition->addWidget(grille);
    const TEnrParamGrille& g = eParamGrille;
    grille->SetDimVig(g.nDimVig);
    grille->SetNbMaxImgPrLig(g.nNbMaxImgPrLig);
    grille->_LitImgRAW = g.lLitImgRAW;
    DonneApparenceGrille(*grille, g);
    if (lSauveVig)
      grille->FixeRepCacheVig(cRepCacheVig);
    u.pcGrilles->addTab(page, TitreOnglet(cRep));
    u.pcGrilles->setCurrentWidget(page);
    ChargeSignets(grille, cRep);
    // Its events are not connected yet: this first reading reaches no
    // handler, and the window is brought up to date just below.
    grille->OuvreRep(cRep);
    pcGrillesChange();
    grille->ChangePolice(eParamGrille.cNomPolice, eParamGrille.nTaillePolice);

    grille->_OnColRowChanged = [this](TFolderImageGrid* s, bool lRep) { Grille_OnColRowChanged(s, lRep); };
    grille->_OnLitRep = [this](TFolderImageGrid* s) { Grille_OnLitRep(s); };
    grille->_OnImgDblClick = [this](TFolderImageGrid* s, const QString& cNom, const TVignette& imVig) {
      Grille_OnImgDblClick(s, cNom, imVig);
    };
    grille->_OnAjtSupSignet = [this](TFolderImageGrid* s) { Grille_OnAjtSupSignet(s); };
    grille->OnMouseDown = [this, grille](TtsGrid*, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
      Grille_OnMouseDown(grille, b, m, x, y);
    };
    // The right button's menu is the one the press opens: the context-menu
    // event that follows must not reach the page control and its menu.
    grille->setContextMenuPolicy(Qt::PreventContextMenu);
    u.btSupprimeDossier->setEnabled(true);
    u.btMenuSupprimeDossier->setEnabled(true);
  } else {
    const int iOnglet = u.pcGrilles->currentIndex();
    u.pcGrilles->setTabText(iOnglet, TitreOnglet(cRep));
    const int iCombo = u.cbDossiers->currentIndex();
    FixeDossier(*u.cbDossiers, iCombo, cRep);
    u.cbDossiers->setCurrentIndex(iCombo);
    setWindowTitle(TitreFenetre(u.cbDossiers->currentText()));
    if (TFolderImageGrid* grille = GrilleCourante()) {
      grille->SetDimVig(eParamGrille.nDimVig);
      grille->SetNbMaxImgPrLig(eParamGrille.nNbMaxImgPrLig);
      grille->_LitImgRAW = eParamGrille.lLitImgRAW;
      grille->FixeRepCacheVig(lSauveVig ? cRepCacheVig : QString());
      ChargeSignets(grille, cRep);
      // The events are connected: the reading reaches the handlers.
      grille->OuvreRep(cRep);
      grille->ChangePolice(eParamGrille.cNomPolice, eParamGrille.nTaillePolice);
    }
    // Whatever the grid reported (nothing at all for a folder that does not
    // exist), the window ends as for a new tab: nothing of the previous
    // folder stays in the caption, the buttons or the panel.
    pcGrillesChange();
  }

  QComboBox* histo = u.cbHistoReps;
  const int iHisto = IndexDossier(*histo, cRep);
  if (iHisto >= 0)
    histo->removeItem(iHisto);
  InsereDossier(*histo, 0, cRep);
  histo->setCurrentIndex(0);
  MajHintHistoReps();
  if (TFolderImageGrid* grille = GrilleCourante())
    grille->setFocus();
}

void TfmMainLV::ChargeSignets(TFolderImageGrid* grGrille, const QString& cRep)
{
  // With bookmark saving off, a re-used grid keeps the bookmarks it has.
  if (!lSauveSignets || !grGrille)
    return;
  QStringList lst;
  // A section found under another spelling of the folder belongs to that
  // other folder: this one then has none.
  if (iniParam && EtatSectionSignets(*iniParam, cRep) == TSectionSignets::Propre)
    iniParam->ReadSectionValues(cRep, lst);
  grGrille->GereSignets(0, &lst, ' ', false);
}

void TfmMainLV::Grille_OnAjtSupSignet(TFolderImageGrid* Sender)
{
  if (!lSauveSignets || !Sender || !iniParam)
    return;
  // Without rows the grid shows no folder: the root it remembers is an
  // earlier one, whose section is not this grid's to change any more.
  if (Sender->NbLignes() == 0)
    return;
  const QString cRep = Sender->GetRepRacine();
  TBigIniFile& ini = *iniParam;
  // A name the file cannot hold is never written; and while a section of
  // another spelling of the folder comes first, the store would give that
  // one: the bookmarks are not saved rather than saved over another
  // folder's.
  if (cRep.isEmpty() || !TBigIniFile::TexteEcrivable(cRep) ||
      EtatSectionSignets(ini, cRep) == TSectionSignets::Masquee)
    return;
  QStringList lst;
  Sender->GereSignets(1, &lst, ' ', false);
  ini.EraseSection(cRep);
  for (const QString& ligne : lst) {
    const int p = ligne.indexOf(QLatin1Char('='));
    if (p > 0)
      ini.WriteString(cRep, ligne.left(p), ligne.mid(p + 1));
  }
  ini.UpdateFile();
}

} // namespace lv
