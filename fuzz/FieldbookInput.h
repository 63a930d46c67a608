#pragma once
// The input of fieldbook_block_fuzz: int16 version (little-endian), a byte of
// flags (bit 0 opts, bit 1 data of LeggeDaFile), then the block bytes that
// follow the file's 5-byte signature.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzinput {

inline constexpr std::size_t kTesta = 3;
inline constexpr uint8_t kOpts = 1;
inline constexpr uint8_t kData = 2;

inline std::vector<uint8_t> Componi(short version, uint8_t flags,
                                    const std::vector<uint8_t>& block) {
  const auto v = static_cast<uint16_t>(version);
  std::vector<uint8_t> out = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8), flags};
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

inline short Versione(const uint8_t* data) {
  return static_cast<short>(static_cast<uint16_t>(data[0] | (data[1] << 8)));
}

}  // namespace fuzzinput
