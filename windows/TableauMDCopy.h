#pragma once
// What the metadata table puts on the clipboard, and the captions of its
// copy menu. Lines end with CR LF; an item line is the bare label, " : "
// and the display text.
#include <QString>
#include <vector>

namespace lv {

struct TEnrContCell;

// One value: the value and CR LF.
QString TexteCopieValeur(const QString& cValeur);
// One item of every given image: the file name, " : ", the value, CR LF.
QString TexteCopieDonnee(const std::vector<const TEnrContCell*>& images, int nIdDonnee);
// Every row 2 to 40 of one image, headers and empty values included, then
// an empty line.
QString TexteCopieImage(const TEnrContCell& img);
// The blocks of every given image, in order.
QString TexteCopieImages(const std::vector<const TEnrContCell*>& images);

// A text shown as itself in a menu caption, where '&' marks the shortcut.
QString SansRaccourci(const QString& c);
// The captions of the four items, the label and the file name given as
// they are shown.
QString LibelleCopieDonneeImage(const QString& cLibelle, const QString& cFichier);
QString LibelleCopieDonneeImages(const QString& cLibelle);
QString LibelleCopieImage(const QString& cFichier);
QString LibelleCopieImages();

} // namespace lv
