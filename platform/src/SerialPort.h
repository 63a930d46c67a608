#pragma once
// The device behind a port handle: a terminal or an in-memory port.

#include <platform/Serial.h>

#include "KernelObject.h"

namespace platform::detail {

class SerialPort : public KernelObject {
 public:
  bool wait(DWORD) override { return false; }
  bool waitable() const override { return false; }

  virtual bool getState(DCB& dcb) = 0;
  // Answers an error code, ERROR_SUCCESS when the settings were taken.
  virtual DWORD setState(const DCB& dcb) = 0;
  virtual void setTimeouts(const COMMTIMEOUTS& timeouts) { timeouts_ = timeouts; }
  const COMMTIMEOUTS& timeouts() const { return timeouts_; }
  virtual void setMask(DWORD mask) = 0;
  // ERROR_SUCCESS with the events that ended the wait, or an error.
  virtual DWORD waitEvent(DWORD& events) = 0;
  virtual DWORD escape(DWORD function) = 0;
  virtual DWORD purge(DWORD flags) = 0;
  virtual DWORD queued(DWORD& count) = 0;
  // A read or write that completes before returning: an error code and the
  // bytes transferred.
  virtual DWORD read(void* buffer, DWORD count, DWORD& transferred) = 0;
  virtual DWORD write(const void* bytes, DWORD count, DWORD& transferred) = 0;
  // Reads and writes report ERROR_IO_PENDING and complete through the request.
  virtual bool completesAsPending() const { return false; }

 protected:
  COMMTIMEOUTS timeouts_{};
};

// The port of a handle, or null (last error set).
SerialPort* portOf(HANDLE handle);
// Opens the terminal device; null with the last error set on failure.
SerialPort* openTerminal(const std::string& device, int number);
void logSerial(std::string note);
// Milliseconds a write of `count` bytes may take; 0 means no limit.
DWORD writeBudget(const COMMTIMEOUTS& timeouts, DWORD count);

// The handle-side object of an in-memory port.
class MemoryPortHandle : public SerialPort {
 public:
  explicit MemoryPortHandle(std::shared_ptr<MemoryPort> port);
  ~MemoryPortHandle() override;
  bool getState(DCB& dcb) override;
  DWORD setState(const DCB& dcb) override;
  void setTimeouts(const COMMTIMEOUTS& timeouts) override;
  void setMask(DWORD mask) override;
  DWORD waitEvent(DWORD& events) override;
  DWORD escape(DWORD function) override;
  DWORD purge(DWORD flags) override;
  DWORD queued(DWORD& count) override;
  DWORD read(void* buffer, DWORD count, DWORD& transferred) override;
  DWORD write(const void* bytes, DWORD count, DWORD& transferred) override;
  bool completesAsPending() const override;

  // Null when the port is open already or its opening is to fail.
  static MemoryPortHandle* open(const std::shared_ptr<MemoryPort>& port);

 private:
  std::shared_ptr<MemoryPort> port_;
};

}  // namespace platform::detail
