// Tests of reading a DXF file as a block: items, failures, names in use.

#include <gtest/gtest.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CFileDXFIBlockSemantor.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CLtype.h>
#include <vlaxcore/CStyle.h>

#include <string>

#include "XRefFixtures.h"

namespace {

// New linetype DOT, layers L (on DOT) and R|X (a reference R new to the
// drawing), style S.
const std::string kNewTables =
    dxfTables(dxfTable("LTYPE", {"0", "LTYPE", "2", "DOT", "70", "0", "3", ".", "72", "65", "73",
                                 "1", "49", "0"}) +
              dxfTable("LAYER", {"0", "LAYER", "2", "L",   "70", "0",  "62", "1", "6", "DOT",
                                 "0", "LAYER", "2", "R|X", "70", "16", "62", "2", "6", "DOT"}) +
              dxfTable("STYLE", {"0", "STYLE", "2", "S", "70", "0", "40", "0", "41", "1", "42",
                                 "2.5", "50", "0", "3", "txt"}));

// Block B, then block A inserting B.
const std::string kBlocks =
    section("BLOCKS", {"0",  "BLOCK", "2",  "B",    "70", "0",      "10", "0",     "20", "0",
                       "30", "0",     "0",  "LINE", "8",  "L",      "10", "0",     "20", "0",
                       "11", "1",     "21", "1",    "0",  "ENDBLK", "0",  "BLOCK", "2",  "A",
                       "70", "0",     "10", "0",    "20", "0",      "30", "0",     "0",  "INSERT",
                       "8",  "L",     "2",  "B",    "10", "0",      "20", "0",     "0",  "ENDBLK"});

const std::string kGoodEntities =
    entities({"0", "LINE", "8",      "L", "10", "2", "20", "3",  "11", "4",  "21",
              "5", "0",    "INSERT", "8", "0",  "2", "A",  "10", "0",  "20", "0"});

class BlockSemantorTest : public DxfTest {
 protected:
  // Reads the text as block `name`; the failure code, 0 on success.
  long readBlock(const std::string& text, const char* name) {
    MemoryFile file(text);
    try {
      CFileDXFIBlockSemantor semantor(*data, name);
      CFileDXFIParser parser(file, semantor, data->getEntFactory());
      parser.load();
    } catch (CFileDXFIParser::FileDXFException& e) {
      EXPECT_FALSE(file.isOpened());
      return e.getCode();
    }
    return 0;
  }
  CBlock* addBlock(const char* name) {
    CBlock* block = data->getBlockFactory().create(name, PNT_3D(0, 0, 0), 0);
    block->add(data->getEntFactory().createEntLine(data->getHandleGestor(), &data->getLayer0(),
                                                   &data->getLtypeContinuous(), 256,
                                                   LINE_3D(0, 0, 0, 1, 1, 0), 0));
    data->getBlockTable().add(block);
    return block;
  }
  // The next handle the drawing gives out, given back at once.
  int32_t nextHandle() {
    const int32_t h = data->getHandleGestor().bookNext();
    data->getHandleGestor().unbook(h);
    return h;
  }
};

TEST_F(BlockSemantorTest, AGoodReadingAddsOneBlockAndTheFilesItems) {
  ASSERT_EQ(readBlock(kNewTables + kBlocks + kGoodEntities, "PLAN"), 0);
  CBlock* plan = data->getBlockTable().get("PLAN");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->getPnt(), PNT_3D(0, 0, 0));
  ASSERT_EQ(plan->size(), 2);
  const auto* line = static_cast<const CEntLine*>((*plan)[0]);
  EXPECT_EQ(line->getLine(), LINE_3D(2, 3, 0, 4, 5, 0));
  EXPECT_EQ(line->getLayer(), data->getLayerTable().get("L"));
  EXPECT_NE(line->getHandle(), 0);
  EXPECT_EQ((*plan)[1]->getEntInsert()->getBlock(), data->getBlockTable().get("A"));
  EXPECT_NE(data->getBlockTable().get("B"), nullptr);
  EXPECT_NE(data->getLtypeTable().get("DOT"), nullptr);
  EXPECT_NE(data->getStyleTable().get("S"), nullptr);
  ASSERT_NE(data->getBlockXRefTable().get("R"), nullptr);
  EXPECT_NE(data->getBlockXRefTable().get("R")->getLayer("X"), nullptr);
  EXPECT_TRUE(data->getEntTable().getEntityTbl().empty());
  // The block's entities are the drawing's: their handles are taken.
  EXPECT_THROW(data->getHandleGestor().bookHandle(line->getHandle()),
               IHandleGestor::HandleAlreadyUsedException);
}

