#pragma once
// The serial number of the optical disc a folder lies on, for the naming of
// its cached thumbnails.
#include <QString>
#include <cstdint>

namespace lv {

// The mount point holding cChemin is looked up in /proc/self/mountinfo; when
// its file system is that of a CD or DVD (iso9660, udf), the number is made
// from the volume's identifier as the system lists it in /dev/disk/by-uuid,
// so every disc keeps its own number. 0 for any other folder, and whenever
// the disc cannot be identified.
uint32_t NumSerieDisqueOptique(const QString& cChemin);

// The same, from the text of /proc/self/mountinfo and a way to find a
// device's identifier; exposed for the tests.
struct TMontage {
  QString cPoint;   // mount point, ending with '/'
  QString cType;    // file system type
  QString cSource;  // mounted device
};
bool TrouveMontage(const QByteArray& mountinfo, const QString& cChemin, TMontage& m);
uint32_t SerieDepuisIdentifiant(const QString& cIdent);

} // namespace lv
