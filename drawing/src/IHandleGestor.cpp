#include "vlaxcore/IHandleGestor.h"

IHandleGestor::~IHandleGestor() = default;

// ---- CHandleGestorDefault ----

CHandleGestorDefault::CHandleGestorDefault(int32_t seed, int32_t limit)
    : seed_(seed), limit_(limit) {}

void CHandleGestorDefault::checkExhausted() const {
  if (reserved_.size() + booked_.size() >= static_cast<std::size_t>(limit_)) {
    throw HandleExaustedException();
  }
}

// From `from`: skip reserved numbers, wrap to 1 at the limit, skip booked
// ones. Wrapping a second time means every number below the limit is taken.
int32_t CHandleGestorDefault::searchFree(int32_t from) const {
  auto skipReserved = [this](int64_t n) {
    while (n <= INT32_MAX && reserved_.count(static_cast<int32_t>(n)) != 0) ++n;
    return n;
  };
  int64_t n = skipReserved(from);
  bool wrapped = false;
  for (;;) {
    if (n >= limit_) {
      if (wrapped) throw HandleExaustedException();
      wrapped = true;
      n = skipReserved(1);
      if (n >= limit_) throw HandleExaustedException();
    }
    if (booked_.count(static_cast<int32_t>(n)) == 0) return static_cast<int32_t>(n);
    n = skipReserved(n + 1);
  }
}

int32_t CHandleGestorDefault::bookNext() {
  checkExhausted();
  int32_t handle = searchFree(seed_);
  booked_.insert(handle);
  seed_ = handle + 1;
  return handle;
}

int32_t CHandleGestorDefault::bookHandle(int32_t handle) {
  checkExhausted();
  if (reserved_.count(handle) != 0 || booked_.count(handle) != 0) {
    throw HandleAlreadyUsedException();
  }
  booked_.insert(handle);
  return handle;
}

void CHandleGestorDefault::unbook(int32_t handle) { booked_.erase(handle); }

int32_t CHandleGestorDefault::reserve(int32_t handle) {
  int32_t number = booked_.erase(handle) != 0 ? handle : searchFree(handle);
  reserved_.insert(number);
  return number;
}

void CHandleGestorDefault::release(int32_t handle) { reserved_.erase(handle); }

// ---- CHandleGestorFoo ----

int32_t CHandleGestorFoo::reserve(int32_t) {
  ++count_;
  return 0;
}

void CHandleGestorFoo::release(int32_t) { --count_; }
