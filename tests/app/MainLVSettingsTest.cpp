// The main window's settings: defaults, reading, and the file written at exit.
#include "MainLVFixture.h"
#include "ScreenChecks.h"

#include <QComboBox>
#include <QFile>
#include <QTabWidget>

#include "components/BigIniFiles.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

// The file as the exit writes it, @REP@ standing for cRep. The history is
// erased and written again at every exit: after the first exit it follows
// "MD".
QString FichierSauve(const QString& cRep, const QString& cGeneral, const QString& cHisto, const QString& cMD,
                     bool lPremiereSortie)
{
  const QString histo = QStringLiteral("[HISTORIQUE REPERTOIRES]\r\n") + cHisto;
  const QString md = QStringLiteral("[MD]\r\n") + cMD;
  QString s = QStringLiteral("[GENERAL]\r\n") + cGeneral + (lPremiereSortie ? histo + md : md + histo);
  return s.replace(QStringLiteral("@REP@"), cRep);
}

const char* const kGeneralDefaut =
  "kcVersion=v 1.13\r\n"
  "nEtatFen_Main=2\r\n"
  "nLeft_Main=0\r\n"
  "nTop_Main=0\r\n"
  "nWidth_Main=800\r\n"
  "nHeight_Main=600\r\n"
  "pnGauche.Width=224\r\n"
  "cRep=@REP@\r\n"
  "nDimVig=100\r\n"
  "nNbMaxImgPrLig=10\r\n"
  "lLitImgRAW=1\r\n"
  "cNomPolice=Tahoma\r\n"
  "nTaillePolice=8\r\n"
  "nCoulNomTypeJPEG=-2147483640\r\n"
  "nCoulNomTypeTIF=-2147483640\r\n"
  "nCoulNomTypeDNG=-2147483640\r\n"
  "nCoulNomTypePSD=-2147483640\r\n"
  "nCoulNomTypeAutre=-2147483640\r\n"
  "nCoulRepStd=14737632\r\n"
  "nCoulRepLu=10551295\r\n"
  "nCoulRepLuAvImg=10551200\r\n"
  "nCoulTraitColImpaire=-2147483640\r\n"
  "nCoulTraitColPaire=-2147483635\r\n"
  "nCoulSignets=255\r\n"
  "nStyleStyloTraits=2\r\n"
  "lAdaptLargCol=0\r\n"
  "nValOuvrImg=0\r\n"
  "cValOIAppliChoisie=\r\n"
  "nOIOuvPleinEcranCoulFond=5592405\r\n"
  "nOIOuvPleinEcranAffImgRAW=0\r\n"
  "lSauveSignets=0\r\n"
  "lRechCarPCarCyclique=1\r\n"
  "lSauveVig=1\r\n"
  "lMsgConfQuitAppli=0\r\n"
  "lMsgConfSupprOnglet=1\r\n"
  "lDblClickTVRepsExplore=0\r\n"
  "lOngletsMultiLignes=0\r\n"
  "lSauveOnglets=0\r\n";

const char* const kMDDefaut =
  "nCoulMDGeneTxt=0\r\n"
  "nCoulMDGeneFon=-2147483643\r\n"
  "nCoulMDEXIFTxt=32768\r\n"
  "nCoulMDEXIFFon=14745568\r\n"
  "nCoulMDIPTCTxt=16711680\r\n"
  "nCoulMDIPTCFon=16769248\r\n"
  "nCoulMDFonChoixVig=10539263\r\n"
  "cNomPolMD=Tahoma\r\n"
  "nTaiPolMD=8\r\n";

} // namespace

