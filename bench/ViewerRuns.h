#pragma once
// What the viewer's benchmarks share: medians, djpeg's full decode of a file
// for reference, and runs of this program in a fresh process (a process of
// its own whose memory no picture has used yet).
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace lv::bench {

double Mediane(std::vector<double> v);
double Ms(const QElapsedTimer& t);

// cFichier, or, when it is empty, a 24-megapixel camera-like JPEG written
// into the folder for the run; empty when it cannot be written.
QString PhotoDuBanc(const QString& cFichier, const QString& cDossier);

// djpeg's full decode of the file on one core (its pixels thrown away), in
// ms; negative when it cannot run.
double Djpeg(const QString& cFichier);

// Processes that keep a core busy each (yes, its output thrown away) while
// this lives, so that a measure sees a loaded machine; they are ended with
// it.
class TProcessusOccupes {
public:
  explicit TProcessusOccupes(int nNombre);
  ~TProcessusOccupes();
  TProcessusOccupes(const TProcessusOccupes&) = delete;
  TProcessusOccupes& operator=(const TProcessusOccupes&) = delete;
  int Nombre() const { return int(pids_.size()); }

private:
  std::vector<int> pids_;
};

// The system's load average over the last minute, as "uptime" gives it,
// and the processes runnable now (negative when unknown).
double ChargeSysteme(int* pExecutables = nullptr);

// This program run with the arguments until it ends, on the offscreen
// platform with a screen of ecran when one is given; what it wrote on its
// standard output (its error output passes through).
QByteArray ProcessusFrais(const QStringList& arguments, QSize ecran = {});

// The value following cCle on a line "cCle value" of a fresh process's
// output; negative when there is none.
double Valeur(const QByteArray& sortie, const QByteArray& cCle);

} // namespace lv::bench
