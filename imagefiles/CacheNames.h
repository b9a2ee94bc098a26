#pragma once
// Names of the thumbnail cache files. A cached thumbnail is found by its name
// alone, so the name must stand for exactly one image path: the escape below
// is one-to-one, and the exit clean-up and the purge decode names with the
// same codec.
#include <QString>
#include <cstdint>

namespace lv {

// The escape of a full image path into one file name: every ':' becomes '#'
// and every '/' becomes '^'. So that no two paths share a name, a literal
// '^', '#' or '%' in the path is written "%5E", "%23" or "%25"; paths without
// those three characters are escaped by the two replacements alone.
QString CodeNomFichier(const QString& c);

// The inverse of CodeNomFichier. False (and cDecode untouched) when c is not
// a text that CodeNomFichier can give: a '%' not followed by one of the three
// escapes, or a literal ':' or '/'.
bool DecodeNomFichier(const QString& c, QString& cDecode);

// The high and the low 16 bits of n in capital hexadecimal without leading
// zeros, joined by '-': 0x0000ABCD gives "0-ABCD".
QString NumSerieEnTexte(uint32_t n);

// Suffix added to every cache name, after the image's own extension.
inline constexpr char kSuffixeCache[] = ".JPG";

// A cache file is written under a temporary name beside its final one, then
// renamed: the prefix, our mark, then six random letters or digits (see
// platform/files/TemporaryFiles.h).
inline constexpr char kPrefixeTemporaireCache[] = ".lv-vignette-";

// The longest file name the file system takes, in bytes.
inline constexpr int kLongMaxNomFichier = 255;

// The full path of the cache file of the image cComplet.
//  - nNumSerie 0: cRepCacheVig + escape(cComplet) + ".JPG".
//  - otherwise (an optical disc mounted at cRacineVolume, ending with '/'):
//    cRepCacheVig + NumSerieEnTexte(nNumSerie) + '/' + escape(the path below
//    the mount point, from its leading '/') + ".JPG", so the same disc gives
//    the same names wherever it is mounted.
// An empty text when the file name would be longer than the file system
// allows: such an image is simply not cached.
QString NomFichierCache(const QString& cRepCacheVig, uint32_t nNumSerie, const QString& cRacineVolume,
                        const QString& cComplet);

// The cache sub-folder of a disc's thumbnails (cRepCacheVig + serial text +
// '/'), or cRepCacheVig itself for serial 0.
QString DossierCache(const QString& cRepCacheVig, uint32_t nNumSerie);

// The image path that a cache file name (without folder) stands for: the name
// must end with ".JPG" and the rest must decode. For names in a serial
// sub-folder the result is the path below the disc's mount point.
bool ImageDeNomCache(const QString& cNomCache, QString& cImage);

} // namespace lv
