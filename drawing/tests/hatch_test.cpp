// Tests of hatch generation, the hatch entity and the flat drawing functions.

#include <platform/MessageBox.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntTransformVisitors.h>
#include <vlaxcore/DrawingFunctions.h>
#include <vlaxcore/Hatch.h>
#include <vlaxcore/IEntVisitor.h>

#include <cmath>
#include <limits>
#include <memory>

#include "BlockFixtures.h"

namespace {

const double kPi = 3.141592653589793;

// Corners run counter-clockwise from the origin. With closing set the first corner is repeated at
// the end, giving five points instead of four.
std::vector<PNT_3D> square(double size, bool closing = false) {
  std::vector<PNT_3D> s = {PNT_3D(0, 0, 0), PNT_3D(size, 0, 0), PNT_3D(size, size, 0),
                           PNT_3D(0, size, 0)};
  if (closing) s.push_back(PNT_3D(0, 0, 0));
  return s;
}

// The segments of a block's lines.
std::vector<LINE_3D> linesOf(const CBlock& block) {
  std::vector<LINE_3D> out;
  for (long i = 0; i < block.size(); ++i) {
    // For an entity that is not a line castLine gives null, and the entity is left out. The
    // const_cast serves the parameter type; nothing is changed through the pointer.
    CEntLine* line = castLine(const_cast<CEnt*>(block[static_cast<int>(i)]));
    if (line != nullptr) out.push_back(line->getLine());
  }
  return out;
}

class HatchGenTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // The log is shared between tests, so messages left by an earlier one would upset the checks
    // for an empty log.
    platform::clearMessageBoxLog();
  }
  // The smart pointer owns the returned block. A refusal arrives as an empty pointer, which the
  // tests compare with nullptr.
  std::unique_ptr<CBlock> hatch(const char* pattern, const std::vector<PNT_3D>& boundary,
                                double scale = 1, double angle = 0) {
    return std::unique_ptr<CBlock>(
        createHatch("*PAT1", *getHatch(String(pattern)), scale, angle, boundary, *data));
  }
};

TEST_F(HatchGenTest, LineOnASquare) {
  std::unique_ptr<CBlock> b = hatch("LINE", square(10));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getName(), String("*PAT1"));
  EXPECT_EQ(b->getFlags(), 1);
  const std::vector<LINE_3D> lines = linesOf(*b);
  ASSERT_EQ(lines.size(), 4u);
  // The pattern's 0.125 times 25.4 gives a spacing of 3.175 at scale 1. The multiples 0 to 3 fit
  // into the height of 10, while the next, 12.7, does not. The line lying on the lower edge is
  // drawn too.
  const double ys[] = {0, 3.175, 6.35, 9.525};
  for (std::size_t i = 0; i < 4; ++i) {
    PNT_3D p1, p2;
    lines[i].get(p1, p2);
    EXPECT_NEAR(p1.getY(), ys[i], 1e-12);
    EXPECT_NEAR(p1.getX(), 0, 1e-12);
    EXPECT_NEAR(p2.getX(), 10, 1e-12);
  }
  EXPECT_EQ((*b)[0]->getLtype(), &data->getLtypeByBlock());
  // Colour 0 and the by-block linetype leave the look of the lines to the insert that shows the
  // block.
  EXPECT_EQ((*b)[0]->getColor(), 0);
  EXPECT_EQ((*b)[0]->getLayer(), data->getVars().getCurLayer());
  // A closing point or repeated points change nothing.
  std::vector<PNT_3D> repeated = square(10, true);
  // A point 1e-9 away from the corner counts as a repeat of it, so the lines below must come out
  // exactly equal.
  repeated.insert(repeated.begin() + 1, PNT_3D(1e-9, 0, 0));
  std::unique_ptr<CBlock> same = hatch("LINE", repeated);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(linesOf(*same), lines);
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(HatchGenTest, NetAddsTheVerticalFamily) {
  std::unique_ptr<CBlock> b = hatch("NET", square(10));
  const std::vector<LINE_3D> lines = linesOf(*b);
  ASSERT_EQ(lines.size(), 8u);
  // The vertical lines follow the four horizontal ones and come from right to left. Which end of a
  // line is first is left open, hence the min and max below.
  const double xs[] = {9.525, 6.35, 3.175, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    PNT_3D p1, p2;
    lines[4 + i].get(p1, p2);
    EXPECT_NEAR(p1.getX(), xs[i], 1e-9);
    EXPECT_NEAR(std::min(p1.getY(), p2.getY()), 0, 1e-9);
    EXPECT_NEAR(std::max(p1.getY(), p2.getY()), 10, 1e-9);
  }
}

