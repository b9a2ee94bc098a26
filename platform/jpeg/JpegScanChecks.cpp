// The decode's checks as the scans come in: the count and order of its
// scans, a stop asked from another thread, an arithmetic decoder whose data
// have run out.
#include "platform/jpeg/JpegDecoder.h"

#include <atomic>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
// The entropy decoder's calls, which an arithmetic-coded decode takes in
// hand (their layout has been the same since libjpeg 6).
#include <jpegint.h>
}

namespace lv::jpeg {
namespace {

// A progressive file of thousands of tiny scans makes libjpeg work for
// minutes; real files have a dozen or so. Within that count, the order of
// the scans (JpegProgression) bounds the work: each coefficient of each
// block is decoded by at most 14 scans (a first one and a refinement a
// bit), so no decode costs more than that many whole sequential decodes
// of the picture, whatever its scans' data hold. Without it, a scan coded
// again and again would be decoded each time over the whole picture its
// header claims, fed zeros past the end of its data when arithmetic-coded.
constexpr int kScansMax = 500;

// Ends the decode as libjpeg ends it on an error.
[[noreturn]] void Abandonne(j_decompress_ptr c)
{
  c->err->msg_code = JERR_NOT_COMPILED;
  c->err->error_exit(reinterpret_cast<j_common_ptr>(c));
  std::abort();  // (error_exit never returns)
}

// An MCU of an arithmetic-coded scan. Once the data have run out (the file
// is cut), the MCUs are decoded no more, as a Huffman decoder decodes none
// once its data end: their blocks keep what they hold (nothing in a
// sequential file: grey; the earlier scans' coefficients in a progressive
// one), where the decoder, fed zeros, would make up coefficients, stripes
// of colour down to the bottom. (Past the marker that ends a scan's data
// in the file, zeros are what the coder dropped at their end, and the
// decoder goes on.)
boolean DecodeMCU(j_decompress_ptr c, JBLOCKROW* blocs)
{
  TDecodeur* d = DecodeurDe(c);
  if (d->lEpuise)
    return TRUE;
  d->lDansMCU = true;
  const boolean r = d->decodeMCU(c, blocs);
  d->lDansMCU = false;
  return r;
}

// The decoder's start of a scan, which chooses its call for the scan's
// MCUs.
void DebutPasse(j_decompress_ptr c)
{
  TDecodeur* d = DecodeurDe(c);
  d->debutPasse(c);
  if (c->entropy->decode_mcu != DecodeMCU) {
    d->decodeMCU = c->entropy->decode_mcu;
    c->entropy->decode_mcu = DecodeMCU;
  }
}

} // namespace

// Takes the arithmetic decoder's calls in hand, once libjpeg has made it.
void InstalleEntropie(TDecodeur& d)
{
  jpeg_entropy_decoder* e = d.cinfo.entropy;
  if (!d.cinfo.arith_code || !e)
    return;
  if (e->start_pass != DebutPasse) {
    d.debutPasse = e->start_pass;
    e->start_pass = DebutPasse;
  }
  if (e->decode_mcu != DecodeMCU) {
    d.decodeMCU = e->decode_mcu;
    e->decode_mcu = DecodeMCU;
  }
}

// Whether the decode is to stop, and, at each scan that begins, whether it
// is one a genuine file may hold: within the count of scans, in order.
void VerifieScan(TDecodeur& d)
{
  j_decompress_ptr c = &d.cinfo;
  if (d.arret && d.arret->load(std::memory_order_relaxed))
    Abandonne(c);
  if (d.lScansLus || c->input_scan_number == d.nScanVu || c->input_scan_number == 0)
    return;
  d.nScanVu = c->input_scan_number;
  if (d.nScanVu > kScansMax || !ScanEnOrdre(d.suite, c))
    Abandonne(c);
  InstalleEntropie(d);
}

// Called by libjpeg before each row it reads or decodes.
void Progres(j_common_ptr c)
{
  if (c->is_decompressor)
    VerifieScan(*DecodeurDe(reinterpret_cast<j_decompress_ptr>(c)));
}

} // namespace lv::jpeg
