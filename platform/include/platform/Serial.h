#pragma once
// Serial ports behind the Windows communications calls. "COMn" opens the
// device that the port map gives for n: by default the terminal /dev/ttyS<n-1>,
// or a device or an in-memory port that a test maps. Overlapped reads and
// writes complete before the call returns.

#include <platform/Sync.h>
#include <platform/platform_export.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

enum : DWORD {
  GENERIC_READ = 0x80000000u,
  GENERIC_WRITE = 0x40000000u,
  OPEN_EXISTING = 3,
  FILE_ATTRIBUTE_NORMAL = 0x80,
  FILE_FLAG_OVERLAPPED = 0x40000000u,
};

// Event mask bits, purge flags and line functions.
enum : DWORD { EV_RXCHAR = 0x0001 };
enum : DWORD { PURGE_TXABORT = 0x1, PURGE_RXABORT = 0x2, PURGE_TXCLEAR = 0x4, PURGE_RXCLEAR = 0x8 };
enum : DWORD { SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6 };

// Device control block values.
enum : uint8_t { NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2 };
enum : uint8_t { ONESTOPBIT = 0, TWOSTOPBITS = 2 };
enum : DWORD { DTR_CONTROL_DISABLE = 0, DTR_CONTROL_ENABLE = 1, DTR_CONTROL_HANDSHAKE = 2 };
enum : DWORD { RTS_CONTROL_DISABLE = 0, RTS_CONTROL_ENABLE = 1, RTS_CONTROL_HANDSHAKE = 2 };

struct DCB {
  DWORD DCBlength = sizeof(DCB);
  DWORD BaudRate = 0;
  DWORD fBinary = 0;
  DWORD fParity = 0;
  DWORD fOutxCtsFlow = 0;
  DWORD fOutxDsrFlow = 0;
  DWORD fDtrControl = 0;
  DWORD fDsrSensitivity = 0;
  DWORD fTXContinueOnXoff = 0;
  DWORD fOutX = 0;
  DWORD fInX = 0;
  DWORD fRtsControl = 0;
  uint16_t XonLim = 0;
  uint16_t XoffLim = 0;
  uint8_t ByteSize = 0;
  uint8_t Parity = 0;
  uint8_t StopBits = 0;
  char XonChar = 0;
  char XoffChar = 0;
};

struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout = 0;
  DWORD ReadTotalTimeoutMultiplier = 0;
  DWORD ReadTotalTimeoutConstant = 0;
  DWORD WriteTotalTimeoutMultiplier = 0;
  DWORD WriteTotalTimeoutConstant = 0;
};

struct COMSTAT {
  DWORD cbInQue = 0;
  DWORD cbOutQue = 0;
};

// A request of an overlapped read or write: its event is set when it has
// completed, and GetOverlappedResult gives its outcome.
struct OVERLAPPED {
  uintptr_t Internal = 0;      // the completion's error code
  uintptr_t InternalHigh = 0;  // the bytes transferred
  DWORD Offset = 0;
  DWORD OffsetHigh = 0;
  HANDLE hEvent = nullptr;
};

// Opens "COMn" (read and write, no sharing, OPEN_EXISTING); every other name
// or disposition fails. A terminal is opened non-blocking, must be a tty and
// is held exclusively. INVALID_HANDLE_VALUE, with the last error, on failure.
PLATFORM_EXPORT HANDLE CreateFileA(const char* name, DWORD access, DWORD share, void* security,
                                   DWORD disposition, DWORD flags, HANDLE templateFile);

// Reads what is queued (at most `count`), else waits up to the read total
// constant for the first bytes; a request's event is set on completion.
PLATFORM_EXPORT BOOL ReadFile(HANDLE port, void* buffer, DWORD count, DWORD* read,
                              OVERLAPPED* request);
// Writes every byte, waiting up to count x write multiplier + write constant
// ms in all (no limit when both are 0); fewer bytes are reported on time-out.
PLATFORM_EXPORT BOOL WriteFile(HANDLE port, const void* bytes, DWORD count, DWORD* written,
                               OVERLAPPED* request);
PLATFORM_EXPORT BOOL GetOverlappedResult(HANDLE port, OVERLAPPED* request, DWORD* transferred,
                                         BOOL wait);

