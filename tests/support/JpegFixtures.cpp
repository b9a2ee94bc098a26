/*
 * Builds JPEG test files with libjpeg, compressing into memory, and then reshapes their bytes.
 * Encode is the one path to compression: JpegUni, JpegDe and JpegEchantillonne give it a row
 * callback and the colour spaces, while JpegReecrit reads a file's coefficients and writes them
 * again with another scan script, restart interval or coding. The byte helpers then patch the
 * frame size, pad with comments or zeros, or repeat a scan, finding segments by walking markers as
 * Scans does. JpegMinuscule, JpegLentEnZone and JpegLentEnGrille chain these steps into files
 * whose claimed size is far beyond their data.
 */
#include "JpegFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace lv::test {

namespace {

// Row y of the picture, nLarg x nComp bytes.
using TLigne = std::function<const unsigned char*(int y)>;

// libjpeg's compressor writing into memory; Fin ends it and gives the file.
struct TCompresseur {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // Set by jpeg_mem_dest: libjpeg allocates the buffer and grows it, and taille holds its length
  // only once compression is finished.
  unsigned char* buf = nullptr;
  unsigned long taille = 0;

  TCompresseur()
  {
    // The error manager is attached before jpeg_create_compress, which reports its own errors
    // through it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &buf, &taille);
  }
  // Call once, after every row or the coefficients are written: it finishes and destroys the
  // compressor, copies the bytes out and frees libjpeg's buffer.
  QByteArray Fin()
  {
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray r(reinterpret_cast<const char*>(buf), static_cast<qsizetype>(taille));
    std::free(buf);
    return r;
  }
};

// No chroma subsampling (4:4:4).
const TFacteurs k444 = {{1, 1}, {1, 1}, {1, 1}};

// ligneDe is called once per row, top to bottom, and must return nLarg x nComp bytes; each row is
// written before the next call, so a callback may refill one buffer.
QByteArray Encode(int nLarg, int nHaut, int nComp, J_COLOR_SPACE entree, J_COLOR_SPACE fichier, bool lAdobe,
                  bool lProgressif, const TLigne& ligneDe, const TFacteurs& facteurs = {})
{
  TCompresseur compresseur;
  jpeg_compress_struct& c = compresseur.c;
  c.image_width = static_cast<JDIMENSION>(nLarg);
  c.image_height = static_cast<JDIMENSION>(nHaut);
  c.input_components = nComp;
  c.in_color_space = entree;
  // Defaults first: jpeg_set_defaults resets the colour space, and jpeg_set_colorspace sets the
  // component count and the sampling factors, so the Adobe flag and factors come after both.
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, fichier);
  c.write_Adobe_marker = lAdobe ? TRUE : FALSE;
  // Factors past the file's components are ignored; an empty list keeps libjpeg's YCbCr default (2
  // x 2 luminance, so 4:2:0).
  for (size_t i = 0; i < facteurs.size() && int(i) < c.num_components; ++i) {
    c.comp_info[i].h_samp_factor = facteurs[i].first;
    c.comp_info[i].v_samp_factor = facteurs[i].second;
  }
  // Quality comes after the sampling setup; TRUE keeps the quantization tables within baseline
  // limits.
  jpeg_set_quality(&c, 95, TRUE);
  // The progression script depends on num_components, so it is made after the colour space.
  if (lProgressif)
    jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < nHaut; ++y) {
    // libjpeg's row type is not const; the rows are only read.
    JSAMPROW ligne = const_cast<JSAMPROW>(ligneDe(y));
    jpeg_write_scanlines(&c, &ligne, 1);
  }
  return compresseur.Fin();
}

// The four CMYK values of a colour, stored inverted when lInverse.
void CMYKDe(QColor couleur, bool lInverse, unsigned char* cmyk)
{
  // k is the black part; each ink is scaled by what black leaves. Example (200, 100, 50): k = 55,
  // C = 0, M = 100 x 255 / 200 = 127, Y = 150 x 255 / 200 = 191. Pure black (k = 255) gives 0
  // inks, avoiding a division by zero.
  const int k = 255 - std::max({couleur.red(), couleur.green(), couleur.blue()});
  auto part = [k](int v) { return k == 255 ? 0 : (255 - v - k) * 255 / (255 - k); };
  cmyk[0] = uchar(part(couleur.red()));
  cmyk[1] = uchar(part(couleur.green()));
  cmyk[2] = uchar(part(couleur.blue()));
  cmyk[3] = uchar(k);
  if (lInverse)
    for (int i = 0; i < 4; ++i)
      cmyk[i] = uchar(255 - cmyk[i]);
}

} // namespace

