#pragma once

#include <cstdint>

namespace zbx {

// What its inputs may make one control hold. Every size the scene allocates by comes from
// outside: a form's stored state, a host's property puts, bitmap files. A few bytes of stored
// state can ask for gigabytes (one 32767 x 32767 layer map is 2 GiB), so anything beyond these
// limits is refused with the control's error for that input: "Out Of Memory" for a layer map,
// "Illegal Function Call" for the virtual buffer or a bitmap. A control then holds at most
// 8 MiB of maps, a 16 MiB pixel store and 65 bitmaps of 16 MiB each; the game's scene needs
// 128 bytes of map, a 160 KiB buffer and bitmaps under 400 KiB.
inline constexpr uint64_t kMaxMapCells = uint64_t{4} << 20;  // all layers together, 2 bytes each
inline constexpr uint64_t kMaxPixelStoreBytes = uint64_t{16} << 20;
inline constexpr uint64_t kMaxBitmapBytes = uint64_t{16} << 20;

}  // namespace zbx
