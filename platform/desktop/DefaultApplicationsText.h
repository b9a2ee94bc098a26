#pragma once
// One default application added to, or taken out of, the text of a
// mimeapps.list, every other byte kept: its line ends (LF or CR LF), its
// blanks around '=', its comments, blank lines and the order of its lines.
// A desktop's own tools and the user edit that file too; reading it into a
// key file and writing it back would rewrite all of it. Lines are read as
// GLib's key files read them: a line ends at LF (a CR before it belongs to
// the line end), leading blanks are skipped, '#' starts a comment, and
// "[name]" followed by nothing but blanks starts a group.
#include <QByteArray>
#include <optional>

namespace lv {

// The group of mimeapps.list that names each type's default application.
inline constexpr char kGroupeDefauts[] = "Default Applications";

// texte with the line "cType=cId" in its first [Default Applications]
// group, right after the group's heading, ending as that heading does.
// Without such a group, the group and the line come first in the text,
// ending as the text's first line does (LF for an empty text), and
// *lGroupeAjoute is set.
QByteArray AjouteLigneDefaut(const QByteArray& texte, const QByteArray& cType, const QByteArray& cId,
                             bool* lGroupeAjoute);

// texte without the first line of a [Default Applications] group that reads
// exactly "cType=cId", as AjouteLigneDefaut writes it (a line changed since,
// by the user or by another program, is not that line); with lSansGroupe,
// also without the heading of the first [Default Applications] group once
// no key is left in that group (its comments and blank lines stay). Nothing
// when there is no such line.
std::optional<QByteArray> RetireLigneDefaut(const QByteArray& texte, const QByteArray& cType, const QByteArray& cId,
                                            bool lSansGroupe);

} // namespace lv
