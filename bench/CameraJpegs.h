#pragma once
// Camera-like JPEG files for the benchmarks: a large photograph-like picture
// (smooth shapes and sensor-like noise, so it compresses and decodes like a
// real one), with or without an EXIF block holding a 160 x 120 thumbnail
// behind a maker-note-sized block, as cameras write them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lv::bench {

// The compressed picture of nLarg x nHaut pixels (baseline, 4:2:0; or
// with libjpeg's progression, or colour planes at the full rate, 4:4:4).
QByteArray PhotoJPEG(int nLarg, int nHaut, int nQualite, unsigned nGraine, bool lProgressif = false,
                     bool l444 = false);

// A whole file: the photograph, preceded by an EXIF APP1 block with the given
// thumbnail when there is one.
QByteArray FichierAppareil(const QByteArray& photo, const QByteArray& vignetteExif);

// Writes nNombre copies (each with its own comment, so no two files are
// equal) into cDossier, named prefix_0001.JPG and so on; returns the paths.
QStringList EcritFichiers(const QString& cDossier, const QString& cPrefixe, const QByteArray& fichier, int nNombre);

} // namespace lv::bench
