// Tests of layers and the layer table: counts, flags, memento, layer "0".

#include <gtest/gtest.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CLtype.h>

#include <memory>
#include <string>

#include "DrawingFixtures.h"

namespace {

// Checks layers and their table, above all the count of layers that each linetype keeps. Creating
// a layer leaves that count alone; listing it in the table adds one, and removing or clearing
// takes it away again. Changing the linetype of a listed layer, or restoring it from a memento,
// moves the count from one linetype to the other. The fixture supplies two linetypes so that both
// ends of such a move can be watched, and the built-in layer "0" stays outside the list.
struct LayerTableTest : ::testing::Test {
  BuiltIns b;
  CLtypeFactory ltypes;
  CLayerFactory layers;
  std::unique_ptr<CLtype> l{ltypes.create(24)};
  std::unique_ptr<CLtype> m{ltypes.create(30)};
  // Declared last, so it is destroyed first, while the linetypes that its layers point to still
  // exist.
  CLayerTable table{b.layer0};
};

TEST_F(LayerTableTest, AddRemoveAndLtypeChangesKeepLayerCounts) {
  CLayer* layer = layers.create("WALL", l.get(), 3, 0);
  EXPECT_EQ(l->getLayers(), 0);
  table.add(layer);
  EXPECT_EQ(l->getLayers(), 1);
  // A second add of the same pointer must neither list nor count it twice.
  table.add(layer);
  EXPECT_EQ(l->getLayers(), 1);
  EXPECT_EQ(table.size(), 1);

  layer->setLtype(m.get());
  EXPECT_EQ(l->getLayers(), 0);
  EXPECT_EQ(m->getLayers(), 1);
  table.remove(layer);
  EXPECT_EQ(m->getLayers(), 0);
  // The layer is no longer listed, so another removal must not push the count to -1.
  table.remove(layer);
  EXPECT_EQ(m->getLayers(), 0);
  table.remove(nullptr);
  table.remove(&b.layer0);
  EXPECT_EQ(table.size(), 0);
  // Removal hands the layer back, so the caller deletes it.
  delete layer;
}

// A listed layer named "0" takes a place in the list, but a look-up by that name still gives the
// built-in one. The built-in layer has no index, which is why position 1 is the second layer
// added.
TEST_F(LayerTableTest, GetAnswersLayerZeroExactly) {
  CLayer* listedZero = layers.create("0", l.get(), 1, 0);
  CLayer* upper = layers.create("LAYER1", l.get(), 1, 0);
  table.add(listedZero);
  table.add(upper);
  EXPECT_EQ(table.get("0"), &b.layer0);
  EXPECT_EQ(table.get("layer1"), upper);
  EXPECT_EQ(table.get("LAYER2"), nullptr);
  EXPECT_EQ(table.getLayer0(), &b.layer0);
  EXPECT_EQ(table[1], upper);
  EXPECT_EQ(table.size(), 2);
}

// Two linetypes are used, so clearing must take each layer off the linetype it refers to: 2 and 1
// both fall to 0.
TEST_F(LayerTableTest, ClearAllUncountsEachLayer) {
  table.add(layers.create("A", l.get(), 1, 0));
  table.add(layers.create("B", l.get(), 1, 0));
  table.add(layers.create("C", m.get(), 1, 0));
  EXPECT_EQ(l->getLayers(), 2);
  table.clearAll();
  EXPECT_EQ(table.size(), 0);
  EXPECT_EQ(l->getLayers(), 0);
  EXPECT_EQ(m->getLayers(), 0);
}

// Thawed is not the opposite of frozen: bit 1 makes a layer frozen, while bit 128 alone makes it
// neither. With 129 both bits are set and frozen holds.
TEST(Layer, FrozenAndThawedFlags) {
  const CLayerFactory layers;
  struct Case {
    long flags;
    bool frozen;
    bool thawed;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{128, false, false},
                        Case{129, true, false}, Case{4, false, true}}) {
    std::unique_ptr<CLayer> layer(layers.create("L", nullptr, 1, c.flags));
    EXPECT_EQ(layer->isFrozen(), c.frozen) << c.flags;
    EXPECT_EQ(layer->thawed(), c.thawed) << c.flags;
  }
  std::unique_ptr<CLayer> layer(layers.create("L", nullptr, 1, 1));
  layer->setPrivate(true);
  // The private mark is bit 32768, added to the 1 already there; clearing it must leave that 1
  // alone.
  EXPECT_EQ(layer->getFlags(), 32769);
  layer->setPrivate(false);
  EXPECT_EQ(layer->getFlags(), 1);
}

