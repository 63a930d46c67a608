#include <gtest/gtest.h>
#include <vlaxcore/IHandleGestor.h>

#include <vector>

namespace {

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
  EXPECT_EQ(bookSome(handles, 4), (std::vector<int32_t>{8, 9, 1, 2}));

  CHandleGestorDefault reserved(8, 10);
  reserved.reserve(8);
  reserved.reserve(9);
  EXPECT_EQ(reserved.bookNext(), 1);
  EXPECT_EQ(reserved.nextseed(), 2);
}

TEST(HandleGestorDefault, ReserveMovesOrSearches) {
  CHandleGestorDefault handles(32, 1000000000);
  EXPECT_EQ(handles.bookHandle(40), 40);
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
  EXPECT_EQ(handles.reserve(1), 1);
  EXPECT_THROW(handles.reserve(1), IHandleGestor::HandleExaustedException);
  EXPECT_EQ(handles.nextseed(), 3);

  CHandleGestorDefault top(1, 1000000000);
  top.bookHandle(INT32_MAX);
  EXPECT_EQ(top.reserve(INT32_MAX), INT32_MAX);
  EXPECT_EQ(top.reserve(INT32_MAX), 1);
}

TEST(HandleGestorDefault, CopyIsIndependent) {
  CHandleGestorDefault handles(32, 100);
  handles.bookNext();
  CHandleGestorDefault copy(handles);
  EXPECT_EQ(copy.bookNext(), 33);
  EXPECT_EQ(handles.bookNext(), 33);
  EXPECT_THROW(copy.bookHandle(32), IHandleGestor::HandleAlreadyUsedException);
}

TEST(HandleGestorFoo, HandsOutZero) {
  CHandleGestorFoo handles;
  EXPECT_FALSE(handles.handling());
  EXPECT_EQ(handles.bookNext(), 0);
  EXPECT_EQ(handles.bookHandle(77), 0);
  EXPECT_EQ(handles.bookHandle(77), 0);
  EXPECT_EQ(handles.reserve(5), 0);
  handles.release(5);
  handles.unbook(5);
  EXPECT_EQ(handles.nextseed(), 0);
}

}  // namespace
