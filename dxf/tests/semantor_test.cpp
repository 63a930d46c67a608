// Tests of the load and import semantors: items, header, handles, blocks.

#include <gtest/gtest.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>

#include <vector>

#include "DxfFixtures.h"

namespace {

// Small texts are read into a drawing to see what the load and import semantors make of them.
// Loading treats the file as the drawing itself: it takes header variables, layer 0, the Standard
// style and handles from it and redefines blocks. Importing adds to a drawing that has its own
// contents, so it leaves those alone and gives entities new handles. Several tests therefore run
// the same text through import first, while the drawing is still untouched, and then through load.
// The last tests check who owns entities after a failure, and that the reader reports its end to
// the semantor once.
std::string table(const char* name, std::initializer_list<const char*> records) {
  // The announced count is always 1, even for tables with two or three records, so the reader must
  // go by ENDTAB and not by the count.
  return lines({"0", "TABLE", "2", name, "70", "1"}) + lines(records) + lines({"0", "ENDTAB"});
}

// Takes a finished text, unlike section(), so that several tables can be joined inside one
// section.
std::string tables(const std::string& body) {
  return lines({"0", "SECTION", "2", "TABLES"}) + body + lines({"0", "ENDSEC"});
}

std::vector<CEnt*> entitiesOf(CData& data) {
  const auto& list = data.getEntTable().getEntityTbl();
  return std::vector<CEnt*>(list.begin(), list.end());
}

class SemantorTest : public DxfTest {
 protected:
  // Puts a layer into the drawing before any reading, as the item a file may collide with. The
  // table owns it; the pointer is for checks only.
  CLayer* addLayer(const char* name, short color) {
    CLayer* layer = data->getLayerFactory().create(name, &data->getLtypeContinuous(), color, 0);
    data->getLayerTable().add(layer);
    return layer;
  }
  // The block holds a single line, type 2. The files define blocks with a circle, type 3, so the
  // type of the first entity tells whose contents a block has.
  CBlock* addBlock(const char* name) {
    CBlock* block = data->getBlockFactory().create(name, PNT_3D(0, 0, 0), 0);
    block->add(data->getEntFactory().createEntLine(data->getHandleGestor(), &data->getLayer0(),
                                                   &data->getLtypeContinuous(), 256,
                                                   LINE_3D(0, 0, 0, 1, 1, 0), 0));
    data->getBlockTable().add(block);
    return block;
  }
  // Finds out by booking the handle: an exception means that it is in use. A successful booking is
  // taken back, so asking changes nothing.
  bool handleFree(int32_t handle) {
    try {
      data->getHandleGestor().bookHandle(handle);
    } catch (IHandleGestor::HandleAlreadyUsedException&) {
      return false;
    }
    data->getHandleGestor().unbook(handle);
    return true;
  }
};

// Each table holds a special case: DASHED announces three dashes but has two, "coNTinuous" names
// the built-in linetype in another spelling, "walls" may exist already, BARE has no groups beyond
// its name, and layer 0 and Standard are present in every drawing.
const std::string kTables = tables(
    table("LTYPE", {"0",  "LTYPE",      "2",  "DASHED", "70", "0",   "3",  "- -",  "72", "65",
                    "73", "3",          "40", "1",      "49", "0.5", "49", "-0.5", "0",  "LTYPE",
                    "2",  "coNTinuous", "70", "0",      "72", "65",  "73", "0"}) +
    table("LAYER",
          {"0", "LAYER", "2",  "0", "70", "1", "62", "2",      "6", "DASHED", "0", "LAYER",
           "2", "walls", "70", "0", "62", "1", "6",  "DASHED", "0", "LAYER",  "2", "BARE"}) +
    table("STYLE", {"0", "STYLE", "2", "Standard", "70", "0", "40", "2", "41", "0.5", "42", "3",
                    "50", "10", "3", "romans"}));

TEST_F(SemantorTest, LoadTakesLayer0AndStandardAndLeavesExistingItems) {
  // Made with colour 3 and CONTINUOUS, while the file says colour 1 and DASHED. The checks below
  // show that the drawing's own layer wins even on load.
  CLayer* walls = addLayer("WALLS", 3);
  ASSERT_EQ(load(kTables + eof()), 0);
  CLtype* dashed = data->getLtypeTable().get("DASHED");
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->getNoDashes(), 2);  // fewer than announced: the ones read
  // Only DASHED was added; the other record was recognised as the built-in linetype despite its
  // spelling.
  EXPECT_EQ(data->getLtypeTable().size(), 1);
  EXPECT_EQ(walls->getColor(), 3);
  EXPECT_EQ(walls->getLtype(), &data->getLtypeContinuous());
  CLayer* bare = data->getLayerTable().get("BARE");
  ASSERT_NE(bare, nullptr);  // no groups: the defaults
  EXPECT_EQ(bare->getColor(), 7);
  EXPECT_EQ(bare->getFlags(), 0);
  EXPECT_EQ(bare->getLtype(), &data->getLtypeContinuous());
  // Layer 0 and Standard are the exceptions: they always exist, yet loading overwrites their
  // properties in place.
  CLayer0& layer0 = data->getLayer0();
  EXPECT_EQ(layer0.getColor(), 2);
  EXPECT_EQ(layer0.getFlags(), 1);
  EXPECT_EQ(layer0.getLtype(), dashed);
  CStyle* standard = data->getStyleTable().getStyleStandard();
  EXPECT_EQ(standard->getFont(), font("romans"));
  EXPECT_EQ(standard->getFixedHeight(), 2.0);
  EXPECT_EQ(standard->getWidthScale(), 0.5);
  EXPECT_EQ(standard->getLastHeight(), 3.0);
  // The file gives degrees and the style keeps radians.
  EXPECT_EQ(standard->getOblique(), 10 * 0.01745329251994);
}