QByteArray JpegUni(int nLarg, int nHaut, QColor couleur, TEspaceJPEG espace, bool lProgressif)
{
  // One row, the same for every line: large pictures cost no more memory
  // than small ones.
  std::vector<unsigned char> px;
  // The row index is ignored: every line returns the same filled row.
  const auto rangee = [&px](int) { return px.data(); };
  switch (espace) {
  case TEspaceJPEG::RVB:
  case TEspaceJPEG::RVB444:
    for (int i = 0; i < nLarg; ++i)
      px.insert(px.end(), {uchar(couleur.red()), uchar(couleur.green()), uchar(couleur.blue())});
    // Plain RVB passes no factors and so gets libjpeg's 4:2:0.
    return Encode(nLarg, nHaut, 3, JCS_RGB, JCS_YCbCr, false, lProgressif, rangee,
                  espace == TEspaceJPEG::RVB444 ? k444 : TFacteurs{});
  case TEspaceJPEG::Gris:
    px.assign(size_t(nLarg), uchar(qGray(couleur.rgb())));
    return Encode(nLarg, nHaut, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false, lProgressif, rangee);
  case TEspaceJPEG::CMYKAdobe:
  case TEspaceJPEG::CMYKSimple:
  case TEspaceJPEG::YCCK: {
    // CMYKSimple alone is stored uninverted, and lInverse also decides the Adobe marker, so it is
    // the only CMYK form without one.
    const bool lInverse = espace != TEspaceJPEG::CMYKSimple;
    unsigned char cmyk[4];
    CMYKDe(couleur, lInverse, cmyk);
    for (int i = 0; i < nLarg; ++i)
      px.insert(px.end(), cmyk, cmyk + 4);
    return Encode(nLarg, nHaut, 4, JCS_CMYK, espace == TEspaceJPEG::YCCK ? JCS_YCCK : JCS_CMYK, lInverse,
                  lProgressif, rangee);
  }
  }
  return {};
}

QByteArray JpegDe(const QImage& img, bool lProgressif, TEspaceJPEG espace)
{
  // RGB888 rows are packed at 3 bytes a pixel, matching 3 input components; this conversion also
  // gives the width and height for every colour space.
  const QImage rvb = img.convertToFormat(QImage::Format_RGB888);
  const int nLarg = rvb.width();
  switch (espace) {
  case TEspaceJPEG::RVB:
  case TEspaceJPEG::RVB444:
    return Encode(nLarg, rvb.height(), 3, JCS_RGB, JCS_YCbCr, false, lProgressif,
                  [&rvb](int y) { return rvb.constScanLine(y); },
                  espace == TEspaceJPEG::RVB444 ? k444 : TFacteurs{});
  case TEspaceJPEG::Gris: {
    const QImage gris = img.convertToFormat(QImage::Format_Grayscale8);
    return Encode(nLarg, rvb.height(), 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false, lProgressif,
                  [&gris](int y) { return gris.constScanLine(y); });
  }
  case TEspaceJPEG::CMYKAdobe:
  case TEspaceJPEG::CMYKSimple:
  case TEspaceJPEG::YCCK: {
    const bool lInverse = espace != TEspaceJPEG::CMYKSimple;
    // One reused row of 4 bytes a pixel, refilled from the original picture on each call.
    std::vector<unsigned char> ligne(size_t(nLarg) * 4);
    const auto rangee = [&](int y) {
      for (int x = 0; x < nLarg; ++x)
        CMYKDe(img.pixelColor(x, y), lInverse, ligne.data() + 4 * x);
      return static_cast<const unsigned char*>(ligne.data());
    };
    return Encode(nLarg, rvb.height(), 4, JCS_CMYK, espace == TEspaceJPEG::YCCK ? JCS_YCCK : JCS_CMYK, lInverse,
                  lProgressif, rangee);
  }
  }
  return {};
}

