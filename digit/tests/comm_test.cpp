// Tests of the serial link: opening, writes, the reader thread, its thinning.

#include <gtest/gtest.h>
#include <platform/Cursor.h>
#include <platform/MessageBox.h>
#include <platform/Serial.h>

#include <thread>

#include "DigitTestSupport.h"

namespace {

using namespace digit_test;
using namespace platform;

// Drives the serial link through the one connection block that digitInput returns, over a port in
// memory. A test fills the block, creates and opens the link, which starts the reader thread, and
// then checks what the port logged or what a Recorder was told. Creation must come before opening,
// and a receiver must be removed before it goes out of scope because the reader runs until the
// link is closed. Block, port map and injected failures are global, so the fixture resets them
// around each test.
constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

// A connection block over an in-memory COM3, for a model-8 tablet.
class CommLink : public ::testing::Test {
 protected:
  void SetUp() override {
    clearDigitInput();
    memory = mapComPortToMemory(3);
    settings(9600, 'N', 1, 0);
    clearMessageBoxLog();
  }
  void TearDown() override {
    // Ending the reader comes first; clearing the block or the port map under a running thread
    // would pull its state away. The -1 calls withdraw injected failures so that none reaches the
    // next test.
    commDestroy();
    clearDigitInput();
    resetComPortMap();
    failEventCreation(-1);
    failThreadCreation(-1);
  }
  void settings(int baud, char parity, int stop, int flow) {
    // This fills the block and nothing more. The values reach the port through commCreate and
    // commOpen, and a link that already exists keeps its own.
    DigitInput& input = digitInput();
    input.portNumber = 3;
    input.baud = baud;
    input.parity = parity;
    input.dataBits = 8;
    input.stopBits = static_cast<uint8_t>(stop);
    input.flow = static_cast<uint8_t>(flow);
    input.model = 8;
    // The limit depends on the model, so a test that changes the model has to set it again.
    input.accLimit = accumulationLimit(8);
  }
  bool open() { return commCreate(&digitInput()) == 1 && commOpen(&digitInput()) == 1; }

  std::shared_ptr<MemoryPort> memory;
};

TEST_F(CommLink, OpensWithTheBlockSettingsAndRaisesTheLines) {
  struct Row {
    int baud;
    char parity;
    int stop, flow;
    DWORD expectBaud;
    uint8_t expectParity, expectStop;
    DWORD writeMultiplier;
  };
  // A baud of 2400 opens at 9600, a blank parity counts as none, and 0 stop bits count as one.
  // Flow is a set of bits: 1 for DTR/DSR, 2 for RTS/CTS and 4 for XON/XOFF, so 3 turns on both
  // hardware handshakes.
  const Row rows[] = {
      {2400, 'N', 1, 0, 9600, NOPARITY, ONESTOPBIT, 2},
      {4800, 'E', 2, 4, 4800, EVENPARITY, TWOSTOPBITS, 4},
      {19200, 'O', 0, 3, 19200, ODDPARITY, ONESTOPBIT, 1},
      {9600, ' ', 2, 0, 9600, NOPARITY, TWOSTOPBITS, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.baud);
    // A fresh port for each row, because the line and purge logs are compared whole and would
    // otherwise hold the previous row's entries.
    memory = mapComPortToMemory(3);
    settings(row.baud, row.parity, row.stop, row.flow);
    ASSERT_TRUE(open());
    DCB dcb = memory->settings();
    EXPECT_EQ(dcb.BaudRate, row.expectBaud);
    EXPECT_EQ(dcb.Parity, row.expectParity);
    EXPECT_EQ(dcb.StopBits, row.expectStop);
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.fBinary, 1u);
    EXPECT_EQ(dcb.fParity, 1u);
    EXPECT_EQ(dcb.fOutxDsrFlow, row.flow & 1 ? 1u : 0u);
    EXPECT_EQ(dcb.fDtrControl, row.flow & 1 ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE);
    EXPECT_EQ(dcb.fOutxCtsFlow, row.flow & 2 ? 1u : 0u);
    EXPECT_EQ(dcb.fRtsControl, row.flow & 2 ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE);
    EXPECT_EQ(dcb.fOutX, row.flow & 4 ? 1u : 0u);
    EXPECT_EQ(dcb.fInX, row.flow & 4 ? 1u : 0u);
    EXPECT_EQ(dcb.XonChar, 17);
    EXPECT_EQ(dcb.XoffChar, 19);
    EXPECT_EQ(dcb.XonLim, 100);
    EXPECT_EQ(dcb.XoffLim, 100);
    COMMTIMEOUTS t = memory->timeouts();
    EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(t.ReadTotalTimeoutConstant, 1000u);
    // In these rows the multiplier is 19200 divided by the baud actually opened: 4 at 4800, 2 at
    // 9600 and 1 at 19200. Slower lines get more time for each byte.
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, row.writeMultiplier);
    EXPECT_EQ(memory->lines(), (std::vector<DWORD>{SETDTR, SETRTS}));
    EXPECT_EQ(memory->purges(), std::vector<DWORD>{kPurgeAll});
    EXPECT_TRUE(commConnected());
    EXPECT_TRUE(commNotifying());
    EXPECT_EQ(digitInput().port != nullptr, true);
    // Destroying an open link also closes its port; no separate commClose is needed.
    commDestroy();
    EXPECT_FALSE(memory->isOpen());
  }
}