TEST_F(SemantorTest, ImportLeavesLayer0AndStandard) {
  ASSERT_EQ(import(kTables + eof()), 0);
  EXPECT_NE(data->getLtypeTable().get("DASHED"), nullptr);
  // The file spells it "walls", so the lookup ignores case.
  EXPECT_NE(data->getLayerTable().get("WALLS"), nullptr);
  // Still the default colour and linetype: new items come in with an import, but layer 0 and
  // Standard keep the look of the receiving drawing.
  EXPECT_EQ(data->getLayer0().getColor(), 7);
  EXPECT_EQ(data->getLayer0().getLtype(), &data->getLtypeContinuous());
  EXPECT_EQ(data->getStyleTable().getStyleStandard()->getFont(), font("txt"));
}

TEST_F(SemantorTest, HeaderVariablesOnLoadOnly) {
  const std::string header =
      section("HEADER", {"9",  "$AUNITS", "70", "2",          "9",    "$LTSCALE", "40", "3",
                         "9",  "$LIMMIN", "10", "5",          "9",    "$LIMMAX",  "10", "1",
                         "20", "2",       "30", "3",          "10",   "4",        "9",  "$CLAYER",
                         "8",  "NOWHERE", "9",  "$ORTHOMODE", "70",   "1",        "9",  "$CECOLOR",
                         "62", "5",       "9",  "$ODD",       "1000", "x"}) +
      eof();
  // Importing goes first, while the variables still have their defaults. After the load it could
  // no longer be seen whether it had changed them.
  ASSERT_EQ(import(header), 0);
  EXPECT_EQ(data->getVars().getLtypeScale(), 1.0);
  ASSERT_EQ(load(header), 0);
  const CDataVariables& vars = data->getVars();
  EXPECT_EQ(vars.getAngFormat(), 2);
  EXPECT_EQ(vars.getLtypeScale(), 3.0);
  EXPECT_EQ(vars.getLimMin(), PNT_2D(0, 0));  // one real: skipped
  // The file gives the reals 1, 2, 3 and 4, and the first two are taken. Here a second group 10
  // does not replace the first, as it does in an entity.
  EXPECT_EQ(vars.getLimMax(), PNT_2D(1, 2));
  EXPECT_TRUE(vars.isOrtho());
  EXPECT_EQ(vars.getCurColor(), 5);
  // The file names a layer that does not exist; layer 0 becomes current, and the load goes on.
  EXPECT_EQ(vars.getCurLayer(), &data->getLayer0());
  for (const char* units : {"1", "4"}) {
    ASSERT_EQ(load(section("HEADER", {"9", "$AUNITS", "70", units}) + eof()), 0);
    // The 2 is left from the load above. Units 1 and 4 are passed over without a failure and
    // without changing it.
    EXPECT_EQ(data->getVars().getAngFormat(), 2);
  }
}