TEST_F(BlockSemantorTest, AFailedReadingLeavesTheDrawingAsItWas) {
  addBlock("KEEP");
  const std::vector<std::string> before = tablesOf(*data);
  const int32_t handle = nextHandle();
  const std::string cases[] = {
      // An entity without its layer group.
      kNewTables + kBlocks +
          entities({"0", "POINT", "8", "L", "10", "0", "20", "0", "0", "LINE", "10", "0", "20", "0",
                    "11", "1", "21", "1"}),
      // An insert of a block that is both a block and a reference.
      kNewTables + kBlocks + section("BLOCKS", {"0", "BLOCK", "2", "R", "70", "0", "0", "ENDBLK"}) +
          kGoodEntities,
      // A block of the new block's name, defined or inserted.
      kNewTables + section("BLOCKS", {"0", "BLOCK", "2", "plan", "70", "0", "0", "ENDBLK"}) + eof(),
      kNewTables + kBlocks + entities({"0", "INSERT", "8", "0", "2", "PLAN", "10", "0", "20", "0"}),
      // A reference of the new block's name.
      dxfTables(dxfTable("LAYER", {"0", "LAYER", "2", "PLAN|X", "70", "16"})) + eof(),
  };
  const long codes[] = {DXFFailure::kBadFileFormat, DXFFailure::kSemantorFailure,
                        DXFFailure::kSemantorFailure, DXFFailure::kSemantorFailure,
                        DXFFailure::kSemantorFailure};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(readBlock(cases[i], "PLAN"), codes[i]);
    EXPECT_EQ(tablesOf(*data), before);
    // Every handle given out during the reading is free again.
    const int32_t next = nextHandle();
    for (int32_t h = handle; h < next; ++h) {
      EXPECT_EQ(data->getHandleGestor().bookHandle(h), h);
      data->getHandleGestor().unbook(h);
    }
  }
}

TEST_F(BlockSemantorTest, TheDrawingsOwnBlockStaysAndIsUsed) {
  CBlock* keep = addBlock("B");
  const std::string text =
      section("BLOCKS", {"0", "BLOCK", "2",     "b", "70", "0",  "10", "0",  "20", "0", "30",
                         "0", "0",     "POINT", "8", "0",  "10", "0",  "20", "0",  "0", "ENDBLK"});
  ASSERT_EQ(
      readBlock(text + entities({"0", "INSERT", "8", "0", "2", "B", "10", "0", "20", "0"}), "P1"),
      0);
  EXPECT_EQ(keep->size(), 1);
  EXPECT_EQ((*keep)[0]->getType(), 2);
  EXPECT_EQ((*data->getBlockTable().get("P1"))[0]->getEntInsert()->getBlock(), keep);
  // A failure later takes nothing of the drawing's.
  EXPECT_EQ(readBlock(text + section("ENTITIES", {"0", "LINE"}) + eof(), "P2"), 6);
  EXPECT_EQ(data->getBlockTable().get("B"), keep);
  EXPECT_EQ(keep->size(), 1);
  EXPECT_EQ(data->getBlockTable().get("P2"), nullptr);
}

TEST_F(BlockSemantorTest, ANameInUseFailsAtOnce) {
  addBlock("B");
  data->getBlockXRefTable().add(
      data->getBlockFactory().createXRef(data->getLtypeContinuous(), data->getLtypeByLayer(),
                                         data->getLtypeByBlock(), data->getLayer0(), "R"));
  const std::vector<std::string> before = tablesOf(*data);
  for (const char* name : {"b", "r"}) {
    EXPECT_THROW(CFileDXFIBlockSemantor(*data, name),
                 IFileDXFISemantor::BlockAlreadyDefinedSemantorError);
  }
  EXPECT_EQ(tablesOf(*data), before);
}

// The reader calls neither transition nor recovery: the block goes with
// the semantor.
TEST_F(BlockSemantorTest, AMissingFileLeavesNothing) {
  const std::vector<std::string> before = tablesOf(*data);
  MemoryFile file(kGoodEntities);
  file.missing = true;
  CFileDXFIBlockSemantor semantor(*data, "PLAN");
  CFileDXFIParser parser(file, semantor, data->getEntFactory());
  try {
    parser.load();
    FAIL();
  } catch (CFileDXFIParser::FileDXFException& e) {
    EXPECT_EQ(e.getCode(), DXFFailure::kFileNotFound);
  }
  EXPECT_EQ(tablesOf(*data), before);
}

// A reference made by the reading goes back when its own load fails.
TEST_F(BlockSemantorTest, AFailedNestedLoadTakesTheReferenceBack) {
  TempDir dir;
  const std::vector<std::string> before = tablesOf(*data);
  const std::string missing = dir.file("gone.dxf");
  const std::string text =
      lines({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "GONE", "70", "36", "1"}) + missing +
      "\n" + lines({"0", "ENDBLK", "0", "ENDSEC"}) + eof();
  EXPECT_EQ(readBlock(text, "PLAN"), 2);
  EXPECT_EQ(tablesOf(*data), before);
}

}  // namespace
