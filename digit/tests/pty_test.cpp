// Tests of the tablet on a pseudo-terminal: start-up, reports, hang-up.

#include <gtest/gtest.h>
#include <platform/Serial.h>
#include <termios.h>

#include "DigitTestSupport.h"

namespace {

using namespace digit_test;
using namespace platform;

// The port number under which the pseudo-terminal is reached. The records and the peer must agree
// on it.
constexpr int kCom = 5;

// Hides the function of the same name in digit_test, whose second argument is the port and not the
// resolution. The call inside must stay qualified, or it would call itself without end.
TDataDigit record(int type, int resolution) {
  TDataDigit data = digit_test::record(type, kCom);
  data.Risoluz = static_cast<int16_t>(resolution);
  return data;
}

// A tablet on a pseudo-terminal: what it is told at start-up and what its
// reports become through the reader thread.
TEST(TabletOnPty, EachModelStartsUpAndItsReportsReachTheReceiver) {
  struct Row {
    int model, resolution;
    std::string startUp;
    std::string report;
    Event expected;
  };
  // Start-up strings with a leading NUL need the explicit length, or they would be empty. The
  // literal before C4 is split because those characters would otherwise be read as part of the hex
  // escape. Each report is long enough for its model to decode it in one go.
  const Row rows[] = {
      {1, 2, std::string("\0@h", 3), bytes({0x90, 0x05, 0x02, 0x0A, 0x01}) + std::string(10, 1),
       pos(261, -138)},
      {2, 1, std::string("\0@e", 3), padded("\n1234,5678,2\r\n", 40), butt(2, 1234, 5678)},
      {3, 2, std::string("\0Oh", 3), padded("\n1234,5678,8\r\n", 40), butt(4, 1234, 5678)},
      {4, 1, "", "@D3+00120-00045\r\n", butt(4, 120, -45)},
      {5, 3,
       "\x1bZ\x1bMB\x1bM0\x1b"
       "C4",
       padded(bytes({'@', 0x02, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}), 20), butt(2, 12417, 24900)},
      {6, 2, "R;I;FLAG;KDOWN;KALPHA;XDEL ,;YDEL ,;SDEL M;MM;FULL;DEC;INT;\rMC;H;V;",
       padded("\r\x40"
              "B,12345,06789\r",
              40),
       butt(2, 12345, 6789)},
      {7, 1, "\x1b%VR\r\x1b%R\r", padded("\rxx10012300456\r", 40), butt(2, 123, 456)},
      {8, 1, ":Z\r", numonics(130, 388, 2), butt(2, 130, 388)},
  };
  FakeTickCount clock(0, 50);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    PtyPeer tablet(kCom);
    CDigit digit(record(row.model, row.resolution));
    ASSERT_TRUE(digit.Init(nullptr));
    digit.SendInitString();
    // Read before notification starts: its purge drops what is still unread.
    ASSERT_TRUE(tablet.waitReceived(row.startUp.size(), 5000));
    EXPECT_EQ(tablet.received(), row.startUp);
    tablet.clearReceived();
    Recorder recorder;
    ASSERT_EQ(digit.SetCommNotificationTo(&recorder), 1);
    // This model has to be asked for data. The question goes out when notification starts and
    // again after a report has been decoded, so it is cleared in between to tell the two apart.
    if (row.model == 4) {
      ASSERT_TRUE(tablet.waitReceived(3, 5000));
      EXPECT_EQ(tablet.received(), "?\r\n");
      tablet.clearReceived();
    }

    tablet.send(row.report);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.events()[0], row.expected);
    if (row.model == 4) {
      ASSERT_TRUE(tablet.waitReceived(3, 5000));
      EXPECT_EQ(tablet.received(), "?\r\n");
    }
    digit.StopCommNotification();
  }
}

// The settings are read back from the master side, which shares them with the slave that Init
// opened. Model 6 must have XON/XOFF in both directions, and the line must be raw, with neither
// line editing nor echo.
TEST(TabletOnPty, SettingsReachTheTerminal) {
  FakeTickCount clock(0, 50);
  PtyPeer tablet(kCom);
  TDataDigit data = record(6, 1);
  data.Baud = 4800;
  data.BitStop = 2;
  CDigit digit(data);
  ASSERT_TRUE(digit.Init(nullptr));
  termios t{};
  ASSERT_EQ(tcgetattr(tablet.master(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B4800));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  digit.StopCommNotification();
}

TEST(TabletOnPty, AHangUpDoesNotKeepTheReaderFromClosing) {
  FakeTickCount clock(0, 50);
  PtyPeer tablet(kCom);
  {
    // The inner scope destroys the tablet before commExists is asked.
    CDigit digit(record(8, 1));
    ASSERT_TRUE(digit.Init(nullptr));
    digit.SendInitString();
    Recorder recorder;
    digit.SetCommNotificationTo(&recorder);
    tablet.hangUp();
    // Gives the reader time to run into the hang-up before it is told to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Stops before the recorder, declared after the tablet and so destroyed first, goes away.
    digit.StopCommNotification();
  }
  EXPECT_FALSE(commExists());
}

}  // namespace