TEST_F(SemantorTest, EmptyHeaderSetsTheDefaultCurrentItems) {
  CLayer* walls = addLayer("WALLS", 1);
  data->getVars().setCurLayer(walls);
  // A HEADER section without variables still resets the current layer, linetype and style, so the
  // layer set just before is lost.
  ASSERT_EQ(load(section("HEADER", {}) + eof()), 0);
  EXPECT_EQ(data->getVars().getCurLayer(), &data->getLayer0());
  EXPECT_EQ(data->getVars().getCurLtype(), &data->getLtypeByLayer());
  EXPECT_EQ(data->getVars().getCurStyle(), data->getStyleTable().getStyleStandard());
  ASSERT_EQ(load(section("HEADER", {"9", "$CLAYER", "8", "walls"}) + eof()), 0);
  EXPECT_EQ(data->getVars().getCurLayer(), walls);
}

// What a bar in a layer name means depends on where it stands. "|WALL" has no reference name
// before the bar and becomes an ordinary layer, while "REF|WALL" creates the reference REF and
// puts WALL into its table.
TEST_F(SemantorTest, LayersMadeForEntities) {
  ASSERT_EQ(load(entities({"0", "POINT", "8", "NEW",      "10", "0", "20", "0",
                           "0", "POINT", "8", "|WALL",    "10", "0", "20", "0",
                           "0", "POINT", "8", "REF|WALL", "10", "0", "20", "0"})),
            0);
  std::vector<CEnt*> ents = entitiesOf(*data);
  ASSERT_EQ(ents.size(), 3u);
  CLayer* made = data->getLayerTable().get("NEW");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getColor(), 7);
  EXPECT_EQ(made->getLtype(), &data->getLtypeContinuous());
  EXPECT_EQ(ents[0]->getLayer(), made);
  EXPECT_EQ(ents[1]->getLayer(), data->getLayerTable().get("|WALL"));
  CBlockXRef* ref = data->getBlockXRefTable().get("REF");
  ASSERT_NE(ref, nullptr);
  // The reference is known only by name so far; a BLOCK record with its path would initialise it.
  EXPECT_FALSE(ref->initialized());
  CLayer* wall = ref->getLayer("WALL");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->getFullName(), "REF|WALL");
  EXPECT_NE(wall->getFlags() & 16, 0);
  EXPECT_EQ(ents[2]->getLayer(), wall);  // found in the reference's own table
}

