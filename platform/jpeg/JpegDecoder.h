#pragma once
// The decoder's state and the calls its files share: only the decoder's own
// files (JpegCodec.cpp and the JpegKeptDecoder, JpegSources and
// JpegScanChecks beside it) use it, as they use JpegErrorManager.h and its
// rule on setjmp.
#include "platform/jpeg/JpegDcArrays.h"
#include "platform/jpeg/JpegErrorManager.h"
#include "platform/jpeg/JpegProgression.h"

#include <QByteArray>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" {
#include <jpeglib.h>
}

namespace lv {
class TLecteurOctets;
}

namespace lv::jpeg {

// The buffer a read through a reader takes.
inline constexpr uint64_t kTamponLecture = 64 * 1024;

struct TDecodeur {
  jpeg_decompress_struct cinfo;
  TErreur err;
  jpeg_source_mgr src;
  jpeg_progress_mgr progres;
  bool lCMYK;
  bool lInverse;
  bool lEpuise;  // libjpeg asked for more than the data hold
  bool lIncomplet;  // data were missing before the last row was decoded
  // Data read from a reader as decoding goes (no reader: all in memory).
  TLecteurOctets* lecteur;
  uint64_t nReste;  // bytes of the data still to read
  JOCTET* tampon;   // kTamponLecture bytes, the caller's
  // Decoded at 1/8 from the coefficients the output takes alone (a
  // progressive picture), in their own arrays.
  bool lDC;
  TTableauxDC tableauxDC;
  // Set from another thread when the decode's result is no longer wanted:
  // it stops within a row.
  const std::atomic<bool>* arret;
  // The scans checked so far, the last one's number; none checked once
  // those that are read have been (at 1/8, the others are not read).
  TSuiteScans suite;
  int nScanVu;
  bool lScansLus;
  // The arithmetic decoder's own calls, and whether one of its MCUs is
  // being decoded.
  void (*debutPasse)(j_decompress_ptr);
  boolean (*decodeMCU)(j_decompress_ptr, JBLOCKROW*);
  bool lDansMCU;
  // The decompressor exists, with the memory manager's methods and limits
  // as it was made (a decode may put its own in their place), and libjpeg's
  // own small allocation.
  bool lCree;
  jpeg_memory_mgr memOrigine;
  void* (*alloueOrigine)(j_common_ptr, int, size_t);
};

inline TDecodeur* DecodeurDe(j_decompress_ptr c)
{
  return reinterpret_cast<TDecodeur*>(reinterpret_cast<char*>(c) - offsetof(TDecodeur, cinfo));
}

struct TDecodeurGarde;

// The thread's kept decompressor while it is free, else one of its own
// (destroyed when it is given back).
class TDecodeurPris {
public:
  TDecodeurPris();
  ~TDecodeurPris() { Rend(); }
  TDecodeurPris(const TDecodeurPris&) = delete;
  TDecodeurPris& operator=(const TDecodeurPris&) = delete;

  explicit operator bool() const { return d_ != nullptr; }
  TDecodeur& operator*() const { return *d_; }
  TDecodeur* operator->() const { return d_; }

  // The buffer of kTamponLecture bytes that a read through a reader takes.
  JOCTET* TamponLecture();

  // Frees what the decode allocated; the kept one goes back to its thread.
  void Rend();

private:
  TDecodeur* d_ = nullptr;
  TDecodeurGarde* garde_ = nullptr;
  std::unique_ptr<TDecodeur> propre_;
  std::unique_ptr<JOCTET[]> tampon_;
};

// --- The decompressor each thread keeps (JpegKeptDecoder.cpp) ------------

void* AlloueAvecImage(j_common_ptr c, int nPool, size_t nOctets);

// --- The sources (JpegSources.cpp) ---------------------------------------

boolean SrcLecteurRemplit(j_decompress_ptr c);
void PrepareDecodeur(TDecodeur& d, const QByteArray& octets);
void PrepareDecodeurLecteur(TDecodeur& d, TLecteurOctets& f, uint64_t nTaille, JOCTET* tampon);
// Moves what is left of data held in memory into tampon (kTamponLecture
// bytes), followed by end-of-image markers, when it fits; see JpegSources.cpp.
void FinEnTampon(TDecodeur& d, JOCTET* tampon);

// --- The decode's checks as it goes (JpegScanChecks.cpp) -----------------

void InstalleEntropie(TDecodeur& d);
void VerifieScan(TDecodeur& d);
void Progres(j_common_ptr c);

} // namespace lv::jpeg