TEST_F(HatchGenTest, ConcaveAndHoledBoundaries) {
  // A U: the line at y = 5 crosses both arms.
  const std::vector<PNT_3D> u = {PNT_3D(0, 0, 0),  PNT_3D(10, 0, 0), PNT_3D(10, 10, 0),
                                 PNT_3D(7, 10, 0), PNT_3D(7, 4, 0),  PNT_3D(3, 4, 0),
                                 PNT_3D(3, 10, 0), PNT_3D(0, 10, 0)};
  // The factor comes to 5 / 3.175, about 1.575, which stretches the normal spacing of 3.175.
  std::unique_ptr<CBlock> b = hatch("LINE", u, 1 / 3.175 * 5 / 25.4 * 25.4);  // spacing 5
  ASSERT_NE(b, nullptr);
  int atFive = 0;
  for (const LINE_3D& l : linesOf(*b)) {
    PNT_3D p1, p2;
    l.get(p1, p2);
    if (std::fabs(p1.getY() - 5) < 1e-9) {
      ++atFive;
      // The floor of the notch is at y = 4, so the line at 5 meets the boundary at x = 0, 3, 7 and
      // 10. These pair up into 0 to 3 and 7 to 10, and either piece may come first.
      EXPECT_TRUE((std::fabs(p1.getX()) < 1e-9 && std::fabs(p2.getX() - 3) < 1e-9) ||
                  (std::fabs(p1.getX() - 7) < 1e-9 && std::fabs(p2.getX() - 10) < 1e-9));
    }
  }
  EXPECT_EQ(atFive, 2);
  // A square with a square hole, joined by a bridge walked both ways.
  std::vector<PNT_3D> holed = square(10, true);
  // The walk goes from (0, 0) to (2, 2), round the hole, and closes back to the start. The line at
  // y = 5 meets the boundary at x = 0, 2, 8 and 10, so 2 + 2 = 4 units are drawn and the hole
  // stays empty.
  for (const PNT_3D& p :
       {PNT_3D(2, 2, 0), PNT_3D(2, 8, 0), PNT_3D(8, 8, 0), PNT_3D(8, 2, 0), PNT_3D(2, 2, 0)})
    holed.push_back(p);
  std::unique_ptr<CBlock> h = hatch("LINE", holed, 5 / 3.175);
  double inside = 0;
  for (const LINE_3D& l : linesOf(*h)) {
    PNT_3D p1, p2;
    l.get(p1, p2);
    if (std::fabs(p1.getY() - 5) < 1e-9) inside += std::fabs(p2.getX() - p1.getX());
  }
  EXPECT_NEAR(inside, 4, 1e-9);
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(HatchGenTest, DashesAndDotsStayInside) {
  for (const char* pattern : {"DASH", "DOTS", "ANSI38", "ESCHER", "ACAD_ISO06W100"}) {
    SCOPED_TRACE(pattern);
    // The turn of 0.3 radians takes the lines off the axes, so they meet the edges at a slant. The
    // bounds of the block show whether a dash or dot sticks out.
    std::unique_ptr<CBlock> b = hatch(pattern, square(20), 1, 0.3);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->size(), 0);
    PNT_3D lo, hi;
    b->getBdry().get(lo, hi);
    EXPECT_GE(lo.getX(), -1e-9);
    EXPECT_GE(lo.getY(), -1e-9);
    EXPECT_LE(hi.getX(), 20 + 1e-9);
    EXPECT_LE(hi.getY(), 20 + 1e-9);
  }
  std::unique_ptr<CBlock> dash = hatch("DASH", square(10));
  const std::vector<LINE_3D> lines = linesOf(*dash);
  ASSERT_GE(lines.size(), 2u);
  // Dash and gap are both 0.125 * 25.4 = 3.175 long, so on y = 0 dashes start at 0 and 6.35. A
  // third would start at 12.7, outside the square.
  const double ends[2][2] = {{0, 3.175}, {6.35, 9.525}};
  for (std::size_t i = 0; i < 2; ++i) {
    PNT_3D p1, p2;
    lines[i].get(p1, p2);
    EXPECT_NEAR(p1.getX(), ends[i][0], 1e-12);
    EXPECT_NEAR(p2.getX(), ends[i][1], 1e-12);
    EXPECT_EQ(p1.getY(), 0);
  }
}

