// The metadata table's keys, its sort order and its filters, on records
// built here (French regional settings, as every test runs with).
#include <gtest/gtest.h>

#include "TableauMDFixture.h"
#include "TestSupport.h"
#include "windows/TableauMDItems.h"
#include "windows/TableauMDKeys.h"

namespace lv {
namespace {

using test::EXIF;
using test::ImageMD;
using test::IPTC;

// The expected keys are right-aligned in fixed widths: "0,00400000" (10 characters) after 10
// blanks fills 20, as does "30,00000000" after 9, while "50,00", "2,80", "100" and the size "1234"
// all fill 12.
QString Blancs(int n)
{
  return QString(n, QLatin1Char(' '));
}

TEST(FormateNombreMD, TextesTriablesDesNombres)
{
  // Rows with l1SurX accept fractions such as 1/250 and give eight decimals, rows with lReel
  // accept decimals and give two, and rows with neither accept only whole numbers.
  struct TCas {
    bool l1SurX, lReel;
    const char* nombre;
    QString attendu;
  };
  // An empty expected key means the input gives no sortable text: a zero denominator, letters, a
  // comma where a whole number is wanted, or only blanks. Surrounding blanks are trimmed, as " 100
  // " shows.
  const TCas cas[] = {
      {true, false, "1/250", Blancs(10) + "0,00400000"},
      {true, false, "1/60", Blancs(10) + "0,01666667"},
      {true, false, "2", Blancs(10) + "2,00000000"},
      {true, false, "30", Blancs(9) + "30,00000000"},
      {true, false, "0,5", Blancs(10) + "0,50000000"},
      {true, false, "1/0", ""},
      {true, false, "", ""},
      {false, true, "50", Blancs(7) + "50,00"},
      {false, true, "2,8", Blancs(8) + "2,80"},
      {false, true, "50,0", Blancs(7) + "50,00"},
      {false, true, "f2", ""},
      {false, false, "100", Blancs(9) + "100"},
      {false, false, " 100 ", Blancs(9) + "100"},
      {false, false, "1,5", ""},
      {false, false, "   ", ""},
  };
  // The input text is streamed with each failure, so a failing row can be found in the table.
  for (const TCas& c : cas)
    EXPECT_EQ(FormateNombre(c.l1SurX, c.lReel, QString::fromUtf8(c.nombre)), c.attendu) << c.nombre;
}

TEST(CleMD, CheminsEtEchecs)
{
  // A leap day, so the file date must survive the conversion to the packed date and back.
  TEnrContCell a = ImageMD("/p/a.jpg", 1234, QDate(2004, 2, 29));
  EXPECT_EQ(CleMD(a, 3, false), "/p/a.jpg");
  // The size key is padded to 12 characters, so text order is numeric order.
  EXPECT_EQ(CleMD(a, 4, false), Blancs(8) + "1234");
  // Year first, so text order is date order; with the second argument true, the path is appended
  // to break ties.
  EXPECT_EQ(CleMD(a, 5, false), "2004/02/29");
  EXPECT_EQ(CleMD(a, 5, true), "2004/02/29/p/a.jpg");
  // No EXIF record: an empty key, a NUL and the path for sorting.
  EXPECT_EQ(CleMD(a, 8, false), "");
  EXPECT_EQ(CleMD(a, 8, true), QString(QChar(0)) + "/p/a.jpg");
  // A record without a date: the date cannot be read, so no key at all.
  EXIF(a).cAppareil = "Canon";
  EXPECT_EQ(CleMD(a, 11, true), "");
  // Dates in the records' own day-first layout.
  EXIF(a).cDate = "05/01/2004 10:20:30";
  EXPECT_EQ(CleMD(a, 11, false), "2004/01/05");
  IPTC(a).cDate = "31/12/2003";
  EXPECT_EQ(CleMD(a, 37, false), "2003/12/31");
  IPTC(a).cDate = "12/31/2003";
  EXPECT_EQ(CleMD(a, 37, true), "") << "month 31 is no date";
  // An unreadable file date gives no key, even with the path asked for.
  a.nDate = -1;
  EXPECT_EQ(CleMD(a, 5, true), "");
  EXPECT_EQ(CleMD(a, 2, false), "") << "a header has no key";
}

// nom labels the failure trace. Each image in a case is expected once, in attendu.
struct TCasTri {
  const char* nom;
  int nIdDonnee;
  std::vector<QString> attendu;  // ascending; descending is its reverse
};

class TriMD : public ::testing::Test {
protected:
  // Descending must be the exact reverse of ascending. This holds only when no two keys are equal,
  // and the distinct paths appended to the keys ensure that here.
  void Verifie(const std::vector<TEnrContCell>& lst, const TCasTri& c)
  {
    SCOPED_TRACE(c.nom);
    // OrdreTri returns indices into lst, which Chemins turns back into paths.
    EXPECT_EQ(test::Chemins(lst, OrdreTri(lst, c.nIdDonnee, false)), c.attendu);
    std::vector<QString> inverse(c.attendu.rbegin(), c.attendu.rend());
    EXPECT_EQ(test::Chemins(lst, OrdreTri(lst, c.nIdDonnee, true)), inverse);
  }
};

TEST_F(TriMD, ParCheminsOctetParOctet)
{
  // Byte order: "B" (0x42) before "a" (0x61), the space in "a b" before the dot in "a.", and the
  // UTF-8 bytes of "é" after every ASCII letter.
  const std::vector<TEnrContCell> lst = {ImageMD("/p/b.jpg"), ImageMD(QString::fromUtf8("/p/é.jpg")),
      ImageMD("/p/B.jpg"), ImageMD("/p/a.jpg"), ImageMD("/p/a b.jpg")};
  Verifie(lst, {"image", 3, {"/p/B.jpg", "/p/a b.jpg", "/p/a.jpg", "/p/b.jpg", QString::fromUtf8("/p/é.jpg")}});
}

TEST_F(TriMD, NombresDansLeurOrdre)
{
  std::vector<TEnrContCell> lst;
  // Entry i of each array belongs to /p/i.jpg.
  const char* vitesses[] = {"30", "4", "1/60", "1/250", "2"};
  const char* focales[] = {"200", "18", "50", "105", "35"};
  const char* diaph[] = {"11", "2,8", "4", "22", "5,6"};
  const char* iso[] = {"1600", "100", "200", "3200", "400"};
  const int64_t tailles[] = {100000, 9000, 2000000, 999, 55555};
  for (int i = 0; i < 5; ++i) {
    TEnrContCell e = ImageMD(QStringLiteral("/p/%1.jpg").arg(i), tailles[i]);
    EXIF(e).cVitesse = vitesses[i];
    EXIF(e).cFocale = focales[i];
    EXIF(e).cDiaphragme = diaph[i];
    EXIF(e).cISO = iso[i];
    lst.push_back(e);
  }
  // The speeds as numbers: 1/250 (image 3), 1/60 (2), 2 (4), 4 (1), 30 (0). Plain text order would
  // put "1/250" before "1/60" and "30" before "4".
  Verifie(lst, {"vitesse: 1/250, 1/60, 2, 4, 30", 9, {"/p/3.jpg", "/p/2.jpg", "/p/4.jpg", "/p/1.jpg", "/p/0.jpg"}});
  Verifie(lst, {"focale: 18, 35, 50, 105, 200", 8, {"/p/1.jpg", "/p/4.jpg", "/p/2.jpg", "/p/3.jpg", "/p/0.jpg"}});
  // Apertures 2,8 (1), 4 (2), 5,6 (4), 11 (0), 22 (3). The padded key keeps "11" from sorting
  // before "2,8".
  Verifie(lst, {"f/2,8 before f/11", 10, {"/p/1.jpg", "/p/2.jpg", "/p/4.jpg", "/p/0.jpg", "/p/3.jpg"}});
  Verifie(lst, {"iso", 12, {"/p/1.jpg", "/p/2.jpg", "/p/4.jpg", "/p/0.jpg", "/p/3.jpg"}});
  // Sizes 999 (3), 9000 (1), 55555 (4), 100000 (0), 2000000 (2).
  Verifie(lst, {"taille", 4, {"/p/3.jpg", "/p/1.jpg", "/p/4.jpg", "/p/0.jpg", "/p/2.jpg"}});
}

TEST_F(TriMD, ImagesSansLaDonneeDabordEtEgalitesParChemin)
{
  std::vector<TEnrContCell> lst = {ImageMD("/p/c.jpg"), ImageMD("/p/a.jpg"), ImageMD("/p/b.jpg"),
      ImageMD("/p/d.jpg"), ImageMD("/p/e.jpg")};
  // b and c get no EXIF record at all, while d gets one without an ISO value. For ISO, d still
  // sorts after b and c, and a and e tie at 100, so they fall back to path order.
  EXIF(lst[1]).cFocale = "50";
  EXIF(lst[3]).cFocale = "18";
  EXIF(lst[4]).cFocale = "50";
  EXIF(lst[4]).cISO = "100";
  EXIF(lst[1]).cISO = "100";
  Verifie(lst, {"focale, no EXIF first, ties by path", 8, {"/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/a.jpg", "/p/e.jpg"}});
  Verifie(lst, {"iso, no EXIF or no ISO first, ties by path", 12,
      {"/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/a.jpg", "/p/e.jpg"}});
}

TEST_F(TriMD, DatesParJourMoisAnnee)
{
  // /p/4.jpg has neither record, so it comes first for both record dates. Its default file date
  // (2005-06-01) puts it last for the file date.
  std::vector<TEnrContCell> lst = {ImageMD("/p/0.jpg", 1, QDate(2004, 1, 5)), ImageMD("/p/1.jpg", 1, QDate(2003, 12, 20)),
      ImageMD("/p/2.jpg", 1, QDate(2004, 2, 1)), ImageMD("/p/3.jpg", 1, QDate(2004, 1, 15)), ImageMD("/p/4.jpg")};
  // These are day first: read month first, "05/01/2004" would be in May and /p/0.jpg would sort
  // after /p/2.jpg.
  EXIF(lst[0]).cDate = "05/01/2004 10:00:00";
  EXIF(lst[1]).cDate = "20/12/2003 23:59:59";
  EXIF(lst[2]).cDate = "01/02/2004 00:00:00";
  EXIF(lst[3]).cDate = "15/01/2004 08:00:00";
  IPTC(lst[0]).cDate = "05/01/2004";
  IPTC(lst[1]).cDate = "20/12/2003";
  IPTC(lst[2]).cDate = "01/02/2004";
  IPTC(lst[3]).cDate = "15/01/2004";
  const std::vector<QString> ordre = {"/p/4.jpg", "/p/1.jpg", "/p/0.jpg", "/p/3.jpg", "/p/2.jpg"};
  Verifie(lst, {"EXIF date", 11, ordre});
  Verifie(lst, {"IPTC date", 37, ordre});
  Verifie(lst, {"file date", 5, {"/p/1.jpg", "/p/0.jpg", "/p/3.jpg", "/p/2.jpg", "/p/4.jpg"}});
  // A record without its date: an empty key, before those without EXIF.
  EXIF(lst[4]).cAppareil = "X";
  TEnrContCell sans = ImageMD("/p/0sans.jpg");
  lst.push_back(sans);
  const std::vector<int> o = OrdreTri(lst, 11, false);
  EXPECT_EQ(lst[size_t(o[0])].cNomFic, "/p/4.jpg");
  EXPECT_EQ(lst[size_t(o[1])].cNomFic, "/p/0sans.jpg");
}

// Filters: a folder of five images.
class FiltreMD : public ::testing::Test {
protected:
  // Images d and e have no camera. d has only an IPTC title, and e has no record at all. The two
  // titles differ only in case.
  void SetUp() override
  {
    lst = {ImageMD("/p/a.jpg", 1000, QDate(2003, 12, 31)), ImageMD("/p/b.jpg", 5000, QDate(2004, 1, 1)),
        ImageMD("/p/c.jpg", 200, QDate(2002, 6, 1)), ImageMD("/p/d.jpg", 7000, QDate(2005, 1, 1)),
        ImageMD("/p/e.jpg")};
    EXIF(lst[0]).cAppareil = "Canon EOS 300D";
    EXIF(lst[0]).cVitesse = "4";
    EXIF(lst[0]).cFocale = "50";
    EXIF(lst[1]).cAppareil = "NIKON D70";
    EXIF(lst[1]).cVitesse = "30";
    EXIF(lst[1]).cFocale = "18";
    EXIF(lst[2]).cAppareil = "PowerShot canon";
    EXIF(lst[2]).cVitesse = "1/250";
    EXIF(lst[2]).cFocale = "105";
    IPTC(lst[3]).cTitre = "Plage";
    IPTC(lst[0]).cTitre = "plage";
  }

