// The metadata panel: its tabs and texts for a folder, for images with and
// without EXIF and IPTC data and for an empty grid, the bold values in the
// colour of the tab's kind, the hints, and the panel's height.
#include "MetadataFixture.h"

#include "JpegFixtures.h"
#include "MetadataFixtures.h"

#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include "components/ExpColPanel.h"
#include "grid/SizeDateTexts.h"
#include "platform/appearance/Colours.h"
#include "platform/widgets/Splitter.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

using F = TFragment;

// The captions of every tab, in order, for comparison with a whole expected list.
QStringList Titres(const QTabBar& ts)
{
  QStringList l;
  for (int i = 0; i < ts.count(); ++i)
    l << ts.tabText(i);
  return l;
}

// The labels in the control's own format, the values bold in c.
std::vector<F> Alterne(const QStringList& morceaux, const QColor& c)
{
  std::vector<F> l;
  // Even indices are labels and odd ones values; e.g. {"Dossier : ", path} gives a plain label,
  // then a bold path in c.
  for (qsizetype i = 0; i < morceaux.size(); ++i)
    l.push_back(i % 2 ? F{morceaux[i], true, c} : F{morceaux[i], false, QColor()});
  return l;
}

// An image's eight captions in tab order; index n here is the tab index that MontreOnglet selects.
const QStringList kHuitTitres = {
    QStringLiteral("Général"),         QStringLiteral("Données techniques EXIF"), QStringLiteral("Commentaire EXIF"),
    QStringLiteral("Légende IPTC"),    QStringLiteral("Mots-clés IPTC"),          QStringLiteral("Catégories IPTC"),
    QStringLiteral("Crédits IPTC"),    QStringLiteral("Origine IPTC"),
};

const QColor kVert(0, 128, 0);
const QColor kBleu(0, 0, 255);
const QColor kNoir(0, 0, 0);

// processEvents lets the tab change reach the panel before the test reads it.
void MontreOnglet(Ui::TfmMainLV& u, int n)
{
  u.tsMetaDonnees->setCurrentIndex(n);
  QApplication::processEvents();
}

} // namespace

TEST_F(MetadonneesTest, AFolderShowsItsPathCountAndSizeOnOneTab)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  ASSERT_TRUE(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  // Moving from an image to the folder's own path must drop the image tabs and leave only the
  // folder's tab.
  ASSERT_TRUE(VaSurImage(*g, cRepMD));
  EXPECT_TRUE(u.pnMetaDonnees->isVisible());
  EXPECT_TRUE(u.spMetaDonnees->isVisible());
  EXPECT_EQ(Titres(*u.tsMetaDonnees), QStringList{QStringLiteral("Général")});
  EXPECT_FALSE(u.btTableauMD->isEnabled());

  // The expected size is the four files' bytes summed, then shown in Ko (bytes divided by 1024).
  qint64 nTotal = 0;
  for (const char* f : {"complet.jpg", "exif.jpg", "rien.jpg", "scan.tif"})
    nTotal += Taille(cRepMD + QLatin1String(f));
  const QString cTaille = TailleKoEnTexte(static_cast<long double>(nTotal) / 1024.0L);
  // Two blanks before the details: their labels' own and the separating one.
  EXPECT_EQ(Fragments(*u.mmMetaDonnees),
            Alterne({"Dossier : ", cRepMD, "  Images : ", "4", "  Taille : ", cTaille}, kNoir));
  // The hint puts the tab title in <PG> tags, then each item on its own line after \r\n with its
  // value in <SG> tags; the label blanks of the panel are not repeated.
  EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>Général</PG/>\r\nDossier : <SG>") + cRepMD +
                                            QStringLiteral("</SG/>\r\nImages : <SG>4</SG/>\r\nTaille : <SG>") + cTaille +
                                            QStringLiteral("</SG/>"));
  // The cursor stays at the start of the text, so the panel shows its top.
  EXPECT_EQ(u.mmMetaDonnees->textCursor().position(), 0);
}

