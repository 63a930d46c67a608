// Tests of serial ports on pseudo-terminals, device names and memory ports.

#include <gtest/gtest.h>
#include <platform/Serial.h>
#include <termios.h>

#include <fstream>
#include <thread>

namespace {

using namespace platform;

// Exercises the serial calls against two kinds of port. PtyPort opens COM7 on a pseudo-terminal
// whose other end, peer, plays the device, so settings and bytes pass through the system's
// terminal layer. The MemoryPort tests use a port held in memory, which records what is done to it
// and can be told to fail or to finish late. The map from COM numbers to devices is shared by the
// whole program, so the tests that change it directly reset it at the end.
constexpr int kCom = 7;

// Returns INVALID_HANDLE_VALUE on failure; otherwise the caller closes the handle. The default
// name has to match kCom, the number under which the tests map their port.
HANDLE openCom(const char* name = "COM7") {
  return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
}

// Leaves the handshake fields at the DCB's defaults, which the settings test expects to mean no
// flow control. 17 and 19 are the XON and XOFF characters, and they come back as VSTART and VSTOP.
DCB tabletBlock(DWORD baud, uint8_t bits, uint8_t parity, uint8_t stop) {
  DCB dcb;
  dcb.BaudRate = baud;
  dcb.ByteSize = bits;
  dcb.Parity = parity;
  dcb.StopBits = stop;
  dcb.fBinary = dcb.fParity = 1;
  dcb.XonChar = 17;
  dcb.XoffChar = 19;
  return dcb;
}

class PtyPort : public ::testing::Test {
 protected:
  void SetUp() override {
    port = openCom();
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
  }
  void TearDown() override {
    // This also runs when the assertion in SetUp has failed, and then there is no handle to close.
    if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
  }
  // Reads the master end, which reports the settings made through the port at the other end.
  termios settings() const {
    termios t{};
    tcgetattr(peer.master(), &t);
    return t;
  }

  // Constructed with the fixture, so COM7 already has a device when SetUp opens it.
  PtyPeer peer{kCom};
  HANDLE port = INVALID_HANDLE_VALUE;
};

TEST_F(PtyPort, SetCommStateAppliesRawModeSpeedStopBitsAndHandshakes) {
  DCB dcb = tabletBlock(4800, 7, EVENPARITY, TWOSTOPBITS);
  dcb.fOutxCtsFlow = 1;
  dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  dcb.fOutX = dcb.fInX = 1;
  // termios has no standard flags for DSR and DTR handshakes, so these two can be checked only
  // through GetCommState, which has to remember them.
  dcb.fOutxDsrFlow = 1;
  dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  ASSERT_TRUE(SetCommState(port, &dcb));
  termios t = settings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B4800));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & CRTSCTS);
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
  // With carriage return translation, line editing, echo and output processing off, bytes pass
  // through unchanged.
  EXPECT_EQ(t.c_iflag & ICRNL, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_cc[VSTART], 17);
  EXPECT_EQ(t.c_cc[VSTOP], 19);

  DCB back;
  ASSERT_TRUE(GetCommState(port, &back));
  EXPECT_EQ(back.BaudRate, 4800u);
  EXPECT_EQ(back.StopBits, TWOSTOPBITS);
  EXPECT_EQ(back.fOutxDsrFlow, 1u);
  EXPECT_EQ(back.fDtrControl, DTR_CONTROL_HANDSHAKE);

  // Applying a plain block after one with handshakes shows that old flags are cleared and not just
  // added to.
  dcb = tabletBlock(19200, 8, NOPARITY, ONESTOPBIT);
  ASSERT_TRUE(SetCommState(port, &dcb));
  t = settings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
  EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
}

TEST_F(PtyPort, RefusesSettingsItCannotApply) {
  // Each block has one bad field: a speed of 1234, 9 data bits, parity 4, and stop bits 1, which
  // means one and a half because ONESTOPBIT is 0.
  for (DCB dcb : {tabletBlock(1234, 8, NOPARITY, ONESTOPBIT), tabletBlock(9600, 9, NOPARITY, 0),
                  tabletBlock(9600, 8, 4, ONESTOPBIT), tabletBlock(9600, 8, NOPARITY, 1)}) {
    EXPECT_FALSE(SetCommState(port, &dcb));
  }
}

