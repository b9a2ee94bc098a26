#pragma once
// File-manager verbs as a desktop entry of the user's: the file managers of
// Linux desktops offer, in a folder's or a drive's "Open with" menu, every
// application whose entry lists the folder's MIME type. One entry serves
// both verbs, listing inode/directory for folders and inode/mount-point for
// drives. It lives in <data home>/applications/, is named after the verb,
// and carries a key naming the verb, by which the program knows the entries
// it wrote: an entry without it, or one that is a link, is never changed.
// The entries are read and written by GLib's key-file code, which applies
// the string escapes of the Desktop Entry rules.
//
// The entry is an extra "Open with" choice, never the folders' handler:
// it stays out of the application menus (NoDisplay), and where GIO would
// open a type the entry brings with the entry itself, the application it
// opened the type with before is written as the type's default into the
// user's mimeapps.list, so that "open this folder" in other programs still
// starts the file manager. Removing the verb takes that line out again.
// Where that line cannot be written, the verb is not added, and
// MotifRefus says why.
#include <QString>

#include "platform/desktop/FileManagerVerbs.h"

namespace lv {

class TVerbesEntreeBureau : public IVerbesGestionnaireFichiers {
public:
  // cDossierApplications: the folder of the entry, ending with '/' (empty:
  // every call fails). cRafraichit: the program that refreshes the desktop's
  // cache of entries, started with that folder as its only argument when
  // this object left an entry in place or removed one; empty for none.
  // cAssociations: the user's mimeapps.list, where the previous default
  // of a type is kept (empty: never written, and GIO never asked).
  TVerbesEntreeBureau(const QString& cDossierApplications, const QString& cRafraichit,
                      const QString& cAssociations = {});
  ~TVerbesEntreeBureau() override;
  TVerbesEntreeBureau(const TVerbesEntreeBureau&) = delete;
  TVerbesEntreeBureau& operator=(const TVerbesEntreeBureau&) = delete;

  bool Existe(TObjetsVerbe eObjets, const QString& cNomVerbe) override;
  bool Ajoute(TObjetsVerbe eObjets, const QString& cNomVerbe, const QString& cProgramme) override;
  bool Supprime(TObjetsVerbe eObjets, const QString& cNomVerbe) override;
  QString MotifRefus() const override { return cMotifRefus_; }

  // The entry's full path for this verb; empty when the verb's name gives no
  // file name (it holds no letter or digit).
  QString FichierEntree(const QString& cNomVerbe) const;

private:
  // Runs the cache's refresh; true when it ran to its end.
  bool Rafraichit();
  // Whether GIO, once the desktop's cache knows the entry, would open the
  // type with the entry (cNotre, its desktop id).
  bool PrendraitLeDefaut(const char* cType, const QByteArray& cNotre);

  QString cDossier_;
  QString cRafraichit_;
  QString cAssociations_;
  // The entry changed (or was left in place) since the cache's last refresh.
  bool lRafraichir_ = false;
  QString cMotifRefus_;
};

// The user's applications folder: $XDG_DATA_HOME/applications/, or
// ~/.local/share/applications/ when that variable is unset or not absolute;
// empty when there is no absolute home either.
QString DossierApplicationsUtilisateur();

// The user's mimeapps.list: $XDG_CONFIG_HOME/mimeapps.list, or
// ~/.config/mimeapps.list by the same rule; empty without an absolute home.
QString FichierAssociationsUtilisateur();

// The Exec value that starts cProgramme on the chosen file: the path as one
// argument between double quotes, '"', '`', '$' and '\' escaped by a
// backslash, every '%' doubled, then a blank and "%f". This is the value
// before the string escapes that every key of an entry gets on writing.
QString LigneExec(const QString& cProgramme);

} // namespace lv
