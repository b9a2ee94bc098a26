#pragma once
// Fixed-point texts of quotients: halves round away from zero (as the
// metadata texts always did) and the decimal separator is the default
// QLocale's. printf would round the binary value halves-to-even instead.
#include <QString>
#include <cstdint>

namespace lv {

// n / d with exactly nDecimales digits after the separator (none for 0).
// The quotient is rounded exactly, on integers, so 201/200 with two digits
// gives 1,01 although 1.005 has no exact binary form. d must not be 0;
// nDecimales is 0 to 9.
QString TexteQuotient(int64_t n, int64_t d, int nDecimales);

} // namespace lv
