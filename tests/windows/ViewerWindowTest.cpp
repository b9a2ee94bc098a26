// The full-screen viewer on pictures made in the test: loading and its
// failures, the zoom steps in the window, the keys, wheel and mouse, the
// overview and the chooser, closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <sys/resource.h>

#include "JpegFixtures.h"
#include "LoaderFiles.h"
#include "ViewerFixture.h"
#include "components/MarkupHint.h"
#include "windows/ViewerLoader.h"

namespace lv {
namespace {

using test::TVisionneuse;

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

void Molette(QWidget* w, QPoint p, int nDelta, Qt::KeyboardModifiers m = Qt::NoModifier)
{
  QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, nDelta), Qt::NoButton, m, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

void Souris(QWidget* w, QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons etat)
{
  QMouseEvent e(t, p, w->mapToGlobal(p), b, etat, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Three small pictures, told apart by their sizes.
struct TTroisPetites : TVisionneuse {
  TTroisPetites()
  {
    AjouteJPEG("a.jpg", 300, 200, Qt::red);
    AjouteJPEG("b.JPG", 310, 200, Qt::green);
    AjouteJPEG("c.jpeg", 320, 200, Qt::blue);
  }
};

TEST(PleinEcran, ToucheEtBoutonsDeNavigationAuxBouts)
{
  TTroisPetites v;
  TfmPleinEcran& fm = v.Ouvre(1);
  EXPECT_EQ(fm.imPleineTaille.Width(), 310);
  struct {
    int nTouche;
    int nDepart, nAttendu;
  } const cas[] = {
      {Qt::Key_Left, 0, 2}, {Qt::Key_Right, 2, 0}, {Qt::Key_Right, 0, 1}, {Qt::Key_Home, 2, 0},
      {Qt::Key_End, 0, 2}, {Qt::Key_Return, 2, 1}, {Qt::Key_Enter, 0, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nTouche);
    if (fm.nIndCour != c.nDepart) {
      fm.nIndCour = c.nDepart;
      fm.ChargeImg();
      v.Attend();
    }
    fm.FormKeyDown(c.nTouche, kCtrl);
    v.Attend();
    EXPECT_EQ(fm.nIndCour, c.nAttendu);
    EXPECT_EQ(fm.imPleineTaille.Width(), 300 + 10 * c.nAttendu);
  }
  // The last image and Ctrl+End, the first and Ctrl+Home: nothing is read.
  fm.FormKeyDown(Qt::Key_End, kCtrl);
  v.Attend();
  fm.FormKeyDown(Qt::Key_End, kCtrl);
  EXPECT_FALSE(fm.ChargementEnCours());
  // The buttons send the same keys with Ctrl.
  const std::pair<QToolButton*, int> boutons[] = {{v.u().btNavigPrem, 0}, {v.u().btNavigPrec, 2},
      {v.u().btNavigSuiv, 0}, {v.u().btNavigDern, 2}, {v.u().btNavigImgRef, 1}};
  for (const auto& [bt, nAttendu] : boutons) {
    bt->click();
    v.Attend();
    EXPECT_EQ(fm.nIndCour, nAttendu) << bt->objectName().toStdString();
  }
  // The hint counts and names the image, with its size and step.
  EXPECT_EQ(fm.toolTip(), QStringLiteral("[2/3] <SG>%1</SG/>\r(310x200) - 100 %").arg(v.listes.lstNoms[1]));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A file name holding a line break (LF, CR LF, a lone CR) or what looks
// like the end of a tag: the hint shows the count and the whole path in
// bold on its first line, the break as a blank, the size and step on the
// second, and never a tag of its mark-up; so does the chooser button's.
TEST(PleinEcran, LeHintMontreUnNomASautDeLigneSurSaLigne)
{
  struct TCas {
    const char* cNom;
    const char* cMontre;
  };
  const TCas cas[] = {
      {"deux\nlignes.jpg", "deux lignes.jpg"},
      {"cr\r\nlf.jpg", "cr lf.jpg"},
      {"seul\rcr.jpg", "seul cr.jpg"},
      {"a</b/>.jpg", "a</b/>.jpg"},
  };
  // In a folder whose name holds one too.
  TVisionneuse v;
  for (const TCas& c : cas)
    v.AjouteJPEG(QStringLiteral("sous\ndossier/") + QString::fromLatin1(c.cNom), 300, 200, Qt::green);
  TfmPleinEcran& fm = v.Ouvre(0);
  const QString cDossier = v.dossier.Chemin() + QStringLiteral("sous dossier/");
  TMarkupHint hint;
  QString cBouton = v.u().btChoixVig->toolTip();
  hint.TraiteTexte(false, cBouton, QRect(0, 0, 2000, 2000));
  EXPECT_EQ(cBouton, QStringLiteral("Choisir une autre image dans ") + cDossier);
  for (int n = 0; n < int(std::size(cas)); ++n) {
    SCOPED_TRACE(cas[n].cMontre);
    if (fm.nIndCour != n) {
      fm.nIndCour = n;
      fm.ChargeImg();
      v.Attend();
    }
    QString cMontre = fm.toolTip();
    ASSERT_TRUE(cMontre.contains(QStringLiteral("<SG>")));
    hint.TraiteTexte(false, cMontre, QRect(0, 0, 2000, 2000));
    cMontre.remove(QChar(0x2060));
    EXPECT_EQ(cMontre, QStringLiteral("[%1/4] %2%3\r(300x200) - 100 %")
                           .arg(n + 1)
                           .arg(cDossier, QString::fromLatin1(cas[n].cMontre)));
  }
}

TEST(PleinEcran, ImageIllisibleDonneLeRemplacantEtLesTouchesMarchent)
{
  TVisionneuse v;
  v.AjouteJPEG("bonne.jpg", 400, 300, Qt::yellow);
  QByteArray abimee = test::JpegUni(640, 480, Qt::cyan);
  abimee.truncate(40);
  v.AjouteFichier("abimee.jpg", abimee);
  v.AjouteFichier("texte.jpg", QByteArray("pas une image"));
  const QString absent = v.dossier.Chemin() + QStringLiteral("disparue.jpg");
  v.listes.lstNoms << absent;
  v.listes.lstPosit.push_back(v.listes.lstPosit.back());
  v.AjouteFichier("brut.NEF", QByteArray(2000, '\x11'));
  TfmPleinEcran& fm = v.Ouvre(0);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    fm.FormKeyDown(Qt::Key_Right, kCtrl);
    v.Attend();
    ASSERT_EQ(fm.nIndCour, n);
    // The 200 x 200 placeholder in the background colour, at 100 % only,
    // without overview.
    EXPECT_EQ(v.im().source.size(), QSize(200, 200));
    EXPECT_EQ(v.im().source.pixelColor(0, 0), QColor(0x55, 0x55, 0x55));
    for (int i = 0; i < kDerniereTaille; ++i)
      EXPECT_FALSE(fm.lstTailles[size_t(i)].lDispo);
    EXPECT_FALSE(v.u().btAffCacIMPosit->isEnabled());
    EXPECT_FALSE(v.u().pnImgPosit->isVisibleTo(&fm));
    EXPECT_TRUE(fm.toolTip().startsWith(QStringLiteral("[%1/5] ").arg(n + 1)));
  }
  fm.FormKeyDown(Qt::Key_Right, kCtrl);
  v.Attend();
  EXPECT_EQ(fm.nIndCour, 0);
  EXPECT_EQ(v.im().source.size(), QSize(400, 300));
}

TEST(PleinEcran, JPEGEntierSansRotationEtApercusIncluSelonLOption)
{
  TVisionneuse v;
  // A JPEG with an EXIF thumbnail and an orientation of a quarter turn:
  // the whole picture, as it is stored.
  test::TTiff t(true);
  t.PoseIFD0(t.AjouteIFD({test::Court(0x0112, 6)}));
  v.AjouteFichier("tourne.jpg", test::JpegAvecApp1(test::FichierJPEG(true), test::BlocExif(t.Structure())));
  v.AjouteFichier("brut.CR2", test::FichierCR2());
  for (const int nOption : {0, 1}) {
    SCOPED_TRACE(nOption);
    auto fm = std::make_unique<TfmPleinEcran>(nullptr, TOptionsPleinEcran{0x202020, nOption});
    fm->resize(1024, 768);
    fm->Ouvre(&v.grille, v.listes, 0);
    test::AttendsQue([&fm] { return !fm->ChargementEnCours(); });
    EXPECT_EQ(fm->ImPleinEcran().source.size(), QSize(64, 48));
    EXPECT_TRUE(test::Proche(fm->ImPleinEcran().source.pixelColor(32, 24), test::kRouge));
    // The raw file's large preview, or its thumbnail.
    fm->FormKeyDown(Qt::Key_Right, kCtrl);
    test::AttendsQue([&fm] { return !fm->ChargementEnCours(); });
    const QImage& src = fm->ImPleinEcran().source;
    EXPECT_EQ(src.size(), nOption == 0 ? QSize(48, 32) : QSize(16, 12));
    EXPECT_TRUE(test::Proche(src.pixelColor(src.width() / 2, src.height() / 2),
                             nOption == 0 ? test::kCyan : test::kVert));
  }
}

TEST(PleinEcran, MemoireRefuseeDonneLeRemplacant)
{
  TVisionneuse v;
  // A header of 9000 x 9000: 324 MB of pixels that the address space
  // limit below will not give (with coded data enough for so many blocks,
  // so that the memory is what fails).
  v.AjouteFichier("enorme.jpg",
                  test::AvecTailleSOF(test::AvecDonneesEnPlus(test::JpegUni(64, 64, Qt::gray), 160'000), 9000, 9000));
  v.AjouteJPEG("petite.jpg", 100, 80, Qt::gray);
  TfmPleinEcran& fm = v.Ouvre(1);
  rlimit avant{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &avant), 0);
  const QByteArray statm = test::LitFichier(QStringLiteral("/proc/self/statm"));
  const rlim_t nUtilise = rlim_t(statm.split(' ').value(0).toULongLong()) * rlim_t(getpagesize());
  rlimit limite = avant;
  limite.rlim_cur = nUtilise + (200u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limite), 0);
  fm.FormKeyDown(Qt::Key_Home, kCtrl);
  v.Attend();
  setrlimit(RLIMIT_AS, &avant);
  EXPECT_EQ(v.im().source.size(), QSize(200, 200));
  EXPECT_EQ(fm.toolTip().section(QChar(13), 1), QStringLiteral("(0x0) - 100 %"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PleinEcran, LaDerniereDemandeGagneSansFileDeDecodages)
{
  TVisionneuse v;
  v.AjouteJPEG("grande.jpg", 4000, 3000, Qt::darkRed);
  for (int i = 1; i <= 4; ++i)
    v.AjouteJPEG(QStringLiteral("p%1.jpg").arg(i), 100 + i, 100, Qt::white);
  // The window: three moves on while the first picture decodes.
  TfmPleinEcran& fm = v.Ouvre(4);
  fm.FormKeyDown(Qt::Key_Home, kCtrl);
  fm.FormKeyDown(Qt::Key_Right, kCtrl);
  fm.FormKeyDown(Qt::Key_Right, kCtrl);
  fm.FormKeyDown(Qt::Key_Right, kCtrl);
  v.Attend();
  EXPECT_EQ(fm.nIndCour, 3);
  EXPECT_EQ(fm.imPleineTaille.Width(), 103);
  EXPECT_TRUE(fm.toolTip().startsWith(QStringLiteral("[4/5] ")));

  // The reader itself: of three requests made at once only the last is
  // delivered, and at most the one under way is read besides.
  std::vector<int> livrees;
  TChargeurPleinEcran c([&livrees](TImageLue& r) { livrees.push_back(r.image.width()); });
  c.Demande({v.listes.lstNoms[0], true, true, QSize(), kDerniereTaille});
  c.Demande({v.listes.lstNoms[1], true, true, QSize(), kDerniereTaille});
  c.Demande({v.listes.lstNoms[2], true, true, QSize(), kDerniereTaille});
  test::AttendsQue([&c] { return !c.EnCours(); });
  QApplication::processEvents();
  EXPECT_EQ(livrees, std::vector<int>{102});
  EXPECT_LE(c.NbLectures(), 2);
}

// Arithmetic coding may code a flat picture in far fewer bytes than Huffman
// codes need: the viewer's reader gives such pictures, a first look at 1/8
// included, with the pixels of the same coefficients Huffman-coded.
TEST(PleinEcran, LesImagesCodeesArithmetiquementSontLues)
{
  TVisionneuse v;
  const QSize ecran(480, 360);
  const struct {
    const char* nom;
    QByteArray huffman;
    bool lProgressif;
    bool lApercu;  // a first look at 1/8 before the whole picture
  } cas[] = {
      {"blanche.jpg", test::JpegUni(640, 480, Qt::white), false, false},
      {"grande.jpg", test::JpegUni(4000, 3000, QColor(90, 140, 60), test::TEspaceJPEG::RVB444, true), true, true},
  };
  ASSERT_EQ(PremierRegard(640, 480, ecran, 0).nDiviseur, 1);
  ASSERT_EQ(PremierRegard(4000, 3000, ecran, 0).nDiviseur, 8);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const QString chemin =
        v.AjouteFichier(c.nom, test::JpegReecrit(c.huffman, c.lProgressif, {}, 0, test::TCodage::Arithmetique));
    TJPEGImage reference;
    ASSERT_TRUE(reference.LoadFromData(c.huffman));
    std::vector<TImageLue> livrees;
    TChargeurPleinEcran chargeur([&livrees](TImageLue& r) { livrees.push_back(std::move(r)); });
    chargeur.Demande({chemin, true, true, ecran, 0});
    test::AttendsQue([&chargeur] { return !chargeur.EnCours(); });
    QApplication::processEvents();
    ASSERT_EQ(livrees.size(), c.lApercu ? 2u : 1u);
    const TImageLue& entiere = livrees.back();
    ASSERT_TRUE(entiere.lOK);
    EXPECT_FALSE(entiere.lApercu);
    EXPECT_TRUE(entiere.image == reference.Bitmap());
    if (c.lApercu) {
      EXPECT_TRUE(livrees[0].lApercu);
      reference.SetScale(jsEighth);
      EXPECT_TRUE(livrees[0].image == reference.Bitmap());
    }
  }
}

// A 3000 x 2000 picture over 1024 x 768: at 100 % it exceeds both ways.
struct TGrande : TVisionneuse {
  TGrande() { AjouteJPEG("grande.jpg", 3000, 2000, QColor(90, 140, 60)); }
};

TEST(PleinEcran, ToucheDeBordCoinEtCentre)
{
  TGrande v;
  TfmPleinEcran& fm = v.Ouvre(0);
  ASSERT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
  EXPECT_EQ(v.Coin(), QPoint(-988, -616));
  struct {
    int nTouche;
    QPoint attendu;
  } const cas[] = {
      {Qt::Key_Home, {0, -616}}, {Qt::Key_End, {1024 - 3000, -616}}, {Qt::Key_PageUp, {1024 - 3000, 0}},
      {Qt::Key_PageDown, {1024 - 3000, 768 - 2000}}, {Qt::Key_Insert, {0, 0}},
      {Qt::Key_Delete, {1024 - 3000, 768 - 2000}}, {Qt::Key_Return, {-988, -616}},
      {Qt::Key_Left, {-938, -616}}, {Qt::Key_Up, {-938, -566}}, {Qt::Key_Right, {-988, -566}},
      {Qt::Key_Down, {-988, -616}},
  };
  for (const auto& c : cas) {
    fm.FormKeyDown(c.nTouche, Qt::NoModifier);
    EXPECT_EQ(v.Coin(), c.attendu) << c.nTouche;
  }
  // No gap at an edge: from -20 the Left arrow stops at 0.
  v.u().sbPleinEcran->Place(-20, -616);
  fm.FormKeyDown(Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(v.Coin().x(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(PleinEcran, ImageQuiNeDepasseQuEnLargeur)
{
  TVisionneuse v;
  v.AjouteJPEG("large.jpg", 1200, 600, Qt::magenta);
  TfmPleinEcran& fm = v.Ouvre(0);
  const QPoint centre = v.Coin();
  EXPECT_EQ(centre, QPoint(-88, 84));
  fm.FormKeyDown(Qt::Key_PageUp, Qt::NoModifier);
  fm.FormKeyDown(Qt::Key_PageDown, Qt::NoModifier);
  EXPECT_EQ(v.Coin(), centre);
  fm.FormKeyDown(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(v.Coin(), QPoint(0, 84));
  fm.FormKeyDown(Qt::Key_End, Qt::NoModifier);
  EXPECT_EQ(v.Coin(), QPoint(1024 - 1200, 84));
  // A drag moves it sideways only, the hand showing meanwhile.
  ChargeCurseurMain();
  QWidget* sb = v.u().sbPleinEcran;
  Souris(sb, QEvent::MouseButtonPress, QPoint(500, 300), Qt::LeftButton, Qt::LeftButton);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
  EXPECT_EQ(QApplication::overrideCursor()->pixmap().cacheKey(), CurseurEcran(crMain).pixmap().cacheKey());
  Souris(sb, QEvent::MouseMove, QPoint(560, 200), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(v.Coin(), QPoint(1024 - 1200 + 60, 84));
  Souris(sb, QEvent::MouseButtonRelease, QPoint(560, 200), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(fm.lGlisse);
}

TEST(PleinEcran, EtapesDansLaFenetre)
{
  TGrande v;
  TfmPleinEcran& fm = v.Ouvre(0);
  // Ctrl+PgUp: fitted; Ctrl+Down from there: the next offered step, past
  // 33 % (990 x 660 would fit) to 50 %.
  fm.FormKeyDown(Qt::Key_PageUp, kCtrl);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), 0);
  EXPECT_EQ(QSize(v.im().Width, v.im().Height), QSize(1024, 683));
  EXPECT_EQ(v.Coin(), QPoint(0, 42));
  EXPECT_FALSE(v.u().btAffCacIMPosit->isEnabled());
  fm.FormKeyDown(Qt::Key_Down, kCtrl);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), 4);
  EXPECT_EQ(QSize(v.im().Width, v.im().Height), QSize(1500, 1000));
  EXPECT_TRUE(v.u().btAffCacIMPosit->isEnabled());
  EXPECT_EQ(fm.toolTip().section(QChar(13), 1), QStringLiteral("(3000x2000) - 50 %"));
  // A step not offered cannot be chosen.
  v.u().cbTaille->setCurrentIndex(1);
  fm.cbTailleChange();
  EXPECT_EQ(v.u().cbTaille->currentIndex(), 4);
  // Ctrl+PgDn: 100 %, the point under the screen's centre kept.
  const QPoint coin50 = v.Coin();
  fm.FormKeyDown(Qt::Key_PageDown, kCtrl);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
  EXPECT_EQ(v.Coin(), PositionApresZoom(2.0L, coin50, fm.lstTailles[kDerniereTaille], fm.Ecran()));
  EXPECT_NEAR(v.Coin().y(), -616, 2);
  // What the screen shows of a step is drawn from the full-size picture.
  fm.FormKeyDown(Qt::Key_Up, kCtrl);
  const QImage ecran = v.u().sbPleinEcran->grab().toImage();
  EXPECT_TRUE(test::Proche(ecran.pixelColor(500, 400), QColor(90, 140, 60)));
  // With the fit step chosen, a small picture comes at 100 %, and the
  // large one after it at 100 % too.
  fm.FormKeyDown(Qt::Key_PageUp, kCtrl);
  v.AjouteJPEG("petite.jpg", 200, 100, Qt::black);
  fm.lstNoms = v.listes.lstNoms;
  fm.lstPosit = v.listes.lstPosit;
  fm.nIndDern = 1;
  fm.FormKeyDown(Qt::Key_End, kCtrl);
  v.Attend();
  EXPECT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
  EXPECT_EQ(v.Coin(), QPoint(412, 334));
  // Ctrl+PgUp on a picture that fits does nothing.
  fm.FormKeyDown(Qt::Key_PageUp, kCtrl);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
  fm.FormKeyDown(Qt::Key_Home, kCtrl);
  v.Attend();
  EXPECT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
  EXPECT_EQ(v.Coin(), QPoint(-988, -616));
}

TEST(PleinEcran, FenetreDUneAutreTailleQueLEcranPrevu)
{
  TGrande v;
  v.AjouteJPEG("autre.jpg", 50, 50, Qt::white);
  TfmPleinEcran& fm = v.Ouvre(0);
  fm.show();
  test::AttendsQue([&fm] { return fm.windowHandle() && fm.windowHandle()->isExposed(); }, 5000);
  const int nLargChoix = v.u().pnChoixVig->width();
  // As a window manager may give it: the steps and the chooser follow.
  fm.resize(1280, 1024);
  test::AttendsQue([&fm] { return fm.Ecran() == QSize(1280, 1024); }, 5000);
  EXPECT_EQ(v.Coin(), QPoint((1280 - 3000) / 2, (1024 - 2000) / 2));
  EXPECT_DOUBLE_EQ(double(fm.lstTailles[0].rFacteur), double(1280.0L / 3000));
  EXPECT_EQ(v.u().pnChoixVig->width(), nLargChoix);
  EXPECT_EQ(v.u().grChoixVig->Cols(), 2);
  EXPECT_EQ(v.u().imPosit->Bitmap(), v.ApercuAttendu(ZonePosit(v.im().Rect(), QSize(100, 66), fm.Ecran())));
}

TEST(PleinEcran, LApercuPorteLeRectangleDeLaVueCourante)
{
  TGrande v;
  TfmPleinEcran& fm = v.Ouvre(0);
  TImageControle& ap = *v.u().imPosit;
  const QSize taille = ap.Bitmap().size();
  ASSERT_EQ(taille, QSize(100, 66));
  EXPECT_TRUE(v.u().pnImgPosit->isVisibleTo(&fm));
  const auto attendu = [&] { return v.ApercuAttendu(ZonePosit(v.im().Rect(), taille, fm.Ecran())); };
  EXPECT_EQ(ap.Bitmap(), attendu());
  // Panned, then hidden, changed between two exceeding steps and shown
  // again: the current view's rectangle only.
  fm.FormKeyDown(Qt::Key_Home, Qt::NoModifier);
  fm.FormKeyDown(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(ap.Bitmap(), attendu());
  v.u().btAffCacIMPosit->click();
  EXPECT_FALSE(v.u().pnImgPosit->isVisibleTo(&fm));
  fm.FormKeyDown(Qt::Key_Up, kCtrl);
  fm.FormKeyDown(Qt::Key_Up, kCtrl);
  v.u().btAffCacIMPosit->click();
  EXPECT_TRUE(v.u().pnImgPosit->isVisibleTo(&fm));
  EXPECT_EQ(ap.Bitmap(), attendu());
  // A click on the overview brings that point to the centre.
  fm.FormKeyDown(Qt::Key_PageDown, kCtrl);
  fm.imPositClick(50, 33);
  EXPECT_EQ(v.Coin(), PositionClicPosit(QPoint(50, 33), v.im().Rect(), taille, fm.Ecran()));
  EXPECT_EQ(ap.Bitmap(), attendu());
}

TEST(PleinEcran, ImageDeVingtMilleSurDeux)
{
  TVisionneuse v;
  v.AjouteFichier("ligne.jpg", test::JpegUni(20000, 2, Qt::darkGreen));
  v.AjouteJPEG("autre.jpg", 50, 50, Qt::white);
  // A thumbnail as thin as the picture.
  auto fine = std::make_shared<TImage>();
  QImage bm(100, 1, QImage::Format_RGB32);
  bm.fill(Qt::darkGreen);
  fine->Picture().Assign(bm);
  v.listes.lstPosit[0].imVig = fine;
  TfmPleinEcran& fm = v.Ouvre(0, QSize(1280, 1024));
  EXPECT_EQ(fm.imPleineTaille.Width(), 20000);
  EXPECT_EQ(v.u().imPosit->Bitmap().size(), QSize(100, 1));
  for (int k = 0; k < kNbTailles; ++k) {
    fm.FormKeyDown(Qt::Key_Down, kCtrl);
    EXPECT_GE(v.im().Height, 1);
    fm.FormKeyDown(Qt::Key_End, Qt::NoModifier);
    fm.imPositClick(99, 0);
  }
  v.u().btChoixVig->click();
  EXPECT_GE(v.u().grChoixVig->Cols(), 1);
  v.u().sbPleinEcran->grab();
}

TEST(PleinEcran, ChoixDesVignettes)
{
  TVisionneuse v;
  for (int i = 0; i < 20; ++i)
    v.AjouteJPEG(QStringLiteral("v%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 100 + i, 80, Qt::gray);
  TfmPleinEcran& fm = v.Ouvre(5);
  fm.show();
  test::AttendsQue([&fm] { return fm.windowHandle() && fm.windowHandle()->isExposed(); }, 5000);
  TtsGrid& g = *v.u().grChoixVig;
  EXPECT_EQ(v.u().btChoixVig->toolTip(),
            QStringLiteral("Choisir une autre image dans <SG>%1</SG/>").arg(v.dossier.Chemin()));
  EXPECT_EQ(v.u().pnChoixVig->x(), 100);
  ASSERT_FALSE(v.u().pnChoixVig->isVisible());
  v.u().btChoixVig->click();
  ASSERT_TRUE(v.u().pnChoixVig->isVisible());
  const int nCol = g.Cols();
  ASSERT_GE(nCol, 1);
  // A click on a cell shows its image and closes the chooser.
  const TtsRect r = g.CellRect(3, 1);
  Souris(g.viewport(), QEvent::MouseButtonPress, QPoint(r.Left + 5, r.Top + 5), Qt::LeftButton, Qt::LeftButton);
  Souris(g.viewport(), QEvent::MouseButtonRelease, QPoint(r.Left + 5, r.Top + 5), Qt::LeftButton, Qt::NoButton);
  v.Attend();
  EXPECT_EQ(fm.nIndCour, 2);
  EXPECT_EQ(fm.imPleineTaille.Width(), 102);
  EXPECT_FALSE(v.u().pnChoixVig->isVisible());
  // Past the last image it only closes; outside every cell nothing at all.
  v.u().btChoixVig->click();
  fm.grChoixVigClickCell(nCol, g.Rows() + 5, cpOutside);
  EXPECT_TRUE(v.u().pnChoixVig->isVisible());
  EXPECT_EQ(fm.nIndCour, 2);
  fm.grChoixVigClickCell(0, 2, cpOutside);
  EXPECT_TRUE(v.u().pnChoixVig->isVisible());
  EXPECT_EQ(fm.nIndCour, 2);
  if (20 % nCol != 0) {
    fm.grChoixVigClickCell(nCol, g.Rows(), cpDataCell);
    EXPECT_FALSE(v.u().pnChoixVig->isVisible());
    EXPECT_EQ(fm.nIndCour, 2);
  }
  // Hints: the file name, the count past the last image, nothing outside.
  v.u().btChoixVig->click();
  const TtsRect r1 = g.CellRect(1, 1);
  fm.grChoixVigMouseMove(r1.Left + 3, r1.Top + 3);
  EXPECT_EQ(g.viewport()->toolTip(), QStringLiteral("v00.jpg"));
  if (20 % nCol != 0) {
    g.SetTopRow(g.Rows());
    const TtsRect rDern = g.CellRect(nCol, g.Rows());
    fm.grChoixVigMouseMove(rDern.Left + 3, rDern.Top + 3);
    EXPECT_EQ(g.viewport()->toolTip(), QStringLiteral("20 Images"));
  }
  fm.grChoixVigMouseMove(-50, -50);
  EXPECT_EQ(g.viewport()->toolTip(), QString());
}

TEST(PleinEcran, MoletteDuChoixOuDeLImage)
{
  TVisionneuse v;
  v.AjouteJPEG("grande.jpg", 3000, 2000, Qt::darkCyan);
  for (int i = 1; i < 60; ++i)
    v.AjouteJPEG(QStringLiteral("v%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 60, 40, Qt::gray);
  TfmPleinEcran& fm = v.Ouvre(0, QSize(1024, 500));
  fm.show();
  test::AttendsQue([&fm] { return fm.windowHandle() && fm.windowHandle()->isExposed(); }, 5000);
  TtsGrid& g = *v.u().grChoixVig;
  v.u().btChoixVig->click();
  ASSERT_GT(g.Rows(), g.VisibleRowCount());
  const QPoint coin = v.Coin();
  // Over the chooser: it scrolls a line, the picture stays.
  const QPoint dansChoix = g.viewport()->rect().center();
  Molette(g.viewport(), dansChoix, -120);
  EXPECT_EQ(g.TopRow(), 2);
  Molette(g.viewport(), dansChoix, 120);
  EXPECT_EQ(g.TopRow(), 1);
  EXPECT_EQ(v.Coin(), coin);
  EXPECT_TRUE(v.u().pnChoixVig->isVisible());
  // Over the zoom list the form's wheel wins: the picture pans, by one
  // step however many notches, and the chooser closes.
  Molette(v.u().cbTaille, QPoint(5, 5), -360);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
  EXPECT_EQ(v.Coin(), coin + QPoint(0, -50));
  EXPECT_FALSE(v.u().pnChoixVig->isVisible());
  Molette(v.u().sbPleinEcran, QPoint(600, 300), 120);
  EXPECT_EQ(v.Coin(), coin);
  // A touchpad's small steps add up to one; sideways does nothing.
  Molette(v.u().sbPleinEcran, QPoint(600, 300), -60);
  EXPECT_EQ(v.Coin(), coin);
  Molette(v.u().sbPleinEcran, QPoint(600, 300), -60);
  EXPECT_EQ(v.Coin(), coin + QPoint(0, -50));
  // Ctrl with the wheel: toward the user the next larger step, away the
  // previous one.
  Molette(v.u().sbPleinEcran, QPoint(600, 300), 120, kCtrl);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), 6);
  Molette(v.u().sbPleinEcran, QPoint(600, 300), -120, kCtrl);
  EXPECT_EQ(v.u().cbTaille->currentIndex(), kDerniereTaille);
}

TEST(PleinEcran, ClicDroitFermeSurLImageMaisPasSurLesCommandes)
{
  TGrande v;
  TfmPleinEcran& fm = v.Ouvre(0);
  fm.show();
  test::AttendsQue([&fm] { return fm.windowHandle() && fm.windowHandle()->isExposed(); }, 5000);
  Souris(v.u().pnCommandes, QEvent::MouseButtonPress, QPoint(140, 10), Qt::RightButton, Qt::RightButton);
  Souris(v.u().pnCommandes, QEvent::MouseButtonRelease, QPoint(140, 10), Qt::RightButton, Qt::NoButton);
  EXPECT_TRUE(fm.isVisible());
  QWidget* sb = v.u().sbPleinEcran;
  Souris(sb, QEvent::MouseButtonPress, QPoint(500, 400), Qt::RightButton, Qt::RightButton);
  Souris(sb, QEvent::MouseButtonRelease, QPoint(600, 500), Qt::RightButton, Qt::NoButton);
  EXPECT_FALSE(fm.isVisible());
}

TEST(PleinEcran, EchapEtQuitterRendentLaMainSansToucherLaGrille)
{
  TTroisPetites v;
  v.grille.OuvreRep(v.dossier.Chemin());
  const int nLignes = v.grille.Rows(), nCol = v.grille.CurrentDataCol(), nLig = v.grille.CurrentDataRow();
  for (int nFacon = 0; nFacon < 3; ++nFacon) {
    SCOPED_TRACE(nFacon);
    QWidget proprietaire;
    if (nFacon == 2) {
      // The entry of the opening of images: shown modally, freed on return.
      QTimer::singleShot(50, &proprietaire, [] {
        test::AttendsQue([] { return QApplication::activeModalWidget() != nullptr; });
        auto* fm = qobject_cast<TfmPleinEcran*>(QApplication::activeModalWidget());
        ASSERT_NE(fm, nullptr);
        EXPECT_TRUE(fm->windowState() & Qt::WindowFullScreen);
        test::AttendsQue([fm] { return !fm->ChargementEnCours(); });
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(fm, &e);
      });
      MontrePleinEcran(&proprietaire, &v.grille, v.listes, 1, TOptionsPleinEcran{});
      EXPECT_TRUE(proprietaire.findChildren<TfmPleinEcran*>().isEmpty());
      continue;
    }
    TfmPleinEcran fm(&proprietaire);
    // The window covers its owner's screen, without a border.
    const QScreen* ecran = proprietaire.screen();
    ASSERT_NE(ecran, nullptr);
    EXPECT_EQ(fm.geometry(), ecran->geometry());
    EXPECT_TRUE(fm.windowFlags() & Qt::FramelessWindowHint);
    fm.Ouvre(&v.grille, v.listes, 0);
    QTimer::singleShot(50, &fm, [&fm, nFacon] {
      test::AttendsQue([&fm] { return !fm.ChargementEnCours(); });
      if (nFacon == 0) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&fm, &e);
      } else {
        fm.ui()->btQuitter->click();
      }
    });
    fm.exec();
    EXPECT_FALSE(fm.isVisible());
  }
  EXPECT_EQ(v.grille.Rows(), nLignes);
  EXPECT_EQ(v.grille.CurrentDataCol(), nCol);
  EXPECT_EQ(v.grille.CurrentDataRow(), nLig);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace lv
