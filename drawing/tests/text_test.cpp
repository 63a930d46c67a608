// Tests of text placement: justification rows, offsets, boxes, transforms.

#include <gtest/gtest.h>
#include <vlaxcore/CStyle.h>
#include <vlaxcore/Text3D.h>

#include <cmath>
#include <memory>
#include <string>

#include "DrawingFixtures.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// The style points to the font member, so tests that set the style to vertical put it back, and
// tests that need other metrics make their own font and style.
struct TextTest : ::testing::Test {
  FakeFont font{"fake"};  // height 10, 6 units a character
  CStyleFactory styles;
  // Font and factory are declared first because this initializer uses them; members are destroyed
  // in reverse, so the style goes before its font.
  std::unique_ptr<CStyle> style{styles.create("S", &font, 0, 1, 0, 2.5, 0)};
};

// A row number stands for a pair of horizontal and vertical codes, and findJustify must invert the
// two code tables. Row 4, for example, holds the pair 1, 3.
TEST(TextTables, JustificationRows) {
  const char* names[12] = {"Left",         "Center",      "Right",         "Top left",
                           "Top center",   "Top right",   "Middle left",   "Middle center",
                           "Middle right", "Bottom left", "Bottom center", "Bottom right"};
  const short h[12] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
  const short v[12] = {0, 0, 0, 3, 3, 3, 2, 2, 2, 1, 1, 1};
  for (long row = 0; row < 12; ++row) {
    EXPECT_STREQ(TEXT_3D::s_lpszAlignNames[row], names[row]);
    EXPECT_STREQ(TEXT_3D::getAlignName(row), names[row]);
    EXPECT_EQ(TEXT_3D::s_hAlign[row], h[row]);
    EXPECT_EQ(TEXT_3D::s_vAlign[row], v[row]);
    EXPECT_EQ(TEXT_3D::findJustify(h[row], v[row]), row);
  }
  EXPECT_EQ(TEXT_3D::findJustify(1, 0), 1);
  // A pair that is in no row falls back to row 0, whichever of the two codes is out of range.
  EXPECT_EQ(TEXT_3D::findJustify(3, 0), 0);
  EXPECT_EQ(TEXT_3D::findJustify(0, 4), 0);
}

// Setting one code keeps the other and looks up the row of the new pair. Row 9 is the pair 0, 1,
// so horizontal code 1 gives 1, 1, which is row 10. Row 2 is 2, 0, so vertical code 3 gives 2, 3,
// which is row 5.
TEST(TextTables, SetCodesMovesRow) {
  TEXT_3D text("t", nullptr, 1, 0, 1, 0, 0, 0, 0, 9);
  text.setHorizAlign(1);
  EXPECT_EQ(text.getAlign(), 10);
  text.setAlign(2);
  text.setVertAlign(3);
  EXPECT_EQ(text.getAlign(), 5);
  EXPECT_EQ(text.getHorizAlign(), 2);
  EXPECT_EQ(text.getVertAlign(), 3);
}

TEST(TextTables, RowOutsideTableReadsAsRowZero) {
  // The constructor stores the row unchecked; only reading its codes reacts to the bad value.
  TEXT_3D text("t", nullptr, 1, 0, 1, 0, 0, 0, 0, 12);
  EXPECT_EQ(text.getAlign(), 12);
  // In a debug build the death statement runs in a child process, so this value stays -1 here and
  // the check below is skipped. In a release build it runs in place and must yield 0.
  long h = -1;
  EXPECT_DEBUG_DEATH(h = text.getHorizAlign(), "justification outside");
  if (h != -1) {
    EXPECT_EQ(h, 0);
  }
  const char* name = nullptr;
  EXPECT_DEBUG_DEATH(name = TEXT_3D::getAlignName(-1), "justification outside");
  if (name != nullptr) {
    EXPECT_STREQ(name, "Left");
  }
}

