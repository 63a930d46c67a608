// Tests of string blocks and the Windows-1252 code page.

#include <gtest/gtest.h>
#include <platform/Resource.h>

#include <cstring>

using namespace platform;

namespace {

// Checks the bytes of a string resource block and the conversion between UTF-16 and Windows-1252.
// Strings are stored in blocks of 16: ID 17 gives block 17 / 16 + 1 = 2, slot 1, and ID 31 gives
// the same block, slot 15.
TEST(Resource, StringBlocksKeepTheStandardLayout) {
  HINSTANCE h = registerModule("resource_test");
  addStrings(h, {{17, "ab"}, {31, "\x80"}});
  HRSRC block = FindResourceA(h, MAKEINTRESOURCEA(2), RT_STRING);
  ASSERT_NE(block, nullptr);
  HGLOBAL data = LoadResource(h, block);
  const auto* p = static_cast<const unsigned char*>(LockResource(data));
  // 16 entries: empty, "ab", 14 empty, then U+20AC as one unit.
  std::vector<unsigned char> expected = {0, 0, 2, 0, 'a', 0, 'b', 0};
  // Each entry is a 16-bit length followed by its characters, so an empty one takes two bytes.
  // These 13 fill slots 2 to 14, and the total is 8 + 26 + 4 = 38 bytes.
  for (int i = 0; i < 13; ++i) expected.insert(expected.end(), {0, 0});
  expected.insert(expected.end(), {1, 0, 0xAC, 0x20});
  ASSERT_EQ(SizeofResource(h, block), expected.size());
  EXPECT_EQ(std::vector<unsigned char>(p, p + expected.size()), expected);
  FreeResource(data);
  // Block 3 would hold IDs 32 to 47, and none of them was added.
  EXPECT_EQ(FindResourceA(h, MAKEINTRESOURCEA(3), RT_STRING), nullptr);
}

TEST(Resource, AnsiCodePageIsWindows1252) {
  const char16_t wide[] = {u'A', 0x20AC, 0x00E8, 0x4E2D, 0};
  char out[8] = {};
  // With length -1 the terminator is converted and counted too: 4 characters + 1 = 5. The
  // character 0x4E2D has no place in the code page and becomes '?'.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, out, sizeof out, nullptr, nullptr), 5);
  EXPECT_STREQ(out, "A\x80\xE8?");
  // Without a buffer the call returns the size needed; a buffer that is too small gives 0.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 4, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 4, out, 2, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(65001, 0, wide, 4, out, 8, nullptr, nullptr), 0);
  WCHAR back[4];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x9C\x81", 2, back, 4), 2);
  EXPECT_EQ(back[0], 0x0153);
  // Byte 0x81 has no character in Windows-1252 and passes through with its own value.
  EXPECT_EQ(back[1], 0x0081);
}

}  // namespace
