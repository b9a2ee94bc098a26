/*
 * Puts a compact store in place of libjpeg's virtual block arrays for the components whose output
 * takes the DC coefficient alone. InstalleTableauxDC saves libjpeg's three methods and takes
 * client_data; Demande then hands out the address of one of our TTableauDC for each matching
 * request and passes every other request on. Realise lets libjpeg realise its own arrays, then
 * allocates ours. Acces moves DC values between the whole store and one strip of full blocks.
 * OctetsCoefficientsDC gives the memory all components' coefficients take under this scheme.
 */
#include "platform/jpeg/JpegDcArrays.h"

#include <cstring>

extern "C" {
#include <jerror.h>
}

namespace lv::jpeg {

namespace {

TTableauxDC& TableauxDe(j_common_ptr c)
{
  return *static_cast<TTableauxDC*>(c->client_data);
}

// The handle given to libjpeg is the address of one of our entries, so a pointer equal to none of
// them belongs to libjpeg and goes to its saved methods.
TTableauDC* NotreTableau(TTableauxDC& t, jvirt_barray_ptr p)
{
  for (int i = 0; i < t.nTableaux; ++i) {
    if (reinterpret_cast<jvirt_barray_ptr>(&t.tableaux[i]) == p)
      return &t.tableaux[i];
  }
  return nullptr;
}

// Rounds up to a whole multiple, a non-positive multiple counting as 1: 13 blocks at factor 2 give
// 14.
JDIMENSION Arrondi(JDIMENSION n, int nMultiple)
{
  const JDIMENSION m = JDIMENSION(nMultiple > 0 ? nMultiple : 1);
  return (n + m - 1) / m * m;
}

// libjpeg asks for the arrays of the components in their order, each padded
// to whole MCUs; one that does not match its component keeps libjpeg's own.
jvirt_barray_ptr Demande(j_common_ptr c, int nPool, boolean lZero, JDIMENSION nBlocsLigne, JDIMENSION nLignes,
                         JDIMENSION nAcces)
{
  TTableauxDC& t = TableauxDe(c);
  const j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(c);
  // Every request is counted, ours or not, so the count is the index of the component this request
  // is for.
  const int i = t.nDemandes++;
  if (i < d->num_components && t.nTableaux < MAX_COMPONENTS && nAcces >= 1) {
    const jpeg_component_info& ci = d->comp_info[i];
    if (DCSeul(ci) && nBlocsLigne == Arrondi(ci.width_in_blocks, ci.h_samp_factor) &&
        nLignes == Arrondi(ci.height_in_blocks, ci.v_samp_factor)) {
      TTableauDC& a = t.tableaux[t.nTableaux++];
      // dc and fenetre stay null until Realise; lEcrite false means the first access stores
      // nothing back.
      a = TTableauDC{nBlocsLigne, nLignes, nAcces, nullptr, nullptr, 0, 0, false};
      return reinterpret_cast<jvirt_barray_ptr>(&a);
    }
  }
  return t.demande(c, nPool, lZero, nBlocsLigne, nLignes, nAcces);
}

void Realise(j_common_ptr c)
{
  TTableauxDC& t = TableauxDe(c);
  // libjpeg's own arrays are realised first. Ours come from JPOOL_IMAGE, so they are freed with
  // the picture's memory.
  t.realise(c);
  for (int i = 0; i < t.nTableaux; ++i) {
    TTableauDC& a = t.tableaux[i];
    const size_t nDC = size_t(a.nBlocsLigne) * a.nLignes * sizeof(JCOEF);
    a.dc = static_cast<JCOEF*>(c->mem->alloc_large(c, JPOOL_IMAGE, nDC));
    // Zeroed so a DC coefficient that no scan writes reads as 0.
    std::memset(a.dc, 0, nDC);
    a.fenetre = c->mem->alloc_barray(c, JPOOL_IMAGE, a.nBlocsLigne, a.nAcces);
    for (JDIMENSION r = 0; r < a.nAcces; ++r)
      std::memset(a.fenetre[r], 0, size_t(a.nBlocsLigne) * sizeof(JBLOCK));
  }
}

JBLOCKARRAY Acces(j_common_ptr c, jvirt_barray_ptr p, JDIMENSION nDebut, JDIMENSION nNombre, boolean lEcrit)
{
  TTableauxDC& t = TableauxDe(c);
  TTableauDC* a = NotreTableau(t, p);
  if (!a)
    return t.acces(c, p, nDebut, nNombre, lEcrit);
  // A null dc means an access before Realise. The range is checked as nNombre > nLignes - nDebut
  // only after nDebut <= nLignes, so the subtraction cannot wrap.
  if (!a->dc || nNombre > a->nAcces || nDebut > a->nLignes || nNombre > a->nLignes - nDebut)
    ERREXIT(c, JERR_BAD_VIRTUAL_ACCESS);
  const JDIMENSION nLarg = a->nBlocsLigne;
  // The strip last handed out for writing has its DC values saved before fenetre is reused; only
  // coefficient 0 of each block is kept.
  if (a->lEcrite) {
    for (JDIMENSION r = 0; r < a->nNombre; ++r) {
      JCOEF* dc = a->dc + size_t(a->nDebut + r) * nLarg;
      const JBLOCKROW ligne = a->fenetre[r];
      for (JDIMENSION b = 0; b < nLarg; ++b)
        dc[b] = ligne[b][0];
    }
  }
  // Only coefficient 0 of each block is loaded; the other coefficients keep what earlier strips
  // left there.
  for (JDIMENSION r = 0; r < nNombre; ++r) {
    const JCOEF* dc = a->dc + size_t(nDebut + r) * nLarg;
    const JBLOCKROW ligne = a->fenetre[r];
    for (JDIMENSION b = 0; b < nLarg; ++b)
      ligne[b][0] = dc[b];
  }
  a->nDebut = nDebut;
  a->nNombre = nNombre;
  a->lEcrite = lEcrit;
  return a->fenetre;
}

} // namespace

bool DCSeul(const jpeg_component_info& c)
{
#if JPEG_LIB_VERSION >= 70
  return c.DCT_h_scaled_size == 1 && c.DCT_v_scaled_size == 1;
#else
  return c.DCT_scaled_size == 1;
#endif
}

// The originals are saved before being replaced, since requests, realisation and accesses that are
// not ours go on to them.
void InstalleTableauxDC(j_decompress_ptr c, TTableauxDC& t)
{
  t.nTableaux = 0;
  t.nDemandes = 0;
  t.demande = c->mem->request_virt_barray;
  t.realise = c->mem->realize_virt_arrays;
  t.acces = c->mem->access_virt_barray;
  c->client_data = &t;
  c->mem->request_virt_barray = Demande;
  c->mem->realize_virt_arrays = Realise;
  c->mem->access_virt_barray = Acces;
}

// For a full-rate component of 100 x 100 blocks: 100*100*2 + 100*5*128 = 84,000 bytes, against
// 100*100*128 = 1,280,000 when every block is kept.
uint64_t OctetsCoefficientsDC(j_decompress_ptr c)
{
  uint64_t n = 0;
  for (int i = 0; i < c->num_components; ++i) {
    const jpeg_component_info& ci = c->comp_info[i];
    const uint64_t nLarg = Arrondi(ci.width_in_blocks, ci.h_samp_factor);
    const uint64_t nHaut = Arrondi(ci.height_in_blocks, ci.v_samp_factor);
    // libjpeg reaches at most five MCU rows at once (its smoothing's window).
    const uint64_t nAcces = 5 * uint64_t(ci.v_samp_factor > 0 ? ci.v_samp_factor : 1);
    n += DCSeul(ci) ? nLarg * nHaut * sizeof(JCOEF) + nLarg * nAcces * sizeof(JBLOCK) : nLarg * nHaut * sizeof(JBLOCK);
  }
  return n;
}

} // namespace lv::jpeg
