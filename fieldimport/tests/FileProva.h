#pragma once
// Test helpers: fixture paths, temporary files, LF and CRLF variants.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace prova {

inline std::string Fixture(const std::string& nome) {
  return std::string(TEST_DATA_DIR) + "/" + nome;
}

inline std::string Leggi(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `byte` to a file of the running test's own temporary folder and
// gives its path.
inline std::string Scrivi(const std::string& nome, const std::string& byte) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fieldimport_test" /
                                    (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  const std::string path = (dir / nome).string();
  std::ofstream(path, std::ios::binary) << byte;
  return path;
}

// The same text with every LF turned into CR LF.
inline std::string ConCRLF(const std::string& testo) {
  std::string out;
  for (char c : testo) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace prova