TEST_F(HatchGenTest, RefusedInput) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(hatch("LINE", {PNT_3D(0, 0, 0), PNT_3D(1, 1, 0)}), nullptr);
  // Three equal points collapse into one, which encloses nothing.
  EXPECT_EQ(hatch("LINE", {PNT_3D(1, 1, 0), PNT_3D(1, 1, 0), PNT_3D(1, 1, 0)}), nullptr);
  EXPECT_NE(hatch("LINE", {PNT_3D(0, 0, 0), PNT_3D(10, 0, 0), PNT_3D(0, 10, 0)}), nullptr);
  for (double scale : {0.0, -1.0, nan, inf, 1e-300})
    EXPECT_EQ(hatch("LINE", square(10), scale), nullptr);
  for (double angle : {inf, -inf, nan}) EXPECT_EQ(hatch("LINE", square(10), 1, angle), nullptr);
  // Angles of many turns are reduced, not walked.
  EXPECT_NE(hatch("LINE", square(10), 1, 1e300), nullptr);
  std::vector<PNT_3D> bad = square(10);
  bad[2] = PNT_3D(nan, 1, 0);
  EXPECT_EQ(hatch("LINE", bad), nullptr);
  EXPECT_EQ(createHatch("*PAT1", 68L, 1, 0, square(10), *data), nullptr);
  EXPECT_NE(std::unique_ptr<CBlock>(createHatch("*PAT1", 53L, 1, 0, square(10), *data)), nullptr);
  // Over the cap: refused before anything is made.
  const long limit = getHatchEntityLimit();
  // The limit is shared by all hatches, so the old value is saved and put back. DOTS has a dot
  // every 1.5875 units both ways, roughly 63 by 63 on this square and far over 100. The unchanged
  // seed shows that no entity took a handle.
  setHatchEntityLimit(100);
  const int32_t next = handles().nextseed();
  EXPECT_EQ(hatch("DOTS", square(100)), nullptr);
  EXPECT_EQ(handles().nextseed(), next);
  setHatchEntityLimit(limit);
  // Far from the origin the walk could not advance: refused.
  std::vector<PNT_3D> far = {PNT_3D(1e17, 0, 0), PNT_3D(1e17 + 1e3, 0, 0),
                             PNT_3D(1e17 + 1e3, 1e3, 0)};
  // Near 1e17 neighbouring doubles are 16 apart. The dash period of 6.35 is less than half of
  // that, so adding it would give the same number again.
  EXPECT_EQ(hatch("DASH", far), nullptr);
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST_F(HatchGenTest, OddCrossingsShowOneMessage) {
  int asked = 0;
  platform::setMessageBoxResponder([&](const platform::MessageBoxCall&) {
    ++asked;
    return platform::IDOK;
  });
  // The edge on the line y = 0 has its neighbours on opposite sides: that
  // line crosses three times.
  const std::vector<PNT_3D> odd = {PNT_3D(0, -5, 0), PNT_3D(2, 0, 0), PNT_3D(4, 0, 0),
                                   PNT_3D(6, 5, 0), PNT_3D(-2, 5, 0)};
  std::unique_ptr<CBlock> b = hatch("NET", odd);
  // The responder holds a reference to the local asked, so it is removed before the assertions,
  // which may leave the test early.
  platform::setMessageBoxResponder({});
  ASSERT_NE(b, nullptr);
  // NET has two line families, yet the message appears once, and the block is still returned.
  ASSERT_EQ(platform::messageBoxLog().size(), 1u);
  EXPECT_EQ(asked, 1);
  const platform::MessageBoxCall call = platform::messageBoxLog()[0];
  EXPECT_EQ(call.text,
            "L'algoritmo di hatching ha fallito!!!\n\nSalvare il progetto e comunicare l'errore");
  EXPECT_EQ(call.caption, "Errore");
  EXPECT_EQ(call.type, platform::MB_OK | platform::MB_ICONERROR);
}

