// Tests of the tablet object: its record, start-up, resets, waits, copies.

#include <gtest/gtest.h>
#include <platform/Cursor.h>
#include <platform/MessageBox.h>
#include <platform/Serial.h>

#include <cstring>
#include <thread>

#include "DigitTestSupport.h"

namespace {

using namespace digit_test;
using namespace platform;

// Gives each test a fresh memory port as port 3 and empty message and beep logs. TearDown destroys
// the connection before it clears the shared input and the port map, and -1 switches a requested
// event failure off again, so that the next test can open a port.
class Tablet : public ::testing::Test {
 protected:
  void SetUp() override {
    memory = mapComPortToMemory(3);
    clearMessageBoxLog();
    clearBeepLog();
  }
  void TearDown() override {
    commDestroy();
    clearDigitInput();
    resetComPortMap();
    failEventCreation(-1);
  }
  std::shared_ptr<MemoryPort> memory;
  FakeTickCount clock{0, 50};  // start-up and reset waits take no wall time
};

// Compares the record byte by byte, so a change in the order or size of its fields shows up even
// if the names stay the same.
TEST_F(Tablet, DefaultRecordBytesAndAnswers) {
  CDigit digit;
  TDataDigit data;
  digit.GetDataDigit(data);
  unsigned char bytes[sizeof data];
  std::memcpy(bytes, &data, sizeof data);
  // clang-format off
  const unsigned char expected[35] = {
      0, 0,  2, 0,  0, 0,  0x20, 0,  0, 0,  0, 0,  0, 0,  0, 0,  4, 0,
      1, 2, 4, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0};
  // clang-format on
  EXPECT_EQ(std::memcmp(bytes, expected, 35), 0);
  // Byte 35 is left out: it is padding between the 35 bytes above and the next aligned field, and
  // its content is not defined.
  for (int i = 36; i < 52; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_FALSE(digit.IsScelto());
  EXPECT_FALSE(digit.IsCalibrato());
  EXPECT_FALSE(digit.IsCalibratoGriglia());
  // The default record does hold functions 1, 2, 4 and 8, but without a tablet type every button
  // answers 0.
  for (int button = -1; button <= 17; ++button) EXPECT_EQ(digit.GetFunzButt(button), 0);
}

TEST_F(Tablet, ButtonFunctionsWithinTheRecordsCount) {
  CDigit digit;
  digit.GetDataDigit().TipoTav = 1;
  // Buttons count from 1, so button 1 reads the first entry. Button 0 and button 5, one past the
  // record's four, give 0.
  const int expected[] = {0, 1, 2, 4, 8, 0};
  for (int button = 0; button <= 5; ++button) {
    EXPECT_EQ(digit.GetFunzButt(button), expected[button]) << button;
  }
  TDataDigit& data = digit.GetDataDigit();
  // A count of 40 is more than the array holds. Button 16 still reads the last entry, while 17
  // must give 0 and not read beyond it.
  data.NumBottoni = 40;
  data.FunzBott[15] = 6;
  EXPECT_EQ(digit.GetFunzButt(16), 6);
  EXPECT_EQ(digit.GetFunzButt(17), 0);
  // A type alone does not make a tablet chosen; the limits must be defined as well.
  EXPECT_FALSE(digit.IsScelto());
  data.LimitiDef = 1;
  EXPECT_TRUE(digit.IsScelto());
  EXPECT_FALSE(digit.IsCalibrato());
}

// A failed Init restores the cursor and leaves no port behind, but the connection block stays. The
// same object can therefore try again with another port number, and the second attempt adds no
// message.
TEST_F(Tablet, InitOnAPortThatDoesNotOpenBeepsAndTellsThenAnotherPortOpens) {
  CDigit digit(record(8, 4));
  unmapComPort(4);
  HCURSOR before = currentCursor();
  EXPECT_FALSE(digit.Init(nullptr));
  EXPECT_EQ(currentCursor(), before);
  EXPECT_EQ(digitInput().port, nullptr);
  EXPECT_EQ(beepLog(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  auto log = messageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "ERRORE\nPorta non configurata");
  EXPECT_EQ(log[0].caption, "Porta Seriale");
  EXPECT_EQ(log[0].type, unsigned{MB_ICONEXCLAMATION});
  EXPECT_TRUE(commExists());

  digit.GetDataDigit().NumPorta = 3;
  EXPECT_TRUE(digit.Init(nullptr));
  EXPECT_NE(digitInput().port, nullptr);
  EXPECT_TRUE(memory->isOpen());
  EXPECT_EQ(messageBoxLog().size(), 1u);
}

// The missing block does not end Init early. It still tries the port, so the user sees two
// messages in this order before the call returns false.
TEST_F(Tablet, InitGoesOnWhenTheConnectionBlockCannotBeMade) {
  CDigit digit(record(8, 3));
  failEventCreation();
  EXPECT_FALSE(digit.Init(nullptr));
  auto log = messageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "Creazione parametri conness. non effettuata");
  EXPECT_EQ(log[0].caption, "Errore");
  EXPECT_EQ(log[0].type, unsigned{MB_OK});
  EXPECT_EQ(log[1].caption, "Porta Seriale");
}

// SetDataDigit only replaces the record; the open port stays as it is. The next Init compares
// nothing visible to the caller but closes port 3 and opens port 4.
TEST_F(Tablet, SetDataDigitDoesNotReopenTheNextInitDoes) {
  auto other = mapComPortToMemory(4);
  CDigit digit(record(8, 3));
  ASSERT_TRUE(digit.Init(nullptr));
  digit.SetDataDigit(record(8, 4));
  EXPECT_TRUE(memory->isOpen());
  EXPECT_FALSE(other->isOpen());
  ASSERT_TRUE(digit.Init(nullptr));
  EXPECT_FALSE(memory->isOpen());
  EXPECT_TRUE(other->isOpen());
}

TEST_F(Tablet, StartUpAndResetSequencesPerModel) {
  struct Row {
    int model, resolution, reset;
    std::string bytes;
    std::vector<DWORD> lines;  // after those of the opening
  };
  const std::vector<DWORD> raised = {SETRTS, SETDTR};
  // The letter after the @ follows the resolution: e for 1, h for 2 and j for 3. Model 3 with
  // reset 1 sends the bare O, without the NUL or a resolution letter. Model 4 sends nothing and
  // leaves the control lines alone, as its poll goes out only with notification.
  const Row rows[] = {
      {1, 1, 2, std::string("\0@e", 3), raised},
      {2, 3, 2, std::string("\0@j", 3), raised},
      {3, 2, 2, std::string("\0Oh", 3), raised},
      {3, 0, 1, "O", raised},
      {4, 1, 1, "", {}},
      {5, 3, 2,
       "\x1bZ\x1bMB\x1bM0\x1b"
       "C4",
       raised},
      {6, 1, 2, "R;I;FLAG;KDOWN;KALPHA;XDEL ,;YDEL ,;SDEL M;MM;ROUND;DEC;INT;\rMC;H;V;", raised},
      {6, 2, 2, "R;I;FLAG;KDOWN;KALPHA;XDEL ,;YDEL ,;SDEL M;MM;FULL;DEC;INT;\rMC;H;V;", raised},
      {7, 1, 2, "\x1b%VR\r\x1b%R\r", raised},
      {8, 1, 2, ":Z\r", raised},
  };
  FakeTickCount steppedClock(0, 7);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model * 10 + row.resolution);
    // A new port for each row, so that what earlier rows wrote does not count.
    memory = mapComPortToMemory(3);
    TDataDigit data = record(row.model, 3);
    data.Risoluz = static_cast<int16_t>(row.resolution);
    data.Reset = static_cast<int16_t>(row.reset);
    CDigit digit(data);
    ASSERT_TRUE(digit.Init(nullptr));
    // Opening the port already sets lines and purges buffers. Their number is noted here so that
    // only what SendInitString adds is compared.
    size_t openingLines = memory->lines().size();
    size_t openingPurges = memory->purges().size();
    clearWaitCursorCount();
    digit.SendInitString();
    EXPECT_EQ(waitCursorCount(), 1);
    EXPECT_EQ(memory->written(), row.bytes);
    std::vector<DWORD> lines = memory->lines();
    EXPECT_EQ(std::vector<DWORD>(lines.begin() + openingLines, lines.end()), row.lines);
    std::vector<DWORD> purges = memory->purges();
    EXPECT_EQ(std::vector<DWORD>(purges.begin() + openingPurges, purges.end()),
              (std::vector<DWORD>{PURGE_TXCLEAR | PURGE_RXCLEAR, PURGE_TXABORT | PURGE_RXABORT}));
    EXPECT_EQ(digitInput().model, row.model);
    EXPECT_EQ(digitInput().accLimit, accumulationLimit(row.model));
    digit.StopCommNotification();  // the release sends nothing more
  }
}

