// The tablet's serial link: input and connection blocks, port, reader thread.

#include <digit/DigitComm.h>
#include <digit/TabletModels.h>
#include <platform/Cursor.h>
#include <platform/MessageBox.h>
#include <platform/Serial.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>

#include "DigitUi.h"

using namespace platform;

namespace {

// The connection block.
struct CommPort {
  // Non-null only while the port is open. The reader uses it without the lock, which holds because
  // commClose waits for that thread before closing the port.
  HANDLE port = nullptr;
  uint8_t portNumber = 0;
  std::atomic<int> connected{0};  // the reader thread runs while it is set
  uint8_t dataBits = 0;
  uint8_t flow = 0;
  uint8_t parity = NOPARITY;
  uint8_t stopBits = ONESTOPBIT;
  uint32_t baud = 9600;
  HANDLE thread = nullptr;
  std::atomic<DWORD> threadId{0};
  // Each direction has its own request and event, so a read and a write on two threads can be
  // pending together.
  OVERLAPPED writeRequest{};
  OVERLAPPED readRequest{};
  // While false, the reader idles and commWrite refuses to send, though the port stays open.
  std::atomic<bool> notify{false};
  // Writes, purges and line functions of both threads; also guards `port`
  // against closing and `idle`.
  std::mutex lock;
  // The reader's own event, set to wake it from idling; null while it has none.
  HANDLE idle = nullptr;
};

// At most one block exists at a time; commCreate publishes it only once it is complete.
std::atomic<CommPort*> g_block{nullptr};

DigitInput g_input;

// The input block's lock (see DigitInputLock).
struct InputGate {
  std::mutex lock;
  // The reader's thread id while it holds the lock, otherwise 0. DigitInputLock uses it to
  // recognise a call made from within the decoding.
  std::atomic<DWORD> owner{0};
  // Set whenever the reader lets the lock go; auto-reset.
  HANDLE released = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ~InputGate() { CloseHandle(released); }
};

InputGate& gate() {
  static InputGate g;
  return g;
}

// The gate's event is made when the library loads.
const bool g_gateReady = (gate(), true);

// The reader's side of the gate.
class ReaderHold {
 public:
  ReaderHold() {
    gate().lock.lock();
    gate().owner = GetCurrentThreadId();
  }
  ~ReaderHold() {
    gate().owner = 0;
    gate().lock.unlock();
    // Signalled after the unlock, so a woken waiter can succeed with try_lock.
    SetEvent(gate().released);
  }
};

class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

constexpr DWORD kPurgeAll = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;

// Runs a line or purge operation on the open port under the block's lock.
template <class Operation>
void onOpenPort(Operation operation) {
  CommPort* block = g_block.load();
  if (!block) return;
  // The port is tested under the lock because closePort clears it under the same lock; an
  // operation therefore never gets a handle that is already closed. With no open port nothing
  // happens.
  std::lock_guard<std::mutex> guard(block->lock);
  if (block->port) operation(block->port);
}

void closePort(CommPort* block) {
  std::lock_guard<std::mutex> guard(block->lock);
  if (block->port) CloseHandle(block->port);
  block->port = nullptr;
}

DWORD readerEntry(void* input) { return commReaderThread(static_cast<DigitInput*>(input)); }

}  // namespace

void DigitInput::clear() {
  receiver = nullptr;
  accLimit = lastRead = accCount = 0;
  std::fill(std::begin(readBuffer), std::end(readBuffer), int8_t{0});
  std::fill(std::begin(accBuffer), std::end(accBuffer), int8_t{0});
  model = 0;
  x = y = lastX = lastY = decodedX = decodedY = button = pressed = buttonDown = 0;
  port = nullptr;
  portNumber = 0;
  baud = 0;
  parity = 0;
  dataBits = stopBits = flow = 0;
}

DigitInput& digitInput() { return g_input; }

