#pragma once
// thumbs --table FOLDER: the metadata table on FOLDER's images, as the main
// window's table button opens it, then one sort and one filter.
#include <QString>

namespace lv::bench {

// Reads cDossier into a grid (cache off), then times the opening of the
// table (the image lists with every record's metadata, the window and its
// activation), a sort by exposure time and a filter on the focal length
// and the camera; prints "open X ms, sort Y ms, filter Z ms" last. Returns
// the exit code.
int MesureTableauMD(const QString& cDossier);

} // namespace lv::bench