// The tables come before the blocks, so A|DOT creates the reference A, and the BLOCK record later
// adds its path and base point to that same object. A second record with the same path is
// accepted.
TEST_F(SemantorTest, DependentItemsAndTheirReference) {
  const std::string text =
      tables(table("LTYPE",
                   {"0", "LTYPE", "2", "A|DOT", "70", "16", "72", "65", "73", "1", "49", "0"}) +
             table("LAYER", {"0", "LAYER", "2", "A|B", "70", "16", "62", "4", "6", "A|DOT"})) +
      section("BLOCKS", {"0",     "BLOCK", "2",  "A",  "70", "4", "1",     "a.dxf",  "10",
                         "1",     "20",    "2",  "30", "3",  "0", "POINT", "5",      "B0",
                         "8",     "0",     "10", "0",  "20", "0", "0",     "ENDBLK", "0",
                         "BLOCK", "2",     "A",  "70", "4",  "1", "a.dxf", "0",      "ENDBLK"}) +
      entities({"0", "LINE", "8", "A|B", "6", "A|DOT", "10", "0", "20", "0", "11", "1", "21", "1"});
  ASSERT_EQ(load(text), 0);
  CBlockXRef* a = data->getBlockXRefTable().get("A");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->initialized());
  EXPECT_EQ(a->getPath(), "a.dxf");
  // The second record has no base point, yet the one from the first is kept.
  EXPECT_EQ(a->getPnt(), PNT_3D(1, 2, 3));
  // What a file defines inside an external reference is thrown away; the reference stays empty.
  EXPECT_EQ(a->size(), 0);
  EXPECT_TRUE(handleFree(0xB0));  // the definition's entity was given back
  CLayer* b = a->getLayer("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getColor(), 4);
  EXPECT_EQ(b->getLtype(), a->getLtype("DOT"));
  std::vector<CEnt*> ents = entitiesOf(*data);
  ASSERT_EQ(ents.size(), 1u);
  EXPECT_EQ(ents[0]->getLayer(), b);
  EXPECT_EQ(ents[0]->getLtype(), a->getLtype("DOT"));

  // A is already a reference, so a plain block of that name fails. The two loads below try the
  // opposite: BLK is a plain block, and neither a dependent layer nor a reference may use its
  // name.
  EXPECT_EQ(load(section("BLOCKS", {"0", "BLOCK", "2", "A", "70", "0", "0", "ENDBLK"}) + eof()),
            11);
  addBlock("BLK");
  EXPECT_EQ(load(tables(table("LAYER", {"0", "LAYER", "2", "BLK|X", "70", "16"})) + eof()),
            DXFFailure::kSemantorFailure);
  EXPECT_EQ(
      load(section("BLOCKS", {"0", "BLOCK", "2", "blk", "70", "4", "1", "x.dxf", "0", "ENDBLK"}) +
           eof()),
      11);
}

// Importing the same text twice works because each point gets a new handle. Loading keeps 2A,
// which works once and fails the second time because the handle is then taken.
TEST_F(SemantorTest, HandlesKeptOnLoadAndFreshOnImport) {
  const std::string text = entities({"0", "POINT", "5", "2A", "8", "0", "10", "0", "20", "0"});
  ASSERT_EQ(import(text), 0);
  ASSERT_EQ(import(text), 0);
  std::vector<CEnt*> ents = entitiesOf(*data);
  ASSERT_EQ(ents.size(), 2u);
  EXPECT_NE(ents[0]->getHandle(), 0x2A);
  EXPECT_NE(ents[0]->getHandle(), ents[1]->getHandle());
  ASSERT_EQ(load(text), 0);
  // New entities go to the end of the table, so the last one is the loaded point.
  EXPECT_EQ(entitiesOf(*data).back()->getHandle(), 0x2A);
  EXPECT_EQ(load(text), DXFFailure::kHandleAlreadyUsed);
}

TEST_F(SemantorTest, LoadRedefinesABlockAndImportLeavesIt) {
  CBlock* mark = addBlock("MARK");
  const std::string text =
      section("BLOCKS", {"0",  "BLOCK", "8",  "X", "2",  "mark",   "3", "other", "70", "2",
                         "10", "5",     "20", "5", "0",  "CIRCLE", "5", "C0",    "8",  "0",
                         "10", "5",     "20", "5", "40", "1",      "0", "ENDBLK"}) +
      eof();
  // The import finds MARK in spite of the lower case and keeps the drawing's line in it.
  ASSERT_EQ(import(text), 0);
  EXPECT_EQ(data->getBlockTable().size(), 1);
  ASSERT_EQ(mark->size(), 1);
  EXPECT_EQ((*mark)[0]->getType(), 2);
  EXPECT_EQ(data->getLayerTable().get("X"), nullptr);  // group 8 of a BLOCK is ignored

  ASSERT_EQ(load(text), 0);
  EXPECT_EQ(data->getBlockTable().size(), 1);
  // The load fills the existing block anew and does not replace the object: the old pointer is
  // still good, so inserts that refer to the block show the new contents.
  ASSERT_EQ(mark->size(), 1);
  EXPECT_EQ((*mark)[0]->getType(), 3);
  EXPECT_EQ(mark->getPnt(), PNT_3D(5, 5, 0));
  // Entities of a block are stored relative to its base point: the centre (5, 5) less the base (5,
  // 5) gives the origin.
  EXPECT_EQ(static_cast<const CEntCircle*>((*mark)[0])->getCircle(), CIRCLE_3D(0, 0, 0, 1));
  EXPECT_FALSE(handleFree(0xC0));
}

