#pragma once
// Reads the IPTC texts (the application record, record 2) of one image
// file into a TEnrMDIPTC record.
#include "imagefiles/IptcRecord.h"
#include "platform/files/ByteReader.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace lv {

// The kinds of file that hold IPTC data, each in its own place: a JPEG in
// the Photoshop resources of its first APP13 segment and of the "Photoshop
// 3.0" APP13 segments that directly follow it, a Photoshop file in
// its resources from byte 34, a TIF file in the resources of its IFD0 tag
// 0x8649, a NEF file in the block of its IFD0 tag 0x83BB.
enum class TGenreIPTC { JPEG, Photoshop, TIF, NEF };

// Returns 1 with the new record in pIPTC, or 0 with pIPTC null when the file
// holds no IPTC text or its structure leads past the end of the file.
int LitIPTC(TLecteurOctets& f, TGenreIPTC nGenre, std::shared_ptr<TEnrMDIPTC>& pIPTC);
int LitIPTC(const QString& cNomFic, TGenreIPTC nGenre, std::shared_ptr<TEnrMDIPTC>& pIPTC);

// The dataset walk over one IPTC-NAA block, read whole: fills md from the
// datasets of record 2, from the first marker 1C 02 in the block on.
void LitBlocIPTC(const QByteArray& bloc, TEnrMDIPTC& md);

} // namespace lv
