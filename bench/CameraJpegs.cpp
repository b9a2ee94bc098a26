/*
 * Produces synthetic JPEG files for the benchmarks. PhotoJPEG encodes a generated picture with
 * libjpeg into memory. FichierAppareil puts a hand-built big-endian TIFF block with a thumbnail,
 * inside an APP1 segment, right after the start-of-image marker. EcritFichiers writes numbered
 * copies, each made distinct by a comment segment. The helpers at the top append big-endian
 * integers and 12-byte directory entries.
 */
#include "CameraJpegs.h"

#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace lv::bench {

namespace {

// Writes the low 16 bits of v, most significant byte first.
void Ajoute16(QByteArray& b, unsigned v) { b += char(v >> 8); b += char(v); }
void Ajoute32(QByteArray& b, uint32_t v) { Ajoute16(b, v >> 16); Ajoute16(b, v & 0xFFFF); }
// Each entry is 12 bytes: tag, type, count and a 4-byte value field. A single type-3 value fills
// the first half of that field and is padded with zero; anything else is written as 32 bits.
void Entree(QByteArray& b, unsigned tag, unsigned type, uint32_t n, uint32_t valeur)
{
  Ajoute16(b, tag);
  Ajoute16(b, type);
  Ajoute32(b, n);
  if (type == 3 && n == 1) { Ajoute16(b, valeur); Ajoute16(b, 0); }
  else Ajoute32(b, valeur);
}

} // namespace

QByteArray PhotoJPEG(int nLarg, int nHaut, int nQualite, unsigned nGraine, bool lProgressif, bool l444)
{
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* sortie = nullptr;
  unsigned long nSortie = 0;
  // libjpeg allocates the output buffer itself and sets sortie and nSortie when compression
  // finishes. The buffer is released with free after it has been copied.
  jpeg_mem_dest(&c, &sortie, &nSortie);
  c.image_width = JDIMENSION(nLarg);
  c.image_height = JDIMENSION(nHaut);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, nQualite, TRUE);
  // This sets component 0's sampling factors to 1 instead of libjpeg's default 2 x 2, so all
  // planes are sampled at the full rate (4:4:4).
  if (l444)
    c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
  if (lProgressif)
    jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> ligne(size_t(nLarg) * 3);
  // The +1 keeps the state nonzero for seed 0. The shift-and-xor steps below would stay at zero
  // forever from a zero state.
  uint32_t x32 = nGraine * 2654435761u + 1;
  for (int y = 0; y < nHaut; ++y) {
    for (int x = 0; x < nLarg; ++x) {
      x32 ^= x32 << 13; x32 ^= x32 >> 17; x32 ^= x32 << 5;
      // The noise ranges from -16 to 15.
      const int bruit = int(x32 & 31) - 16;
      const double fx = double(x) / nLarg, fy = double(y) / nHaut;
      const double forme = 60 * std::sin(fx * 9 + fy * 4) + 40 * std::cos(fy * 13 - fx * 3);
      // At x = 0, y = 0, forme is 40 and the block step is 0, so base is 150. The channels are
      // then 180, 150 and 125, each shifted by the noise.
      const int base = 110 + int(forme) + ((x / 97 + y / 61) % 5) * 12;
      const int v[3] = {base + 30 + bruit, base + bruit / 2, base - 25 + bruit};
      for (int k = 0; k < 3; ++k)
        ligne[size_t(x) * 3 + k] = (unsigned char)(v[k] < 0 ? 0 : v[k] > 255 ? 255 : v[k]);
    }
    JSAMPROW r = ligne.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  // The data is copied out before the libjpeg buffer is freed.
  QByteArray r(reinterpret_cast<const char*>(sortie), qsizetype(nSortie));
  std::free(sortie);
  return r;
}

