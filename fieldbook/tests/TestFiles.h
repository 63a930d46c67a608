/*
 * Gives file tests their own paths and a way to spell out an expected file byte by byte. A test
 * writes through the stream classes into bin, takes the raw bytes back with blockBytes and
 * compares them by SameBytes with an ExpectedBytes built by hand. Since the builder does its own
 * encoding, an error in the stream operators can't cancel itself out.
 */
#pragma once
// Per-test temporary ini and binary files: each test gets its own ini file
// (the process-wide setting of CIniFile) and a stream file, removed after.

#include <gtest/gtest.h>
#include <qvr1inif/IniFile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class FileTest : public ::testing::Test {
 protected:
  // Suite and test name make the path, as in qvr3dtlc_CalcDsOrTest_PlainReduction.ini. Files left
  // by an interrupted run are removed first, or their settings would be taken for this test's.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string base =
        ::testing::TempDir() + "qvr3dtlc_" + info->test_suite_name() + "_" + info->name();
    ini = base + ".ini";
    bin = base + ".bin";
    std::remove(ini.c_str());
    std::remove(bin.c_str());
    CIniFile::SetFileName(ini);
  }
  void TearDown() override {
    std::remove(ini.c_str());
    std::remove(bin.c_str());
    CIniFile::SetFileName("");
  }
  // Binary mode keeps the line ends as given, and the temporary stream is closed before the method
  // returns.
  void writeIni(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
  // No signature is added, so the caller supplies those five bytes too.
  void writeBin(const std::vector<unsigned char>& bytes) {
    std::ofstream out(bin, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::vector<unsigned char> binBytes() const {
    std::ifstream in(bin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Bytes after the 5-byte signature.
  std::vector<unsigned char> blockBytes() const {
    const auto all = binBytes();
    return all.size() < 5 ? std::vector<unsigned char>{}
                          : std::vector<unsigned char>(all.begin() + 5, all.end());
  }
  std::string ini, bin;
};

// Expected file bytes, element by element, little-endian.
class ExpectedBytes : public std::vector<unsigned char> {
 public:
  ExpectedBytes() = default;
  ExpectedBytes(std::initializer_list<unsigned char> b) : std::vector<unsigned char>(b) {}
  ExpectedBytes& i16(int16_t v) { return le(uint16_t(v), 2); }
  ExpectedBytes& i32(int32_t v) { return le(uint32_t(v), 4); }
  ExpectedBytes& f32(float v) { return le(std::bit_cast<uint32_t>(v), 4); }
  ExpectedBytes& f64(double v) { return le(std::bit_cast<uint64_t>(v), 8); }
  ExpectedBytes& u8(uint8_t v) { return le(v, 1); }
  // Same layout as the stream's text operator: an empty text is four zero bytes.
  ExpectedBytes& text(const std::string& t) {
    i32(int32_t(t.size()));
    insert(end(), t.begin(), t.end());
    return *this;
  }
  ExpectedBytes& add(const std::vector<unsigned char>& b) {
    insert(end(), b.begin(), b.end());
    return *this;
  }

 private:
  // Appends the low n bytes, lowest first. The callers cast to unsigned of the same width, so
  // i32(-1) gives four bytes of 0xFF.
  ExpectedBytes& le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
};

// Compares byte sequences, reporting the first offset where they differ.
inline ::testing::AssertionResult SameBytes(const std::vector<unsigned char>& got,
                                            const std::vector<unsigned char>& want) {
  // The common part is compared first; a difference in length is reported only when one sequence
  // begins with the whole of the other.
  const std::size_t n = std::min(got.size(), want.size());
  for (std::size_t i = 0; i < n; ++i)
    if (got[i] != want[i])
      return ::testing::AssertionFailure()
             << "byte " << i << ": " << int(got[i]) << " instead of " << int(want[i]);
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << got.size() << " bytes instead of " << want.size();
  return ::testing::AssertionSuccess();
}
