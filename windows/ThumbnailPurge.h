#pragma once
// The purge of old cached thumbnails, behind the options dialog's button
// "Supprimer les &vignettes créées avant le...": after one question, every
// thumbnail of the cache last written before the chosen day goes, in the
// cache folder and in every folder below it, and then the first-level
// folders (one per optical disc) that this leaves empty. It acts on disk at
// once, whatever becomes of the dialog.
//
// Only what truly lies in the cache is touched: symbolic links are never
// followed (a link is neither entered nor deleted), only regular files are
// deleted, every path is walked again without links when it is deleted, and
// folders are removed only by rmdir, which takes empty ones alone. Names
// beginning with '.' are left alone, as the folder listing never shows them.
#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace lv {

// The thumbnails (names ending ".JPG" or ".JPEG", any case) in cRepCacheVig
// and below written before local midnight at the start of dJour (the
// earlier of their modification and status-change times: a thumbnail of a
// future-dated image carries the image's time), as full paths below the cache's real folder, in the listing's
// order, depth first. Empty when cRepCacheVig is not the absolute path of
// an existing folder.
QStringList ChercheVigAnt(const QString& cRepCacheVig, const QDate& dJour);

// Removes the empty folders directly in the cache folder; deeper ones and
// the others stay, silently.
void SupprDossiersVides(const QString& cRepCacheVig);

// The button's work: "Aucune vignette à supprimer." when nothing qualifies,
// else the question "Supprimer les N vignettes trouvées ?" and, on Oui, the
// deletion of those files, then SupprDossiersVides. Failures stay silent.
void SupprVigAnt(QWidget* parent, const QString& cRepCacheVig, const QDate& dJour);

} // namespace lv