TEST_F(MainLVTest, FirstStartWithoutSettingsWritesEveryDefaultInOrder)
{
  auto fm = Demarre();
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + prog.Chemin());
  EXPECT_EQ(fm->cRepCacheVig, prog.Chemin() + QStringLiteral("Vignettes/"));
  const QByteArray octets = Arrete(fm);
  const QString attendu =
    FichierSauve(prog.Chemin(), QLatin1String(kGeneralDefaut), QStringLiteral("@REP@=\r\n"), QLatin1String(kMDDefaut), true);
  EXPECT_EQ(QString::fromUtf8(octets).toStdString(), attendu.toStdString());
}

// A file in the form the exit writes, every value off its default, comes
// back byte for byte, in the normal and in the maximised state.
TEST_F(MainLVTest, SavedSettingsAreReadAndWrittenBackUnchanged)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  for (const char* etat : {"0", "2"}) {
    QString general = QStringLiteral(
      "kcVersion=v 1.13\r\nnEtatFen_Main=%1\r\nnLeft_Main=10\r\nnTop_Main=20\r\nnWidth_Main=700\r\nnHeight_Main=500\r\n"
      "pnGauche.Width=300\r\ncRep=@REP@\r\nnDimVig=150\r\nnNbMaxImgPrLig=6\r\nlLitImgRAW=0\r\ncNomPolice=DejaVu Sans\r\n"
      "nTaillePolice=11\r\nnCoulNomTypeJPEG=1\r\nnCoulNomTypeTIF=2\r\nnCoulNomTypeDNG=3\r\nnCoulNomTypePSD=4\r\n"
      "nCoulNomTypeAutre=5\r\nnCoulRepStd=6\r\nnCoulRepLu=7\r\nnCoulRepLuAvImg=8\r\nnCoulTraitColImpaire=9\r\n"
      "nCoulTraitColPaire=-2147483633\r\nnCoulSignets=11\r\nnStyleStyloTraits=4\r\nlAdaptLargCol=1\r\nnValOuvrImg=3\r\n"
      "cValOIAppliChoisie=/usr/bin/visionneuse\r\nnOIOuvPleinEcranCoulFond=12\r\nnOIOuvPleinEcranAffImgRAW=2\r\n"
      "lSauveSignets=1\r\nlRechCarPCarCyclique=0\r\nlSauveVig=0\r\nlMsgConfQuitAppli=0\r\nlMsgConfSupprOnglet=0\r\n"
      "lDblClickTVRepsExplore=1\r\nlOngletsMultiLignes=1\r\nlSauveOnglets=0\r\n").arg(QLatin1String(etat));
    const QString md = QStringLiteral(
      "nCoulMDGeneTxt=21\r\nnCoulMDGeneFon=22\r\nnCoulMDEXIFTxt=23\r\nnCoulMDEXIFFon=24\r\nnCoulMDIPTCTxt=25\r\n"
      "nCoulMDIPTCFon=26\r\nnCoulMDFonChoixVig=27\r\ncNomPolMD=Liberation Mono\r\nnTaiPolMD=10\r\n");
    const QString fichier = FichierSauve(a, general, QStringLiteral("@REP@=\r\n") + b + QStringLiteral("=\r\n"), md, false);
    EcritIni(fichier);

    auto fm = Demarre();
    EXPECT_EQ(fm->RepCourantArbre(), a);
    EXPECT_EQ(Historique(*fm), (QStringList{a, b}));
    const TEnrParamGrille& g = fm->eParamGrille;
    EXPECT_EQ(g.nDimVig, 150);
    EXPECT_EQ(g.nNbMaxImgPrLig, 6);
    EXPECT_FALSE(g.lLitImgRAW);
    EXPECT_EQ(g.cNomPolice, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(g.nCoulNomTypeTIF, 2);
    EXPECT_EQ(g.nCoulTraitColPaire, clBtnFace);
    EXPECT_EQ(g.nStyleStyloTraits, 4);
    EXPECT_TRUE(g.lAdaptLargCol);
    EXPECT_FALSE(g.lRechCarPCarCyclique);
    EXPECT_EQ(fm->nValOuvrImg, 3);
    EXPECT_EQ(fm->cValOIAppliChoisie, QStringLiteral("/usr/bin/visionneuse"));
    EXPECT_TRUE(fm->lSauveSignets);
    EXPECT_FALSE(fm->lSauveVig);
    EXPECT_TRUE(fm->lDblClickTVRepsExplore);
    EXPECT_TRUE(fm->lOngletsMultiLignes);
    EXPECT_EQ(fm->eParamMD.nCoulMDFonChoixVig, 27);
    EXPECT_EQ(fm->eParamMD.cNomPolMD, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(fm->eParamMD.nTaiPolMD, 10);
    EXPECT_EQ(fm->isMaximized(), QLatin1String(etat) == QLatin1String("2"));
    EXPECT_EQ(fm->minimumSize(), QSize(600, 400));

    EXPECT_EQ(QString::fromUtf8(Arrete(fm)).toStdString(), fichier.toStdString()) << "state " << etat;
  }
}

TEST_F(MainLVTest, MissingAndUnreadableValuesTakeTheirDefaults)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nnCoulNomTypeJPEG=-2147483635\r\nnDimVig=grand\r\nlSauveVig=oui\r\n"
                          "nTaillePolice= 9\r\ncNomPolice=\r\n[MD]\r\nnTaiPolMD=$A\r\n"));
  auto fm = Demarre();
  const TEnrParamGrille& g = fm->eParamGrille;
  EXPECT_EQ(g.nCoulNomTypeJPEG, clHighlight);
  EXPECT_EQ(g.nCoulNomTypeTIF, clWindowText);  // absent
  EXPECT_EQ(g.nDimVig, 100);
  EXPECT_TRUE(fm->lSauveVig);
  EXPECT_EQ(g.nTaillePolice, 9);
  EXPECT_EQ(g.cNomPolice, QString());  // an empty value is a value
  EXPECT_EQ(fm->eParamMD.nTaiPolMD, 10);
  EXPECT_EQ(fm->eParamMD.cNomPolMD, QStringLiteral("Tahoma"));
}

