// Tests of reading polylines, texts, inserts with attributes and hatches.

#include <gtest/gtest.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/HatchType.h>
#include <vlaxcore/IEntVisitor.h>
#include <vlaxcore/Text3D.h>

#include <cmath>
#include <string>
#include <vector>

#include "DxfFixtures.h"

namespace {

// Feeds small DXF texts to the reader and checks either the entities made of them or the code,
// kind and mask of the failure. The static helpers and hatchInsert() build the texts, load() reads
// them into the fixture's drawing, and first() fetches the entity to look at. One drawing serves a
// whole test, so the entity table is cleared before first() is used for a further load. Whether a
// reading gave a handle back is seen by booking it: bookHandle() returns a free handle and throws
// for a taken one.
class EntityReaderTest : public DxfTest {
 protected:
  // Gives the entity of the latest load only if the table was empty before it; null when the table
  // holds nothing.
  CEnt* first() {
    const auto& list = data->getEntTable().getEntityTbl();
    return list.empty() ? nullptr : list.front();
  }
  // A VERTEX at x with the flags.
  static std::string vertex(const char* x, const char* flags) {
    // The z of 1 differs from the elevation of 5 that polyline() writes, so a vertex's z tells
    // which of the two the reader took.
    return lines({"0", "VERTEX", "8", "0", "10", x, "20", "0", "30", "1", "70", flags});
  }
  // Wraps the vertices in a complete file with one POLYLINE. Group 66 announces the vertices, and
  // 75 with value 6 asks for a cubic curve, which matters only to the spline-fit case.
  static std::string polyline(const char* flags, const std::string& vertices) {
    return lines({"0", "SECTION", "2", "ENTITIES", "0", "POLYLINE", "8", "0", "66", "1", "30", "5",
                  "70", flags, "75", "6"}) +
           vertices + lines({"0", "SEQEND", "8", "0", "0", "ENDSEC"}) + eof();
  }
};

// Control vertices (flag 16) must come before curve vertices (flag 8), whatever their order in the
// file. The x values 1 to 6 number the vertices as read: controls 1, 2, 6 take places 0 to 2 and
// curve points 3, 4, 5 follow, so place 2 holds 6 and place 3 holds 3.
TEST_F(EntityReaderTest, PolylinesSortTheirVertices) {
  // Spline-fit, closed, cubic: three control and three curve vertices.
  ASSERT_EQ(load(polyline("5", vertex("1", "16") + vertex("2", "16") + vertex("3", "8") +
                                   vertex("4", "8") + vertex("5", "8") + vertex("6", "16"))),
            0);
  CEntPolyline* p = castPolyline(first());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getFlags() & 3, 3);
  EXPECT_EQ(p->getDegree(), 3);
  EXPECT_EQ(p->getNoCtrlPnts(), 3);
  EXPECT_EQ(p->getNoVisibleVertexes(), 3);
  EXPECT_EQ((*p)[2].getPnt().getX(), 6.0);
  EXPECT_EQ((*p)[3].getPnt().getX(), 3.0);
  // 2D vertices take the elevation; 3D ones keep their z.
  EXPECT_EQ((*p)[0].getPnt().getZ(), 5.0);
  data->getEntTable().clearAll();
  // Flag 8 makes the polyline 3D and 32 marks its vertices as 3D, so z stays 1 although the
  // elevation is still 5.
  ASSERT_EQ(load(polyline("8", vertex("1", "32") + vertex("2", "32"))), 0);
  EXPECT_EQ((*castPolyline(first()))[0].getPnt().getZ(), 1.0);
}

TEST_F(EntityReaderTest, CurveFitVerticesAreDroppedAndTheirHandlesFreed) {
  // A vertex with flag 1 is one added by curve fitting. It carries its own handle, hexadecimal
  // 100, so that the test can ask for that handle afterwards.
  const std::string v =
      lines({"0", "VERTEX", "5", "100", "8", "0", "10", "7", "20", "0", "70", "1"});
  ASSERT_EQ(load(polyline("2", vertex("0", "0") + v + vertex("4", "0") + vertex("8", "0"))), 0);
  CEntPolyline* p = castPolyline(first());
  ASSERT_NE(p, nullptr);
  // The three vertices at 0, 4 and 8 are left as control points. The visible ones still outnumber
  // them, since the fitted curve has points of its own besides those in the file.
  EXPECT_EQ(p->getNoCtrlPnts(), 3);
  EXPECT_GT(p->getNoVisibleVertexes(), 3);
  EXPECT_EQ(data->getHandleGestor().bookHandle(0x100), 0x100);
}

