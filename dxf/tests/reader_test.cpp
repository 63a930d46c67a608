// Tests of the DXF reader: failure codes and lines, skipping, bad files.

#include <gtest/gtest.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "DxfFixtures.h"

namespace {

// Drawings are read from fixture files and from short texts in memory, and the tests check either
// the resulting tables and entities or the failure that stopped the reading. A failure is judged
// by its code, the line of the last pair read, and, where groups are missing, the entity kind and
// a mask of the groups found. The same fixture then serves as raw material for I/O errors,
// truncation and random damage. In these last tests the result matters less than that the reader
// ends with a code from the known range.
constexpr double kDeg = 0.01745329251994;

// Binary mode keeps the line ends of the fixture. A fixture that can't be opened gives an empty
// string, not an error.
std::string readFixture(const char* name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Copies the pointers into a vector so that tests can use an index. The entities still belong to
// the drawing, and the pointers are good only until it is deleted.
std::vector<CEnt*> entitiesOf(CData& data) {
  const auto& list = data.getEntTable().getEntityTbl();
  return std::vector<CEnt*>(list.begin(), list.end());
}

class ReaderTest : public DxfTest {
 protected:
  // Goes through a real file, unlike load(), and also checks that loadDXF closes the file it was
  // given.
  void loadFixture(const char* name) {
    CFileStdLib file((std::string(TEST_DATA_DIR) + "/" + name).c_str(), IFile::kRead);
    loadDXF(*data, file);
    EXPECT_FALSE(file.isOpened());
  }

  // Shared by the LF and CRLF fixtures, so both must give the same drawing. A failing ASSERT
  // leaves only this method, which is why the callers do nothing after it.
  void expectMinimalDrawing() {
    const CDataVariables& vars = data->getVars();
    EXPECT_EQ(vars.getLimMin(), PNT_2D(-10, -20));
    EXPECT_EQ(vars.getLimMax(), PNT_2D(420, 297));
    EXPECT_EQ(vars.getLtypeScale(), 2.5);
    // Angles are compared exactly, so the reader has to multiply degrees by this same shortened
    // constant. With pi / 180 in full precision the last digits would differ.
    EXPECT_EQ(vars.getAngDir(), 90 * kDeg);
    EXPECT_EQ(vars.getCurColor(), 3);
    EXPECT_EQ(vars.getAngFormat(), 2);

    CLtype* dashed = data->getLtypeTable().get("DASHED");
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(data->getLtypeTable().size(), 1);  // CONTINUOUS is built in
    EXPECT_EQ(dashed->getDesc(), "__ __ __");
    EXPECT_EQ(dashed->getFlags(), 0);  // bit 64 cleared
    ASSERT_EQ(dashed->getNoDashes(), 2);
    EXPECT_EQ((*dashed)[0], 0.5);
    EXPECT_EQ((*dashed)[1], -0.25);

    CLayer* walls = data->getLayerTable().get("walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->getColor(), 5);
    EXPECT_EQ(walls->getFlags(), 128);  // off
    // Pointers are compared, not names: the layer must refer to the very linetype object in the
    // table.
    EXPECT_EQ(walls->getLtype(), dashed);
    CLayer* terrain = data->getLayerTable().get("TERRAIN");
    ASSERT_NE(terrain, nullptr);  // made for the 3D face
    EXPECT_EQ(terrain->getColor(), 7);
    EXPECT_EQ(terrain->getFlags(), 0);
    EXPECT_EQ(terrain->getLtype(), &data->getLtypeContinuous());

    CStyle* notes = data->getStyleTable().get("NOTES");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->getFont(), font("romans"));
    EXPECT_EQ(notes->getFixedHeight(), 3.5);
    EXPECT_EQ(notes->getWidthScale(), 0.8);
    EXPECT_EQ(notes->getOblique(), 15 * kDeg);
    // The current items, too, must be the objects found in the tables above.
    EXPECT_EQ(vars.getCurLayer(), walls);
    EXPECT_EQ(vars.getCurLtype(), dashed);
    EXPECT_EQ(vars.getCurStyle(), notes);

    EXPECT_EQ(data->getBlockTable().size(), 1);  // *MODEL_SPACE is not a block
    CBlock* mark = data->getBlockTable().get("MARK");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPnt(), PNT_3D(1, 2, 0));
    ASSERT_EQ(mark->size(), 2);
    EXPECT_EQ(static_cast<const CEntCircle*>((*mark)[0])->getCircle(), CIRCLE_3D(0, 0, 0, 0.5));

    std::vector<CEnt*> ents = entitiesOf(*data);
    ASSERT_EQ(ents.size(), 5u);  // the SOLID is skipped
    // Point, line, circle, arc and 3D face, in file order. The casts further down rely on this
    // order.
    const short kinds[] = {1, 2, 3, 4, 11};
    for (std::size_t i = 0; i < ents.size(); ++i) {
      EXPECT_EQ(ents[i]->getType(), kinds[i]);
      // The handles in the file run from hex 40 to 44. Finding them here shows that loading keeps
      // them.
      EXPECT_EQ(ents[i]->getHandle(), static_cast<int32_t>(0x40 + i));
    }
    auto* pnt = static_cast<CEntPnt*>(ents[0]);
    EXPECT_EQ(pnt->getPnt(), PNT_3D(10, 20, 3.5));
    EXPECT_EQ(pnt->getLayer(), walls);
    EXPECT_EQ(pnt->getLtype(), &data->getLtypeByLayer());
    EXPECT_EQ(pnt->getColor(), 256);
    auto* line = static_cast<CEntLine*>(ents[1]);
    EXPECT_EQ(line->getLine(), LINE_3D(0, 0, 0, 100, 50, 0));
    EXPECT_EQ(line->getLtype(), dashed);
    EXPECT_EQ(line->getColor(), 1);
    EXPECT_EQ(static_cast<CEntCircle*>(ents[2])->getCircle(), CIRCLE_3D(50, 50, 0, 12.5));
    double cx, cy, cz, r, start, end;
    // get() fills all six variables; only the radius and the two angles are checked, the angles in
    // radians.
    static_cast<CEntArc*>(ents[3])->getArc().get(cx, cy, cz, r, start, end);
    EXPECT_EQ(r, 5.0);
    EXPECT_EQ(start, 90 * kDeg);
    EXPECT_EQ(end, 180 * kDeg);
    auto* face = static_cast<CEnt3DFace*>(ents[4]);
    EXPECT_EQ(face->getLayer(), terrain);
    EXPECT_EQ(face->getVertex(2), PNT_3D(10, 10, 3));
    EXPECT_EQ(face->getFlags(), 15);
  }
};

TEST_F(ReaderTest, MinimalDrawingLoads) {
  loadFixture("minimal.dxf");
  expectMinimalDrawing();
}

TEST_F(ReaderTest, CrLfLineEndsReadAlike) {
  loadFixture("minimal_crlf.dxf");
  expectMinimalDrawing();
}

// When the file can't be opened, nothing has been read and nothing has to be closed: the line is 0
// and the close count stays 0. The failure still carries the file name, for a file in memory and
// for a real one, on load and on import.
TEST_F(ReaderTest, MissingFileIsCode2WithoutRecovery) {
  MemoryFile file("", "nowhere.dxf");
  file.missing = true;
  try {
    loadDXF(*data, file);
    // Reached only if no exception came; without it a load that wrongly succeeds would pass
    // unnoticed.
    FAIL();
  } catch (CFileDXFIParser::FileDXFException& e) {
    EXPECT_EQ(e.getCode(), DXFFailure::kFileNotFound);
    EXPECT_EQ(e.getLine(), 0);
    EXPECT_EQ(e.getName(), "nowhere.dxf");
  }
  EXPECT_EQ(file.closes, 0);
  CFileStdLib real("/nonexistent/dir/x.dxf", IFile::kRead);
  try {
    importDXF(*data, real);
    FAIL();
  } catch (CFileDXFIParser::FileDXFException& e) {
    EXPECT_EQ(e.getCode(), DXFFailure::kFileNotFound);
    EXPECT_EQ(e.getName(), "/nonexistent/dir/x.dxf");
  }
}

struct FailureCase {
  const char* what;
  std::string text;
  long code;
  // The last line read when the failure was noticed, which can be later than the line at fault.
  long line;
  // Entity type number, set only with code 10: 1 point, 2 line, 4 arc, 11 3D face. Rows that leave
  // it and the mask out get 0.
  long kind = 0;
  // One bit for each group read before the entity ended. The point with groups 8 and 10 has two
  // bits, 0x11; the line with 8, 10, 20 and 11 has four, 0x71.
  long mask = 0;
};

TEST_F(ReaderTest, EachFailureHasItsCodeAndLine) {
  const std::string tables = "0\nSECTION\n2\nTABLES\n";
  // A few values are picked to catch a particular slip. Colour 65537 has 1 in its low 16 bits, so
  // it would pass as a good colour if it were narrowed before the range check. The handles A0 and
  // a0 are the same hexadecimal number, and the names R and r mean the same block.
  const std::vector<FailureCase> cases = {
      {"file ends early", lines({"0", "SECTION", "2", "ENTITIES", "0", "POINT", "8"}), 4, 7},
      {"empty group code line", lines({"0", "SECTION", "", "ENTITIES"}), 4, 2},
      {"empty number", entities({"0", "POINT", "8", "0", "10", "", "20", "1"}), 5, 10},
      {"lower-case section", lines({"0", "section", "2", "ENTITIES"}), 6, 2},
      {"section without its name", lines({"0", "SECTION", "8", "ENTITIES"}), 6, 4},
      {"entity without layer", entities({"0", "POINT", "10", "1", "20", "2", "0", "ENDSEC"}), 6,
       12},
      {"linetype alignment 66",
       tables + lines({"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "X", "72", "66"}), 6, 14},
      {"more dashes than announced",
       tables + lines({"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "X", "73", "2", "49", "1",
                       "49", "-1", "49", "1"}),
       6, 20},
      {"dash before the count",
       tables + lines({"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "X", "49", "1"}), 6, 14},
      {"second dash count",
       tables + lines({"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "73", "1", "73", "1"}), 6, 14},
      {"dependent linetype without bar",
       tables +
           lines({"0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "X", "70", "16", "0", "ENDTAB"}),
       6, 16},
      {"style without font",
       tables + lines({"0", "TABLE", "2", "STYLE", "0", "STYLE", "2", "S", "0", "ENDTAB"}), 6, 14},
      {"table without ENDTAB", tables + lines({"0", "TABLE", "2", "LAYER", "0", "LTYPE", "2", "X"}),
       6, 10},
      {"unknown layer linetype",
       tables + lines({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "L", "6", "NOPE"}), 7, 14},
      {"empty layer name", entities({"0", "POINT", "8", ""}), 7, 8},
      {"empty linetype name", entities({"0", "POINT", "8", "0", "6", ""}), 7, 10},
      {"layer colour 0", tables + lines({"0", "TABLE", "2", "LAYER", "0", "LAYER", "62", "0"}), 8,
       12},
      {"layer colour 300",
       tables + lines({"0", "TABLE", "2", "LAYER", "0", "LAYER", "62", "300", "0", "ENDTAB"}), 8,
       14},
      {"style width 0.005",
       tables + lines({"0", "TABLE", "2", "STYLE", "0", "STYLE", "41", "0.005"}), 8, 12},
      {"style oblique 86", tables + lines({"0", "TABLE", "2", "STYLE", "0", "STYLE", "50", "86"}),
       8, 12},
      {"entity colour 257", entities({"0", "POINT", "8", "0", "62", "257"}), 8, 10},
      {"entity colour -1", entities({"0", "POINT", "8", "0", "62", "-1"}), 8, 10},
      {"entity colour beyond 16 bits", entities({"0", "POINT", "8", "0", "62", "65537"}), 8, 10},
      {"handle used twice",
       entities({"0",     "POINT", "5",  "A0", "8", "0",  "10", "1",  "20", "1", "0",
                 "POINT", "5",     "a0", "8",  "0", "10", "1",  "20", "1",  "0", "ENDSEC"}),
       9, 26},
      {"point without y", entities({"0", "POINT", "8", "0", "10", "1", "0", "ENDSEC"}), 10, 12, 1,
       0x11},
      {"line without 21",
       entities({"0", "LINE", "8", "0", "10", "1", "20", "1", "11", "2", "0", "ENDSEC"}), 10, 16, 2,
       0x71},
      {"arc without 51",
       entities({"0", "ARC", "8", "0", "10", "1", "20", "1", "40", "2", "50", "0", "0", "ENDSEC"}),
       10, 18, 4, 0xF1},
      {"3D face without its last corner",
       entities({"0", "3DFACE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "0", "12", "1",
                 "22", "1", "0", "ENDSEC"}),
       10, 22, 11, 0x3F1},
      {"reference with a second path",
       section("BLOCKS", {"0", "BLOCK", "2", "R", "70", "4", "1", "a.dxf", "0", "ENDBLK",
                          "0", "BLOCK", "2", "R", "70", "4", "1", "b.dxf", "0", "ENDBLK"}) +
           eof(),
       11, 26},
      {"block named like a reference",
       section("BLOCKS", {"0", "BLOCK", "2", "R", "70", "4", "1", "a.dxf", "0", "ENDBLK", "0",
                          "BLOCK", "2", "r", "70", "0", "0", "ENDBLK"}) +
           eof(),
       11, 24},
  };
  for (const FailureCase& c : cases) {
    // Each case needs a new drawing, because a load that fails can leave behind the items and
    // handles it had already made.
    deleteData(data);
    data = CDataFactory().createData();
    EXPECT_EQ(load(c.text), c.code) << c.what;
    EXPECT_EQ(failure.getLine(), c.line) << c.what;
    EXPECT_EQ(failure.getKind(), c.kind) << c.what;
    EXPECT_EQ(failure.getMask(), c.mask) << c.what;
    // A wrong name here would mean that the failure was passed on without the name of the file
    // being read.
    EXPECT_EQ(failure.getName(), "memory.dxf") << c.what;
  }
}

TEST_F(ReaderTest, AFontThatIsNotThereWithoutADefaultIsAnUndefinedName) {
  const std::string text = section("TABLES", {"0", "TABLE", "2", "STYLE", "0", "STYLE", "2", "S",
                                              "3", "nofont", "0", "ENDTAB"}) +
                           eof();
  EXPECT_EQ(load(text), 0);  // the default font stands in
  // A missing font is no error as long as a default exists; the style simply gets the default.
  EXPECT_EQ(data->getStyleTable().get("S")->getFont(), font("txt"));
  // Without a default the same text fails at its group 3, four section lines and ten table lines
  // into the file. The style S is already in the drawing from the first load, so the font is
  // looked up even for a style that exists.
  CFontTable::getInstance().setDefault(nullptr);
  EXPECT_EQ(load(text), DXFFailure::kUndefinedName);
  EXPECT_EQ(failure.getLine(), 14);
}

TEST_F(ReaderTest, AnInputOutputErrorIsCode3AndTheFileIsClosed) {
  MemoryFile file(readFixture("minimal.dxf"));
  // The error comes after 100 lines, well after the file was opened, so here the reader does have
  // to close it, and exactly once.
  file.ioErrorAfter = 100;
  try {
    loadDXF(*data, file);
    FAIL();
  } catch (CFileDXFIParser::FileDXFException& e) {
    EXPECT_EQ(e.getCode(), DXFFailure::kIOError);
    EXPECT_EQ(e.getLine(), 100);
  }
  EXPECT_EQ(file.closes, 1);
  EXPECT_FALSE(file.isOpened());
}

// Unknown sections, unknown tables and unsupported entities are passed over without failing.
// Entity names are case-sensitive, so "point" is skipped like SOLID or TRACE, and only the last
// POINT remains. Nothing after EOF is read: the garbage line would otherwise fail as a group code
// without a value.
TEST_F(ReaderTest, WhatIsNotReadIsSkipped) {
  const std::string text =
      lines({"999", "comment first", "0", "SECTION", "2", "CLASSES", "0", "CLASS", "1", "X", "0",
             "ENDSEC"}) +
      section("TABLES", {"0", "TABLE", "2", "DIMSTYLE", "70", "1", "0", "DIMSTYLE", "2", "D", "0",
                         "ENDTAB", "0", "TABLE", "2", "VIEW", "0", "ENDTAB"}) +
      section("ENTITIES",
              {"0", "VERTEX", "8", "0",      "10", "1",     "20", "1",         "0", "SEQEND",
               "8", "0",      "0", "ATTRIB", "8",  "0",     "0",  "point",     "8", "0",
               "0", "SOLID",  "8", "0",      "0",  "TRACE", "0",  "DIMENSION", "0", "VIEWPORT",
               "0", "POINT",  "8", "0",      "10", "1",     "20", "2"}) +
      eof() + lines({"garbage after the end"});
  EXPECT_EQ(load(text), 0);
  std::vector<CEnt*> ents = entitiesOf(*data);
  ASSERT_EQ(ents.size(), 1u);
  EXPECT_EQ(static_cast<CEntPnt*>(ents[0])->getPnt(), PNT_3D(1, 2, 0));
  // A file holding nothing but its end mark is a good, empty drawing.
  EXPECT_EQ(load(eof()), 0);
}

// Values that are odd but well formed are stored unchanged: the radius stays -2, and the angles
// -90 and 720 are neither normalised nor put in order.
TEST_F(ReaderTest, SimpleEntitiesTakeTheirGroupsAsRead) {
  const std::string text =
      entities({"0",  "LINE", "8",      "0",      "10", "1",   "20",  "2",   "11", "3",      "21",
                "4",  "0",    "CIRCLE", "8",      "0",  "62",  "0",   "10",  "0",  "20",     "0",
                "40", "-2",   "0",      "CIRCLE", "8",  "0",   "62",  "256", "6",  "NOSUCH", "10",
                "0",  "20",   "0",      "40",     "0",  "0",   "ARC", "8",   "0",  "10",     "0",
                "20", "0",    "40",     "1",      "50", "-90", "51",  "720", "0",  "POINT",  "8",
                "0",  "10",   "1",      "10",     "5",  "20",  "6"});
  ASSERT_EQ(load(text), 0);
  std::vector<CEnt*> ents = entitiesOf(*data);
  ASSERT_EQ(ents.size(), 5u);
  EXPECT_EQ(static_cast<CEntLine*>(ents[0])->getLine(), LINE_3D(1, 2, 0, 3, 4, 0));
  EXPECT_EQ(static_cast<CEntCircle*>(ents[1])->getCircle(), CIRCLE_3D(0, 0, 0, -2));
  EXPECT_EQ(ents[1]->getColor(), 0);
  EXPECT_EQ(ents[2]->getColor(), 256);
  // An unknown linetype on an entity falls back to BYLAYER, whereas on a layer record it is a
  // failure with code 7.
  EXPECT_EQ(ents[2]->getLtype(), &data->getLtypeByLayer());
  double cx, cy, cz, r, start, end;
  static_cast<CEntArc*>(ents[3])->getArc().get(cx, cy, cz, r, start, end);
  EXPECT_EQ(start, -90 * kDeg);
  EXPECT_EQ(end, 720 * kDeg);
  EXPECT_EQ(static_cast<CEntPnt*>(ents[4])->getPnt(), PNT_3D(5, 6, 0));  // the second 10 wins
}

// Every prefix of a good file, and the file with bytes changed, either
// loads or fails with a code; nothing crashes or leaks.
TEST_F(ReaderTest, TruncatedAndGarbledFilesFailCleanly) {
  const std::string good = readFixture("minimal.dxf");
  // Steps of seven bytes cut the file inside codes, inside values and between pairs, starting with
  // an empty text. Each cut loses at least the last byte, so none of them may load.
  for (std::size_t size = 0; size < good.size(); size += 7) {
    deleteData(data);
    data = CDataFactory().createData();
    const long code = load(good.substr(0, size));
    EXPECT_TRUE(code >= 4 && code <= 11) << size << " " << code;
  }
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing round can be
  // repeated.
  std::mt19937 random(12345);
  // Bytes that matter to the reader: line ends shift codes against values, digits and the minus
  // sign change numbers, the bar splits dependent names and the star starts anonymous ones.
  const char noise[] = {'\n', '\r', '0', '9', '-', ' ', 'A', '|', '*', '\0', '\xFF'};
  for (int round = 0; round < 300; ++round) {
    std::string bad = good;
    for (int k = 0; k < 4; ++k) {
      bad[random() % bad.size()] = noise[random() % sizeof(noise)];
    }
    deleteData(data);
    data = CDataFactory().createData();
    // Load and import take turns because they use different semantors. Code 0 is allowed, since
    // four changed bytes may all land where they do no harm.
    const long code = round % 2 == 0 ? load(bad) : import(bad);
    EXPECT_GE(code, 0);
    EXPECT_LE(code, 11);
  }
}

}  // namespace
