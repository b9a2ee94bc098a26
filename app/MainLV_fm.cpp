#include "app/MainLV_fm.h"
#include "app/FolderCombos.h"
#include "app/PathKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>
#include <algorithm>
#include <sys/stat.h>
#include <vector>

#include "components/BigIniFiles.h"
#include "components/ExpColPanel.h"
#include "components/FolderTreeView.h"
#include "grid/FolderImageGrid.h"
#include "imagefiles/CacheNames.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileSystem.h"
#include "platform/appearance/HintFont.h"
#include "platform/process/LongWork.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/files/ProgramFiles.h"
#include "platform/widgets/ScreenCursors.h"
#include "platform/widgets/ScreenPlacement.h"
#include "platform/process/SingleInstance.h"
#include "platform/widgets/Splitter.h"
#include "platform/files/TemporaryFiles.h"
#include "ui_MainLV_fm.h"

namespace lv {

namespace {

// The left splitter's minimum size: also the left panel's width by default.
constexpr int nTailleMinSpVert = 224;
// Width of the collapsed left panel.
constexpr int nLargPanneauReplie = 9;
// Entries of the history written at exit.
constexpr int nNbMaxHisto = 10;
// How long the first activation waits for the window's first exposure.
constexpr int nAttenteExpositionMs = 1000;

const QString kSecG = QLatin1String(kSecGeneral);

QStringList DossiersCombo(const QComboBox& cb)
{
  QStringList l;
  l.reserve(cb.count());
  for (int i = 0; i < cb.count(); ++i)
    l.append(DossierItem(cb, i));
  return l;
}

// The temporary files of cache writes that never ended (a crash, a power
// cut), in the cache folder and in its discs' sub-folders: ours by their
// name and this user's, and a day old, so no write still under way
// (another copy of the program) loses its file. Links are left alone.
QStringList TemporairesCache(const QString& cRepCacheVig, const QDateTime& avant)
{
  const QString cPrefixe = QLatin1String(kPrefixeTemporaireCache);
  QStringList lst = TemporairesAbandonnes(cRepCacheVig, cPrefixe, avant);
  for (const QString& sous : NomsDuDossier(cRepCacheVig)) {
    struct stat st {};
    const QString c = cRepCacheVig + sous;
    if (::lstat(OctetsDuNom(c).constData(), &st) == 0 && S_ISDIR(st.st_mode))
      lst += TemporairesAbandonnes(c + QLatin1Char('/'), cPrefixe, avant);
  }
  return lst;
}

} // namespace

TfmMainLV* fmMainLV = nullptr;

QString DernierNomRep(const QString& cChemin, QChar cSep)
{
  QString c = cChemin;
  if (c.endsWith(cSep))
    c.chop(1);
  const qsizetype i = c.lastIndexOf(cSep);
  return i < 0 ? c : c.mid(i + 1);
}

void SupprimeFichier(const QString& cNomFic)
{
  // On Linux the folder's rights decide, not the file's: nothing to clear.
  SupprimeNom(cNomFic);
}

TfmMainLV::TfmMainLV(const QStringList& cArguments, QWidget* parent)
  : QMainWindow(parent), ui_(new Ui::TfmMainLV), cArguments_(cArguments)
{
  // The form is laid out for Tahoma; a face with its metrics is registered
  // when the system has none.
  AssurePoliceTahoma();
  ui_->setupUi(this);
  // The window cannot be dragged smaller than this.
  setMinimumSize(600, 400);
  Ui::TfmMainLV& u = *ui_;
  u.pnGauche->SetAlign(alLeft);
  u.pnGauche->Set_LargHautRef(nTailleMinSpVert);
  u.pnCommandes->SetAlign(alTop);
  u.pnCommandes->Set_LargHautRef(49);
  u.spVert->SetMinSize(nTailleMinSpVert);
  u.spVert->SetColor(clActiveCaption);
  u.spVert->DefinitPanneau([this] { return LargeurGauche(); },
                           [this](int n) { ui_->pnGauche->FixeTaille(n); });
  u.loCentre->setStretch(2, 1);
  u.pnGauche->installEventFilter(this);
  u.pnCommandes->installEventFilter(this);
  connect(u.pnGauche, &TExpColPanel::_OnCollapsed, this, &TfmMainLV::pnGauche_OnCollapsedExpanded);
  connect(u.pnGauche, &TExpColPanel::_OnExpanded, this, &TfmMainLV::pnGauche_OnCollapsedExpanded);

  connect(ui_->btExplorer, &QToolButton::clicked, this, &TfmMainLV::btExplorerClick);
  connect(ui_->btQuitter, &QToolButton::clicked, this, &TfmMainLV::btQuitterClick);
  connect(ui_->btSupprHisto, &QToolButton::clicked, this, &TfmMainLV::btSupprHistoClick);
  connect(ui_->cbExplDsNouvOngl, &QCheckBox::clicked, this, &TfmMainLV::cbExplDsNouvOnglClick);
  connect(ui_->cbHistoReps, &QComboBox::activated, this, &TfmMainLV::cbHistoRepsChange);
  connect(ui_->cbDossiers, &QComboBox::activated, this, &TfmMainLV::cbDossiersChange);
  // Every change of the current tab, whatever made it (a click, the wheel
  // over the tabs, Ctrl+Tab); exploring brings the window up to date itself
  // once its tab is ready.
  connect(ui_->pcGrilles, &QTabWidget::currentChanged, this, [this] {
    if (!lExploration_)
      pcGrillesChange();
  });
  connect(ui_->tvReps, &QTreeWidget::itemDoubleClicked, this, &TfmMainLV::tvRepsDblClick);
  connect(ui_->spVert, &TSplitter::Moved, this, &TfmMainLV::spVertMoved);
  ConnecteExploration();
  ConnectePanneauMD();
  ConnecteOnglets();
  ConnecteSignets();
  ConnecteOptions();
  CreeMenuGrille();

  FormCreate();
}

TfmMainLV::~TfmMainLV()
{
  FormDestroy();
  if (fmMainLV == this)
    fmMainLV = nullptr;
  delete ui_;
}

// ---------------------------------------------------------------------------
// Creation and destruction: the settings.

void TfmMainLV::FormCreate()
{
  LitParametres();
  cNomPopup.clear();
  cRepCacheVig = Emplacements().cDossierVignettes;
  // The hand the full-screen viewer shows while its picture is dragged.
  ChargeCurseurMain();
  // Nothing is selected yet, which is how the first activation is
  // recognised.
  ui_->tvReps->Set_ShowShellNodes(true);
  ui_->tvReps->Initialise();
  // The window is on the screen before its first activation; given the
  // focus meanwhile, the tree would make its first drive current on its own.
  nFocusArbre_ = ui_->tvReps->focusPolicy();
  ui_->tvReps->setFocusPolicy(Qt::NoFocus);
  cbExplDsNouvOnglClick();
}

void TfmMainLV::LitParametres()
{
  const TParamDefaut& d = kParamDefaut;
  iniParam = std::make_unique<TBigIniFile>(Emplacements().cFichierIni);
  TBigIniFile& ini = *iniParam;
  ini.lSauveAuto = false;

  QStringList histo;
  LitCheminsEnCles(ini, QLatin1String(kSecHistorique), histo);
  for (const QString& cRep : histo)
    InsereDossier(*ui_->cbHistoReps, -1, cRep);
  ui_->cbHistoReps->setCurrentIndex(-1);
  ui_->cbHistoReps->view()->setMinimumWidth(600);

  TEnrParamGrille& g = eParamGrille;
  // A hand-edited value outside what the options dialog offers comes to
  // the nearest bound: a thumbnail size of 2147483647 would make cells no
  // window can hold.
  const TBornesOptions& b = kBornesOptions;
  g.nDimVig = b.nDimVig.Borne(ini.ReadInteger(kSecG, QStringLiteral("nDimVig"), d.nDimVig));
  g.nNbMaxImgPrLig = b.nNbMaxImgPrLig.Borne(ini.ReadInteger(kSecG, QStringLiteral("nNbMaxImgPrLig"), d.nNbMaxImgPrLig));
  g.lLitImgRAW = ini.ReadBool(kSecG, QStringLiteral("lLitImgRAW"), d.lLitImgRAW);
  g.cNomPolice = ini.ReadString(kSecG, QStringLiteral("cNomPolice"), QLatin1String(d.cNomPolice));
  g.nTaillePolice = b.nTaillePolice.Borne(ini.ReadInteger(kSecG, QStringLiteral("nTaillePolice"), d.nTaillePolice));
  g.nCoulNomTypeJPEG = ini.ReadInteger(kSecG, QStringLiteral("nCoulNomTypeJPEG"), kCoulNomTypeDefaut);
  g.nCoulNomTypeTIF = ini.ReadInteger(kSecG, QStringLiteral("nCoulNomTypeTIF"), kCoulNomTypeDefaut);
  g.nCoulNomTypeDNG = ini.ReadInteger(kSecG, QStringLiteral("nCoulNomTypeDNG"), kCoulNomTypeDefaut);
  g.nCoulNomTypePSD = ini.ReadInteger(kSecG, QStringLiteral("nCoulNomTypePSD"), kCoulNomTypeDefaut);
  g.nCoulNomTypeAutre = ini.ReadInteger(kSecG, QStringLiteral("nCoulNomTypeAutre"), kCoulNomTypeDefaut);
  g.nCoulRepStd = ini.ReadInteger(kSecG, QStringLiteral("nCoulRepStd"), d.nCoulRepStd);
  g.nCoulRepLu = ini.ReadInteger(kSecG, QStringLiteral("nCoulRepLu"), d.nCoulRepLu);
  g.nCoulRepLuAvImg = ini.ReadInteger(kSecG, QStringLiteral("nCoulRepLuAvImg"), d.nCoulRepLuAvImg);
  g.nCoulTraitColImpaire = ini.ReadInteger(kSecG, QStringLiteral("nCoulTraitColImpaire"), d.nCoulTraitColImpaire);
  g.nCoulTraitColPaire = ini.ReadInteger(kSecG, QStringLiteral("nCoulTraitColPaire"), d.nCoulTraitColPaire);
  g.nCoulSignets = ini.ReadInteger(kSecG, QStringLiteral("nCoulSignets"), d.nCoulSignets);
  g.nStyleStyloTraits = static_cast<uint8_t>(
      b.nStyleStyloTraits.Borne(ini.ReadInteger(kSecG, QStringLiteral("nStyleStyloTraits"), d.nStyleStyloTraits)));
  g.lAdaptLargCol = ini.ReadBool(kSecG, QStringLiteral("lAdaptLargCol"), d.lAdaptLargCol);
  // Not brought to a bound: a choice outside the four does nothing on a
  // double-click, and the options dialog then checks no button, so that its
  // OK gives the last one, the full-screen viewer. A bound would check the
  // associated application for -1 and store it.
  nValOuvrImg = ini.ReadInteger(kSecG, QStringLiteral("nValOuvrImg"), d.nValOuvrImg);
  cValOIAppliChoisie = ini.ReadString(kSecG, QStringLiteral("cValOIAppliChoisie"), QLatin1String(d.cValOIAppliChoisie));
  nOIOuvPleinEcranCoulFond = ini.ReadInteger(kSecG, QStringLiteral("nOIOuvPleinEcranCoulFond"), d.nOIOuvPleinEcranCoulFond);
  nOIOuvPleinEcranAffImgRAW = b.nOIOuvPleinEcranAffImgRAW.Borne(
      ini.ReadInteger(kSecG, QStringLiteral("nOIOuvPleinEcranAffImgRAW"), d.nOIOuvPleinEcranAffImgRAW));
  lSauveSignets = ini.ReadBool(kSecG, QStringLiteral("lSauveSignets"), d.lSauveSignets);
  g.lRechCarPCarCyclique = ini.ReadBool(kSecG, QStringLiteral("lRechCarPCarCyclique"), d.lRechCarPCarCyclique);
  lSauveVig = ini.ReadBool(kSecG, QStringLiteral("lSauveVig"), d.lSauveVig);
  lMsgConfQuitAppli = ini.ReadBool(kSecG, QStringLiteral("lMsgConfQuitAppli"), d.lMsgConfQuitAppli);
  lMsgConfSupprOnglet = ini.ReadBool(kSecG, QStringLiteral("lMsgConfSupprOnglet"), d.lMsgConfSupprOnglet);
  lDblClickTVRepsExplore = ini.ReadBool(kSecG, QStringLiteral("lDblClickTVRepsExplore"), d.lDblClickTVRepsExplore);
  lOngletsMultiLignes = ini.ReadBool(kSecG, QStringLiteral("lOngletsMultiLignes"), d.lOngletsMultiLignes);
  AppliqueOngletsMultiLignes();
  lSauveOnglets = ini.ReadBool(kSecG, QStringLiteral("lSauveOnglets"), d.lSauveOnglets);

  const QString md = QLatin1String(kSecMD);
  TEnrParamMD& m = eParamMD;
  m.nCoulMDGeneTxt = ini.ReadInteger(md, QStringLiteral("nCoulMDGeneTxt"), d.nCoulMDGeneTxt);
  m.nCoulMDGeneFon = ini.ReadInteger(md, QStringLiteral("nCoulMDGeneFon"), d.nCoulMDGeneFon);
  m.nCoulMDEXIFTxt = ini.ReadInteger(md, QStringLiteral("nCoulMDEXIFTxt"), d.nCoulMDEXIFTxt);
  m.nCoulMDEXIFFon = ini.ReadInteger(md, QStringLiteral("nCoulMDEXIFFon"), d.nCoulMDEXIFFon);
  m.nCoulMDIPTCTxt = ini.ReadInteger(md, QStringLiteral("nCoulMDIPTCTxt"), d.nCoulMDIPTCTxt);
  m.nCoulMDIPTCFon = ini.ReadInteger(md, QStringLiteral("nCoulMDIPTCFon"), d.nCoulMDIPTCFon);
  m.nCoulMDFonChoixVig = ini.ReadInteger(md, QStringLiteral("nCoulMDFonChoixVig"), d.nCoulMDFonChoixVig);
  m.cNomPolMD = ini.ReadString(md, QStringLiteral("cNomPolMD"), QLatin1String(d.cNomPolice));
  m.nTaiPolMD = b.nTaiPolMD.Borne(ini.ReadInteger(md, QStringLiteral("nTaiPolMD"), d.nTaillePolice));
}

void TfmMainLV::FormDestroy()
{
  if (lDetruite_)
    return;
  lDetruite_ = true;
  EcritParametres();
  NettoieCacheVig();
  // A save of the settings cut short between its write and its rename (a
  // kill) leaves its temporary beside the file.
  const QDateTime avant = QDateTime::currentDateTime().addDays(-1);
  for (const QString& c : TBigIniFile::TemporairesAbandonnes(Emplacements().cFichierIni, avant))
    SupprimeTemporaire(c, avant);
}

void TfmMainLV::EcritParametres()
{
  if (!iniParam)
    return;
  TBigIniFile& ini = *iniParam;

  ini.WriteString(kSecG, QStringLiteral("kcVersion"), QLatin1String(kVersionLV));
  int32_t nEtat = 0;
  if (isMinimized())
    nEtat = 1;
  else if (isMaximized())
    nEtat = 2;
  ini.WriteInteger(kSecG, QStringLiteral("nEtatFen_Main"), nEtat);
  // The normal (restored) bounds, also while maximised or minimised.
  QRect r = normalGeometry();
  if (!r.isValid())
    r = geometry();
  ini.WriteInteger(kSecG, QStringLiteral("nLeft_Main"), r.left());
  ini.WriteInteger(kSecG, QStringLiteral("nTop_Main"), r.top());
  ini.WriteInteger(kSecG, QStringLiteral("nWidth_Main"), r.width());
  ini.WriteInteger(kSecG, QStringLiteral("nHeight_Main"), r.height());
  ini.WriteInteger(kSecG, QStringLiteral("pnGauche.Width"),
                   PanneauGaucheReplie() ? nTailleMinSpVert : LargeurGauche());
  ini.WriteString(kSecG, QStringLiteral("cRep"), RepCourantArbre());

  QComboBox* histo = ui_->cbHistoReps;
  while (histo->count() > nNbMaxHisto)
    histo->removeItem(histo->count() - 1);
  EcritCheminsEnLignes(ini, QLatin1String(kSecHistorique), DossiersCombo(*histo));

  const TEnrParamGrille& g = eParamGrille;
  ini.WriteInteger(kSecG, QStringLiteral("nDimVig"), g.nDimVig);
  ini.WriteInteger(kSecG, QStringLiteral("nNbMaxImgPrLig"), g.nNbMaxImgPrLig);
  ini.WriteBool(kSecG, QStringLiteral("lLitImgRAW"), g.lLitImgRAW);
  ini.WriteString(kSecG, QStringLiteral("cNomPolice"), g.cNomPolice);
  ini.WriteInteger(kSecG, QStringLiteral("nTaillePolice"), g.nTaillePolice);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulNomTypeJPEG"), g.nCoulNomTypeJPEG);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulNomTypeTIF"), g.nCoulNomTypeTIF);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulNomTypeDNG"), g.nCoulNomTypeDNG);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulNomTypePSD"), g.nCoulNomTypePSD);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulNomTypeAutre"), g.nCoulNomTypeAutre);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulRepStd"), g.nCoulRepStd);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulRepLu"), g.nCoulRepLu);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulRepLuAvImg"), g.nCoulRepLuAvImg);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulTraitColImpaire"), g.nCoulTraitColImpaire);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulTraitColPaire"), g.nCoulTraitColPaire);
  ini.WriteInteger(kSecG, QStringLiteral("nCoulSignets"), g.nCoulSignets);
  ini.WriteInteger(kSecG, QStringLiteral("nStyleStyloTraits"), g.nStyleStyloTraits);
  ini.WriteBool(kSecG, QStringLiteral("lAdaptLargCol"), g.lAdaptLargCol);
  ini.WriteInteger(kSecG, QStringLiteral("nValOuvrImg"), nValOuvrImg);
  ini.WriteString(kSecG, QStringLiteral("cValOIAppliChoisie"), cValOIAppliChoisie);
  ini.WriteInteger(kSecG, QStringLiteral("nOIOuvPleinEcranCoulFond"), nOIOuvPleinEcranCoulFond);
  ini.WriteInteger(kSecG, QStringLiteral("nOIOuvPleinEcranAffImgRAW"), nOIOuvPleinEcranAffImgRAW);
  ini.WriteBool(kSecG, QStringLiteral("lSauveSignets"), lSauveSignets);
  ini.WriteBool(kSecG, QStringLiteral("lRechCarPCarCyclique"), g.lRechCarPCarCyclique);
  ini.WriteBool(kSecG, QStringLiteral("lSauveVig"), lSauveVig);
  ini.WriteBool(kSecG, QStringLiteral("lMsgConfQuitAppli"), lMsgConfQuitAppli);
  ini.WriteBool(kSecG, QStringLiteral("lMsgConfSupprOnglet"), lMsgConfSupprOnglet);
  ini.WriteBool(kSecG, QStringLiteral("lDblClickTVRepsExplore"), lDblClickTVRepsExplore);
  ini.WriteBool(kSecG, QStringLiteral("lOngletsMultiLignes"), lOngletsMultiLignes);
  ini.WriteBool(kSecG, QStringLiteral("lSauveOnglets"), lSauveOnglets);

  const QString md = QLatin1String(kSecMD);
  const TEnrParamMD& m = eParamMD;
  ini.WriteInteger(md, QStringLiteral("nCoulMDGeneTxt"), m.nCoulMDGeneTxt);
  ini.WriteInteger(md, QStringLiteral("nCoulMDGeneFon"), m.nCoulMDGeneFon);
  ini.WriteInteger(md, QStringLiteral("nCoulMDEXIFTxt"), m.nCoulMDEXIFTxt);
  ini.WriteInteger(md, QStringLiteral("nCoulMDEXIFFon"), m.nCoulMDEXIFFon);
  ini.WriteInteger(md, QStringLiteral("nCoulMDIPTCTxt"), m.nCoulMDIPTCTxt);
  ini.WriteInteger(md, QStringLiteral("nCoulMDIPTCFon"), m.nCoulMDIPTCFon);
  ini.WriteInteger(md, QStringLiteral("nCoulMDFonChoixVig"), m.nCoulMDFonChoixVig);
  ini.WriteString(md, QStringLiteral("cNomPolMD"), m.cNomPolMD);
  ini.WriteInteger(md, QStringLiteral("nTaiPolMD"), m.nTaiPolMD);

  const QString cSecOnglets = QLatin1String(kSecOnglets);
  if (lSauveOnglets) {
    const QStringList dossiers = DossiersCombo(*ui_->cbDossiers);
    EcritCheminsEnLignes(ini, cSecOnglets, dossiers);
    // The active tab's place among the tabs written: one that no line can
    // hold is not restored, so it is not counted. An active tab that is
    // not written itself gives the place of the next one written.
    int nOnglet = ui_->cbDossiers->currentIndex();
    if (nOnglet > 0)
      nOnglet = int(std::count_if(dossiers.cbegin(), dossiers.cbegin() + nOnglet, CheminEnLigneEcrivable));
    ini.WriteInteger(kSecG, QStringLiteral("nOnglParDef"), nOnglet);
  } else {
    ini.EraseSection(cSecOnglets);
    ini.DeleteKey(kSecG, QStringLiteral("nOnglParDef"));
  }

  ini.UpdateFile();
  iniParam.reset();
}

