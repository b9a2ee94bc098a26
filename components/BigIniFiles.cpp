#include "components/BigIniFiles.h"

#include "platform/files/ByteReader.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileRights.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace lv {

namespace {

// Where a save of cFichier writes: the file a symbolic link leads to, also
// through a chain of links and when it is not there (settings on a drive
// not mounted): a link is never replaced by a file, or its settings would
// be lost once the drive is back. Empty when no file can be named (a loop
// of links): the save then fails as on a full disk.
QString CibleSauvegarde(const QString& cFichier)
{
  return CibleDesLiens(cFichier);
}

// The temporary beside cCible is named after it: "LV.ini.", our mark and six
// letters or digits.
QString PrefixeTemporaire(const QString& cCible)
{
  return cCible.mid(cCible.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1Char('.');
}

// Replaces cFichier (through its links) with octets, the new file taking
// the rights in droits; the old file stays as it was on any failure.
bool Remplace(const QString& cFichier, const QByteArray& octets, const TDroitsFichier& droits)
{
  const QString cCible = CibleSauvegarde(cFichier);
  if (cCible.isEmpty())
    return false;
  return RemplaceFichier(cCible, octets, OctetsDuNom(PrefixeTemporaire(cCible)), [&droits](int fd) {
    // Where the owner cannot be given away, the file is still ours to save.
    AppliqueDroits(fd, droits);
    return true;
  });
}

} // namespace

TBigIniFile::TBigIniFile(const QString& cNom) : cNomFichier(cNom)
{
  Charge();
}

TBigIniFile::~TBigIniFile() = default;

QStringList TBigIniFile::DecoupeLignes(const QByteArray& octets, bool* lComplet)
{
  qsizetype n = octets.size();
  const qsizetype nNul = octets.indexOf('\0');
  if (lComplet)
    *lComplet = nNul < 0;
  if (nNul >= 0)
    n = nNul;
  const char* p = octets.constData();
  qsizetype i = 0;
  if (n >= 3 && p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF')
    i = 3;
  QStringList lignes;
  qsizetype debut = i;
  while (i < n) {
    const char c = p[i];
    if (c == '\r' || c == '\n') {
      lignes.append(NomDepuisOctets(QByteArray::fromRawData(p + debut, i - debut)));
      if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
        ++i;
      ++i;
      debut = i;
    } else {
      ++i;
    }
  }
  if (debut < n)
    lignes.append(NomDepuisOctets(QByteArray::fromRawData(p + debut, n - debut)));
  return lignes;
}

void TBigIniFile::Charge()
{
  const QFileInfo fi(cNomFichier);
  if (!fi.exists())
    return;  // comes into being at the first save
  // A folder, FIFO or device in the file's place, a file we may not open or
  // one that fails half-way: keep what was read and never save over it.
  eLecture_ = TEtatLecture::Illisible;
  auto lecteur = TLecteurOctets::OuvreFichier(cNomFichier);
  if (!lecteur)
    return;
  QByteArray octets;
  if (!lecteur->LitBloc(lecteur->Taille(), octets))
    return;
  bool lComplet = false;
  lstLignes = DecoupeLignes(octets, &lComplet);
  if (lComplet) {
    eLecture_ = TEtatLecture::Complete;
  } else {
    // Read whole, but its text stops at a NUL: what follows it is kept
    // aside at the first save, and the settings read so far go on.
    eLecture_ = TEtatLecture::ArreteeAuNul;
    octetsEndommages_ = octets;
  }
  for (qsizetype i = 0; i < lstLignes.size(); ++i) {
    if (EstSection(lstLignes[i]))
      lstSections.push_back({lstLignes[i].mid(1, lstLignes[i].size() - 2), int32_t(i)});
  }
}

bool TBigIniFile::EstSection(const QString& cLigne)
{
  return cLigne.size() >= 2 && cLigne.front() == QLatin1Char('[') && cLigne.back() == QLatin1Char(']');
}

int32_t TBigIniFile::IndexSection(const QString& cSection) const
{
  const QString cCherche = NomEnMajuscules(cSection);
  for (size_t i = 0; i < lstSections.size(); ++i) {
    if (NomEnMajuscules(lstSections[i].cNom) == cCherche)
      return int32_t(i);
  }
  return -1;
}

void TBigIniFile::BornesSection(int32_t nSection) const
{
  nLigneSection = lstSections[size_t(nSection)].nLigne;
  if (size_t(nSection) + 1 < lstSections.size())
    nFinSection = lstSections[size_t(nSection) + 1].nLigne - 1;
  else
    nFinSection = int32_t(lstLignes.size()) - 1;
}

bool TBigIniFile::ParcourtSection(const QString& cSection, const QString& cCle, TModeParcours mode,
                                  QStringList* lst) const
{
  if (lst)
    lst->clear();
  nSectionCour = IndexSection(cSection);
  if (nSectionCour < 0) {
    nLigneSection = -1;
    return false;
  }
  BornesSection(nSectionCour);
  const QString cDebut = cCle + QLatin1Char('=');
  for (int32_t i = nLigneSection + 1; i <= nFinSection; ++i) {
    const QString& cLigne = lstLignes[i];
    const qsizetype nEgal = cLigne.indexOf(QLatin1Char('='));
    if (nEgal < 0)
      continue;
    switch (mode) {
      case TModeParcours::Cle:
        if (cLigne.startsWith(cDebut)) {
          nLigneCle = i;
          return true;
        }
        break;
      case TModeParcours::ListeCles:
        lst->append(cLigne.left(nEgal));
        break;
      case TModeParcours::LignesEntieres:
        lst->append(cLigne);
        break;
    }
  }
  return false;
}

bool TBigIniFile::LitValeur(const QString& cSection, const QString& cCle, QString& cValeur) const
{
  nLigneCle = -1;
  if (!ParcourtSection(cSection, cCle, TModeParcours::Cle, nullptr))
    return false;
  cValeur = lstLignes[nLigneCle].mid(cCle.size() + 1);
  return true;
}

QString TBigIniFile::ReadString(const QString& cSection, const QString& cCle, const QString& cDefaut) const
{
  QString cValeur;
  return LitValeur(cSection, cCle, cValeur) ? cValeur : cDefaut;
}

int32_t TBigIniFile::TexteEnEntier(const QString& s, int32_t nDefaut)
{
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && s[i] == QLatin1Char(' '))
    ++i;
  if (i == n)
    return nDefaut;
  // The magnitude is kept in 64 bits and stops growing past 2^32, so a long
  // run of digits cannot overflow.
  constexpr int64_t kPlafond = int64_t(1) << 32;
  int64_t v = 0;
  bool lNegatif = false;
  int nChiffres = 0;
  if (s[i] == QLatin1Char('$')) {
    for (++i; i < n; ++i, ++nChiffres) {
      const char16_t c = s[i].unicode();
      const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                    : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                    : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                               : -1;
      if (d < 0)
        return nDefaut;
      v = std::min(v * 16 + d, kPlafond);
    }
  } else {
    if (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')) {
      lNegatif = s[i] == QLatin1Char('-');
      ++i;
    }
    for (; i < n; ++i, ++nChiffres) {
      if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
        return nDefaut;
      v = std::min(v * 10 + (s[i].unicode() - '0'), kPlafond);
    }
  }
  if (nChiffres == 0)
    return nDefaut;
  if (lNegatif)
    v = -v;
  // Every value WriteInteger writes reads back, the lowest one included.
  if (v < INT32_MIN || v > INT32_MAX)
    return nDefaut;
  return int32_t(v);
}

int32_t TBigIniFile::ReadInteger(const QString& cSection, const QString& cCle, int32_t nDefaut) const
{
  return TexteEnEntier(ReadString(cSection, cCle, QString()), nDefaut);
}

bool TBigIniFile::ReadBool(const QString& cSection, const QString& cCle, bool lDefaut) const
{
  return ReadInteger(cSection, cCle, lDefaut ? 1 : 0) != 0;
}

bool TBigIniFile::TexteEcrivable(const QString& s)
{
  for (const QChar c : s) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
      return false;
  }
  return true;
}

