#pragma once
// The tablet's serial link: the shared input block, the connection block with
// its port, and the reader thread that hands what arrives to the packet
// dispatcher. One tablet per process: every function here works on the
// process-wide blocks.

#include <digit/digit_export.h>
#include <platform/Sync.h>

#include <atomic>
#include <cstdint>

class CDigitNtfy;

// The shared input block: the port settings that the tablet object writes
// for commCreate, and the dispatcher's state.
struct DIGIT_EXPORT DigitInput {
  std::atomic<CDigitNtfy*> receiver{nullptr};  // null when there is none
  int accLimit = 0;                            // bytes gathered before decoding
  int lastRead = 0;                            // bytes of the last read
  int accCount = 0;                            // bytes gathered
  int8_t readBuffer[1024] = {};
  int8_t accBuffer[1024] = {};
  int8_t model = 0;  // tablet model, 1 to 8
  int x = 0;         // tablet counts of the packet just decoded
  int y = 0;
  int lastX = 0;  // position of the previous decoded packet
  int lastY = 0;
  int decodedX = 0;  // position of the last packet decoded, kept across reads
  int decodedY = 0;
  int button = 0;                   // decoded button
  int pressed = 0;                  // the button of the last press
  int buttonDown = 0;               // set by the first packet of a press
  platform::HANDLE port = nullptr;  // the open port, null otherwise
  uint8_t portNumber = 0;
  int baud = 0;
  char parity = 0;  // 'E' even, 'O' odd, anything else none
  uint8_t dataBits = 0;
  uint8_t stopBits = 0;  // 2 for two, anything else one
  uint8_t flow = 0;      // 1 DTR/DSR, 2 RTS/CTS, 4 XON/XOFF

  // Every field back to zero (the receiver removed).
  void clear();
};

// The process's input block.
DIGIT_EXPORT DigitInput& digitInput();

// Holds the input block against the reader thread: the reader takes it for
// each read and its dispatch (receiver calls included). Waiting serves the
// messages sent to this thread meanwhile; taken on the reader thread itself
// (inside a receiver), it does not wait.
class DIGIT_EXPORT DigitInputLock {
 public:
  DigitInputLock();
  ~DigitInputLock();
  DigitInputLock(const DigitInputLock&) = delete;
  DigitInputLock& operator=(const DigitInputLock&) = delete;

 private:
  bool held_;
};

// Clears the input block under its lock.
DIGIT_EXPORT void clearDigitInput();
// Removes the receiver; from another thread, returns only when no call to it
// is running.
DIGIT_EXPORT void removeDigitReceiver();

// The connection block. commCreate: 1 when a block exists (unchanged) or was
// made from the settings, -1 when it or one of its events cannot be made.
DIGIT_EXPORT int commCreate(DigitInput* settings);
// 0 without a block; else closes when connected, frees the block, 1.
DIGIT_EXPORT int commDestroy();
// 1 when the port is open, set up and the reader thread runs; 0 otherwise,
// with the port closed and notification off.
DIGIT_EXPORT int commOpen(DigitInput* input);
// Non-zero when the system took the settings; enables notification.
DIGIT_EXPORT int commSetup();
// 0 without a block; else ends the reader thread, lowers the lines, purges,
// closes the port and answers 1. The block stays.
DIGIT_EXPORT int commClose();
// Bytes placed in the buffer: what is queued, at most `max`.
DIGIT_EXPORT unsigned commRead(char* buffer, unsigned max);
// 1 when the bytes were sent, 0 when nothing was sent or the write failed;
// sends nothing while notification is off or the port is closed.
DIGIT_EXPORT int commWrite(const char* bytes, unsigned count);
// The reader thread's procedure.
DIGIT_EXPORT uint32_t commReaderThread(DigitInput* input);
// 0 without a block, else 1.
DIGIT_EXPORT int commStartNotify();
DIGIT_EXPORT int commStopNotify();
// Line and buffer operations on the open port; nothing without one.
DIGIT_EXPORT void commSetDtr();
DIGIT_EXPORT void commClearDtr();
DIGIT_EXPORT void commSetRts();
DIGIT_EXPORT void commClearRts();
DIGIT_EXPORT void commAbortIo();
DIGIT_EXPORT void commClearBuffers();

// State of the connection block, for the tablet object and tests: whether a
// block exists, and its connected and notification flags.
DIGIT_EXPORT bool commExists();
DIGIT_EXPORT bool commConnected();
DIGIT_EXPORT bool commNotifying();
