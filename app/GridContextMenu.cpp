// The grid's context menu: on a right click on a folder's name or an image,
// exploring that folder, showing it in the file manager, a bookmark on it,
// going to a sibling, and for an image the ways of opening it. The menu is
// prepared for the clicked cell each time it opens.
#include "app/MainLV_fm.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>

#include "app/MenuTexts.h"
#include "platform/files/FileSystem.h"
#include "platform/desktop/Launcher.h"
#include "ui_MainLV_fm.h"

namespace lv {

namespace {

// The siblings' entries of one column of the design's menu.
constexpr int kFreresParColonne = 20;

// The folder of the last right click: the folder itself, or the image's.
QString DossierPopup(const QString& cNomPopup)
{
  if (cNomPopup.endsWith(QLatin1Char('/')))
    return cNomPopup;
  return cNomPopup.left(cNomPopup.lastIndexOf(QLatin1Char('/')) + 1);
}

QString EntreGuillemets(const QString& cNom) { return QLatin1Char('"') + NomPourMenu(cNom) + QLatin1Char('"'); }

} // namespace

void TfmMainLV::CreeMenuGrille()
{
  pmGR = new QMenu(this);
  pmGR->setObjectName(QStringLiteral("pmGR"));
  auto entree = [this](const char* cNom, const QString& cTexte) {
    QAction* a = pmGR->addAction(cTexte);
    a->setObjectName(QLatin1String(cNom));
    return a;
  };
  auto separateur = [this](const char* cNom) {
    QAction* a = pmGR->addSeparator();
    a->setObjectName(QLatin1String(cNom));
    return a;
  };
  miExploreDossier = entree("miExploreDossier", QString());
  miExploreWinDossier = entree("miExploreWinDossier", QString());
  miSep1 = separateur("miSep1");
  miSigAjt = new QMenu(pmGR);
  miSigAjt->setObjectName(QStringLiteral("miSigAjt"));
  pmGR->addMenu(miSigAjt);
  miAtteindre = new QMenu(pmGR);
  miAtteindre->setObjectName(QStringLiteral("miAtteindre"));
  // Until the first opening fills it, the submenu holds a placeholder.
  miAtteindre->addAction(QStringLiteral("miAttBidon"))->setObjectName(QStringLiteral("miAttBidon"));
  pmGR->addMenu(miAtteindre);
  miSep2 = separateur("miSep2");
  miOuvAvecAppliAssoc = entree("miOuvAvecAppliAssoc", QString());
  miOuvAvecAppliChoisie = entree("miOuvAvecAppliChoisie", QString());
  miOuvPleinEcran = entree("miOuvPleinEcran", QStringLiteral("Ouvrir en &plein écran"));
  miSep3 = separateur("miSep3");
  miOuvAvec = entree("miOuvAvec", QStringLiteral("Ouvrir a&vec..."));

  connect(pmGR, &QMenu::aboutToShow, this, &TfmMainLV::pmGRPopup);
  connect(miExploreDossier, &QAction::triggered, this, &TfmMainLV::miExploreDossierClick);
  connect(miExploreWinDossier, &QAction::triggered, this, &TfmMainLV::miExploreWinDossierClick);
  connect(miOuvAvecAppliAssoc, &QAction::triggered, this, [this] { miOuvAvecAppliClick(miOuvAvecAppliAssoc); });
  connect(miOuvAvecAppliChoisie, &QAction::triggered, this, [this] { miOuvAvecAppliClick(miOuvAvecAppliChoisie); });
  connect(miOuvPleinEcran, &QAction::triggered, this, &TfmMainLV::miOuvPleinEcranClick);
  connect(miOuvAvec, &QAction::triggered, this, &TfmMainLV::miOuvAvecClick);
  CreeMenuSigAjt();
}

void TfmMainLV::Grille_OnMouseDown(TFolderImageGrid* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X,
    int Y)
{
  if (Button != Qt::RightButton || !Sender)
    return;
  int c = 0, r = 0;
  if (Sender->CellFromXY(X, Y, c, r) != cpDataCell)
    return;
  const bool lRep = Sender->EstCelluleRep(false, c, r);
  const bool lImg = !lRep && Sender->EstCelluleImg(false, c, r);
  if (!lRep && !lImg)
    return;
  if (!Sender->IsCurrentCell(c, r)) {
    // The move is reported to this window, which brings the panel up to
    // date; the menu is only for the cell that did become current.
    QPointer<TFolderImageGrid> grille(Sender);
    Sender->MoveCurrentCell(c, r);
    if (!grille || !Sender->IsCurrentCell(c, r))
      return;
  }

  for (QAction* a : {miSep2, miOuvAvecAppliAssoc, miOuvAvecAppliChoisie, miOuvPleinEcran, miSep3, miOuvAvec})
    a->setVisible(lImg);
  cNomPopup = lRep ? Sender->NomRep(false, c, r) : Sender->NomImg(false, c, r);
  const QString cDossier = DossierPopup(cNomPopup);

  // Row 1 is the tab's own root folder.
  miExploreDossier->setVisible(r > 1);
  if (r > 1)
    miExploreDossier->setText(QStringLiteral("&Explorer le dossier ") + EntreGuillemets(cDossier) + SuffixeNouvOngl());
  miExploreWinDossier->setEnabled(EstDossier(cDossier));
  miExploreWinDossier->setText(QStringLiteral("Explorer sous &windows le dossier ") + EntreGuillemets(cDossier));
  miAtteindre->setTitle(QStringLiteral("A&tteindre l") + (lImg ? QStringLiteral("'image") : QStringLiteral("e dossier")));

  // The bold entry is what a double-click on the image does.
  pmGR->setDefaultAction(nullptr);
  if (lImg) {
    // The associated application by the name its desktop entry gives it:
    // its program may be only the launcher that starts it ("env",
    // "flatpak").
    PrepareMenuOuvAvecAppli(miOuvAvecAppliAssoc, AppliAssociee(cNomPopup), Lanceur().NomAppliAssociee(cNomPopup),
                            QStringLiteral("Ouvrir avec l'application a&ssociée : "), nOuvrImgAppliAssociee);
    PrepareMenuOuvAvecAppli(miOuvAvecAppliChoisie, cValOIAppliChoisie, {},
                            QStringLiteral("&Ouvrir avec l'application "), nOuvrImgAppliChoisie);
    if (nValOuvrImg == nOuvrImgPleinEcran)
      pmGR->setDefaultAction(miOuvPleinEcran);
  }

  // Not waited for: the choice comes back through the entries' handlers,
  // once the grid's own mouse handling is over.
  pmGR->popup(Sender->viewport()->mapToGlobal(QPoint(X, Y)));
}

void TfmMainLV::PrepareMenuOuvAvecAppli(QAction* mi, const QString& cAppli, const QString& cNomAppli,
                                        const QString& cTexte, int32_t nValeur)
{
  const bool lAff = !cAppli.isEmpty() && EstFichier(cAppli);
  mi->setVisible(lAff);
  if (!lAff)
    return;
  if (nValeur == nValOuvrImg)
    pmGR->setDefaultAction(mi);
  mi->setText(cTexte + EntreGuillemets(cNomAppli.isEmpty() ? DernierNomRep(cAppli, QLatin1Char('/')) : cNomAppli));
}

void TfmMainLV::pmGRPopup()
{
  // The entries of the previous opening (the placeholder at the first) go.
  const QList<QAction*> anciennes = miAtteindre->actions();
  for (QAction* a : anciennes) {
    miAtteindre->removeAction(a);
    delete a;
  }
  qDeleteAll(miAtteindre->findChildren<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly));

