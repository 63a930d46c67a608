// Tests of text, attdef and attrib entities and attribute placement.

#include <gtest/gtest.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntText.h>

#include <cmath>
#include <string>
#include <vector>

#include "EntityFixtures.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;

// Entities come from the factory inherited from EntityWorld, go into Owned so that a failing test
// still frees them, and are compared with values computed afresh from their TEXT_3D. Texts stand
// at (1, 2, 0) with height 2.5, width factor 0.8 and justification row 0.
struct TextEntityTest : ::testing::Test, EntityWorld {
  TEXT_3D text(const char* s, CStyle* st, double rotation = 0, double oblique = 0) {
    return TEXT_3D(s, st, 2.5, oblique, 0.8, rotation, 1, 2, 0, 0);
  }
  // The caller owns the result, which no table counts until addTbls is called on it.
  CEntText* makeText(CStyle* st) {
    return factory.createEntText(handles, layer(), ltype(), 256, text("AB", st), 0);
  }
  // Measures the text anew, so a test can tell whether the box an entity holds has kept up with
  // its text.
  RECT_3D boxOf(const TEXT_3D& t) {
    RECT_3D box;
    t.calc_bdry(box);
    return box;
  }
};

// Creating a text with a style does not count as a use. Counting starts with addTbls, setStyle
// then moves the one use from the old style to the new, and removeTbls must release the current
// style, not the first one.
TEST_F(TextEntityTest, RegisteredTextCountsOnItsStyle) {
  Owned<CEntText> t(makeText(style.get()));
  EXPECT_EQ(style->getEntities(), 0);
  t->addTbls(handles);
  EXPECT_EQ(style->getEntities(), 1);
  EXPECT_EQ(layer()->getEntities(), 1);
  RECT_3D before = t->getBdry();
  // The other style has a wider font: the box must follow.
  FakeFont wide("wide", 10, 12);
  other->setFont(&wide);
  t->setStyle(other.get());
  EXPECT_EQ(t->getStyle(), other.get());
  EXPECT_EQ(style->getEntities(), 0);
  EXPECT_EQ(other->getEntities(), 1);
  EXPECT_NE(t->getBdry(), before);
  EXPECT_EQ(t->getBdry(), boxOf(t->getText()));
  t->removeTbls(handles);
  EXPECT_EQ(other->getEntities(), 0);
  EXPECT_EQ(layer()->getEntities(), 0);
  // The fixture's style outlives the local font, so it gets the shared font back before the local
  // one is destroyed.
  other->setFont(&font);
}

// A style without a font and no style at all must take the same path through creation,
// registration, setStyle and removal. Setting the style it already has must leave the count
// balanced, so it ends at 0.
TEST_F(TextEntityTest, TextWithoutFontOrStyleHasTheFallbackBox) {
  for (CStyle* st : {fontless.get(), static_cast<CStyle*>(nullptr)}) {
    Owned<CEntText> t(makeText(st));
    EXPECT_EQ(t->getBdry(), boxOf(t->getText()));
    EXPECT_TRUE(t->getBdry().validRegion());
    t->addTbls(handles);
    t->setStyle(st);
    t->removeTbls(handles);
  }
  EXPECT_EQ(fontless->getEntities(), 0);
}

TEST_F(TextEntityTest, TextMementoIgnoresStyleButRestoresIt) {
  Owned<CEntText> t(makeText(style.get()));
  t->addTbls(handles);
  Owned<IEntDerivedMemento> m(t->createDerivedMemento());
  t->setStyle(other.get());
  // The style differs by now, yet the text still equals its memento: a style change alone does not
  // show in the comparison.
  EXPECT_TRUE(*t == *m);
  // A copy is edited and handed back through setText, so the entity gets the new position in one
  // step.
  TEXT_3D moved = t->getText();
  moved.setX(50);
  t->setText(moved);
  EXPECT_TRUE(*t != *m);
  // The text is still registered, so restoring the style must also move the use count back: 1 on
  // the old style, 0 on the other.
  t->setMemento(noDrawing(), m.get());
  EXPECT_TRUE(*t == *m);
  EXPECT_EQ(t->getStyle(), style.get());
  EXPECT_EQ(style->getEntities(), 1);
  EXPECT_EQ(other->getEntities(), 0);
  EXPECT_EQ(t->getBdry(), boxOf(t->getText()));
  t->removeTbls(handles);
}

