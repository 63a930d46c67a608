// Tests of the colour names and of their table after shutdown.

#include <gtest/gtest.h>
#include <vlaxcore/CColors.h>
#include <vlaxcore/Core.h>

namespace {

TEST(Colors, ItalianNamesAndNumbers) {
  shutdownCore();
  CColors& colors = CColors::getInstance();
  struct Case {
    int color;
    const char* name;
  };
  // Numbers 0 and 256 have names of their own and 1 to 7 have colour names. The other numbers
  // tried, negative ones included, give their own decimal text.
  for (const Case& c :
       {Case{0, "DABLOCCO"}, Case{1, "rosso"}, Case{2, "giallo"}, Case{3, "verde"}, Case{4, "cyan"},
        Case{5, "blu"}, Case{6, "magenta"}, Case{7, "bianco"}, Case{8, "8"}, Case{12, "12"},
        Case{255, "255"}, Case{256, "DAPIANO"}, Case{257, "257"}, Case{-3, "-3"}}) {
    EXPECT_STREQ(colors[c.color].c_str(), c.name) << c.color;
  }
  const String* eight = &colors[8];
  // Asking again gives the same String object, so a number must not be formatted into a new string
  // on each call.
  EXPECT_EQ(&colors[8], eight);
  EXPECT_EQ(&colors[-3], &colors[-3]);
  shutdownCore();
}

TEST(Colors, ShutdownBuildsFreshTable) {
  CColors* first = &CColors::getInstance();
  EXPECT_EQ(&CColors::getInstance(), first);
  EXPECT_STREQ(CColors::getInstance()[8].c_str(), "8");
  shutdownCore();
  // Only contents are compared from here on, because the new table may land at the old address.
  EXPECT_STREQ(CColors::getInstance()[8].c_str(), "8");
  EXPECT_STREQ(CColors::getInstance()[7].c_str(), "bianco");
  initCore();
  shutdownCore();
}

}  // namespace
