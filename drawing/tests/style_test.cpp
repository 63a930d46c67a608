// Tests of text styles, "STANDARD" and the font table.

#include <gtest/gtest.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/CStyle.h>
#include <vlaxcore/Core.h>

#include <memory>
#include <string>

#include "DrawingFixtures.h"

namespace {

// Every test starts and ends with an empty font table.
struct StyleTest : ::testing::Test {
  // The font table is shared by the whole process, so a default font left by another test would
  // change what STANDARD starts with.
  void SetUp() override { shutdownCore(); }
  // Runs after the test body's locals are gone, so style tables are destroyed before the fonts
  // their styles point to.
  void TearDown() override { shutdownCore(); }
  CStyleFactory styles;
};

TEST_F(StyleTest, NewTableHoldsStandardWithDefaultFont) {
  {
    CStyleTable table;
    EXPECT_EQ(table.size(), 1);
    CStyleStandard* standard = table.getStyleStandard();
    EXPECT_EQ(table[0], standard);
    // Names are looked up without regard to case, unlike font names.
    EXPECT_EQ(table.get("standard"), standard);
    EXPECT_EQ(table.get("Standard"), standard);
    EXPECT_STREQ(standard->getName().c_str(), "STANDARD");
    EXPECT_TRUE(standard->isStandard());
    // No default font is set at this point, so STANDARD starts without one.
    EXPECT_EQ(standard->getFont(), nullptr);
    EXPECT_EQ(standard->getFixedHeight(), 0);
    EXPECT_EQ(standard->getWidthScale(), 1.0);
    EXPECT_EQ(standard->getOblique(), 0);
    EXPECT_EQ(standard->getLastHeight(), 2.5);
    EXPECT_EQ(standard->getFlags(), 0);
  }
  auto* font = new FakeFont("txt");
  CFontTable::getInstance().add(font);
  // The default must be in place before the next table is made, because its STANDARD is expected
  // to have that font from the start.
  CFontTable::getInstance().setDefault(font);
  CStyleTable table;
  EXPECT_EQ(table.getStyleStandard()->getFont(), font);
}

TEST_F(StyleTest, StandardCannotBeRemoved) {
  CStyleTable table;
  CStyleStandard* standard = table.getStyleStandard();
  // The call is quietly ignored: no error, and the same object stays in the table.
  table.remove(standard);
  EXPECT_EQ(table.size(), 1);
  EXPECT_EQ(table.get("STANDARD"), standard);

  CStyle* other = styles.create("OTHER", nullptr, 0, 1, 0, 2.5, 0);
  table.add(other);
  // Adding the same style twice has no further effect, so the size is 2 and one remove is enough.
  table.add(other);
  EXPECT_EQ(table.size(), 2);
  table.remove(other);
  EXPECT_EQ(table.size(), 1);
  EXPECT_EQ(table.get("other"), nullptr);
  // A removed style belongs to the caller again; those still in the table are left to it.
  delete other;
}

TEST_F(StyleTest, LastHeightOnlyWithoutFixedHeight) {
  std::unique_ptr<CStyle> free(styles.create("F", nullptr, 0, 1, 0, 2.5, 0));
  // A fixed height of 0 means the height is free, so the last one used is remembered.
  free->updateLastHeight(3);
  EXPECT_EQ(free->getLastHeight(), 3);
  std::unique_ptr<CStyle> fixed(styles.create("X", nullptr, 2, 1, 0, 2.5, 0));
  // With a fixed height of 2 the update is ignored and 2.5 stays.
  fixed->updateLastHeight(3);
  EXPECT_EQ(fixed->getLastHeight(), 2.5);
}

TEST_F(StyleTest, VerticalIsFlagFour) {
  std::unique_ptr<CStyle> style(styles.create("S", nullptr, 0, 1, 0, 2.5, 1));
  EXPECT_TRUE(style->isHoriz());
  style->setHoriz(false);
  // The starting flag 1 is kept: 1 + 4 = 5, and going back to horizontal clears just the 4.
  EXPECT_EQ(style->getFlags(), 5);
  EXPECT_FALSE(style->isHoriz());
  style->setHoriz(true);
  EXPECT_EQ(style->getFlags(), 1);
}

TEST_F(StyleTest, EqualityIgnoresLastHeightAndCase) {
  // Declared before the styles so that it outlives them; they point to it without owning it.
  FakeFont font("f");
  std::unique_ptr<CStyle> a(styles.create("Title", &font, 0, 0.8, 0.2, 2.5, 0));
  // Differs from the first style in the case of the name and in the last height, 5.0 against 2.5,
  // and still compares equal.
  std::unique_ptr<CStyle> b(styles.create("TITLE", &font, 0, 0.8, 0.2, 5.0, 0));
  EXPECT_TRUE(*a == *b);
  b->setOblique(0.3);
  EXPECT_TRUE(*a != *b);
  b->setOblique(0.2);
  b->setFont(nullptr);
  EXPECT_TRUE(*a != *b);

  a->addEntity();
  std::unique_ptr<CStyle> copy(styles.create(*a));
  // A style made as a copy starts with no entities, since none refer to it yet.
  EXPECT_EQ(copy->getEntities(), 0);
  EXPECT_TRUE(*copy == *a);
  *b = *a;
  // Assignment differs from the factory copy: it takes over the entity count too.
  EXPECT_EQ(b->getEntities(), 1);
  EXPECT_EQ(b->getFont(), &font);
  EXPECT_EQ(b->getLastHeight(), 2.5);
}

TEST_F(StyleTest, MementoRestoresEverything) {
  FakeFont font("f");
  std::unique_ptr<CStyle> style(styles.create("S", &font, 1, 0.8, 0.2, 2.5, 0));
  std::unique_ptr<CStyleMemento> memento(style->createMemento());
  EXPECT_TRUE(*memento == *style);
  style->setLastHeight(3);
  // The memento does compare the last height, which equality between two styles leaves out.
  EXPECT_TRUE(*memento != *style);
  style->setName("s");
  style->setFixedHeight(0);
  style->setWidthScale(1);
  style->setOblique(0);
  style->setFont(nullptr);
  style->setHoriz(false);
  style->setMemento(*memento);
  EXPECT_TRUE(*memento == *style);
  EXPECT_EQ(style->getFont(), &font);
  EXPECT_TRUE(style->isHoriz());
}

// Records which overload runs. The table hands out plain CStyle pointers, so accept must choose by
// the object's real type.
struct KindRecorder : IStyleVisitor {
  std::string seen;
  void visit(CStyleStandard&) override { seen += "standard "; }
  void visit(CStyle&) override { seen += "style "; }
};

TEST_F(StyleTest, VisitorSeesKind) {
  CStyleTable table;
  CStyle* other = styles.create("O", nullptr, 0, 1, 0, 2.5, 0);
  table.add(other);
  KindRecorder recorder;
  for (int i = 0; i < table.size(); ++i) table[i]->accept(recorder);
  // STANDARD is at index 0 and added styles follow, which fixes the order of the words.
  EXPECT_EQ(recorder.seen, "standard style ");
  EXPECT_FALSE(other->isStandard());
}

TEST_F(StyleTest, FontTableFindsExactNamesOrDefault) {
  CFontTable& fonts = CFontTable::getInstance();
  EXPECT_EQ(fonts.size(), 0);
  EXPECT_EQ(fonts.getDefault(), nullptr);
  auto* txt = new FakeFont("txt");
  auto* romans = new FakeFont("romans");
  auto* again = new FakeFont("txt");
  fonts.add(txt);
  fonts.add(romans);
  // Two fonts may share a name: both count towards the size, and a lookup finds the one added
  // first.
  fonts.add(again);
  fonts.setDefault(romans);
  EXPECT_EQ(fonts.size(), 3);
  EXPECT_EQ(fonts[1], romans);
  EXPECT_EQ(fonts.get("txt", false), txt);
  EXPECT_EQ(fonts.get("TXT", false), nullptr);
  // The second argument allows the default as a fallback, so the miss on upper case returns
  // romans.
  EXPECT_EQ(fonts.get("TXT", true), romans);
  EXPECT_EQ(fonts.get("none", true), romans);

  shutdownCore();
  // The table is fetched again because the reference taken earlier must not be used after the
  // shutdown.
  CFontTable& fresh = CFontTable::getInstance();
  EXPECT_EQ(fresh.size(), 0);
  EXPECT_EQ(fresh.getDefault(), nullptr);
  // With no default set, even a lookup that allows the fallback returns null, so callers must
  // check for it.
  EXPECT_EQ(fresh.get("txt", true), nullptr);
}

}  // namespace
