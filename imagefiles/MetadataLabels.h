#pragma once
// The labels of the folder, general, EXIF and IPTC items, shown by the
// metadata panel and the metadata table. One table serves both, each
// indexing it its own way through the two functions below, so nobody counts
// offsets by hand.
#include <QString>
#include <QStringView>
#include <array>

namespace lv {

inline constexpr int kNbNomsDonneesMD = 42;

// The entries keep their leading blanks: " Images" and " Taille" stand under
// "Dossier" as its details.
inline constexpr std::array<QStringView, kNbNomsDonneesMD> NomsDonneesMD = {
    u"Dossier",        u" Images",      u" Taille",      u"Général",      u"Image",       u"Taille",
    u"Date",           u"EXIF",         u"Appareil",     u"Focale",       u"Vitesse",     u"Diaphragme",
    u"Date",           u"ISO",          u"Orientation",  u"Mode Expo.",   u"Mode Mesure", u"Balance Blancs",
    u"Flash",          u"Commentaire",  u"IPTC",         u"Légende",      u"Titre",       u"Texte",
    u"Copyright",      u"Auteur",       u"Contact",      u"Instr. spéc.", u"Mots-clés",   u"Catégories",
    u"Urgence",        u"Crédits",      u"Auteur",       u"Titre Auteur", u"Crédits",     u"Source",
    u"Origine",        u"Nom",          u"Date",         u"Ville",        u"Etat",        u"Pays",
};

// The metadata panel's way: entry nEntree itself (0 to 41); empty outside.
QString NomDonneeMD(int nEntree);

// The metadata table's way: its item nItem (0 to 40) is labelled by entry
// nItem + 1; empty outside.
QString NomItemTableauMD(int nItem);

} // namespace lv
