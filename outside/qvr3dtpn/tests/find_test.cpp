// Tests of the point search in the known-points book.

#include <gtest/gtest.h>
#include <qvr3dtpn/FindInLibPnt.h>

namespace {

struct FindCase {
  const char* name;
  int flags, grp, pnt;
  int foundGrp, foundPnt;  // -1, -1: not found
};

TEST(FindInLibPnt, SearchesOnwardsWithoutWrapping) {
  CLibPnt book;
  const char* names[2][3] = {{"Pil1", "casa", "Pil2"}, {"pil3", "CASA", "Torre"}};
  for (int g = 0; g < 2; ++g) {
    book.AddGrp();
    for (const char* n : names[g]) book.AddPtn(g)->SetNome(n);
  }
  const FindCase cases[] = {
      {"pil", 0, 0, 0, 0, 0},     // prefix, any case, start point included
      {"pil", 0, 0, 1, 0, 2},     // from a later point
      {"pil", 2, 0, 0, 1, 0},     // same case skips "Pil1", "Pil2"
      {"casa", 3, 0, 2, -1, -1},  // whole name, same case: "CASA" differs
      {"casa", 1, 0, 2, 1, 1},    // whole name, any case
      {"Pil", 0, 1, 1, -1, -1},   // no wrap-around
      {"Pil", 1, 0, 0, -1, -1},   // whole name asked
      {"Torre", 0, 9, 2, 1, 2},   // a bad group starts at group 0
  };
  for (const FindCase& c : cases) {
    int g = c.grp, p = c.pnt;
    const int answer = CFindInLibPnt(book).TrovaPtnGlobal(c.name, c.flags, g, p);
    EXPECT_EQ(answer, c.foundPnt) << c.name << " " << c.flags;
    if (c.foundGrp >= 0) {
      EXPECT_EQ(g, c.foundGrp);
      EXPECT_EQ(p, c.foundPnt);
    } else {
      EXPECT_EQ(g, c.grp);
    }
  }
}

}  // namespace