// A hand-edited file: an integer setting outside what the options dialog
// offers comes to its nearest bound, and the window's keys give a window on
// the screen, no larger than it and no smaller than the form's minimum.
// What opens an image is taken as it stands: outside the four it does
// nothing, and the dialog's OK makes it the viewer.
TEST_F(MainLVTest, HandEditedValuesComeIntoTheDialogsRangesAndTheWindowOntoTheScreen)
{
  struct Cas {
    const char* nom;
    const char* texte;
    int nDimVig, nNbMax, nTaille, nStyle, nOuvr, nRaw, nTaiMD;
  } cas[] = {
      {"past the maximums",
       "[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=2147483647\r\n"
       "nHeight_Main=2147483647\r\nnDimVig=2147483647\r\nnNbMaxImgPrLig=33\r\nnTaillePolice=500\r\n"
       "nStyleStyloTraits=262\r\nnValOuvrImg=7\r\nnOIOuvPleinEcranAffImgRAW=9\r\n[MD]\r\nnTaiPolMD=13\r\n",
       200, 32, 16, 6, 7, 2, 11},
      {"below the minimums",
       "[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=-2147483647\r\nnTop_Main=-2147483647\r\nnWidth_Main=-5\r\n"
       "nHeight_Main=0\r\nnDimVig=0\r\nnNbMaxImgPrLig=1\r\nnTaillePolice=-3\r\nnStyleStyloTraits=-1\r\n"
       "nValOuvrImg=-1\r\nnOIOuvPleinEcranAffImgRAW=-2147483647\r\n[MD]\r\nnTaiPolMD=0\r\n",
       40, 2, 6, 0, -1, 0, 6},
      {"within them, inside frame included",
       "[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=30\r\nnTop_Main=40\r\nnWidth_Main=640\r\nnHeight_Main=480\r\n"
       "nDimVig=40\r\nnNbMaxImgPrLig=32\r\nnTaillePolice=16\r\nnStyleStyloTraits=6\r\nnValOuvrImg=2\r\n"
       "nOIOuvPleinEcranAffImgRAW=1\r\n[MD]\r\nnTaiPolMD=11\r\n",
       40, 32, 16, 6, 2, 1, 11},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcritIni(QString::fromLatin1(c.texte));
    auto fm = Demarre();
    const TEnrParamGrille& g = fm->eParamGrille;
    EXPECT_EQ(g.nDimVig, c.nDimVig);
    EXPECT_EQ(g.nNbMaxImgPrLig, c.nNbMax);
    EXPECT_EQ(g.nTaillePolice, c.nTaille);
    EXPECT_EQ(g.nStyleStyloTraits, c.nStyle);
    EXPECT_EQ(fm->nValOuvrImg, c.nOuvr);
    EXPECT_EQ(fm->nOIOuvPleinEcranAffImgRAW, c.nRaw);
    EXPECT_EQ(fm->eParamMD.nTaiPolMD, c.nTaiMD);
    EXPECT_TRUE(SurSonEcran(*fm));
    if (QLatin1String(c.nom) == QLatin1String("within them, inside frame included")) {
      EXPECT_EQ(fm->geometry(), QRect(30, 40, 640, 480));
    }
    Arrete(fm);
  }
}

