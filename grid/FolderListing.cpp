#include "grid/FolderListing.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "imagefiles/FileKinds.h"
#include "platform/files/FileNames.h"
#include "platform/files/PackedDates.h"

namespace lv {

bool CompareNomsFic(const TEnrFicImg& a, const TEnrFicImg& b)
{
  // QByteArray compares as unsigned bytes, shorter prefix first.
  return a.octets < b.octets;
}

void TrieSousReps(QStringList& lst)
{
  QCollator coll{QLocale()};
  coll.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(lst.begin(), lst.end(), [&coll](const QString& a, const QString& b) {
    const int c = coll.compare(NomAffichable(a), NomAffichable(b));
    if (c != 0)
      return c < 0;
    return CompareOctets(a, b) < 0;
  });
}

namespace {

// Closes the listing on every path out.
struct TFermeDossier {
  DIR* d;
  ~TFermeDossier() { if (d) closedir(d); }
};

} // namespace

TContenuDossier ListeDossier(const QString& cChemin, bool lLitImgRAW)
{
  TContenuDossier res;
  const QByteArray chemin = OctetsDuNom(cChemin);
  TFermeDossier dossier{opendir(chemin.constData())};
  if (!dossier.d)
    return res;
  const int fd = dirfd(dossier.d);
  tzset();  // the dates of the whole listing in the time zone of now
  while (const dirent* e = readdir(dossier.d)) {
    if (e->d_name[0] == '.')
      continue;
    const QByteArray octets(e->d_name);
    // Links are followed: a link to a folder is a folder, a link to a file
    // is that file; a broken link is nothing.
    struct stat st;
    if (fstatat(fd, e->d_name, &st, 0) != 0)
      continue;
    const QString nom = NomDepuisOctets(octets);
    if (S_ISDIR(st.st_mode)) {
      res.lstSousReps.append(nom);
    } else if (S_ISREG(st.st_mode)) {
      if (!EstJPEG(nom) && !(lLitImgRAW && EstAutreImage(nom)))
        continue;
      TEnrFicImg f;
      f.cNom = nom;
      f.nTaille = static_cast<int64_t>(st.st_size);
      f.nDate = DateFichierDeSecondes(st.st_mtim.tv_sec);
      f.octets = octets;
      res.lstFics.push_back(std::move(f));
    }
  }
  TrieSousReps(res.lstSousReps);
  std::sort(res.lstFics.begin(), res.lstFics.end(), CompareNomsFic);
  return res;
}

namespace {

TListeurDossier& Listeur()
{
  static TListeurDossier listeur;
  return listeur;
}

} // namespace

TContenuDossier ListeDossierPourLecture(const QString& cChemin, bool lLitImgRAW)
{
  const TListeurDossier& l = Listeur();
  return l ? l(cChemin, lLitImgRAW) : ListeDossier(cChemin, lLitImgRAW);
}

void RemplaceListeurDossier(TListeurDossier listeur) { Listeur() = std::move(listeur); }

} // namespace lv
