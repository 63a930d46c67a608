// Tests of inserts: boxes, arrays, attributes, memento, matrix and transforms.

#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntTransformVisitors.h>
#include <vlaxcore/Text3D.h>

#include <cmath>
#include <memory>

#include "BlockFixtures.h"

namespace {

// Checks block inserts: the box they report, their array values, registration counts, memento,
// matrices, visitors and copies. The fixture builds one block with a known box before each test,
// and make() places it with the scales, angle and array that a test needs. Expected boxes are
// worked out by hand from that block box, while most other tests change an insert and compare it
// with a value taken earlier. The block must exist before make() runs, because inserts refer to it
// by pointer.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

class InsertTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // A block whose box is (0, 0, 0)-(10, 5, 5).
    boxed = block("BOX");
    // The first line spans x and y, the second only z, so together they give the box a height that
    // the z scale cases can show.
    boxed->add(line(0, 0, 10, 5));
    boxed->add(factory().createEntLine(handles(), layer0(), continuous(), 256,
                                       LINE_3D(0, 0, 0, 0, 0, 5), 0));
    // Listing the block also puts it in the table that the clone test hands to the factory.
    blocks().add(boxed);
  }
  // The result belongs to the caller, while the block is shared by all inserts made here. The
  // array defaults give a single insert without spacing.
  std::unique_ptr<CEntInsert> make(const PNT_3D& at, double xs, double ys, double zs, double rotate,
                                   long rows = 1, long columns = 1, double columnSpacing = 0,
                                   double rowSpacing = 0) {
    return std::unique_ptr<CEntInsert>(
        factory().createEntInsert(handles(), layer0(), continuous(), 256, boxed, at, xs, ys, zs,
                                  rotate, rows, columns, columnSpacing, rowSpacing, 0));
  }
  // The small tolerance absorbs the rounding of sine and cosine in the rotated cases.
  static void expectBox(const RECT_3D& box, double x1, double y1, double z1, double x2, double y2,
                        double z2) {
    double lx, ly, lz, hx, hy, hz;
    box.get(lx, ly, lz, hx, hy, hz);
    EXPECT_NEAR(lx, x1, 1e-9);
    EXPECT_NEAR(ly, y1, 1e-9);
    EXPECT_NEAR(lz, z1, 1e-9);
    EXPECT_NEAR(hx, x2, 1e-9);
    EXPECT_NEAR(hy, y2, 1e-9);
    EXPECT_NEAR(hz, z2, 1e-9);
  }
  CBlock* boxed = nullptr;
};

