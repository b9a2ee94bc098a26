#pragma once
// The error manager that the codec's decoder (JpegCodec.cpp and the files
// beside it that include JpegDecoder.h) and encoder (JpegEncode.cpp) share,
// and nobody else uses: libjpeg's fatal errors
// longjmp back to the setjmp of the function that called libjpeg, its
// warnings are noted, never printed.
#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace lv::jpeg {

// The functions that call libjpeg hold nothing with a destructor between
// their setjmp and the end of their libjpeg calls: a longjmp out of libjpeg
// skips no C++ clean-up, and no C++ exception is ever raised inside it.
struct TErreur {
  jpeg_error_mgr pub;
  std::jmp_buf saut;
  // libjpeg said that coded data were missing: a scan's data ended before
  // the blocks they had to hold.
  bool lManque;
  // The scan read now is passed over (its coefficients are not needed):
  // what it lacks takes nothing from the picture.
  bool lSaute;
  // The scan read now met the end of its Huffman-coded data, or a code its
  // arithmetic-coded data cannot hold: its decoder has stopped giving
  // coefficients.
  bool lTari;
};

// Sets the handlers on e.pub and clears the notes.
void PrepareErreur(TErreur& e);

} // namespace lv::jpeg