TEST_F(EntityReaderTest, PolyfaceFaceRecordsAddNoVertex) {
  // Two triangles over four vertices; the face records (flag 128 without
  // 64) hold vertex numbers in 71 to 73 and a dummy point at the origin.
  const auto face = [](const char* handle, const char* a, const char* b, const char* c) {
    return lines({"0",  "VERTEX", "5",  handle, "8",  "0", "10", "0", "20", "0",
                  "30", "0",      "70", "128",  "71", a,   "72", b,   "73", c});
  };
  // Flag 192 is 128 plus 64, a true mesh vertex, while a face record has 128 alone. The x values 1
  // to 4 let the loop below show that the order is kept and no dummy point at 0 slipped in.
  const std::string mesh = vertex("1", "192") + vertex("2", "192") + vertex("3", "192") +
                           vertex("4", "192") + face("300", "1", "2", "3") +
                           face("301", "1", "3", "4");
  ASSERT_EQ(load(polyline("64", mesh)), 0);
  CEntPolyline* p = castPolyline(first());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->getNoTotalVertexes(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*p)[i].getPnt().getX(), i + 1.0);
  // The skipped face records must not keep their handles either.
  for (const int32_t h : {0x300, 0x301}) EXPECT_EQ(data->getHandleGestor().bookHandle(h), h);
  // Outside a polyface mesh a vertex flagged 128 stays a vertex.
  data->getEntTable().clearAll();
  ASSERT_EQ(load(polyline("0", vertex("1", "0") + vertex("2", "128"))), 0);
  EXPECT_EQ(castPolyline(first())->getNoTotalVertexes(), 2);
}

TEST_F(EntityReaderTest, BrokenPolylinesFailAndGiveTheirHandlesBack) {
  struct Case {
    std::string text;
    long code;
  };
  // The polyline takes handle 200 and its first vertex 201, both hexadecimal, before each of the
  // first two cases breaks off.
  const std::string head =
      lines({"0", "SECTION", "2", "ENTITIES", "0", "POLYLINE", "5", "200", "8", "0", "66", "1"});
  const std::string vertex200 = lines({"0", "VERTEX", "5", "201", "8", "0", "10", "1", "20", "2"});
  // The cases are a LINE where a VERTEX or SEQEND is due, a second vertex without its layer group
  // 8, and a spline-fit polyline (flag 4) with no vertices at all.
  const Case cases[] = {
      {head + vertex200 + lines({"0", "LINE"}), 6},
      {head + vertex200 + lines({"0", "VERTEX", "5", "202", "10", "1", "20", "2", "0", "SEQEND"}),
       10},
      {lines({"0", "SECTION", "2", "ENTITIES", "0", "POLYLINE", "5", "200", "8", "0", "66", "1",
              "70", "4", "0", "SEQEND", "0", "ENDSEC"}) +
           eof(),
       6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load(c.text), c.code);
    for (const int32_t h : {0x200, 0x201}) {
      EXPECT_EQ(data->getHandleGestor().bookHandle(h), h);
      // Booking was only a probe. The handle is released again because the next case's text uses
      // the same numbers.
      data->getHandleGestor().unbook(h);
    }
  }
  EXPECT_EQ(load(entities({"0", "POLYLINE", "8", "0", "0", "SEQEND"})),
            DXFFailure::kRequiredGroupMissing);
  EXPECT_EQ(failure.getKind(), 5);
  // The mask has one bit for each required group that was found, here only the layer; group 66 is
  // the one missing.
  EXPECT_EQ(failure.getMask(), 0x1);
}