TEST_F(TextTest, OffsetsAndBoxForEveryJustification) {
  // "AB": 12 font units wide; h 5 on a font 10 high gives s = 0.5; width
  // factor 2: 12 drawing units wide, bottom -1, top 4.
  struct Case {
    long row;
    double dx;
    double dy;
  };
  // Horizontal codes shift by nothing, half the width or the full width of 12. Vertically, at
  // height 5, the top rows go down by the full height, the middle rows down by 1.5 and the bottom
  // rows up by 1.5.
  const Case cases[12] = {{0, 0, 0},      {1, -6, 0},   {2, -12, 0},   {3, 0, -5},
                          {4, -6, -5},    {5, -12, -5}, {6, 0, -1.5},  {7, -6, -1.5},
                          {8, -12, -1.5}, {9, 0, 1.5},  {10, -6, 1.5}, {11, -12, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TEXT_3D text("AB", style.get(), 5, 0, 2, 0, 100, 200, 7, c.row);
    // Start values that no case expects show that both results are really written.
    double dx = 99;
    double dy = 99;
    text.getDeltaXY(dx, dy);
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);

    double xs[4];
    double ys[4];
    text.getExtremes(xs, ys);
    // Corners run counterclockwise from the lower left. The justification offset is already in
    // them, so callers must not add it again.
    const double wantX[4] = {100 + c.dx, 112 + c.dx, 112 + c.dx, 100 + c.dx};
    const double wantY[4] = {199 + c.dy, 199 + c.dy, 204 + c.dy, 204 + c.dy};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(xs[i], wantX[i]) << "corner " << i;
      EXPECT_EQ(ys[i], wantY[i]) << "corner " << i;
    }

    RECT_3D box;
    text.calc_bdry(box);
    double x0, y0, z0, x1, y1, z1;
    box.get(x0, y0, z0, x1, y1, z1);
    EXPECT_EQ(x0, 100 + c.dx);
    EXPECT_EQ(x1, 112 + c.dx);
    EXPECT_EQ(y0, 199 + c.dy);
    EXPECT_EQ(y1, 204 + c.dy);
    EXPECT_EQ(z0, 7);
    EXPECT_EQ(z1, 7);
  }
}