TEST_F(SemantorTest, ImportGivesTheFileItsOwnAnonymousBlocks) {
  CBlock* own = addBlock("*U1");
  MemoryFile file(section("BLOCKS", {"0", "BLOCK", "2", "*U1", "70", "1", "0", "CIRCLE", "8", "0",
                                     "10", "0", "20", "0", "40", "1", "0", "ENDBLK"}) +
                  eof());
  // The semantor is made here, not through importDXF, because the test has to question it after
  // the reading.
  CFileDXFIImportDataSemantor semantor(*data);
  CFileDXFIParser(file, semantor, data->getEntFactory()).load();
  ASSERT_EQ(own->size(), 1);
  EXPECT_EQ((*own)[0]->getType(), 2);
  // The name *U1 is taken by the drawing, so the block of the file gets the next free number.
  CBlock* fileOwn = data->getBlockTable().get("*U2");
  ASSERT_NE(fileOwn, nullptr);
  ASSERT_EQ(fileOwn->size(), 1);
  EXPECT_EQ((*fileOwn)[0]->getType(), 3);
  // The semantor remembers which block a name in the file stands for, so an insert of *U1 in the
  // file reaches *U2 and not the drawing's own block.
  EXPECT_EQ(semantor.getBlock("*u1"), fileOwn);

  addBlock("*PAT1");
  // The drawing has a *PAT1, but the file has not defined one. Returning the drawing's block would
  // mix up two unrelated patterns.
  EXPECT_EQ(semantor.getBlock("*PAT1"), nullptr);  // an insert makes it in haste
  CBlock* hurried = semantor.createBlockHurried("*PAT1", 1);
  EXPECT_EQ(hurried->getName(), "*PAT2");
  EXPECT_EQ(semantor.getBlock("*PAT1"), hurried);
}