QByteArray FichierAppareil(const QByteArray& photo, const QByteArray& vignetteExif)
{
  // Without a thumbnail the photo is returned unchanged.
  if (vignetteExif.isEmpty())
    return photo;
  // TIFF block, big-endian: IFD0 (orientation, Exif IFD pointer), Exif IFD
  // with a 24 KB maker note, IFD1 pointing at the thumbnail.
  const uint32_t nIFD0 = 8, nIFD0Taille = 2 + 2 * 12 + 4;
  // Offsets count from the start of the TIFF header, and each directory takes 2 + 12 per entry + 4
  // bytes. That puts IFD0 at 8 (size 30), the Exif IFD at 38 (size 18), the note at 56, IFD1 at
  // 24632 (size 42) and the thumbnail at 24674.
  const uint32_t nExif = nIFD0 + nIFD0Taille, nExifTaille = 2 + 1 * 12 + 4;
  const uint32_t nNote = nExif + nExifTaille, nNoteTaille = 24 * 1024;
  const uint32_t nIFD1 = nNote + nNoteTaille, nIFD1Taille = 2 + 3 * 12 + 4;
  const uint32_t nVig = nIFD1 + nIFD1Taille;
  // "MM" marks big-endian byte order, followed by 42 as a 16-bit value.
  QByteArray t("MM\0\x2A", 4);
  Ajoute32(t, nIFD0);
  Ajoute16(t, 2);
  Entree(t, 0x0112, 3, 1, 1);
  Entree(t, 0x8769, 4, 1, nExif);
  // IFD0's next-directory pointer links the chain to IFD1.
  Ajoute32(t, nIFD1);
  Ajoute16(t, 1);
  Entree(t, 0x927C, 7, nNoteTaille, nNote);
  Ajoute32(t, 0);
  QByteArray note(nNoteTaille, '\0');
  // Each note byte is set from its index (i * 31 + 7, low 8 bits kept), so the block holds
  // changing bytes rather than zeros.
  for (uint32_t i = 0; i < nNoteTaille; ++i)
    note[i] = char(i * 31 + 7);
  t += note;
  Ajoute16(t, 3);
  Entree(t, 0x0103, 3, 1, 6);
  Entree(t, 0x0201, 4, 1, nVig);
  Entree(t, 0x0202, 4, 1, uint32_t(vignetteExif.size()));
  Ajoute32(t, 0);
  t += vignetteExif;
  QByteArray app1("\xFF\xE1", 2);
  // The length counts its own 2 bytes, the 6-byte "Exif" header and the TIFF block. It is written
  // as 16 bits, so the whole segment must stay below 65536 bytes.
  Ajoute16(app1, unsigned(2 + 6 + t.size()));
  app1 += QByteArray("Exif\0\0", 6);
  app1 += t;
  // mid(2) drops the photo's own start-of-image marker, so the new APP1 segment comes right after
  // the one written here.
  return QByteArray("\xFF\xD8", 2) + app1 + photo.mid(2);
}

QStringList EcritFichiers(const QString& cDossier, const QString& cPrefixe, const QByteArray& fichier, int nNombre)
{
  QStringList chemins;
  for (int i = 1; i <= nNombre; ++i) {
    char nom[64];
    // For i = 7 the name is "_0007.JPG".
    std::snprintf(nom, sizeof nom, "_%04d.JPG", i);
    const QString chemin = cDossier + cPrefixe + QLatin1String(nom);
    // A comment right after the start of image makes every file its own.
    QByteArray com("\xFF\xFE\x00\x0C", 4);
    // The length 0x000C counts its own 2 bytes plus exactly 10 bytes of text. leftJustified pads
    // or cuts the name to 10, so "_0001.JPG" gets one trailing space.
    com += QByteArray(nom).leftJustified(10, ' ', true);
    QFile f(chemin);
    // A file that cannot be opened is not written, but its path is still returned. cDossier is
    // joined without a separator, so it must end with one.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      f.write(fichier.left(2));
      f.write(com);
      f.write(fichier.mid(2));
    }
    chemins << chemin;
  }
  return chemins;
}

} // namespace lv::bench