TEST_F(TextTest, OffsetExamples) {
  FakeFont wide("wide", 10, 10);
  std::unique_ptr<CStyle> wideStyle(styles.create("W", &wide, 0, 1, 0, 2.5, 0));
  double dx, dy;
  TEXT_3D right("A", wideStyle.get(), 5, 0, 1, 0, 0, 0, 0, 2);
  right.getDeltaXY(dx, dy);
  EXPECT_EQ(dx, -5);
  EXPECT_EQ(dy, 0);

  // The offset turns with the text: the (-5, 0) of a right-justified text becomes (0, -5) after a
  // quarter turn.
  TEXT_3D rotated("A", wideStyle.get(), 5, 0, 1, kPi / 2, 0, 0, 0, 2);
  rotated.getDeltaXY(dx, dy);
  EXPECT_NEAR(dx, 0, 1e-12);
  EXPECT_NEAR(dy, -5, 1e-12);

  TEXT_3D topCenter("A", style.get(), 2, 0, 1, 0, 0, 0, 0, 4);
  topCenter.getDeltaXY(dx, dy);
  EXPECT_EQ(dy, -2);

  // The middle offset goes with the height: 1.5 down at height 5, so 0.75 down at height 2.5.
  TEXT_3D middle("A", style.get(), 2.5, 0, 1, 0, 0, 0, 0, 7);
  middle.getDeltaXY(dx, dy);
  EXPECT_EQ(dy, -0.75);

  TEXT_3D left("A", nullptr, 2.5, 0, 1, 1.0, 0, 0, 0, 0);
  left.getDeltaXY(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST_F(TextTest, SlantAndRotationMoveTheCorners) {
  // Width 6, bottom -1, top 4 (s = 0.5), slant k = tan(0.5).
  const double k = std::tan(0.5);
  TEXT_3D slanted("A", style.get(), 5, 0.5, 2, 0, 10, 20, 0, 0);
  double xs[4], ys[4];
  slanted.getExtremes(xs, ys);
  // A corner shifts by k times its height above the baseline. With k about 0.546 the lower corner
  // moves left to about 9.45 and the upper right one moves to about 18.19. The expectation is
  // written as a sum of the same terms because the comparison is exact.
  EXPECT_EQ(xs[0], 10 + (0 + k * -1.0));
  EXPECT_EQ(xs[2], 10 + (6 + k * 4.0));
  EXPECT_EQ(ys[2], 24);
  EXPECT_TRUE(font.lastHorizontal);

  // A vertical style takes no slant.
  style->setHoriz(false);
  slanted.getExtremes(xs, ys);
  EXPECT_EQ(xs[0], 10);
  EXPECT_EQ(xs[2], 16);
  EXPECT_FALSE(font.lastHorizontal);
  style->setHoriz(true);

  TEXT_3D turned("A", style.get(), 5, 0, 2, kPi / 2, 10, 20, 0, 0);
  turned.getExtremes(xs, ys);
  // (X, Y) turns to (-Y, X) about the point.
  EXPECT_NEAR(xs[1], 10 + 1, 1e-12);
  EXPECT_NEAR(ys[1], 20 + 6, 1e-12);
  EXPECT_NEAR(xs[3], 10 - 4, 1e-12);
  EXPECT_NEAR(ys[3], 20, 1e-12);
}

// Three characters are 18 font units, halved to 9 by height 5 on a font 10 high; width factor 2
// makes it 18.
TEST_F(TextTest, WidthFactorScalesTheBox) {
  RECT_3D one, two;
  TEXT_3D(String("ABC"), style.get(), 5, 0, 1, 0, 0, 0, 0, 0).calc_bdry(one);
  TEXT_3D(String("ABC"), style.get(), 5, 0, 2, 0, 0, 0, 0, 0).calc_bdry(two);
  double a0, b0, c0, a1, b1, c1;
  double d0, e0, f0, d1, e1, f1;
  one.get(a0, b0, c0, a1, b1, c1);
  two.get(d0, e0, f0, d1, e1, f1);
  EXPECT_EQ(a1 - a0, 9);
  EXPECT_EQ(d1 - d0, 18);
}

TEST_F(TextTest, NoFontGivesFallbackBox) {
  FakeFont flat("flat", 0);
  std::unique_ptr<CStyle> noFont(styles.create("N", nullptr, 0, 1, 0, 2.5, 0));
  std::unique_ptr<CStyle> zeroHeight(styles.create("Z", &flat, 0, 1, 0, 2.5, 0));
  // No style, a style without a font and a font of height 0 all leave no usable font scale, since
  // that scale is text height over font height.
  for (CStyle* s : {static_cast<CStyle*>(nullptr), noFont.get(), zeroHeight.get()}) {
    // One row from each of the four vertical groups: whatever the justification, the offset must
    // be zero and the box a vertical line from y 4 to 4 + 2.5.
    for (long row : {0L, 5L, 7L, 11L}) {
      SCOPED_TRACE(row);
      TEXT_3D text("ABC", s, 2.5, 0, 1, 0, 3, 4, 1, row);
      double dx = 99, dy = 99;
      text.getDeltaXY(dx, dy);
      EXPECT_EQ(dx, 0);
      EXPECT_EQ(dy, 0);
      RECT_3D box;
      text.calc_bdry(box);
      double x0, y0, z0, x1, y1, z1;
      box.get(x0, y0, z0, x1, y1, z1);
      EXPECT_EQ(x0, 3);
      EXPECT_EQ(x1, 3);
      EXPECT_EQ(y0, 4);
      EXPECT_EQ(y1, 6.5);
      EXPECT_EQ(z0, 1);
    }
  }
}

TEST(TextContext, SetRotateBringsIntoRange) {
  struct Case {
    double in;
    double out;
  };
  // The comparison is exact, so the expected values repeat the steps of adding or subtracting one
  // full turn at a time. A full turn itself counts as in range and is not folded to 0.
  for (const Case& c : {Case{-kPi / 2, -kPi / 2 + kTwoPi}, Case{5 * kPi, 5 * kPi - kTwoPi - kTwoPi},
                        Case{kTwoPi, kTwoPi}, Case{0, 0}, Case{1.0, 1.0}}) {
    CTextContext context;
    context.setRotate(c.in);
    EXPECT_EQ(context.getRotate(), c.out) << c.in;
  }
  CTextContext context;
  context.setRotate(-kPi / 2);
  EXPECT_NEAR(context.getRotate(), 3 * kPi / 2, 1e-12);
  context.setRotate(5 * kPi);
  EXPECT_NEAR(context.getRotate(), kPi, 1e-12);

  // Huge values end in range at once; values that are not finite end as NaN
  // without looping, as NaN itself passes the range loops.
  for (double wild : {1e300, -1e300}) {
    context.setRotate(wild);
    EXPECT_GE(context.getRotate(), 0) << wild;
    EXPECT_LE(context.getRotate(), kTwoPi) << wild;
  }
  for (double wild : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    context.setRotate(wild);
    EXPECT_TRUE(std::isnan(context.getRotate())) << wild;
  }

  // Bringing the angle into range is the work of setRotate; the constructor keeps even a negative
  // rotation as given.
  CTextContext stored("x", 1, 0, 1, -1.0);
  EXPECT_EQ(stored.getRotate(), -1.0);
}

// The copy is reset before each further change, so a single differing field must be enough to
// break equality. Letter case counts in the string.
TEST(TextContext, EqualityIsExact) {
  CTextContext a("Abc", 2.5, 0.1, 1, 0.5);
  CTextContext b(a);
  EXPECT_TRUE(a == b);
  b.setString("abc");
  EXPECT_TRUE(a != b);
  b = a;
  b.setOblique(0.2);
  EXPECT_TRUE(a != b);
  b = a;
  b.setWidthScale(2);
  EXPECT_TRUE(a != b);
  b = a;
  b.setHeight(3);
  EXPECT_TRUE(a != b);
}

TEST_F(TextTest, EqualityIgnoresStyle) {
  TEXT_3D a("t", style.get(), 2.5, 0, 1, 0, 1, 2, 3, 4);
  TEXT_3D b("t", nullptr, 2.5, 0, 1, 0, 1, 2, 3, 4);
  EXPECT_TRUE(a == b);
  b.setZ(3.5);
  EXPECT_TRUE(a != b);
  // Built from the context of the first text and the same point, this one differs only in its row,
  // 5 against 4.
  TEXT_3D c(a.getContext(), nullptr, 1, 2, 3, 5);
  EXPECT_TRUE(a != c);
  c.setAlign(4);
  EXPECT_TRUE(a == c);

  TEXT_3D empty;
  EXPECT_EQ(empty.getStyle(), nullptr);
  EXPECT_EQ(empty.getAlign(), 0);
  EXPECT_EQ(empty.getContext().getString().size(), 0);
}

TEST(TextPlacement, RotateAndScale) {
  const PNT_3D origin(0, 0, 0);
  TEXT_3D text("t", nullptr, 2.5, 0, 1, 3 * kPi / 2, 1, 1, 0, 0);
  text.rotate(origin, kPi / 2);
  // The sum is exactly one full turn, which stays as it is instead of becoming 0.
  EXPECT_EQ(text.getContext().getRotate(), kTwoPi);
  EXPECT_NEAR(text.getX(), -1, 1e-12);
  EXPECT_NEAR(text.getY(), 1, 1e-12);

  TEXT_3D other("t", nullptr, 2.5, 0, 1, 3 * kPi / 2, 1, 1, 0, 0);
  // The new angle is 5 pi / 2, one turn too many, so it becomes pi / 2. Turning back gives -pi /
  // 2, which is lifted to 3 pi / 2.
  other.rotate(origin, kPi);
  EXPECT_NEAR(other.getContext().getRotate(), kPi / 2, 1e-12);
  other.rotate(origin, -kPi);
  EXPECT_NEAR(other.getContext().getRotate(), 3 * kPi / 2, 1e-12);

  TEXT_3D scaled("t", nullptr, 2.5, 0.3, 0.8, 1.0, 1, 1, 0, 0);
  // Scaling acts on the position and the height. The width factor is a proportion and the angles
  // have no length, so they stay.
  scaled.scale(origin, 2);
  EXPECT_EQ(scaled.getX(), 2);
  EXPECT_EQ(scaled.getY(), 2);
  EXPECT_EQ(scaled.getZ(), 0);
  EXPECT_EQ(scaled.getContext().getHeight(), 5);
  EXPECT_EQ(scaled.getContext().getWidthScale(), 0.8);
  EXPECT_EQ(scaled.getContext().getOblique(), 0.3);
  EXPECT_EQ(scaled.getContext().getRotate(), 1.0);
}

}  // namespace
