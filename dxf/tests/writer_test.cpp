// Tests of the DXF writer: golden bytes, pairs, filters, failures.

#include <gtest/gtest.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/CFileDXFOWriter.h>
#include <vlaxcore/Line.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "DxfFixtures.h"
#include "KeptFixtures.h"
#include "StringFile.h"

namespace {

// Builds small drawings in `data`, writes them out and checks the resulting text. Most tests go
// through save(), which runs SaveDXF on an in-memory StringFile, and pick value lines by group
// code with values(); pair formatting is checked on CFileDXFOWriter directly. Codes are looked up
// as the writer pads them, to three columns, so code 50 is " 50". Many expectations depend on
// position in the output, so adding styles or entities can shift them.
class WriterTest : public DxfTest {
 protected:
  std::string save(unsigned flags = 0) {
    StringFile file;
    SaveDXF(*data, file, flags);
    EXPECT_FALSE(file.isOpened());
    return file.text;
  }

  CEntLine* addLine(CLayer* layer, double x1, double y1, double x2, double y2) {
    CEntLine* line = data->getEntFactory().createEntLine(data->getHandleGestor(), layer,
                                                         &data->getLtypeByLayer(), 256,
                                                         LINE_3D(x1, y1, 0.0, x2, y2, 0.0), 0);
    data->getEntTable().add(line);
    return line;
  }

  CEntPolyline* addPolyline(short flags, std::initializer_list<PNT_3D> points) {
    IHandleGestor& handles = data->getHandleGestor();
    CEntFactory& factory = data->getEntFactory();
    CEntPolyline* polyline = factory.createEntPolyline(
        handles, &data->getLayer0(), &data->getLtypeByLayer(), 256, flags, 0.0, 0, 0);
    for (const PNT_3D& p : points) polyline->addVertex(factory.createVertex(handles, p, 0));
    data->getEntTable().add(polyline);
    return polyline;
  }

  // The oblique angle a style of `radians` is written with.
  std::string obliqueAfterSave(double radians) {
    CStyle* style = data->getStyleFactory().create("O", font("romans"), 0.0, 1.0, radians, 2.5, 0);
    data->getStyleTable().add(style);
    // The new style is expected to give the last group 50 of the file, so nothing written after
    // the styles may use that code.
    const std::string value = values(save(), " 50").back();
    // Taken out before it is deleted, so the table keeps no dangling pointer and the next call can
    // reuse the name.
    data->getStyleTable().remove(style);
    delete style;
    return value;
  }

