// Tests of the built-in hatch pattern table: lookups, rows and line records.

#include <gtest/gtest.h>
#include <vlaxcore/HatchType.h>

#include <map>
#include <vector>

namespace {

// The product is formed before the division. ControlRowsExactly compares angles without a
// tolerance, so other digits or another order of operations could miss by the last bit.
double rad(double degrees) { return degrees * 3.1415926535892 / 180; }

TEST(HatchPatternTest, LookUpByIndexNameAndRecord) {
  ASSERT_NE(getHatch(67L), nullptr);
  EXPECT_STREQ(getHatch(67L)->name, "CATASTO1");
  EXPECT_STREQ(getHatch(67L)->description, "Catasto1");
  // The table has 68 rows, 0 to 67, and an index outside it gives null.
  EXPECT_EQ(getHatch(68L), nullptr);
  EXPECT_EQ(getHatch(-1L), nullptr);
  // Names match without regard to case, but as a whole: ANSI3 begins several names and finds none.
  EXPECT_EQ(getHatch(String("ansi31")), getHatch(1L));
  EXPECT_EQ(getHatch(String("ANSI3")), nullptr);
  EXPECT_EQ(getHatch(*getHatch(5L)), 5);
  const HATCH_TYPE copy = *getHatch(5L);
  // A record is found by its address, not by its contents. The copy has the same fields as row 5
  // and still gives -1, so callers must pass a reference into the table.
  EXPECT_EQ(getHatch(copy), -1);
  EXPECT_STREQ(getHatch(1L)->description, "ANSI Iron, Brick, Stone masonry");
  EXPECT_STREQ(getHatch(31L)->name, "ESCHER");
  EXPECT_EQ(getHatch(31L)->count, 21);
  // Two patterns with one description.
  EXPECT_STREQ(getHatch(57L)->name, "PLAST");
  EXPECT_STREQ(getHatch(58L)->name, "PLASTI");
  EXPECT_STREQ(getHatch(57L)->description, getHatch(58L)->description);
  EXPECT_NE(getHatch(57L)->count, getHatch(58L)->count);
}

TEST(HatchPatternTest, RowsInIndexOrder) {
  // The position is the index that callers pass to getHatch, such as 53 for LINE. Inserting a row
  // in the middle would shift the indices after it.
  const char* names[] = {"ANGLE",
                         "ANSI31",
                         "ANSI32",
                         "ANSI33",
                         "ANSI34",
                         "ANSI35",
                         "ANSI36",
                         "ANSI37",
                         "ANSI38",
                         "AR-B816",
                         "AR-B816C",
                         "AR-B88",
                         "AR-BRELM",
                         "AR-BRSTD",
                         "AR-CONC",
                         "AR-HBONE",
                         "AR-PARQ1",
                         "AR-RROOF",
                         "AR-RSHKE",
                         "AR-SAND",
                         "BOX",
                         "BRASS",
                         "BRICK",
                         "BRSTONE",
                         "CLAY",
                         "CORK",
                         "CROSS",
                         "DASH",
                         "DOLMIT",
                         "DOTS",
                         "EARTH",
                         "ESCHER",
                         "FLEX",
                         "GRASS",
                         "GRATE",
                         "HEX",
                         "HONEY",
                         "HOUND",
                         "INSUL",
                         "ACAD_ISO02W100",
                         "ACAD_ISO03W100",
                         "ACAD_ISO04W100",
                         "ACAD_ISO05W100",
                         "ACAD_ISO06W100",
                         "ACAD_ISO07W100",
                         "ACAD_ISO08W100",
                         "ACAD_ISO09W100",
                         "ACAD_ISO10W100",
                         "ACAD_ISO11W100",
                         "ACAD_ISO12W100",
                         "ACAD_ISO13W100",
                         "ACAD_ISO14W100",
                         "ACAD_ISO15W100",
                         "LINE",
                         "MUDST",
                         "NET",
                         "NET3",
                         "PLAST",
                         "PLASTI",
                         "SACNCR",
                         "SQUARE",
                         "STARS",
                         "STEEL",
                         "SWAMP",
                         "TRANS",
                         "TRIANG",
                         "ZIGZAG",
                         "CATASTO1"};
  for (long i = 0; i < 68; ++i) {
    EXPECT_STREQ(getHatch(i)->name, names[i]) << i;
    // Comparing pointers also shows that no two rows share a name, since a lookup by that name
    // would then give one record for both.
    EXPECT_EQ(getHatch(String(names[i])), getHatch(i)) << i;
  }
}

// One expected line record. The line counts from 0 within its pattern, and the angle is kept in
// degrees for rad() to convert. In dashes a positive length is drawn, a negative one is a gap and
// 0 is a dot; an empty list means an unbroken line.
struct ControlRow {
  const char* name;
  int line;
  double degrees, x, y, dx, dy;
  std::vector<double> dashes;
};

TEST(HatchPatternTest, ControlRowsExactly) {
  const ControlRow rows[] = {
      {"CATASTO1", 0, 45, 0, 0, 0.125, 0.125, {0.375, -0.125}},
      {"ANSI31", 0, 45, 0, 0, 0, 0.125, {}},
      {"LINE", 0, 0, 0, 0, 0, 0.125, {}},
      {"NET", 0, 0, 0, 0, 0, 0.125, {}},
      {"NET", 1, 90, 0, 0, 0, 0.125, {}},
      {"DASH", 0, 0, 0, 0, 0.125, 0.125, {0.125, -0.125}},
      {"DOTS", 0, 0, 0, 0, 0.03125, 0.0625, {0, -0.0625}},
      {"ANGLE", 0, 0, 0, 0, 0, 0.275, {0.2, -0.075}},
      {"ANGLE", 1, 90, 0, 0, 0, 0.275, {0.2, -0.075}},
      {"AR-B816", 0, 0, 0, 0, 0, 8, {}},
      {"AR-B816", 1, 90, 0, 0, 8, 8, {8, -8}},
      {"ANSI38", 1, 135, 0, 0, 0.25, 0.125, {0.3125, -0.1875}},
      {"ACAD_ISO02W100", 0, 0, 0, 0, 0, 5, {12, -3}},
      {"ACAD_ISO06W100", 1, 0, 0, 0, 0, 5, {-34, 0.5, -3}},
      {"AR-CONC", 0, 50, 0, 0, 4.12975034, -5.89789472, {0.75, -8.25}},
  };
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " line " << row.line);
    const HATCH_TYPE* type = getHatch(String(row.name));
    ASSERT_NE(type, nullptr);
    ASSERT_LT(row.line, type->count);
    const HATCH_LINE& l = type->lines[row.line];
    EXPECT_EQ(l.angle, rad(row.degrees));
    EXPECT_EQ(l.x, row.x);
    EXPECT_EQ(l.y, row.y);
    EXPECT_EQ(l.dx, row.dx);
    EXPECT_EQ(l.dy, row.dy);
    ASSERT_EQ(l.count, static_cast<long>(row.dashes.size()));
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(l.dashes[i], i < l.count ? row.dashes[static_cast<std::size_t>(i)] : 0.0);
  }
  // pi cut to 3.1415926535892.
  EXPECT_NEAR(getHatch(String("ANSI31"))->lines[0].angle, 0.7853981633973, 1e-15);
  EXPECT_NEAR(getHatch(String("NET"))->lines[1].angle, 1.5707963267946, 1e-15);
  // Half of the full pi is larger by about 3e-13, far more than the tolerance of 1e-15 above, so a
  // table built with the full value fails here.
  EXPECT_NE(getHatch(String("NET"))->lines[1].angle, 1.5707963267948966);
}