TEST_F(HatchGenTest, NamesAndTessellation) {
  EXPECT_EQ(getHatchName(blocks()), String("*PAT1"));
  blocks().add(block("*PAT1"));
  blocks().add(block("*PAT3"));
  // The lowest free number is used, so the gap between 1 and 3 is filled first.
  EXPECT_EQ(getHatchName(blocks()), String("*PAT2"));

  std::vector<PNT_3D> pts;
  // Equal start and end angles mean a full circle. It is cut into 64 steps, hence 65 points:
  // number 32 lies opposite the start at x = 1 - 2 = -1, and number 64 is back at 1 + 2 = 3. The
  // height comes from the centre.
  hatch_add_arc(PNT_3D(1, 2, 3), 2, 0, 0, pts);
  ASSERT_EQ(pts.size(), 65u);
  EXPECT_NEAR(pts[32].getX(), -1, 1e-12);
  EXPECT_NEAR(pts[64].getX(), 3, 1e-12);
  EXPECT_EQ(pts[10].getZ(), 3);
  pts.clear();
  // The end angle is smaller than the start, so the arc runs on through 0. Its middle is therefore
  // at angle 0, the point (1, 0).
  hatch_add_arc(PNT_3D(0, 0, 0), 1, 3 * kPi / 2, kPi / 2, pts);
  ASSERT_EQ(pts.size(), 65u);
  EXPECT_NEAR(pts[32].getX(), 1, 1e-12);
  EXPECT_NEAR(pts[32].getY(), 0, 1e-12);
  pts.clear();
  hatch_add_circle(PNT_3D(0, 0, 0), 2, pts);
  ASSERT_EQ(pts.size(), 65u);
  EXPECT_EQ(pts[0], PNT_3D(2, 0, 0));
  EXPECT_NEAR(pts[64].getX(), 2, 1e-12);
  // Refused: nothing appended, no endless normalisation.
  pts.clear();
  // The major axis has length 0 here, so the ellipse has no direction or size.
  hatch_add_ellipse(PNT_3D(0, 0, 0), 0, 0, 0.5, 0, 1, pts);
  hatch_add_arc(PNT_3D(0, 0, 0), 1, std::numeric_limits<double>::infinity(), 0, pts);
  EXPECT_TRUE(pts.empty());
  // Huge but finite angles are accepted and reduced, in contrast to the infinite one above.
  hatch_add_arc(PNT_3D(0, 0, 0), 1, 1e300, -1e300, pts);
  EXPECT_EQ(pts.size(), 65u);
  pts.clear();
  // The major axis is 4 long and the ratio 0.5 makes the minor one 2. Halfway from 0 to pi the
  // point is at the end of the minor axis, y = 2.
  hatch_add_ellipse(PNT_3D(0, 0, 0), 4, 0, 0.5, 0, kPi, pts);
  ASSERT_EQ(pts.size(), 65u);
  EXPECT_NEAR(pts[32].getY(), 2, 1e-12);
  pts.clear();
  hatch_add_segment_bulge(PNT_3D(0, 0, 0), PNT_3D(2, 0, 0), 0, pts);
  EXPECT_EQ(pts.size(), 2u);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle, here with
  // radius 1 over the chord of 2. A positive bulge turns counter-clockwise and passes below this
  // chord, a negative one above it. The points run from start to end for both signs.
  for (double bulge : {1.0, -1.0}) {
    pts.clear();
    hatch_add_segment_bulge(PNT_3D(0, 0, 0), PNT_3D(2, 0, 0), bulge, pts);
    ASSERT_EQ(pts.size(), 65u);
    EXPECT_NEAR(pts.front().getX(), 0, 1e-12);
    EXPECT_NEAR(pts.back().getX(), 2, 1e-12);
    EXPECT_NEAR(pts[32].getY(), -bulge, 1e-12);
  }
  // The plain cosine of this double is about 6e-17. The hatch functions give exact values at the
  // quarter turns, which keeps lines along the axes exact.
  EXPECT_EQ(hatch_cos(1.5707963267948966), 0.0);
  EXPECT_EQ(hatch_sin(3.141592653589793), 0.0);
  EXPECT_EQ(hatch_cos(3.141592653589793), -1.0);
  EXPECT_EQ(hatch_sin(4.71238898038469), -1.0);
}

// ---- The hatch entity ----

class HatchEntityTest : public DrawingTest {
 protected:
  // The last argument, handle 0, asks for the next free number.
  CEntHatch* make(const std::vector<PNT_3D>& boundary = square(10), double scale = 1) {
    return createEntHatch(*data, *getHatch(String("ANSI31")), scale, 0, boundary, 0);
  }
};

