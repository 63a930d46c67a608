// Tests of blocks, the block table and graph: boxes, cycles, order of walks.

#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/Text3D.h>

#include <memory>

#include "BlockFixtures.h"

namespace {

using BlockTest = DrawingTest;

RECT_3D box(double x1, double y1, double z1, double x2, double y2, double z2) {
  return RECT_3D(x1, y1, z1, x2, y2, z2);
}

// Adding subtracts the base point: (10, 10) to (20, 10) becomes (0, 0) to (10, 0) with base (10,
// 10).
TEST_F(BlockTest, AddMovesEntityIntoBlockCoordinatesAndGrowsBox) {
  std::unique_ptr<CBlock> b(block("B", PNT_3D(10, 10, 0)));
  CEntLine* l = line(10, 10, 20, 10);
  b->add(l);
  EXPECT_EQ(l->getLine(), LINE_3D(0, 0, 0, 10, 0, 0));
  EXPECT_EQ(b->getBdry(), box(0, 0, 0, 10, 0, 0));
  EXPECT_EQ(b->size(), 1);
  EXPECT_EQ((*b)[0], l);
}

// The attribute definition at (50, 50) sets flag 2 at once, but the box stays at the line's extent
// until calcBdry takes it in.
TEST_F(BlockTest, AttdefSetsFlagTwoOutsideTheBoxUntilCalcBdry) {
  std::unique_ptr<CBlock> b(block("B"));
  b->add(line(0, 0, 1, 1));
  TEXT_3D tag("TAG", data->getStyleTable().getStyleStandard(), 2, 0, 1, 0, 50, 50, 0, 0);
  CEntAttdef* attdef =
      factory().createEntAttdef(handles(), layer0(), continuous(), 256, tag, "v", "p", 0, 0);
  b->add(attdef);
  EXPECT_EQ(b->getFlags() & 2, 2);
  EXPECT_EQ(b->getBdry(), box(0, 0, 0, 1, 1, 0));
  b->calcBdry();
  RECT_3D expected = box(0, 0, 0, 1, 1, 0);
  expected.updateRegion(attdef->getBdry());
  EXPECT_EQ(b->getBdry(), expected);

  EXPECT_EQ(*CBlock::CAttdefIterator(*b), attdef);
  CBlock::CAttdefIterator it(*b);
  EXPECT_EQ(*it++, attdef);
  EXPECT_EQ(*it, nullptr);
  // Stepping on from the end stays at the end and still reads null.
  EXPECT_EQ(*++it, nullptr);

  // redefine keeps the entities out of the block: they are the caller's.
  CEnt* first = (*b)[0];
  // Flag 2 is passed in but expected to be gone afterwards: it follows the attribute definitions,
  // and the emptied block has none.
  b->redefine(PNT_3D(1, 2, 3), 2 | 64);
  EXPECT_EQ(b->getFlags(), 64);
  EXPECT_EQ(b->size(), 0);
  EXPECT_FALSE(b->getBdry().validRegion());
  // The block no longer holds these two, so its own destruction would not free them.
  delete first;
  delete attdef;
}

// The first block has neither kind; the second shows the insert iterator passing over the line
// before it.
TEST_F(BlockTest, IteratorsOnABlockWithoutThemEndAtOnce) {
  std::unique_ptr<CBlock> b(block("B"));
  b->add(line(0, 0, 1, 1));
  EXPECT_EQ(*CBlock::CAttdefIterator(*b), nullptr);
  EXPECT_EQ(*CBlock::CInsertIterator(*b), nullptr);
  std::unique_ptr<CBlock> other(block("O"));
  CEntInsert* ins = insert(other.get());
  b->add(ins);
  CBlock::CInsertIterator it(*b);
  EXPECT_EQ(*it, ins);
  EXPECT_EQ(*++it, nullptr);
}

// The memento brings back base point, flags, box and entity list, though the block was redefined
// and filled anew in between.
TEST_F(BlockTest, MementoRestoresDefinitionAndComparesEqual) {
  std::unique_ptr<CBlock> b(block("B"));
  CEntLine* l = line(0, 0, 1, 1);
  b->add(l);
  std::unique_ptr<CBlockMemento> memento(b->createMemento());
  EXPECT_TRUE(*memento == *b);
  b->redefine(PNT_3D(5, 5, 5), 8);
  CEntLine* other = line(3, 3, 4, 4);
  b->add(other);
  EXPECT_TRUE(*memento != *b);
  b->setMemento(*memento);
  EXPECT_TRUE(*memento == *b);
  EXPECT_EQ(b->getPnt(), PNT_3D(0, 0, 0));
  EXPECT_EQ(b->getBdry(), box(0, 0, 0, 1, 1, 0));
  // Restoring put the first line back and left this one out, so the test deletes this one and not
  // l.
  delete other;
}

// Starts with bits 1 and 64 set, to show that both switching on and switching off leave them
// alone.
TEST_F(BlockTest, PrivateFlagTouchesOnlyItsBit) {
  std::unique_ptr<CBlock> b(data->getBlockFactory().create("B", 1 | 64));
  b->setPrivate(true);
  EXPECT_TRUE(b->isPrivate());
  EXPECT_EQ(b->getFlags(), 0x8000 | 1 | 64);
  b->setPrivate(false);
  EXPECT_EQ(b->getFlags(), 1 | 64);
}

// ---- Block table ----

TEST_F(BlockTest, TableBooksEntitiesOnAddAndReleasesThemOnRemove) {
  // The block is filled before it enters the table, so it is the table's add that counts the layer
  // uses and books handles 500 and 501.
  CBlock* b = block("B");
  b->add(line(0, 0, 1, 1, 500));
  b->add(line(0, 0, 2, 2, 501));
  blocks().add(b);
  EXPECT_EQ(layer0()->getEntities(), 2);
  // The lookup ignores case: the block was named with a capital.
  EXPECT_EQ(blocks().get("b"), b);
  EXPECT_THROW(handles().bookHandle(500), IHandleGestor::HandleAlreadyUsedException);

  blocks().remove(b);
  EXPECT_EQ(layer0()->getEntities(), 0);
  EXPECT_EQ(blocks().get("B"), nullptr);
  EXPECT_EQ(blocks().getBlockGraph().size(), 0);
  // Released, not booked: the numbers are free again.
  EXPECT_EQ(handles().bookHandle(500), 500);
  // Removing hands the block back, so the caller deletes it.
  delete b;
}

// OUTER inserts INNER, so INNER has to stay. Table, layer count and walk order are compared with
// their state before the call, because a removal that undid only part of its work would show in
// one of them.
TEST_F(BlockTest, RemovingAnInsertedBlockThrowsAndChangesNothing) {
  CBlock* inner = addBlock("INNER");
  CBlock* outer = addBlock("OUTER", {inner});
  const long uses = layer0()->getEntities();
  EXPECT_EQ(inner->getEntities(), 1);
  NameCollector before;
  blocks().getBlockGraph().visitUndep(before);

  EXPECT_THROW(blocks().remove(inner), CBlockGraph::CBrokenGraph);
  EXPECT_EQ(blocks().get("INNER"), inner);
  EXPECT_EQ(blocks().size(), 2);
  EXPECT_EQ(layer0()->getEntities(), uses);
  NameCollector after;
  blocks().getBlockGraph().visitUndep(after);
  EXPECT_EQ(after.names, before.names);

  // Once nobody inserts it, it goes.
  blocks().remove(outer);
  // Works only after OUTER has gone and taken its insert out of INNER's count.
  blocks().remove(inner);
  EXPECT_EQ(blocks().size(), 0);
  EXPECT_EQ(inner->getEntities(), 0);
  delete outer;
  delete inner;
}

// A block inserting itself is the shortest cycle. The refusal must leave no trace in table, graph
// or insert count, and the block stays with the test's unique_ptr.
TEST_F(BlockTest, AddRefusesABlockThatInsertsItself) {
  std::unique_ptr<CBlock> self(block("SELF"));
  self->add(insert(self.get()));
  EXPECT_THROW(blocks().add(self.get()), CBlockGraph::CCyclicGraph);
  EXPECT_EQ(blocks().size(), 0);
  EXPECT_EQ(blocks().getBlockGraph().size(), 0);
  EXPECT_EQ(self->getEntities(), 0);
}

// A already inserts B, so a B that inserts A would close the loop B, A, B.
TEST_F(BlockTest, RedefineRefusesACycleAndChangesNothing) {
  CBlock* b = addBlock("B");
  CBlock* a = addBlock("A", {b});
  vlax::mylist<CEnt*> cyclic{insert(a)};
  EXPECT_FALSE(blocks().canRedefine(b, cyclic));
  EXPECT_THROW(blocks().redefine(b, PNT_3D(0, 0, 0), 0, cyclic), CBlockGraph::CCyclicGraph);
  EXPECT_EQ(b->size(), 1);
  // The refused insert of A was not counted.
  EXPECT_EQ(a->getEntities(), 0);
  // The same refusal without a second block: B may not insert itself either.
  vlax::mylist<CEnt*> self{insert(b)};
  EXPECT_FALSE(blocks().canRedefine(b, self));
  // An empty list brings no edges and so cannot close a cycle.
  EXPECT_TRUE(blocks().canRedefine(b, {}));
  vlax::mylist<CEnt*> plain{line(0, 0, 1, 1)};
  EXPECT_TRUE(blocks().canRedefine(b, plain));
  // Neither the question nor the refused call took these entities over, so they are deleted here.
  for (CEnt* e : cyclic) delete e;
  for (CEnt* e : self) delete e;
  for (CEnt* e : plain) delete e;
}

TEST_F(BlockTest, RedefineTakesNewEntitiesAndUpdatesInsertingBlocks) {
  CBlock* inner = addBlock("INNER");
  CBlock* outer = addBlock("OUTER", {inner});
  CBlock* unrelated = addBlock("OTHER");
  CEnt* old = (*inner)[0];
  EXPECT_EQ(outer->getBdry(), box(0, 0, 0, 1, 1, 0));

  CEntLine* wide = line(100, 100, 150, 120);
  // The new base point is taken off the new line: (100, 100) to (150, 120) becomes (0, 0) to (50,
  // 20).
  blocks().redefine(inner, PNT_3D(100, 100, 0), 0, {wide});
  EXPECT_EQ(inner->size(), 1);
  EXPECT_EQ(wide->getLine(), LINE_3D(0, 0, 0, 50, 20, 0));
  EXPECT_EQ(inner->getBdry(), box(0, 0, 0, 50, 20, 0));
  // OUTER's own line reaches only (1, 1); the larger box can come only from its insert of INNER,
  // refreshed by the redefinition.
  EXPECT_EQ(outer->getBdry(), box(0, 0, 0, 50, 20, 0));
  EXPECT_EQ(unrelated->getBdry(), box(0, 0, 0, 1, 1, 0));
  // The old line left the tables and is the caller's.
  EXPECT_EQ(layer0()->getEntities(), 4);
  delete old;
}

TEST_F(BlockTest, RecalcBdryUpdatesNestedInserts) {
  CBlock* b = addBlock("B");
  CBlock* a = addBlock("A", {b});
  // Adds to the block directly, past the table, so A's box is brought up to date only by
  // recalcBdry.
  b->add(line(0, 0, -7, 9));
  blocks().recalcBdry();
  // The line to (-7, 9) joins the unit box: x from -7 to 1, y from 0 to 9.
  EXPECT_EQ(a->getBdry(), box(-7, 0, 0, 1, 9, 0));
}

// A line in B (base (10, 10)), B inserted in A (base (100, 0)) at
// (110, 10) and scaled by 2, A inserted in the drawing at (0, 0).
TEST_F(BlockTest, NestedInsertsPlaceBlocksThroughTheirBasePoints) {
  CBlock* b = block("B", PNT_3D(10, 10, 0));
  // Becomes (0, 0) to (5, 2) in B's coordinates.
  b->add(line(10, 10, 15, 12));
  blocks().add(b);
  CBlock* a = block("A", PNT_3D(100, 0, 0));
  CEntInsert* ofB = factory().createEntInsert(handles(), layer0(), continuous(), 256, b,
                                              PNT_3D(110, 10, 0), 2, 2, 1, 0, 1, 1, 0, 0, 0);
  a->add(ofB);
  blocks().add(a);
  // A's base point is taken off the insertion point: (110, 10) less (100, 0) is (10, 10).
  EXPECT_EQ(ofB->getPnt(), PNT_3D(10, 10, 0));
  // B's box doubled is (0, 0) to (10, 4); moved to (10, 10) it ends at (20, 14).
  EXPECT_EQ(a->getBdry(), RECT_3D(10, 10, 0, 20, 14, 0));
  EXPECT_EQ(b->getEntities(), 1);

  // Inserting at (-10, -10) brings A's box back to the origin, giving (0, 0) to (10, 4) in the
  // drawing.
  CEntInsert* ofA = insert(a, PNT_3D(-10, -10, 0));
  data->getEntTable().add(ofA);
  EXPECT_EQ(data->getEntTable().getBdry(), RECT_3D(0, 0, 0, 10, 4, 0));
  EXPECT_EQ(a->getEntities(), 1);
  EXPECT_THROW(blocks().remove(b), CBlockGraph::CBrokenGraph);
}

// C is inserted by both B and A, and B by A, so only the order A, B, C is possible. The test
// deletes nothing itself: clearAll frees the blocks.
TEST_F(BlockTest, ClearAllDeletesInsertingBlocksFirst) {
  CBlock* c = addBlock("C");
  CBlock* b = addBlock("B", {c});
  addBlock("A", {b, c});
  // Deleting B or C before the blocks inserting them would let the inserts'
  // unregistration touch freed blocks (AddressSanitizer would tell).
  blocks().clearAll();
  EXPECT_EQ(blocks().size(), 0);
  EXPECT_EQ(blocks().getBlockGraph().size(), 0);
  EXPECT_EQ(layer0()->getEntities(), 0);
}

// ---- Graph ----

TEST_F(BlockTest, WalksHandBlocksInDependencyOrder) {
  addBlock("X");
  CBlock* c = addBlock("C");
  CBlock* b = addBlock("B", {c});
  addBlock("A", {b});
  addBlock("Y");
  NameCollector undep;
  blocks().getBlockGraph().visitUndep(undep);
  // Inserted blocks come before those inserting them: C, then B, then A. X and Y have no ties and
  // keep their places at the ends.
  EXPECT_EQ(undep.names, "XCBAY");
  NameCollector dep;
  blocks().getBlockGraph().visitDep(dep);
  // The exact reverse, with inserting blocks first.
  EXPECT_EQ(dep.names, "YABCX");
}

TEST_F(BlockTest, GraphKeepsOneEdgePerBlockAndNoneForReferences) {
  CBlock* b = addBlock("B");
  CBlockXRef* xref =
      data->getBlockFactory().createXRef(data->getLtypeContinuous(), data->getLtypeByLayer(),
                                         data->getLtypeByBlock(), data->getLayer0(), "REF");
  data->getBlockXRefTable().add(xref);
  CBlock* a = block("A");
  a->add(insert(b));
  a->add(insert(b));
  a->add(factory().createEntInsertXRef(handles(), layer0(), continuous(), 256, data->getDepend(),
                                       xref, PNT_3D(0, 0, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0));
  blocks().add(a);
  const CBlockGraph& graph = blocks().getBlockGraph();
  // Only A and B are nodes; the reference and its insert add nothing to the graph.
  ASSERT_EQ(graph.size(), 2);
  // A inserts B twice, yet one edge stands for both.
  ASSERT_EQ(graph[1]->getEdges().size(), 1u);
  EXPECT_EQ(graph[1]->getEdges()[0]->getBlock(), b);
  // The insert of the reference is counted on the reference itself instead.
  EXPECT_EQ(xref->getNeeded(), 1);
}

// The graph alone (the table never lets a cycle in).
class GraphTest : public DrawingTest {
 protected:
  // The graph refers to the blocks and the blocks were made from the drawing, so they go in that
  // order: graph, blocks, drawing.
  void TearDown() override {
    graph.clearAll();
    owned.clear();
    DrawingTest::TearDown();
  }
  CBlock* make(const char* name, std::vector<CBlock*> inserted = {}) {
    CBlock* b = block(name);
    for (CBlock* each : inserted) b->add(insert(each));
    owned.emplace_back(b);
    return b;
  }
  CBlockGraph graph{0};
  std::vector<std::unique_ptr<CBlock>> owned;
};

// The self-inserting block makes any full walk throw. Removal must still tell that B is in use by
// A, so it cannot rest on such a walk.
TEST_F(GraphTest, RemoveRefusesAnInsertedBlockEvenWithACycleElsewhere) {
  CBlock* loop = make("LOOP");
  loop->add(insert(loop));
  CBlock* b = make("B");
  CBlock* a = make("A", {b});
  graph.addBlock(*loop);
  graph.addBlock(*b);
  graph.addBlock(*a);
  NameCollector names;
  EXPECT_THROW(graph.visitUndep(names), CBlockGraph::CCyclicGraph);

  EXPECT_THROW(graph.removeBlock(*b), CBlockGraph::CBrokenGraph);
  ASSERT_EQ(graph.size(), 3);
  // B was added second but is expected last here, so a node's index is not fixed for good.
  EXPECT_EQ(graph[2]->getBlock(), b);
  // With A gone nothing inserts B, and it can be removed although the loop is still there.
  graph.removeBlock(*a);
  EXPECT_EQ(graph.size(), 2);
  graph.removeBlock(*b);
  EXPECT_EQ(graph.size(), 1);
}

// Node 0 is B and node 1 is A, which inserts B. Pointing B at A would close a cycle; the question
// and the refused call must both leave B's edges empty.
TEST_F(GraphTest, SubstitutionChecksCycles) {
  CBlock* b = make("B");
  CBlock* a = make("A", {b});
  graph.addBlock(*b);
  graph.addBlock(*a);
  std::list<CBlock*> onA{a};
  EXPECT_FALSE(graph.canSubstitute(*b, onA));
  EXPECT_TRUE(graph[0]->getEdges().empty());
  EXPECT_THROW(graph.substitute(*b, onA), CBlockGraph::CCyclicGraph);
  EXPECT_TRUE(graph[0]->getEdges().empty());
  std::list<CBlock*> none;
  EXPECT_TRUE(graph.canSubstitute(*b, none));
  // Takes away A's edge to B, so the edge from B to A set below no longer closes a cycle.
  graph.substitute(*a, none);
  EXPECT_TRUE(graph[1]->getEdges().empty());
  graph.doSubstitute(*b, onA);
  EXPECT_EQ(graph[0]->getEdges().size(), 1u);
}

// A walk that called itself once for each level would need 200000 nested calls here and could
// exhaust the stack.
TEST_F(GraphTest, DeepNestingWalksWithoutRecursion) {
  constexpr int kDepth = 200000;
  std::vector<CBlock*> chain;
  chain.reserve(kDepth);
  for (int i = 0; i < kDepth; ++i) {
    // All the blocks share one name, so the graph has to tell them apart by the block, not by its
    // name.
    chain.push_back(make("N"));
    graph.addBlock(*chain.back());
  }
  // Each block inserts the next one: the first walk goes down the whole chain.
  for (int i = 0; i + 1 < kDepth; ++i) {
    std::list<CBlock*> next{chain[static_cast<std::size_t>(i + 1)]};
    // Sets the edges directly; the blocks themselves hold no inserts.
    graph.doSubstitute(*chain[static_cast<std::size_t>(i)], next);
  }
  struct Counter : IBlockOperation {
    void doOperation(CBlock& b) override {
      if (first == nullptr) first = &b;
      ++count;
    }
    CBlock* first = nullptr;
    int count = 0;
  } counter;
  graph.visitUndep(counter);
  EXPECT_EQ(counter.count, kDepth);
  // The end of the chain inserts nothing and everything else depends on it, so it must be handed
  // out first.
  EXPECT_EQ(counter.first, chain.back());
}

}  // namespace