TEST_F(EntityReaderTest, TextGroupsAndTheirLimits) {
  struct Case {
    std::vector<const char*> groups;
    long code;
    long align;
  };
  // Each case lists group codes and values in turn. Groups 72 and 73 must give the same alignment
  // in either order. Width factor 41 is accepted from 0.01 to 100, both included. Oblique angle 51
  // is first reduced by full turns, then held to 85 degrees either way: 275 becomes -85 and 445
  // becomes 85, while 190 becomes -170 and is refused.
  const Case cases[] = {
      {{"72", "2", "73", "3"}, 0, 5},
      {{"73", "3", "72", "2"}, 0, 5},
      {{"72", "4", "73", "2"}, 0, 7},
      {{"72", "-1"}, 0, 0},
      {{"41", "0.01", "41", "100"}, 0, 0},
      {{"41", "0.00999"}, 8, 0},
      {{"41", "100.001"}, 8, 0},
      {{"51", "275", "51", "445", "51", "-85"}, 0, 0},
      {{"51", "86"}, 8, 0},
      {{"51", "190"}, 8, 0},
  };
  for (const Case& c : cases) {
    std::string text = lines({"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "8", "0", "10", "1",
                              "20", "2", "40", "2.5", "1", "T"});
    for (const char* g : c.groups) text += std::string(g) + "\n";
    data->getEntTable().clearAll();
    EXPECT_EQ(load(text + lines({"0", "ENDSEC"}) + eof()), c.code) << c.groups[1];
    // A refused text leaves no entity to examine.
    if (c.code != 0) continue;
    CEntText* t = castText(first());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getText().getAlign(), c.align) << c.groups[1];
  }
  // A huge oblique angle is reduced at once, not a turn at a time.
  load(entities({"0", "TEXT", "8", "0", "10", "1", "20", "2", "40", "2.5", "51", "1e300"}));
  // A justified text stands at its alignment point, (0, 0, 0) without one.
  data->getEntTable().clearAll();
  ASSERT_EQ(load(entities({"0", "TEXT", "8", "0", "10", "1", "20", "2", "40", "2.5", "72", "1"})),
            0);
  EXPECT_EQ(castText(first())->getText(),
            TEXT_3D(castText(first())->getText().getContext(), nullptr, 0, 0, 0, 1));
  EXPECT_EQ(load(entities({"0", "TEXT", "8", "0", "10", "1", "20", "2"})),
            DXFFailure::kRequiredGroupMissing);
  EXPECT_EQ(failure.getKind(), 6);
  // Groups 8, 10 and 20 set three bits, 0x31; the height 40 and the text 1 are missing.
  EXPECT_EQ(failure.getMask(), 0x31);
  EXPECT_EQ(load(entities({"0", "ATTDEF", "8", "0", "10", "1", "20", "2", "40", "1", "1", "v", "2",
                           "TAG", "70", "0"})),
            10);
  EXPECT_EQ(failure.getKind(), 7);
  // Seven groups were given and seven bits are set; the prompt, group 3, is the one left out.
  EXPECT_EQ(failure.getMask(), 0x6F1);
}

TEST_F(EntityReaderTest, InsertsWithAttributesAndArrays) {
  ASSERT_EQ(load(entities({"0",  "INSERT", "8",  "0", "2",  "NUOVO",  "10", "1", "20", "2",
                           "41", "0",      "70", "3", "71", "2",      "66", "1", "0",  "ATTRIB",
                           "8",  "0",      "10", "5", "20", "6",      "40", "1", "1",  "val",
                           "2",  "TAG",    "70", "0", "0",  "SEQEND", "8",  "0"})),
            0);
  CEntInsert* insert = first()->getEntInsert();
  ASSERT_NE(insert, nullptr);
  long rows = 0;
  long columns = 0;
  double cs = 0;
  double rs = 0;
  insert->getArray(rows, columns, cs, rs);
  // Group 70 counts columns and 71 rows, so 3 and 2 come back as two rows of three columns.
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 3);
  // The attribute's position is kept relative to the insert: (5, 6) less the insertion point (1,
  // 2) gives (4, 4). The x part is also divided by the scale, which is 0 in the file.
  ASSERT_EQ(insert->size(), 1);
  // Scale 0 counts as 1: no NaN.
  EXPECT_EQ((*insert)[0].getText().getX(), 4.0);
  EXPECT_EQ((*insert)[0].getText().getY(), 4.0);
  // No BLOCKS section defines NUOVO, so the insert itself brings the block into the table, with no
  // flags set.
  CBlock* hurried = data->getBlockTable().get("NUOVO");
  ASSERT_NE(hurried, nullptr);
  EXPECT_EQ(hurried->getFlags(), 0);

  EXPECT_EQ(load(entities({"0", "INSERT", "8", "0", "10", "1", "20", "2"})),
            DXFFailure::kRequiredGroupMissing);
  EXPECT_EQ(failure.getKind(), 8);
  EXPECT_EQ(failure.getMask(), 0x31);
  EXPECT_EQ(load(entities({"0", "INSERT", "5", "300", "8", "0", "2", "NUOVO", "10", "1", "20", "2",
                           "66", "0", "0", "LINE", "8", "0"})),
            6);
  // The insert's own groups were complete, yet the failure at what follows must still release its
  // handle.
  EXPECT_EQ(data->getHandleGestor().bookHandle(0x300), 0x300);
}

