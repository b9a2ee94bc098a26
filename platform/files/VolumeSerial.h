#pragma once
// Serial numbers of optical discs. A disc's thumbnails are cached in a
// sub-folder named after its serial, so they are found again whichever
// mount point the disc gets. The serial is taken from the file system's UUID
// (ISO 9660 and UDF only); every other volume has serial 0.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace lv {

struct TVolumeSerie {
  uint32_t nNumSerie = 0;   // 0: not an optical disc, or no UUID found
  QString cRacine;          // the disc's mount point, ending with '/' (empty for serial 0)
};

// The disc holding the path cChemin (absolute), from /proc/self/mountinfo and
// the links of /dev/disk/by-uuid.
TVolumeSerie NumSerieVolume(const QString& cChemin);

// The same from a given mount table (the text of a mountinfo file) and a
// folder of UUID links to devices, so tests can give fakes.
TVolumeSerie NumSerieVolume(const QString& cChemin, const QByteArray& tableMontages, const QString& cDossierUUID);

// A 32-bit serial from a UUID text: a UUID of eight hexadecimal digits (with
// or without a '-' in the middle) is that number, as the volume's own serial;
// any longer one is hashed. Never 0.
uint32_t NumSerieDeUUID(const QString& cUUID);

} // namespace lv
