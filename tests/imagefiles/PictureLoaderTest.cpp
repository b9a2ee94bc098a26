/*
 * These tests drive the picture loader through real files written into a temporary folder. They
 * check which embedded picture LitImage picks for each file kind and for small or large requests,
 * the type code it reports, and the size callback that may clear the save flag. They also cover
 * THM side-file lookup through FichierTHM and the refusal of non-regular files or of a file whose
 * first bytes contradict its name. The helper Charge wraps LitImage, counts callback calls and
 * decodes the result, so each case compares the size and middle colour against fixtures of known
 * colour.
 */
#include "imagefiles/PictureLoader.h"
#include "imagefiles/SideFiles.h"
#include "platform/files/ByteReader.h"

#include "JpegFixtures.h"
#include "LoaderFiles.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <sys/stat.h>

using namespace lv;
using namespace lv::test;

namespace {

// Holds what one load produced. lOK starts false and nType starts at -1, so a type code that was
// never written shows as -1, and a failed load leaves image null.
struct TResultat {
  bool lOK = false;
  int32_t nType = -1;
  int nAppels = 0;
  QSize taille;  // what the size callback received
  QImage image;  // the loaded picture, decoded
};

// Loads chemin with lType true, so nType is always filled. The callback counts its calls and keeps
// the reported size but leaves the save flag as it is. The picture is decoded only after a
// successful load.
TResultat Charge(const QString& chemin, bool lGrand)
{
  TResultat r;
  TImage im;
  bool lSauve = true;
  r.lOK = LitImage(
      im, lGrand, chemin,
      [&r](int32_t w, int32_t h, bool&) {
        ++r.nAppels;
        r.taille = QSize(w, h);
      },
      lSauve, true, r.nType);
  if (r.lOK)
    r.image = im.Picture().Image();
  return r;
}

// Judges a picture by its middle pixel, for example (32, 24) in a 64 x 48 image, away from the
// edges.
QColor Centre(const QImage& img)
{
  return img.pixelColor(img.width() / 2, img.height() / 2);
}

} // namespace