  // In the list's order, 20 entries to a column in the design: a Qt menu
  // has no column breaks, so a separator stands where each new column
  // would start, as in the bookmark menus. Qt itself wraps a menu taller
  // than the screen into further columns at the screen's height.
  QStringList lst;
  int c = 0, r = 0;
  const TFolderImageGrid* g = GrilleCourante();
  const int nCourant = g ? g->ListeFreres(true, lst, 0, c, r) : -1;
  if (nCourant != -1) {
    auto* groupe = new QActionGroup(miAtteindre);
    for (int i = 0; i < lst.size(); ++i) {
      if (i > 0 && i % kFreresParColonne == 0)
        miAtteindre->addSeparator();
      QAction* a = miAtteindre->addAction(NomPourMenu(lst[i]));
      a->setData(i);
      a->setCheckable(true);
      a->setChecked(i == nCourant);
      groupe->addAction(a);
      connect(a, &QAction::triggered, this, [this, a] { miAtteindreItemClick(a); });
    }
  }
  miAtteindre->setEnabled(nCourant != -1);
}

void TfmMainLV::miAtteindreItemClick(QAction* Sender)
{
  TFolderImageGrid* g = GrilleCourante();
  if (!g || !Sender)
    return;
  QStringList lst;
  int c = 0, r = 0;
  if (g->ListeFreres(false, lst, Sender->data().toInt(), c, r) != -1)
    g->MoveCurrentCell(c, r);
}

void TfmMainLV::miExploreDossierClick()
{
  ExploreRep(ui_->cbExplDsNouvOngl->isChecked(), DossierPopup(cNomPopup));
}

void TfmMainLV::miExploreWinDossierClick()
{
  // Whatever the file manager makes of it is not examined.
  Lanceur().MontreDossier(DossierPopup(cNomPopup));
}

void TfmMainLV::miOuvAvecAppliClick(QAction* Sender)
{
  // The associated application is started as the desktop starts it (its
  // own command line), as a double-click does; the chosen one with the
  // image as its one argument.
  if (Sender == miOuvAvecAppliAssoc)
    LanceAppliAssociee(cNomPopup);
  else
    LanceAppli(cValOIAppliChoisie, cNomPopup);
}

void TfmMainLV::miOuvPleinEcranClick()
{
  // Every kind of image is listed here, whatever the options say for a
  // double-click.
  OuvrePleinEcran(GrilleCourante(), true);
}

void TfmMainLV::miOuvAvecClick() { Lanceur().OuvreAvec(cNomPopup); }

} // namespace lv
