#pragma once
// The one way outside bytes are read. Every position and length is 64-bit and
// checked against the size before a seek, a read or an allocation: a read that
// would pass the end fails (returns false) and leaves the position unchanged.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace lv {

class TLecteurOctets {
public:
  // Opens a regular file (after following links) for reading only; FIFOs,
  // devices and folders are refused. Returns null when it cannot be opened.
  static std::unique_ptr<TLecteurOctets> OuvreFichier(const QString& cChemin);
  // Reads bytes already in memory; the buffer is shared, not copied.
  static std::unique_ptr<TLecteurOctets> DeMemoire(QByteArray octets);
  static std::unique_ptr<TLecteurOctets> DeMemoire(const uint8_t* data, size_t taille);

  ~TLecteurOctets();
  TLecteurOctets(const TLecteurOctets&) = delete;
  TLecteurOctets& operator=(const TLecteurOctets&) = delete;

  uint64_t Taille() const { return nTaille_; }
  uint64_t Position() const { return nPos_; }
  uint64_t Restant() const { return nTaille_ - nPos_; }
  // True when [nPos, nPos + nLong) lies inside the data (no overflow).
  bool Contient(uint64_t nPos, uint64_t nLong) const { return nPos <= nTaille_ && nLong <= nTaille_ - nPos; }

  bool Place(uint64_t nPos);          // false past the end (the end itself is allowed)
  bool Avance(uint64_t n);            // relative move forward
  bool Lit(void* dst, uint64_t n);    // exactly n bytes, or false
  bool LitOctet(uint8_t& v);
  bool LitU16LE(uint16_t& v);
  bool LitU16BE(uint16_t& v);
  bool LitU32LE(uint32_t& v);
  bool LitU32BE(uint32_t& v);
  // Reads n bytes at the current position into a new array; false when they
  // are not all there (no allocation is made then).
  bool LitBloc(uint64_t n, QByteArray& dst);

  // Total bytes actually fetched from the source (benchmarks report it).
  uint64_t OctetsLus() const { return nOctetsLus_; }

  // The file as it was opened: its device, inode, size and modification
  // time, so that a later reading can tell whether it still holds the same
  // bytes (all 0 for bytes in memory).
  struct TIdentite {
    uint64_t nPeripherique = 0;
    uint64_t nInode = 0;
    uint64_t nTaille = 0;
    int64_t nSecondes = 0;
    int64_t nNanosecondes = 0;
    bool operator==(const TIdentite&) const = default;
  };
  const TIdentite& Identite() const { return identite_; }

private:
  TLecteurOctets() = default;
  bool Remplit(uint64_t nPos, uint64_t n, void* dst);

  int fd_ = -1;
  QByteArray memoire_;
  const uint8_t* data_ = nullptr;     // memory source, when no file
  uint64_t nTaille_ = 0;
  uint64_t nPos_ = 0;
  uint64_t nOctetsLus_ = 0;
  TIdentite identite_;
  // Small read-ahead window for byte-by-byte walks over a file.
  static constexpr uint64_t kTampon = 4096;
  uint8_t tampon_[kTampon];
  uint64_t nDebutTampon_ = 0;
  uint64_t nLongTampon_ = 0;
};

} // namespace lv