  // The value lines that follow every pair of group `code`, in order.
  static std::vector<std::string> values(const std::string& text, const char* code) {
    // Walks two lines at a time, so a value that looks like a group code is not taken for one.
    // Each line, the last included, must end in a newline. For "  0", "SECTION" the code line ends
    // at 3 and the value at 11: the value is the 7 characters from 4, and the walk goes on at 12.
    std::vector<std::string> found;
    std::size_t pos = 0;
    const std::string key = std::string(code) + "\n";
    while (pos < text.size()) {
      const std::size_t end = text.find('\n', pos);
      std::string codeLine = text.substr(pos, end - pos + 1);
      const std::size_t valueEnd = text.find('\n', end + 1);
      if (codeLine == key) found.push_back(text.substr(end + 1, valueEnd - end - 1));
      pos = valueEnd + 1;
    }
    return found;
  }
};

TEST_F(WriterTest, MinimalDrawingMatchesGoldenBytes) {
  addLine(&data->getLayer0(), 0.0, 0.0, 10.5, -2.25);
  const std::string saved = save();
  const std::string golden = keptFixture("saved_minimal.dxf", saved);
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(saved, golden);
}

TEST_F(WriterTest, WriterFormatsPairs) {
  StringFile file;
  file.open();
  CFileDXFOWriter writer(file);
  writer.write(0, "SECTION");
  writer.write(1001, -5L);
  writer.write(70, true);
  writer.write(40, 0.5 / 3.0);
  writer.write(40, std::numeric_limits<double>::quiet_NaN());
  writer.writeHex(5, 0x1F);
  // Negative numbers come out as 32 bits, also where long has 64.
  writer.writeHex(5, -1L);
  // A raw line break would split the value and put the later pairs out of step. Control characters
  // become a caret and the character 64 higher: CR 13 gives M (77), LF 10 gives J (74).
  writer.write(1, "a\rb\nc");
  EXPECT_EQ(file.text, lines({"  0", "SECTION", "1001", "-5", " 70", "1", " 40", "0.166667", " 40",
                              "0.000000", "  5", "1F", "  5", "FFFFFFFF", "  1", "a^Mb^Jc"}));
}

TEST_F(WriterTest, NoTablesFlagStartsWithBlocks) {
  // Empty sections still get their SECTION and ENDSEC pairs.
  const std::string text = save(kSaveDXFNoTables);
  EXPECT_EQ(text, lines({"  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC", "  0", "SECTION",
                         "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));
}

TEST_F(WriterTest, ThawedAndSelectedFlagsFilterEntities) {
  CLayer* off = data->getLayerFactory().create("OFF", &data->getLtypeContinuous(), 3, 128);
  data->getLayerTable().add(off);
  // The four lines end at x 1, 2, 3 and 4, so the group 11 values tell which were written and in
  // what order.
  CEntLine* a = addLine(&data->getLayer0(), 0, 0, 1, 1);
  addLine(off, 0, 0, 2, 2);
  CEntLine* c = addLine(off, 0, 0, 3, 3);
  addLine(&data->getLayer0(), 0, 0, 4, 4);
  data->getEntTable().select(c);
  data->getEntTable().select(a);
  EXPECT_EQ(values(save(kSaveDXFThawed), " 11"),
            (std::vector<std::string>{"1.000000", "4.000000"}));
  // Selected entities come in the order of selection, c before a, not in table order, and the off
  // layer does not exclude c.
  EXPECT_EQ(values(save(kSaveDXFSelected), " 11"),
            (std::vector<std::string>{"3.000000", "1.000000"}));
  // An entity must pass both filters: c is selected, but its layer is off.
  EXPECT_EQ(values(save(kSaveDXFSelected | kSaveDXFThawed), " 11"),
            (std::vector<std::string>{"1.000000"}));
  // The off layer: colour negated, flag 128 removed.
  const std::string text = save();
  EXPECT_NE(text.find(lines({"  2", "OFF", " 70", "0", " 62", "-3"})), std::string::npos);
}

TEST_F(WriterTest, ValuesAreOnesTheReaderAccepts) {
  CStyle* style = data->getStyleFactory().create("S", font("romans"), 0.0, 500.0, 3.0, 2.5, 0);
  data->getStyleTable().add(style);
  CStyle* half = data->getStyleFactory().create("H", font("romans"), 0.0, 1.0, 0.5, 2.5, 0);
  data->getStyleTable().add(half);
  data->getLayer0().setColor(0);
  const std::string text = save();
  // 3 radians are 171.887339 degrees: -8.112661 after reduction.
  EXPECT_EQ(values(text, " 50")[2], "-8.112661");
  EXPECT_EQ(values(text, " 50")[3], "28.647890");
  // The width factor 500 is cut to 100.
  EXPECT_EQ(values(text, " 41")[1], "100.000000");
  EXPECT_EQ(values(text, " 62")[0], "7");
  // The first number is 89 degrees in radians, so this asks for 89.89 degrees and gets the limit
  // of 85.
  EXPECT_EQ(obliqueAfterSave(1.5533430342749532 * 1.01), "85.000000");
}

TEST_F(WriterTest, PolylinesAlwaysCarryTheirSequence) {
  addPolyline(1, {});
  addPolyline(1, {PNT_3D(0, 0, 5), PNT_3D(1, 0, 5)});
  // Created with flags 0, but its two z values differ, which makes it three-dimensional: the 8
  // expected below.
  addPolyline(0, {PNT_3D(0, 0, 1), PNT_3D(1, 0, 2)});
  const std::string text = save(kSaveDXFNoTables);
  EXPECT_EQ(values(text, " 66").size(), 3u);
  EXPECT_EQ(values(text, "  0"),
            (std::vector<std::string>{"SECTION", "ENDSEC", "SECTION", "POLYLINE", "SEQEND",
                                      "POLYLINE", "VERTEX", "VERTEX", "SEQEND", "POLYLINE",
                                      "VERTEX", "VERTEX", "SEQEND", "ENDSEC", "EOF"}));
  // Closed 2D at z 5; then a 3D polyline with vertex flags 32.
  EXPECT_EQ(values(text, " 70"), (std::vector<std::string>{"1", "1", "8", "32", "32"}));
  EXPECT_EQ(values(text, " 30")[2], "5.000000");
}

TEST_F(WriterTest, FlatWritesEveryZAsZero) {
  data->getEntTable().add(data->getEntFactory().createEntLine(
      data->getHandleGestor(), &data->getLayer0(), &data->getLtypeByLayer(), 256,
      LINE_3D(0, 0, 3, 1, 1, 4), 0));
  addPolyline(0, {PNT_3D(0, 0, 1), PNT_3D(1, 0, 2)});
  const std::string text = save(kSaveDXFFlat | kSaveDXFNoTables);
  for (const char* code : {" 30", " 31"}) {
    for (const std::string& z : values(text, code)) EXPECT_EQ(z, "0.000000");
  }
  // The polyline stays three-dimensional.
  EXPECT_EQ(values(text, " 70"), (std::vector<std::string>{"8", "32", "32"}));
}

TEST_F(WriterTest, SequenceHandlesAreFreeAgainAfterSave) {
  addPolyline(0, {PNT_3D(0, 0, 0), PNT_3D(1, 0, 0)});
  const std::string text = save(kSaveDXFNoTables);
  const std::vector<std::string> handles = values(text, "  5");
  // One each for the polyline, its two vertices and the SEQEND, which is written last and so has
  // the last handle.
  ASSERT_EQ(handles.size(), 4u);
  const int32_t seqend = static_cast<int32_t>(std::stol(handles.back(), nullptr, 16));
  for (std::size_t i = 0; i + 1 < handles.size(); ++i) EXPECT_NE(handles[i], handles.back());
  // Asking for this number and getting it is the sign that the save released the handle; the
  // booking is then undone.
  EXPECT_EQ(data->getHandleGestor().bookHandle(seqend), seqend);
  data->getHandleGestor().unbook(seqend);
}

TEST_F(WriterTest, FailuresCloseTheFile) {
  addLine(&data->getLayer0(), 0, 0, 1, 1);
  StringFile full;
  full.failAfter = 10;
  // The disk fills up in the middle of writing; the file must still be closed, and just once.
  EXPECT_THROW(SaveDXF(*data, full, 0), IFile::IFileDiskFull);
  EXPECT_FALSE(full.isOpened());
  EXPECT_EQ(full.closes, 1);
  StringFile lastClose;
  // An error that shows up at closing must be reported too, or an incomplete file would pass as
  // saved.
  lastClose.failClose = true;
  EXPECT_THROW(SaveDXF(*data, lastClose, 0), IFile::IFileDiskFull);
  StringFile missing;
  missing.missing = true;
  EXPECT_THROW(SaveDXF(*data, missing, 0), IFile::IFileNotFound);
  EXPECT_EQ(missing.closes, 0);
}

}  // namespace