QByteArray JpegEchantillonne(const QImage& img, const TFacteurs& facteurs)
{
  const QImage rvb = img.convertToFormat(QImage::Format_RGB888);
  return Encode(rvb.width(), rvb.height(), 3, JCS_RGB, JCS_YCbCr, false, false,
                [&rvb](int y) { return rvb.constScanLine(y); }, facteurs);
}

// The source bytes are read in place, so jpeg must outlive the decompressor.
QByteArray JpegReecrit(const QByteArray& jpeg, bool lProgressif, const std::vector<TScan>& scans, int nLignesRedemarrage,
                       TCodage codage)
{
  jpeg_decompress_struct d;
  jpeg_error_mgr errD;
  d.err = jpeg_std_error(&errD);
  // Warnings of cut data, unprinted.
  errD.emit_message = [](j_common_ptr, int) {};
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&d, TRUE);
  // The coefficient arrays belong to the decompressor, so it is finished and destroyed only after
  // the compressor's Fin.
  jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&d);
  TCompresseur compresseur;
  jpeg_compress_struct& c = compresseur.c;
  // Copies the size, components, sampling factors and quantization tables, so the coefficients are
  // written without requantizing.
  jpeg_copy_critical_parameters(&d, &c);
  std::vector<jpeg_scan_info> script;
  for (const TScan& t : scans) {
    jpeg_scan_info i{};
    i.comps_in_scan = int(t.composantes.size());
    for (size_t k = 0; k < t.composantes.size(); ++k)
      i.component_index[k] = t.composantes[k];
    i.Ss = t.Ss;
    i.Se = t.Se;
    i.Ah = t.Ah;
    i.Al = t.Al;
    script.push_back(i);
  }
  // A progressive request with no scans uses libjpeg's progression; without lProgressif the scans
  // are ignored and one sequential scan is written.
  if (lProgressif && script.empty())
    jpeg_simple_progression(&c);
  else if (lProgressif) {
    // script stays alive until Fin, which is where libjpeg reads it.
    c.scan_info = script.data();
    c.num_scans = int(script.size());
  }
  // 0 writes no restart markers.
  c.restart_in_rows = nLignesRedemarrage;
  c.arith_code = codage == TCodage::Arithmetique ? TRUE : FALSE;
  jpeg_write_coefficients(&c, coefficients);
  const QByteArray r = compresseur.Fin();
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return r;
}

QByteArray JpegProgressifMinuscule(int nLarg, int nHaut, int nOctets)
{
  std::vector<unsigned char> ligne(8 * 3);
  for (int x = 0; x < 8; ++x) {
    ligne[size_t(x) * 3] = uchar(x * 30);
    ligne[size_t(x) * 3 + 1] = 128;
    ligne[size_t(x) * 3 + 2] = uchar(255 - x * 30);
  }
  // The ten scans that libjpeg writes for a progressive colour file.
  QByteArray jpeg = AvecTailleSOF(
      Encode(8, 8, 3, JCS_RGB, JCS_YCbCr, false, true, [&ligne](int) { return ligne.data(); }, k444), nLarg, nHaut);
  // A comment right after the start of image brings the file to its size.
  const qsizetype nManque = nOctets - jpeg.size();
  // A comment segment needs at least 4 bytes (marker and length field); a shortfall below that
  // leaves the file as it is. Example: 586 wanted, 500 made: nManque 86, length field 84, 82
  // filler bytes.
  if (nManque >= 4) {
    const qsizetype nLong = nManque - 2;
    const QByteArray com = QByteArray("\xFF\xFE", 2) + char(nLong >> 8) + char(nLong & 0xFF) + QByteArray(nLong - 2, 'c');
    // Offset 2 is right after the start-of-image marker.
    jpeg.insert(2, com);
  }
  return jpeg;
}