void TBigIniFile::DecaleSections(int32_t nApres, int32_t nDecalage)
{
  for (size_t i = size_t(nApres) + 1; i < lstSections.size(); ++i)
    lstSections[i].nLigne += nDecalage;
}

bool TBigIniFile::EcritValeur(const QString& cSection, const QString& cCle, const QString& cValeur)
{
  if (!TexteEcrivable(cSection) || !TexteEcrivable(cCle) || !TexteEcrivable(cValeur))
    return false;
  QString cValeurLue;
  const bool lTrouvee = LitValeur(cSection, cCle, cValeurLue);
  const QString cLigne = cCle + QLatin1Char('=') + cValeur;
  if (lTrouvee) {
    lstLignes[nLigneCle] = cLigne;
  } else if (nLigneSection < 0) {
    lstSections.push_back({cSection, int32_t(lstLignes.size())});
    lstLignes.append(QLatin1Char('[') + cSection + QLatin1Char(']'));
    lstLignes.append(cLigne);
  } else {
    lstLignes.insert(nFinSection + 1, cLigne);
    DecaleSections(nSectionCour, 1);
  }
  if (lSauveAuto)
    UpdateFile();
  return true;
}

bool TBigIniFile::WriteString(const QString& cSection, const QString& cCle, const QString& cValeur)
{
  return EcritValeur(cSection, cCle, cValeur);
}

bool TBigIniFile::WriteInteger(const QString& cSection, const QString& cCle, int32_t nValeur)
{
  return EcritValeur(cSection, cCle, QString::number(nValeur));
}