// On the reader thread inside a ReaderHold the lock is already held, and taking the mutex again
// would deadlock, so held_ is false and the destructor releases nothing. Other threads retry until
// they get it, waiting on the released event in between.
DigitInputLock::DigitInputLock() : held_(gate().owner.load() != GetCurrentThreadId()) {
  if (!held_) return;
  while (!gate().lock.try_lock()) digit_ui::waitServing(gate().released, 50);
}

DigitInputLock::~DigitInputLock() {
  if (held_) gate().lock.unlock();
}

void clearDigitInput() {
  DigitInputLock hold;
  g_input.clear();
}

void removeDigitReceiver() {
  // Cleared before waiting, so a reader that takes the gate next finds no receiver. When the
  // receiver itself calls this on the reader thread, the lock is skipped and that call is still
  // running on return.
  g_input.receiver = nullptr;
  // Taking the lock waits for a receiver call in progress.
  DigitInputLock hold;
}

// Returns 1 when the block is ready and -1 on failure. An existing block is kept as it is, so new
// settings take effect only after commDestroy.
int commCreate(DigitInput* settings) {
  if (g_block.load()) return 1;
  auto* block = new (std::nothrow) CommPort;
  if (!block) return -1;
  block->portNumber = settings->portNumber;
  block->dataBits = settings->dataBits;
  block->flow = settings->flow;
  // Only these three speeds are used and others become 9600, for example 2400. commOpen relies on
  // this when it divides by the speed.
  block->baud = (settings->baud == 4800 || settings->baud == 19200) ? settings->baud : 9600;
  block->parity = settings->parity == 'E'   ? EVENPARITY
                  : settings->parity == 'O' ? ODDPARITY
                                            : NOPARITY;
  block->stopBits = settings->stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
  block->readRequest.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!block->readRequest.hEvent) {
    delete block;
    return -1;
  }
  block->writeRequest.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!block->writeRequest.hEvent) {
    CloseHandle(block->readRequest.hEvent);
    delete block;
    return -1;
  }
  g_block = block;
  return 1;
}

int commDestroy() {
  CommPort* block = g_block.load();
  if (!block) return 0;
  // Ends the reader first, since that thread uses the block and its events until it returns.
  if (block->connected) commClose();
  CloseHandle(block->readRequest.hEvent);
  CloseHandle(block->writeRequest.hEvent);
  g_block = nullptr;
  delete block;
  return 1;
}

int commOpen(DigitInput* input) {
  input->accCount = 0;
  CommPort* block = g_block.load();
  if (!block) return 0;
  input->port = nullptr;
  WaitCursor cursor;

  char name[16];
  std::snprintf(name, sizeof name, "COM%d", block->portNumber);
  HANDLE port = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
  if (port == INVALID_HANDLE_VALUE) return 0;
  {
    std::lock_guard<std::mutex> guard(block->lock);
    block->port = port;
  }
  SetCommMask(port, EV_RXCHAR);
  SetupComm(port, 4096, 4096);
  PurgeComm(port, kPurgeAll);
  COMMTIMEOUTS timeouts;
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = 0;
  timeouts.ReadTotalTimeoutConstant = 1000;
  // Milliseconds per byte: 4 at 4800, 2 at 9600, 1 at 19200. A byte of at most 12 bits takes 2.5
  // ms at 4800, so the limit leaves some margin at each speed.
  timeouts.WriteTotalTimeoutMultiplier = 19200 / block->baud;
  timeouts.WriteTotalTimeoutConstant = 0;
  SetCommTimeouts(port, &timeouts);

  // Also resets notify, which commSetup turns on even when the settings are refused.
  auto fail = [block] {
    block->connected = 0;
    block->notify = false;
    closePort(block);
    return 0;
  };
  if (!commSetup()) return fail();
  // Set before the thread starts, because the reader leaves its loop as soon as it finds 0.
  block->connected = 1;
  DWORD id = 0;
  block->thread = CreateThread(nullptr, 0, readerEntry, input, 0, &id);
  if (!block->thread) return fail();
  block->threadId = id;
  commSetDtr();
  commSetRts();
  input->port = port;
  return 1;
}

