#pragma once
// The suite's binary file streams, shared by the surveying libraries: every
// element little-endian, byte for byte whatever the host.
//
//   element        bytes   written                      read
//   double         8       IEEE 754                     as written
//   int32_t        4       two's complement             as written
//   float          4       IEEE 754                     as written
//   int16_t        2       two's complement             as written
//   byte (char)    1       the byte                     as written
//   bool           4       int32 1 or 0                 true only for exactly 1
//   text           4 + n   int32 length n, the bytes    see ifpstream
//
// Only these exact types can be streamed: any other type (long, unsigned,
// an enumeration) does not compile, so that no record changes size by host.
// The streams never throw.

#include <cstdint>
#include <fstream>
#include <string>

// Open modes, as the classic iostream flags the suite passes (input 161 =
// FP_IN | FP_NOCREATE | FP_BINARY, output 130 = FP_OUT | FP_BINARY).
enum : int {
  FP_IN = 0x01,
  FP_OUT = 0x02,
  FP_ATE = 0x04,
  FP_APP = 0x08,
  FP_TRUNC = 0x10,
  FP_NOCREATE = 0x20,
  FP_NOREPLACE = 0x40,
  FP_BINARY = 0x80,
};

// The 5 bytes that begin every file of the family.
inline constexpr unsigned char FP_FIRMA[5] = {0x3A, 0x01, 0x01, 0x00, 0x00};

// Binary output file stream. The writers of the data models only append
// elements to a stream they are handed; opening belongs to the project file.
class ofpstream : public std::ofstream {
 public:
  ofpstream() = default;
  // See open.
  ofpstream(const char* name, int mode = FP_OUT | FP_BINARY, int protection = 0);

  // Opens a data-model path (backslashes allowed). A failed open sets the
  // failed and bad states and nothing is written; otherwise, when the file
  // holds fewer than 5 bytes, the 5 signature bytes are written at its start,
  // else the put position is kept. The other flags map to the standard open
  // modes (FP_OUT alone truncates, FP_APP appends); FP_NOCREATE fails on a
  // missing file and FP_NOREPLACE on an existing one; `protection` is not used.
  void open(const char* name, int mode = FP_OUT | FP_BINARY, int protection = 0);

  ofpstream& operator<<(double v);
  ofpstream& operator<<(int32_t v);
  ofpstream& operator<<(float v);
  ofpstream& operator<<(int16_t v);
  ofpstream& operator<<(char v);
  ofpstream& operator<<(unsigned char v);
  ofpstream& operator<<(bool v);
  ofpstream& operator<<(const std::string& v);
  // A null text is written as the empty text.
  ofpstream& operator<<(const char* v);
  template <class T>
  ofpstream& operator<<(T) = delete;
};

// Binary input file stream. Reads from a failed stream deliver nothing: the
// target keeps its value, and a read that runs out of bytes fails the stream
// and leaves its target unchanged.
class ifpstream : public std::ifstream {
 public:
  ifpstream() = default;
  // See open.
  ifpstream(const char* name, int mode = FP_IN | FP_NOCREATE | FP_BINARY, int protection = 0);

  // Opens a data-model path for input (never creating it). A failed open
  // sets the failed and bad states (rdstate() == failbit | badbit); a
  // successful one whose position is below 5 seeks to 5, passing over the
  // signature without checking it (a shorter file then fails its first
  // read). `protection` is not used.
  void open(const char* name, int mode = FP_IN | FP_NOCREATE | FP_BINARY, int protection = 0);

  ifpstream& operator>>(double& v);
  ifpstream& operator>>(int32_t& v);
  ifpstream& operator>>(float& v);
  ifpstream& operator>>(int16_t& v);
  ifpstream& operator>>(char& v);
  ifpstream& operator>>(unsigned char& v);
  ifpstream& operator>>(bool& v);
  // The int32 length n; n of 0 gives the empty text. n below 0 gives the
  // empty text and fails the stream (no writer stores it). Otherwise n bytes,
  // gathered as they arrive (a damaged length never allocates its size: a
  // length beyond the file's end fails the stream and leaves `v` unchanged),
  // and the text up to the first NUL byte.
  ifpstream& operator>>(std::string& v);
  template <class T>
  ifpstream& operator>>(T&) = delete;
};
