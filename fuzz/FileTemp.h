#pragma once
// The temporary files of the fuzz targets that read and write through files:
// named after the target and the process, removed when the fuzzer ends.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace fuzzfile {

// `<temp folder>/<target>_<pid><tag>`.
inline std::string NomeTemp(const char* target, const char* tag) {
  return (std::filesystem::temp_directory_path() /
          (std::string(target) + "_" + std::to_string(getpid()) + tag))
      .string();
}

// A temporary file's name; the file is removed with it.
class FileTemp {
 public:
  FileTemp(const char* target, const char* tag) : Nome(NomeTemp(target, tag)) {}
  FileTemp(const FileTemp&) = delete;
  FileTemp& operator=(const FileTemp&) = delete;
  ~FileTemp() { std::remove(Nome.c_str()); }

  // Replaces the file with `testa` followed by the `size` bytes at `data`.
  void Scrivi(const uint8_t* data, std::size_t size,
              std::span<const unsigned char> testa = {}) const {
    std::ofstream out(Nome, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(testa.data()),
              static_cast<std::streamsize>(testa.size()));
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  const std::string Nome;
};

}  // namespace fuzzfile