int commSetup() {
  CommPort* block = g_block.load();
  if (!block || !block->port) return 0;
  DCB dcb;
  GetCommState(block->port, &dcb);
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = block->baud;
  dcb.ByteSize = block->dataBits;
  dcb.Parity = block->parity;
  dcb.StopBits = block->stopBits;
  dcb.fBinary = 1;
  dcb.fParity = 1;
  // Bit 1 of flow selects DSR/DTR, bit 2 CTS/RTS and bit 4 XON/XOFF, and they combine: 6 gives
  // CTS/RTS together with XON/XOFF. Without its handshake a control line is simply held on.
  bool dsr = block->flow & 1;
  dcb.fOutxDsrFlow = dsr;
  dcb.fDtrControl = dsr ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
  bool cts = block->flow & 2;
  dcb.fOutxCtsFlow = cts;
  dcb.fRtsControl = cts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  bool xonXoff = block->flow & 4;
  dcb.fOutX = dcb.fInX = xonXoff;
  dcb.XonChar = 17;
  dcb.XoffChar = 19;
  dcb.XonLim = 100;
  dcb.XoffLim = 100;
  BOOL taken = SetCommState(block->port, &dcb);
  block->notify = true;
  return taken;
}

int commClose() {
  CommPort* block = g_block.load();
  if (!block) return 0;
  // Cleared before the wake-ups below; otherwise the reader could wake, find it still set and wait
  // again.
  block->connected = 0;
  {
    std::lock_guard<std::mutex> guard(block->lock);
    // The reader may be waiting in either of two places: the event ends its idling, and the
    // changed mask ends WaitCommEvent.
    if (block->idle) SetEvent(block->idle);
    if (block->port) SetCommMask(block->port, 0);
  }
  if (block->thread) {
    // The reader keeps its own copy of the handle, so the port may be closed only after the thread
    // has ended.
    digit_ui::waitServing(block->thread, INFINITE);
    CloseHandle(block->thread);
    block->thread = nullptr;
  }
  commClearDtr();
  commClearRts();
  onOpenPort([](HANDLE port) { PurgeComm(port, kPurgeAll); });
  closePort(block);
  return 1;
}

// Returns the number of bytes read, with 0 for an empty queue as well as for an error; the reader
// takes both as the end of the input.
unsigned commRead(char* buffer, unsigned max) {
  CommPort* block = g_block.load();
  if (!block || !block->port) return 0;
  HANDLE port = block->port;
  DWORD errors = 0;
  COMSTAT status;
  if (!ClearCommError(port, &errors, &status)) return 0;
  // Asks for no more than is already queued, so the read does not wait for further characters:
  // with 10 bytes queued and room for 64 it asks for 10.
  unsigned count = std::min<unsigned>(status.cbInQue, max);
  if (count == 0) return 0;
  DWORD got = 0;
  if (ReadFile(port, buffer, count, &got, &block->readRequest))
    return std::min<unsigned>(got, count);
  if (GetLastError() == ERROR_IO_PENDING) {
    for (;;) {
      if (GetOverlappedResult(port, &block->readRequest, &got, TRUE)) {
        return std::min<unsigned>(got, count);
      }
      if (GetLastError() != ERROR_IO_INCOMPLETE) break;
    }
  }
  ClearCommError(port, &errors, &status);
  return 0;
}

// Returns 1 once the write has completed and 0 when it fails, the port is closed or notification
// is off. The lock is held throughout, so line changes and closing wait for the write.
int commWrite(const char* bytes, unsigned count) {
  CommPort* block = g_block.load();
  if (!block || !block->notify) return 0;
  std::lock_guard<std::mutex> guard(block->lock);
  if (!block->port) return 0;
  HANDLE port = block->port;
  DWORD written = 0;
  DWORD errors = 0;
  COMSTAT status;
  if (WriteFile(port, bytes, count, &written, &block->writeRequest)) return 1;
  if (GetLastError() == ERROR_IO_PENDING) {
    for (;;) {
      if (GetOverlappedResult(port, &block->writeRequest, &written, TRUE)) return 1;
      if (GetLastError() != ERROR_IO_INCOMPLETE) break;
    }
  }
  ClearCommError(port, &errors, &status);
  return 0;
}