// Which embedded picture the loader chooses, by kind and lGrand.
TEST(PictureLoader, ChoosesThePictureByKindAndSize)
{
  TDossierTemp d;
  struct Cas {
    const char* nom;
    QByteArray octets;
    bool lTHM;  // a side file x.THM beside the image
    bool lGrand;
    std::optional<QColor> couleur;  // none: no picture
    QSize taille;                   // empty: the RGB thumbnail
  } const cas[] = {
      {"jpeg exif thumbnail", FichierJPEG(true), false, false, kVert, {16, 12}},
      {"jpeg exif thumbnail, large", FichierJPEG(true), false, true, kVert, {16, 12}},
      {"jpeg whole", FichierJPEG(false), false, false, kRouge, {64, 48}},
      {"crw side file", FichierCRW(), true, false, kBleu, {40, 30}},
      {"crw large ignores side file", FichierCRW(), true, true, kCyan, {48, 32}},
      {"crw thumbnail first", FichierCRW(), false, false, kJaune, {24, 16}},
      {"crw large first", FichierCRW(), false, true, kCyan, {48, 32}},
      {"mrw side file", QByteArray("\0MRM", 4), true, false, kBleu, {40, 30}},
      {"mrw side file, large", QByteArray("\0MRM", 4), true, true, kBleu, {40, 30}},
      {"mrw without side file", QByteArray("\0MRM", 4), false, false, std::nullopt, {}},
      {"mrw without side file, large", QByteArray("\0MRM", 4), false, true, std::nullopt, {}},
      {"cr2 thumbnail", FichierCR2(), false, false, kVert, {16, 12}},
      {"cr2 large strip", FichierCR2(), false, true, kCyan, {48, 32}},
      {"nef maker note first", FichierNEF(), false, false, kOrange, {24, 16}},
      {"nef subifd first", FichierNEF(), false, true, kMagenta, {48, 32}},
      {"nef subifd when no maker note", FichierNEF(false, true), false, false, kMagenta, {48, 32}},
      {"nef maker note when no subifd", FichierNEF(true, false), false, true, kOrange, {24, 16}},
      {"nef rgb thumbnail", FichierNEF(false, false), false, false, std::nullopt, {kLargRVB, kHautRVB}},
      {"nef maker note without Nikon header", FichierNEF(true, false, false), false, false, kOrange, {24, 16}},
      {"dng second subifd", FichierDNG(), false, false, kMagenta, {48, 32}},
      {"dng second subifd, large", FichierDNG(), false, true, kMagenta, {48, 32}},
      {"dng rgb thumbnail", FichierDNG(0), false, false, std::nullopt, {kLargRVB, kHautRVB}},
      {"dng single subifd: rgb thumbnail", FichierDNG(1), false, false, std::nullopt, {kLargRVB, kHautRVB}},
      {"tif photoshop thumbnail", FichierTIF(true), false, false, kJaune, {24, 16}},
      {"tif photoshop thumbnail, large", FichierTIF(true), false, true, kJaune, {24, 16}},
      {"tif rgb thumbnail", FichierTIF(false), false, false, std::nullopt, {kLargRVB, kHautRVB}},
      {"psd thumbnail", FichierPSDMiniature(), false, false, kJaune, {24, 16}},
      {"orf ifd1", FichierIFD1(), false, false, kVert, {16, 12}},
      {"pef ifd1, large", FichierIFD1(), false, true, kVert, {16, 12}},
      {"raf ifd1 at 120", FichierIFD1(120, true), false, false, kVert, {16, 12}},
  };
  // The assertion below requires every case name to begin with one of these extensions, so a
  // misspelt name fails instead of testing an unknown kind.
  const char* extensions[] = {".jpeg", ".jpg", ".crw", ".mrw", ".cr2", ".nef", ".dng", ".tif", ".psd", ".orf", ".pef", ".raf"};
  int i = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The extension is the first word of the case's name.
    QString cExt = QStringLiteral(".") + QString(c.nom).section(' ', 0, 0);
    ASSERT_TRUE(std::find_if(std::begin(extensions), std::end(extensions),
                             [&](const char* e) { return cExt == e; }) != std::end(extensions));
    // Names f0, f1 and so on keep each case's THM apart from the other cases. The extension is
    // written in upper case, for example f3.CRW beside f3.THM, so the loader must match it
    // regardless of case.
    const QString base = QStringLiteral("f%1").arg(i++);
    const QString chemin = d.Ecrit(base + cExt.toUpper(), c.octets);
    if (c.lTHM)
      d.Ecrit(base + ".THM", JpegTHM());
    const TResultat r = Charge(chemin, c.lGrand);
    // A case expects success when it names a colour or a size. The RGB-thumbnail cases give only a
    // size, and the no-picture cases give neither.
    const bool lAttendu = c.couleur.has_value() || !c.taille.isEmpty();
    ASSERT_EQ(r.lOK, lAttendu);
    // On success the size callback runs exactly once, and on failure it never runs.
    EXPECT_EQ(r.nAppels, lAttendu ? 1 : 0);
    if (!lAttendu)
      continue;
    EXPECT_EQ(r.taille, c.taille);
    ASSERT_EQ(r.image.size(), c.taille);
    if (c.couleur) {
      EXPECT_TRUE(Proche(Centre(r.image), *c.couleur)) << Centre(r.image).name().toStdString();
    } else {
      // The RGB thumbnail keeps the file's pixels exactly.
      const QByteArray px = PixelsRVB(kLargRVB, kHautRVB);
      // Pixel (3, 2) starts at byte (2 * kLargRVB + 3) * 3 of the packed rows, three bytes per
      // pixel, which gives its red, green and blue.
      EXPECT_EQ(r.image.pixel(3, 2), qRgb(uchar(px[(2 * kLargRVB + 3) * 3]), uchar(px[(2 * kLargRVB + 3) * 3 + 1]),
                                          uchar(px[(2 * kLargRVB + 3) * 3 + 2])));
    }
  }
}