void TfmMainLV::NettoieCacheVig()
{
  // Enumerate first, delete afterwards: the folder does not change while it
  // is read. The thumbnails of optical discs, in sub-folders, are never
  // judged: those are entered only for abandoned temporary files.
  QStringList lst;
  QStringList temporaires;
  const QDateTime avant = QDateTime::currentDateTime().addDays(-1);
  if (!cRepCacheVig.isEmpty() && EstDossier(cRepCacheVig)) {
    temporaires = TemporairesCache(cRepCacheVig, avant);
    const QStringList noms = NomsDuDossier(cRepCacheVig);
    for (const QString& nom : noms) {
      if (nom.startsWith(QLatin1Char('.')) || EstDossier(cRepCacheVig + nom))
        continue;
      // Only names the thumbnail maker writes: an absolute image path with
      // the cache suffix. Anything else someone put here is left alone.
      QString img;
      if (!ImageDeNomCache(nom, img) || !img.startsWith(QLatin1Char('/')))
        continue;
      const QString dernier = img.mid(img.lastIndexOf(QLatin1Char('/')) + 1);
      if (dernier.contains(QLatin1Char('.')) && !EstFichier(img))
        lst.append(nom);
    }
  }
  for (const QString& nom : lst)
    SupprimeFichier(cRepCacheVig + nom);
  for (const QString& c : temporaires)
    SupprimeTemporaire(c, avant);
}

