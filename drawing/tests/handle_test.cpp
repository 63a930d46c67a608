// Tests of the handle managers: seed, booking, wrapping, exhaustion.

#include <gtest/gtest.h>
#include <vlaxcore/IHandleGestor.h>

#include <set>
#include <vector>

namespace {

// The manager keeps its advanced seed, so a second call on the same object goes on where the first
// stopped.
std::vector<int32_t> bookSome(IHandleGestor& handles, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(handles.bookNext());
  return out;
}

TEST(HandleGestorDefault, HandsOutFromSeed) {
  CHandleGestorDefault handles(32, 1000000000);
  EXPECT_TRUE(handles.handling());
  EXPECT_EQ(bookSome(handles, 2), (std::vector<int32_t>{32, 33}));
  EXPECT_EQ(handles.nextseed(), 34);

  CHandleGestorDefault defaults;
  EXPECT_EQ(defaults.bookNext(), 1);
}

TEST(HandleGestorDefault, BookHandleRefusesTakenNumbers) {
  CHandleGestorDefault handles(32, 1000000000);
  EXPECT_EQ(handles.bookHandle(5), 5);
  EXPECT_EQ(bookSome(handles, 2), (std::vector<int32_t>{32, 33}));
  EXPECT_THROW(handles.bookHandle(33), IHandleGestor::HandleAlreadyUsedException);
  // This moves 33 from the booked to the reserved numbers. It stays taken either way, so the next
  // booking is refused again.
  handles.reserve(33);
  EXPECT_THROW(handles.bookHandle(33), IHandleGestor::HandleAlreadyUsedException);
  EXPECT_THROW(handles.bookHandle(5), IHandleGestor::HandleAlreadyUsedException);
  // Booked numbers are skipped by the search.
  EXPECT_EQ(handles.bookHandle(34), 34);
  EXPECT_EQ(handles.bookNext(), 35);
  handles.unbook(34);
  handles.unbook(12345);
  EXPECT_EQ(handles.bookHandle(34), 34);
}

TEST(HandleGestorDefault, WrapsToOneAtLimit) {
  CHandleGestorDefault handles(8, 10);
  // The limit itself is not handed out: after 9 the seed is 10, which is not below the limit, and
  // the search restarts at 1.
  EXPECT_EQ(bookSome(handles, 4), (std::vector<int32_t>{8, 9, 1, 2}));

  CHandleGestorDefault reserved(8, 10);
  reserved.reserve(8);
  reserved.reserve(9);
  // Reserving left the seed at 8. The search finds 8 and 9 taken, wraps and gives 1, which sets
  // the seed to 2.
  EXPECT_EQ(reserved.bookNext(), 1);
  EXPECT_EQ(reserved.nextseed(), 2);
}

TEST(HandleGestorDefault, ReserveMovesOrSearches) {
  CHandleGestorDefault handles(32, 1000000000);
  EXPECT_EQ(handles.bookHandle(40), 40);
  // A booked number is moved and returned as it is. A number that is not booked starts a search,
  // so the second reserve(41) below finds 41 reserved and gives 42.
  EXPECT_EQ(handles.reserve(40), 40);
  EXPECT_THROW(handles.bookHandle(40), IHandleGestor::HandleAlreadyUsedException);
  EXPECT_EQ(handles.reserve(41), 41);
  EXPECT_EQ(handles.reserve(41), 42);
  handles.bookHandle(43);
  EXPECT_EQ(handles.reserve(41), 44);  // reserved 42, booked 43 skipped
  EXPECT_EQ(handles.nextseed(), 32);
  handles.release(40);
  handles.release(99);
  EXPECT_EQ(handles.bookHandle(40), 40);
  // A search from below 1 may give that number itself.
  EXPECT_EQ(handles.reserve(0), 0);
}

TEST(HandleGestorDefault, ExhaustionIsReportedAndChangesNothing) {
  CHandleGestorDefault handles(1, 4);
  EXPECT_EQ(bookSome(handles, 3), (std::vector<int32_t>{1, 2, 3}));
  // Three of four: the search finds nothing below the limit.
  EXPECT_THROW(handles.bookNext(), IHandleGestor::HandleExaustedException);
  EXPECT_EQ(handles.nextseed(), 4);
  // The limit bounds the search and the total, not a number asked for by value: 100 is accepted
  // because three numbers are taken, and becomes the fourth.
  EXPECT_EQ(handles.bookHandle(100), 100);
  // Reserved plus booked reach the limit.
  EXPECT_THROW(handles.bookHandle(101), IHandleGestor::HandleExaustedException);
  EXPECT_THROW(handles.bookNext(), IHandleGestor::HandleExaustedException);
  handles.unbook(2);
  EXPECT_EQ(handles.bookNext(), 2);
}

TEST(HandleGestorDefault, SearchNeverLoopsForever) {
  // Every number below the limit booked while the total is still below it.
  CHandleGestorDefault handles(1, 3);
  EXPECT_EQ(bookSome(handles, 2), (std::vector<int32_t>{1, 2}));
  EXPECT_THROW(handles.bookNext(), IHandleGestor::HandleExaustedException);
  EXPECT_THROW(handles.reserve(5), IHandleGestor::HandleExaustedException);
  // Moving a booked number needs no search, so it works although nothing is free. The second call
  // finds 1 no longer booked, has to search and fails.
  EXPECT_EQ(handles.reserve(1), 1);
  EXPECT_THROW(handles.reserve(1), IHandleGestor::HandleExaustedException);
  EXPECT_EQ(handles.nextseed(), 3);

  CHandleGestorDefault top(1, 1000000000);
  top.bookHandle(INT32_MAX);
  EXPECT_EQ(top.reserve(INT32_MAX), INT32_MAX);
  // INT32_MAX is now reserved, so a search starts from it. It lies above the limit, and the search
  // goes on at 1.
  EXPECT_EQ(top.reserve(INT32_MAX), 1);
}

TEST(HandleGestorDefault, CopyIsIndependent) {
  CHandleGestorDefault handles(32, 100);
  handles.bookNext();
  CHandleGestorDefault copy(handles);
  // The copy takes over the seed 33 and the booked 32, but its own booking of 33 does not reach
  // the original.
  EXPECT_EQ(copy.bookNext(), 33);
  EXPECT_EQ(handles.bookNext(), 33);
  EXPECT_THROW(copy.bookHandle(32), IHandleGestor::HandleAlreadyUsedException);
}

// The rules of the default manager over two sets of numbers.
class SetModel {
 public:
  SetModel(int32_t seed, int32_t limit) : seed_(seed), limit_(limit) {}
  // The seed moves after the search has succeeded, so an exception leaves the state as it was.
  int32_t bookNext() {
    exhausted();
    const int32_t n = search(seed_);
    booked_.insert(n);
    seed_ = n + 1;
    return n;
  }
  // The total is checked before the number, so once the limit is reached even a taken number
  // reports exhaustion.
  int32_t bookHandle(int32_t n) {
    exhausted();
    if (reserved_.count(n) || booked_.count(n)) throw IHandleGestor::HandleAlreadyUsedException();
    booked_.insert(n);
    return n;
  }
  void unbook(int32_t n) { booked_.erase(n); }
  // There is no total check because moving a number keeps the total. erase returns 1 if the number
  // was booked; otherwise the search picks one or throws.
  int32_t reserve(int32_t n) {
    const int32_t r = booked_.erase(n) ? n : search(n);
    reserved_.insert(r);
    return r;
  }
  void release(int32_t n) { reserved_.erase(n); }
  int32_t nextseed() const { return seed_; }

