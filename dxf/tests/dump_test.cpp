// Loading and saving against kept fixtures: each file of the table loads
// into the drawing its dump holds, through the standard file and through a
// file in memory, and saves back to the kept bytes.
// TARVELINA_WRITE_DUMPS=1 rewrites the fixtures from the present code.

#include <gtest/gtest.h>
#include <vlaxcore/CFileDXFOSaver.h>

#include <filesystem>
#include <string>

#include "DrawingDump.h"
#include "DxfFixtures.h"
#include "KeptFixtures.h"

namespace {

class DumpTest : public DxfTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::filesystem::path fixture(const std::string& suffix) const {
    return fixturePath(std::string(GetParam()) + suffix);
  }
  // The fixture's text, or the new text kept when fixtures are rewritten.
  std::string expected(const std::string& suffix, const std::string& actual) const {
    return keptFixture(std::string(GetParam()) + suffix, actual);
  }
};

TEST_P(DumpTest, LoadGivesTheKeptDrawingAndSaveTheKeptBytes) {
  CFileStdLib file(fixture(".dxf").c_str(), IFile::kRead);
  loadDXF(*data, file);
  EXPECT_FALSE(file.isOpened());

  const std::string dump = DrawingDump::of(*data);
  EXPECT_EQ(dump, expected(".dump", dump));

  const std::string saved =
      (std::filesystem::path(::testing::TempDir()) / (std::string(GetParam()) + "_saved.dxf"))
          .string();
  CFileStdLib out(saved.c_str(), IFile::kWrite);
  SaveDXF(*data, out, 0);
  EXPECT_TRUE(slurp(saved) == expected("_saved.dxf", slurp(saved))) << "saved bytes differ";

  // The same file through another IFile.
  deleteData(data);
  data = CDataFactory().createData();
  MemoryFile pieces(slurp(fixture(".dxf")));
  loadDXF(*data, pieces);
  EXPECT_EQ(DrawingDump::of(*data), dump);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DumpTest,
                         ::testing::Values("every_kind", "minimal", "minimal_crlf"));

}  // namespace
