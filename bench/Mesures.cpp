/*
 * Reads counters of the running process from Linux /proc files. Champ finds the first line
 * starting with the key and returns its first number times nFactor; the factor of 1024 turns
 * status's kB into bytes. A file that cannot be opened or a missing key gives 0.
 */
#include "Mesures.h"

#include <QByteArray>
#include <QFile>

namespace lv::bench {

namespace {

uint64_t Champ(const char* cFichier, const QByteArray& cle, uint64_t nFacteur)
{
  QFile f(QString::fromLatin1(cFichier));
  if (!f.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& ligne : f.readAll().split('\n')) {
    if (ligne.startsWith(cle))
      return ligne.mid(cle.size()).trimmed().split(' ').value(0).toULongLong() * nFacteur;
  }
  return 0;
}

} // namespace

uint64_t OctetsLusProcessus() { return Champ("/proc/self/io", "rchar:", 1); }

void RemetPicMemoire()
{
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly))
    f.write("5");
}

uint64_t PicMemoire() { return Champ("/proc/self/status", "VmHWM:", 1024); }
uint64_t MemoireResidente() { return Champ("/proc/self/status", "VmRSS:", 1024); }

} // namespace lv::bench