TEST_F(MainLVTest, TheTenNewestFoldersOfTheHistoryAreWrittenNewestFirst)
{
  auto fm = Demarre();
  QStringList explores;
  for (int i = 0; i < 12; ++i) {
    explores.prepend(donnees.CreeDossier(QStringLiteral("D%1").arg(i)));
    fm->ExploreRep(true, explores.first());
  }
  EXPECT_EQ(Historique(*fm), explores + QStringList{prog.Chemin()});
  Arrete(fm);
  TBigIniFile ini(Ini());
  QStringList histo;
  ini.ReadSection(QStringLiteral("HISTORIQUE REPERTOIRES"), histo);
  EXPECT_EQ(histo, explores.mid(0, 10));
}

TEST_F(MainLVTest, OpenTabsAreSavedOnlyWhileTabSavingIsOn)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  for (bool lSauve : {true, false}) {
    EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=0\r\nnOnglParDef=3\r\n[ONGLETS SAUVEGARDES]\r\n/ailleurs/=\r\n"));
    auto fm = Demarre({prog.Chemin()});
    fm->lSauveOnglets = lSauve;
    fm->ExploreRep(true, a);
    fm->ExploreRep(true, b);
    fm->ExploreRep(true, a);  // already open: only activated
    EXPECT_EQ(Onglets(*fm), (QStringList{prog.Chemin(), a, b}));
    EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 1);
    Arrete(fm);
    TBigIniFile ini(Ini());
    QStringList onglets;
    ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
    EXPECT_EQ(onglets, lSauve ? (QStringList{prog.Chemin(), a, b}) : QStringList());
    EXPECT_EQ(ini.ReadString(QStringLiteral("GENERAL"), QStringLiteral("nOnglParDef"), QStringLiteral("absent")),
              lSauve ? QStringLiteral("1") : QStringLiteral("absent"));
  }
}

