#pragma once
// The tree of drives and folders of the main window's left panel. Its root
// level holds, when asked for, the shell folders "Bureau" and "Mes Documents",
// then "/" and every user-visible mounted volume. Folders are read from disk
// only when a node is first expanded, refreshed or walked through by
// SetRepCourant; until then a node that has sub-folders carries one
// placeholder child "*" that only makes it expandable.
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/files/Volumes.h"

class QAction;
class QMenu;

namespace lv {

// Raised by SetRepCourant for a folder that does not exist. Callers catch it
// and show Message(); it never leaves an event handler.
class ECheminNonTrouve : public std::runtime_error {
public:
  ECheminNonTrouve();
  QString Message() const;
};

// What every node but a placeholder carries.
struct TInfoNoeud {
  bool lLu = false;  // the node's sub-folders have been read
  QString cChemin;   // full folder path, ending with '/'
};

// The two shell folders; an empty text leaves its node out.
struct TDossiersShell {
  QString cBureau;
  QString cMesDocuments;
};

class TFolderTreeView : public QTreeWidget {
  Q_OBJECT
  Q_PROPERTY(bool _ShowShellNodes READ _ShowShellNodes WRITE Set_ShowShellNodes)

public:
  // Indexes of the node pictures.
  enum { imBureau, imMesDocuments, imAmovible, imFixe, imOptique, imReseau, imRam, imDossierFerme, imDossierOuvert,
         nbImages };

  explicit TFolderTreeView(QWidget* parent = nullptr);
  ~TFolderTreeView() override;

  bool _ShowShellNodes() const { return m_ShowShellNodes; }
  void Set_ShowShellNodes(bool lValeur) { m_ShowShellNodes = lValeur; }

  // Fills the root level; called once, after _ShowShellNodes has its value.
  void Initialise();

  // The selected node's path; empty when nothing or a placeholder is selected.
  QString GetRepCourant() const;
  QString GetCheminNoeud(const QTreeWidgetItem* noeud) const;
  // Selects the node of the folder cRep, reading the tree down to it; the
  // deepest node found is selected when a part of the path has no node.
  // Throws ECheminNonTrouve when the folder does not exist.
  void SetRepCourant(const QString& cRep);
  // (Re)reads a node's sub-folders.
  void LitSousReps(QTreeWidgetItem* noeud);
  // Re-reads the selected node (and a drive's caption).
  void RafraichitNoeud();
  // Reads the node's sub-folders when they are not read yet.
  bool CanExpand(QTreeWidgetItem* noeud);

  // The node's data; nullptr for a placeholder or no node.
  TInfoNoeud* InfoNoeud(const QTreeWidgetItem* noeud) const;
  QTreeWidgetItem* ndBureau() const { return m_ndBureau; }
  QTreeWidgetItem* ndMesDocuments() const { return m_ndMesDocuments; }
  QMenu* pmMenu() const { return m_pmMenu; }
  QAction* miRafraichir() const { return m_miRafraichir; }
  const QList<QPixmap>& ilImages() const { return m_ilImages; }

  // Caption of a drive node: its mount point in parentheses, then the
  // volume's serial number and label when it has them.
  static QString LibelleLecteur(const QString& cPointMontage, const TVolume* volume);

  // Where the volumes and the shell folders come from (the system's by
  // default); tests give their own before Initialise.
  void DefinitSourceVolumes(std::function<QList<TVolume>()> source);
  void DefinitSourceDossiersShell(std::function<TDossiersShell()> source);
  // The user's desktop and documents folders, each only when it exists and
  // is neither "/" nor the home folder.
  static TDossiersShell DossiersShellSysteme();

  // Runs the context menu's opening step: enables miRafraichir for a selected
  // node with data.
  void PopupMenuPopup();
  // Updates the path hint for the mouse at pos (viewport coordinates).
  void MajBulle(const QPoint& pos);

protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

private:
  void ChargeImages();
  void LitLecteurs();
  void AjouteNoeudsShell();
  QTreeWidgetItem* AjouteNoeud(QTreeWidgetItem* parent, const QString& cLibelle, int nImage, const QString& cChemin);
  void AjoutePlaceholder(QTreeWidgetItem* noeud);
  static bool ASousReps(const QString& cDossier);
  QTreeWidgetItem* IndexFils(QTreeWidgetItem* noeud, const QString& cChemin);
  QIcon Icone(int nImage, int nImageSel) const;

  bool m_ShowShellNodes = false;
  QTreeWidgetItem* m_ndBureau = nullptr;
  QTreeWidgetItem* m_ndMesDocuments = nullptr;
  QList<QPixmap> m_ilImages;
  QMenu* m_pmMenu = nullptr;
  QAction* m_miRafraichir = nullptr;
  std::function<QList<TVolume>()> m_sourceVolumes;
  std::function<TDossiersShell()> m_sourceShell;
};

} // namespace lv
