// Tests of linetypes: predefined rows, dashes, memento and the built-ins.

#include <gtest/gtest.h>
#include <vlaxcore/CLtype.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DrawingFixtures.h"

namespace {

// Checks linetypes: the predefined patterns, the dash list with its pattern length, copying,
// comparison, mementos, the built-in kinds and the table. The rows below state the expected
// patterns independently, and the first test compares them with the library's own table and with a
// linetype created from the same row number. Later tests pick predefined linetypes by that row
// number, so the order of the rows matters. Positive dashes are drawn lengths, negative ones gaps
// and zeros dots, and the pattern length is the sum of their absolute values.
struct Row {
  const char* name;
  const char* desc;
  double patternLen;
  std::vector<double> dashes;
};

// The predefined patterns, row by row.
const Row kRows[39] = {
    {"Continue", "Continue ______________________________________", 0.0, {}},
    {"ACAD_ISO02W100", "ISO dash __ __ __ __ __ __ __ __ __ __ __ __ __", 15.0, {12.0, -3.0}},
    {"ACAD_ISO03W100", "ISO dash space __    __    __    __    __    __", 30.0, {12.0, -18.0}},
    {"ACAD_ISO04W100",
     "ISO long-dash dot ____ . ____ . ____ . ____ . _",
     30.5,
     {24.0, -3.0, 0.5, -3.0}},
    {"ACAD_ISO05W100",
     "ISO long-dash double-dot ____ .. ____ .. ____ .",
     34.0,
     {24.0, -3.0, 0.5, -3.0, 0.5, -3.0}},
    {"ACAD_ISO06W100",
     "ISO long-dash triple-dot ____ ... ____ ... ____",
     37.5,
     {24.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.5, -3.0}},
    {"ACAD_ISO07W100", "ISO dot . . . . . . . . . . . . . . . . . . . .", 3.5, {0.5, -3.0}},
    {"ACAD_ISO08W100",
     "ISO long-dash short-dash ____ __ ____ __ ____ _",
     36.0,
     {24.0, -3.0, 6.0, -3.0}},
    {"ACAD_ISO09W100",
     "ISO long-dash double-short-dash ____ __ __ ____",
     45.0,
     {24.0, -3.0, 6.0, -3.0, 6.0, -3.0}},
    {"ACAD_ISO10W100",
     "ISO dash dot __ . __ . __ . __ . __ . __ . __ .",
     18.5,
     {12.0, -3.0, 0.5, -3.0}},
    {"ACAD_ISO11W100",
     "ISO double-dash dot __ __ . __ __ . __ __ . __ ",
     33.5,
     {12.0, -3.0, 12.0, -3.0, 0.5, -3.0}},
    {"ACAD_ISO12W100",
     "ISO dash double-dot __ . . __ . . __ . . __ . .",
     22.0,
     {12.0, -3.0, 0.5, -3.0, 0.5, -3.0}},
    {"ACAD_ISO13W100",
     "ISO double-dash double-dot __ __ . . __ __ . . ",
     37.0,
     {12.0, -3.0, 12.0, -3.0, 0.5, -3.0, 0.5, -3.0}},
    {"ACAD_ISO14W100",
     "ISO dash triple-dot __ . . . __ . . . __ . . . ",
     25.5,
     {12.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.5, -3.0}},
    {"ACAD_ISO15W100",
     "ISO double-dash triple-dot __ __ . . . __ __ . ",
     40.5,
     {12.0, -3.0, 12.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.5, -3.0}},
    {"BORDER",
     "Border __ __ . __ __ . __ __ . __ __ . __ __ . ",
     1.75,
     {0.5, -0.25, 0.5, -0.25, 0.0, -0.25}},
    {"BORDER2",
     "Border (.5x) __.__.__.__.__.__.__.__.__.__.__. ",
     0.875,
     {0.25, -0.125, 0.25, -0.125, 0.0, -0.125}},
    {"BORDERX2",
     "Border (2x) ____  ____  .  ____  ____  .  ___  ",
     3.5,
     {1.0, -0.5, 1.0, -0.5, 0.0, -0.5}},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____ ", 2.0, {1.25, -0.25, 0.25, -0.25}},
    {"CENTER2",
     "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___ ",
     1.125,
     {0.75, -0.125, 0.125, -0.125}},
    {"CENTERX2", "Center (2x) ________  __  ________  __  _____  ", 4.0, {2.5, -0.5, 0.5, -0.5}},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __ ", 1.0, {0.5, -0.25, 0.0, -0.25}},
    {"DASHDOT2",
     "Dash dot (.5x) _._._._._._._._._._._._._._._.  ",
     0.5,
     {0.25, -0.125, 0.0, -0.125}},
    {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___   ", 2.0, {1.0, -0.5, 0.0, -0.5}},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", 0.75, {0.5, -0.25}},
    {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", 0.375, {0.25, -0.125}},
    {"DASHEDX2", "Dashed (2x) ____  ____  ____  ____  ____  ___  ", 1.5, {1.0, -0.5}},
    {"DIVIDE",
     "Divide ____ . . ____ . . ____ . . ____ . . ____",
     1.25,
     {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
    {"DIVIDE2",
     "Divide (.5x) __..__..__..__..__..__..__..__.._ ",
     0.625,
     {0.25, -0.125, 0.0, -0.125, 0.0, -0.125}},
    {"DIVIDEX2",
     "Divide (2x) ________  .  .  ________  .  .  _  ",
     2.5,
     {1.0, -0.5, 0.0, -0.5, 0.0, -0.5}},
    {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . .", 0.25, {0.0, -0.25}},
    {"DOT2", "Dot (.5x) .....................................", 0.125, {0.0, -0.125}},
    {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  . ", 0.5, {0.0, -0.5}},
    {"HIDDEN", "Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ _", 0.375, {0.25, -0.125}},
    {"HIDDEN2", "Hidden (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", 0.1875, {0.125, -0.0625}},
    {"HIDDENX2", "Hidden (2x) ____ ____ ____ ____ ____ ____ ____ ", 0.75, {0.5, -0.25}},
    {"PHANTOM",
     "Phantom ______  __  __  ______  __  __  ______ ",
     2.5,
     {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
    {"PHANTOM2",
     "Phantom (.5x) ___ _ _ ___ _ _ ___ _ _ ___ _ _  ",
     1.25,
     {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}},
    {"PHANTOMX2",
     "Phantom (2x) ____________    ____    ____   _  ",
     5.0,
     {2.5, -0.5, 0.5, -0.5, 0.5, -0.5}},
};

// Each row is checked twice: first the static definition, then a linetype built from it. The
// linetype must start with no flags and no layers, whatever row it came from.
TEST(Ltype, PredefinedRowsAreThePatterns) {
  const CLtypeFactory factory;
  for (int row = 0; row < 39; ++row) {
    // Adds the row number to a failure message, since the checks in the loop look the same for all
    // rows.
    SCOPED_TRACE(row);
    const Row& want = kRows[row];
    const CLtype::TPREDLTYPE& def = CLtype::LType_def[row];
    EXPECT_STREQ(def.name, want.name);
    EXPECT_STREQ(def.desc, want.desc);
    // Descriptions have one fixed width, so the shorter ones end in blanks that belong to the
    // text.
    EXPECT_EQ(std::strlen(def.desc), 47u);
    EXPECT_EQ(def.count, static_cast<long>(want.dashes.size()));
    EXPECT_EQ(def.patternLen, want.patternLen);
    // Row 0 is the one pattern without dashes, and it has a null pointer instead of an empty
    // array.
    EXPECT_EQ(def.dashes == nullptr, row == 0);
    if (row > 0) {
      // Because row 0 has no dash array, the arrays lag by one: row 1 uses array 0, and row 38
      // uses array 37.
      EXPECT_EQ(def.dashes, CLtype::__dash_len[row - 1]);
      for (int i = 0; i < 10; ++i) {
        // Places behind the used dashes must hold 0. A row with two dashes has eight such places,
        // and the wanted list must not be read there.
        double expected = i < def.count ? want.dashes[static_cast<std::size_t>(i)] : 0.0;
        EXPECT_EQ(CLtype::__dash_len[row - 1][i], expected) << "dash " << i;
      }
    }

    std::unique_ptr<CLtype> ltype(factory.create(row));
    EXPECT_STREQ(ltype->getName().c_str(), want.name);
    EXPECT_STREQ(ltype->getDesc().c_str(), want.desc);
    EXPECT_EQ(ltype->getFlags(), 0);
    EXPECT_EQ(ltype->getLayers(), 0);
    EXPECT_EQ(ltype->getPatternLen(), want.patternLen);
    ASSERT_EQ(ltype->getNoDashes(), static_cast<long>(want.dashes.size()));
    // The created linetype follows the same rule as the definition: no dashes means a null array.
    EXPECT_EQ(ltype->getDashLenArray() == nullptr, row == 0);
    double sum = 0;
    for (int i = 0; i < ltype->getNoDashes(); ++i) {
      EXPECT_EQ((*ltype)[i], want.dashes[static_cast<std::size_t>(i)]);
      sum += std::fabs((*ltype)[i]);
    }
    // An exact comparison works because the dash lengths are sums of powers of two. BORDER, for
    // example, gives 0.5 + 0.25 + 0.5 + 0.25 + 0 + 0.25 = 1.75.
    EXPECT_EQ(sum, want.patternLen);
  }
}

// The two numbers lie just outside the valid range of 0 to 38, one on each side.
TEST(Ltype, RowOutsideTableIsRowZero) {
  const CLtypeFactory factory;
  for (int row : {-1, 39}) {
    std::unique_ptr<CLtype> ltype;
    // In a debug build the statement runs in a child process that dies, so the pointer here stays
    // null. In a release build it runs in this process and sets the pointer.
    EXPECT_DEBUG_DEATH(ltype.reset(factory.create(row)), "row outside");
    // True only where the assertion is compiled out; there the factory falls back to row 0.
    if (ltype) {
      EXPECT_STREQ(ltype->getName().c_str(), "Continue");
      EXPECT_EQ(ltype->getNoDashes(), 0);
    }
  }
}

// The length is worked out from the dashes and not passed in: 1 + 0.5 + 0 + 0.25 = 1.75. Signs do
// not count, and a dot adds nothing.
TEST(Ltype, ValueConstructorSumsAbsoluteDashes) {
  const CLtypeFactory factory;
  const double dashes[] = {1.0, -0.5, 0.0, -0.25};
  std::unique_ptr<CLtype> ltype(factory.create("MINE", "my line", 4, dashes, 4));
  EXPECT_EQ(ltype->getPatternLen(), 1.75);
  // The linetype keeps its own copy, so the caller's array may go out of scope.
  EXPECT_NE(ltype->getDashLenArray(), dashes);
  EXPECT_EQ(ltype->getFlags(), 4);

  // A count of 0 allows a null dash pointer.
  std::unique_ptr<CLtype> empty(factory.create("E", "", 0, nullptr, 0));
  EXPECT_EQ(empty->getDashLenArray(), nullptr);
  // The first dash has to create the array, since there is none yet; the second has to extend it
  // without losing the first.
  empty->addDash(-0.5);
  EXPECT_EQ(empty->getNoDashes(), 1);
  EXPECT_EQ(empty->getPatternLen(), 0.5);
  empty->addDash(2);
  EXPECT_EQ(empty->getNoDashes(), 2);
  EXPECT_EQ((*empty)[0], -0.5);
  EXPECT_EQ((*empty)[1], 2.0);
  // The length grows with each added dash: 0.5 for the gap plus 2 for the drawn part.
  EXPECT_EQ(empty->getPatternLen(), 2.5);
  empty->clearDashes();
  EXPECT_EQ(empty->getNoDashes(), 0);
  EXPECT_EQ(empty->getPatternLen(), 0);
  EXPECT_EQ(empty->getDashLenArray(), nullptr);
  // Clearing a linetype that is already empty must do no harm.
  empty->clearDashes();
}

// Selecting a predefined row replaces the dashes and their length. The name and description change
// only when the second argument is true, while flags and the layer count survive, because layers
// may already refer to this linetype.
TEST(Ltype, SelectLtypeKeepsNamesUnlessAsked) {
  const CLtypeFactory factory;
  std::unique_ptr<CLtype> ltype(factory.create("MYLINE", "mine", 1, nullptr, 0));
  ltype->addLayer();
  // Row 24 is DASHED, with the dashes 0.5 and -0.25, so the length becomes 0.75.
  ltype->selectLtype(24, false);
  EXPECT_STREQ(ltype->getName().c_str(), "MYLINE");
  EXPECT_STREQ(ltype->getDesc().c_str(), "mine");
  EXPECT_EQ(ltype->getNoDashes(), 2);
  EXPECT_EQ(ltype->getPatternLen(), 0.75);
  EXPECT_EQ(ltype->getFlags(), 1);
  EXPECT_EQ(ltype->getLayers(), 1);
  // Going from two dashes to row 0 must drop the old array and leave a null pointer.
  ltype->selectLtype(0, true);
  EXPECT_STREQ(ltype->getName().c_str(), "Continue");
  EXPECT_EQ(ltype->getNoDashes(), 0);
  EXPECT_EQ(ltype->getDashLenArray(), nullptr);
}

// Copying and assigning both duplicate the dash array, but they treat the counts differently. A
// copy starts with no entities yet keeps the layer count, whereas an assignment takes the entity
// count over.
TEST(Ltype, CopyAndAssignTakeAllDashes) {
  const CLtypeFactory factory;
  // Row 36 is PHANTOM, whose six dashes are more than the two of the target below.
  std::unique_ptr<CLtype> phantom(factory.create(36));
  phantom->addEntity();
  phantom->addLayer();
  std::unique_ptr<CLtype> copy(factory.create(*phantom));
  EXPECT_EQ(copy->getEntities(), 0);
  EXPECT_EQ(copy->getLayers(), 1);
  ASSERT_EQ(copy->getNoDashes(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ((*copy)[i], (*phantom)[i]);
  // Separate arrays, so changing or destroying one linetype leaves the other's dashes intact.
  EXPECT_NE(copy->getDashLenArray(), phantom->getDashLenArray());

  // Row 1 has two dashes, so the assignment has to make room for six.
  std::unique_ptr<CLtype> target(factory.create(1));
  *target = *phantom;
  EXPECT_STREQ(target->getName().c_str(), "PHANTOM");
  EXPECT_EQ(target->getEntities(), 1);
  ASSERT_EQ(target->getNoDashes(), 6);
  EXPECT_EQ((*target)[5], -0.25);
  *target = *target;
  // Assigning a linetype to itself must not drop the dashes before they have been read.
  EXPECT_EQ(target->getNoDashes(), 6);
}

// The two dash lists have opposite signs but the same count and the same length, 1.5, and they
// compare equal. Names are compared without case, descriptions with it, so "d" and "D" differ.
TEST(Ltype, EqualityIgnoresDashValues) {
  const CLtypeFactory factory;
  const double a[] = {1.0, -0.5};
  const double b[] = {-1.0, 0.5};
  std::unique_ptr<CLtype> x(factory.create("L", "d", 0, a, 2));
  std::unique_ptr<CLtype> y(factory.create("l", "d", 0, b, 2));
  EXPECT_TRUE(*x == *y);
  y->setDesc("D");
  EXPECT_TRUE(*x != *y);
}

// The memento holds the name, description and flags but no dashes. Restoring therefore leaves the
// dash list as it is at that moment.
TEST(Ltype, MementoRestoresNameDescriptionFlags) {
  const CLtypeFactory factory;
  std::unique_ptr<CLtype> ltype(factory.create(18));
  std::unique_ptr<CLtypeMemento> memento(ltype->createMemento());
  EXPECT_TRUE(*memento == *ltype);
  ltype->setName("center");
  // A change of case alone is enough here: the memento compares names exactly, unlike two
  // linetypes with each other.
  EXPECT_TRUE(*memento != *ltype);
  ltype->setDesc("x");
  ltype->setFlags(1);
  ltype->setPrivate(true);
  // The private mark is bit 32768, set beside the flag 1.
  EXPECT_EQ(ltype->getFlags(), 32769);
  EXPECT_TRUE(ltype->isPrivate());
  ltype->clearDashes();
  ltype->setMemento(*memento);
  EXPECT_TRUE(*memento == *ltype);
  EXPECT_STREQ(ltype->getName().c_str(), "CENTER");
  EXPECT_EQ(ltype->getFlags(), 0);
  // The dashes cleared above stay cleared, although the memento reports equality again.
  EXPECT_EQ(ltype->getNoDashes(), 0);
}

// Collects the kinds in the order visited, so one string checks both the overload chosen and the
// sequence.
struct KindRecorder : ILtypeVisitor {
  std::string seen;
  void visit(CLtypeXRef&) override { seen += "xref "; }
  void visit(CLtypeByBlock&) override { seen += "byblock "; }
  void visit(CLtypeByLayer&) override { seen += "bylayer "; }
  void visit(CLtypeContinuous&) override { seen += "continuous "; }
  void visit(CLtype&) override { seen += "ltype "; }
};

TEST(Ltype, BuiltInsKnowWhatTheyAre) {
  BuiltIns b;
  EXPECT_STREQ(b.continuous.getName().c_str(), "Continuous");
  EXPECT_STREQ(b.continuous.getDesc().c_str(), "SolidLine");
  EXPECT_STREQ(b.byLayer.getName().c_str(), "BYLAYER");
  EXPECT_STREQ(b.byBlock.getName().c_str(), "BYBLOCK");
  EXPECT_TRUE(b.continuous.isContinuous() && !b.continuous.isByLayer());
  EXPECT_TRUE(b.byLayer.isByLayer() && !b.byLayer.isByBlock());
  EXPECT_TRUE(b.byBlock.isByBlock() && !b.byBlock.isXRef());
  // Comparing addresses shows that the full name of such a linetype is the very same string object
  // as its name.
  EXPECT_EQ(&b.byBlock.getFullName(), &b.byBlock.getName());

  const CLtypeFactory factory;
  std::unique_ptr<CLtype> plain(factory.create(5));
  KindRecorder recorder;
  // The casts give the list a single element type, without which the loop could not deduce it.
  for (CLtype* l : {static_cast<CLtype*>(&b.continuous), static_cast<CLtype*>(&b.byLayer),
                    static_cast<CLtype*>(&b.byBlock), plain.get()}) {
    l->accept(recorder);
  }
  EXPECT_EQ(recorder.seen, "continuous bylayer byblock ltype ");
}

// The built-in linetypes are found by name without being part of the list, so they add nothing to
// its size and have no index. They are asked before the listed ones, and case does not matter.
TEST(LtypeTable, BuiltInNamesFirstAndUnlisted) {
  BuiltIns b;
  const CLtypeFactory factory;
  CLtypeTable table(b.continuous, b.byLayer, b.byBlock);
  CLtype* dashed = factory.create(24);
  table.add(dashed);
  // Listed under a built-in name, this linetype can be reached by index but not by name.
  CLtype* fake = factory.create("continuous", "", 0, nullptr, 0);
  table.add(fake);
  // A repeated add of the same pointer is ignored, so the size stays at 2.
  table.add(dashed);
  EXPECT_EQ(table.size(), 2);
  EXPECT_EQ(table.get("CONTINUOUS"), &b.continuous);
  EXPECT_EQ(table.get("ByLayer"), &b.byLayer);
  EXPECT_EQ(table.get("byblock"), &b.byBlock);
  EXPECT_EQ(table.get("dashed"), dashed);
  EXPECT_EQ(table.get("NONE"), nullptr);
  EXPECT_EQ(table[0], dashed);
  EXPECT_EQ(table.getLtypeContinuous(), &b.continuous);
  EXPECT_EQ(table.getLtypeByLayer(), &b.byLayer);
  EXPECT_EQ(table.getLtypeByBlock(), &b.byBlock);

  table.remove(&b.continuous);  // not listed: nothing
  EXPECT_EQ(table.size(), 2);
  table.remove(dashed);
  EXPECT_EQ(table.get("DASHED"), nullptr);
  EXPECT_EQ(dashed->getLayers(), 0);
  // Removal does not delete the linetype; it belongs to the test again.
  delete dashed;
}

}  // namespace
