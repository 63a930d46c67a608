#pragma once
// DXF texts with tables, files written into a directory of their own, and
// the comparison of a drawing's tables before and after a reading.

#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntTable.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DxfFixtures.h"

inline std::string dxfTable(const char* name, std::initializer_list<const char*> records) {
  return lines({"0", "TABLE", "2", name, "70", "1"}) + lines(records) + lines({"0", "ENDTAB"});
}

inline std::string dxfTables(const std::string& body) {
  return lines({"0", "SECTION", "2", "TABLES"}) + body + lines({"0", "ENDSEC"});
}

// A fresh directory, removed with what it holds when the object goes.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("vlax_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The full name of a file in the directory, as a generic path.
  std::string file(const std::string& name) const { return (path_ / name).generic_string(); }
  // Writes the text into the named file; gives its full name.
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << text;
    return file(name);
  }

 private:
  std::filesystem::path path_;
};

// The names of every item of the drawing's tables and the number of its
// entities, to tell whether a reading left the drawing as it was.
inline std::vector<std::string> tablesOf(CData& data) {
  std::vector<std::string> out;
  auto names = [&out](const char* kind, const auto& table) {
    for (long i = 0; i < table.size(); ++i) {
      out.push_back(std::string(kind) + ":" + table[static_cast<int>(i)]->getName().c_str());
    }
  };
  names("ltype", data.getLtypeTable());
  names("layer", data.getLayerTable());
  names("style", data.getStyleTable());
  names("block", data.getBlockTable());
  names("xref", data.getBlockXRefTable());
  out.push_back("entities:" + std::to_string(data.getEntTable().getEntityTbl().size()));
  return out;
}