  // Every image starts shown, and the result reads one character per image, '1' for shown. Without
  // an error out-parameter, any error fails the test.
  std::string Visibles(std::vector<TEnrFiltre> filtres, QString* cErreur = nullptr)
  {
    std::vector<char> v(lst.size(), 1);
    const QString e = AppliqueFiltres(lst, filtres, v);
    if (cErreur)
      *cErreur = e;
    else
      EXPECT_EQ(e, "");
    std::string r;
    for (char c : v)
      r += c ? '1' : '0';
    return r;
  }

  struct TCas {
    int nId;
    const char* op;
    const char* valeur;
    const char* attendu;
  };
  // Taking the array by reference lets each test pass a table of any length.
  template <size_t N>
  void VerifieCas(const TCas (&cas)[N])
  {
    for (const TCas& c : cas)
      EXPECT_EQ(Visibles({F(c.nId, c.op, QString::fromUtf8(c.valeur))}), c.attendu)
          << c.nId << ' ' << c.op << ' ' << c.valeur;
  }

  static TEnrFiltre F(int nId, const char* op, const QString& v)
  {
    TEnrFiltre f;
    f.lActif = true;
    f.nIdDonnee = nId;
    f.cOperateur = op;
    f.cValeur = v;
    return f;
  }

  std::vector<TEnrContCell> lst;
};

TEST_F(FiltreMD, MasquesEtOperateurs)
{
  // Masks ignore case. "=" with an empty value matches only d and e, which have no camera.
  // "[!a-n]*" does not match them either, and "<" compares text, so only "Canon…" is below "D".
  const TCas cas[] = {
      {7, "=", "*canon*", "10100"},
      {7, "<>", "*canon*", "01011"},
      {7, "=", "CANON EOS 300D", "10000"},
      {7, "=", "canon", "00000"},
      {7, "=", "?ikon*", "01000"},
      {7, "=", "[a-n]*", "11000"},
      {7, "=", "[!a-n]*", "00100"},
      {7, "=", "[np]*", "01100"},
      {7, "=", "", "00011"},
      {7, "<>", "", "11100"},
      {21, "=", "PLAGE", "10010"},
      {7, "<", "D", "10000"},
      {7, ">=", "nikon", "01100"},
      {7, "<", "", "00000"},
      {3, "=", "/p/[b-c].jpg", "01100"},
      {3, "<=", "/p/b.jpg", "11000"},
  };
  VerifieCas(cas);
}

TEST_F(FiltreMD, ConditionsNumeriquesEtDates)
{
  // Images without the value fail every numeric condition. "50" and "50,0" give the same result
  // because they are compared as numbers. The size filter counts e, whose default size is 1000.
  const TCas cas[] = {
      {9, "<", "10", "10100"},
      {9, ">", "10", "01000"},
      {9, "<=", "1/250", "00100"},
      {8, ">=", "50", "10100"},
      {8, ">=", "50,0", "10100"},
      {8, "<", "abc", "00000"},
      {4, ">", "999", "11011"},
      {4, "<", "1000", "00100"},
      {5, "<", "01/01/2004", "10100"},
      {5, ">=", "01/01/2004", "01011"},
      {5, "<", "abc", "00000"},
      {5, "=", "31/12/2003", "10000"},
  };
  VerifieCas(cas);
}

TEST_F(FiltreMD, ToutesLesConditionsCocheesDoiventTenir)
{
  // Every active condition must hold: "> 50" removes a, whose focal length is exactly 50.
  EXPECT_EQ(Visibles({F(7, "=", "*canon*"), F(8, ">=", "50")}), "10100");
  EXPECT_EQ(Visibles({F(7, "=", "*canon*"), F(8, ">", "50")}), "00100");
  TEnrFiltre inactif = F(7, "=", "rien");
  inactif.lActif = false;
  // An inactive filter and an empty list both leave every image shown.
  EXPECT_EQ(Visibles({inactif}), "11111");
  EXPECT_EQ(Visibles({}), "11111");
}

TEST_F(FiltreMD, MasqueIncorrectArreteLApplication)
{
  // The first image fails the size condition before it reaches the mask;
  // the second reaches it and stops everything: it and those after it keep
  // what they showed.
  std::vector<char> v = {1, 0, 1, 0, 1};
  const QString e = AppliqueFiltres(lst, {F(4, ">", "2000"), F(7, "=", "[abc")}, v);
  EXPECT_EQ(e, QString::fromUtf8("'[ABC' est un masque incorrect à (5)"));
  EXPECT_EQ(v, (std::vector<char>{0, 0, 1, 0, 1}));
  QString e2;
  // A bad mask is reported even with "<>", and nothing is hidden.
  EXPECT_EQ(Visibles({F(7, "<>", "[z-a]")}, &e2), "11111");
  EXPECT_EQ(e2, QString::fromUtf8("'[Z-A]' est un masque incorrect à (5)"));
}

TEST(LibelleMD, PrefixesDesSousGroupes)
{
  // LibelleMD prefixes a subgroup name ("Légende-", "Crédits-", "Origine-"), whereas NomLigneMD
  // gives the bare row name.
  EXPECT_EQ(LibelleMD(3), "Image");
  EXPECT_EQ(LibelleMD(11), "Date");
  EXPECT_EQ(LibelleMD(24), QString::fromUtf8("Légende-Auteur"));
  EXPECT_EQ(LibelleMD(31), QString::fromUtf8("Crédits-Auteur"));
  EXPECT_EQ(LibelleMD(37), "Origine-Date");
  EXPECT_EQ(NomLigneMD(31), "Auteur");
  // Item 5 is in group 0, items 6 to 18 are in group 1, and item 19 starts group 2.
  EXPECT_EQ(GroupeMD(5), 0);
  EXPECT_EQ(GroupeMD(6), 1);
  EXPECT_EQ(GroupeMD(18), 1);
  EXPECT_EQ(GroupeMD(19), 2);
}

} // namespace
} // namespace lv
