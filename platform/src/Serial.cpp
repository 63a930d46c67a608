// The communications calls over the port map: terminals or memory ports.

#include <platform/Serial.h>

#include <cctype>
#include <map>

#include "SerialPort.h"

namespace platform {
namespace detail {
namespace {

// Implements the Win32-style file and communications calls on top of SerialPort objects.
// CreateFileA parses the COM name, looks it up in the port map and registers the terminal or
// memory port it opens; the later calls turn the handle back into that port with portOf and pass
// the work on. Errors come back as codes, which answer turns into TRUE or FALSE plus the last
// error. The map and the log are shared by the whole process, each behind its own mutex. A changed
// mapping affects later openings, while ports already open keep what they have.
struct MapEntry {
  enum Kind { Device, Memory, Nothing } kind = Device;
  std::string device;
  std::shared_ptr<MemoryPort> memory;
};

std::mutex& mapLock() {
  static std::mutex m;
  return m;
}

std::map<int, MapEntry>& portMap() {
  static std::map<int, MapEntry> m;
  return m;
}

// Returns a copy, so the caller opens the port without holding the map lock, and the copied
// shared_ptr keeps a memory port alive if it is unmapped meanwhile. A number without an entry
// falls back to the system device, so COM3 becomes /dev/ttyS2.
MapEntry entryFor(int number) {
  std::lock_guard<std::mutex> guard(mapLock());
  auto it = portMap().find(number);
  if (it != portMap().end()) return it->second;
  return {MapEntry::Device, "/dev/ttyS" + std::to_string(number - 1), nullptr};
}

// The n of "COMn" (or "\\.\COMn"), 1 to 255; 0 for any other name.
int comNumber(const char* name) {
  std::string_view text = name ? name : "";
  if (text.substr(0, 4) == "\\\\.\\") text.remove_prefix(4);
  // Three letters and one to three digits remain after the prefix, so the number below stays at
  // 999 or less and cannot overflow.
  if (text.size() < 4 || text.size() > 6) return 0;
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != "COM"[i]) return 0;
  }
  int number = 0;
  for (char c : text.substr(3)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  // COM0 and COM256 both end up as 0 here, while COM007 passes as 7.
  return number >= 1 && number <= 255 ? number : 0;
}

std::mutex& logLock() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& logLines() {
  static std::vector<std::string> v;
  return v;
}

BOOL answer(DWORD error) {
  if (error == ERROR_SUCCESS) return TRUE;
  SetLastError(error);
  return FALSE;
}

// Records the completion of a request; a pending port reports it later.
BOOL complete(SerialPort* port, DWORD error, DWORD transferred, DWORD* count, OVERLAPPED* request) {
  if (request) {
    // The result is stored before the event is set, so a thread woken by it finds the finished
    // values. A pending port then reports ERROR_IO_PENDING even for a failed transfer and leaves
    // count untouched; GetOverlappedResult hands out the stored error and byte count.
    request->Internal = error;
    request->InternalHigh = transferred;
    if (request->hEvent) SetEvent(request->hEvent);
    if (port->completesAsPending()) return answer(ERROR_IO_PENDING);
  }
  if (count) *count = transferred;
  return answer(error);
}

}  // namespace

SerialPort* portOf(HANDLE handle) {
  // The cast gives null for a kernel object that is not a serial port, so such a handle is
  // refused.
  auto* port = dynamic_cast<SerialPort*>(objectOf(handle));
  if (!port) SetLastError(ERROR_INVALID_HANDLE);
  return port;
}

void logSerial(std::string note) {
  std::lock_guard<std::mutex> guard(logLock());
  logLines().push_back(std::move(note));
}

DWORD writeBudget(const COMMTIMEOUTS& timeouts, DWORD count) {
  // The sum is formed in 64 bits because the product of two DWORDs can exceed 32. Multiplier 2,
  // count 50 and constant 100 give 200 ms; larger totals stop at 0xFFFFFFFE, one below INFINITE.
  uint64_t total =
      uint64_t{timeouts.WriteTotalTimeoutMultiplier} * count + timeouts.WriteTotalTimeoutConstant;
  return total > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<DWORD>(total);
}

}  // namespace detail

using namespace detail;