TEST_F(MetadonneesTest, AnImageWithEveryItemShowsEachTabInItsKindsColour)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  EXPECT_EQ(Titres(*u.tsMetaDonnees), kHuitTitres);
  EXPECT_TRUE(u.btTableauMD->isEnabled());
  EXPECT_EQ(u.tsMetaDonnees->currentIndex(), 0);
  // The captions in their kinds' colours.
  const QColor couleurs[] = {kNoir, kVert, kVert, kBleu, kBleu, kBleu, kBleu, kBleu};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(u.tsMetaDonnees->tabTextColor(i), couleurs[i]) << i;

  const QString cImage = cRepMD + QStringLiteral("complet.jpg");
  // The image's general tab shows path, size and file date, each later label led by one blank.
  EXPECT_EQ(Fragments(*u.mmMetaDonnees),
            Alterne({"Image : ", cImage, " Taille : ", TailleEnTexte(Taille(cImage)), " Date : ",
                     "Me 12/06/2024 10:20:30"},
                    kNoir));

  struct Onglet {
    int n;
    QStringList morceaux;
    QColor couleur;
  };
  // Each tab's expected label/value pairs; values read from the file's entries, e.g. the rational
  // 56/10 shown as "f/5,6".
  const Onglet onglets[] = {
      {1,
       {"Appareil : ", "Canon EOS 5D", " Focale : ", "50 mm", " Vitesse : ", "1/250 s", " Diaphragme : ", "f/5,6",
        " Date : ", "Me 12/06/2024 14:32:07", " ISO : ", "400", " Orientation : ", "1", " Mode Expo. : ",
        "priorité Ouverture", " Mode Mesure : ", "Multi-zones", " Balance Blancs : ", "Automatique Lumière du jour",
        " Flash : ", "Non"},
       kVert},
      // A value on two lines is one bold run over both.
      {2, {"", "Au bord du lac\nle matin"}, kVert},
      {3,
       {"Titre : ", "Le lac au matin", " Texte : ", "Le lac vu du col", " Copyright : ", "(c) 2024 J. P.",
        " Auteur : ", "Paul Redacteur", " Contact : ", "jp@example.org", " Instr. spéc. : ", "Ne pas recadrer"},
       kBleu},
      {4, {"", "montagne lac"}, kBleu},
      {5, {"Catégories : ", "NAT Paysage", " Urgence : ", "5"}, kBleu},
      {6, {"Auteur : ", "Jeanne Photographe", " Titre Auteur : ", "Reporter", " Crédits : ", "Agence Alpes",
           " Source : ", "Archives"},
       kBleu},
      {7, {"Nom : ", "Lac 12", " Date : ", "Me 12/06/2024", " Ville : ", "Annecy Le port", " Etat : ", "Haute-Savoie",
           " Pays : ", "France FRA"},
       kBleu},
  };
  for (const Onglet& o : onglets) {
    SCOPED_TRACE(o.n);
    MontreOnglet(u, o.n);
    std::vector<F> attendu = Alterne(o.morceaux, o.couleur);
    // A tab whose single item has no label starts with an empty string here; the panel writes no
    // run for it, so it is removed.
    if (attendu.front().cTexte.isEmpty())
      attendu.erase(attendu.begin());  // an item without label
    EXPECT_EQ(Fragments(*u.mmMetaDonnees), attendu);
  }
  // The hint lists the same items one per line, the comment's line break
  // made a blank so the tags stay on its line.
  MontreOnglet(u, 2);
  // In the hint, the comment's line break becomes a blank, keeping the value on one tagged line.
  EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>Commentaire EXIF</PG/>\r\n<SG>Au bord du lac le matin</SG/>"));
  MontreOnglet(u, 5);
  EXPECT_EQ(u.mmMetaDonnees->toolTip(),
            QStringLiteral("<PG>Catégories IPTC</PG/>\r\nCatégories : <SG>NAT Paysage</SG/>\r\nUrgence : <SG>5</SG/>"));
}

