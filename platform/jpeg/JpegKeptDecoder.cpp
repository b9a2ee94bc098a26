// The decompressor each thread keeps between its decodes, and the one a
// decode makes of its own when the thread's is taken.
#include "platform/jpeg/JpegDecoder.h"

#include <memory>
#include <new>

extern "C" {
#include <jpeglib.h>
}

namespace lv::jpeg {

// A decompressor made again and again keeps the quantisation and Huffman
// tables of the last picture it read, which libjpeg allocates for the
// object's whole life, to serve a later picture that lacks its own: such a
// picture must fail as it does on a new decompressor. Allocated with the
// picture's memory, they are freed with it at the end of each decode, and
// their places emptied.
void* AlloueAvecImage(j_common_ptr c, int nPool, size_t nOctets)
{
  TDecodeur* d = DecodeurDe(reinterpret_cast<j_decompress_ptr>(c));
  return d->alloueOrigine(c, nPool == JPOOL_PERMANENT ? JPOOL_IMAGE : nPool, nOctets);
}

namespace {

void VideTables(jpeg_decompress_struct& c)
{
  for (JQUANT_TBL*& t : c.quant_tbl_ptrs)
    t = nullptr;
  for (JHUFF_TBL*& t : c.dc_huff_tbl_ptrs)
    t = nullptr;
  for (JHUFF_TBL*& t : c.ac_huff_tbl_ptrs)
    t = nullptr;
}

} // namespace

// A worker that makes thumbnail after thumbnail creates its decompressor
// once, and reads its data through one buffer. What a decode allocates for
// its picture is freed at its end (jpeg_abort_decompress), as a destroyed
// decompressor frees it, so the memory kept is that of an empty
// decompressor and the buffer; and whatever the decode changed of the memory
// manager is put back as it was made.
struct TDecodeurGarde {
  TDecodeur d{};
  std::unique_ptr<JOCTET[]> tampon;
  bool lPris = false;
  ~TDecodeurGarde()
  {
    if (d.lCree)
      jpeg_destroy_decompress(&d.cinfo);
  }
};

namespace {

thread_local TDecodeurGarde decodeurDuFil;

} // namespace

TDecodeurPris::TDecodeurPris()
{
  if (!decodeurDuFil.lPris) {
    decodeurDuFil.lPris = true;
    garde_ = &decodeurDuFil;
    d_ = &garde_->d;
  } else {
    propre_.reset(new (std::nothrow) TDecodeur());
    d_ = propre_.get();
  }
}

JOCTET* TDecodeurPris::TamponLecture()
{
  std::unique_ptr<JOCTET[]>& t = garde_ ? garde_->tampon : tampon_;
  if (!t)
    t.reset(new (std::nothrow) JOCTET[kTamponLecture]);
  return t.get();
}

void TDecodeurPris::Rend()
{
  if (!d_)
    return;
  if (d_->lCree) {
    if (garde_) {
      jpeg_abort_decompress(&d_->cinfo);
      VideTables(d_->cinfo);
      *d_->cinfo.mem = d_->memOrigine;
      d_->cinfo.client_data = nullptr;
    } else {
      jpeg_destroy_decompress(&d_->cinfo);
      d_->lCree = false;
    }
  }
  if (garde_)
    garde_->lPris = false;
  d_ = nullptr;
  garde_ = nullptr;
}

} // namespace lv::jpeg
