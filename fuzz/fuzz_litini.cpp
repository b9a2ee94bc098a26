// Feeds arbitrary bytes to the settings store as the settings file it reads
// at start. The store holds the file's lines as the line splitter gives
// them; every key it lists in a section reads back; a value written reads
// back as written; and a file saved and read again holds the very lines it
// held (names that are not UTF-8 included).
#include "components/BigIniFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void Verifie(bool lVrai)
{
  if (!lVrai)
    __builtin_trap();
}

// One file for the whole run, in memory where the system has a place for
// it: the store flushes every save to disk.
const QString& Fichier()
{
  static QTemporaryDir dossier(QDir(QStringLiteral("/dev/shm")).exists()
                                   ? QStringLiteral("/dev/shm/lv-fuzz-ini-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/lv-fuzz-ini-XXXXXX"));
  static const QString cFichier = dossier.path() + QStringLiteral("/LV.ini");
  return cFichier;
}

bool EstEntete(const QString& l)
{
  return l.size() >= 2 && l.front() == QLatin1Char('[') && l.back() == QLatin1Char(']');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using lv::TBigIniFile;
  const QByteArray octets(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString& cFichier = Fichier();
  {
    QFile f(cFichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
      return 0;
  }
  QFile::remove(cFichier + QStringLiteral(".damaged"));

  TBigIniFile ini(cFichier);
  ini.lSauveAuto = false;
  bool lComplet = false;
  const QStringList lignes = TBigIniFile::DecoupeLignes(octets, &lComplet);
  Verifie(ini.Lignes() == lignes);
  Verifie(ini.LectureComplete() == lComplet);
  Verifie(ini.Endommage() == !lComplet);

  // Every key listed reads back (some line of the section starts with it
  // and '='); the section's whole lines come one per key.
  int nSections = 0;
  for (const QString& l : lignes) {
    if (!EstEntete(l) || ++nSections > 20)
      continue;
    const QString cSection = l.mid(1, l.size() - 2);
    QString cNom;
    Verifie(ini.NomSection(cSection, cNom));
    QStringList cles, valeurs;
    ini.ReadSection(cSection, cles);
    ini.ReadSectionValues(cSection, valeurs);
    Verifie(cles.size() == valeurs.size());
    for (qsizetype i = 0; i < std::min<qsizetype>(cles.size(), 50); ++i) {
      const QString cAbsente(QChar(0xFFFF));
      Verifie(ini.ReadString(cSection, cles[i], cAbsente) != cAbsente);
      ini.ReadInteger(cSection, cles[i], 0);
    }
  }

  // Writes: a value reads back as written, in the file's first section or
  // a new one; a text that cannot stand on one line is refused and changes
  // nothing.
  const auto premiere = std::find_if(lignes.begin(), lignes.end(), EstEntete);
  const QString cSection = premiere != lignes.end() ? premiere->mid(1, premiere->size() - 2) : QStringLiteral("GENERAL");
  const QString cValeur = lignes.isEmpty() ? QString() : lignes.back();
  const QStringList avant = ini.Lignes();
  Verifie(!ini.WriteString(cSection, QStringLiteral("cRep"), cValeur + QLatin1Char('\n')));
  Verifie(ini.Lignes() == avant);
  Verifie(ini.WriteString(cSection, QStringLiteral("cRep"), cValeur));
  Verifie(ini.ReadString(cSection, QStringLiteral("cRep"), QString()) == cValeur);
  Verifie(ini.WriteInteger(QStringLiteral("Fuzz"), QStringLiteral("nVal"), int32_t(size) - 1000));
  Verifie(ini.ReadInteger(QStringLiteral("Fuzz"), QStringLiteral("nVal"), 0) == int32_t(size) - 1000);
  ini.DeleteKey(cSection, QStringLiteral("cRep"));
  ini.EcritLignesSection(QStringLiteral("Signets"), lignes.mid(0, 5));
  if (nSections > 1)
    ini.EraseSection(cSection);

  // Saved, then read again: the same lines. A byte-order mark is dropped
  // where a file starts, so a first line that begins with one loses it.
  if (ini.UpdateFile()) {
    TBigIniFile relu(cFichier);
    Verifie(relu.LectureComplete());
    QStringList attendues = ini.Lignes();
    if (!attendues.isEmpty() && attendues.front().startsWith(QChar(0xFEFF)))
      attendues.front().remove(0, 1);
    Verifie(relu.Lignes() == attendues);
  }
  return 0;
}
