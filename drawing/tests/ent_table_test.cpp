// Tests of the entity table: box, selection, lookup by handle, clearing.

#include <vlaxcore/CEntPolyline.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BlockFixtures.h"

namespace {

class EntTableTest : public DrawingTest {
 protected:
  CEntTable& table() { return data->getEntTable(); }
  // The frozen layer is made on the first call and returned again afterwards, so a test can call
  // this repeatedly without adding a second FROZEN layer. The last argument to create is the flags
  // value, and 1 keeps the layer's entities out of the box.
  CLayer* frozen() {
    if (frozen_ == nullptr) {
      frozen_ = data->getLayerFactory().create("FROZEN", continuous(), 1, 1);
      data->getLayerTable().add(frozen_);
    }
    return frozen_;
  }
  CLayer* frozen_ = nullptr;
};

TEST_F(EntTableTest, BoundaryGrowsOnAddAndIsRebuiltAfterRemove) {
  EXPECT_FALSE(table().getBdry().validRegion());
  CEntLine* first = line(0, 0, 10, 5);
  table().add(first);
  EXPECT_EQ(table().getBdry(), RECT_3D(0, 0, 0, 10, 5, 0));
  // This line lies far outside the first one, so the box would visibly change if an entity on a
  // frozen layer were counted.
  CEntLine* hidden = line(-100, -100, -90, -90);
  hidden->setLayer(frozen());
  table().add(hidden);
  EXPECT_EQ(table().getBdry(), RECT_3D(0, 0, 0, 10, 5, 0));
  frozen()->setFlags(0);
  // The box is cached, so after a change of layer flags it is dropped by hand to make the next
  // getBdry measure again.
  table().invalidateBdry();
  EXPECT_EQ(table().getBdry(), RECT_3D(-100, -100, 0, 10, 5, 0));
  // Growing a box is simple, but a removal can shrink it, so the remaining entities must be
  // measured again. The removed entity belongs to the caller, who deletes it.
  table().remove(hidden);
  EXPECT_EQ(table().getBdry(), RECT_3D(0, 0, 0, 10, 5, 0));
  delete hidden;
}

TEST_F(EntTableTest, ManyAddsAndRemovesKeepTheTableConsistent) {
  // Removals in a scattered order, adds of entities already in, removes and
  // selections of entities that are not.
  std::vector<CEntLine*> lines;
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(line(i, 0, i, 1));
    table().add(lines.back());
  }
  std::vector<CEntLine*> kept;
  std::vector<CEntLine*> out;
  for (int i = 0; i < 3000; ++i) {
    // 1237 has no common factor with 3000, so the index visits each line once in a scattered
    // order: i = 3 gives 3711 % 3000 = 711. Both 1237 - 1 and 3000 are multiples of 3, so the 1000
    // lines removed are those whose index divides by 3.
    CEntLine* l = lines[static_cast<std::size_t>(i * 1237 % 3000)];
    if (i % 3 == 0) {
      table().remove(l);
      out.push_back(l);
    }
  }
  for (CEntLine* l : lines) {
    table().add(l);  // back at the end, or left alone when still in
    if (std::find(out.begin(), out.end(), l) == out.end()) kept.push_back(l);
  }
  ASSERT_EQ(table().getEntityTbl().size(), 3000u);
  for (CEntLine* l : out) {
    table().remove(l);
    // The second removal finds nothing and must change nothing. Afterwards the table holds the
    // 2000 kept lines in their original order.
    table().remove(l);
  }
  const auto& list = table().getEntityTbl();
  ASSERT_EQ(list.size(), kept.size());
  EXPECT_TRUE(std::equal(list.begin(), list.end(), kept.begin()));
  for (CEntLine* l : out) {
    // Selecting an entity that is not in the table must be ignored, or the selection would keep a
    // pointer to the line deleted below.
    table().select(l);
    EXPECT_FALSE(l->isSelected());
    delete l;
  }
  for (CEntLine* l : kept) {
    table().select(l);
    EXPECT_TRUE(l->isSelected());
  }
}

TEST_F(EntTableTest, SelectionKeepsOneEntryPerEntity) {
  CEntLine* a = line(0, 0, 1, 1);
  CEntLine* b = line(0, 0, 2, 2);
  table().add(a);
  table().add(b);
  table().select(a);
  table().select(a);
  table().select(b, true);
  EXPECT_EQ(table().getSelectedEntityTbl().size(), 2u);
  table().unselect(a);
  table().unselect(a);
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(table().getSelectedEntityTbl().front(), b);
  // Removal also takes the entity out of the selection, so no pointer to b is left there when it
  // is deleted.
  table().remove(b);
  EXPECT_FALSE(b->isSelected());
  EXPECT_TRUE(table().getSelectedEntityTbl().empty());
  delete b;
  table().select(a);
  table().unselectAll();
  EXPECT_FALSE(a->isSelected());
}

TEST_F(EntTableTest, GetFindsTheFirstEntityWithTheHandle) {
  CEntLine* first = line(0, 0, 1, 1, 700);
  table().add(first);
  // Registration renumbers an entity whose handle is already reserved.
  CEntLine* second = line(0, 0, 1, 1);
  table().add(second);
  EXPECT_EQ(table().get(700), first);
  EXPECT_EQ(table().get(second->getHandle()), second);
  EXPECT_EQ(table().get(12345), nullptr);
}

TEST_F(EntTableTest, IteratorRemoveEmptiesSelectionOrTable) {
  std::vector<CEnt*> made;
  for (int i = 0; i < 4; ++i) {
    made.push_back(line(0, 0, i, i));
    table().add(made.back());
    table().select(made.back());
  }
  // An iterator made with false walks the selection, and its remove only unselects: all four
  // entities stay in the table. Made with true it walks the table, and remove takes the entity out
  // without deleting it.
  CEntTable::CEntIterator selection(table(), false);
  EXPECT_EQ(selection.get_no_entities(), 4);
  while (!selection.isLast()) selection.remove();
  EXPECT_TRUE(table().getSelectedEntityTbl().empty());
  EXPECT_EQ(table().getEntityTbl().size(), 4u);

  CEntTable::CEntIterator all(table(), true);
  EXPECT_EQ(*all++, made[0]);
  EXPECT_EQ(*all, made[1]);
  EXPECT_EQ(*--all, made[0]);
  // Stepping back from the first entity stays on the first entity.
  EXPECT_EQ(*--all, made[0]);
  while (!all.isLast()) all.remove();
  EXPECT_TRUE(table().getEntityTbl().empty());
  EXPECT_EQ(layer0()->getEntities(), 0);
  for (CEnt* e : made) delete e;
}

TEST_F(EntTableTest, ClearAllReleasesCountsAndHandles) {
  CEntPolyline* poly =
      factory().createEntPolyline(handles(), layer0(), continuous(), 256, 0, 0, 0, 600);
  poly->addVertex(factory().createVertex(handles(), PNT_3D(0, 0, 0), 601));
  table().add(poly);
  table().add(line(0, 0, 1, 1, 602));
  table().select(poly);
  // The polyline and the line count as one use each. The vertex adds none.
  EXPECT_EQ(layer0()->getEntities(), 2);
  EXPECT_EQ(continuous()->getEntities(), 2);
  table().clearAll();
  EXPECT_EQ(layer0()->getEntities(), 0);
  EXPECT_EQ(continuous()->getEntities(), 0);
  EXPECT_TRUE(table().getSelectedEntityTbl().empty());
  // The vertex handle 601 must be free again too, not just those of the two entities.
  for (int32_t h : {600, 601, 602}) EXPECT_EQ(handles().bookHandle(h), h);
}

}  // namespace