// The block box is scaled, turned about the insertion point, then widened by the array. For the 3
// x 2 array the scaled box is 20 by 10; one column step of 30 and two row steps of 15 make it 50
// by 40, hence 150 and 240. Spacings are not multiplied by the scales, and a negative spacing or
// scale moves the low corner instead of the high one. Counts below one act as one.
TEST_F(InsertTest, BoxFollowsScalesRotationAndArrays) {
  struct Case {
    const char* what;
    double xs, ys, zs, rotate;
    long rows, columns;
    double columnSpacing, rowSpacing;
    double x1, y1, z1, x2, y2, z2;
  };
  const Case cases[] = {
      {"single", 2, 2, 1, 0, 1, 1, 0, 0, 100, 200, 0, 120, 210, 5},
      {"quarter turn", 2, 2, 1, kPi / 2, 1, 1, 0, 0, 90, 200, 0, 100, 220, 5},
      {"3 x 2 array", 2, 2, 1, 0, 3, 2, 30, 15, 100, 200, 0, 150, 240, 5},
      {"negative column spacing", 2, 2, 1, 0, 1, 2, -30, 0, 70, 200, 0, 120, 210, 5},
      {"mirrored z", 1, 1, -1, 0, 1, 1, 0, 0, 100, 200, -5, 110, 205, 0},
      {"mirrored x in an array", -2, 2, 1, 0, 1, 3, 30, 0, 80, 200, 0, 160, 210, 5},
      {"counts below one", 2, 2, 1, 0, 0, -4, 30, 15, 100, 200, 0, 120, 210, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ins = make(PNT_3D(100, 200, 0), c.xs, c.ys, c.zs, c.rotate, c.rows, c.columns,
                    c.columnSpacing, c.rowSpacing);
    expectBox(ins->getBdry(), c.x1, c.y1, c.z1, c.x2, c.y2, c.z2);
  }
}

// Rows and columns differ, as do the two spacings, so a swapped pair would show up.
TEST_F(InsertTest, ArrayReadsBackInOperationOrder) {
  auto ins = make(PNT_3D(0, 0, 0), 1, 1, 1, 0, 3, 2, 30, 15);
  long rows, columns;
  double columnSpacing, rowSpacing;
  ins->getArray(rows, columns, columnSpacing, rowSpacing);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(columnSpacing, 30);
  EXPECT_EQ(rowSpacing, 15);
  EXPECT_EQ(ins->getType(), 8);
  EXPECT_EQ(ins->getEntInsert(), ins.get());
}

TEST_F(InsertTest, EmptyBlockGivesEmptyBoxButAttributesCount) {
  // This block is not listed in the table, so the test owns it. It is declared before the insert
  // and therefore outlives it.
  std::unique_ptr<CBlock> empty(block("EMPTY"));
  std::unique_ptr<CEntInsert> ins(factory().createEntInsert(handles(), layer0(), continuous(), 256,
                                                            empty.get(), PNT_3D(5, 5, 0), 1, 1, 1,
                                                            0, 1, 1, 0, 0, 0));
  EXPECT_FALSE(ins->getBdry().validRegion());

  // Without a block, the attributes alone make the box.
  ins->setBlock(nullptr);
  CEntAttrib* attrib = attribute("12.5", "A1");
  ins->add(attrib);
  ASSERT_TRUE(ins->getBdry().validRegion());
  // The attribute's own box is relative to the insert, so it has to be shifted by the insertion
  // point (5, 5, 0) before comparing.
  RECT_3D expected = attrib->getBdry();
  expected.move(PNT_3D(5, 5, 0));
  EXPECT_EQ(ins->getBdry(), expected);
}

TEST_F(InsertTest, RegistrationCountsTheBlockAndTheAttributes) {
  auto ins = make(PNT_3D(0, 0, 0), 1, 1, 1, 0);
  ins->add(attribute("v", "T"));
  // The starting count is read after the attribute is added, which shows that registration does
  // the counting and not add().
  const long layerUses = layer0()->getEntities();
  ins->addTbls(handles());
  EXPECT_EQ(boxed->getEntities(), 1);
  // One use comes from the insert and one from its attribute, both on the same layer.
  EXPECT_EQ(layer0()->getEntities(), layerUses + 2);
  EXPECT_EQ(data->getStyleTable().getStyleStandard()->getEntities(), 1);
  ins->removeTbls(handles());
  EXPECT_EQ(boxed->getEntities(), 0);
  EXPECT_EQ(layer0()->getEntities(), layerUses);
}

TEST_F(InsertTest, MementoRestoresValuesAndBox) {
  auto ins = make(PNT_3D(100, 200, 0), 2, 2, 1, 0);
  const RECT_3D before = ins->getBdry();
  std::unique_ptr<IEntDerivedMemento> memento(ins->createDerivedMemento());
  EXPECT_EQ(memento->size(), 104);
  EXPECT_TRUE(*ins == *memento);
  // The y scale changes as well, from 2 to 1, so both the values and the box differ from the saved
  // state.
  ins->setScale(3, 1, 1);
  EXPECT_TRUE(*ins != *memento);
  ins->setMemento(*data, memento.get());
  EXPECT_TRUE(*ins == *memento);
  // Restoring the values is not enough: the box reported afterwards must match them again.
  EXPECT_EQ(ins->getBdry(), before);
}

// Unequal scales, a negative coordinate and an angle off the axes make sure that no part of the
// matrix drops out by chance. Both orders are tried, since the inverse must work from the left and
// from the right.
TEST_F(InsertTest, MatrixAndItsInverseCancel) {
  auto ins = make(PNT_3D(12, -7, 3), 2, 0.5, 4, 0.7);
  CEntInsertMatrix direct(*ins, false);
  CEntInsertMatrix inverse(*ins, true);
  const PNT_3D points[] = {PNT_3D(0, 0, 0), PNT_3D(1, 2, 3), PNT_3D(-50, 8, -1)};
  for (const CEntInsertMatrix& m : {direct * inverse, inverse * direct}) {
    for (const PNT_3D& p : points) {
      PNT_3D out;
      m.transform(p, out);
      EXPECT_NEAR(out.getX(), p.getX(), 1e-12);
      EXPECT_NEAR(out.getY(), p.getY(), 1e-12);
      EXPECT_NEAR(out.getZ(), p.getZ(), 1e-12);
    }
  }
  // The block's base point lands on the insertion point.
  PNT_3D out;
  direct.transform(PNT_3D(0, 0, 0), out);
  EXPECT_EQ(out, PNT_3D(12, -7, 3));
}

// Angles add up and are brought back by one turn when they exceed it: 5 + 2 = 7 becomes 7 - 2 pi,
// about 0.717. Exactly one turn stays as it is, so pi + pi gives 2 pi and not 0. Uniform concerns
// x and y, since a z scale of 1 beside 2 and 2 still passes.
TEST_F(InsertTest, UniformCompositionAddsRotationsWithinATurn) {
  auto five = make(PNT_3D(0, 0, 0), 2, 2, 1, 5);
  auto two = make(PNT_3D(0, 0, 0), 3, 3, 1, 2);
  CEntInsertMatrix m = CEntInsertMatrix(*five, false) * CEntInsertMatrix(*two, false);
  ASSERT_TRUE(m.isUniform());
  EXPECT_EQ(m.getRotate(), 7 - kTwoPi);
  EXPECT_EQ(m.getXScale(), 6);
  auto half = make(PNT_3D(0, 0, 0), 1, 1, 1, kPi);
  CEntInsertMatrix full = CEntInsertMatrix(*half, false) * CEntInsertMatrix(*half, false);
  EXPECT_EQ(full.getRotate(), kTwoPi);
  auto stretched = make(PNT_3D(0, 0, 0), 1, 2, 1, 0);
  EXPECT_FALSE((CEntInsertMatrix(*stretched, false) * CEntInsertMatrix(*half, false)).isUniform());
}

TEST_F(InsertTest, TransformVisitorsMoveRotateAndScale) {
  auto ins = make(PNT_3D(1, 0, 0), 1, 2, 1, 3 * kPi / 2);
  CEntRotateXYVisitor rotate(PNT_3D(0, 0, 0), kPi / 2);
  ins->accept(rotate);
  // 3 pi / 2 plus pi / 2 is a full turn, which is kept and not reduced to 0.
  EXPECT_EQ(ins->getRotate(), kTwoPi);
  CEntScaleVisitor scale(PNT_3D(0, 0, 0), 3);
  ins->accept(scale);
  double x, y, z;
  ins->getScale(x, y, z);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(z, 3);
  // Taken after the turn and the scaling, so the comparison below covers the move alone.
  const RECT_3D before = ins->getBdry();
  CEntMoveVisitor move(PNT_3D(1, 0, 0));
  ins->accept(move);
  RECT_3D moved = before;
  moved.move(PNT_3D(1, 0, 0));
  EXPECT_EQ(ins->getBdry(), moved);
}

// Both ways of copying share the block but duplicate the attributes, so a change to one insert's
// attribute cannot reach the other, and handles stay unique.
TEST_F(InsertTest, CopyAndCloneCopyAttributesWithTheirOwnHandles) {
  auto ins = make(PNT_3D(0, 0, 0), 1, 1, 1, 0);
  ins->add(attribute("v", "T"));
  std::unique_ptr<CEntInsert> copy(factory().createEntInsert(handles(), *ins));
  std::unique_ptr<CEnt> clone(factory().clone(handles(), data->getBlockFactory(), blocks(), *ins));
  // The clone comes back as a general entity, so it is asked for its insert form, which is checked
  // for null before use.
  for (CEntInsert* other : {copy.get(), clone->getEntInsert()}) {
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->getHandle(), ins->getHandle());
    EXPECT_EQ(other->getBlock(), boxed);
    ASSERT_EQ(other->size(), 1);
    EXPECT_NE(&(*other)[0], &(*ins)[0]);
    EXPECT_NE((*other)[0].getHandle(), (*ins)[0].getHandle());
    EXPECT_EQ((*other)[0].getTag(), String("T"));
  }
}

}  // namespace