// Up to the restore, a changed field is put back before the next one is compared, so each
// inequality has a single cause.
TEST_F(TextEntityTest, AttdefAndAttribMementosRoundTrip) {
  Owned<CEntAttdef> def(factory.createEntAttdef(handles, layer(), ltype(), 3,
                                                text("A1", style.get()), "0", "Quota?", 2, 0));
  Owned<CEntAttrib> att(
      factory.createEntAttrib(handles, layer(), ltype(), 3, text("12.5", style.get()), "A1", 2, 0));
  Owned<IEntDerivedMemento> dm(def->createDerivedMemento());
  Owned<IEntDerivedMemento> am(att->createDerivedMemento());
  EXPECT_TRUE(*def == *dm);
  EXPECT_TRUE(*att == *am);
  def->setValue("1");
  EXPECT_TRUE(*def != *dm);
  def->setValue("0");
  def->setPrompt("quota?");  // case counts
  EXPECT_TRUE(*def != *dm);
  def->setPrompt("Quota?");
  def->setFlags(8);
  EXPECT_TRUE(*def != *dm);
  // Tag and flags are both off when the memento is applied, which shows that one setMemento brings
  // several fields back together.
  def->setTag("A2");
  def->setMemento(noDrawing(), dm.get());
  EXPECT_TRUE(*def == *dm);
  EXPECT_STREQ(def->getTag().c_str(), "A1");
  EXPECT_EQ(def->getFlags(), 2);

  att->setTag("B");
  EXPECT_TRUE(*att != *am);
  att->setTag("A1");
  att->setFlags(0);
  EXPECT_TRUE(*att != *am);
  att->setValue("13");
  att->setMemento(noDrawing(), am.get());
  EXPECT_TRUE(*att == *am);
  EXPECT_STREQ(att->getValue().c_str(), "12.5");
  EXPECT_EQ(att->getFlags(), 2);
}

// The attribute takes layer, line type, colour, flags, user info, style and placement from the
// definition, but its string is the value passed in and its handle is a new one.
TEST_F(TextEntityTest, AttributeFromDefinitionTakesItsPlacementAndTag) {
  Owned<CEntAttdef> def(factory.createEntAttdef(handles, layerB.get(), dashed.get(), 5,
                                                text("A1", style.get(), 0.3), "0", "?", 6, 0));
  def->setUserInfo(4, 44);
  // The insert is not read: any reference does.
  const CEntInsert& noInsert = *reinterpret_cast<const CEntInsert*>(def.get());
  Owned<CEntAttrib> att(factory.createEntAttrib(handles, "12.5", *def, noInsert, 0));
  EXPECT_STREQ(att->getTag().c_str(), "A1");
  EXPECT_STREQ(att->getValue().c_str(), "12.5");
  EXPECT_EQ(att->getFlags(), 6);
  EXPECT_EQ(att->getLayer(), layerB.get());
  EXPECT_EQ(att->getLtype(), dashed.get());
  EXPECT_EQ(att->getColor(), 5);
  EXPECT_EQ(att->getUserType(), 4);
  EXPECT_EQ(att->getUserData(), 44);
  EXPECT_EQ(att->getStyle(), style.get());
  EXPECT_NE(att->getHandle(), def->getHandle());
  // The expected text is the definition's with only the string exchanged. "12.5" has four
  // characters against two in "A1", so the boxes must differ although the placement is the same.
  TEXT_3D expected = def->getText();
  expected.getContext().setString("12.5");
  EXPECT_EQ(att->getText(), expected);
  EXPECT_EQ(att->getBdry(), boxOf(expected));
  EXPECT_NE(att->getBdry(), def->getBdry());
}

// ---- Placement between block and world ----

struct World {
  PNT_3D pnt;
  // Tests fill this struct by position, and the order differs from the TEXT_3D constructor, which
  // takes oblique and width before rotation.
  double height, rotation, oblique, width;
};

