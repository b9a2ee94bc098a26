#pragma once
// The settings store: one text settings file held in memory as its list of
// lines. Sections and keys are found by walking the lines; a write or a
// delete touches only its own line (or the lines of an erased section), and
// every other line is kept exactly as it was read, never sorted, trimmed or
// re-formatted.
//
// File format: lines ending in CR LF when written (CR LF, lone CR or lone LF
// when read); a header is a line whose first character is '[' and last ']',
// its name everything in between; a key line of a section is a line holding
// '=', its key the text before the first '=', its value the text after it.
// Section names are compared without regard to case, keys exactly.
//
// The file is read as UTF-8 (a leading byte-order mark dropped), and bytes
// that are not UTF-8 are kept as they are (NomDepuisOctets): the paths it
// holds name the same files when they are read back, and a text written by
// an older 8-bit program shows through NomAffichable. It is written back the
// same way (OctetsDuNom), raw bytes as they were, through a temporary file
// that replaces the old one only once all of it is on disk, so an
// interrupted save, a full disk or a file-size limit never leaves a
// truncated file; the new file keeps the old one's mode and, where the
// system allows, its owner, and a file this user may not write is never
// replaced. When an existing file cannot be read whole, the store never
// writes over it: the user's settings are worth more than ours. A file whose
// text ends at a NUL byte (what a power cut leaves) is the exception: its
// original is kept beside it once, as "<name>.damaged", and it is then saved
// as any other.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lv {

struct TEnrSection {
  QString cNom;        // the name between the brackets, case kept
  int32_t nLigne = 0;  // index of the header line in lstLignes
};

class TBigIniFile {
public:
  explicit TBigIniFile(const QString& cNomFichier);
  virtual ~TBigIniFile();
  TBigIniFile(const TBigIniFile&) = delete;
  TBigIniFile& operator=(const TBigIniFile&) = delete;

  // When true, every write and every delete that removed something saves
  // the file at once.
  bool lSauveAuto = true;

  QString ReadString(const QString& cSection, const QString& cCle, const QString& cDefaut) const;
  int32_t ReadInteger(const QString& cSection, const QString& cCle, int32_t nDefaut) const;
  bool ReadBool(const QString& cSection, const QString& cCle, bool lDefaut) const;

  // A section name, key or value holding CR, LF or NUL would split its line
  // (or end the file's text) when read back: such a write is refused and
  // changes nothing. The result tells whether the line was written.
  bool WriteString(const QString& cSection, const QString& cCle, const QString& cValeur);
  bool WriteInteger(const QString& cSection, const QString& cCle, int32_t nValeur);
  bool WriteBool(const QString& cSection, const QString& cCle, bool lValeur);

  // Keys (text before the first '=') or whole key lines of the section, in
  // file order, duplicates kept; the list is emptied first.
  void ReadSection(const QString& cSection, QStringList& lst) const;
  void ReadSectionValues(const QString& cSection, QStringList& lst) const;

  void DeleteKey(const QString& cSection, const QString& cCle);
  void EraseSection(const QString& cSection);

  // Erases the section, then appends it at the end of the file holding
  // these whole lines in this order (none: the section stays erased). For
  // lists of lines such as "path=", which no key look-up may write: a key
  // is found by the start of its line, so the key "a" would find the line
  // "a=b=". Lines that could not be read back as they are (a header, a line
  // without '=', CR, LF or NUL) are left out.
  void EcritLignesSection(const QString& cSection, const QStringList& lstLignesSection);
  // Whether EcritLignesSection keeps that line.
  static bool LigneEcrivable(const QString& cLigne);

  // The name, as it stands in the file, of the section that a look-up of
  // cSection finds (case ignored, the first of duplicates); false when
  // there is none.
  bool NomSection(const QString& cSection, QString& cNom) const;

  // Saves the whole file. Errors are swallowed; the result says whether the
  // file now holds the lines (false also when saving is refused, below).
  bool UpdateFile();

  // False when the file existed but could not be read whole (not a regular
  // file, a read error, a NUL byte) and has not been saved since. A file
  // that could not be read is never saved over; one read up to a NUL byte
  // (Endommage) is, once its original has been kept beside it.
  bool LectureComplete() const { return eLecture_ == TEtatLecture::Complete; }
  bool Endommage() const { return eLecture_ == TEtatLecture::ArreteeAuNul; }
  // Where the original of a damaged file is kept.
  static constexpr const char* kSuffixeEndommage = ".damaged";
  QString NomFichierEndommage() const { return cNomFichier + QLatin1String(kSuffixeEndommage); }

  // The temporary files that saves of cNomFichier (and of its damaged
  // original) cut short between their write and their rename left beside
  // the file its links lead to ("LV.ini.", our mark and six letters or
  // digits: see platform/files/TemporaryFiles.h), last written before avant:
  // this user's regular files only, never links.
  static QStringList TemporairesAbandonnes(const QString& cNomFichier, const QDateTime& avant);

  // True when the text can stand in one line of the file (no CR, LF, NUL).
  static bool TexteEcrivable(const QString& s);

  // Reading of a value as an integer: leading blanks, then an optional sign
  // and decimal digits, or '$' and hexadecimal digits, up to the end of the
  // text and within 32 bits; anything else gives nDefaut.
  static int32_t TexteEnEntier(const QString& s, int32_t nDefaut);

  // The file's text split into lines as the store reads it (exposed for the
  // tests of the line and character rules). lComplet is cleared by a NUL.
  static QStringList DecoupeLignes(const QByteArray& octets, bool* lComplet = nullptr);

  const QString& NomFichier() const { return cNomFichier; }
  const QStringList& Lignes() const { return lstLignes; }

private:
  static bool EstSection(const QString& cLigne);
  int32_t IndexSection(const QString& cSection) const;
  void BornesSection(int32_t nSection) const;
  enum class TModeParcours { Cle, ListeCles, LignesEntieres };
  bool ParcourtSection(const QString& cSection, const QString& cCle, TModeParcours mode, QStringList* lst) const;
  bool LitValeur(const QString& cSection, const QString& cCle, QString& cValeur) const;
  bool EcritValeur(const QString& cSection, const QString& cCle, const QString& cValeur);
  void Charge();
  void DecaleSections(int32_t nApres, int32_t nDecalage);
  bool GardeOriginalEndommage() const;

  QString cNomFichier;
  QStringList lstLignes;
  std::vector<TEnrSection> lstSections;
  // Cursor of the last lookup; meaningless between calls.
  mutable int32_t nSectionCour = -1;
  mutable int32_t nLigneSection = -1;
  mutable int32_t nFinSection = -1;
  mutable int32_t nLigneCle = -1;

  enum class TEtatLecture { Complete, ArreteeAuNul, Illisible };
  TEtatLecture eLecture_ = TEtatLecture::Complete;
  // The bytes of a file read up to a NUL, until they are kept beside it.
  QByteArray octetsEndommages_;
};

} // namespace lv