// The hatch data as written for a square, with rows replaced where given.
std::string hatchInsert(const char* block, const char* scale, const char* angle,
                        const char* kind = "2", const char* handle = "400") {
  // The insert's own handle is fixed at 400, while the handle parameter goes into the hatch data,
  // so a caller can make the two disagree. The last coordinates describe two edges, (0, 0) to (5,
  // 0) and (5, 0) to (5, 5), which share a corner and so give three points.
  return lines({"0",    "INSERT", "5",    "400",        "8",    "0",
                "2",    block,    "10",   "0",          "20",   "0",
                "1001", "ACAD",   "1000", "HATCH",      "1002", "{",
                "1070", "19",     "1000", "ANSI31",     "1040", scale,
                "1040", angle,    "1000", "ASC_BOUNDS", "1070", "1",
                "1070", kind,     "1070", "0",          "1000", "ASC_SEEDPOINT",
                "1011", "0",      "1021", "0",          "1031", "0",
                "1021", "0",      "1031", "0",          "1000", "R14_HATCH_DATA",
                "1000", handle,   "1011", "1",          "1040", "0",
                "1000", "ANSI31", "1070", "0",          "1070", "0",
                "1071", "1",      "1071", "1",          "1071", "2",
                "1070", "1",      "1040", "0",          "1040", "0",
                "1040", "5",      "1040", "0",          "1070", "1",
                "1040", "5",      "1040", "0",          "1040", "5",
                "1040", "5",      "1071", "0",          "1070", "0",
                "1002", "}"});
}

TEST_F(EntityReaderTest, HatchDataMakeAHatchOnTheBlockRead) {
  struct Case {
    std::string text;
    bool isHatch;
    double angle;
    long points;
  };
  const double twoPi = 6.283185307179586;
  // Angles below 0 or above a full turn are brought into range, but exactly one full turn stays as
  // it is. Scale 0 makes the reader keep a plain insert. Another kind than 2, or a handle in the
  // data other than the insert's own, still gives a hatch, but without its points.
  const Case cases[] = {
      {hatchInsert("*PAT1", "1", "0.5"), true, 0.5, 3},
      {hatchInsert("*PAT1", "1", "-1.5707963267948966"), true, -1.5707963267948966 + twoPi, 3},
      {hatchInsert("*PAT1", "1", "7"), true, 7 - twoPi, 3},
      {hatchInsert("*PAT1", "1", "6.283185307179586"), true, twoPi, 3},
      {hatchInsert("*PAT1", "0", "0.5"), false, 0, 0},
      {hatchInsert("*PAT1", "1", "0.5", "3"), true, 0.5, 0},
      {hatchInsert("*PAT1", "1", "0.5", "2", "401"), true, 0.5, 0},
  };
  for (const Case& c : cases) {
    data->getEntTable().clearAll();
    ASSERT_EQ(
        load(lines({"0", "SECTION", "2", "ENTITIES"}) + c.text + lines({"0", "ENDSEC"}) + eof()),
        0);
    CEnt* ent = first();
    ASSERT_NE(ent, nullptr);
    CEntHatch* hatch = castHatch(ent);
    EXPECT_EQ(hatch != nullptr, c.isHatch);
    if (hatch == nullptr) continue;
    // Compared without tolerance: the expected values are worked out with a single addition or
    // subtraction of twoPi.
    EXPECT_EQ(hatch->getHatchRotate(), c.angle);
    // The addresses are compared, so the hatch must refer to the very type that getHatch() finds
    // by name.
    EXPECT_EQ(&hatch->getHatchType(), getHatch(String("ANSI31")));
    // The closed ring of the points read (the closing point repeated).
    EXPECT_EQ(hatch->getNoPnts(), c.points == 0 ? 0 : c.points + 1);
    EXPECT_EQ(hatch->getBlock(), data->getBlockTable().get("*PAT1"));
  }
  // Hatch data on an ordinary block; hatch data running into the next entity.
  EXPECT_EQ(load(lines({"0", "SECTION", "2",  "BLOCKS", "0",  "BLOCK",   "8",  "0",
                        "2", "PIENO",   "70", "0",      "10", "0",       "20", "0",
                        "0", "ENDBLK",  "0",  "ENDSEC", "0",  "SECTION", "2",  "ENTITIES"}) +
                 hatchInsert("PIENO", "1", "0") + lines({"0", "ENDSEC"}) + eof()),
            6);
  // The LINE comes while the brace opened by group 1002 is still open.
  EXPECT_EQ(
      load(entities({"0",    "INSERT", "8",     "0",    "2", "*PAT9", "10", "0", "20",  "0", "1001",
                     "ACAD", "1000",   "HATCH", "1002", "{", "1070",  "19", "0", "LINE"})),
      6);
  // "ACAD" as the last group, or followed by anything but "HATCH".
  EXPECT_EQ(load(entities({"0",    "INSERT", "8",    "0",     "2",      "X", "10", "0", "20",
                           "0",    "1001",   "ACAD", "0",     "INSERT", "8", "0",  "2", "X",
                           "1001", "ACAD",   "1000", "ALTRO", "10",     "0", "20", "0"})),
            0);
}

}  // namespace
