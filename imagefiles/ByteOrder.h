#pragma once
// Byte order of TIFF structures: numbers are read little-endian, then
// reversed when the structure is big-endian ("MM", Motorola order).
#include <cstdint>

namespace lv {

inline uint16_t Inverse16(bool lMotorola, uint16_t n)
{
  return lMotorola ? static_cast<uint16_t>((n >> 8) | (n << 8)) : n;
}

inline uint32_t Inverse32(bool lMotorola, uint32_t n)
{
  if (!lMotorola)
    return n;
  return (uint32_t(Inverse16(true, static_cast<uint16_t>(n & 0xFFFF))) << 16) |
         uint32_t(Inverse16(true, static_cast<uint16_t>(n >> 16)));
}

// Byte size of one value of each TIFF field type 1..12; index 0 and any
// type outside 1..12 have no size.
inline constexpr uint32_t TaillesTypesTIFF[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

inline uint32_t TailleTypeTIFF(uint32_t nType)
{
  return (nType >= 1 && nType <= 12) ? TaillesTypesTIFF[nType] : 0;
}

} // namespace lv
