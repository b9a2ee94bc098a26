#pragma once
// What the benchmarks measure besides time: bytes read by the process and
// its peak resident memory.
#include <cstdint>

namespace lv::bench {

// Bytes the process has read through read-like calls so far (rchar of
// /proc/self/io): every file byte fetched, from the page cache or the disk.
uint64_t OctetsLusProcessus();

// Resets the peak resident size to the current one, so the next peak is that
// of the work that follows.
void RemetPicMemoire();
// Peak and current resident size in bytes.
uint64_t PicMemoire();
uint64_t MemoireResidente();

} // namespace lv::bench
