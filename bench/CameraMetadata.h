#pragma once
// Camera-like JPEG files with the metadata a camera and a picture desk
// write: an EXIF block (camera, exposure, dates, a maker note of the usual
// size, a user comment) followed by IPTC texts in a Photoshop APP13 segment.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lv::bench {

// The whole file for the photograph's compressed data; nNumero varies the
// texts so that no two files are equal.
QByteArray FichierAppareilMD(const QByteArray& photo, int nNumero);

// Writes nNombre such files into cDossier, named MD_0001.JPG and so on;
// returns the paths.
QStringList EcritFichiersMD(const QString& cDossier, const QByteArray& photo, int nNombre);

} // namespace lv::bench