PLATFORM_EXPORT BOOL GetCommState(HANDLE port, DCB* dcb);
// Applies the block in raw mode and reads it back; FALSE when the device
// keeps other settings. DSR handshake is recorded only.
PLATFORM_EXPORT BOOL SetCommState(HANDLE port, const DCB* dcb);
PLATFORM_EXPORT BOOL GetCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts);
PLATFORM_EXPORT BOOL SetCommTimeouts(HANDLE port, const COMMTIMEOUTS* timeouts);
PLATFORM_EXPORT BOOL SetupComm(HANDLE port, DWORD inQueue, DWORD outQueue);
// Mask 0 ends a WaitCommEvent in progress and makes later ones fail at once
// until a non-zero mask is set.
PLATFORM_EXPORT BOOL SetCommMask(HANDLE port, DWORD mask);
// Blocks until bytes are queued (EV_RXCHAR) or the mask changes; fails at
// once under mask 0 and after a 10 ms pause when the line hung up.
PLATFORM_EXPORT BOOL WaitCommEvent(HANDLE port, DWORD* events, OVERLAPPED* request);
// A device that has no modem lines (a pseudo-terminal) refuses quietly: the
// refusal goes to serialLog and the call succeeds.
PLATFORM_EXPORT BOOL EscapeCommFunction(HANDLE port, DWORD function);
PLATFORM_EXPORT BOOL PurgeComm(HANDLE port, DWORD flags);
// Clears the error state; cbInQue is the number of bytes queued for reading.
PLATFORM_EXPORT BOOL ClearCommError(HANDLE port, DWORD* errors, COMSTAT* status);

// Notes of the serial layer (refused line functions, kept settings).
PLATFORM_EXPORT std::vector<std::string> serialLog();
PLATFORM_EXPORT void clearSerialLog();

class MemoryPort;

// The port map: COM n opens `device`; unmapComPort makes it open nothing;
// resetComPortMap restores the default terminals.
PLATFORM_EXPORT void mapComPort(int number, const std::string& device);
PLATFORM_EXPORT void unmapComPort(int number);
PLATFORM_EXPORT void resetComPortMap();
// Maps COM n to a new in-memory port and returns it.
PLATFORM_EXPORT std::shared_ptr<MemoryPort> mapComPortToMemory(int number);

namespace detail {
class MemoryPortHandle;
}

// An in-memory serial port: tests push what the tablet sends and read what
// the driver wrote, the line functions and purges it made, and its settings.
class PLATFORM_EXPORT MemoryPort {
 public:
  enum class Op { Open, SetState, Read, Write, Wait };

  // One chunk, delivered whole by the next read (a read of fewer bytes leaves
  // the rest at the front).
  void push(std::string_view chunk);
  // Chunks read whole so far; waits until at least n were (false on time-out).
  size_t delivered() const;
  bool waitDelivered(size_t n, DWORD milliseconds) const;
  // Every byte written so far; waits until at least n were.
  std::string written() const;
  bool waitWritten(size_t n, DWORD milliseconds) const;
  void clearWritten();
  // Line functions (SETDTR ...) and purge flags, in the order they came.
  std::vector<DWORD> lines() const;
  std::vector<DWORD> purges() const;
  bool dtr() const;
  bool rts() const;
  DCB settings() const;
  COMMTIMEOUTS timeouts() const;
  bool isOpen() const;
  // The next `count` calls of the operation fail.
  void fail(Op op, int count = 1);
  // Reads and writes answer ERROR_IO_PENDING and complete through
  // GetOverlappedResult.
  void completeAsPending(bool on);

 private:
  friend class detail::MemoryPortHandle;
  bool takeFailure(Op op);

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::deque<std::string> chunks_;
  size_t delivered_ = 0;
  std::string written_;
  std::vector<DWORD> lines_;
  std::vector<DWORD> purges_;
  bool dtr_ = false;
  bool rts_ = false;
  DCB settings_{};
  COMMTIMEOUTS timeouts_{};
  DWORD mask_ = 0;
  uint64_t maskChanges_ = 0;
  bool open_ = false;
  bool pending_ = false;
  int failures_[5] = {};
};

// A pseudo-terminal for tests: COM n is mapped to its slave while the object
// lives; what the driver writes is collected from the master by a thread.
// Throws std::system_error when no pseudo-terminal can be made.
class PLATFORM_EXPORT PtyPeer {
 public:
  explicit PtyPeer(int comNumber);
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  const std::string& slavePath() const { return slave_; }
  // The master's descriptor: terminal settings read on it are the slave's.
  int master() const { return master_; }
  // Sends bytes to the driver as the tablet would.
  void send(std::string_view bytes);
  // Everything the driver wrote so far; waits until at least n bytes came.
  std::string received() const;
  bool waitReceived(size_t n, DWORD milliseconds) const;
  void clearReceived();
  // Closes the master: the driver's side sees a hang-up.
  void hangUp();

 private:
  void collect();
  void wakeCollector();

  // The master is used by the collector; hangUp has the collector close it.
  int number_;
  int master_ = -1;
  int stop_ = -1;
  std::string slave_;
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::string received_;
  bool stopping_ = false;
  bool hangRequested_ = false;
  std::thread collector_;
};

}  // namespace platform