// write takes a block text to world values and read takes world values back to a block text, so a
// test can check each direction alone or run one after the other and expect its start values.
struct PlacementTest : TextEntityTest {
  // The attribute only carries the text into the conversion and is freed on return; the results
  // leave by value.
  World write(const CInsertPlacement& insert, const TEXT_3D& block) {
    Owned<CEntAttrib> att(
        factory.createEntAttrib(handles, layer(), ltype(), 256, block, "T", 0, 0));
    World w;
    transform_attrib_logic_2_phisic(insert, *att, w.pnt, w.height, w.rotation, w.oblique, w.width);
    return w;
  }
  // The conversion changes the text in place, so it is first built from the world values.
  TEXT_3D read(const CInsertPlacement& insert, const World& w) {
    TEXT_3D t("T", style.get(), w.height, w.oblique, w.width, w.rotation, w.pnt.getX(),
              w.pnt.getY(), w.pnt.getZ(), 0);
    transform_attrib_phisic_2_logic(insert, t);
    return t;
  }
  static CInsertPlacement at(double x, double y, double r, double sx, double sy) {
    CInsertPlacement p;
    p.point = PNT_3D(x, y, 0);
    p.rotation = r;
    p.xScale = sx;
    p.yScale = sy;
    return p;
  }
  // Height 2 and width factor 1 make the scaled results easy to read off.
  TEXT_3D blockText(double x, double y, double rotation, double oblique = 0) {
    return TEXT_3D("T", style.get(), 2, oblique, 1, rotation, x, y, 0, 0);
  }
};

TEST_F(PlacementTest, PlainInsertOnlyMoves) {
  World w = write(at(10, 20, 0, 1, 1), blockText(1, 2, 0));
  EXPECT_EQ(w.pnt, PNT_3D(11, 22, 0));
  EXPECT_EQ(w.height, 2);
  EXPECT_EQ(w.width, 1);
  EXPECT_EQ(w.rotation, 0);
  EXPECT_EQ(w.oblique, 0);
}

// After a quarter turn the text's height runs along the block's x axis, which is doubled: 2 * 2 =
// 4. Its baseline runs along the unscaled y axis, so the width factor, being relative to the
// height, drops to 1 / 2 = 0.5. The point becomes (1 * 2 + 10, 2 + 20).
TEST_F(PlacementTest, StretchedInsertScalesAcrossTheText) {
  World w = write(at(10, 20, 0, 2, 1), blockText(1, 2, kHalfPi));
  EXPECT_EQ(w.pnt, PNT_3D(12, 22, 0));
  EXPECT_EQ(w.rotation, kHalfPi);
  EXPECT_DOUBLE_EQ(w.height, 4);
  EXPECT_DOUBLE_EQ(w.width, 0.5);
}

TEST_F(PlacementTest, ReadingTakesTheInsertRotationOff) {
  World w{PNT_3D(0, 0, 0), 2, 0.5, 0, 1};
  TEXT_3D t = read(at(0, 0, 0.2, 1, 1), w);
  EXPECT_DOUBLE_EQ(t.getContext().getRotate(), 0.3);
  EXPECT_EQ(t.getContext().getOblique(), 0);
  EXPECT_EQ(t.getContext().getHeight(), 2);
}

