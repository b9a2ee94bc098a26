// The full-screen viewer's first look at a large photograph: read from the
// request on, before the window is made, decoded no more than the screen
// needs (reduced when fitted, the part on the screen at 100 %), shown by
// the window's first paint, then replaced by the whole picture with nothing
// changed on the screen; a move or zoom of the first look waits for the
// whole picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>

#include "JpegFixtures.h"
#include "ViewerFixture.h"
#include "bench/CameraJpegs.h"
#include "platform/jpeg/JPEGImage.h"
#include "windows/SmoothScaling.h"
#include "windows/ViewerLoader.h"

namespace lv {
namespace {

using test::TVisionneuse;

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

QImage Ecran(TfmPleinEcran& fm)
{
  return fm.ui()->sbPleinEcran->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Entiere(const QString& cFichier)
{
  TJPEGImage j;
  return j.LoadFromFile(cFichier) ? j.Bitmap() : QImage();
}

// The picture at 100 % over the screen, centred or moved to its corner.
QImage CentPourCent(const QImage& entiere, const TImagePleinEcran& im, QSize ecran)
{
  return entiere.copy(QRect(QPoint(-im.Left, -im.Top), ecran));
}

TEST(PremierRegard, AjusteeDUnDecodageReduitRemplaceParLImageEntiereSansChangement)
{
  TVisionneuse v;
  const QString a = v.AjouteFichier("a.jpg", bench::PhotoJPEG(4000, 3000, 90, 5));
  v.AjouteFichier("b.jpg", bench::PhotoJPEG(3000, 4000, 90, 6));
  TfmPleinEcran& fm = v.Ouvre(0);
  fm.FormKeyDown(Qt::Key_PageUp, kCtrl);
  ASSERT_EQ(v.u().cbTaille->currentIndex(), 0);
  QImage ajustee;

  struct {
    int nTouche;
    QSize taille, reduite, etape;
  } const cas[] = {
      // Fitted 576 x 768: a quarter covers it, an eighth would not.
      {Qt::Key_Right, {3000, 4000}, {750, 1000}, {576, 768}},
      // Fitted 1024 x 768: a half, not a quarter (1000 x 750).
      {Qt::Key_Left, {4000, 3000}, {2000, 1500}, {1024, 768}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nTouche);
    fm.FormKeyDown(c.nTouche, kCtrl);
    // Only the first look is delivered: the whole picture is still coming.
    ASSERT_TRUE(fm.AttendPremiereImage(30000));
    ASSERT_TRUE(fm.ChargementEnCours());
    const TImagePleinEcran& im = v.im();
    EXPECT_TRUE(im.source.isNull());
    EXPECT_EQ(im.apercu.size(), c.reduite);
    EXPECT_EQ(im.rApercu, QRect(QPoint(0, 0), c.taille));
    EXPECT_EQ(QSize(im.Width, im.Height), c.etape);
    EXPECT_EQ(fm.imPleineTaille.Width(), c.taille.width());
    EXPECT_TRUE(fm.toolTip().endsWith(QStringLiteral("(%1x%2) - %3 %")
                                          .arg(c.taille.width())
                                          .arg(c.taille.height())
                                          .arg(Arrondi(fm.lstTailles[0].rFacteur * 100))));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QImage avant = Ecran(fm);
    v.Attend();
    ASSERT_EQ(im.source.size(), c.taille);
    // Nothing on the screen changes, and the first look stays for the
    // fitted step.
    EXPECT_EQ(Ecran(fm), avant);
    EXPECT_EQ(im.apercu.size(), c.reduite);
    // ... which it shows as the whole picture would, within a few levels.
    const QImage depuisEntiere = PartieReduite(im.source, c.etape, QRect(QPoint(0, 0), c.etape));
    int nEcartMax = 0, nEcarts = 0, nPoints = 0;
    for (int y = 5; y < c.etape.height(); y += 37)
      for (int x = 5; x < c.etape.width(); x += 41) {
        const QRgb p = avant.pixel(x + im.Left, y + im.Top), q = depuisEntiere.pixel(x, y);
        for (const int e : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
          nEcartMax = std::max(nEcartMax, std::abs(e));
          nEcarts += std::abs(e);
          ++nPoints;
        }
      }
    EXPECT_LE(nEcartMax, 16);
    EXPECT_LE(nEcarts, 2 * nPoints);
    ajustee = avant;
  }
  // At 100 % the whole's own pixels; fitted again, the first look's.
  fm.FormKeyDown(Qt::Key_PageDown, kCtrl);
  EXPECT_EQ(Ecran(fm), CentPourCent(Entiere(a), v.im(), fm.Ecran()));
  fm.FormKeyDown(Qt::Key_PageUp, kCtrl);
  EXPECT_EQ(Ecran(fm), ajustee);
}

TEST(PremierRegard, ALOuvertureLaPartieALEcranDAbordEtLaPremierePeintureLaMontre)
{
  TVisionneuse v;
  const QString a = v.AjouteFichier("a.jpg", bench::PhotoJPEG(3000, 2000, 90, 9));
  v.AjouteJPEG("b.jpg", 100, 80, Qt::gray);
  const QImage entiere = Entiere(a);
  const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
  ASSERT_LE(int64_t(ecran.width()) * ecran.height() * 4, 3000 * 2000);

  {
    // The reading starts with the window, before Ouvre; Ouvre asks for
    // nothing more.
    TfmPleinEcran fm(nullptr, {}, a);
    EXPECT_TRUE(fm.ChargementEnCours());
    ASSERT_TRUE(test::AttendsQue([&fm] { return fm.Chargeur().NbLectures() == 1; }));
    fm.Ouvre(&v.grille, v.listes, 0);
    ASSERT_TRUE(test::AttendsQue([&fm] { return !fm.ChargementEnCours(); }));
    EXPECT_EQ(fm.Chargeur().NbLectures(), 1);
    EXPECT_EQ(fm.ImPleinEcran().source.size(), QSize(3000, 2000));
  }

  std::unique_ptr<TfmPleinEcran> fm = PreparePleinEcran(nullptr, &v.grille, v.listes, 0, {});
  ASSERT_FALSE(fm->Chargeur().PremiereEnCours());
  // At 100 %, the part on the screen decoded alone, with the whole's pixels.
  const TImagePleinEcran& im = fm->ImPleinEcran();
  ASSERT_EQ(fm->Ecran(), ecran);
  EXPECT_EQ(fm->ui()->cbTaille->currentIndex(), kDerniereTaille);
  EXPECT_TRUE(im.source.isNull());
  EXPECT_EQ(im.rApercu, QRect(QPoint((3000 - ecran.width()) / 2, (2000 - ecran.height()) / 2), ecran));
  EXPECT_EQ(im.apercu, entiere.copy(im.rApercu));
  EXPECT_EQ(fm->toolTip().section(QChar(13), 1), QStringLiteral("(3000x2000) - 100 %"));

  // The window's first paint already shows it.
  struct TGuet : QObject {
    const TfmPleinEcran* fm = nullptr;
    int nPeintures = 0;
    bool lImageALaPremiere = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
      if (e->type() == QEvent::Paint && nPeintures++ == 0) {
        const TImagePleinEcran& i = fm->ImPleinEcran();
        lImageALaPremiere = !i.source.isNull() || !i.apercu.isNull();
      }
      return QObject::eventFilter(o, e);
    }
  } guet;
  guet.fm = fm.get();
  fm->ui()->sbPleinEcran->installEventFilter(&guet);
  fm->show();
  ASSERT_TRUE(test::AttendsQue([&guet] { return guet.nPeintures > 0; }, 5000));
  EXPECT_TRUE(guet.lImageALaPremiere);
  EXPECT_EQ(Ecran(*fm), CentPourCent(entiere, im, ecran));
  // The whole picture takes over: the same pixels, the part gone.
  test::AttendsQue([&fm] { return !fm->ChargementEnCours(); });
  EXPECT_EQ(im.source, entiere);
  EXPECT_TRUE(im.apercu.isNull());
  EXPECT_EQ(Ecran(*fm), CentPourCent(entiere, im, ecran));
  fm->ui()->sbPleinEcran->removeEventFilter(&guet);

  // A progressive picture cut before its colour planes' refining scans
  // (smoothed from its blocks' neighbours), whose part on the screen starts
  // 23 columns past a block's edge, as the middle of a wide one falls: its
  // first look too has the whole decode's pixels, its left edge included.
  QImage motif(ecran.width() + 2 * 711, ecran.height() + 900, QImage::Format_RGB32);
  for (int y = 0; y < motif.height(); ++y)
    for (int x = 0; x < motif.width(); ++x)
      motif.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * x / 5 + y) & 255, ((y * 5) ^ x) & 255));
  const QByteArray progressif = test::JpegDe(motif, true);
  const QString c = v.AjouteFichier("d.jpg", progressif.left(progressif.size() / 4));
  const QImage coupee = Entiere(c);
  fm = PreparePleinEcran(nullptr, &v.grille, v.listes, int(v.listes.lstNoms.size()) - 1, {});
  ASSERT_TRUE(fm->ImPleinEcran().source.isNull());
  EXPECT_EQ(fm->ImPleinEcran().rApercu, QRect(QPoint(711, 450), ecran));
  EXPECT_EQ(fm->ImPleinEcran().apercu, coupee.copy(fm->ImPleinEcran().rApercu));
}