bool TBigIniFile::WriteBool(const QString& cSection, const QString& cCle, bool lValeur)
{
  return EcritValeur(cSection, cCle, lValeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TBigIniFile::ReadSection(const QString& cSection, QStringList& lst) const
{
  ParcourtSection(cSection, QString(), TModeParcours::ListeCles, &lst);
}

void TBigIniFile::ReadSectionValues(const QString& cSection, QStringList& lst) const
{
  ParcourtSection(cSection, QString(), TModeParcours::LignesEntieres, &lst);
}

void TBigIniFile::DeleteKey(const QString& cSection, const QString& cCle)
{
  QString cValeur;
  if (!LitValeur(cSection, cCle, cValeur))
    return;
  lstLignes.removeAt(nLigneCle);
  DecaleSections(nSectionCour, -1);
  if (lSauveAuto)
    UpdateFile();
}

void TBigIniFile::EraseSection(const QString& cSection)
{
  nSectionCour = IndexSection(cSection);
  if (nSectionCour < 0)
    return;
  BornesSection(nSectionCour);
  const int32_t nRetirees = nFinSection - nLigneSection + 1;
  lstLignes.remove(nLigneSection, nRetirees);
  DecaleSections(nSectionCour, -nRetirees);
  lstSections.erase(lstSections.begin() + nSectionCour);
  if (lSauveAuto)
    UpdateFile();
}

bool TBigIniFile::LigneEcrivable(const QString& cLigne)
{
  return TexteEcrivable(cLigne) && cLigne.contains(QLatin1Char('=')) && !EstSection(cLigne);
}

void TBigIniFile::EcritLignesSection(const QString& cSection, const QStringList& lstLignesSection)
{
  if (!TexteEcrivable(cSection))
    return;
  const bool lSauve = lSauveAuto;
  lSauveAuto = false;
  const bool lExistait = IndexSection(cSection) >= 0;
  EraseSection(cSection);
  bool lEntete = false;
  for (const QString& cLigne : lstLignesSection) {
    if (!LigneEcrivable(cLigne))
      continue;
    if (!lEntete) {
      lstSections.push_back({cSection, int32_t(lstLignes.size())});
      lstLignes.append(QLatin1Char('[') + cSection + QLatin1Char(']'));
      lEntete = true;
    }
    lstLignes.append(cLigne);
  }
  lSauveAuto = lSauve;
  if (lSauveAuto && (lExistait || lEntete))
    UpdateFile();
}

bool TBigIniFile::NomSection(const QString& cSection, QString& cNom) const
{
  const int32_t n = IndexSection(cSection);
  if (n < 0)
    return false;
  cNom = lstSections[size_t(n)].cNom;
  return true;
}

bool TBigIniFile::GardeOriginalEndommage() const
{
  // Written as the settings file is (and with its rights): a damaged
  // original kept earlier gives way to this one.
  return Remplace(NomFichierEndommage(), octetsEndommages_, LitDroitsFichier(cNomFichier));
}

bool TBigIniFile::UpdateFile()
{
  if (eLecture_ == TEtatLecture::Illisible || cNomFichier.isEmpty())
    return false;
  // The superuser, whom the system lets write anything, still leaves a
  // read-only file alone.
  const TDroitsFichier droits = LitDroitsFichier(cNomFichier);
  if (droits.lExiste && !droits.lEcrivable)
    return false;
  if (eLecture_ == TEtatLecture::ArreteeAuNul) {
    if (!GardeOriginalEndommage())
      return false;
    eLecture_ = TEtatLecture::Complete;
    octetsEndommages_.clear();
  }
  QByteArray octets;
  for (const QString& l : lstLignes) {
    octets += OctetsDuNom(l);
    octets += "\r\n";
  }
  // Into a new file, checked to the disk, then renamed over the old one: a
  // full disk, a quota or a file-size limit leaves the old file as it was,
  // and the lines in memory wait for the next save.
  return Remplace(cNomFichier, octets, droits);
}

QStringList TBigIniFile::TemporairesAbandonnes(const QString& cNomFichier, const QDateTime& avant)
{
  QStringList lst;
  if (cNomFichier.isEmpty() || cNomFichier.endsWith(QLatin1Char('/')))
    return lst;
  for (const QString& cFichier : {cNomFichier, cNomFichier + QLatin1String(kSuffixeEndommage)}) {
    const QString cCible = CibleSauvegarde(cFichier);
    if (cCible.isEmpty())
      continue;
    const qsizetype nBarre = cCible.lastIndexOf(QLatin1Char('/'));
    const QString cDossier = nBarre < 0 ? QStringLiteral("./") : cCible.first(nBarre + 1);
    lst += lv::TemporairesAbandonnes(cDossier, PrefixeTemporaire(cCible), avant);
  }
  return lst;
}

} // namespace lv
