#pragma once
// Small JPEG files made in the tests with libjpeg itself: plain colours in
// every colour space the decoder meets, baseline or progressive.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <utility>
#include <vector>

namespace lv::test {

enum class TEspaceJPEG {
  RVB,          // YCbCr, the usual JFIF file (chroma halved both ways, 4:2:0)
  RVB444,       // YCbCr without chroma subsampling (4:4:4)
  Gris,         // one component
  CMYKAdobe,    // CMYK stored inverted, with the Adobe marker (Photoshop)
  CMYKSimple,   // CMYK stored as is, without the Adobe marker
  YCCK          // CMYK as YCCK, inverted, with the Adobe marker
};

// A w x h JPEG filled with one colour (for CMYK, the colour's CMYK form).
QByteArray JpegUni(int nLarg, int nHaut, QColor couleur, TEspaceJPEG espace = TEspaceJPEG::RVB,
                   bool lProgressif = false);

// A JPEG of the given picture (quality 95), in the given colour space.
QByteArray JpegDe(const QImage& img, bool lProgressif = false, TEspaceJPEG espace = TEspaceJPEG::RVB);

// The sampling factors (horizontal, vertical) of a file's components.
using TFacteurs = std::vector<std::pair<int, int>>;

// A YCbCr JPEG of the picture (quality 95, baseline) whose components have
// the given sampling factors.
QByteArray JpegEchantillonne(const QImage& img, const TFacteurs& facteurs);

// One scan of a progressive file: the components it holds (their indexes),
// its band of coefficients Ss to Se and its successive approximation (the
// bit Ah refined, down to Al).
struct TScan {
  std::vector<int> composantes;
  int Ss, Se, Ah, Al;
};

// How the coefficients are entropy-coded: Huffman codes (SOF0, SOF2), or
// arithmetic coding (SOF9, SOF10), which may code a flat picture in a few
// bytes.
enum class TCodage { Huffman, Arithmetique };

// The very coefficients of jpeg written again, as libjpeg's lossless
// transcoding does: in one sequential scan, or progressive in the given
// scans (none: libjpeg's own progression, with successive approximation);
// with a restart marker every nLignesRedemarrage MCU rows when not 0.
QByteArray JpegReecrit(const QByteArray& jpeg, bool lProgressif, const std::vector<TScan>& scans = {},
                       int nLignesRedemarrage = 0, TCodage codage = TCodage::Huffman);

// A picture of four coloured quadrants (red, green / blue, yellow), for
// checks that orientation and scaling keep pixels where they belong.
QImage ImageQuadrants(int nLarg, int nHaut);

// A progressive 4:4:4 JPEG of nOctets bytes (padded by a comment) whose
// frame claims nLarg x nHaut pixels, while its scans hold the data of one
// 8 x 8 block: the kind of damaged file that makes a decoder fill a
// coefficient buffer of the whole claimed picture (586 bytes claiming
// 10000 x 10000: 600 MB). nOctets below what the data need gives them as
// they are.
QByteArray JpegProgressifMinuscule(int nLarg = 10000, int nHaut = 10000, int nOctets = 586);

// A file of the same kind, coded either way, sequential or progressive
// (libjpeg's progression, or the given scans), 4:4:4 or 4:2:0 (RVB444 or
// RVB): the data of one MCU of changing colours, a few hundred bytes, whose
// frame claims nLarg x nHaut pixels. Arithmetic decoding goes on past the
// end of the data as if fed zeros, so an arithmetic-coded one is no damaged
// file to the decoder: it decodes whole, to the claimed size.
QByteArray JpegMinuscule(TCodage codage, bool lProgressif, TEspaceJPEG espace = TEspaceJPEG::RVB444,
                         const std::vector<TScan>& scans = {}, int nLarg = 10000, int nHaut = 10000);

// The data with nOctets zero bytes more at the end of their last scan,
// before the end-of-image marker: coded data that decode to something
// (libjpeg warns of corrupt data, no more), enough for any claimed size.
QByteArray AvecDonneesEnPlus(const QByteArray& jpeg, qsizetype nOctets);

// Where the coded data of each scan end, in order: the offset of the marker
// that follows them.
std::vector<qsizetype> FinsDesScans(const QByteArray& jpeg);
// Each scan, in order: where its header (the SOS marker) begins and where
// its coded data end.
std::vector<std::pair<qsizetype, qsizetype>> Scans(const QByteArray& jpeg);

// The data with scan nScan (from 0; its header and coded data) written
// nEnPlus times more right after it.
QByteArray AvecScanRepete(const QByteArray& jpeg, size_t nScan, int nEnPlus);

// A picture of smooth colours with some noise in them, the same every time.
QImage ImagePlasma(int nLarg, int nHaut);

// Two damaged arithmetic-coded progressive files whose scans hold the data
// of a small noisy picture. In the first, 4:4:4, some 800 KB claiming
// 4000 x 4000, the AC coefficients of the luminance are coded 496 times in
// a row, then those of the colour planes, then the DC coefficients' last
// bit (500 scans). In the second, 4:2:0, some 5 MB claiming
// 10000 x 10000, libjpeg's own progression has its first scan (every DC
// coefficient) 1000 times. A decoder fed zeros past the end of each scan's
// data decodes every one of them over the whole claimed picture.
QByteArray JpegLentEnZone();
QByteArray JpegLentEnGrille();

// The data with comment segments of nOctets bytes in all (at least 4)
// inserted at nPos.
QByteArray AvecCommentaires(const QByteArray& jpeg, qsizetype nPos, qsizetype nOctets);

// The data with nOctets zero bytes more at the end of their first scan:
// coded data that decode to something, enough for any claimed size.
QByteArray AvecZerosDansLePremierScan(const QByteArray& jpeg, qsizetype nOctets);

// The data with the size in their first frame header (SOFn) replaced.
QByteArray AvecTailleSOF(QByteArray jpeg, int nLarg, int nHaut);

// True when the two colours differ by at most nTol on every channel.
bool Proche(QColor a, QColor b, int nTol = 12);

} // namespace lv::test
