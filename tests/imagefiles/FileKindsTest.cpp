/*
 * Checks that a path's extension, and nothing else in the path, decides every answer about its
 * kind. The answers are EstJPEG, EstAutreImage, the single flag TypeFichier raises in a
 * TTiypesFichier, and the numeric code from both CodeType and CodeTypeFichier. It also checks Max
 * on a few pairs. Matching ignores case and looks only at the last dot of the file name.
 */
#include "imagefiles/FileKinds.h"
#include "imagefiles/Max.h"

#include <gtest/gtest.h>

using namespace lv;

TEST(FileKinds, ExtensionsDecideKindFlagAndCode)
{
  struct Cas {
    const char* nom;
    bool lJPEG, lAutre;
    // A pointer to the one member of TTypesFichier the path must raise, so a single table can name
    // a different flag per row.
    bool TTypesFichier::*drapeau;  // null: no flag
    int32_t nCode;
  } const cas[] = {
      {"/p/IMG_0001.jpeg", true, false, &TTypesFichier::lJPEG, ntJPEG},
      {"/p/img.JpG", true, false, &TTypesFichier::lJPEG, ntJPEG},
      {"/p/a.b.JPG", true, false, &TTypesFichier::lJPEG, ntJPEG},
      {"/p/x.crw", false, true, &TTypesFichier::lCRW, ntAutre},
      {"/p/x.Cr2", false, true, &TTypesFichier::lCR2, ntAutre},
      {"/p/x.NEF", false, true, &TTypesFichier::lNEF, ntAutre},
      {"/p/x.dng", false, true, &TTypesFichier::lDNG, ntDNG},
      {"/p/x.MRW", false, true, &TTypesFichier::lMRW, ntAutre},
      {"/p/x.tif", false, true, &TTypesFichier::lTIF, ntTIF},
      {"/p/x.PSD", false, true, &TTypesFichier::lPSD, ntPSD},
      {"/p/x.orf", false, true, nullptr, ntAutre},
      {"/p/x.PEF", false, true, nullptr, ntAutre},
      {"/p/x.raf", false, true, nullptr, ntAutre},
      {"/p/scan.tiff", false, false, nullptr, ntAutre},
      {"/p/photo.jpe", false, false, nullptr, ntAutre},
      {"/p/sansextension", false, false, nullptr, ntAutre},
      {"/p.jpg/sansextension", false, false, nullptr, ntAutre},  // the dot of a folder is no extension
      {"/p/.jpg", true, false, &TTypesFichier::lJPEG, ntJPEG},
      {"/p/x.jpg.txt", false, false, nullptr, ntAutre},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(EstJPEG(c.nom), c.lJPEG);
    EXPECT_EQ(EstAutreImage(c.nom), c.lAutre);
    TTypesFichier t;
    // Raising a flag before the call shows that TypeFichier resets every flag rather than only
    // setting the matching one.
    t.lNEF = true;  // cleared by TypeFichier
    TypeFichier(c.nom, t);
    const bool* drapeaux[] = {&t.lJPEG, &t.lCRW, &t.lCR2, &t.lNEF, &t.lDNG, &t.lMRW, &t.lTIF, &t.lPSD};
    int nLeves = 0;
    // The flags are summed as 0 or 1 each, so any second flag raised alongside the right one
    // pushes the count above 1.
    for (const bool* d : drapeaux)
      nLeves += *d;
    EXPECT_EQ(nLeves, c.drapeau ? 1 : 0);
    if (c.drapeau) {
      EXPECT_TRUE(t.*c.drapeau);
    }
    // Deciding the code from the flags and deciding it straight from the path must agree for every
    // row.
    EXPECT_EQ(CodeType(t), c.nCode);
    EXPECT_EQ(CodeTypeFichier(c.nom), c.nCode);
  }
}

TEST(FileKinds, MaxGivesTheLarger)
{
  EXPECT_EQ(Max(3, 7), 7);
  EXPECT_EQ(Max(7, 3), 7);
  EXPECT_EQ(Max(-2, -5), -2);
  // Equal arguments give that same value.
  EXPECT_EQ(Max(4, 4), 4);
}