TEST_F(CommLink, ASecondCreateKeepsTheFirstSettings) {
  ASSERT_EQ(commCreate(&digitInput()), 1);
  settings(4800, 'E', 2, 0);
  // Answers 1 although the new settings are ignored, so the result does not tell whether they were
  // taken. To change them, the link must be destroyed first.
  EXPECT_EQ(commCreate(&digitInput()), 1);
  ASSERT_EQ(commOpen(&digitInput()), 1);
  EXPECT_EQ(memory->settings().BaudRate, 9600u);
  EXPECT_EQ(memory->settings().Parity, NOPARITY);
}

TEST_F(CommLink, CreateLeavesNothingWhenAnEventCannotBeMade) {
  // The argument is the number of creations that still succeed, so the first and then the second
  // event fails. In the second case the event already made must not leave a half-built link
  // behind.
  for (int skip : {0, 1}) {
    failEventCreation(skip);
    EXPECT_EQ(commCreate(&digitInput()), -1);
    EXPECT_FALSE(commExists());
  }
  EXPECT_EQ(commCreate(&digitInput()), 1);
}

TEST_F(CommLink, WritesOnlyWhileNotifying) {
  ASSERT_TRUE(open());
  EXPECT_EQ(commStopNotify(), 1);
  EXPECT_EQ(memory->lines().back(), DWORD{CLRDTR});
  // With notification off, a write is refused before it reaches the port. The log at the end holds
  // the poll once, from the write made after the restart.
  EXPECT_EQ(commWrite("?\r\n", 3), 0);
  EXPECT_EQ(commStartNotify(), 1);
  EXPECT_EQ(memory->lines().back(), DWORD{SETDTR});
  EXPECT_EQ(memory->purges().back(), kPurgeAll);
  EXPECT_EQ(commWrite("?\r\n", 3), 1);
  EXPECT_EQ(memory->written(), "?\r\n");
}

TEST_F(CommLink, FailedWritesAnswerZero) {
  ASSERT_TRUE(open());
  memory->fail(MemoryPort::Op::Write);
  EXPECT_EQ(commWrite("a", 1), 0);
  // A write that the port leaves pending must be waited for and then counts as a success. An
  // injected failure is used up by one write, which is why "b" passes and "c" needs a new one.
  memory->completeAsPending(true);
  EXPECT_EQ(commWrite("b", 1), 1);
  memory->fail(MemoryPort::Op::Write);
  EXPECT_EQ(commWrite("c", 1), 0);
  EXPECT_EQ(memory->written(), "b");
}

