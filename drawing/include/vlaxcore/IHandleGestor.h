#pragma once
// Handle managers: hand out the 32-bit handles of a drawing's entities and
// remember which are taken. A number is booked when given to a new entity,
// reserved while its entity is part of the drawing, free otherwise.

#include <vlaxcore/vlaxcore_export.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class VLAXCORE_EXPORT IHandleGestor {
 public:
  // No number is left.
  class VLAXCORE_EXPORT HandleExaustedException {};
  // bookHandle of a number that is booked or reserved.
  class VLAXCORE_EXPORT HandleAlreadyUsedException {};

  virtual ~IHandleGestor();
  // Books and returns the next free number.
  virtual int32_t bookNext() = 0;
  // Books the given number and returns it.
  virtual int32_t bookHandle(int32_t handle) = 0;
  virtual void unbook(int32_t handle) = 0;
  // Moves a booked number to the reserved state, or reserves the first free
  // number from `handle` on; returns the number reserved.
  virtual int32_t reserve(int32_t handle) = 0;
  virtual void release(int32_t handle) = 0;
  // Whether the manager keeps handles at all.
  virtual bool handling() const = 0;
  // Where the next search starts.
  virtual int32_t nextseed() const = 0;

 protected:
  IHandleGestor() = default;
  IHandleGestor(const IHandleGestor&) = default;
  IHandleGestor& operator=(const IHandleGestor&) = default;
};

// The manager of an ordinary drawing (made with seed 32): searches hand out
// numbers from 1 to limit - 1, wrapping to 1 at the limit; booking stops when
// reserved plus booked numbers reach the limit. Searches never loop forever:
// a search that finds no free number throws HandleExaustedException.
class VLAXCORE_EXPORT CHandleGestorDefault : public IHandleGestor {
 public:
  explicit CHandleGestorDefault(int32_t seed = 1, int32_t limit = 1000000000);

  // Throws HandleExaustedException.
  int32_t bookNext() override;
  // Throws HandleExaustedException or HandleAlreadyUsedException.
  int32_t bookHandle(int32_t handle) override;
  void unbook(int32_t handle) override;
  // Throws HandleExaustedException when no number is free.
  int32_t reserve(int32_t handle) override;
  void release(int32_t handle) override;
  bool handling() const override { return true; }
  int32_t nextseed() const override { return seed_; }

 private:
  enum Kind { kBooked = 0, kReserved = 1 };

  void checkExhausted() const;
  int32_t searchFree(int32_t from) const;
  // The first number of [from, to) neither booked nor reserved, or `to`.
  int64_t firstFree(int64_t from, int64_t to) const;
  bool has(Kind kind, int32_t handle) const;
  // Whether the bit changed.
  bool set(Kind kind, int32_t handle, bool on);

  // The numbers by pages of 65536, in the order of their unsigned value:
  // per page the words of its booked bits, then those of its reserved bits.
  // A page that is missing or empty holds none.
  std::vector<std::vector<uint64_t>> pages_;
  std::size_t booked_ = 0;
  std::size_t reserved_ = 0;
  int32_t seed_;
  int32_t limit_;
};

// The null manager: every request gets 0 and nothing is refused; serves
// external references and drawings made without handles.
class VLAXCORE_EXPORT CHandleGestorFoo : public IHandleGestor {
 public:
  CHandleGestorFoo() : count_(0) {}

  int32_t bookNext() override { return 0; }
  int32_t bookHandle(int32_t) override { return 0; }
  void unbook(int32_t) override {}
  int32_t reserve(int32_t) override;
  void release(int32_t) override;
  bool handling() const override { return false; }
  int32_t nextseed() const override { return 0; }

 private:
  int32_t count_;
};