TEST_F(MetadonneesTest, EmptyItemsAreLeftOutAndTabsWithoutDataAreEmpty)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("exif.jpg")));
  // With no model, the focal-length label keeps its leading blank, so the text starts with a
  // space.
  MontreOnglet(u, 1);
  // Without camera model the focal length comes first, its blank kept.
  EXPECT_EQ(Fragments(*u.mmMetaDonnees), Alterne({" Focale : ", "35 mm", " Vitesse : ", "2 s", " Diaphragme : ",
                                                   "f/8", " Orientation : ", "6", " Flash : ", "Oui"},
                                                  kVert));
  // A record without comment, and no IPTC record at all.
  for (int n : {2, 3, 7}) {
    SCOPED_TRACE(n);
    MontreOnglet(u, n);
    EXPECT_TRUE(u.mmMetaDonnees->toPlainText().isEmpty());
    EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>") + kHuitTitres[n] + QStringLiteral("</PG/>\r\n(vide)"));
  }
  // An image without any metadata, and a date without packed form.
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("rien.jpg")));
  // The tab chosen on the previous image (7, the loop's last) stays current even though rien.jpg
  // has no data.
  EXPECT_EQ(u.tsMetaDonnees->currentIndex(), 7);
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().isEmpty());
  MontreOnglet(u, 0);
  const QString cImage = cRepMD + QStringLiteral("rien.jpg");
  // No Date item: the 1975 file date has no packed form and is left out.
  EXPECT_EQ(Fragments(*u.mmMetaDonnees), Alterne({"Image : ", cImage, " Taille : ", TailleEnTexte(Taille(cImage))}, kNoir));
}

TEST_F(MetadonneesTest, TheChosenTabStaysFromImageToImageAndAFolderFallsBackToGeneral)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  MontreOnglet(u, 6);
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("exif.jpg")));
  // exif.jpg has no IPTC data, yet the chosen tab 6 stays current and its hint says "(vide)".
  EXPECT_EQ(u.tsMetaDonnees->currentIndex(), 6);
  EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>Crédits IPTC</PG/>\r\n(vide)"));
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  EXPECT_EQ(u.tsMetaDonnees->currentIndex(), 6);
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().startsWith(QStringLiteral("Auteur : Jeanne")));
  // A folder has only the general tab, so the chosen tab cannot stay.
  ASSERT_TRUE(VaSurImage(*g, cRepMD + QStringLiteral("sous/")));
  EXPECT_EQ(Titres(*u.tsMetaDonnees), QStringList{QStringLiteral("Général")});
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().startsWith(QStringLiteral("Dossier : ") + cRepMD + QStringLiteral("sous/")));
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  EXPECT_EQ(Titres(*u.tsMetaDonnees), kHuitTitres);
  // Back on an image after a folder, the index is 0 (the general tab) rather than the earlier 6.
  EXPECT_EQ(u.tsMetaDonnees->currentIndex(), 0);
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().startsWith(QStringLiteral("Image : ")));
}

TEST_F(MetadonneesTest, AGridWithoutRowsGivesAnEmptyPanelAndNothingToCopyOrTabulate)
{
  TFolderImageGrid* g = nullptr;
  // The grid opened on this path has no rows, as the assertion below checks.
  auto fm = DemarreSurMD(g, donnees.Chemin() + QStringLiteral("parti/"));
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(g);
  ASSERT_EQ(g->NbLignes(), 0);
  EXPECT_TRUE(u.pnMetaDonnees->isVisible());
  EXPECT_EQ(Titres(*u.tsMetaDonnees), QStringList{QStringLiteral("Général")});
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().isEmpty());
  EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>Général</PG/>\r\n(vide)"));
  EXPECT_FALSE(u.btTableauMD->isEnabled());
}