TEST_F(Tablet, WaitsCountOnTheTickCountAcrossAWrap) {
  CDigit digit(record(6, 3));
  ASSERT_TRUE(digit.Init(nullptr));
  DWORD plain, wrapped;
  {
    // The first reading starts the wait and each further one adds 10, so 100 ms are over at the
    // eleventh reading.
    FakeTickCount plainClock(1000, 10);
    digit.SendResetSeScelto();  // waits 100 ms
    plain = plainClock.readings();
  }
  {
    // Starts 46 ticks before the counter wraps to 0, which at steps of 10 falls inside the wait.
    // The wait must still come to an end and may not be cut short by the wrap, so more readings
    // than in the plain case are expected, with no exact number.
    FakeTickCount wrapClock(0xFFFFFFFFu - 45, 10);
    digit.SendResetSeScelto();
    wrapped = wrapClock.readings();
  }
  EXPECT_EQ(plain, 11u);
  EXPECT_GT(wrapped, plain);
  digit.StopCommNotification();
}

// Type 4 needs its question as soon as a receiver is set, while type 8 sends reports unasked and
// must get nothing.
TEST_F(Tablet, NotificationSendsTheOcePollOnce) {
  for (int type : {4, 8}) {
    SCOPED_TRACE(type);
    memory = mapComPortToMemory(3);
    CDigit digit(record(type, 3));
    ASSERT_TRUE(digit.Init(nullptr));
    Recorder recorder;
    EXPECT_EQ(digit.SetCommNotificationTo(&recorder), 1);
    EXPECT_EQ(memory->written(), type == 4 ? "?\r\n" : "");
    EXPECT_EQ(digitInput().receiver.load(), &recorder);
    digit.StopCommNotification();
    EXPECT_EQ(digitInput().receiver.load(), nullptr);
    EXPECT_FALSE(commNotifying());
  }
}

