// Tests of the packet decoders: bytes per model, limits, presses, model table.

#include <gtest/gtest.h>

#include <cstring>

#include "DigitTestSupport.h"

namespace {

using namespace digit_test;

// Hands one read to the dispatcher with the model's limit.
int dispatch(int model, const std::string& bytes) {
  // Stands in for the reader: the bytes go to readBuffer and their count to lastRead before the
  // decoder runs. Bytes gathered by earlier calls stay in the shared input, so consecutive calls
  // act as consecutive reads until clearDigitInput. The read has to fit into readBuffer, as
  // nothing here checks its length.
  DigitInput& input = digitInput();
  input.model = static_cast<int8_t>(model);
  input.accLimit = accumulationLimit(model);
  std::memcpy(input.readBuffer, bytes.data(), bytes.size());
  input.lastRead = static_cast<int>(bytes.size());
  return decodeTabletInput(&input);
}

// One read on a cleared input and what it must leave behind. The value -1 in x, y and button means
// that no packet was decoded, which keeps it distinct from a real 0.
struct Case {
  const char* what;
  int model;
  std::string bytes;
  int decoded;
  int x, y, button;
};

// The decoders work on one shared input, so it is cleared on both sides of each test to keep
// gathered bytes, positions and receivers from leaking into the next.
class Decoders : public ::testing::Test {
 protected:
  void SetUp() override { clearDigitInput(); }
  void TearDown() override { clearDigitInput(); }
};

TEST_F(Decoders, ByteTablePerModel) {
  // Ten filler bytes bring a record of five up to the 15 at which model 1 starts to decode. The
  // case with six bytes drops one of them.
  const std::string pad10(10, '\x01');
  // Summa binary has the low seven bits first: 05 02 is 2 * 128 + 5 = 261. Numonics has them last:
  // 01 02 is 1 * 128 + 2 = 130. Microgrid uses digits of six bits, low first: 01 02 03 is 1 + 2 *
  // 64 + 3 * 4096 = 12417. Buttons differ as well: Calcomp 2000 sends 4 and 8 for buttons 3 and 4,
  // OCE D3 is button 4, and Rolley counts letters from 0x40, so P is 16. Empty ASCII fields count
  // as 0, and a value over 2147483647 rejects the record.
  const Case cases[] = {
      {"summa binary", 1, bytes({0x90, 0x05, 0x02, 0x0A, 0x01}) + pad10, 1, 261, -138, 0},
      {"summa binary signs, button", 1,
       bytes({0x7F, 0x9B, 0x05, 0x02, 0x0A, 0x01}) + pad10.substr(1), 1, 261, 138, 3},
      {"summa binary status too late", 1, pad10 + bytes({0x01, 0x90, 1, 2, 3}), 0, -1, -1, -1},
      {"summa ascii", 2, padded("\n1234,5678,2\r\n", 40), 1, 1234, 5678, 2},
      {"summa ascii skips blanks and signs", 2, padded("x\n -12 , 34,\r1\n9,9,9", 40), 1, 12, 34,
       1},
      {"summa ascii one comma", 2, padded("\n1234,5678\r\n", 40), 0, -1, -1, -1},
      {"summa ascii no line feed", 2, padded("1234,5678,2\r", 40), 0, -1, -1, -1},
      {"summa ascii beyond 32 bits", 2, padded("\n2147483648,1,0\r\n", 40), 0, -1, -1, -1},
      {"summa ascii largest value", 2, padded("\n2147483647,,\r\n", 40), 1, 2147483647, 0, 0},
      {"calcomp 2000 button 8", 3, padded("\n1234,5678,8\r\n", 40), 1, 1234, 5678, 4},
      {"calcomp 2000 button 4", 3, padded("\n1,2,4\r\n", 40), 1, 1, 2, 3},
      {"oce", 4, "@D3+00120-00045\r\n", 1, 120, -45, 4},
      {"oce without a button", 4, "@U0+00120-00045\r\n", 1, 120, -45, 0},
      {"oce U in place of D3", 4, "@U+00120-00045\r\n", 0, -1, -1, -1},
      {"oce letter button", 4, "xx@DC-7+8\r\n", 1, -7, 8, 3},
      {"oce one field", 4, "@D3+00120\r\n", 0, -1, -1, -1},
      {"oce beyond 32 bits", 4, "@D3+2147483648-1\r\n", 0, -1, -1, -1},
      {"oce most negative", 4, "@D3-2147483648-1\r\n", 1, -2147483647 - 1, -1, 4},
      {"microgrid", 5, padded(bytes({'@', 0x02, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}), 20), 1, 12417,
       24900, 2},
      {"microgrid bit 0x20", 5, padded(bytes({'@', 0x02, 0x01, 0x02, 0x23, 0x04, 0x05, 0x06}), 20),
       0, -1, -1, -1},
      {"microgrid short", 5, padded("", 13) + bytes({'@', 1, 1, 1, 1, 1, 1}), 0, -1, -1, -1},
      {"rolley reduced", 6,
       padded("\r\x40"
              "B,12345,06789\r",
              40),
       1, 12345, 6789, 2},
      {"rolley full", 6, padded("\r\x40 ,123456,067890\r", 40), 1, 123456, 67890, 0},
      {"rolley nothing after the closing CR", 6, "\r\x40P,123456,0678\r" + std::string(24, '9'), 1,
       123456, 678, 16},
      {"rolley bad button", 6, padded("\r\x40#,12345,06789\r", 40), 0, -1, -1, -1},
      {"rolley short record", 6,
       padded("\r\x40"
              "B,1234,0678\r",
              40),
       0, -1, -1, -1},
      {"calcomp 9500", 7, padded("\rxx10012300456\r", 40), 1, 123, 456, 2},
      {"calcomp 9500 letter", 7, padded("\rxxA0012300456\r", 40), 1, 123, 456, 1},
      {"calcomp 9500 other key", 7, padded("\rxxB0012300456\r", 40), 1, 123, 456, 0},
      {"calcomp 9500 short record", 7, padded("\rxx100123004\r", 40), 0, -1, -1, -1},
      {"numonics", 8, bytes({0xC8, 0x01, 0x02, 0x00, 0x03, 0x04}) + std::string(9, '\x01'), 1, 130,
       388, 2},
      {"numonics high data byte", 8,
       bytes({0xC8, 0x01, 0x02, 0x80, 0x03, 0x04}) + std::string(9, 0), 0, -1, -1, -1},
      {"numonics high bits", 8, numonics(40000, 20000, 4), 1, 40000, 20000, 4},
      {"no model", 0, std::string(15, '\x90'), 0, -1, -1, -1},
      {"model beyond the table", 9, std::string(15, '\x90'), 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearDigitInput();
    EXPECT_EQ(dispatch(c.model, c.bytes), c.decoded);
    const DigitInput& input = digitInput();
    EXPECT_EQ(input.x, c.x);
    EXPECT_EQ(input.y, c.y);
    EXPECT_EQ(input.button, c.button);
    // Nothing stays gathered, whether the record was decoded or refused. Otherwise the rest of a
    // bad record would shift the next one.
    EXPECT_EQ(input.accCount, 0);
  }
}

// Model 2 decodes only once 40 bytes are there. The first 25 are kept and give no result, although
// they already hold a complete record.
TEST_F(Decoders, BelowTheLimitBytesAreKeptUntilItIsReached) {
  std::string report = padded("\n1234,5678,2\r\n", 40);
  EXPECT_EQ(dispatch(2, report.substr(0, 25)), 0);
  EXPECT_EQ(digitInput().accCount, 25);
  // The rest and more: only up to the limit is gathered.
  EXPECT_EQ(dispatch(2, report.substr(25) + "\n9,9,9\r\n"), 1);
  // The second read brought 23 bytes, but only 40 - 25 = 15 were still wanted. The decoder lowers
  // lastRead to that number and the surplus record is not decoded.
  EXPECT_EQ(digitInput().lastRead, 15);
  EXPECT_EQ(digitInput().x, 1234);
}

// Unlike the other models, OCE decodes as soon as a whole record has arrived, here 21 bytes over
// two reads, and the junk before the @ is skipped.
TEST_F(Decoders, OceKeepsAPartialRecordAndDropsAFullBufferWithoutOne) {
  EXPECT_EQ(dispatch(4, "junk@D3+001"), 0);
  EXPECT_EQ(digitInput().accCount, 11);
  EXPECT_EQ(dispatch(4, "20-00045\r\n"), 1);
  EXPECT_EQ(digitInput().x, 120);
  EXPECT_EQ(digitInput().accCount, 0);

  // Forty bytes without a record reach the limit. They have to be dropped, or no room would be
  // left for the next record, which must decode normally.
  EXPECT_EQ(dispatch(4, std::string(40, 'z')), 0);
  EXPECT_EQ(digitInput().accCount, 0);
  EXPECT_EQ(dispatch(4, "@D0+1+2\r\n"), 1);
  EXPECT_EQ(digitInput().button, 1);
}

// Eight packets make four events. A move counts when the place changes with no button down, and a
// press counts once, at the place where it began.
TEST_F(Decoders, NotifiesMovesAndEachNewPressOnce) {
  Recorder recorder;
  digitInput().receiver = &recorder;
  dispatch(8, numonics(10, 20, 0));
  dispatch(8, numonics(10, 20, 0));  // same place: nothing
  dispatch(8, numonics(11, 20, 1));
  dispatch(8, numonics(12, 20, 1));  // still down
  dispatch(8, numonics(13, 20, 1));
  // Packets that come while the button is held set pressed back to -1. Right after a new press it
  // holds the button, as the check for 3 shows.
  EXPECT_EQ(digitInput().pressed, -1);
  dispatch(8, numonics(13, 20, 0));  // released at the last place: nothing
  dispatch(8, numonics(14, 21, 0));
  dispatch(8, numonics(14, 21, 3));
  EXPECT_EQ(digitInput().pressed, 3);
  std::vector<Event> expected = {pos(10, 20), butt(1, 11, 20), pos(14, 21), butt(3, 14, 21)};
  EXPECT_EQ(recorder.events(), expected);
  // The recorder is a local and is gone before TearDown runs, so the shared input must let go of
  // it here.
  clearDigitInput();
}

// The last position is kept up to date even while nobody listens. A receiver set later is
// therefore not told of (100, 200) again, only of the change to (101, 200).
TEST_F(Decoders, WithoutReceiverPacketsStillMoveTheLastPosition) {
  dispatch(8, numonics(100, 200, 0));
  EXPECT_EQ(digitInput().lastX, 100);
  EXPECT_EQ(digitInput().lastY, 200);
  Recorder recorder;
  digitInput().receiver = &recorder;
  dispatch(8, numonics(100, 200, 0));
  dispatch(8, numonics(101, 200, 0));
  EXPECT_EQ(recorder.events(), std::vector<Event>{pos(101, 200)});
  clearDigitInput();
}

TEST(TabletModelTable, RowsAreTheModelsWithTheirDefaults) {
  for (const TabletModel& row : tabletModels) {
    // Names and labels are padded to the same width of 21 characters. The dialog shows them with
    // their blanks, so text compared with a control needs the padding too.
    EXPECT_EQ(std::strlen(row.name), 21u) << row.name;
    for (const char* label : row.resolution) EXPECT_EQ(std::strlen(label), 21u) << row.name;
  }
  EXPECT_STREQ(tabletModels[4].name, " OCE G 6830          ");
  EXPECT_EQ(tabletModels[4].buttons, 16);
  EXPECT_EQ(tabletModels[8].parity, 'N');
  EXPECT_STREQ(tabletModels[6].resolution[1], " FULL   : 0.01 mm    ");
  const int limits[] = {0, 15, 40, 40, 40, 20, 40, 40, 15};
  for (int model = 0; model < kTabletModelCount; ++model) {
    EXPECT_EQ(accumulationLimit(model), limits[model]);
  }
  // An index outside the table gives a limit of 0 instead of reading past the rows, and with that
  // limit the dispatcher decodes nothing.
  EXPECT_EQ(accumulationLimit(9), 0);
  EXPECT_EQ(accumulationLimit(-1), 0);
}

}  // namespace
