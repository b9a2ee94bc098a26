// The decoder's two sources: the compressed data all in memory, or a reader
// read as decoding goes.
#include "platform/jpeg/JpegDecoder.h"

#include "platform/files/ByteReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace lv::jpeg {
namespace {

// --- Source: the whole compressed data in memory -------------------------

const JOCTET kFinImage[2] = {0xFF, JPEG_EOI};

void SrcInit(j_decompress_ptr) {}

// Past the end: a warning and a fake end-of-image marker, so that truncated
// data still give the rows that were there (the rest grey). An arithmetic
// decoder that asks for more bytes inside an MCU lacks them as a Huffman
// one does whose data end there.
boolean SrcRemplit(j_decompress_ptr c)
{
  TDecodeur* d = DecodeurDe(c);
  d->lEpuise = true;
  if (d->lDansMCU) {
    if (!d->err.lSaute)
      d->err.lManque = true;
    d->err.lTari = true;
  }
  WARNMS(c, JWRN_JPEG_EOF);
  c->src->next_input_byte = kFinImage;
  c->src->bytes_in_buffer = 2;
  return TRUE;
}

void SrcSaute(j_decompress_ptr c, long n)
{
  if (n <= 0)
    return;
  if (static_cast<unsigned long>(n) > c->src->bytes_in_buffer) {
    SrcRemplit(c);
    return;
  }
  c->src->next_input_byte += n;
  c->src->bytes_in_buffer -= static_cast<size_t>(n);
}

void SrcTermine(j_decompress_ptr) {}

} // namespace

// --- Source: a reader, read as decoding goes ---------------------------------

// The reader's calls return normally whatever happens (a short read is a
// false result), so no longjmp ever crosses them.
boolean SrcLecteurRemplit(j_decompress_ptr c)
{
  TDecodeur* d = DecodeurDe(c);
  const uint64_t n = std::min(kTamponLecture, d->nReste);
  if (n == 0 || !d->lecteur->Lit(d->tampon, n)) {
    d->nReste = 0;
    return SrcRemplit(c);
  }
  d->nReste -= n;
  c->src->next_input_byte = d->tampon;
  c->src->bytes_in_buffer = static_cast<size_t>(n);
  return TRUE;
}

namespace {

void SrcLecteurSaute(j_decompress_ptr c, long n)
{
  if (n <= 0)
    return;
  const size_t nTenus = c->src->bytes_in_buffer;
  if (static_cast<unsigned long>(n) <= nTenus) {
    c->src->next_input_byte += n;
    c->src->bytes_in_buffer -= static_cast<size_t>(n);
    return;
  }
  TDecodeur* d = DecodeurDe(c);
  const uint64_t nPlus = uint64_t(n) - nTenus;
  c->src->next_input_byte += nTenus;
  c->src->bytes_in_buffer = 0;
  if (nPlus > d->nReste || !d->lecteur->Avance(nPlus)) {
    d->nReste = 0;
    SrcRemplit(c);
    return;
  }
  d->nReste -= nPlus;
}

} // namespace

void PrepareDecodeur(TDecodeur& d, const QByteArray& octets)
{
  d.lEpuise = false;
  d.lIncomplet = false;
  PrepareErreur(d.err);
  d.cinfo.err = &d.err.pub;
  d.src.init_source = SrcInit;
  d.src.fill_input_buffer = SrcRemplit;
  d.src.skip_input_data = SrcSaute;
  d.src.resync_to_restart = jpeg_resync_to_restart;
  d.src.term_source = SrcTermine;
  d.src.next_input_byte = reinterpret_cast<const JOCTET*>(octets.constData());
  d.src.bytes_in_buffer = static_cast<size_t>(octets.size());
  d.progres.progress_monitor = Progres;
  d.lecteur = nullptr;
  d.nReste = 0;
  d.tampon = nullptr;
  d.lDC = false;
  d.arret = nullptr;
  d.suite = TSuiteScans{};
  d.nScanVu = 0;
  d.lScansLus = false;
  d.debutPasse = nullptr;
  d.decodeMCU = nullptr;
  d.lDansMCU = false;
}

// libjpeg's Huffman decoder takes its fast way through an MCU only while
// the source holds a few kilobytes more than the MCU can take (512 bytes a
// block); through the last ones it takes the slow way, a bit at a time. A
// small picture (an EXIF thumbnail) would be decoded the slow way over half
// its data. What follows its data here is what the source gives once they
// are used up: end-of-image markers, again and again, so libjpeg reads the
// same bytes either way and decodes the same picture, only faster.
// Arithmetic-coded data are left as they are: their decoder is stopped once
// the source has run out, which the source must be asked to tell.
void FinEnTampon(TDecodeur& d, JOCTET* tampon)
{
  constexpr size_t kMarge = 10 * 512 + 2;  // ten blocks an MCU at most, in whole markers
  static_assert(kMarge % 2 == 0);
  const size_t n = d.src.bytes_in_buffer;
  if (d.lecteur || d.cinfo.arith_code || n + kMarge > kTamponLecture)
    return;
  std::copy(d.src.next_input_byte, d.src.next_input_byte + n, tampon);
  for (size_t i = n; i < n + kMarge; i += 2) {
    tampon[i] = kFinImage[0];
    tampon[i + 1] = kFinImage[1];
  }
  d.src.next_input_byte = tampon;
  d.src.bytes_in_buffer = n + kMarge;
}

void PrepareDecodeurLecteur(TDecodeur& d, TLecteurOctets& f, uint64_t nTaille, JOCTET* tampon)
{
  PrepareDecodeur(d, QByteArray());
  d.src.fill_input_buffer = SrcLecteurRemplit;
  d.src.skip_input_data = SrcLecteurSaute;
  d.src.next_input_byte = nullptr;
  d.src.bytes_in_buffer = 0;
  d.lecteur = &f;
  d.nReste = nTaille;
  d.tampon = tampon;
}

} // namespace lv::jpeg
