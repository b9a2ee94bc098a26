// Feeds bytes to the picture loader as a file of every supported kind,
// through an in-memory reader, for thumbnails and large previews, then
// decodes what was loaded as the thumbnail maker would, and a part of it as
// the full-screen viewer would.
#include "imagefiles/PictureLoader.h"
#include "platform/files/ByteReader.h"
#include "platform/jpeg/DecodeBudget.h"

#include <QGuiApplication>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const char* const kNoms[] = {"/absent/x.jpg", "/absent/x.crw", "/absent/x.cr2", "/absent/x.nef",
                                      "/absent/x.dng", "/absent/x.orf", "/absent/x.pef", "/absent/x.raf",
                                      "/absent/x.tif", "/absent/x.psd", "/absent/x.mrw"};
  static int argc = 1;
  static char nom[] = "fuzz_litimage";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;

  for (const char* cNom : kNoms)
    for (bool lGrand : {false, true}) {
      auto f = lv::TLecteurOctets::DeMemoire(data, size);
      lv::TImage im;
      bool lSauve = true;
      int32_t nType = 0;
      if (!lv::LitImageDe(*f, im, lGrand, QString::fromLatin1(cNom), {}, lSauve, true, nType))
        continue;
      // Decode small pictures whole, larger ones and progressive ones at an
      // eighth, as thumbnails of large photographs read them, within a
      // budget as the thumbnail workers do; and a part of the middle alone,
      // as the viewer shows one first. Whatever size the header claims:
      // the decode's work is bounded by the file's scans, not its claim.
      static lv::TBudgetDecodage budget(1ull << 30);
      im.Picture().SetBudget(&budget);
      if (lv::TJPEGImage* j = im.Picture().JPEG()) {
        const int w = j->ImageWidth(), h = j->ImageHeight();
        (void)j->Zone(QRect(w / 3, h / 3, std::min(w / 3 + 1, 256), std::min(h / 3 + 1, 256)));
        if (w > 512 || h > 512 || j->ProgressiveEncoding())
          j->SetScale(lv::jsEighth);
      }
      (void)im.Picture().Image();
    }
  return 0;
}