// A tab whose folder name holds a line break cannot be saved: the active
// tab's number counts the tabs as saved, so the same tab comes back active.
TEST_F(MainLVTest, TheActiveTabIsCountedAmongTheSavedTabs)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString x = donnees.CreeDossier(QStringLiteral("x\ny"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  const struct {
    QString cActif;
    int nSauve;     // "nOnglParDef" written
    QString cRevient; // the tab active at the next start
  } cas[] = {
      {a, 0, a},
      // Not saved itself: the next saved tab.
      {x, 1, b},
      {b, 1, b},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cActif.toStdString());
    EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\n"));
    auto fm = Demarre({a});
    fm->ExploreRep(true, x);
    fm->ExploreRep(true, b);
    fm->ExploreRep(true, c.cActif);
    ASSERT_EQ(Onglets(*fm), (QStringList{a, x, b}));
    Arrete(fm);
    {
      TBigIniFile ini(Ini());
      QStringList onglets;
      ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
      EXPECT_EQ(onglets, (QStringList{a, b}));
      EXPECT_EQ(ini.ReadInteger(QStringLiteral("GENERAL"), QStringLiteral("nOnglParDef"), -1), c.nSauve);
    }
    auto suivant = Demarre();
    EXPECT_EQ(Onglets(*suivant), (QStringList{a, b}));
    ASSERT_NE(suivant->GrilleCourante(), nullptr);
    EXPECT_EQ(suivant->GrilleCourante()->GetRepRacine(), c.cRevient);
    Arrete(suivant);
  }
}

// Folders whose names begin with "=" under another folder of the list: each
// keeps its own line, in order, in the history and in the saved tabs, and
// both lists come back whole at the next start.
TEST_F(MainLVTest, FoldersWhoseNamesBeginWithAnEqualsSignKeepTheirOwnLines)
{
  const QString d = donnees.CreeDossier(QStringLiteral("D"));
  const QString db = donnees.CreeDossier(QStringLiteral("D/=b"));
  const QString dee = donnees.CreeDossier(QStringLiteral("D/=="));
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\ncRep=%1\r\n").arg(d));
  auto fm = Demarre({db});
  fm->ExploreRep(true, d);
  fm->ExploreRep(true, dee);
  const QStringList onglets{db, d, dee};
  const QStringList histo{dee, d, db};
  EXPECT_EQ(Onglets(*fm), onglets);
  EXPECT_EQ(Historique(*fm), histo);
  const QString texte = QString::fromUtf8(Arrete(fm));
  auto Lignes = [](const QStringList& l) { return l.join(QStringLiteral("=\r\n")) + QStringLiteral("=\r\n"); };
  EXPECT_TRUE(texte.contains(QStringLiteral("[HISTORIQUE REPERTOIRES]\r\n") + Lignes(histo))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("[ONGLETS SAUVEGARDES]\r\n") + Lignes(onglets))) << texte.toStdString();

  fm = Demarre();
  EXPECT_EQ(Onglets(*fm), onglets);
  EXPECT_EQ(Historique(*fm).mid(0, 3), histo);
}

// What a power cut often leaves: the settings, then NUL bytes. They are read
// up to the first NUL; the exit keeps the damaged original beside the file,
// once, and saves as usual.
TEST_F(MainLVTest, ASettingsFileCutByNulBytesIsKeptAsideOnceAndSavedAgain)
{
  const QByteArray octets = QByteArray("[GENERAL]\r\nnDimVig=150\r\n") + QByteArray(8192, '\0');
  {
    QFile f(Ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
  }
  const QString endommage = Ini() + QStringLiteral(".damaged");
  auto fm = Demarre();
  EXPECT_EQ(fm->eParamGrille.nDimVig, 150);
  fm->eParamGrille.nDimVig = 120;
  const QByteArray sauve = Arrete(fm);
  EXPECT_FALSE(sauve.contains('\0'));
  EXPECT_TRUE(sauve.startsWith("[GENERAL]\r\nnDimVig=120\r\nkcVersion=v 1.13\r\n")) << sauve.left(80).toStdString();
  EXPECT_EQ(LitFichier(endommage), octets);

  // The next run saves without making another copy.
  fm = Demarre();
  EXPECT_EQ(fm->eParamGrille.nDimVig, 120);
  fm->eParamGrille.nDimVig = 130;
  EXPECT_TRUE(Arrete(fm).contains("nDimVig=130\r\n"));
  EXPECT_EQ(LitFichier(endommage), octets);
}
