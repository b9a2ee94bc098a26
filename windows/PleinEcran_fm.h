#pragma once
// The full-screen viewer: the images of one folder one at a time over the
// whole screen the main window is on, with eight zoom steps, panning by
// keys, wheel and mouse, a position overview and a thumbnail chooser. The
// main window creates it with itself as owner, hands it the folder's images
// through Ouvre, shows it modally and frees it (MontrePleinEcran does all
// four); the viewer hands nothing back and changes nothing of the grid.
//
// Positions and sizes of the picture are in screen pixels (device pixels):
// at 100 % one pixel of the picture is one pixel of the screen.
#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "grid/ImageLists.h"
#include "platform/appearance/Colours.h"
#include "platform/jpeg/LargeImages.h"
#include "platform/jpeg/Picture.h"
#include "platform/widgets/ScreenCursors.h"
#include "platform/widgets/TsGrid.h"
#include "windows/ViewerSteps.h"

namespace Ui {
class TfmPleinEcran;
}

namespace lv {

class TChargeurPleinEcran;
class TFolderImageGrid;
struct TImageLue;
struct TImagePleinEcran;

// What the viewer reads of the main window's options; the main window
// fills it from its own fields of the same names.
struct TOptionsPleinEcran {
  // The background, also of the placeholder of an unreadable picture.
  TColor nOIOuvPleinEcranCoulFond = 0x555555;
  // Raw, TIFF and Photoshop files: 0 their large embedded picture, any
  // other value their small one.
  int32_t nOIOuvPleinEcranAffImgRAW = 0;
};

// The keys the wheel (entries 0 and 1) and the navigation buttons (entry
// 2 + the button's tag, with Ctrl) send.
inline constexpr std::array<int, 7> TouchesPleinEcran = {
    Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_End, Qt::Key_Return};

class TfmPleinEcran : public QDialog {
  Q_OBJECT
public:
  // The window covers the screen its owner is on. With cPremiere, the
  // reading of that picture (Ouvre's image to show first) starts before
  // anything of the window is made.
  explicit TfmPleinEcran(QWidget* owner, const TOptionsPleinEcran& options = {}, const QString& cPremiere = {});
  ~TfmPleinEcran() override;

  // Called once, after creation and before the modal show: the grid that
  // listed the images (its thumbnail size; not owned), their full paths and
  // their thumbnails (entry k for image k; copied, the thumbnails shared)
  // and the image to show first.
  void Ouvre(TFolderImageGrid* grGrille, const QStringList& lstNoms, const std::vector<TEnrPositVig>& lstPosit,
      int nIndex);
  void Ouvre(TFolderImageGrid* grGrille, const TListesImages& listes, int nIndex);

  Ui::TfmPleinEcran* ui() const { return ui_; }
  const TOptionsPleinEcran& Options() const { return options_; }
  // The shown picture: its source, and its step's size and corner.
  TImagePleinEcran& ImPleinEcran() const;
  // The screen in screen pixels.
  QSize Ecran() const;
  // A picture asked for is still being read (or decoded whole behind its
  // first look).
  bool ChargementEnCours() const;
  // The reading of the pictures, as far as it went.
  const TChargeurPleinEcran& Chargeur() const { return *chargeur_; }
  // Waits at most nMs ms, the window's thread taking nothing else meanwhile,
  // for the picture asked for to be shown (its first look or the whole);
  // false when the time ran out first.
  bool AttendPremiereImage(int nMs);
  // The window made, and its pixels had, before it is shown (while its
  // first picture is read).
  void PrepareFenetre();

  // --- Loading and zoom steps -------------------------------------------
  // Shows the image at nIndCour: it is read and decoded away from the
  // window, the last one asked for winning; the rest of the loading runs
  // when its picture arrives.
  void ChargeImg();
  void CalculeTailles();
  void AjusteTailleCour();
  const TEnrTaille& TailleCour() const;
  void AppliqueTaille();
  void AfficheImgTaille();
  void MajHint();
  void cbTailleChange();
  void cbTailleClick();

