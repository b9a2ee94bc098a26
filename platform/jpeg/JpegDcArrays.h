#pragma once
// The coefficient arrays of a progressive picture decoded at 1/8. At that
// scale libjpeg gives every block of a component sampled at the full rate
// one pixel, from its DC coefficient alone: such a component keeps that one
// coefficient a block (2 bytes instead of 128), in a store of ours that
// libjpeg reaches through its memory manager's virtual-array methods. A
// component sampled at a lower rate (the halved colour planes of 4:2:0) is
// given more than one pixel a block, from more coefficients, and keeps them
// all in libjpeg's own array.
//
// libjpeg asks for one array per component, in order, when its decode starts;
// it reaches a strip of rows at a time and keeps no pointer into a strip past
// its next access of the same array, so one strip in memory serves. The DC
// coefficients of a strip written to are stored when the next strip is
// reached; the other coefficients of such a component are not kept (its
// inverse transform does not look at them).

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace lv::jpeg {

struct TTableauDC {
  JDIMENSION nBlocsLigne;
  JDIMENSION nLignes;
  JDIMENSION nAcces;    // most rows reached at once
  JCOEF* dc;            // nBlocsLigne x nLignes
  JBLOCKARRAY fenetre;  // nAcces rows of blocks
  JDIMENSION nDebut;    // the strip held in fenetre
  JDIMENSION nNombre;
  bool lEcrite;
};

// Lives as long as the decompressor it is installed on; plain data, made
// and dropped without a constructor (a longjmp out of libjpeg may skip any).
struct TTableauxDC {
  TTableauDC tableaux[MAX_COMPONENTS];
  int nTableaux;
  int nDemandes;
  jvirt_barray_ptr (*demande)(j_common_ptr, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION);
  void (*realise)(j_common_ptr);
  JBLOCKARRAY (*acces)(j_common_ptr, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean);
};

// Whether the component's inverse transform at the output scale takes its DC
// coefficient alone (the output size set by jpeg_calc_output_dimensions).
bool DCSeul(const jpeg_component_info& c);

// Puts t's arrays in place of libjpeg's for the components that DCSeul
// names, after the output size is set and before jpeg_start_decompress.
// Takes the decompressor's client_data.
void InstalleTableauxDC(j_decompress_ptr c, TTableauxDC& t);

// The memory those coefficients take: a DC coefficient and the strip of
// blocks for each component that DCSeul names, every block of the others.
uint64_t OctetsCoefficientsDC(j_decompress_ptr c);

} // namespace lv::jpeg