// Three cases: a tablet that was never opened writes nothing, an open one sends its reset and
// closes the port, and one whose notification was stopped beforehand sends nothing on destruction.
// None of them may show a message.
TEST_F(Tablet, DestructionResetsThroughTheWriteAndClosesOnlyAnOpenPort) {
  { CDigit never(record(8, 3)); }
  EXPECT_EQ(memory->written(), "");
  EXPECT_TRUE(messageBoxLog().empty());
  {
    CDigit digit(record(8, 3));
    ASSERT_TRUE(digit.Init(nullptr));
  }
  EXPECT_EQ(memory->written(), ":Z\r");
  EXPECT_FALSE(memory->isOpen());
  EXPECT_FALSE(commExists());
  {
    CDigit digit(record(8, 3));
    ASSERT_TRUE(digit.Init(nullptr));
    digit.StopCommNotification();
    // Forgets what was written so far, so that only the destructor's own output is checked.
    memory->clearWritten();
  }
  EXPECT_EQ(memory->written(), "");
  EXPECT_FALSE(memory->isOpen());
  EXPECT_TRUE(messageBoxLog().empty());
}

// With the connection destroyed first, both steps of the destructor fail. It reports each in turn,
// the disconnection before the release of the block, and does not give up after the first.
TEST_F(Tablet, DestructionTellsWhenTheConnectionIsGoneAlready) {
  {
    CDigit digit(record(8, 3));
    ASSERT_TRUE(digit.Init(nullptr));
    commDestroy();
  }
  auto log = messageBoxLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, "Disconnessione non effettuata");
  EXPECT_EQ(log[1].text, "Deallocazione fallita");
  for (const auto& box : log) {
    EXPECT_EQ(box.caption, "Errore");
    EXPECT_EQ(box.type, unsigned{MB_OK});
  }
}

