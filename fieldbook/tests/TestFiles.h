#pragma once
// Per-test temporary ini and binary files: each test gets its own ini file
// (the process-wide setting of CIniFile) and a stream file, removed after.

#include <gtest/gtest.h>
#include <qvr1inif/IniFile.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class FileTest : public ::testing::Test {
 protected:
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
  void writeIni(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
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