TEST(PremierRegard, DeplacerOuZoomerLePremierRegardAttendLImageEntiere)
{
  TVisionneuse v;
  const QString a = v.AjouteFichier("a.jpg", bench::PhotoJPEG(3000, 2000, 90, 11));
  const QImage entiere = Entiere(a);
  struct {
    const char* nom;
    int nTouche;
    Qt::KeyboardModifiers m;
  } const cas[] = {
      {"Home: to the left edge", Qt::Key_Home, Qt::NoModifier},
      {"the arrow pans", Qt::Key_Right, Qt::NoModifier},
      {"Ctrl+Up: 75 %", Qt::Key_Up, kCtrl},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::unique_ptr<TfmPleinEcran> fm = PreparePleinEcran(nullptr, &v.grille, v.listes, 0, {});
    const TImagePleinEcran& im = fm->ImPleinEcran();
    ASSERT_TRUE(im.source.isNull());
    const QPoint coin(im.Left, im.Top);
    fm->FormKeyDown(c.nTouche, c.m);
    // Drawn from the whole picture, delivered meanwhile.
    EXPECT_EQ(im.source, entiere);
    EXPECT_FALSE(fm->ChargementEnCours());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (c.m == kCtrl) {
      EXPECT_EQ(fm->ui()->cbTaille->currentIndex(), 6);
      EXPECT_EQ(QSize(im.Width, im.Height), QSize(2250, 1500));
      const QImage attendu = PartieReduite(entiere, QSize(2250, 1500),
          QRect(QPoint(-im.Left, -im.Top), fm->Ecran()));
      EXPECT_EQ(Ecran(*fm), attendu);
    } else {
      EXPECT_NE(QPoint(im.Left, im.Top), coin);
      EXPECT_EQ(Ecran(*fm), CentPourCent(entiere, im, fm->Ecran()));
    }
  }
}