TEST_F(MetadonneesTest, AReadFolderShowsItsNewCountAndTheTextColoursFollowTheSettings)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  // "sous" is not read yet; a click on its name reads it.
  donnees.Ecrit(QStringLiteral("md/sous/x.jpg"), JpegUni(16, 16, QColor(Qt::red)));
  ASSERT_TRUE(VaSurImage(*g, cRepMD + QStringLiteral("sous/")));
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().contains(QStringLiteral("Images : 0")));
  int c = 0, r = 0;
  // Find the row whose path is the sub-folder; its name cell sits at column nNiv + 1.
  for (r = 1; r <= g->NbLignes() && g->Ligne(r)->cChemin != cRepMD + QStringLiteral("sous/"); ++r) {}
  c = g->Ligne(r)->nNiv + 1;
  // A data-cell click on the name reads the folder, and the panel then counts the new file.
  g->OnClickCell(g, c, r, c, r, cpDataCell, cpDataCell);
  QApplication::processEvents();
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().contains(QStringLiteral("Images : 1"))) << u.mmMetaDonnees->toPlainText().toStdString();

  // tsMetaDonneesChange redraws the panel with the new setting, so value [1], the first bold run,
  // and the general caption both turn red.
  fm->eParamMD.nCoulMDGeneTxt = clRed;
  fm->tsMetaDonneesChange(u.tsMetaDonnees->currentIndex());
  EXPECT_EQ(Fragments(*u.mmMetaDonnees)[1].couleur, QColor(255, 0, 0));
  EXPECT_EQ(u.tsMetaDonnees->tabTextColor(0), QColor(255, 0, 0));
}

TEST_F(MetadonneesTest, AFolderNameWithAnAmpersandShowsItInTheTabAndThePanel)
{
  const QString cRep = donnees.CreeDossier(QStringLiteral("R&D"));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g, cRep);
  Ui::TfmMainLV& u = *fm->ui();
  // A tab's '&' would underline the next letter.
  EXPECT_EQ(u.pcGrilles->tabText(u.pcGrilles->currentIndex()), QStringLiteral("R&&D"));
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + cRep);
  // A folder's text puts two blanks before each later label, and an empty folder shows "0,00 Ko".
  EXPECT_EQ(u.mmMetaDonnees->toPlainText(), QStringLiteral("Dossier : ") + cRep + QStringLiteral("  Images : 0  Taille : 0,00 Ko"));
}