TEST_F(HatchEntityTest, NewHatchIsAnInsertOfItsBlock) {
  CEntHatch* h = make();
  ASSERT_NE(h, nullptr);
  data->getEntTable().add(h);
  EXPECT_EQ(h->getType(), 10);
  EXPECT_EQ(h->getEntInsert(), h);
  // A hatch answers both as an insert and as a hatch, with the same object behind both views.
  EXPECT_EQ(castHatch(h), h);
  EXPECT_EQ(h->getPnt(), PNT_3D(0, 0, 0));
  double x, y, z;
  h->getScale(x, y, z);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(h->getRotate(), 0);
  long rows, columns;
  double cs, rs;
  h->getArray(rows, columns, cs, rs);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 1);
  // The four corners given become five points, because the boundary is stored closed.
  EXPECT_EQ(h->getNoPnts(), 5);
  ASSERT_NE(h->getBlock(), nullptr);
  EXPECT_EQ(blocks().get("*PAT1"), h->getBlock());
  EXPECT_EQ(h->getBlock()->getEntities(), 1);
  // With the insertion point at the origin, scale 1 and no rotation, the bounds of the block are
  // those of the hatch.
  EXPECT_EQ(h->getBdry(), h->getBlock()->getBdry());
}

TEST_F(HatchEntityTest, RefusedHatchLeavesNothingBooked) {
  EXPECT_EQ(createEntHatch(*data, *getHatch(0L), 0, 0, square(10), 500), nullptr);
  EXPECT_EQ(createEntHatch(*data, *getHatch(0L), 1, 0, {PNT_3D(0, 0, 0)}, 501), nullptr);
  EXPECT_EQ(blocks().size(), 0);
  // If a refused call had kept its handle, booking 500 or 501 again would throw
  // HandleAlreadyUsedException.
  std::unique_ptr<CEntPnt> p(createEntPnt(*data, PNT_3D(0, 0, 0), 500));
  std::unique_ptr<CEntPnt> q(createEntPnt(*data, PNT_3D(0, 0, 0), 501));
  EXPECT_EQ(p->getHandle(), 500);
}

TEST_F(HatchEntityTest, RedefineReplacesTheBlockOnlyWhenItCan) {
  CEntHatch* h = make();
  data->getEntTable().add(h);
  // After a successful redefinition this block leaves the table, so the pointer is compared
  // afterwards but not followed.
  CBlock* first = h->getBlock();
  h->redefine(*data, 1, 0, h->getHatchType());
  EXPECT_EQ(h->getBlock(), first);
  // Refused values change nothing.
  h->redefine(*data, 0, 0, h->getHatchType());
  h->redefine(*data, 1, std::numeric_limits<double>::quiet_NaN(), h->getHatchType());
  EXPECT_EQ(h->getBlock(), first);
  EXPECT_EQ(h->getHatchScale(), 1);
  h->redefine(*data, 2, 0, h->getHatchType());
  EXPECT_EQ(h->getHatchScale(), 2);
  // The new block is named while the old one still holds *PAT1, which makes it *PAT2. The old
  // block goes once the hatch has its replacement, so the table ends with one entry.
  EXPECT_EQ(h->getBlock()->getName(), String("*PAT2"));
  EXPECT_EQ(blocks().get("*PAT1"), nullptr);
  EXPECT_EQ(blocks().size(), 1);
  EXPECT_EQ(h->getBlock()->getEntities(), 1);
  // An old block that another block inserts stays in the table.
  CBlock* second = h->getBlock();
  addBlock("USER", {second});
  h->redefine(*data, 3, 0, h->getHatchType());
  EXPECT_EQ(blocks().get("*PAT2"), second);
  EXPECT_NE(h->getBlock(), second);
}

TEST_F(HatchEntityTest, CloneHasItsOwnBlock) {
  CEntHatch* h = make();
  data->getEntTable().add(h);
  CEnt* copy = cloneEnt(*data, *h);
  CEntHatch* c = castHatch(copy);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->getBlock(), h->getBlock());
  EXPECT_EQ(blocks().get("*PAT2"), c->getBlock());
  ASSERT_EQ(c->getBlock()->size(), h->getBlock()->size());
  // The entities inside the block are copied too and take handles of their own, so changing one
  // hatch leaves the other alone.
  EXPECT_NE((*c->getBlock())[0]->getHandle(), (*h->getBlock())[0]->getHandle());
  EXPECT_NE(c->getHandle(), h->getHandle());
  EXPECT_EQ(c->getNoPnts(), h->getNoPnts());
  data->getEntTable().add(c);
}