TEST_F(Tablet, ACopyTakesTheDataButNotThePort) {
  CDigit digit(record(8, 3));
  ASSERT_TRUE(digit.Init(nullptr));
  {
    // Both copies die at the end of this scope. They carry the record but do not own the port, so
    // their destructors must neither send a reset nor close the connection that the first tablet
    // still uses.
    CDigit copy(digit);
    EXPECT_EQ(copy.GetDataDigit().TipoTav, 8);
    CDigit assigned;
    assigned = digit;
    EXPECT_EQ(assigned.GetDataDigit().NumPorta, 3);
    memory->clearWritten();
  }
  EXPECT_EQ(memory->written(), "");
  EXPECT_TRUE(memory->isOpen());
  EXPECT_TRUE(commConnected());
}

TEST_F(Tablet, StopWaitsForAReceiverCallInProgress) {
  CDigit digit(record(8, 3));
  ASSERT_TRUE(digit.Init(nullptr));
  digit.SendInitString();

  // Holds the reader inside NotifyPos until the test lets it go. Both threads append to order
  // under the same lock, so the sequence shows which one came first.
  struct Blocking final : CDigitNtfy {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false, release = false;
    std::vector<std::string> order;
    void NotifyPos(int, int) override {
      std::unique_lock<std::mutex> guard(lock);
      entered = true;
      changed.notify_all();
      // Waiting gives up the lock, which the test thread needs to see entered and to set release.
      changed.wait(guard, [this] { return release; });
      order.push_back("receiver left");
    }
    void NotifyButt(int, int, int) override {}
  } receiver;
  digit.SetCommNotificationTo(&receiver);
  memory->push(numonics(1, 1, 0));
  {
    std::unique_lock<std::mutex> guard(receiver.lock);
    receiver.changed.wait(guard, [&] { return receiver.entered; });
  }
  // The stop runs on a thread of its own, because it blocks until the receiver returns and this
  // thread is the one that releases it.
  std::thread stopper([&] {
    digit.StopCommNotification();
    std::lock_guard<std::mutex> guard(receiver.lock);
    receiver.order.push_back("stopped");
  });
  // Leaves time for a stop that does not wait to get through. It would then put its entry first
  // and fail the comparison.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  {
    std::lock_guard<std::mutex> guard(receiver.lock);
    receiver.release = true;
    receiver.changed.notify_all();
  }
  stopper.join();
  EXPECT_EQ(receiver.order, (std::vector<std::string>{"receiver left", "stopped"}));
}

// The call comes from the reader thread itself. If StopCommNotification waited here for the
// receiver call to finish, it would wait for its own caller and never return.
TEST_F(Tablet, AReceiverMayStopNotificationFromInside) {
  CDigit digit(record(8, 3));
  ASSERT_TRUE(digit.Init(nullptr));
  digit.SendInitString();
  struct Stopping final : CDigitNtfy {
    CDigit* digit = nullptr;
    Recorder done;
    void NotifyPos(int, int) override {}
    void NotifyButt(int button, int x, int y) override {
      // Stops first and records afterwards, so once waitFor succeeds the stop is known to have
      // returned.
      digit->StopCommNotification();
      done.NotifyButt(button, x, y);
    }
  } receiver;
  // The pointer has to be set before notification starts, since a report may reach the receiver
  // from then on.
  receiver.digit = &digit;
  digit.SetCommNotificationTo(&receiver);
  memory->push(numonics(5, 5, 1));
  ASSERT_TRUE(receiver.done.waitFor(1));
  EXPECT_EQ(digitInput().receiver.load(), nullptr);
  EXPECT_FALSE(commNotifying());
}

}  // namespace