  // --- Keys, wheel and mouse --------------------------------------------
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  // One turn of the wheel (a negative delta toward the user) at a point of
  // the screen.
  void WMMouseWheel(int nDelta, Qt::KeyboardModifiers Shift, const QPoint& posGlobale);
  void btNavigClick(int nTag);
  void btQuitterClick();
  void imPleinEcranMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void imPleinEcranMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
  void imPleinEcranMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void sbPleinEcranMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void sbPleinEcranMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

  // --- Overview and chooser ---------------------------------------------
  void AfficheImgPosit(bool lZone);
  void DessineZonePosit();
  void btAffCacIMPositClick();
  void imPositClick(int X, int Y);
  void imPositMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void btChoixVigClick();
  void FermeChoixVig();
  void grChoixVigPaintCell(QPainter& Canvas, int DataCol, int DataRow, const TtsRect& ARect, bool& Cancel);
  void grChoixVigClickCell(int DataColDown, int DataRowDown, TtsClickPosition DownPos);
  void grChoixVigMouseMove(int X, int Y);

  // Fields, as the window keeps them.
  TTailles lstTailles;
  QStringList lstNoms;
  std::vector<TEnrPositVig> lstPosit;
  int nIndRef = 0;
  int nIndCour = 0;
  int nIndDern = 0;
  int nIndTailleAnc = kDerniereTaille;
  TFolderImageGrid* grGrille = nullptr;
  TImage imPleineTaille;
  std::shared_ptr<TImage> imVigCour;
  bool lGlisse = false;
  int nAncreX = 0;
  int nAncreY = 0;
  int nDernDX = 0;
  int nDernDY = 0;

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void FormCreate();
  void FormActivate();
  void AucunControleActif();
  void ImageChargee(TImageLue& r);
  // The whole picture behind the first look shown: the view stays as it is.
  void ImageEntiereArrivee(TImageLue& r);
  // A change of the view of a first look waits here for the whole picture,
  // so that it is drawn from that picture's own pixels.
  void AttendImageEntiere();
  // The current step exceeds the screen.
  bool Depasse() const;
  void AppliqueEtatPosit();
  void ChangeTaille(int nIndex);
  // An edge, corner or centre key: the new corner's axes that exceed the
  // screen are set.
  void FixePosit(std::optional<int> nLeft, std::optional<int> nTop);
  void PanoramiqueFleche(int dx, int dy);
  void FinGlisse();
  void DimensionneChoix();
  void EcranChange();
  int NbColChoix() const;

  // First, so that it ends last: the pictures' buffers are kept for the
  // next ones while the window lives.
  TReserveImages reserve_;
  Ui::TfmPleinEcran* ui_;
  TOptionsPleinEcran options_;
  std::unique_ptr<TChargeurPleinEcran> chargeur_;
  std::optional<TCurseurEcran> sablier_;
  std::optional<TCurseurEcran> curseurGlisse_;
  QSize ecranCalcule_;
  int nCumulMolette_ = 0;
  bool lOuvert_ = false;
};

// The viewer as the opening of images shows it: created with proprietaire
// as owner, filled by Ouvre with the lists and the index (0 <= nIndex <
// the number of images), shown modally over the whole screen and freed
// when it closes.
void MontrePleinEcran(QWidget* proprietaire, TFolderImageGrid* grGrille, const TListesImages& listes, int nIndex,
    const TOptionsPleinEcran& options);

// The same up to the modal show: the viewer made and filled, its first
// picture read from the start, before the window is made, and shown in it
// (so that its first paint shows the picture) unless that takes longer than
// kAttentePremiereImage ms, in the full-screen state.
std::unique_ptr<TfmPleinEcran> PreparePleinEcran(QWidget* proprietaire, TFolderImageGrid* grGrille,
    const TListesImages& listes, int nIndex, const TOptionsPleinEcran& options);
inline constexpr int kAttentePremiereImage = 1000;

} // namespace lv