TEST_F(SemantorTest, ARedefinitionThatInsertsItselfIsASemantorError) {
  CBlock* mark = addBlock("MARK");
  CFileDXFILoadDataSemantor semantor(*data);
  // The insert refers to MARK and is about to become part of MARK, which would make the block
  // contain itself.
  vlax::mylist<CEnt*> list{data->getEntFactory().createEntInsert(
      data->getHandleGestor(), &data->getLayer0(), &data->getLtypeContinuous(), 256, mark,
      PNT_3D(0, 0, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0)};
  EXPECT_THROW(semantor.createBlock("MARK", PNT_3D(0, 0, 0), 0, list),
               IFileDXFISemantor::SemantorError);
  ASSERT_EQ(list.size(), 1u);  // still the caller's
  EXPECT_EQ(mark->size(), 1);
  // Since the call failed, the list still owns the insert. Its handle has to be given back before
  // the object is deleted.
  data->getEntFactory().unbookHandle(data->getHandleGestor(), list.front());
  delete list.front();
}

// An empty *PAPER_SPACE is dropped, but an ordinary block is created even when empty. In BAD the
// second point lacks its layer, so the load fails in the middle of the block: its first point is
// released together with handle D0, while the blocks completed before it remain.
TEST_F(SemantorTest, AFailingBlockGivesBackItsEntitiesAndKeepsTheEarlierBlocks) {
  const std::string text = section("BLOCKS", {"0",  "BLOCK",
                                              "2",  "*Model_Space",
                                              "0",  "POINT",
                                              "8",  "0",
                                              "10", "0",
                                              "20", "0",
                                              "0",  "ENDBLK",
                                              "0",  "BLOCK",
                                              "2",  "*PAPER_SPACE",
                                              "0",  "ENDBLK",
                                              "0",  "BLOCK",
                                              "2",  "GOOD",
                                              "0",  "ENDBLK",
                                              "0",  "BLOCK",
                                              "2",  "BAD",
                                              "0",  "POINT",
                                              "5",  "D0",
                                              "8",  "0",
                                              "10", "0",
                                              "20", "0",
                                              "0",  "POINT",
                                              "10", "0",
                                              "20", "0",
                                              "0",  "ENDBLK"}) +
                           eof();
  EXPECT_EQ(load(text), DXFFailure::kBadFileFormat);
  EXPECT_NE(data->getBlockTable().get("*MODEL_SPACE"), nullptr);  // it holds an entity
  EXPECT_EQ(data->getBlockTable().get("*PAPER_SPACE"), nullptr);
  EXPECT_NE(data->getBlockTable().get("GOOD"), nullptr);
  EXPECT_EQ(data->getBlockTable().get("BAD"), nullptr);
  EXPECT_TRUE(handleFree(0xD0));
}

// Counts what the reader tells it; optionally fails at the end, or in a
// nested reading.
class CountingSemantor : public IFileDXFIDataSemantor {
 public:
  explicit CountingSemantor(CData& data) : IFileDXFIDataSemantor(data) {}

  void unrecovableError() override { ++failures; }
  void transition() override {
    // Counted before the throw, so a failing transition shows up in both counters.
    ++transitions;
    if (failInTransition) throw SemantorError();
  }
  bool shouldReadHeaders() override { return true; }
  bool shouldRespectHandles() override { return true; }
  void createLayer0(CLtype*, short, long) override {}
  void createStyleStandard(const ICADFont*, double, double, double, double, long) override {}
  // Leaves the list as it is, since these tests look only at calls and failures.
  void createBlock(const String&, const PNT_3D&, long, vlax::mylist<CEnt*>&) override {}
  // Plays a semantor that reads another file for the reference and fails there. The exception
  // already carries the name and code of the inner file.
  void createBlockXRef(const String&, const String&, const PNT_3D&, long) override {
    throw CFileDXFIParser::FileDXFException("inner.dxf", DXFFailure::kFileNotFound, 0, 0, 0);
  }

  int transitions = 0;
  int failures = 0;
  bool failInTransition = false;
};

// Transition is called once after a complete reading and not at all when the reading breaks off.
// Any failure leads to one call of unrecovableError(), including one raised by the transition
// itself.
TEST_F(SemantorTest, TheReaderCallsTransitionOrRecoveryOnce) {
  struct Case {
    std::string text;
    bool failInTransition;
    long code;
    // Compared only when an exception arrives, so the empty name of the good case is never used.
    const char* name;
    int transitions;
    int failures;
  };
  // In the last row the flags 36 are 32 + 4, and the 4 makes the block an external reference. Its
  // failure has to come through with the inner name and code, not renamed to the file being read.
  const std::vector<Case> cases = {
      {eof(), false, 0, "", 1, 0},
      {lines({"0", "SECTION"}), false, DXFFailure::kEndOfFile, "memory.dxf", 0, 1},
      {eof(), true, DXFFailure::kSemantorFailure, "memory.dxf", 1, 1},
      {section("BLOCKS", {"0", "BLOCK", "2", "X", "70", "36", "1", "x.dxf", "0", "ENDBLK"}) + eof(),
       false, DXFFailure::kFileNotFound, "inner.dxf", 0, 1},
  };
  for (const Case& c : cases) {
    // File and semantor are new for each case, so the counters start at zero. The drawing is
    // shared, which is harmless because this semantor creates nothing in it.
    MemoryFile file(c.text);
    CountingSemantor semantor(*data);
    semantor.failInTransition = c.failInTransition;
    long code = 0;
    try {
      CFileDXFIParser(file, semantor, data->getEntFactory()).load();
    } catch (CFileDXFIParser::FileDXFException& e) {
      code = e.getCode();
      EXPECT_EQ(e.getName(), c.name);
    }
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(semantor.transitions, c.transitions) << c.text;
    EXPECT_EQ(semantor.failures, c.failures) << c.text;
    // The file is closed once whether the reading succeeds, breaks off or fails in the transition.
    EXPECT_EQ(file.closes, 1) << c.text;
  }
}

}  // namespace