TEST_F(PtyPort, WritesReadsAndCountsQueuedBytes) {
  DCB dcb = tabletBlock(9600, 8, NOPARITY, ONESTOPBIT);
  ASSERT_TRUE(SetCommState(port, &dcb));
  OVERLAPPED request;
  request.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  DWORD count = 0;
  ASSERT_TRUE(WriteFile(port, "@\r\n", 3, &count, &request));
  EXPECT_EQ(count, 3u);
  // The write has already finished, so its event is signalled and a wait of 0 is enough.
  EXPECT_EQ(WaitForSingleObject(request.hEvent, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(peer.waitReceived(3, 2000));
  EXPECT_EQ(peer.received(), "@\r\n");

  // The length is given explicitly; the last byte, 0x90, has its high bit set and shows that all 8
  // bits get through.
  peer.send(std::string("1,2\r\x90", 5));
  COMSTAT status;
  // Bytes cross the pseudo-terminal with some delay, so the queue is polled for about a second,
  // 200 times 5 ms.
  for (int i = 0; i < 200 && status.cbInQue < 5; ++i) {
    ClearCommError(port, nullptr, &status);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(status.cbInQue, 5u);
  char buffer[16];
  // The buffer has room for 16 bytes, but the read returns with the 5 that are queued and does not
  // wait for more.
  ASSERT_TRUE(ReadFile(port, buffer, sizeof buffer, &count, &request));
  EXPECT_EQ(std::string(buffer, count), std::string("1,2\r\x90", 5));
  CloseHandle(request.hEvent);
}

TEST_F(PtyPort, MaskZeroEndsAWaitAndKeepsLaterWaitsFromBlocking) {
  ASSERT_TRUE(SetCommMask(port, EV_RXCHAR));
  // -1 is neither TRUE nor FALSE, so a result that was not written shows up.
  std::atomic<int> result{-1};
  std::thread waiter([&] {
    DWORD events = 0xFF;
    result = WaitCommEvent(port, &events, nullptr);
  });
  // Gives the waiter time to enter the wait. If it comes later, it finds the mask at 0 and returns
  // FALSE as well, so the result does not depend on timing.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Has to come before the join: nothing is sent to the port, so this is what wakes the waiter.
  SetCommMask(port, 0);
  waiter.join();
  EXPECT_EQ(result, FALSE);
  DWORD events = 0xFF;
  EXPECT_FALSE(WaitCommEvent(port, &events, nullptr));
  EXPECT_EQ(events, 0u);

  // Level-triggered: bytes already queued end the wait at once.
  SetCommMask(port, EV_RXCHAR);
  peer.send("x");
  EXPECT_TRUE(WaitCommEvent(port, &events, nullptr));
  EXPECT_EQ(events, EV_RXCHAR);
  // The byte has not been read, so a second wait succeeds too.
  EXPECT_TRUE(WaitCommEvent(port, &events, nullptr));
}

TEST_F(PtyPort, HangUpMakesTheWaitFail) {
  // A mask of 0 would also make the wait fail, so it is set here to leave the hang-up as the
  // cause; the error code confirms it.
  SetCommMask(port, EV_RXCHAR);
  peer.hangUp();
  DWORD events = 0;
  EXPECT_FALSE(WaitCommEvent(port, &events, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
}

TEST_F(PtyPort, ModemLinesRefusedByThePseudoTerminalAreLoggedNotFailed) {
  clearSerialLog();
  // A pseudo-terminal has no modem lines to switch, so each call succeeds and adds one log entry.
  EXPECT_TRUE(EscapeCommFunction(port, SETDTR));
  EXPECT_TRUE(EscapeCommFunction(port, CLRRTS));
  EXPECT_EQ(serialLog().size(), 2u);
  EXPECT_TRUE(PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR));
  // An unknown function code is an error, unlike a line the device lacks.
  EXPECT_FALSE(EscapeCommFunction(port, 99));
}

TEST_F(PtyPort, IsHeldExclusively) {
  EXPECT_EQ(openCom(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(port);
  // Stored in the fixture's field so that TearDown closes the new handle.
  port = openCom();
  EXPECT_NE(port, INVALID_HANDLE_VALUE);
}

TEST(SerialOpen, FailsForUnmappedMissingAndNonTerminalDevicesAndOtherNames) {
  unmapComPort(kCom);
  EXPECT_EQ(openCom(), INVALID_HANDLE_VALUE);
  // The error tells the causes apart: a missing device gives ERROR_FILE_NOT_FOUND, while /dev/null
  // exists but is no terminal and gives ERROR_INVALID_HANDLE.
  mapComPort(kCom, "/nonexistent/ttyX");
  EXPECT_EQ(openCom(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  mapComPort(kCom, "/dev/null");
  EXPECT_EQ(openCom(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Names have to be COM and a number from 1 with nothing after it.
  EXPECT_EQ(openCom("LPT1"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(openCom("COM0"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(openCom("COM7x"), INVALID_HANDLE_VALUE);
  resetComPortMap();
}

TEST(MemoryPortTest, DeliversChunksWholeAndRecordsLinesPurgesAndSettings) {
  auto memory = mapComPortToMemory(kCom);
  HANDLE port = openCom();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(memory->isOpen());
  EXPECT_EQ(openCom(), INVALID_HANDLE_VALUE);

  memory->push("abc");
  memory->push("de");
  COMSTAT status;
  ClearCommError(port, nullptr, &status);
  // Only the first chunk counts as queued, 3 bytes and not 5. The read keeps to the same boundary
  // although its buffer has room for both chunks.
  EXPECT_EQ(status.cbInQue, 3u);
  char buffer[8];
  DWORD count = 0;
  ASSERT_TRUE(ReadFile(port, buffer, sizeof buffer, &count, nullptr));
  EXPECT_EQ(std::string(buffer, count), "abc");
  // Counts chunks, not bytes.
  EXPECT_EQ(memory->delivered(), 1u);

  EscapeCommFunction(port, SETDTR);
  EscapeCommFunction(port, SETRTS);
  EscapeCommFunction(port, CLRDTR);
  PurgeComm(port, PURGE_RXABORT);
  EXPECT_EQ(memory->lines(), (std::vector<DWORD>{SETDTR, SETRTS, CLRDTR}));
  // lines() keeps the calls in order, while dtr() and rts() give the state after the last one: DTR
  // was set and then cleared, RTS was only set.
  EXPECT_FALSE(memory->dtr());
  EXPECT_TRUE(memory->rts());
  EXPECT_EQ(memory->purges(), std::vector<DWORD>{PURGE_RXABORT});
  DCB dcb = tabletBlock(4800, 7, ODDPARITY, TWOSTOPBITS);
  ASSERT_TRUE(SetCommState(port, &dcb));
  EXPECT_EQ(memory->settings().Parity, ODDPARITY);
  EXPECT_TRUE(WriteFile(port, "xy", 2, &count, nullptr));
  EXPECT_EQ(memory->written(), "xy");

  CloseHandle(port);
  // The test's own pointer keeps the memory port usable after its handle is closed.
  EXPECT_FALSE(memory->isOpen());
  resetComPortMap();
}

TEST(MemoryPortTest, InjectedFailuresAndPendingCompletions) {
  auto memory = mapComPortToMemory(kCom);
  // An injected failure hits one call only, so the second open succeeds.
  memory->fail(MemoryPort::Op::Open);
  EXPECT_EQ(openCom(), INVALID_HANDLE_VALUE);
  HANDLE port = openCom();
  ASSERT_NE(port, INVALID_HANDLE_VALUE);

  DCB dcb = tabletBlock(9600, 8, NOPARITY, ONESTOPBIT);
  memory->fail(MemoryPort::Op::SetState);
  EXPECT_FALSE(SetCommState(port, &dcb));
  EXPECT_TRUE(SetCommState(port, &dcb));

  memory->push("12");
  char buffer[4];
  DWORD count = 0;
  memory->fail(MemoryPort::Op::Read);
  // The failed read leaves "12" in the queue, where the later wait and the pending read find it.
  EXPECT_FALSE(ReadFile(port, buffer, 4, &count, nullptr));
  memory->fail(MemoryPort::Op::Write);
  EXPECT_FALSE(WriteFile(port, "a", 1, &count, nullptr));
  SetCommMask(port, EV_RXCHAR);
  memory->fail(MemoryPort::Op::Wait);
  DWORD events = 0;
  EXPECT_FALSE(WaitCommEvent(port, &events, nullptr));
  EXPECT_TRUE(WaitCommEvent(port, &events, nullptr));

  // From here on, calls with an OVERLAPPED return FALSE with ERROR_IO_PENDING, and
  // GetOverlappedResult gives the real outcome. The buffer and the request have to stay valid
  // until then.
  memory->completeAsPending(true);
  OVERLAPPED request;
  EXPECT_FALSE(ReadFile(port, buffer, 4, &count, &request));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  ASSERT_TRUE(GetOverlappedResult(port, &request, &count, TRUE));
  EXPECT_EQ(std::string(buffer, count), "12");
  memory->fail(MemoryPort::Op::Write);
  // The injected failure does not show here, because the call looks pending like any other; it
  // appears when the result is fetched.
  EXPECT_FALSE(WriteFile(port, "a", 1, &count, &request));
  EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
  EXPECT_FALSE(GetOverlappedResult(port, &request, &count, TRUE));
  CloseHandle(port);
  resetComPortMap();
}

}  // namespace