QByteArray JpegMinuscule(TCodage codage, bool lProgressif, TEspaceJPEG espace, const std::vector<TScan>& scans, int nLarg,
                         int nHaut)
{
  // One MCU of changing colours: 8 x 8 pixels in 4:4:4, 16 x 16 in 4:2:0.
  const int nCote = espace == TEspaceJPEG::RVB444 ? 8 : 16;
  QImage mcu(nCote, nCote, QImage::Format_RGB32);
  for (int y = 0; y < nCote; ++y)
    for (int x = 0; x < nCote; ++x)
      mcu.setPixel(x, y, qRgb(x * 15, 128 + y * 7, 255 - x * y));
  // Lossless chain: a baseline file of the MCU, its coefficients rewritten with the chosen coding
  // and scans, then the frame size patched.
  return AvecTailleSOF(JpegReecrit(JpegDe(mcu, false, espace), lProgressif, scans, 0, codage), nLarg, nHaut);
}

QByteArray AvecDonneesEnPlus(const QByteArray& jpeg, qsizetype nOctets)
{
  // A file not ending with the end-of-image marker comes back unchanged.
  if (!jpeg.endsWith("\xFF\xD9"))
    return jpeg;
  return jpeg.chopped(2) + QByteArray(nOctets, '\0') + QByteArray("\xFF\xD9", 2);
}

std::vector<qsizetype> FinsDesScans(const QByteArray& jpeg)
{
  std::vector<qsizetype> fins;
  for (const auto& [nDebut, nFin] : Scans(jpeg))
    fins.push_back(nFin);
  return fins;
}

std::vector<std::pair<qsizetype, qsizetype>> Scans(const QByteArray& jpeg)
{
  std::vector<std::pair<qsizetype, qsizetype>> scans;
  const auto octet = [&jpeg](qsizetype i) { return uchar(jpeg[i]); };
  const qsizetype n = jpeg.size();
  // Starts after the start-of-image marker; the walk stops at the end-of-image marker, at a byte
  // that is not a marker where one is due, or near the end of the data.
  qsizetype i = 2;
  while (i + 3 < n && octet(i) == 0xFF) {
    while (i + 3 < n && octet(i + 1) == 0xFF)
      ++i;
    const uchar m = octet(i + 1);
    if (m == 0xD9)
      break;
    const qsizetype nSegment = i;
    // The big-endian length counts itself but not the marker, hence the 2 more bytes.
    i += 2 + ((octet(i + 2) << 8) | octet(i + 3));
    if (m != 0xDA)
      continue;
    // A scan's length covers only its header; its coded data run to the first 0xFF not followed by
    // 00 (stuffing), FF (fill) or D0 to D7 (restarts). Example: SOS at 600, length 12, next marker
    // at 900: the pair (600, 900).
    while (i + 1 < n && !(octet(i) == 0xFF && octet(i + 1) != 0x00 && octet(i + 1) != 0xFF &&
                          (octet(i + 1) < 0xD0 || octet(i + 1) > 0xD7)))
      ++i;
    scans.push_back({nSegment, i});
  }
  return scans;
}

QByteArray AvecScanRepete(const QByteArray& jpeg, size_t nScan, int nEnPlus)
{
  const std::vector<std::pair<qsizetype, qsizetype>> scans = Scans(jpeg);
  // A scan out of range or a count below 1 leaves the data unchanged.
  if (nScan >= scans.size() || nEnPlus <= 0)
    return jpeg;
  const auto [nDebut, nFin] = scans[nScan];
  // Each copy includes the scan header, so every repeat is a whole scan.
  return jpeg.left(nFin) + jpeg.mid(nDebut, nFin - nDebut).repeated(nEnPlus) + jpeg.mid(nFin);
}

QImage ImagePlasma(int nLarg, int nHaut)
{
  QImage img(nLarg, nHaut, QImage::Format_RGB32);
  // Seeded anew on each call, so the picture is the same every time; the noise lies in -60 to 60.
  uint32_t nGraine = 7;
  const auto bruit = [&nGraine] {
    nGraine = nGraine * 1103515245u + 12345u;
    return int((nGraine >> 16) % 121) - 60;
  };
  for (int y = 0; y < nHaut; ++y)
    for (int x = 0; x < nLarg; ++x) {
      // u and v run from 0 toward 1 across the picture.
      const double u = double(x) / std::max(1, nLarg), v = double(y) / std::max(1, nHaut);
      const auto canal = [&](double a, double b, double c) {
        return std::clamp(int(128 + 90 * std::sin(a * u + b * v + c) + 30 * std::sin(9 * u * v + c)) + bruit(), 0, 255);
      };
      img.setPixel(x, y, qRgb(canal(7, 3, 0), canal(2, 8, 1.5), canal(5, -6, 3)));
    }
  return img;
}

