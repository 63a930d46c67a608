// The in-memory serial port.

#include <chrono>
#include <cstring>

#include "SerialPort.h"

namespace platform {

namespace {

// Simulates a serial port in memory: a MemoryPort that outside code feeds and inspects, and a
// MemoryPortHandle that the communications calls drive. Both work on the same MemoryPort state
// under its one mutex and condition variable. Chunks pushed on one side are read from the front on
// the other, while written bytes, line functions and purges are recorded. The handle shares
// ownership, so the port and its records can outlive a close. waitFor backs the timed waits and
// needs the mutex locked on entry; its result tells whether the condition was met.
template <class Predicate>
bool waitFor(std::condition_variable& changed, std::unique_lock<std::mutex>& guard,
             DWORD milliseconds, Predicate ready) {
  // Passing INFINITE to wait_for would end after about 49.7 days, so it gets a wait without a
  // limit.
  if (milliseconds == INFINITE) {
    changed.wait(guard, ready);
    return true;
  }
  return changed.wait_for(guard, std::chrono::milliseconds(milliseconds), ready);
}

}  // namespace

void MemoryPort::push(std::string_view chunk) {
  // An empty chunk at the front would make waitEvent report EV_RXCHAR with no byte to read.
  if (chunk.empty()) return;
  std::lock_guard<std::mutex> guard(lock_);
  chunks_.emplace_back(chunk);
  changed_.notify_all();
}

size_t MemoryPort::delivered() const {
  std::lock_guard<std::mutex> guard(lock_);
  // Counts chunks read to their end, not bytes: a 10-byte chunk read as 4, 4 and 2 adds one, at
  // the third read.
  return delivered_;
}

bool MemoryPort::waitDelivered(size_t n, DWORD milliseconds) const {
  std::unique_lock<std::mutex> guard(lock_);
  return waitFor(changed_, guard, milliseconds, [&] { return delivered_ >= n; });
}

std::string MemoryPort::written() const {
  std::lock_guard<std::mutex> guard(lock_);
  return written_;
}

bool MemoryPort::waitWritten(size_t n, DWORD milliseconds) const {
  std::unique_lock<std::mutex> guard(lock_);
  return waitFor(changed_, guard, milliseconds, [&] { return written_.size() >= n; });
}

void MemoryPort::clearWritten() {
  std::lock_guard<std::mutex> guard(lock_);
  written_.clear();
}

std::vector<DWORD> MemoryPort::lines() const {
  std::lock_guard<std::mutex> guard(lock_);
  return lines_;
}

std::vector<DWORD> MemoryPort::purges() const {
  std::lock_guard<std::mutex> guard(lock_);
  return purges_;
}

bool MemoryPort::dtr() const {
  std::lock_guard<std::mutex> guard(lock_);
  return dtr_;
}

bool MemoryPort::rts() const {
  std::lock_guard<std::mutex> guard(lock_);
  return rts_;
}

DCB MemoryPort::settings() const {
  std::lock_guard<std::mutex> guard(lock_);
  return settings_;
}

COMMTIMEOUTS MemoryPort::timeouts() const {
  std::lock_guard<std::mutex> guard(lock_);
  return timeouts_;
}

bool MemoryPort::isOpen() const {
  std::lock_guard<std::mutex> guard(lock_);
  return open_;
}

void MemoryPort::fail(Op op, int count) {
  std::lock_guard<std::mutex> guard(lock_);
  // Replaces what was left from an earlier call; the next count attempts of this operation fail,
  // and zero or less turns that off.
  failures_[static_cast<int>(op)] = count;
}

void MemoryPort::completeAsPending(bool on) {
  std::lock_guard<std::mutex> guard(lock_);
  pending_ = on;
}

// Uses up one planned failure. The caller must already hold lock_, which is not taken here.
bool MemoryPort::takeFailure(Op op) {
  int& left = failures_[static_cast<int>(op)];
  if (left <= 0) return false;
  --left;
  return true;
}

namespace detail {

MemoryPortHandle::MemoryPortHandle(std::shared_ptr<MemoryPort> port) : port_(std::move(port)) {}

MemoryPortHandle::~MemoryPortHandle() {
  std::lock_guard<std::mutex> guard(port_->lock_);
  port_->open_ = false;
  port_->mask_ = 0;
  port_->changed_.notify_all();
}

MemoryPortHandle* MemoryPortHandle::open(const std::shared_ptr<MemoryPort>& port) {
  std::lock_guard<std::mutex> guard(port->lock_);
  // The open check comes first so that a refused second opening does not use up a planned failure.
  if (port->open_) return SetLastError(ERROR_ACCESS_DENIED), nullptr;
  if (port->takeFailure(MemoryPort::Op::Open)) return SetLastError(ERROR_FILE_NOT_FOUND), nullptr;
  port->open_ = true;
  port->settings_ = DCB{};
  port->settings_.BaudRate = 9600;
  port->settings_.ByteSize = 8;
  return new MemoryPortHandle(port);
}

bool MemoryPortHandle::getState(DCB& dcb) {
  std::lock_guard<std::mutex> guard(port_->lock_);
  dcb = port_->settings_;
  return true;
}

DWORD MemoryPortHandle::setState(const DCB& dcb) {
  std::lock_guard<std::mutex> guard(port_->lock_);
  if (port_->takeFailure(MemoryPort::Op::SetState)) return ERROR_INVALID_PARAMETER;
  port_->settings_ = dcb;
  return ERROR_SUCCESS;
}

void MemoryPortHandle::setTimeouts(const COMMTIMEOUTS& timeouts) {
  // Two copies are kept: the base one answers GetCommTimeouts, while the port's own sets the wait
  // in read and can be inspected after a close.
  SerialPort::setTimeouts(timeouts);
  std::lock_guard<std::mutex> guard(port_->lock_);
  port_->timeouts_ = timeouts;
}

void MemoryPortHandle::setMask(DWORD mask) {
  std::lock_guard<std::mutex> guard(port_->lock_);
  port_->mask_ = mask;
  ++port_->maskChanges_;
  port_->changed_.notify_all();
}

DWORD MemoryPortHandle::waitEvent(DWORD& events) {
  std::unique_lock<std::mutex> guard(port_->lock_);
  if (port_->mask_ == 0) return ERROR_INVALID_PARAMETER;
  if (port_->takeFailure(MemoryPort::Op::Wait)) {
    // The lock is released before the pause so other threads can go on using the port.
    guard.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ERROR_GEN_FAILURE;
  }
  for (;;) {
    // setMask raises this counter, so even storing the same mask again ends the inner wait. A mask
    // of 0 is then an error, and one without EV_RXCHAR starts another round.
    uint64_t changes = port_->maskChanges_;
    port_->changed_.wait(guard, [&] {
      return port_->maskChanges_ != changes ||
             (!port_->chunks_.empty() && (port_->mask_ & EV_RXCHAR));
    });
    if (port_->mask_ == 0) return ERROR_INVALID_PARAMETER;
    if (!port_->chunks_.empty() && (port_->mask_ & EV_RXCHAR)) {
      events = EV_RXCHAR;
      return ERROR_SUCCESS;
    }
  }
}

DWORD MemoryPortHandle::escape(DWORD function) {
  std::lock_guard<std::mutex> guard(port_->lock_);
  port_->lines_.push_back(function);
  if (function == SETDTR || function == CLRDTR) port_->dtr_ = function == SETDTR;
  if (function == SETRTS || function == CLRRTS) port_->rts_ = function == SETRTS;
  return ERROR_SUCCESS;
}

DWORD MemoryPortHandle::purge(DWORD flags) {
  std::lock_guard<std::mutex> guard(port_->lock_);
  port_->purges_.push_back(flags);
  return ERROR_SUCCESS;
}

DWORD MemoryPortHandle::queued(DWORD& count) {
  std::lock_guard<std::mutex> guard(port_->lock_);
  // Reports the front chunk alone, the most one read can return: chunks of 5 and 3 bytes give 5.
  count = port_->chunks_.empty() ? 0 : static_cast<DWORD>(port_->chunks_.front().size());
  return ERROR_SUCCESS;
}

DWORD MemoryPortHandle::read(void* buffer, DWORD count, DWORD& transferred) {
  transferred = 0;
  std::unique_lock<std::mutex> guard(port_->lock_);
  if (port_->takeFailure(MemoryPort::Op::Read)) return ERROR_GEN_FAILURE;
  if (count == 0) return ERROR_SUCCESS;
  // A constant of 0 checks once without waiting. Running out of time is a success with 0 bytes.
  waitFor(port_->changed_, guard, port_->timeouts_.ReadTotalTimeoutConstant,
          [&] { return !port_->chunks_.empty(); });
  if (port_->chunks_.empty()) return ERROR_SUCCESS;
  std::string& front = port_->chunks_.front();
  // A read stops at the chunk boundary, so asking for 100 bytes with chunks of 5 and 3 queued
  // gives 5, then 3 on the next call.
  transferred = static_cast<DWORD>(std::min<size_t>(count, front.size()));
  std::memcpy(buffer, front.data(), transferred);
  front.erase(0, transferred);
  if (front.empty()) {
    port_->chunks_.pop_front();
    ++port_->delivered_;
    port_->changed_.notify_all();
  }
  return ERROR_SUCCESS;
}

DWORD MemoryPortHandle::write(const void* bytes, DWORD count, DWORD& transferred) {
  transferred = 0;
  std::lock_guard<std::mutex> guard(port_->lock_);
  if (port_->takeFailure(MemoryPort::Op::Write)) return ERROR_GEN_FAILURE;
  port_->written_.append(static_cast<const char*>(bytes), count);
  transferred = count;
  port_->changed_.notify_all();
  return ERROR_SUCCESS;
}

bool MemoryPortHandle::completesAsPending() const {
  std::lock_guard<std::mutex> guard(port_->lock_);
  return port_->pending_;
}

}  // namespace detail
}  // namespace platform
