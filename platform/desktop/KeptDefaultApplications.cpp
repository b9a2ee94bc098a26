// GLib before Qt: Qt's keyword macros would clash with GLib's names.
#include <glib.h>

#include "platform/desktop/KeptDefaultApplications.h"

#include <QStringList>
#include <memory>

#include "platform/desktop/DefaultApplicationsText.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileRewrite.h"
#include "platform/files/FileSystem.h"

namespace lv {

namespace {

struct TLibereCles {
  void operator()(GKeyFile* kf) const { g_key_file_free(kf); }
};

// The applications the file's line for the type names; nothing when the
// text is not a key file, an empty list inside when it has no such line.
std::optional<QList<QByteArray>> Nommees(const QByteArray& texte, const char* cType, bool* lLigne)
{
  std::unique_ptr<GKeyFile, TLibereCles> kf(g_key_file_new());
  if (!g_key_file_load_from_data(kf.get(), texte.constData(), gsize(texte.size()), G_KEY_FILE_NONE, nullptr))
    return std::nullopt;
  QList<QByteArray> l;
  *lLigne = g_key_file_has_key(kf.get(), kGroupeDefauts, cType, nullptr);
  gchar** v = g_key_file_get_string_list(kf.get(), kGroupeDefauts, cType, nullptr, nullptr);
  for (gchar** p = v; p && *p; ++p)
    l.append(QByteArray(*p));
  g_strfreev(v);
  return l;
}

TDefautGarde Refus(const char* cRaison)
{
  TDefautGarde g;
  g.cRaison = QString::fromUtf8(cRaison);
  return g;
}

} // namespace

TDefautGarde GardeDefaut(const QString& cAssociations, const char* cType, const QByteArray& cId,
                         const QByteArray& cNotre)
{
  const TFichierARecrire f = LitFichierARecrire(cAssociations);
  switch (f.eEtat) {
  case TFichierARecrire::Absent:
  case TFichierARecrire::Lu:
    break;
  case TFichierARecrire::LectureSeule:
    return Refus("ce fichier est en lecture seule.");
  case TFichierARecrire::LienSansCible:
    return Refus("ce lien ne mène à aucun fichier.");
  case TFichierARecrire::PasUnFichier:
    return Refus("ce n'est pas un fichier ordinaire.");
  case TFichierARecrire::Illisible:
    return Refus("ce fichier n'a pas pu être lu.");
  }
  bool lLigne = false;
  const std::optional<QList<QByteArray>> nommees = Nommees(f.octets, cType, &lLigne);
  if (!nommees)
    return Refus("ce fichier ne se lit pas comme une liste d'associations.");
  if (lLigne) {
    if (!nommees->contains(cId) && !nommees->contains(cNotre))
      return Refus("ce fichier leur désigne déjà une application qui n'est plus installée.");
    TDefautGarde g;
    g.eIssue = TDefautGarde::DejaTenu;
    return g;
  }
  TDefautGarde g;
  const QByteArray neuf = AjouteLigneDefaut(f.octets, cType, cId, &g.lGroupeAjoute);
  if (f.eEtat == TFichierARecrire::Absent) {
    g.lFichierCree = true;
    const QString cDossier = cAssociations.left(cAssociations.lastIndexOf(u'/') + 1);
    // A base folder of the user's is private to the user.
    if (!cDossier.isEmpty() && g_mkdir_with_parents(OctetsDuNom(cDossier).constData(), 0700) != 0)
      return Refus("son dossier n'a pas pu être créé.");
  }
  if (!RecritFichier(f, neuf))
    return Refus("ce fichier n'a pas pu être écrit.");
  g.eIssue = TDefautGarde::Ecrit;
  return g;
}

void RetireDefautGarde(const QString& cAssociations, const char* cType, const QByteArray& cId, bool lGroupe,
                       bool lFichier)
{
  const TFichierARecrire f = LitFichierARecrire(cAssociations);
  if (f.eEtat != TFichierARecrire::Lu)
    return;
  const std::optional<QByteArray> neuf = RetireLigneDefaut(f.octets, cType, cId, lGroupe);
  if (!neuf)
    return;
  // A file made for these lines alone, not a link's target made since.
  if (neuf->isEmpty() && lFichier && f.cCible == cAssociations && f.nLiens == 1) {
    SupprimeNom(cAssociations);
    return;
  }
  RecritFichier(f, *neuf);
}

} // namespace lv