TEST_F(HatchEntityTest, MementoRestoresInPlaceOrRegenerates) {
  CEntHatch* h = make();
  data->getEntTable().add(h);
  std::unique_ptr<IEntDerivedMemento> m(h->createDerivedMemento());
  EXPECT_TRUE(*m == *h);
  EXPECT_EQ(m->size(), 168);
  // This pointer shows whether a restore works in place: it stays valid as long as the block is
  // kept. It must not be followed after the redefinition further down, which replaces the block.
  const CEntLine* firstLine = castLine((*h->getBlock())[0]);
  const LINE_3D before = firstLine->getLine();
  // A move: the block's entities and the boundary move, the insertion point stays.
  CEntMoveVisitor move(PNT_3D(5, 1, 0));
  h->accept(move);
  // getPnt() is the insertion point, while getPnt(0L) is the first boundary point, which went from
  // (0, 0) to (5, 1).
  EXPECT_EQ(h->getPnt(), PNT_3D(0, 0, 0));
  EXPECT_EQ(h->getPnt(0L), PNT_3D(5, 1, 0));
  EXPECT_NE(firstLine->getLine(), before);
  EXPECT_TRUE(*m != *h);
  CBlock* block = h->getBlock();
  h->setMemento(*data, m.get());
  EXPECT_EQ(h->getBlock(), block);
  EXPECT_EQ(firstLine->getLine(), before);
  EXPECT_EQ(h->getPnt(0L), PNT_3D(0, 0, 0));
  EXPECT_TRUE(*m == *h);
  // setHatchScale alone makes it differ.
  h->setHatchScale(4);
  EXPECT_FALSE(*m == *h);
  h->setHatchScale(1);
  // After a redefinition the block is regenerated from the recorded values.
  h->redefine(*data, 2, 0.5, *getHatch(String("NET")));
  // Restoring generates a new block. The redefinition had freed the name *PAT1, so the new block
  // gets it again.
  h->setMemento(*data, m.get());
  EXPECT_EQ(h->getHatchScale(), 1);
  EXPECT_EQ(h->getHatchRotate(), 0);
  EXPECT_EQ(getHatch(h->getHatchType()), 1);
  EXPECT_EQ(h->getBlock()->getName(), String("*PAT1"));
  EXPECT_EQ(blocks().size(), 1);
  EXPECT_EQ(h->getBlock()->getEntities(), 1);
}

TEST_F(HatchEntityTest, RotateAndScaleVisitors) {
  CEntHatch* h = make();
  data->getEntTable().add(h);
  CEntRotateXYVisitor rotate(PNT_3D(0, 0, 0), -5 * kPi / 2);
  h->accept(rotate);
  // The turn of -5 pi / 2 is brought into one positive turn by adding two full ones: -450 + 720 =
  // 270 degrees.
  EXPECT_NEAR(h->getHatchRotate(), 3 * kPi / 2, 1e-12);
  CEntRotateXYVisitor huge(PNT_3D(0, 0, 0), 1e300);
  h->accept(huge);
  // The exact angle left from 1e300 has no useful meaning, so just the range is checked.
  EXPECT_GE(h->getHatchRotate(), 0);
  EXPECT_LE(h->getHatchRotate(), 2 * kPi);
  CEntScaleVisitor scale(PNT_3D(0, 0, 0), 2);
  h->accept(scale);
  EXPECT_EQ(h->getHatchScale(), 2);
  EXPECT_TRUE(h->getBlock()->getBdry().validRegion());
}

// ---- Drawing functions ----

using DrawingFunctionsTest = DrawingTest;