// ---------------------------------------------------------------------------
// Showing, first activation, layout, closing.

void TfmMainLV::setVisible(bool visible)
{
  // The saved bounds and state are put in place before the window first
  // appears, so it opens where and as it was left.
  if (visible && !lMontree_) {
    lMontree_ = true;
    FormShow();
  }
  QMainWindow::setVisible(visible);
}

void TfmMainLV::FormShow()
{
  TBigIniFile* ini = iniParam.get();
  auto lit = [ini](const char* cle, int32_t defaut) {
    return ini ? ini->ReadInteger(kSecG, QLatin1String(cle), defaut) : defaut;
  };
  const int32_t nEtat = lit("nEtatFen_Main", 2);
  const int32_t x = lit("nLeft_Main", 0);
  const int32_t y = lit("nTop_Main", 0);
  const int32_t w = lit("nWidth_Main", 800);
  const int32_t h = lit("nHeight_Main", 600);
  const QRect placement = PlacementSurEcran(x, y, w, h, minimumSize());
  setGeometry(placement);
  if (nEtat == 1)
    setWindowState(Qt::WindowMinimized);
  else if (nEtat == 2)
    setWindowState(Qt::WindowMaximized);
  else
    setWindowState(Qt::WindowNoState);
  // The left panel is always expanded at start. A hand-edited width (0, a
  // negative one, one wider than the window) would hide the panel or the
  // grid, and be saved again: it is kept where a drag of the splitter could
  // have left it, in the window as it opens. The central part spans the
  // window; maximised, the window takes its screen's available width (less
  // a frame the window system may keep, not known before it is shown).
  int nLargFenetre = placement.width();
  if (nEtat == 2) {
    if (const QScreen* ecran = QGuiApplication::screenAt(placement.center()))
      nLargFenetre = ecran->availableGeometry().width();
  }
  const int nLargGauche = ui_->spVert->TailleBornee(lit("pnGauche.Width", nTailleMinSpVert), nLargFenetre);
  if (ui_->pnGauche->_PanelState() == psCollapsed)
    ui_->pnGauche->ToggleState();
  ui_->pnGauche->FixeTaille(nLargGauche);
  spVertMoved();
  // The application title ("Lorvane") has no counterpart here: the task bar
  // shows the window's own title.
  const QString cHint = QStringLiteral("<SG>%1</SG/> le dossier courant et <SG>TOUS</SG/> ses sous-dossiers");
  ui_->btOuvreNoeudRecurs->setToolTip(cHint.arg(QStringLiteral("Ouvrir")));
  ui_->btFermeNoeudRecurs->setToolTip(cHint.arg(QStringLiteral("Fermer")));
}