TEST(HatchPatternTest, LineRecordsFollowEachOtherWithTheirTotals) {
  // The line records of the patterns form one array in which each pattern starts where the one
  // before it ended. A wrong count in one row therefore shows up at the pointer of the next.
  const HATCH_LINE* next = getHatch(0L)->lines;
  long total = 0;
  std::map<long, long> byDashes;
  for (long i = 0; i < 68; ++i) {
    const HATCH_TYPE& type = *getHatch(i);
    EXPECT_EQ(type.lines, next) << type.name;
    EXPECT_GE(type.count, 1);
    EXPECT_LE(type.count, 21);
    for (long k = 0; k < type.count; ++k) {
      // dy sets the distance between neighbouring lines of a family; at 0 they would not move
      // apart.
      EXPECT_NE(type.lines[k].dy, 0.0) << type.name;
      ++byDashes[type.lines[k].count];
    }
    next = type.lines + type.count;
    total += type.count;
  }
  EXPECT_EQ(total, 216);
  // The six counts checked here add up to the total: 45 + 139 + 3 + 10 + 1 + 18 = 216. So no
  // record has another number of dash entries, such as one.
  EXPECT_EQ(byDashes[0], 45);
  EXPECT_EQ(byDashes[2], 139);
  EXPECT_EQ(byDashes[3], 3);
  EXPECT_EQ(byDashes[4], 10);
  // The standard set's ACAD_ISO15W100 second line has five dash entries;
  // with it the six-dash records number 18 rather than 19.
  EXPECT_EQ(byDashes[5], 1);
  EXPECT_EQ(byDashes[6], 18);
}

}  // namespace