// The four quarter turns under plain, uniform, stretched and mirrored
// inserts: the world rotation and proportions, and the way back.
TEST_F(PlacementTest, QuarterTurnsGoAndComeBack) {
  struct Case {
    double sx, sy;
    // Height and width factor at block rotation 0 and pi/2.
    double h0, w0, h90, w90;
  };
  // For scales 2, 1 an unturned text keeps height 2 and doubles its width factor, while a quarter
  // turn gives 4 and 0.5. A mirror shows as a negative width factor.
  const std::vector<Case> cases = {
      {1, 1, 2, 1, 2, 1},
      {3, 3, 6, 1, 6, 1},
      {2, 1, 2, 2, 4, 0.5},
      {-1, 1, 2, -1, 2, -1},
  };
  const double turns[4] = {0, kHalfPi, kPi, kThreeHalfPi};
  for (const Case& c : cases) {
    for (int q = 0; q < 4; ++q) {
      for (double insertRotation : {0.0, 0.5}) {
        SCOPED_TRACE(testing::Message() << "scales " << c.sx << ", " << c.sy << " quarter " << q
                                        << " insert rotation " << insertRotation);
        CInsertPlacement insert = at(10, 20, insertRotation, c.sx, c.sy);
        TEXT_3D block = blockText(1, 2, turns[q]);
        World w = write(insert, block);
        const bool mirrored = c.sx * c.sy < 0;
        // A positive scale keeps the quadrant; a mirror folds it as the
        // width factor's sign shows.
        double expected = turns[q] + insertRotation;
        if (mirrored && (q == 2)) expected = insertRotation;
        EXPECT_NEAR(w.rotation, expected, 1e-15);
        // Without insert rotation the quarter turns must come through bit for bit, so this check
        // has no tolerance.
        if (!mirrored && insertRotation == 0) {
          EXPECT_EQ(w.rotation, turns[q]);
        }
        EXPECT_DOUBLE_EQ(w.height, q % 2 == 0 ? c.h0 : c.h90);
        EXPECT_DOUBLE_EQ(w.width, q % 2 == 0 ? c.w0 : c.w90);
        // An oblique of 0 and one of half a turn, of either sign, both leave no remainder here.
        EXPECT_NEAR(std::fmod(std::fabs(w.oblique), kPi), 0, 1e-15);

        TEXT_3D back = read(insert, w);
        EXPECT_NEAR(back.getX(), 1, 1e-14);
        EXPECT_NEAR(back.getY(), 2, 1e-14);
        EXPECT_DOUBLE_EQ(back.getContext().getHeight(), 2);
        EXPECT_DOUBLE_EQ(back.getContext().getWidthScale(), 1);
        EXPECT_NEAR(back.getContext().getOblique(), 0, 1e-15);
        // Under a mirror only position, height, width factor and oblique are checked on the way
        // back.
        if (!mirrored) {
          EXPECT_NEAR(back.getContext().getRotate(), turns[q], 1e-15);
          if (insertRotation == 0) {
            EXPECT_EQ(back.getContext().getRotate(), turns[q]);
          }
        }
      }
    }
  }
}

TEST_F(PlacementTest, ObliqueKeepsItsSignAndComesBack) {
  struct Case {
    double sx, sy, rotation, oblique;
  };
  const std::vector<Case> cases = {
      {1, 1, 0, -0.2},  {2, 2, 0.7, 0.3}, {2, 1, 0, 0.25},    {2, 1, 0.6, -0.2},
      {1, 3, 2.5, 0.1}, {-1, 1, 0, 0.2},  {1, -2, 0.4, -0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.sx << ", " << c.sy << " r " << c.rotation << " o " << c.oblique);
    CInsertPlacement insert = at(5, 5, 0.3, c.sx, c.sy);
    World w = write(insert, blockText(1, 1, c.rotation, c.oblique));
    if (c.sx == c.sy) {
      EXPECT_NEAR(w.oblique, c.oblique, 1e-12);
    }
    // Here the mirror turns the slant into its supplement with the sign reversed: 0.2 becomes -(pi
    // - 0.2), about -2.94.
    if (c.sx * c.sy < 0 && c.rotation == 0) {
      EXPECT_NEAR(w.oblique, -(kPi - std::fabs(c.oblique)) * (c.oblique < 0 ? -1 : 1), 1e-12);
    }
    TEXT_3D back = read(insert, w);
    EXPECT_NEAR(back.getContext().getOblique(), c.oblique, 1e-12);
    EXPECT_NEAR(back.getContext().getHeight(), 2, 1e-12);
    EXPECT_NEAR(back.getContext().getWidthScale(), 1, 1e-12);
    EXPECT_NEAR(back.getX(), 1, 1e-12);
    EXPECT_NEAR(back.getY(), 1, 1e-12);
  }
}

// With a zero scale the proportions cannot be converted, so height, oblique and width factor stay.
// The insert rotation is still added when writing: 0.25 + 0.5 = 0.75.
TEST_F(PlacementTest, ZeroScaleKeepsTheTextAsItIs) {
  World w = write(at(10, 20, 0.5, 0, 1), blockText(1, 2, 0.25, 0.1));
  EXPECT_EQ(w.height, 2);
  EXPECT_EQ(w.oblique, 0.1);
  EXPECT_EQ(w.width, 1);
  EXPECT_EQ(w.rotation, 0.75);
  TEXT_3D t = blockText(7, 8, 0.25);
  TEXT_3D before = t;
  // In this direction a zero scale leaves the whole text untouched, its point included.
  transform_attrib_phisic_2_logic(at(0, 0, 0, 1, 0), t);
  EXPECT_EQ(t, before);
}

}  // namespace
