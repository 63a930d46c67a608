/*
 * Gives every test a new drawing and builds blocks and entities through that drawing's own
 * factories, tables and handle manager. SetUp makes the drawing and TearDown deletes it, so the
 * helpers work only between the two. The line, insert and attribute helpers just make an entity,
 * and block makes an empty block; addBlock goes further and enters a filled block in the table.
 * NameCollector is handed to the graph walks to make their order comparable as a string.
 */
#pragma once
// A drawing to put blocks, inserts and references in, with short helpers.

#include <gtest/gtest.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockTable.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/Core.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Text3D.h>

#include <string>
#include <vector>

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { data = CDataFactory().createData(); }
  // The drawing goes first, while the core is still up.
  void TearDown() override {
    deleteData(data);
    shutdownCore();
  }

  IHandleGestor& handles() { return data->getHandleGestor(); }
  CEntFactory& factory() { return data->getEntFactory(); }
  CBlockTable& blocks() { return data->getBlockTable(); }
  CLayer* layer0() { return &data->getLayer0(); }
  CLtype* continuous() { return &data->getLtypeContinuous(); }

  CEntLine* line(double x1, double y1, double x2, double y2, int32_t handle = 0) {
    return factory().createEntLine(handles(), layer0(), continuous(), 256,
                                   LINE_3D(x1, y1, 0, x2, y2, 0), handle);
  }
  CBlock* block(const char* name, const PNT_3D& base = PNT_3D(0, 0, 0)) {
    return data->getBlockFactory().create(name, base, 0);
  }
  CEntInsert* insert(CBlock* inserted, const PNT_3D& at = PNT_3D(0, 0, 0)) {
    return factory().createEntInsert(handles(), layer0(), continuous(), 256, inserted, at, 1, 1, 1,
                                     0, 1, 1, 0, 0, 0);
  }
  CEntAttrib* attribute(const char* value, const char* tag, int32_t handle = 0) {
    TEXT_3D text(value, data->getStyleTable().getStyleStandard(), 2, 0, 1, 0, 0, 0, 0, 0);
    return factory().createEntAttrib(handles(), layer0(), continuous(), 256, text, tag, 0, handle);
  }
  // A block holding one insert of each of `inserted`, added to the table.
  CBlock* addBlock(const char* name, std::vector<CBlock*> inserted = {}) {
    CBlock* made = block(name);
    // Gives each block the box (0, 0) to (1, 1) and one use of layer 0; each insert adds another
    // use, which the tests count on.
    made->add(line(0, 0, 1, 1));
    for (CBlock* each : inserted) made->add(insert(each));
    blocks().add(made);
    return made;
  }

  CData* data = nullptr;
};

// Records the names of the blocks a walk hands out.
class NameCollector : public IBlockOperation {
 public:
  // Joins names without a separator, so one-letter names give the clearest order.
  void doOperation(CBlock& block) override { names += std::string(block.getName().c_str()); }
  std::string names;
};
