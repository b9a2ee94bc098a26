/*
 * Each item shows NomAffichable's text for its folder, while the path itself sits in the item's
 * user data, which every lookup reads and matches exactly.
 */
#include "app/FolderCombos.h"

#include <QComboBox>

#include "platform/files/FileNames.h"

namespace lv {

void InsereDossier(QComboBox& cb, int i, const QString& cRep)
{
  cb.insertItem(i < 0 ? cb.count() : i, NomAffichable(cRep), cRep);
}

void FixeDossier(QComboBox& cb, int i, const QString& cRep)
{
  cb.setItemText(i, NomAffichable(cRep));
  cb.setItemData(i, cRep);
}

QString DossierItem(const QComboBox& cb, int i)
{
  return cb.itemData(i).toString();
}

int IndexDossier(const QComboBox& cb, const QString& cRep)
{
  // Two paths that differ only in case find different items.
  return cb.findData(cRep, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace lv