void TfmMainLV::showEvent(QShowEvent* e)
{
  QMainWindow::showEvent(e);
  // The window manager may never activate the window (focus-stealing
  // prevention): the first activation's work starts from the first show.
  // Not at once: the start folder's reading blocks the event loop, and the
  // window would only reach the screen once it is over. It starts once the
  // window is first exposed, that is painted: Qt paints an exposed window
  // as it handles the exposure, before what is posted meanwhile. A window
  // that is never exposed (minimised by a window manager) starts a moment
  // later all the same.
  if (lActivee_ || lActivationPrevue_)
    return;
  lActivationPrevue_ = true;
  if (QWindow* fenetre = windowHandle())
    fenetre->installEventFilter(this);
  QTimer::singleShot(nAttenteExpositionMs, this, &TfmMainLV::FormActivate);
}

void TfmMainLV::changeEvent(QEvent* e)
{
  QMainWindow::changeEvent(e);
  // An activation before the window is painted waits for its exposure.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !lActivee_ && !lActivationPrevue_)
    FormActivate();
}

void TfmMainLV::FormActivate()
{
  lActivationPassee_ = true;
  PremiereActivation();
  // A close asked before it ran is taken now, its reading over, as one asked
  // during that reading is.
  if (lFermetureApresActivation_) {
    lFermetureApresActivation_ = false;
    QTimer::singleShot(0, this, [this] {
      lFermetureDifferee_ = false;
      close();
    });
  }
}

