// The decoder: a JPEG's header read, and its picture decoded whole (at 1/1,
// 1/2, 1/4 or 1/8) or a zone of it at full size, within the decodes' budget.
#include "platform/jpeg/JpegCodec.h"
#include "platform/jpeg/LargeImages.h"

#include "platform/files/ByteReader.h"
#include "platform/jpeg/DecodeBudget.h"
#include "platform/jpeg/JpegDcArrays.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/jpeg/JpegErrorManager.h"
#include "platform/jpeg/JpegProgression.h"
#include "platform/jpeg/JpegScanBytes.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace lv::jpeg {
namespace {

void SortieFatale(j_common_ptr c)
{
  std::longjmp(reinterpret_cast<TErreur*>(c->err)->saut, 1);
}

// Warnings (data truncated, a corrupt segment) are not errors: the picture
// is still made, and those that tell of missing data are noted. libjpeg's
// default would print them on stderr.
void Message(j_common_ptr c, int nNiveau)
{
  if (nNiveau >= 0)
    return;
  const int nCode = c->err->msg_code;
  // The end of the data met where a scan still needed bits, or data lost
  // up to a restart marker. (The end met elsewhere, where a marker was
  // looked for, takes no block away: only the end-of-image marker, or
  // later scans that refine the whole picture, were missing.)
  TErreur* e = reinterpret_cast<TErreur*>(c->err);
  if ((nCode == JWRN_HIT_MARKER || nCode == JWRN_MUST_RESYNC) && !e->lSaute)
    e->lManque = true;
  if (nCode == JWRN_HIT_MARKER || nCode == JWRN_ARITH_BAD_CODE)
    e->lTari = true;
}
void Sortie(j_common_ptr) {}

} // namespace

void PrepareErreur(TErreur& e)
{
  jpeg_std_error(&e.pub);
  e.pub.error_exit = SortieFatale;
  e.pub.emit_message = Message;
  e.pub.output_message = Sortie;
  e.lManque = false;
  e.lSaute = false;
  e.lTari = false;
}