TEST_F(CommLink, CloseEndsTheReaderWhetherWaitingOrIdleAndKeepsTheBlock) {
  // The reader waits for input in the first round and idles in the second; closing must wake and
  // end it in both.
  for (bool notifying : {true, false}) {
    SCOPED_TRACE(notifying);
    // In the second round this finds the block that commClose kept, and opening works again on it.
    ASSERT_EQ(commCreate(&digitInput()), 1);
    ASSERT_EQ(commOpen(&digitInput()), 1);
    if (!notifying) commStopNotify();
    EXPECT_EQ(commClose(), 1);
    EXPECT_FALSE(memory->isOpen());
    EXPECT_FALSE(memory->dtr());
    EXPECT_FALSE(memory->rts());
    std::vector<DWORD> lines = memory->lines();
    ASSERT_GE(lines.size(), 2u);
    // Checking the last two entries is enough, since stopping notification has already logged a
    // drop of DTR in the second round.
    EXPECT_EQ(lines[lines.size() - 2], DWORD{CLRDTR});
    EXPECT_EQ(lines.back(), DWORD{CLRRTS});
    EXPECT_EQ(memory->purges().back(), kPurgeAll);
    EXPECT_TRUE(commExists());
    EXPECT_FALSE(commConnected());
    // Nothing reaches a closed port.
    size_t lineCount = memory->lines().size();
    commSetDtr();
    commClearBuffers();
    EXPECT_EQ(commWrite("x", 1), 0);
    EXPECT_EQ(memory->lines().size(), lineCount);
    EXPECT_EQ(memory->written(), "");
  }
  EXPECT_EQ(commDestroy(), 1);
  // With the block gone, destroying and closing both answer 0 instead of failing.
  EXPECT_EQ(commDestroy(), 0);
  EXPECT_EQ(commClose(), 0);
}

TEST_F(CommLink, OpenFailuresCloseThePortAndRestoreTheCursor) {
  HCURSOR before = currentCursor();
  struct Failure {
    const char* what;
    std::function<void()> inject;
  };
  const Failure failures[] = {
      {"no such port", [] { unmapComPort(3); }},
      {"port refuses", [this] { memory->fail(MemoryPort::Op::Open); }},
      {"settings refused", [this] { memory->fail(MemoryPort::Op::SetState); }},
      {"no thread", [] { failThreadCreation(); }},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    memory = mapComPortToMemory(3);
    ASSERT_EQ(commCreate(&digitInput()), 1);
    // The failure is injected after creation so that it strikes the opening. Whatever step it
    // stops, the port must end up closed and the block must survive for another attempt.
    f.inject();
    EXPECT_EQ(commOpen(&digitInput()), 0);
    EXPECT_EQ(currentCursor(), before);
    EXPECT_EQ(digitInput().port, nullptr);
    EXPECT_FALSE(memory->isOpen());
    EXPECT_FALSE(commConnected());
    EXPECT_FALSE(commNotifying());
    EXPECT_TRUE(commExists());
    EXPECT_EQ(commWrite("x", 1), 0);
    commDestroy();
  }
  // The loop has destroyed the link, so this opening has no block to work on and answers 0.
  EXPECT_EQ(commOpen(&digitInput()), 0);
}

TEST_F(CommLink, ReaderWithoutItsEventShowsTheMessageAndEnds) {
  ASSERT_EQ(commCreate(&digitInput()), 1);
  // Injected after commCreate has made its own events, so the next one to fail is the reader's.
  // The opening still answers 1 because the thread itself does start.
  failEventCreation();
  ASSERT_EQ(commOpen(&digitInput()), 1);
  // Closing waits for the reader to end, so its message is in the log when it is read below.
  EXPECT_EQ(commClose(), 1);
  auto log = messageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Failed to create event for thread!");
  EXPECT_EQ(log[0].caption, "IODev Error!");
  EXPECT_EQ(log[0].type, unsigned{MB_ICONEXCLAMATION});
}

