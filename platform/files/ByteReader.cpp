/*
 * Reads a file or a memory buffer through one bounded cursor. Every read goes through Remplit,
 * which checks the range with Contient. It copies straight from memory, or for a file serves small
 * reads from a 4096-byte window refilled by pread and large ones by direct pread. The position
 * moves only after a read succeeds, so nPos_ never passes nTaille_.
 */
#include "platform/files/ByteReader.h"

#include "platform/files/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

std::unique_ptr<TLecteurOctets> TLecteurOctets::OuvreFichier(const QString& cChemin)
{
  const QByteArray chemin = OctetsDuNom(cChemin);
  if (chemin.isEmpty())
    return nullptr;
  // O_NONBLOCK so that opening a FIFO never waits for a writer; it is then
  // refused by the regular-file test below.
  int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return nullptr;
  struct stat st;
  // The size is taken once here, and every later bound check uses it rather than the file's
  // current length.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<TLecteurOctets> l(new TLecteurOctets);
  l->fd_ = fd;
  l->nTaille_ = static_cast<uint64_t>(st.st_size);
  l->identite_ = TIdentite{uint64_t(st.st_dev), uint64_t(st.st_ino), l->nTaille_, int64_t(st.st_mtim.tv_sec),
                           int64_t(st.st_mtim.tv_nsec)};
  return l;
}

std::unique_ptr<TLecteurOctets> TLecteurOctets::DeMemoire(QByteArray octets)
{
  std::unique_ptr<TLecteurOctets> l(new TLecteurOctets);
  l->memoire_ = std::move(octets);
  // data_ points into memoire_, which the reader owns, so it stays valid for the reader's life.
  l->data_ = reinterpret_cast<const uint8_t*>(l->memoire_.constData());
  l->nTaille_ = static_cast<uint64_t>(l->memoire_.size());
  return l;
}

std::unique_ptr<TLecteurOctets> TLecteurOctets::DeMemoire(const uint8_t* data, size_t taille)
{
  std::unique_ptr<TLecteurOctets> l(new TLecteurOctets);
  l->data_ = data;
  // The caller keeps the buffer, which must outlive the reader; a null pointer gives an empty
  // source.
  l->nTaille_ = data ? taille : 0;
  return l;
}

TLecteurOctets::~TLecteurOctets()
{
  if (fd_ >= 0)
    ::close(fd_);
}

bool TLecteurOctets::Place(uint64_t nPos)
{
  if (nPos > nTaille_)
    return false;
  nPos_ = nPos;
  return true;
}

bool TLecteurOctets::Avance(uint64_t n)
{
  // Written as n > nTaille_ - nPos_ so that no sum can wrap; Place, Avance and Lit all keep nPos_
  // <= nTaille_.
  if (n > nTaille_ - nPos_)
    return false;
  nPos_ += n;
  return true;
}

bool TLecteurOctets::Remplit(uint64_t nPos, uint64_t n, void* dst)
{
  if (!Contient(nPos, n))
    return false;
  // A zero-length read succeeds before touching data_, which may be null.
  if (n == 0)
    return true;
  if (fd_ < 0) {
    std::memcpy(dst, data_ + nPos, n);
    return true;
  }
  uint8_t* out = static_cast<uint8_t*>(dst);
  // Served from the window when it holds the whole range.
  if (nPos >= nDebutTampon_ && nPos + n <= nDebutTampon_ + nLongTampon_) {
    std::memcpy(out, tampon_ + (nPos - nDebutTampon_), n);
    return true;
  }
  // A small read refills the window from nPos. With a 10000-byte file, nPos 9000 and n 10, 1000
  // bytes are fetched, and later reads in that range need no call.
  if (n < kTampon) {
    uint64_t nLong = std::min<uint64_t>(kTampon, nTaille_ - nPos);
    ssize_t r;
    do { r = ::pread(fd_, tampon_, nLong, static_cast<off_t>(nPos)); } while (r < 0 && errno == EINTR);
    // Emptying the window keeps stale bytes from being served after a failure.
    if (r < 0) { nLongTampon_ = 0; return false; }
    nOctetsLus_ += static_cast<uint64_t>(r);
    nDebutTampon_ = nPos;
    nLongTampon_ = static_cast<uint64_t>(r);
    if (nLongTampon_ < n)
      return false;  // the file shrank under us
    std::memcpy(out, tampon_, n);
    return true;
  }
  // Large reads bypass the window. The loop resumes after short reads, and a result of 0 means the
  // file ended early.
  uint64_t fait = 0;
  while (fait < n) {
    ssize_t r = ::pread(fd_, out + fait, n - fait, static_cast<off_t>(nPos + fait));
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      return false;
    fait += static_cast<uint64_t>(r);
    nOctetsLus_ += static_cast<uint64_t>(r);
  }
  return true;
}

bool TLecteurOctets::Lit(void* dst, uint64_t n)
{
  if (!Remplit(nPos_, n, dst))
    return false;
  nPos_ += n;
  return true;
}

bool TLecteurOctets::LitOctet(uint8_t& v) { return Lit(&v, 1); }

bool TLecteurOctets::LitU16LE(uint16_t& v)
{
  uint8_t b[2];
  if (!Lit(b, 2)) return false;
  // Bytes 0x34 then 0x12 give 0x1234.
  v = static_cast<uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool TLecteurOctets::LitU16BE(uint16_t& v)
{
  uint8_t b[2];
  if (!Lit(b, 2)) return false;
  v = static_cast<uint16_t>((b[0] << 8) | b[1]);
  return true;
}

bool TLecteurOctets::LitU32LE(uint32_t& v)
{
  uint8_t b[4];
  if (!Lit(b, 4)) return false;
  v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
  return true;
}

bool TLecteurOctets::LitU32BE(uint32_t& v)
{
  uint8_t b[4];
  if (!Lit(b, 4)) return false;
  v = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
  return true;
}

bool TLecteurOctets::LitBloc(uint64_t n, QByteArray& dst)
{
  if (!Contient(nPos_, n) || n > static_cast<uint64_t>(INT32_MAX))
    return false;
  QByteArray bloc(static_cast<qsizetype>(n), Qt::Uninitialized);
  if (!Lit(bloc.data(), n))
    return false;
  // dst is replaced only after the whole block was read.
  dst = std::move(bloc);
  return true;
}

} // namespace lv
