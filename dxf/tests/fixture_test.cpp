// One small file per entity kind, table and block form: each loads into the
// drawing its kept dump holds, and what the writer makes of that drawing
// loads back into the same dump.
// TARVELINA_WRITE_DUMPS=1 rewrites the dumps from the present code.

#include <gtest/gtest.h>
#include <vlaxcore/CFileDXFOSaver.h>

#include <string>

#include "DrawingDump.h"
#include "DxfFixtures.h"
#include "KeptFixtures.h"
#include "StringFile.h"

namespace {

// Loads through `file`; a failure is reported with its code and line.
void loadReporting(CData& drawing, IFile& file) {
  try {
    loadDXF(drawing, file);
  } catch (CFileDXFIParser::FileDXFException& e) {
    ADD_FAILURE() << "load failed: code " << e.getCode() << " line " << e.getLine() << " kind "
                  << e.getKind() << " mask " << e.getMask();
  }
}

// The dump without the handle manager's seed: the file does not carry where
// the search for a free handle starts, only the handles taken, so a drawing
// loaded back must agree on those and on the next handle given.
std::string withoutSeed(const std::string& dump) {
  const std::size_t line = dump.rfind("\nHANDLES\t");
  if (line == std::string::npos) return dump;
  const std::size_t seed = line + 9;
  return dump.substr(0, seed) + dump.substr(dump.find('\t', seed));
}

class FixtureTest : public DxfTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string name() const { return GetParam(); }
};

TEST_P(FixtureTest, LoadsIntoItsDumpAndSavesToTheSameDrawing) {
  CFileStdLib file(fixturePath(name() + ".dxf").c_str(), IFile::kRead);
  loadReporting(*data, file);
  const std::string dump = DrawingDump::of(*data);
  EXPECT_EQ(dump, keptFixture(name() + ".dump", dump));

  StringFile saved;
  SaveDXF(*data, saved, 0);
  CData* reloaded = CDataFactory().createData();
  StringFile back(IFile::kRead);
  back.text = saved.text;
  loadReporting(*reloaded, back);
  EXPECT_EQ(withoutSeed(DrawingDump::of(*reloaded)), withoutSeed(dump)) << "saved as:\n"
                                                                        << saved.text;
  deleteData(reloaded);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FixtureTest,
    ::testing::Values("entity_point", "entity_line", "entity_circle", "entity_arc", "entity_3dface",
                      "entity_text", "entity_attdef", "entity_insert", "entity_polyline_2d",
                      "entity_polyline_3d", "entity_polyline_mesh", "entity_polyface",
                      "entity_polyline_spline", "entity_polyline_fit", "entity_hatch",
                      "entity_skipped", "block_nested", "block_xref", "table_ltype", "table_layer",
                      "table_style", "table_skipped", "header"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