void TfmMainLV::PremiereActivation()
{
  // Only the first activation does anything. The flag also ends it when
  // the start folder lies under none of the tree's roots.
  if (lActivee_ || !RepCourantArbre().isEmpty())
    return;
  lActivee_ = true;
  ui_->tvReps->setFocusPolicy(nFocusArbre_);
  const QString cRepProgramme = Emplacements().cDossierProgramme;
  auto RepExistantOuDefaut = [&cRepProgramme](const QString& cRep) {
    return (!cRep.isEmpty() && EstDossier(cRep)) ? cRep : cRepProgramme;
  };
  bool lOngletsRestaures = false;
  QString cRepDepart;
  if (!cArguments_.isEmpty()) {
    QString arg = cArguments_.first();
    if (!arg.isEmpty() && EstDossier(arg))
      arg = AvecSeparateur(CheminAbsolu(arg));
    cRepDepart = RepExistantOuDefaut(arg);
  } else {
    if (lSauveOnglets && iniParam) {
      QStringList lst;
      LitCheminsEnCles(*iniParam, QLatin1String(kSecOnglets), lst);
      // The tabs are painted as they come: each one's reading shows its
      // thumbnails as they are made.
      for (const QString& cRep : lst)
        if (!cRep.isEmpty() && EstDossier(cRep))
          ExploreRep(true, cRep);
      const int n = ui_->pcGrilles->count();
      if (n > 0) {
        lOngletsRestaures = true;
        int i = iniParam->ReadInteger(kSecG, QStringLiteral("nOnglParDef"), 0);
        if (i < 0 || i >= n)
          i = 0;
        {
          const QScopedValueRollback garde(lExploration_, true);
          ui_->pcGrilles->setCurrentIndex(i);
        }
        pcGrillesChange();
      }
    }
    const QString cRep = iniParam ? iniParam->ReadString(kSecG, QStringLiteral("cRep"), cRepProgramme) : cRepProgramme;
    cRepDepart = RepExistantOuDefaut(cRep);
  }
  SelectionneDansArbre(cRepDepart);
  if (!lOngletsRestaures)
    btExplorerClick();
}

