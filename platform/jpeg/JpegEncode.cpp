// The encoder: a bitmap written as a baseline JFIF file, into a buffer that
// grows as libjpeg writes.
#include "platform/jpeg/JpegCodec.h"
#include "platform/jpeg/JpegErrorManager.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace lv::jpeg {
namespace {

// --- Destination: a buffer that grows -------------------------------------

constexpr size_t kTamponInitial = 64 * 1024;

// libjpeg's callbacks get only the j_compress_ptr; EncodeurDe finds the enclosing TEncodeur from
// it through offsetof, so they reach the buffer and its sizes.
struct TEncodeur {
  jpeg_compress_struct cinfo;
  TErreur err;
  jpeg_destination_mgr dest;
  JOCTET* tampon;
  size_t nCapacite;
  size_t nTaille;
};

TEncodeur* EncodeurDe(j_compress_ptr c)
{
  return reinterpret_cast<TEncodeur*>(reinterpret_cast<char*>(c) - offsetof(TEncodeur, cinfo));
}

void DestInit(j_compress_ptr c)
{
  TEncodeur* e = EncodeurDe(c);
  // On failure ERREXIT longjmps to Comprime's setjmp with tampon still null.
  e->tampon = static_cast<JOCTET*>(std::malloc(kTamponInitial));
  if (!e->tampon)
    ERREXIT1(c, JERR_OUT_OF_MEMORY, 0);
  e->nCapacite = kTamponInitial;
  c->dest->next_output_byte = e->tampon;
  c->dest->free_in_buffer = kTamponInitial;
}

// libjpeg calls this when the buffer is full, so writing resumes at the old end: 64 KiB grows to
// 128 KiB with 64 KiB free. Returning TRUE means output never suspends.
boolean DestVide(j_compress_ptr c)
{
  TEncodeur* e = EncodeurDe(c);
  const size_t nNouvelle = e->nCapacite * 2;
  JOCTET* p = static_cast<JOCTET*>(std::realloc(e->tampon, nNouvelle));
  if (!p)
    ERREXIT1(c, JERR_OUT_OF_MEMORY, 0);
  e->tampon = p;
  c->dest->next_output_byte = p + e->nCapacite;
  c->dest->free_in_buffer = nNouvelle - e->nCapacite;
  e->nCapacite = nNouvelle;
  return TRUE;
}

void DestTermine(j_compress_ptr c)
{
  TEncodeur* e = EncodeurDe(c);
  // Bytes written are the capacity less the space still free.
  e->nTaille = e->nCapacite - c->dest->free_in_buffer;
}

bool Comprime(TEncodeur& e, const uchar* bits, qsizetype nOctetsLigne, int nLarg, int nHaut, int nQualite)
{
  // A fatal libjpeg error longjmps back here and the encode returns false; nothing here has a
  // destructor to skip.
  if (setjmp(e.err.saut))
    return false;
  jpeg_create_compress(&e.cinfo);
  e.cinfo.dest = &e.dest;
  e.cinfo.image_width = static_cast<JDIMENSION>(nLarg);
  e.cinfo.image_height = static_cast<JDIMENSION>(nHaut);
  e.cinfo.input_components = 3;
  e.cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&e.cinfo);
  jpeg_set_quality(&e.cinfo, nQualite, TRUE);
  jpeg_start_compress(&e.cinfo, TRUE);
  while (e.cinfo.next_scanline < e.cinfo.image_height) {
    // The cast only meets libjpeg's non-const row type; the rows are only read.
    JSAMPROW ligne = const_cast<JSAMPROW>(bits + qsizetype(e.cinfo.next_scanline) * nOctetsLigne);
    jpeg_write_scanlines(&e.cinfo, &ligne, 1);
  }
  jpeg_finish_compress(&e.cinfo);
  return true;
}

} // namespace

bool Encode(const QImage& bitmap, int nQualite, QByteArray& octets)
{
  octets.clear();
  if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
    return false;
  // Three bytes a pixel in R, G, B order, matching input_components and JCS_RGB.
  const QImage rvb = bitmap.convertToFormat(QImage::Format_RGB888);
  if (rvb.isNull())
    return false;
  // Value-initialised, so tampon starts null and free after an early failure is harmless.
  std::unique_ptr<TEncodeur> e(new (std::nothrow) TEncodeur());
  if (!e)
    return false;
  PrepareErreur(e->err);
  e->cinfo.err = &e->err.pub;
  e->dest.init_destination = DestInit;
  e->dest.empty_output_buffer = DestVide;
  e->dest.term_destination = DestTermine;
  const bool lOK = Comprime(*e, rvb.constBits(), rvb.bytesPerLine(), rvb.width(), rvb.height(), nQualite);
  // Runs on success and after a longjmp alike, before the buffer is copied and freed.
  jpeg_destroy_compress(&e->cinfo);
  if (lOK)
    octets = QByteArray(reinterpret_cast<const char*>(e->tampon), static_cast<qsizetype>(e->nTaille));
  std::free(e->tampon);
  return lOK && !octets.isEmpty();
}

} // namespace lv::jpeg