TEST_F(DrawingFunctionsTest, ColoursAndCurrentItems) {
  CLayer* five = data->getLayerFactory().create("L5", continuous(), 5, 0);
  addLayer(*data, five);
  // Colour 0 takes the third argument, 256 takes the layer's colour, and other values stand for
  // themselves. A null layer does no harm where its colour is not needed, and a 256 passed as
  // third argument comes back unresolved.
  EXPECT_EQ(getColor(0, five, 3), 3);
  EXPECT_EQ(getColor(256, five, 3), 5);
  EXPECT_EQ(getColor(7, nullptr, 3), 7);
  EXPECT_EQ(getColor(0, nullptr, 256), 256);
  EXPECT_EQ(getCurLayer(*data), getLayer0(*data));
  EXPECT_EQ(getCurLtype(*data), getLtypeByLayer(*data));
  EXPECT_EQ(getCurStyle(*data), getStyleStandard(*data));
  EXPECT_EQ(getCurColor(*data), 256);
  setCurLayer(*data, five);
  setCurColor(*data, 2);
  setLtypeScale(*data, 2.5);
  EXPECT_EQ(getLtypeScale(*data), 2.5);
  // The new line picks up the current layer and colour set above. The clone keeps both but gets a
  // handle of its own.
  std::unique_ptr<CEntLine> l(createEntLine(*data, LINE_3D(0, 0, 0, 1, 1, 0), 0));
  EXPECT_EQ(l->getLayer(), five);
  EXPECT_EQ(l->getColor(), 2);
  EXPECT_EQ(l->getLtype(), getLtypeByLayer(*data));
  std::unique_ptr<CEnt> c(cloneEnt(*data, *l));
  EXPECT_NE(c->getHandle(), l->getHandle());
  EXPECT_EQ(c->getLayer(), five);
  EXPECT_EQ(c->getColor(), 2);
  EXPECT_EQ(&getHandleGestor(*data), &handles());
}

TEST_F(DrawingFunctionsTest, HandlesOfTheCreators) {
  std::unique_ptr<CEntPnt> a(createEntPnt(*data, PNT_3D(0, 0, 0), 0));
  // Handle 0 means the next free number, and in this fixture the first one is 32. Another value is
  // booked as given and throws if it is taken.
  EXPECT_EQ(a->getHandle(), 32);
  std::unique_ptr<CEntPnt> b(createEntPnt(*data, PNT_3D(0, 0, 0), 100));
  EXPECT_EQ(b->getHandle(), 100);
  EXPECT_THROW(createEntPnt(*data, PNT_3D(0, 0, 0), 100),
               IHandleGestor::HandleAlreadyUsedException);
  EXPECT_THROW(createEntPolyline(*data, 0, 0, 0, 100), IHandleGestor::HandleAlreadyUsedException);
  std::unique_ptr<CEntPolyline> p(createEntPolyline(*data, 1, 0.5, 3, 0));
  EXPECT_TRUE(p->isClosed());
  EXPECT_TRUE(p->isWide());
  p->addVertex(createVertex(*data, PNT_3D(0, 0, 0), 0));
}

TEST_F(DrawingFunctionsTest, RemovalRefusesTheBuiltIns) {
  // The number of layers using the linetype must stay the same through the refused removals, or
  // the count would drift from the table.
  const long count = continuous()->getLayers();
  removeLayer(*data, "0");
  removeLayer(*data, layer0());
  removeLayer(*data, "NOSUCH");
  removeLtype(*data, "Continuous");
  removeLtype(*data, "BYLAYER");
  removeStyle(*data, "NOSUCH");
  EXPECT_EQ(getLayer(*data, "0"), layer0());
  EXPECT_EQ(continuous()->getLayers(), count);
  EXPECT_EQ(getLtype(*data, "continuous"), continuous());
  CLayer* l = data->getLayerFactory().create("X", continuous(), 1, 0);
  addLayer(*data, l);
  EXPECT_EQ(continuous()->getLayers(), count + 1);
  // Removal by name ignores case. It takes the layer off the linetype's count but does not destroy
  // it, so the test deletes it afterwards.
  removeLayer(*data, "x");
  EXPECT_EQ(getLayer(*data, "X"), nullptr);
  EXPECT_EQ(continuous()->getLayers(), count);
  delete l;
  // The style table keeps STANDARD listed.
  CStyle* standard = getStyleStandard(*data);
  removeStyle(*data, "standard");
  // The built-in style is kept whether it is named or passed as a pointer.
  removeStyle(*data, standard);
  EXPECT_EQ(data->getStyleTable().size(), 1);
  EXPECT_EQ(getStyle(*data, "STANDARD"), standard);
  CStyle* other = data->getStyleFactory().create("S2", nullptr, 0, 1, 0, 2.5, 0);
  addStyle(*data, other);
  EXPECT_EQ(getStyle(*data, "s2"), other);
  removeStyle(*data, "S2");
  EXPECT_EQ(getStyle(*data, "S2"), nullptr);
  delete other;
  // A null pointer is accepted and does nothing.
  deleteData(nullptr);
}

}  // namespace