TEST_F(CommLink, ReaderDecodesWhatArrivesAndIdlesWhileNotificationIsOff) {
  Recorder recorder;
  ASSERT_TRUE(open());
  digitInput().receiver = &recorder;
  memory->push(numonics(1, 2, 0));
  ASSERT_TRUE(recorder.waitFor(1));

  commStopNotify();
  { DigitInputLock settled; }  // no read in progress from here on
  memory->push(numonics(3, 4, 0));
  // The pause gives the reader time to take the chunk by mistake. The count staying at 1 shows
  // that it idles.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(memory->delivered(), 1u);
  commStartNotify();
  memory->push(numonics(5, 6, 0));
  ASSERT_TRUE(memory->waitDelivered(3, 5000));
  ASSERT_TRUE(recorder.waitFor(3));
  // The report pushed during the idle time was kept by the port and comes out before the later
  // one.
  EXPECT_EQ(recorder.events(), (std::vector<Event>{pos(1, 2), pos(3, 4), pos(5, 6)}));
  // The recorder is a local object while the reader runs until teardown, so it must be detached
  // before the test returns.
  removeDigitReceiver();
}

TEST_F(CommLink, PendingAndFailedReadsStillDeliverTheirBytes) {
  Recorder recorder;
  ASSERT_TRUE(open());
  digitInput().receiver = &recorder;
  memory->completeAsPending(true);
  memory->push(numonics(7, 8, 0));
  ASSERT_TRUE(recorder.waitFor(1));
  memory->completeAsPending(false);
  // The failed read must still hand over its bytes, here a press of button 2, or a press would be
  // lost.
  memory->fail(MemoryPort::Op::Read);
  memory->push(numonics(9, 10, 2));
  ASSERT_TRUE(recorder.waitFor(2));
  // Three waits fail in a row, and the reader has to keep trying instead of ending.
  memory->fail(MemoryPort::Op::Wait, 3);
  memory->push(numonics(11, 12, 0));
  ASSERT_TRUE(recorder.waitFor(3));
  EXPECT_EQ(recorder.events(), (std::vector<Event>{pos(7, 8), butt(2, 9, 10), pos(11, 12)}));
  removeDigitReceiver();
}

TEST_F(CommLink, OcePollsAgainAfterARecordAndAfterAFullBufferWithoutOne) {
  settings(9600, 'E', 1, 0);
  // Model and limit are changed together before opening, since the fixture set them for model 8.
  digitInput().model = 4;
  digitInput().accLimit = accumulationLimit(4);
  Recorder recorder;
  ASSERT_TRUE(open());
  digitInput().receiver = &recorder;
  memory->push("@D0+5-6\r\n");
  ASSERT_TRUE(recorder.waitFor(1));
  // A poll is the three bytes "?\r\n", so 3 bytes written means one poll and 6 means two. The
  // second follows 40 bytes without a record, which fill the buffer; without a new poll the
  // exchange would stall there.
  ASSERT_TRUE(memory->waitWritten(3, 5000));
  memory->push(std::string(40, 'z'));
  ASSERT_TRUE(memory->waitWritten(6, 5000));
  EXPECT_EQ(memory->written(), "?\r\n?\r\n");
  std::vector<DWORD> purges = memory->purges();
  ASSERT_EQ(purges.size(), 5u);  // the opening's, then abort and clear twice
  EXPECT_EQ(purges[3], DWORD{PURGE_TXABORT | PURGE_RXABORT});
  EXPECT_EQ(purges[4], DWORD{PURGE_TXCLEAR | PURGE_RXCLEAR});
  EXPECT_EQ(recorder.events(), std::vector<Event>{butt(1, 5, -6)});
  removeDigitReceiver();
}

TEST_F(CommLink, ReaderThinsOneReportPerLimitAndDropsTheRest) {
  Recorder recorder;
  ASSERT_TRUE(open());
  digitInput().receiver = &recorder;
  // One read of two reports: the second lies beyond the limit.
  memory->push(numonics(1, 1, 0) + numonics(2, 2, 0));
  // A separate chunk brings a separate read. Its report arrives whole, which shows that dropping
  // the second report left no remainder in front of it.
  memory->push(numonics(3, 3, 0));
  ASSERT_TRUE(recorder.waitFor(2));
  EXPECT_EQ(recorder.events(), (std::vector<Event>{pos(1, 1), pos(3, 3)}));
  removeDigitReceiver();
}

}  // namespace