QByteArray JpegLentEnZone()
{
  // The DC of all three components to its last bit but one, the AC band 1 to 63 of each component,
  // then the DC's last bit.
  const std::vector<TScan> scans = {
      {{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 63, 0, 0}, {{1}, 1, 63, 0, 0}, {{2}, 1, 63, 0, 0}, {{0, 1, 2}, 0, 0, 1, 0}};
  const QByteArray jpeg = JpegReecrit(JpegDe(ImagePlasma(64, 40), false, TEspaceJPEG::RVB444), true, scans, 0,
                                      TCodage::Arithmetique);
  // Scan 1, the luminance AC, gets 495 copies more: 500 scans in all.
  return AvecTailleSOF(AvecScanRepete(jpeg, 1, 500 - int(scans.size())), 4000, 4000);
}

QByteArray JpegLentEnGrille()
{
  // JpegDe's default RVB is 4:2:0; no scans gives libjpeg's progression, whose first scan is then
  // written 1000 times.
  const QByteArray jpeg =
      JpegReecrit(JpegDe(ImagePlasma(640, 480)), true, {}, 0, TCodage::Arithmetique);
  return AvecTailleSOF(AvecScanRepete(jpeg, 0, 999), 10000, 10000);
}

QByteArray AvecCommentaires(const QByteArray& jpeg, qsizetype nPos, qsizetype nOctets)
{
  QByteArray segments;
  while (nOctets >= 4) {
    // The last one at least 4 bytes long.
    qsizetype nCeluiCi = std::min<qsizetype>(nOctets, 65537);
    if (nOctets - nCeluiCi > 0 && nOctets - nCeluiCi < 4)
      nCeluiCi -= 4;
    const qsizetype nLong = nCeluiCi - 2;
    segments += QByteArray("\xFF\xFE", 2) + char(nLong >> 8) + char(nLong & 0xFF) + QByteArray(nLong - 2, 'c');
    nOctets -= nCeluiCi;
  }
  return jpeg.left(nPos) + segments + jpeg.mid(nPos);
}

QByteArray AvecZerosDansLePremierScan(const QByteArray& jpeg, qsizetype nOctets)
{
  const std::vector<qsizetype> fins = FinsDesScans(jpeg);
  if (fins.empty())
    return jpeg;
  // The zeros go before the marker ending the first scan's data.
  return jpeg.left(fins[0]) + QByteArray(nOctets, '\0') + jpeg.mid(fins[0]);
}

QImage ImageQuadrants(int nLarg, int nHaut)
{
  QImage img(nLarg, nHaut, QImage::Format_RGB32);
  for (int y = 0; y < nHaut; ++y)
    for (int x = 0; x < nLarg; ++x) {
      // Halves by integer division: a width of 5 gives 2 columns left, 3 right.
      const bool d = x >= nLarg / 2, b = y >= nHaut / 2;
      img.setPixel(x, y, !b ? (d ? qRgb(0, 200, 0) : qRgb(220, 0, 0)) : (d ? qRgb(230, 230, 0) : qRgb(0, 0, 220)));
    }
  return img;
}

QByteArray AvecTailleSOF(QByteArray jpeg, int nLarg, int nHaut)
{
  // Scans byte by byte for the first SOFn, skipping C4, C8 and CC, which share its marker range;
  // the height and width sit 5 to 8 bytes after the marker's first byte.
  for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
    const uchar m = uchar(jpeg[i + 1]);
    if (uchar(jpeg[i]) == 0xFF && m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      jpeg[i + 5] = char(nHaut >> 8);
      jpeg[i + 6] = char(nHaut & 0xFF);
      jpeg[i + 7] = char(nLarg >> 8);
      jpeg[i + 8] = char(nLarg & 0xFF);
      break;
    }
  }
  return jpeg;
}

bool Proche(QColor a, QColor b, int nTol)
{
  // Compares red, green and blue only; alpha is ignored.
  return std::abs(a.red() - b.red()) <= nTol && std::abs(a.green() - b.green()) <= nTol &&
         std::abs(a.blue() - b.blue()) <= nTol;
}

} // namespace lv::test