 private:
  void exhausted() const {
    if (reserved_.size() + booked_.size() >= static_cast<std::size_t>(limit_))
      throw IHandleGestor::HandleExaustedException();
  }
  // The first pass runs from the given number up to the limit, the second from 1, so a failure
  // means that no number from 1 up to the limit is free. A start below 1 can return zero or a
  // negative number.
  int32_t search(int32_t from) const {
    for (int pass = 0; pass < 2; ++pass) {
      for (int64_t n = pass == 0 ? from : 1; n < limit_; ++n)
        if (!reserved_.count(static_cast<int32_t>(n)) && !booked_.count(static_cast<int32_t>(n)))
          return static_cast<int32_t>(n);
    }
    throw IHandleGestor::HandleExaustedException();
  }
  std::set<int32_t> reserved_, booked_;
  int32_t seed_, limit_;
};

TEST(HandleGestorDefault, FollowsTheRulesOnRandomOperations) {
  // Numbers around the 65536 boundaries, negative ones and runs of taken
  // numbers; limits small enough to wrap and to run out.
  for (const int32_t limit : {300, 65600, 1000000000}) {
    // The seed lies 100 below the two smaller limits, so the search soon wraps. With the largest
    // limit it can run on across 65536.
    const int32_t seed = limit == 300 ? 200 : 65500;
    CHandleGestorDefault handles(seed, limit);
    SetModel model(seed, limit);
    int exhausted = 0;
    uint32_t state = 12345;
    const auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (int step = 0; step < 4000; ++step) {
      const uint32_t r = next();
      // The shift leaves 24 bits, so the cast cannot turn negative. n falls in -100 to 99 or in
      // 65400 to 131399.
      const int32_t n = static_cast<int32_t>(r >> 8) % 3 == 0
                            ? static_cast<int32_t>(next() % 200) - 100
                            : 65400 + static_cast<int32_t>(next() % 66000);
      int got = -1;
      int want = -1;
      // Exceptions become codes below -100, the smallest n, so they cannot be mistaken for a
      // number. Cases without a result leave got and want at -1, which compares equal.
      const auto run = [](auto f) {
        try {
          return static_cast<int>(f());
        } catch (IHandleGestor::HandleAlreadyUsedException&) {
          return -1000;
        } catch (IHandleGestor::HandleExaustedException&) {
          return -2000;
        }
      };
      switch (r % 6) {
        case 0:
        case 1:
          got = run([&] { return handles.bookNext(); });
          want = run([&] { return model.bookNext(); });
          break;
        case 2:
          got = run([&] { return handles.bookHandle(n); });
          want = run([&] { return model.bookHandle(n); });
          break;
        case 3:
          handles.unbook(n);
          model.unbook(n);
          break;
        case 4:
          got = run([&] { return handles.reserve(n); });
          want = run([&] { return model.reserve(n); });
          break;
        default:
          handles.release(n);
          model.release(n);
          break;
      }
      ASSERT_EQ(got, want) << "step " << step << " limit " << limit;
      ASSERT_EQ(handles.nextseed(), model.nextseed());
      exhausted += got == -2000;
    }
    if (limit == 300) {
      // Without this check the run could pass although the small limit was never reached.
      EXPECT_GT(exhausted, 0);
    }
  }
}

TEST(HandleGestorFoo, HandsOutZero) {
  CHandleGestorFoo handles;
  EXPECT_FALSE(handles.handling());
  EXPECT_EQ(handles.bookNext(), 0);
  // The same number is accepted twice: this manager keeps no record of taken numbers and answers
  // 0.
  EXPECT_EQ(handles.bookHandle(77), 0);
  EXPECT_EQ(handles.bookHandle(77), 0);
  EXPECT_EQ(handles.reserve(5), 0);
  handles.release(5);
  handles.unbook(5);
  EXPECT_EQ(handles.nextseed(), 0);
}

}  // namespace