void TfmMainLV::resizeEvent(QResizeEvent* e)
{
  QMainWindow::resizeEvent(e);
  FormResize();
}

bool TfmMainLV::eventFilter(QObject* o, QEvent* e)
{
  if (o == windowHandle() && e->type() == QEvent::Expose) {
    if (!lActivee_ && windowHandle()->isExposed()) {
      windowHandle()->removeEventFilter(this);
      QTimer::singleShot(0, this, &TfmMainLV::FormActivate);
    }
    return QMainWindow::eventFilter(o, e);
  }
  // The panels' sizes follow the splitter and the window's layout, which
  // may settle after the window's own resize: lay out their controls
  // whenever they change.
  if ((o == ui_->pnGauche || o == ui_->pnCommandes) && e->type() == QEvent::Resize)
    FormResize();
  else if (o == ui_->pnMDCommandes && e->type() == QEvent::Resize)
    DisposeBoutonsMD();
  return QMainWindow::eventFilter(o, e);
}

void TfmMainLV::FormResize()
{
  Ui::TfmMainLV& u = *ui_;
  u.tvReps->resize(u.tvReps->width(), qMax(0, u.pnGauche->height() - 141));
  u.cbHistoReps->move(u.cbHistoReps->x(), u.tvReps->height() + 11);
  u.btSupprHisto->move(u.btSupprHisto->x(), u.cbHistoReps->y());
  const int nHautExplorer = u.cbHistoReps->y() + 28;
  u.btExplorer->move(u.btExplorer->x(), nHautExplorer);
  u.BV1->move(u.BV1->x(), nHautExplorer);
  u.btOptions->move(u.btOptions->x(), nHautExplorer);
  u.cbExplDsNouvOngl->move(u.cbExplDsNouvOngl->x(), nHautExplorer + 32);
  u.BV2->move(u.BV2->x(), nHautExplorer + 56);
  u.btQuitter->move(u.btQuitter->x(), nHautExplorer + 64);

  u.cbDossiers->resize(qMax(0, u.pnCommandes->width() - 258), u.cbDossiers->height());
  u.btSupprimeDossier->move(u.cbDossiers->x() + u.cbDossiers->width() + 8, u.btSupprimeDossier->y());
  u.btMenuSupprimeDossier->move(u.btSupprimeDossier->x() + 25, u.btMenuSupprimeDossier->y());
}