TEST_F(MetadonneesTest, LongValuesAreCutInTheHintAndTagsInValuesStayText)
{
  QString c200;
  // Repeating "mot " passes 200 characters; left(199) plus 'x' leaves exactly 200 and a non-blank
  // end.
  while (c200.size() < 200)
    c200 += QStringLiteral("mot ");
  c200 = c200.left(199) + QLatin1Char('x');
  ASSERT_EQ(c200.size(), 200);
  // One character over the 200 limit.
  const QString c201 = c200 + QLatin1Char('y');
  const auto iptc = [](const QString& legende) {
    // Each file carries only an IPTC record with one item, which the Légende tab shows under
    // "Texte :".
    return metadonnees::Dataset(2, 0, QByteArray("\0\x04", 2)) + metadonnees::Dataset(2, 120, legende.toUtf8());
  };
  const QByteArray photo = JpegUni(16, 16, QColor(Qt::green));
  const auto fichier = [&](const QString& legende) {
    return QByteArray("\xFF\xD8", 2) +
           metadonnees::SegmentApp13(metadonnees::Ressource8BIM(0x0404, "", iptc(legende))) + photo.mid(2);
  };
  donnees.Ecrit(QStringLiteral("long/a200.jpg"), fichier(c200));
  donnees.Ecrit(QStringLiteral("long/b201.jpg"), fichier(c201));
  donnees.Ecrit(QStringLiteral("long/c.jpg"), fichier(QStringLiteral("a</SG/>b")));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g, donnees.Chemin() + QStringLiteral("long/"));
  Ui::TfmMainLV& u = *fm->ui();

  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("a200.jpg")));
  MontreOnglet(u, 3);
  // A value of exactly 200 characters stays whole on one hint line.
  EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>Légende IPTC</PG/>\r\nTexte : <SG>") + c200 + "</SG/>");
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("b201.jpg")));
  const QString hint = u.mmMetaDonnees->toolTip();
  const QStringList lignes = hint.split(QStringLiteral("\r\n"));
  // Past 200 characters the value is cut into several hint lines; each continuation starts with
  // ten blanks and reopens <SG>.
  ASSERT_GT(lignes.size(), 6);
  EXPECT_EQ(lignes[1].left(14), QStringLiteral("Texte : <SG>mo"));
  for (qsizetype i = 2; i + 1 < lignes.size(); ++i)
    EXPECT_TRUE(lignes[i].startsWith(QString(10, QLatin1Char(' ')) + QStringLiteral("<SG>"))) << i;
  // The value shows in the panel as it is, and its hint line keeps its tags.
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("c.jpg")));
  // The panel shows the tag text in the value literally, after its label's leading blank.
  EXPECT_EQ(u.mmMetaDonnees->toPlainText(), QStringLiteral(" Texte : a</SG/>b"));
  // In the hint, U+2060 is put after the value's '<' and before its '>', so the text in the value
  // is not read as a tag.
  EXPECT_EQ(u.mmMetaDonnees->toolTip(), QStringLiteral("<PG>Légende IPTC</PG/>\r\nTexte : <SG>a<") + QChar(0x2060) +
                                            QStringLiteral("/SG/") + QChar(0x2060) + QStringLiteral(">b</SG/>"));
}

TEST_F(MetadonneesTest, TheSplitterSizesThePanelAndItsButtonsAndACollapsedPanelStaysAStrip)
{
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  QApplication::processEvents();
  // At start the panel is 57 high and its command area 48, with the two 20x22 buttons stacked at y
  // 2 and y 24.
  EXPECT_EQ(u.pnMetaDonnees->height(), 57);
  EXPECT_EQ(u.pnMDCommandes->height(), 48);
  EXPECT_EQ(u.btMDCopierPP->geometry(), QRect(2, 2, 20, 22));
  EXPECT_EQ(u.btTableauMD->geometry(), QRect(2, 24, 20, 22));

  const auto glisse = [&](int dy) { GlisseSouris(u.spMetaDonnees, QPointF(10, 1), QPointF(10, 1 + dy)); };
  // Dragging the splitter up by 43 grows the panel from 57 to 100, and that height is kept as its
  // reference.
  glisse(-43);  // up: the panel grows
  EXPECT_EQ(u.pnMetaDonnees->height(), 100);
  EXPECT_EQ(u.pnMetaDonnees->_LargHautRef(), 100);
  // The buttons share 91 - 4 = 87 pixels: 43 for the first and 44 for the second, which starts at
  // 2 + 43 = 45.
  EXPECT_EQ(u.btMDCopierPP->height(), (91 - 4) / 2);
  EXPECT_EQ(u.btTableauMD->height(), 91 - 4 - (91 - 4) / 2);
  EXPECT_EQ(u.btTableauMD->y(), 2 + (91 - 4) / 2);
  // A 200-pixel drag down stops at the splitter's minimum of 56, one less than the starting
  // height.
  glisse(200);  // never below the splitter's minimum
  EXPECT_EQ(u.pnMetaDonnees->height(), 56);

  u.pnMetaDonnees->ToggleState();
  // Collapsed, the panel is a 9-pixel strip that splitter drags do not resize; expanding restores
  // the last height, 56.
  EXPECT_EQ(u.pnMetaDonnees->height(), 9);
  glisse(-60);
  EXPECT_EQ(u.pnMetaDonnees->height(), 9);
  u.pnMetaDonnees->ToggleState();
  EXPECT_EQ(u.pnMetaDonnees->height(), 56);
}