TEST(PremierRegard, LeChargeurRemetLePremierRegardPuisLImageEntiere)
{
  TVisionneuse v;
  v.AjouteFichier("a.jpg", bench::PhotoJPEG(4000, 3000, 90, 13));
  v.AjouteJPEG("b.jpg", 300, 200, Qt::blue);
  std::vector<std::pair<QSize, bool>> livrees;
  TChargeurPleinEcran c;
  c.FixeFin([&livrees](TImageLue& r) { livrees.emplace_back(r.image.size(), r.lApercu); });
  const TDemandeImage ajustee{v.listes.lstNoms[0], true, true, QSize(1024, 768), 0};
  c.Demande(ajustee);
  ASSERT_TRUE(c.Attend(false, 30000));
  EXPECT_TRUE(c.EnCours());
  ASSERT_TRUE(c.Attend(true, 30000));
  EXPECT_EQ(livrees, (std::vector<std::pair<QSize, bool>>{{{2000, 1500}, true}, {{4000, 3000}, false}}));
  // A picture that fits the screen, a JPEG asked for without a screen and a
  // file that is no JPEG come whole at once.
  livrees.clear();
  for (const TDemandeImage& d : {TDemandeImage{v.listes.lstNoms[1], true, true, QSize(1024, 768), 0},
           TDemandeImage{v.listes.lstNoms[0], true, true, QSize(), 0},
           TDemandeImage{v.listes.lstNoms[0], false, true, QSize(1024, 768), 0}}) {
    c.Demande(d);
    ASSERT_TRUE(c.Attend(true, 30000));
  }
  ASSERT_EQ(livrees.size(), 3u);
  EXPECT_EQ(livrees[0], std::make_pair(QSize(300, 200), false));
  EXPECT_EQ(livrees[1], std::make_pair(QSize(4000, 3000), false));
  EXPECT_FALSE(livrees[2].second);
  // A first look overtaken by another request: nothing more of its picture
  // is delivered.
  livrees.clear();
  c.Demande(ajustee);
  c.Demande({v.listes.lstNoms[1], true, true, QSize(1024, 768), 0});
  ASSERT_TRUE(c.Attend(true, 30000));
  QApplication::processEvents();
  EXPECT_EQ(livrees, (std::vector<std::pair<QSize, bool>>{{{300, 200}, false}}));
  // Asked again while on its way, a picture is read once.
  const int nLectures = c.NbLectures();
  c.Demande(ajustee);
  c.Demande(ajustee);
  ASSERT_TRUE(c.Attend(true, 30000));
  EXPECT_EQ(c.NbLectures(), nLectures + 1);
}

// The loading thread's reading stops its decode once the viewer lets go of
// it (the flag set as the loader goes): a closed viewer waits for no
// picture, nor does quitting.
TEST(PremierRegard, LaLectureDuChargeurSArreteQuandOnLaLache)
{
  TVisionneuse v;
  v.AjouteFichier("a.jpg", bench::PhotoJPEG(1200, 900, 90, 13));
  const TDemandeImage d{v.listes.lstNoms[0], true, true, QSize(), 0};
  std::atomic<bool> arret{false};
  EXPECT_TRUE(TChargeurPleinEcran::Lit(d, &arret).lOK);
  arret = true;
  EXPECT_FALSE(TChargeurPleinEcran::Lit(d, &arret).lOK);
}

} // namespace
} // namespace lv