void TfmMainLV::spVertMoved()
{
  Ui::TfmMainLV& u = *ui_;
  if (PanneauGaucheReplie()) {
    u.pnGauche->FixeTaille(nLargPanneauReplie);
    return;
  }
  const int w = LargeurGauche();
  u.tvReps->resize(qMax(0, w - 23), u.tvReps->height());
  u.cbHistoReps->resize(qMax(0, u.tvReps->width() - 24), u.cbHistoReps->height());
  u.btSupprHisto->move(u.cbHistoReps->width() + 13, u.btSupprHisto->y());
  u.btOptions->resize(qMax(0, u.tvReps->width() - 144), u.btOptions->height());
  u.BV2->resize(u.tvReps->width(), u.BV2->height());
  u.btQuitter->resize(u.tvReps->width(), u.btQuitter->height());
  FormResize();
  // The width the panel comes back to after a collapse.
  u.pnGauche->Set_LargHautRef(w);
}

void TfmMainLV::pnGauche_OnCollapsedExpanded() { FormResize(); }

void TfmMainLV::closeEvent(QCloseEvent* e)
{
  // Asked before the first activation has run (the window just mapped, its
  // exposure not yet handled), the close waits for it and for its reading,
  // which the window shows, as the design's activation came before any
  // close could: the start folder read and then closed, not read in a
  // window already gone.
  // Put off like one asked during a reading, so that another asked during
  // the activation's reading is the same one, asked once.
  if (lActivationPrevue_ && !lActivationPassee_) {
    e->ignore();
    lFermetureApresActivation_ = true;
    lFermetureDifferee_ = true;
    return;
  }
  // Asked in the middle of a reading (by the window manager: the user's
  // clicks are not taken then), the close waits until the reading is over
  // and is then asked as any other, the quit question included.
  if (TravailLongEnCours()) {
    e->ignore();
    if (!lFermetureDifferee_) {
      lFermetureDifferee_ = true;
      ApresTravailLong(this, [this] {
        lFermetureDifferee_ = false;
        close();
      });
    }
    return;
  }
  // One is put off already and about to be asked: this is the same close.
  if (lFermetureDifferee_) {
    e->ignore();
    return;
  }
  if (FormCloseQuery())
    e->accept();
  else
    e->ignore();
}