namespace {

bool PixelsAdmis(const jpeg_decompress_struct& c, uint64_t nPixelsMax)
{
  return c.image_width >= 1 && c.image_height >= 1 &&
         uint64_t(c.image_width) * uint64_t(c.image_height) <= nPixelsMax;
}

// Creates the decompressor unless it is a kept one made already, and reads
// the header; the caller gives it back (TDecodeurPris::Rend).
bool OuvreEnTete(TDecodeur& d, long nMemoireMax)
{
  if (!d.lCree) {
    if (setjmp(d.err.saut)) {
      jpeg_destroy_decompress(&d.cinfo);
      return false;
    }
    jpeg_create_decompress(&d.cinfo);
    d.lCree = true;
    d.alloueOrigine = d.cinfo.mem->alloc_small;
    d.cinfo.mem->alloc_small = AlloueAvecImage;
    d.memOrigine = *d.cinfo.mem;
  }
  if (setjmp(d.err.saut))
    return false;
  if (nMemoireMax > 0)
    d.cinfo.mem->max_memory_to_use = nMemoireMax;
  d.cinfo.src = &d.src;
  d.cinfo.progress = &d.progres;
  jpeg_read_header(&d.cinfo, TRUE);
  return true;
}

// The whole-image coefficient buffer that a multi-scan (progressive) file
// needs: every block of every component, padded to whole MCUs.
uint64_t OctetsCoefficients(j_decompress_ptr c)
{
  if (!jpeg_has_multiple_scans(c))
    return 0;
  uint64_t n = 0;
  for (int i = 0; i < c->num_components; ++i) {
    const jpeg_component_info& ci = c->comp_info[i];
    const uint64_t h = uint64_t(ci.h_samp_factor > 0 ? ci.h_samp_factor : 1);
    const uint64_t v = uint64_t(ci.v_samp_factor > 0 ? ci.v_samp_factor : 1);
    const uint64_t nLarg = (uint64_t(ci.width_in_blocks) + h - 1) / h * h;
    const uint64_t nHaut = (uint64_t(ci.height_in_blocks) + v - 1) / v * v;
    n += nLarg * nHaut * sizeof(JBLOCK);
  }
  return n;
}

// The coefficients the decode keeps, once its output size is known.
uint64_t OctetsGardes(TDecodeur& d)
{
  return d.lDC ? OctetsCoefficientsDC(&d.cinfo) : OctetsCoefficients(&d.cinfo);
}

// Checked before libjpeg allocates the buffer: not every libjpeg honours
// max_memory_to_use without a backing store.
bool MemoireAdmise(TDecodeur& d, long nMemoireMax)
{
  return nMemoireMax <= 0 || OctetsGardes(d) <= uint64_t(nMemoireMax);
}

// What a decode holds while it runs, once its output size is known: the
// coefficients kept, the picture made, and libjpeg's row buffers (a few
// MCU rows of every component, well within 64 bytes a column of each).
uint64_t OctetsDecodage(TDecodeur& d)
{
  j_decompress_ptr c = &d.cinfo;
  const uint64_t nSortie = uint64_t(c->output_width) * c->output_height * 4;
  const uint64_t nLignes = uint64_t(c->image_width) * uint64_t(c->num_components) * 64 + (1u << 20);
  return OctetsGardes(d) + nSortie + nLignes;
}

// Coded data too few for the picture the header claims: Huffman coding
// gives every 8 x 8 block of every component at least one bit, in a scan
// of its own component or in an interleaved one (which codes the padding
// of its MCUs besides), so data of fewer than (all blocks) / 8 bytes cannot
// be the picture. Such a file (a few hundred bytes claiming 10000 x 10000
// pixels) would otherwise have libjpeg fill and walk a coefficient buffer
// of hundreds of megabytes for nothing. Only the scans' entropy-coded bytes
// count, from the first scan's data to the end-of-image marker: comments or
// other segments between the scans code no block. Data read from a reader
// are looked through that far (a file may go on after its picture), and
// left as they were.
// Arithmetic coding has no such floor: its decoder goes on past the end of
// a scan's data as if fed zeros, and a flat picture codes every block in a
// small fraction of a bit (a white 10000 x 10000 picture in a few dozen
// bytes), so no count of bytes tells such a file from a genuine one. Its
// cost is that of the genuine picture it claims, which the pixel cap, the
// memory cap and the budget bound as they bound any other.
bool DonneesSuffisantes(TDecodeur& d)
{
  if (d.cinfo.arith_code)
    return true;
  uint64_t nBlocs = 0;
  for (int i = 0; i < d.cinfo.num_components; ++i) {
    const jpeg_component_info& ci = d.cinfo.comp_info[i];
    nBlocs += uint64_t(ci.width_in_blocks) * uint64_t(ci.height_in_blocks);
  }
  const uint64_t nVoulu = (nBlocs + 7) / 8;
  const uint64_t nTenus = uint64_t(d.src.bytes_in_buffer);
  if (!d.lecteur) {
    std::unique_ptr<TLecteurOctets> f = TLecteurOctets::DeMemoire(d.src.next_input_byte, nTenus);
    return OctetsDesScans(*f, nTenus, nVoulu) >= nVoulu;
  }
  const uint64_t nOctets = nTenus + d.nReste;
  if (nOctets < nVoulu)
    return false;
  TLecteurOctets& f = *d.lecteur;
  const uint64_t nPosition = f.Position();
  if (nPosition < nTenus || !f.Place(nPosition - nTenus))
    return false;
  const uint64_t nLong = OctetsDesScans(f, nOctets, nVoulu);
  return f.Place(nPosition) && nLong >= nVoulu;
}

bool PrepareSortie(TDecodeur& d, int nDiviseur, long nMemoireMax, bool lEntiere)
{
  d.lDC = lEntiere && nDiviseur == 8;
  if (setjmp(d.err.saut))
    return false;
  d.cinfo.scale_num = 1;
  d.cinfo.scale_denom = static_cast<unsigned int>(nDiviseur);
  d.lCMYK = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  // Photoshop writes CMYK inverted and says so with its Adobe marker.
  d.lInverse = d.lCMYK && d.cinfo.saw_Adobe_marker;
  if (d.lCMYK) {
    d.cinfo.out_color_space = JCS_CMYK;
  } else {
    // QImage::Format_RGB32 is 0xffRRGGBB in a native 32-bit word.
    d.cinfo.out_color_space = (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  }
  jpeg_calc_output_dimensions(&d.cinfo);
  // At 1/8 the pixels of a progressive picture are made from a few of its
  // coefficients, which its first scans complete: the later scans, often
  // most of the data, need not be decoded, nor every coefficient kept.
  d.lDC = d.lDC && d.cinfo.progressive_mode;
  return MemoireAdmise(d, nMemoireMax);
}

inline uint32_t RVBDepuisCMYK(const JSAMPLE* p, bool lInverse)
{
  unsigned c = p[0], m = p[1], y = p[2], k = p[3];
  if (!lInverse) {
    c = 255 - c;
    m = 255 - m;
    y = 255 - y;
    k = 255 - k;
  }
  // Inverted values are the amounts of light left: R = (1 - C)(1 - K).
  const uint32_t r = (c * k + 127) / 255, g = (m * k + 127) / 255, b = (y * k + 127) / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

bool Demarre(TDecodeur& d)
{
  if (setjmp(d.err.saut))
    return false;
  if (d.lDC) {
    InstalleTableauxDC(&d.cinfo, d.tableauxDC);
    // The scans are read by LitScansDC, up to what the output needs.
    d.cinfo.buffered_image = TRUE;
  }
  // Allocates libjpeg's working memory, within its cap, before any pixel
  // buffer of ours is made.
  jpeg_start_decompress(&d.cinfo);
  InstalleEntropie(d);
  return true;
}

// Whether the scans read so far complete every coefficient the output
// takes: the DC coefficient of a component whose blocks give one pixel
// each, all of them for the others.
bool CoefficientsAcquis(j_decompress_ptr c)
{
  for (int i = 0; i < c->num_components; ++i) {
    const int* nBits = c->coef_bits[i];
    const int nUtiles = DCSeul(c->comp_info[i]) ? 1 : DCTSIZE2;
    for (int k = 0; k < nUtiles; ++k) {
      if (nBits[k] != 0)
        return false;
    }
  }
  return true;
}

// Leaves the coded data of the scan that starts here unread: the source is
// moved to the marker that ends them (restart markers and stuffed bytes are
// part of them), where libjpeg finds that the scan's data end at once and
// walks its blocks without a bit to decode. Data that end first are left
// at their end.
void SauteDonneesScan(TDecodeur& d)
{
  jpeg_source_mgr& s = d.src;
  for (;;) {
    const JOCTET* p = s.next_input_byte;
    const size_t n = s.bytes_in_buffer;
    size_t i = 0;
    while (i < n) {
      const void* q = std::memchr(p + i, 0xFF, n - i);
      i = q ? size_t(static_cast<const JOCTET*>(q) - p) : n;
      if (i + 1 >= n)
        break;
      const JOCTET m = p[i + 1];
      if (m == 0xFF) {
        i += 1;
      } else if (m == 0x00 || (m >= 0xD0 && m <= 0xD7)) {
        i += 2;
      } else {
        s.next_input_byte = p + i;
        s.bytes_in_buffer = n - i;
        return;
      }
    }
    // No marker in what is held (an FF last may begin one).
    const size_t nGarde = i < n ? n - i : 0;
    if (!d.lecteur || d.nReste == 0) {
      s.next_input_byte = p + n - nGarde;
      s.bytes_in_buffer = nGarde;
      return;
    }
    // The next step, from that FF when there is one.
    if (nGarde) {
      d.lecteur->Place(d.lecteur->Position() - nGarde);
      d.nReste += nGarde;
    }
    s.bytes_in_buffer = 0;
    SrcLecteurRemplit(&d.cinfo);
  }
}

// Has libjpeg read the scan under way from its last MCU row on. libjpeg
// walks every block of a scan, one MCU row after the next, whether or not
// a bit is left to decode: some 10 ms a scan at 10000 x 10000, seconds over
// the hundreds of scans a damaged file may hold. Only for rows that would
// take nothing from the picture; they keep what they hold. (The row now
// set up is the first or one in the middle, whose MCUs are as tall as the
// last row's padded to whole MCUs, which the arrays hold.)
void AuDernierRang(j_decompress_ptr c)
{
  if (c->input_iMCU_row + 1 < c->total_iMCU_rows)
    c->input_iMCU_row = c->total_iMCU_rows - 1;
}

// Whether the rest of the scan under way gives no coefficient: its decoder
// stopped, and no restart marker can start it again. (After a restart
// marker, arithmetic decoding starts again, and Huffman decoding when the
// data go on: a file with restart markers has its rows read as they come.)
bool ScanTari(const TDecodeur& d)
{
  return d.err.lTari && d.cinfo.restart_interval == 0;
}

// A scan of AC coefficients of components whose DC alone is output.
void SauteSiInutile(TDecodeur& d)
{
  const j_decompress_ptr c = &d.cinfo;
  bool lInutile = c->Ss > 0;
  for (int i = 0; i < c->comps_in_scan && lInutile; ++i)
    lInutile = DCSeul(*c->cur_comp_info[i]);
  d.err.lSaute = lInutile;
  d.err.lTari = false;
  if (lInutile) {
    SauteDonneesScan(d);
    AuDernierRang(c);
  }
}

// Reads the scans of a progressive picture decoded at 1/8 until the
// coefficients the output takes are complete (or the data end), passing
// over the scans of no use and the rows of a scan that its decoder no
// longer gives coefficients; then starts the output from what was read,
// without libjpeg's smoothing of incomplete blocks: a whole decode of whole
// data has none, and the smoothing of data that end early would look at
// the coefficients passed over.
bool LitScansDC(TDecodeur& d)
{
  if (setjmp(d.err.saut))
    return false;
  const j_decompress_ptr c = &d.cinfo;
  VerifieScan(d);
  bool lAcquis = CoefficientsAcquis(c);
  SauteSiInutile(d);
  bool lArret = false;
  for (;;) {
    VerifieScan(d);
    const int r = jpeg_consume_input(c);
    if (r == JPEG_REACHED_EOI)
      break;
    // (The sources never suspend.)
    if (r == JPEG_SUSPENDED)
      return false;
    if (r == JPEG_ROW_COMPLETED && ScanTari(d))
      AuDernierRang(c);
    if (r != JPEG_REACHED_SOS)
      continue;
    // The scans before this one complete what is needed: it is not read.
    if (lAcquis) {
      lArret = true;
      break;
    }
    VerifieScan(d);
    lAcquis = CoefficientsAcquis(c);
    SauteSiInutile(d);
  }
  d.err.lSaute = false;
  // The scans were checked above; those never read count for nothing.
  d.lScansLus = true;
  c->do_block_smoothing = FALSE;
  jpeg_start_output(c, lArret ? c->input_scan_number - 1 : c->input_scan_number);
  return true;
}

bool LitLignes(TDecodeur& d, uchar* bits, qsizetype nOctetsLigne, JSAMPLE* rangee)
{
  if (setjmp(d.err.saut))
    return false;
  const JDIMENSION nLarg = d.cinfo.output_width;
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    const JDIMENSION y = d.cinfo.output_scanline;
    uchar* ligne = bits + qsizetype(y) * nOctetsLigne;
    if (!d.lCMYK) {
      // Rows straight into the picture, as many as libjpeg gives at a call
      // (an MCU's height at most): a call costs more than a small row.
      JSAMPROW cibles[2 * DCTSIZE];
      const JDIMENSION n = std::min<JDIMENSION>(2 * DCTSIZE, d.cinfo.output_height - y);
      for (JDIMENSION k = 0; k < n; ++k)
        cibles[k] = reinterpret_cast<JSAMPROW>(ligne + qsizetype(k) * nOctetsLigne);
      if (jpeg_read_scanlines(&d.cinfo, cibles, n) == 0)
        return false;
      continue;
    }
    JSAMPROW cible = rangee;
    if (jpeg_read_scanlines(&d.cinfo, &cible, 1) != 1)
      return false;
    uint32_t* px = reinterpret_cast<uint32_t*>(ligne);
    for (JDIMENSION x = 0; x < nLarg; ++x)
      px[x] = RVBDepuisCMYK(rangee + 4 * x, d.lInverse);
  }
  // Every row is there: an end-of-image marker missing after them takes
  // nothing from the picture.
  d.lIncomplet = d.err.lManque;
  // Read from a few scans, the rest left unread.
  if (!d.lDC)
    jpeg_finish_decompress(&d.cinfo);
  return true;
}

// Columns decoded beyond each side of a zone. libjpeg takes the first and
// last columns it decodes for the picture's edges, and two of its steps
// reach past them: the upsampling of a subsampled colour plane, by one of
// the plane's samples, and the smoothing of a progressive picture whose
// refining scans are missing (a cut file), which evens each block with the
// DC values of the blocks up to two away. A plane's sample is max_h / h
// pixels of the picture wide.
int MargeZone(const jpeg_decompress_struct& c)
{
  int nRapport = 1;
  for (int i = 0; i < c.num_components; ++i) {
    const int h = std::max(1, c.comp_info[i].h_samp_factor);
    nRapport = std::max(nRapport, (c.max_h_samp_factor + h - 1) / h);
  }
  return (2 * DCTSIZE + 1) * nRapport;
}

// The zone's rows (within the output's size) into bits, through rangee (a
// row of the whole output's width): libjpeg decodes the columns of the zone
// and its margins, skips the rows above and stops after its last row. A
// libjpeg without the calls for it decodes no part alone.
bool LitZone(TDecodeur& d, const QRect& zone, uchar* bits, qsizetype nOctetsLigne, JSAMPLE* rangee)
{
  if (setjmp(d.err.saut))
    return false;
#if defined(LIBJPEG_TURBO_VERSION_NUMBER) && LIBJPEG_TURBO_VERSION_NUMBER >= 1005000
  const int nMarge = MargeZone(d.cinfo);
  JDIMENSION x = static_cast<JDIMENSION>(std::max(0, zone.left() - nMarge));
  const JDIMENSION nFin =
      static_cast<JDIMENSION>(std::min<qint64>(d.cinfo.output_width, qint64(zone.right()) + 1 + nMarge));
  JDIMENSION w = nFin - x;
  // libjpeg moves the start back to a block's edge and widens to match.
  jpeg_crop_scanline(&d.cinfo, &x, &w);
  const JDIMENSION nHaut = static_cast<JDIMENSION>(zone.top());
  if (nHaut > 0 && jpeg_skip_scanlines(&d.cinfo, nHaut) != nHaut)
    return false;
  const size_t nDecal = static_cast<size_t>(zone.left()) - x;
  const int nLarg = zone.width();
  for (int y = 0; y < zone.height(); ++y) {
    JSAMPROW cible = rangee;
    if (jpeg_read_scanlines(&d.cinfo, &cible, 1) != 1)
      return false;
    uchar* ligne = bits + qsizetype(y) * nOctetsLigne;
    const JSAMPLE* source = rangee + 4 * nDecal;
    if (d.lCMYK) {
      uint32_t* px = reinterpret_cast<uint32_t*>(ligne);
      for (int i = 0; i < nLarg; ++i)
        px[i] = RVBDepuisCMYK(source + 4 * i, d.lInverse);
    } else {
      std::memcpy(ligne, source, size_t(nLarg) * 4);
    }
  }
  // What follows the zone is never decoded.
  return true;
#else
  (void)zone;
  (void)bits;
  (void)nOctetsLigne;
  (void)rangee;
  return false;
#endif
}

} // namespace

TLectureEnTete LitEnTeteDebut(const QByteArray& debut, uint64_t nPixelsMax, TEnTete& e, uint64_t& nFin)
{
  if (debut.size() < 4)
    return TLectureEnTete::Incomplet;
  TDecodeurPris d;
  if (!d)
    return TLectureEnTete::Illisible;
  PrepareDecodeur(*d, debut);
  const bool lLu = OuvreEnTete(*d, 0);
  // Whatever libjpeg made of the fake end marker, the header lies further on.
  TLectureEnTete r = d->lEpuise ? TLectureEnTete::Incomplet : TLectureEnTete::Illisible;
  if (lLu && !d->lEpuise && PixelsAdmis(d->cinfo, nPixelsMax)) {
    e.nLarg = static_cast<int>(d->cinfo.image_width);
    e.nHaut = static_cast<int>(d->cinfo.image_height);
    e.nComposantes = d->cinfo.num_components;
    e.lProgressif = d->cinfo.progressive_mode;
    nFin = uint64_t(debut.size()) - d->src.bytes_in_buffer;
    r = TLectureEnTete::Lu;
  }
  d.Rend();
  return r;
}

bool LitEnTete(const QByteArray& octets, uint64_t nPixelsMax, TEnTete& e)
{
  uint64_t nFin = 0;
  return LitEnTeteDebut(octets, nPixelsMax, e, nFin) == TLectureEnTete::Lu;
}

namespace {

// The scans' order checked before anything is allocated for the picture:
// a damaged file fails at once, not after libjpeg has filled its buffers
// and decoded the scans before the first out of order. At 1/8 of a
// progressive picture, only the scans up to those that complete what the
// output takes (the others are never read). Data read from a reader are
// looked through that far, and left as they were; each scan is checked
// again as it starts.
bool OrdreAdmis(TDecodeur& d)
{
  j_decompress_ptr c = &d.cinfo;
  if (!jpeg_has_multiple_scans(c))
    return true;
  int nUtiles[MAX_COMPONENTS];
  for (int i = 0; i < c->num_components && i < MAX_COMPONENTS; ++i)
    nUtiles[i] = DCSeul(c->comp_info[i]) ? 1 : DCTSIZE2;
  const int* utiles = d.lDC ? nUtiles : nullptr;
  const uint64_t nTenus = uint64_t(d.src.bytes_in_buffer);
  if (!d.lecteur) {
    std::unique_ptr<TLecteurOctets> f = TLecteurOctets::DeMemoire(d.src.next_input_byte, nTenus);
    return ScansSuivantsEnOrdre(c, *f, nTenus, utiles);
  }
  TLecteurOctets& f = *d.lecteur;
  const uint64_t nPosition = f.Position();
  if (nPosition < nTenus || !f.Place(nPosition - nTenus))
    return true;
  const bool lOrdre = ScansSuivantsEnOrdre(c, f, nTenus + d.nReste, utiles);
  return f.Place(nPosition) && lOrdre;
}

bool DiviseurAdmis(int nDiviseur)
{
  return nDiviseur == 1 || nDiviseur == 2 || nDiviseur == 4 || nDiviseur == 8;
}

// The header as the decode read it (data held whole): false when it ends
// past the data, as LitEnTeteDebut finds it then.
bool DonneEnTete(const TDecodeur& d, qsizetype nOctets, TEnTeteLu* pEnTete)
{
  if (!pEnTete)
    return true;
  if (d.lEpuise)
    return false;
  pEnTete->e.nLarg = static_cast<int>(d.cinfo.image_width);
  pEnTete->e.nHaut = static_cast<int>(d.cinfo.image_height);
  pEnTete->e.nComposantes = d.cinfo.num_components;
  pEnTete->e.lProgressif = d.cinfo.progressive_mode;
  pEnTete->nFin = uint64_t(nOctets) - d.src.bytes_in_buffer;
  return true;
}

// The decoding proper, once the source is set, of the whole picture or, with
// zone, of that part of it at full size; d is given back by the caller.
bool DecodeAvec(TDecodeurPris& d, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, TBudgetDecodage* budget,
                QImage& img, bool* pIncomplet, const std::atomic<bool>* arret, const QRect* zone = nullptr,
                TEnTeteLu* pEnTete = nullptr, qsizetype nOctets = 0)
{
  d->arret = arret;
  // Taken before libjpeg allocates its buffers, given back once they are
  // freed.
  TPartBudget part;
  bool lOK = OuvreEnTete(*d, nMemoireMax) && PixelsAdmis(d->cinfo, nPixelsMax) &&
             DonneEnTete(*d, nOctets, pEnTete) && DonneesSuffisantes(*d) &&
             PrepareSortie(*d, nDiviseur, nMemoireMax, !zone) && OrdreAdmis(*d) &&
             part.Prend(budget, OctetsDecodage(*d));
  // Sequential data only: libjpeg's progressive decoder has no fast way
  // that the end markers would open.
  if (lOK && !d->lecteur && !d->cinfo.progressive_mode) {
    if (JOCTET* tampon = d.TamponLecture())
      FinEnTampon(*d, tampon);
  }
  lOK = lOK && Demarre(*d) && (!d->lDC || LitScansDC(*d));
  if (lOK) {
    const JDIMENSION nLarg = d->cinfo.output_width, nHaut = d->cinfo.output_height;
    const QRect r = zone ? zone->intersected(QRect(0, 0, int(nLarg), int(nHaut))) : QRect(0, 0, int(nLarg), int(nHaut));
    QImage sortie = r.isEmpty() ? QImage() : NouvelleImage(r.width(), r.height(), QImage::Format_RGB32);
    std::unique_ptr<JSAMPLE[]> rangee;
    if (d->lCMYK || zone)
      rangee.reset(new (std::nothrow) JSAMPLE[size_t(nLarg) * 4]);
    lOK = !sortie.isNull() && (!(d->lCMYK || zone) || rangee) &&
          (zone ? LitZone(*d, r, sortie.bits(), sortie.bytesPerLine(), rangee.get())
                : LitLignes(*d, sortie.bits(), sortie.bytesPerLine(), rangee.get()));
    if (lOK) {
      img = sortie;
      if (pIncomplet)
        *pIncomplet = d->lIncomplet;
    }
  }
  // libjpeg's buffers are freed here, before the budget's part is given back.
  d.Rend();
  return lOK;
}

} // namespace

bool Decode(const QByteArray& octets, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
            TBudgetDecodage* budget, bool* pIncomplet, const std::atomic<bool>* arret)
{
  img = QImage();
  if (octets.size() < 4 || !DiviseurAdmis(nDiviseur))
    return false;
  TDecodeurPris d;
  if (!d)
    return false;
  PrepareDecodeur(*d, octets);
  return DecodeAvec(d, nDiviseur, nPixelsMax, nMemoireMax, budget, img, pIncomplet, arret);
}

bool DecodeEtEnTete(const QByteArray& octets, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
                    TBudgetDecodage* budget, bool* pIncomplet, TEnTeteLu& enTete)
{
  img = QImage();
  if (octets.size() < 4 || !DiviseurAdmis(nDiviseur))
    return false;
  TDecodeurPris d;
  if (!d)
    return false;
  PrepareDecodeur(*d, octets);
  return DecodeAvec(d, nDiviseur, nPixelsMax, nMemoireMax, budget, img, pIncomplet, nullptr, nullptr, &enTete,
                    octets.size());
}

bool DecodeZone(const QByteArray& octets, const QRect& zone, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
                const std::atomic<bool>* arret)
{
  img = QImage();
  if (octets.size() < 4 || zone.isEmpty())
    return false;
  TDecodeurPris d;
  if (!d)
    return false;
  PrepareDecodeur(*d, octets);
  return DecodeAvec(d, 1, nPixelsMax, nMemoireMax, nullptr, img, nullptr, arret, &zone);
}

bool Decode(TLecteurOctets& f, uint64_t nTaille, int nDiviseur, uint64_t nPixelsMax, long nMemoireMax, QImage& img,
            TBudgetDecodage* budget, bool* pIncomplet, const std::atomic<bool>* arret)
{
  img = QImage();
  if (nTaille < 4 || !f.Contient(f.Position(), nTaille) || !DiviseurAdmis(nDiviseur))
    return false;
  TDecodeurPris d;
  JOCTET* tampon = d ? d.TamponLecture() : nullptr;
  if (!tampon)
    return false;
  PrepareDecodeurLecteur(*d, f, nTaille, tampon);
  return DecodeAvec(d, nDiviseur, nPixelsMax, nMemoireMax, budget, img, pIncomplet, arret);
}

} // namespace lv::jpeg
