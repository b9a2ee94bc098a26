// The About box: its restored texts, its links as the desktop receives
// them, and the keys and button that close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrlQuery>

#include "TestSupport.h"
#include "app/APropos_fm.h"
#include "ui_APropos_fm.h"

namespace lv {
namespace {

// True only when every character lies between space and tilde, so a control character or an
// accented letter from a wrong decode fails it; an empty string passes.
bool Ascii(const QString& s)
{
  for (const QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E)
      return false;
  return true;
}

// Sends a press and then a release at (2, 2) in the widget's own coordinates. The press lists the
// button among those held, and the release lists none, as a real click would.
void Clique(QWidget* w, Qt::MouseButton bouton = Qt::LeftButton)
{
  const QPointF p(2, 2);
  {
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), bouton, bouton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  {
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), bouton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// SetUp routes every link the box opens into liens instead of the desktop. TearDown passes an
// empty function so that no later test keeps a lambda that captures this fixture.
class APropos : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Stored fully encoded, so the tests compare the percent escapes themselves rather than a
    // decoded form.
    DefinitOuvreLien([this](const QUrl& u) { liens.append(u.toString(QUrl::FullyEncoded)); });
  }
  void TearDown() override { DefinitOuvreLien({}); }

  QStringList liens;
};

// Each stored byte b gives the character 255 - b: 0xBE is 190, so 65, which is 'A'. Explicit
// lengths keep the zero byte in the last case, which gives 0xFF.
TEST(AProposDecode, EachCharacterIs255MinusItsByte)
{
  const struct {
    QByteArray stocke;
    QString texte;
  } cas[] = {
    {QByteArray(), QString()},
    {QByteArray("\xBE\x9D\x9C"), QStringLiteral("Abc")},
    {QByteArray("\xDF\xBF\xD1", 3), QStringLiteral(" @.")},
    {QByteArray("\x00\xFF", 2), QString(QChar(0xFF)) + QChar(0)},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Decode(c.stocke), c.texte);
    // One character per byte, so a zero byte is neither dropped nor merged.
    EXPECT_EQ(Decode(c.stocke).size(), c.stocke.size());
  }
}

TEST_F(APropos, ShowsTheProductAndTheProjectsContactDetails)
{
  TfmAPropos fm;
  const Ui::TfmAPropos& u = *fm.ui();
  EXPECT_EQ(fm.windowTitle(), QStringLiteral("A propos de Lorvane"));
  EXPECT_EQ(u.stNomVersion->text(), QStringLiteral("Lorvane version :"));
  EXPECT_EQ(u.stVersion->text(), QStringLiteral("v 1.13"));
  EXPECT_EQ(u.stSiteWEB->text(), QStringLiteral("Dernières mises à jour, informations complètes sur le"));
  EXPECT_EQ(u.stVSiteWEB->text(), QStringLiteral("site WEB"));

  // The label, the mail address (its hint) and the site (the link's hint),
  // at the lengths the box was laid out for.
  const QString cAuteur = u.stAuteur->text();
  const QString cMail = u.stAuteur->toolTip();
  const QString cSite = u.stVSiteWEB->toolTip();
  // Fixed lengths, so any change in the stored bytes shows up as a failure here.
  EXPECT_EQ(cAuteur.size(), 10);
  EXPECT_EQ(cMail.size(), 23);
  EXPECT_EQ(cSite.size(), 44);
  EXPECT_TRUE(Ascii(cAuteur) && Ascii(cMail) && Ascii(cSite));
  // The address lies on the site's own domain.
  const QUrl site(cSite, QUrl::StrictMode);
  ASSERT_TRUE(site.isValid());
  EXPECT_EQ(site.scheme(), QStringLiteral("https"));
  // The domain is whatever follows '@'. With no '@', indexOf returns -1 and mid(0) would be the
  // whole address, which is why the count is checked too.
  const QString cDomaine = cMail.mid(cMail.indexOf(u'@') + 1);
  EXPECT_EQ(cMail.count(u'@'), 1);
  EXPECT_TRUE(site.host() == cDomaine || site.host().endsWith(u'.' + cDomaine)) << site.host().toStdString();

  EXPECT_EQ(fm.size(), QSize(432, 122));
  EXPECT_TRUE(fm.windowFlags().testFlag(Qt::Tool));
  ASSERT_FALSE(u.imIcone->pixmap().isNull()) << "the program's own icon";
  EXPECT_EQ(u.imIcone->pixmap().size(), QSize(32, 32));
  // A blank between the text and its link, whatever the face's widths.
  EXPECT_GE(u.stVSiteWEB->x() - (u.stSiteWEB->x() + u.stSiteWEB->width()),
      QFontMetrics(u.stSiteWEB->font()).horizontalAdvance(QLatin1Char(' ')));
  EXPECT_EQ(u.stVSiteWEB->y(), u.stSiteWEB->y());
  // The link's geometry is relative to the panel, so its right edge must fit within the panel's
  // width.
  EXPECT_LE(u.stVSiteWEB->geometry().right(), u.pnAPropos->width());
}

TEST_F(APropos, MailLinkIsEncodedWithTheProductAndVersionAsSubject)
{
  TfmAPropos fm;
  fm.show();
  Clique(fm.ui()->stAuteur);
  ASSERT_EQ(liens.size(), 1);
  const QString cMail = fm.ui()->stAuteur->toolTip();
  // The space in the subject is written %20, and the address comes before the '?'.
  EXPECT_EQ(liens[0], QStringLiteral("mailto:") + cMail + QStringLiteral("?subject=Lorvane%20v%201.13"));
  const QUrl url(liens[0], QUrl::StrictMode);
  EXPECT_EQ(url.path(), cMail);
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Lorvane v 1.13"));

  // An address holding what a URL reserves cannot add to the link.
  EXPECT_EQ(TexteLienMail(QStringLiteral("a b?c=d&e@x.fr")),
      QStringLiteral("mailto:a%20b%3Fc%3Dd%26e@x.fr?subject=Lorvane%20v%201.13"));
}

TEST_F(APropos, SiteLinkOpensTheSiteOnlyOnALeftClick)
{
  TfmAPropos fm;
  fm.show();
  // A right click opens nothing.
  Clique(fm.ui()->stVSiteWEB, Qt::RightButton);
  EXPECT_TRUE(liens.isEmpty());
  Clique(fm.ui()->stVSiteWEB);
  EXPECT_EQ(liens, QStringList({fm.ui()->stVSiteWEB->toolTip()}));
  EXPECT_TRUE(fm.isVisible()) << "a link leaves the box open";
}

TEST_F(APropos, EscapeEnterAndTheButtonClose)
{
  // Escape, Return and keypad Enter close the box; Space and A do not. Only A carries text, "a".
  const struct {
    int nTouche;
    bool lFerme;
  } cas[] = {
    {Qt::Key_Escape, true}, {Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Space, false}, {Qt::Key_A, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nTouche);
    // A fresh box for each case, so a box closed by one key cannot hide the result of the next.
    TfmAPropos fm;
    fm.show();
    QKeyEvent e(QEvent::KeyPress, c.nTouche, Qt::NoModifier, c.nTouche == Qt::Key_A ? QStringLiteral("a") : QString());
    QApplication::sendEvent(&fm, &e);
    EXPECT_EQ(fm.isVisible(), !c.lFerme);
  }
  TfmAPropos fm;
  fm.show();
  fm.ui()->btQuitter->click();
  EXPECT_FALSE(fm.isVisible());
  // Closing with the button opens no link.
  EXPECT_TRUE(liens.isEmpty());
}

} // namespace
} // namespace lv