bool TfmMainLV::FormCloseQuery()
{
  if (!lMsgConfQuitAppli)
    return true;
  return BoitesMessage().Question(this, QStringLiteral("Quitter \"%1\" ?").arg(QLatin1String(kNomProduit)));
}

// ---------------------------------------------------------------------------
// Hand-over and exploring.

void TfmMainLV::AmeneAuPremierPlan()
{
  if (isMinimized())
    setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  // The windows open modally over this one (the full-screen viewer, a
  // dialog and a message over it) come to the front with it, each over the
  // one it was opened from, and the last keeps the keys: raised alone, this
  // window would hide the one it waits for, and take no click or key.
  std::vector<QWidget*> modales;
  for (QWidget* w = QApplication::activeModalWidget(); w && w != this;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    modales.push_back(w);
  raise();
  for (auto it = modales.rbegin(); it != modales.rend(); ++it)
    (*it)->raise();
  (modales.empty() ? static_cast<QWidget*>(this) : modales.front())->activateWindow();
}

void TfmMainLV::WMExploreRep(const QString& cChemin)
{
  // Tabs are matched by their path as written: one folder handed in two
  // spellings must not get two tabs.
  const QString cRep = CheminCanonique(cChemin);
  if (!CheminDossierRecevable(cRep))
    return;
  ExploreRep(true, cRep);
}

QString TfmMainLV::SuffixeNouvOngl() const
{
  static const char* const kSuffixes[2] = {"", " dans un nouvel onglet"};
  return QLatin1String(kSuffixes[ui_->cbExplDsNouvOngl->isChecked() ? 1 : 0]);
}

void TfmMainLV::cbExplDsNouvOnglClick()
{
  ui_->btExploreNoeudCourant->setToolTip(QStringLiteral("Explorer le dossier courant") + SuffixeNouvOngl());
}

void TfmMainLV::btExplorerClick() { ExploreRep(ui_->cbExplDsNouvOngl->isChecked(), RepCourantArbre()); }

void TfmMainLV::btQuitterClick() { close(); }

void TfmMainLV::cbDossiersChange()
{
  const int i = ui_->cbDossiers->currentIndex();
  if (i >= 0 && i < ui_->pcGrilles->count()) {
    const QSignalBlocker bloque(ui_->pcGrilles);
    ui_->pcGrilles->setCurrentIndex(i);
  }
  MajOngletCourant();
}

void TfmMainLV::pcGrillesChange()
{
  ui_->cbDossiers->setCurrentIndex(ui_->pcGrilles->currentIndex());
  MajOngletCourant();
}

// ---------------------------------------------------------------------------
// The folder tree.

QString TfmMainLV::RepCourantArbre() const { return ui_->tvReps->GetRepCourant(); }

void TfmMainLV::SelectionneDansArbre(const QString& cRep)
{
  try {
    ui_->tvReps->SetRepCourant(cRep);
  } catch (const ECheminNonTrouve& e) {
    BoitesMessage().Erreur(this, e.Message());
  }
}

void TfmMainLV::tvRepsDblClick()
{
  if (lDblClickTVRepsExplore)
    ExploreRep(ui_->cbExplDsNouvOngl->isChecked(), RepCourantArbre());
}

int TfmMainLV::LargeurGauche() const
{
  // The width fixed for the panel: its geometry follows only when the
  // window's layout next runs.
  return ui_->pnGauche->minimumWidth();
}

bool TfmMainLV::PanneauGaucheReplie() const { return ui_->pnGauche->_PanelState() == psCollapsed; }

} // namespace lv
