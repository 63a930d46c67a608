// Handle managers: the paged booking of the default one and the counting one.

#include "vlaxcore/IHandleGestor.h"

// Hands out integer handles and remembers the taken ones as bits, in pages made when a number in
// them is first taken. A handle is either booked or reserved, and both states block it for the
// search. Booking, reserving and freeing all go through set, which keeps the two totals that the
// exhaustion check compares with the limit. The second manager tracks no numbers, just how many
// reservations are open.
IHandleGestor::~IHandleGestor() = default;

// ---- CHandleGestorDefault ----

namespace {

// The high 16 bits of a handle pick the page, the low 16 the bit: 65537 is bit 1 of page 1.
constexpr int kPageShift = 16;
constexpr uint32_t kPageMask = (1u << kPageShift) - 1;
constexpr std::size_t kPageWords = (std::size_t{1} << kPageShift) / 64;

}  // namespace

CHandleGestorDefault::CHandleGestorDefault(int32_t seed, int32_t limit)
    : seed_(seed), limit_(limit) {}

bool CHandleGestorDefault::has(Kind kind, int32_t handle) const {
  const uint32_t n = static_cast<uint32_t>(handle);
  const std::size_t page = n >> kPageShift;
  if (page >= pages_.size() || pages_[page].empty()) return false;
  const uint32_t bit = n & kPageMask;
  return (pages_[page][kind * kPageWords + bit / 64] >> (bit % 64) & 1) != 0;
}

bool CHandleGestorDefault::set(Kind kind, int32_t handle, bool on) {
  const uint32_t n = static_cast<uint32_t>(handle);
  const std::size_t page = n >> kPageShift;
  if (!on && (page >= pages_.size() || pages_[page].empty())) return false;
  if (page >= pages_.size()) pages_.resize(page + 1);
  std::vector<uint64_t>& words = pages_[page];
  if (words.empty()) words.assign(2 * kPageWords, 0);
  const uint32_t bit = n & kPageMask;
  uint64_t& word = words[kind * kPageWords + bit / 64];
  const uint64_t mask = uint64_t{1} << (bit % 64);
  // An unchanged bit returns before the totals are touched, so freeing a handle twice counts once.
  if (((word & mask) != 0) == on) return false;
  word ^= mask;
  std::size_t& count = kind == kBooked ? booked_ : reserved_;
  count += on ? 1 : static_cast<std::size_t>(-1);
  return true;
}

int64_t CHandleGestorDefault::firstFree(int64_t from, int64_t to) const {
  // Negative numbers sit at the top of the unsigned order: they are looked
  // at apart.
  if (from < 0 && to > 0) {
    const int64_t below = firstFree(from, 0);
    return below < 0 ? below : firstFree(0, to);
  }
  // Adding 2^32 matches the unsigned cast in has and set: -1 becomes 4294967295.
  const uint64_t offset = from < 0 ? uint64_t{1} << 32 : 0;
  uint64_t n = static_cast<uint64_t>(from) + offset;
  const uint64_t end = static_cast<uint64_t>(to) + offset;
  while (n < end) {
    const std::size_t page = static_cast<std::size_t>(n >> kPageShift);
    if (page >= pages_.size() || pages_[page].empty()) break;
    const std::size_t word = (n & kPageMask) / 64;
    const uint64_t taken = pages_[page][word] | pages_[page][kPageWords + word];
    // Drops the bits below n: for n = 70 the search starts at bit 6 of word 1, and a full word
    // moves it on to 128.
    const uint64_t open = ~taken & (~uint64_t{0} << (n % 64));
    if (open != 0) {
      n = (n & ~uint64_t{63}) + static_cast<uint64_t>(__builtin_ctzll(open));
      break;
    }
    n = (n | 63) + 1;
  }
  return n < end ? static_cast<int64_t>(n - offset) : to;
}

void CHandleGestorDefault::checkExhausted() const {
  if (reserved_ + booked_ >= static_cast<std::size_t>(limit_)) {
    throw HandleExaustedException();
  }
}

// The first free number from `from` below the limit, else from 1. Wrapping
// without finding one means every number below the limit is taken.
int32_t CHandleGestorDefault::searchFree(int32_t from) const {
  int64_t n = firstFree(from, limit_);
  if (n >= limit_) n = firstFree(1, limit_);
  if (n >= limit_) throw HandleExaustedException();
  return static_cast<int32_t>(n);
}

int32_t CHandleGestorDefault::bookNext() {
  checkExhausted();
  int32_t handle = searchFree(seed_);
  set(kBooked, handle, true);
  // A number freed below the seed comes back only after the search wraps to 1.
  seed_ = handle + 1;
  return handle;
}

int32_t CHandleGestorDefault::bookHandle(int32_t handle) {
  checkExhausted();
  if (has(kReserved, handle) || has(kBooked, handle)) throw HandleAlreadyUsedException();
  set(kBooked, handle, true);
  return handle;
}

void CHandleGestorDefault::unbook(int32_t handle) { set(kBooked, handle, false); }

int32_t CHandleGestorDefault::reserve(int32_t handle) {
  // A booked handle keeps its number and changes state; otherwise the search starts at the wanted
  // number, so the result may differ from it.
  int32_t number = set(kBooked, handle, false) ? handle : searchFree(handle);
  set(kReserved, number, true);
  return number;
}

void CHandleGestorDefault::release(int32_t handle) { set(kReserved, handle, false); }

// ---- CHandleGestorFoo ----

int32_t CHandleGestorFoo::reserve(int32_t) {
  ++count_;
  return 0;
}

void CHandleGestorFoo::release(int32_t) { --count_; }