HANDLE CreateFileA(const char* name, DWORD, DWORD share, void*, DWORD disposition, DWORD, HANDLE) {
  int number = comNumber(name);
  if (number == 0) return SetLastError(ERROR_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  if (disposition != OPEN_EXISTING || share != 0) {
    return SetLastError(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  }
  MapEntry entry = entryFor(number);
  SerialPort* port = nullptr;
  switch (entry.kind) {
    case MapEntry::Nothing:
      SetLastError(ERROR_FILE_NOT_FOUND);
      break;
    case MapEntry::Memory:
      port = MemoryPortHandle::open(entry.memory);
      break;
    case MapEntry::Device:
      port = openTerminal(entry.device, number);
      break;
  }
  return port ? registerObject(port) : INVALID_HANDLE_VALUE;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, OVERLAPPED* request) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  DWORD transferred = 0;
  DWORD error = port->read(buffer, count, transferred);
  return complete(port, error, transferred, read, request);
}

BOOL WriteFile(HANDLE handle, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* request) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  DWORD transferred = 0;
  DWORD error = port->write(bytes, count, transferred);
  return complete(port, error, transferred, written, request);
}

BOOL GetOverlappedResult(HANDLE handle, OVERLAPPED* request, DWORD* transferred, BOOL) {
  if (!portOf(handle)) return FALSE;
  if (!request) return answer(ERROR_INVALID_PARAMETER);
  // The transfer finished before ReadFile or WriteFile returned, so the stored values are ready
  // and there is nothing to wait for.
  if (transferred) *transferred = static_cast<DWORD>(request->InternalHigh);
  return answer(static_cast<DWORD>(request->Internal));
}

BOOL GetCommState(HANDLE handle, DCB* dcb) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  if (!dcb) return answer(ERROR_INVALID_PARAMETER);
  return port->getState(*dcb) ? TRUE : answer(ERROR_GEN_FAILURE);
}

BOOL SetCommState(HANDLE handle, const DCB* dcb) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  if (!dcb) return answer(ERROR_INVALID_PARAMETER);
  return answer(port->setState(*dcb));
}

BOOL GetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  if (!timeouts) return answer(ERROR_INVALID_PARAMETER);
  *timeouts = port->timeouts();
  return TRUE;
}

BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  if (!timeouts) return answer(ERROR_INVALID_PARAMETER);
  port->setTimeouts(*timeouts);
  return TRUE;
}

BOOL SetupComm(HANDLE handle, DWORD, DWORD) { return portOf(handle) ? TRUE : FALSE; }

BOOL SetCommMask(HANDLE handle, DWORD mask) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  port->setMask(mask);
  return TRUE;
}

BOOL WaitCommEvent(HANDLE handle, DWORD* events, OVERLAPPED*) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  DWORD happened = 0;
  DWORD error = port->waitEvent(happened);
  if (events) *events = error == ERROR_SUCCESS ? happened : 0;
  return answer(error);
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  // The single range test relies on the four RTS and DTR functions having consecutive values from
  // SETRTS to CLRDTR.
  if (function < SETRTS || function > CLRDTR) return answer(ERROR_INVALID_PARAMETER);
  return answer(port->escape(function));
}

BOOL PurgeComm(HANDLE handle, DWORD flags) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  return answer(port->purge(flags));
}

BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* status) {
  SerialPort* port = portOf(handle);
  if (!port) return FALSE;
  DWORD count = 0;
  DWORD error = port->queued(count);
  if (errors) *errors = 0;
  if (status) *status = COMSTAT{count, 0};
  return answer(error);
}

std::vector<std::string> serialLog() {
  std::lock_guard<std::mutex> guard(logLock());
  return logLines();
}

void clearSerialLog() {
  std::lock_guard<std::mutex> guard(logLock());
  logLines().clear();
}

void mapComPort(int number, const std::string& device) {
  std::lock_guard<std::mutex> guard(mapLock());
  portMap()[number] = MapEntry{MapEntry::Device, device, nullptr};
}

void unmapComPort(int number) {
  std::lock_guard<std::mutex> guard(mapLock());
  // An explicit Nothing entry is stored because erasing the number would bring back its default
  // /dev/ttyS device.
  portMap()[number] = MapEntry{MapEntry::Nothing, {}, nullptr};
}

void resetComPortMap() {
  std::lock_guard<std::mutex> guard(mapLock());
  portMap().clear();
}

std::shared_ptr<MemoryPort> mapComPortToMemory(int number) {
  // Ownership is shared by the caller, the map and handles opened later, so the caller can still
  // read the port's records after it is closed or remapped.
  auto port = std::make_shared<MemoryPort>();
  std::lock_guard<std::mutex> guard(mapLock());
  portMap()[number] = MapEntry{MapEntry::Memory, {}, port};
  return port;
}

}  // namespace platform
