// Tests of module strings, the library entry and thread states.

#include <gtest/gtest.h>
#include <nzk/GModule.h>
#include <nzk/GWnd.h>

#include <cstring>
#include <string>

namespace {

// The module and its strings are set up once and shared by the tests of the suite, which only read
// them.
class ModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    instance = platform::registerModule("module_test");
    // Ids 15 and 16 lie on the two sides of a block border: 15 is entry 15 of block 1, and 16 is
    // entry 0 of block 2. Id 40 is entry 8 of block 3.
    platform::addStrings(instance, {{0, "zero"},
                                    {15, "quindici"},
                                    {16, "sedici"},
                                    {40, "Quota non definita: \xE8 \x80"},
                                    {41, ""}});
  }
  static inline HINSTANCE instance = nullptr;
};

TEST_F(ModuleTest, StringIdsMapToBlocksAndEntries) {
  GModule m(instance);
  // id / 16 + 1 is the block, id % 16 the entry.
  EXPECT_EQ(m.loadString(0), "zero");
  EXPECT_EQ(m.loadString(15), "quindici");
  EXPECT_EQ(m.loadString(16), "sedici");
  EXPECT_EQ(m.loadString(40), "Quota non definita: \xE8 \x80");  // Windows-1252 bytes
  EXPECT_EQ(m.loadString(1), "");                 // empty entry of a block that exists
  EXPECT_EQ(m.loadString(41), "");                // an empty text
  EXPECT_EQ(m.loadString(500), "");               // no block
  EXPECT_EQ(GModule().loadString(0), "");         // no module
  EXPECT_EQ(platform::loadedResourceCount(), 0);  // every block loaded was freed
}

// The answer is the number of characters without the terminator. "sedici" has six, so size 7 just
// holds it, size 6 cuts it to "sedic" with answer 5, and size 1 leaves room for the terminator
// only.
TEST_F(ModuleTest, BufferFormCutsToSizeMinusOneAndTerminates) {
  GModule m(instance);
  struct Case {
    unsigned long id;
    int size;
    int answer;
    const char* text;
  };
  const Case cases[] = {
      {16, 32, 6, "sedici"}, {16, 7, 6, "sedici"}, {16, 6, 5, "sedic"},
      {16, 1, 0, ""},        {500, 8, 0, ""},      {40, 22, 21, "Quota non definita: \xE8"},
  };
  for (const Case& c : cases) {
    char buffer[40];
    // With the buffer full of X, a terminator that is missing or misplaced shows up as extra
    // characters in the comparison.
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(m.loadString(c.id, buffer, c.size), c.answer) << c.id << "/" << c.size;
    EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
  }
}

TEST_F(ModuleTest, SizeZeroOrNegativeWritesNothing) {
  GModule m(instance);
  for (int size : {0, -1}) {
    char buffer[4] = {'X', 'X', 'X', 0};
    EXPECT_EQ(m.loadString(16, buffer, size), 0);
    EXPECT_EQ(m.loadString(500, buffer, size), 0);
    EXPECT_STREQ(buffer, "XXX");
  }
}

TEST(ModuleStrings, TruncatedBlockGivesNoTextAndNoFault) {
  // The bytes are 16-bit units, low byte first: the length 200, then 'a' and 'b'. A reader has to
  // check the length against the units left in the block, or it would run past the six bytes.
  HINSTANCE h = platform::registerModule("module_test_truncated");
  // Entry 0 claims 200 units, but the block ends after two; entry 1 is missing.
  platform::addResource(h, platform::RT_STRING, platform::MAKEINTRESOURCEA(1),
                        {200, 0, 'a', 0, 'b', 0});
  GModule m(h);
  EXPECT_EQ(m.loadString(0), "");
  EXPECT_EQ(m.loadString(1), "");
  char buffer[8] = "XXXXXXX";
  // Even without a text the buffer gets its terminator, so the X characters must be gone as a
  // string.
  EXPECT_EQ(m.loadString(5, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(Library, EntryStoresTheInstanceForEveryReason) {
  const HINSTANCE own = platform::registerModule("nzk");
  EXPECT_EQ(static_cast<HINSTANCE>(nzkModule), own);  // filled when the library loaded
  const HINSTANCE other = platform::registerModule("entry_test");
  for (platform::DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_ATTACH}) {
    // Reset before each call, so that the handle stored for the previous reason cannot satisfy the
    // check.
    nzkModule.init(nullptr);
    EXPECT_EQ(nzkLibraryEntry(other, reason, nullptr), platform::TRUE);
    EXPECT_EQ(static_cast<HINSTANCE>(nzkModule), other);
  }
  // nzkModule is shared by the whole process. Without this, later tests would run with the handle
  // of entry_test.
  nzkModule.init(own);
}

TEST(Library, ThreadStatesAndCopies) {
  destroyThread(nullptr);
  GThread* t = createThread();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->currentMessage().message, 0u);
  destroyThread(t);
  char* copy = strnewdup("Errore");
  // The copy belongs to the caller and is released with delete[], not delete or free.
  EXPECT_STREQ(copy, "Errore");
  delete[] copy;
}

}  // namespace
