#pragma once
// One line of /proc/self/mountinfo, the kernel's mount table:
//   id parent major:minor root mount-point options [optional...] - type source super-options
// Read as text only: nothing here looks inside a mount point.
#include <QByteArray>
#include <QString>

namespace lv {

struct TLigneMontage {
  QString cPoint;      // mount point, ending with '/'
  QString cType;       // file-system type
  QString cSource;     // device or source
  unsigned nMajeur = 0, nMineur = 0;
};

// False for a line that is not a mount of an absolute path.
bool AnalyseLigneMontage(const QByteArray& ligne, TLigneMontage& r);

// The text of the kernel's mount table (another file of its format for
// tests); false, with an empty table, when it cannot be opened or read.
bool LitTableMontages(QByteArray& table, const QString& cFichier = QStringLiteral("/proc/self/mountinfo"));

} // namespace lv