uint32_t commReaderThread(DigitInput* input) {
  CommPort* block = g_block.load();
  if (!block) return 0;
  HANDLE idle = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!idle) {
    digit_ui::messageBox(nullptr, "Failed to create event for thread!", "IODev Error!",
                         MB_ICONEXCLAMATION);
    block->threadId = 0;
    return 0;
  }
  {
    // Published under the lock so that commClose and commStartNotify never signal a closed event;
    // it is withdrawn the same way before CloseHandle.
    std::lock_guard<std::mutex> guard(block->lock);
    block->idle = idle;
  }
  HANDLE port = block->port;
  if (SetCommMask(port, EV_RXCHAR)) {
    while (block->connected) {
      // The event is manual-reset, so a wake-up sent just before this wait is not lost. After
      // waking, the loop tests connected and notify again.
      if (!block->notify) {
        WaitForSingleObject(idle, INFINITE);
        continue;
      }
      DWORD events = 0;
      if (!WaitCommEvent(port, &events, nullptr) || !(events & EV_RXCHAR)) continue;
      // Notification may have been stopped while the thread waited for a character.
      if (!block->notify) continue;
      bool more;
      // One event can stand for many characters, so reading goes on until the queue is empty. The
      // gate is taken anew for each block, which gives other threads a chance to get in between.
      do {
        ReaderHold hold;
        if (!block->notify) break;
        input->lastRead = static_cast<int>(
            commRead(reinterpret_cast<char*>(input->readBuffer), sizeof input->readBuffer));
        if (input->lastRead > 0) decodeTabletInput(input);
        more = input->lastRead > 0;
      } while (more && block->connected);
    }
  }
  {
    std::lock_guard<std::mutex> guard(block->lock);
    block->idle = nullptr;
  }
  CloseHandle(idle);
  block->threadId = 0;
  return 0;
}

int commStartNotify() {
  CommPort* block = g_block.load();
  if (!block) return 0;
  onOpenPort([](HANDLE port) { PurgeComm(port, kPurgeAll); });
  commSetDtr();
  // Set before the event, so that the woken reader finds it true and does not idle again. The
  // purge above has dropped what arrived in the meantime.
  block->notify = true;
  std::lock_guard<std::mutex> guard(block->lock);
  if (block->idle) SetEvent(block->idle);
  return 1;
}

int commStopNotify() {
  CommPort* block = g_block.load();
  if (!block) return 0;
  commClearDtr();
  // The reader tests this again under the gate before each read. The event is reset afterwards so
  // that the next idle wait really blocks.
  block->notify = false;
  std::lock_guard<std::mutex> guard(block->lock);
  if (block->idle) ResetEvent(block->idle);
  return 1;
}

void commSetDtr() {
  onOpenPort([](HANDLE port) { EscapeCommFunction(port, SETDTR); });
}

void commClearDtr() {
  onOpenPort([](HANDLE port) { EscapeCommFunction(port, CLRDTR); });
}

void commSetRts() {
  onOpenPort([](HANDLE port) { EscapeCommFunction(port, SETRTS); });
}

void commClearRts() {
  onOpenPort([](HANDLE port) { EscapeCommFunction(port, CLRRTS); });
}

void commAbortIo() {
  // Ends pending transfers but keeps buffered bytes; commClearBuffers does the reverse.
  onOpenPort([](HANDLE port) { PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT); });
}

void commClearBuffers() {
  onOpenPort([](HANDLE port) { PurgeComm(port, PURGE_TXCLEAR | PURGE_RXCLEAR); });
}

// True from commCreate to commDestroy, whether or not the port is open; commConnected tells about
// the open link.
bool commExists() { return g_block.load() != nullptr; }

bool commConnected() {
  CommPort* block = g_block.load();
  return block && block->connected;
}

bool commNotifying() {
  CommPort* block = g_block.load();
  return block && block->notify;
}
