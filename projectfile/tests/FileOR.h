#pragma once
// Hand-made files of the older project family: fixed records whose values
// are put at their offsets.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Progetto.h"

// The Real48 bytes of a double (its low 13 mantissa bits dropped); 0 gives
// six zero bytes.
inline std::vector<unsigned char> Real48Di(double d) {
  std::vector<unsigned char> b(6, 0);
  if (d == 0.0) return b;
  const uint64_t u = std::bit_cast<uint64_t>(d);
  const uint64_t m = (u & ((uint64_t(1) << 52) - 1)) >> 13;
  b[0] = static_cast<unsigned char>(((u >> 52) & 0x7FF) - 894);
  for (int i = 0; i < 4; ++i) b[std::size_t(1 + i)] = static_cast<unsigned char>(m >> (8 * i));
  b[5] = static_cast<unsigned char>(((m >> 32) & 0x7F) | ((u >> 63) << 7));
  return b;
}

// A record of n bytes.
struct Rec {
  explicit Rec(int n) : b(std::size_t(n), 0) {}
  Rec& u8(int off, int v) {
    b.at(std::size_t(off)) = static_cast<unsigned char>(v);
    return *this;
  }
  Rec& u16(int off, int v) { return u8(off, v & 0xFF).u8(off + 1, (v >> 8) & 0xFF); }
  Rec& r48(int off, double d) {
    const auto r = Real48Di(d);
    for (int i = 0; i < 6; ++i) u8(off + i, r[std::size_t(i)]);
    return *this;
  }
  Rec& f32(int off, float f) {
    const uint32_t u = std::bit_cast<uint32_t>(f);
    for (int i = 0; i < 4; ++i) u8(off + i, int((u >> (8 * i)) & 0xFF));
    return *this;
  }
  Rec& txt(int off, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) u8(off + int(i), static_cast<unsigned char>(s[i]));
    return *this;
  }
  std::vector<unsigned char> b;
};

// A file of records, optionally after the 5 bytes the suite's input stream
// passes over.
struct FileRec {
  explicit FileRec(int lunghezza, bool firma) : size(lunghezza) {
    if (firma) bytes.assign(std::begin(FP_FIRMA), std::end(FP_FIRMA));
  }
  Rec& add() {
    recs.emplace_back(size);
    return recs.back();
  }
  Rec& operator[](std::size_t i) {
    while (recs.size() <= i) add();
    return recs[i];
  }
  Byte dati() const {
    Byte out = bytes;
    for (const Rec& r : recs) out.insert(out.end(), r.b.begin(), r.b.end());
    return out;
  }
  int size;
  Byte bytes;
  std::vector<Rec> recs;
};