// The type code comes from the name's extension even when the file is empty, damaged or not an
// image. Here .nef and .txt share code 4.
TEST(PictureLoader, TypeCodeIsGivenInEveryCase)
{
  TDossierTemp d;
  struct Cas {
    const char* nom;
    QByteArray octets;
    bool lOK;
    int32_t nType;
  } const cas[] = {
      {"bon.jpg", FichierJPEG(false), true, 0},
      {"abime.jpg", QByteArray("\xFF\xD8\xFF\xE0 rien", 10), false, 0},
      {"vide.tif", QByteArray(), false, 1},
      {"vide.dng", QByteArray(), false, 2},
      {"vide.psd", QByteArray("8BPS"), false, 3},
      {"vide.nef", QByteArray(), false, 4},
      {"texte.txt", QByteArray("bonjour"), false, 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TResultat r = Charge(d.Ecrit(c.nom, c.octets), false);
    EXPECT_EQ(r.lOK, c.lOK);
    EXPECT_EQ(r.nType, c.nType);
  }
  // lType false leaves nType alone.
  TImage im;
  bool lSauve = true;
  // 77 is a value no case reports, so any write to nType would show.
  int32_t nType = 77;
  EXPECT_TRUE(LitImage(im, false, d.Chemin() + "bon.jpg", {}, lSauve, false, nType));
  EXPECT_EQ(nType, 77);
  // A missing file: false, type from the name.
  EXPECT_FALSE(LitImage(im, false, d.Chemin() + "absent.psd", {}, lSauve, true, nType));
  EXPECT_EQ(nType, 3);
}

// The callback asks for saving only when the width exceeds 300. At 64 wide it clears lSauve, and
// the width and height still reach the TImage.
TEST(PictureLoader, SizeCallbackMayClearTheSaveFlag)
{
  TDossierTemp d;
  const QString chemin = d.Ecrit("a.jpg", FichierJPEG(false));
  TImage im;
  bool lSauve = true;
  int32_t nType = 0;
  ASSERT_TRUE(LitImage(
      im, false, chemin, [](int32_t w, int32_t, bool& l) { l = w > 300; }, lSauve, true, nType));
  EXPECT_FALSE(lSauve);
  EXPECT_EQ(im.Width(), 64);
  EXPECT_EQ(im.Height(), 48);
  // The picture is a JPEG image, still to be decoded at the caller's scale.
  ASSERT_TRUE(im.Picture().EstJPEG());
  // An eighth of 64 x 48 is 8 x 6, which proves the JPEG data was kept undecoded until the caller
  // chose a scale.
  im.Picture().JPEG()->SetScale(jsEighth);
  EXPECT_EQ(im.Picture().Image().size(), QSize(8, 6));
}

// A CRW with a JPEG side file shows the side file's blue. Without a side file, or when only a
// near-named file exists, it shows its own yellow thumbnail. An MRW has no picture of its own.
TEST(PictureLoader, SideFiles)
{
  TDossierTemp d;
  const QByteArray crw = FichierCRW();
  struct Cas {
    const char* nom;
    std::vector<const char*> cotes;  // side files written beside it
    QByteArray contenu;
    bool lOK;
    std::optional<QColor> couleur;
  } const cas[] = {
      {"a.crw", {"a.thm"}, JpegTHM(), true, kBleu},            // lower-case side file
      {"b.CRW", {"b.THM"}, QByteArray("pas un jpeg"), false, {}},  // not JPEG: the CIFF reader is not tried
      {"c.CRW", {}, {}, true, kJaune},
      {"d.MRW", {"d.thm"}, JpegTHM(), true, kBleu},
      {"e.MRW", {"e.THM"}, QByteArray(), false, {}},
      // Found whatever the case, as a file system blind to case finds it.
      {"f.crw", {"f.Thm"}, JpegTHM(), true, kBleu},
      {"g.MRW", {"g.tHM"}, JpegTHM(), true, kBleu},
      {"H.CRW", {"h.thm"}, JpegTHM(), true, kBleu},
      {"i.crw", {"I.THM", "i.Thm"}, JpegTHM(), true, kBleu},  // the image's own name first
      {"j.crw", {"j.thm.x", "jj.thm", "j.th"}, JpegTHM(), true, kJaune},
      {"k.MRW", {"k.thmx"}, JpegTHM(), false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Side files are written before the image, all with the case's content.
    for (const char* cote : c.cotes)
      d.Ecrit(cote, c.contenu);
    const TResultat r = Charge(d.Ecrit(c.nom, crw), false);
    ASSERT_EQ(r.lOK, c.lOK);
    if (c.couleur) {
      EXPECT_TRUE(Proche(Centre(r.image), *c.couleur));
    }
  }
  // FichierTHM returns the name as it exists on disk, with its own case, or an empty string when
  // no side file matches.
  EXPECT_EQ(FichierTHM(d.Chemin() + "i.crw"), d.Chemin() + "i.Thm");
  EXPECT_EQ(FichierTHM(d.Chemin() + "I.crw"), d.Chemin() + "I.THM");
  EXPECT_EQ(FichierTHM(d.Chemin() + "absent.crw"), QString());

  // Names that are not UTF-8: compared by their bytes, the extension
  // without regard to case.
  const QString image = d.EcritOctets("\xE9t\xE9.crw", crw);
  const QString cote = d.EcritOctets("\xE9t\xE9.Thm", JpegTHM());
  // This side file's stem differs in one byte and it holds no JPEG. It must not be matched in
  // place of the one above.
  d.EcritOctets("\xC9t\xE9.THM", QByteArray("autre"));
  EXPECT_EQ(FichierTHM(image), cote);
  const TResultat r = Charge(image, false);
  ASSERT_TRUE(r.lOK);
  EXPECT_TRUE(Proche(Centre(r.image), kBleu));

  // The names of a folder unchanged since they were looked through serve
  // again; a side file added or removed since is seen at once.
  const QString dossier = d.CreeDossier("ancien");
  const QString brut = d.Ecrit("ancien/m.crw", crw);
  ASSERT_TRUE(FixeDateModif(dossier, 3600));
  EXPECT_EQ(FichierTHM(brut), QString());
  const QString ajoute = d.Ecrit("ancien/m.Thm", JpegTHM());
  EXPECT_EQ(FichierTHM(brut), ajoute);
  ASSERT_TRUE(FixeDateModif(dossier, 3600));
  EXPECT_EQ(FichierTHM(brut), ajoute);
  ASSERT_TRUE(QFile::remove(ajoute));
  EXPECT_EQ(FichierTHM(brut), QString());
}

// Named pipes with three image extensions and a folder named like a JPEG must all be refused
// without being read.
TEST(PictureLoader, OnlyRegularFilesAreOpened)
{
  TDossierTemp d;
  for (const char* nom : {"fifo.jpg", "fifo.nef", "fifo.crw"}) {
    SCOPED_TRACE(nom);
    const QString chemin = d.Chemin() + nom;
    // The pipe is created with owner read and write permission. The call returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
    const TResultat r = Charge(chemin, false);  // would block forever on a read
    EXPECT_FALSE(r.lOK);
  }
  const TResultat r = Charge(d.CreeDossier("dossier.jpg"), false);
  EXPECT_FALSE(r.lOK);
}

// A 64 MiB file whose first bytes are no JPEG is read directly through TLecteurOctets, so
// OctetsLus can show that at most 16 KiB were consumed before refusal. The type code 0 still comes
// from the .jpg name.
TEST(PictureLoader, AJpegNamedFileThatIsNoJpegIsRefusedFromItsFirstBytes)
{
  TDossierTemp d;
  const QString chemin = d.Ecrit("x.jpg", QByteArray("PK\x03\x04", 4));
  QFile fichier(chemin);
  // Growing the file with zeros makes reading the whole of it costly, so an early refusal is
  // measurable.
  ASSERT_TRUE(fichier.resize(64LL * 1024 * 1024));  // sparse
  auto f = TLecteurOctets::OuvreFichier(chemin);
  ASSERT_TRUE(f);
  TImage im;
  bool lSauve = true;
  int32_t nType = -1;
  EXPECT_FALSE(LitImageDe(*f, im, false, chemin, {}, lSauve, true, nType));
  EXPECT_EQ(nType, 0);
  EXPECT_LE(f->OctetsLus(), 16u * 1024);
  EXPECT_FALSE(Charge(chemin, false).lOK);
}