TEST_F(LayerTableTest, CopyAssignAndCompare) {
  std::unique_ptr<CLayer> a(layers.create("A", l.get(), 5, 1));
  a->addEntity();
  std::unique_ptr<CLayer> copy(layers.create(*a));
  // A copy starts without entities and is not counted by its linetype, unlike the assignment
  // below, which takes the entity count over.
  EXPECT_EQ(copy->getEntities(), 0);
  EXPECT_EQ(copy->getLtype(), l.get());
  EXPECT_EQ(l->getLayers(), 0);
  EXPECT_TRUE(*copy == *a);
  copy->setColor(6);
  EXPECT_TRUE(*copy != *a);

  std::unique_ptr<CLayer> c(layers.create("a", m.get(), 5, 1));
  m->addLayer();  // as if c were listed
  EXPECT_TRUE(*c != *a);
  *c = *a;
  // Assignment moves the linetype count as setLtype does: m goes from 1 to 0 and l from 0 to 1.
  EXPECT_EQ(m->getLayers(), 0);
  EXPECT_EQ(l->getLayers(), 1);
  EXPECT_EQ(c->getEntities(), 1);
  EXPECT_TRUE(*c == *a);
}

TEST_F(LayerTableTest, MementoMovesLayerCountBack) {
  CLayer* layer = layers.create("WALL", l.get(), 3, 0);
  table.add(layer);
  std::unique_ptr<CLayerMemento> memento(layer->createMemento());
  EXPECT_TRUE(*memento == *layer);
  layer->setLtype(m.get());
  layer->setName("wall");
  layer->setColor(4);
  layer->setFlags(1);
  EXPECT_TRUE(*memento != *layer);
  // The restore must go through the counts too, or m would keep a layer that no longer uses it.
  layer->setMemento(*memento);
  EXPECT_TRUE(*memento == *layer);
  EXPECT_EQ(l->getLayers(), 1);
  EXPECT_EQ(m->getLayers(), 0);
  EXPECT_EQ(layer->getColor(), 3);
  EXPECT_EQ(table.get("WALL"), layer);
}

// Records which visit overload accept() picks, and so the kind that a layer reports for itself.
struct KindRecorder : ILayerVisitor {
  std::string seen;
  void visit(CLayerXRef&) override { seen += "xref "; }
  void visit(CLayer0&) override { seen += "zero "; }
  void visit(CLayer&) override { seen += "layer "; }
};

TEST_F(LayerTableTest, LayerZeroIsBuiltIn) {
  EXPECT_STREQ(b.layer0.getName().c_str(), "0");
  EXPECT_TRUE(b.layer0.is0());
  EXPECT_FALSE(b.layer0.isXRef());
  EXPECT_EQ(b.layer0.getColor(), 7);
  EXPECT_EQ(b.layer0.getLtype(), &b.continuous);
  std::unique_ptr<CLayer> plain(layers.create("P", l.get(), 1, 0));
  EXPECT_FALSE(plain->is0());
  KindRecorder recorder;
  b.layer0.accept(recorder);
  plain->accept(recorder);
  EXPECT_EQ(recorder.seen, "zero layer ");
}

}  // namespace
