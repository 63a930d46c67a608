// Tests of named items and their table: case, order, renames, numbering.

#include <gtest/gtest.h>
#include <vlaxcore/CNamedItem.h>

#include <string>
#include <vector>

namespace {

// Checks the behaviour shared by named items and the table that lists them. Item and Table below
// are thin derived types that make the base members callable from a test. This counter goes up
// whenever an Item is destroyed, which lets tests see that the table deletes what it still lists
// and hands back what was removed. It is shared by all tests here, so a test that reads it must
// set it to 0 first.
int g_deleted = 0;

// The using declarations keep the base comparisons visible beside the derived type.
struct Item : CNamedItem {
  Item(const char* name, long flags = 0) : CNamedItem(name, flags) {}
  Item(const Item& other) = default;
  Item& operator=(const Item& other) = default;
  ~Item() override { ++g_deleted; }
  using CNamedItem::operator==;
  using CNamedItem::operator!=;
};

// A struct is public by default, so the members named here can be called from outside whatever
// their access is in the base.
struct Table : CNamedItemTableImp {
  using CNamedItemTableImp::add;
  using CNamedItemTableImp::get;
  using CNamedItemTableImp::remove;
  using CNamedItemTableImp::operator[];
};

// Copies the names in list order, so that order and content can be compared in one step.
std::vector<std::string> names(const Table& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.size(); ++i) out.push_back(t[i]->getName().c_str());
  return out;
}

// A copy is a new item that nothing uses yet, so its count is 0, while assignment takes over the
// count of 2. The count has no floor: three decrements from 2 give -1.
TEST(NamedItem, CopyStartsUncountedAssignTakesCount) {
  Item a("A", 4);
  a.addEntity();
  a.addEntity();
  Item copy(a);
  EXPECT_EQ(copy.getEntities(), 0);
  EXPECT_STREQ(copy.getName().c_str(), "A");
  EXPECT_EQ(copy.getFlags(), 4);

  Item b("B");
  b = a;
  EXPECT_EQ(b.getEntities(), 2);
  b.decEntity();
  b.decEntity();
  b.decEntity();
  EXPECT_EQ(b.getEntities(), -1);
  b.zeroEntities();
  EXPECT_EQ(b.getEntities(), 0);
}

// Name without case and flags decide equality; the number of entities does not.
TEST(NamedItem, EqualityIgnoresCaseAndCounts) {
  Item a("Layer", 1);
  Item b("LAYER", 1);
  b.addEntity();
  EXPECT_TRUE(a == b);
  Item c("LAYER", 2);
  EXPECT_TRUE(a != c);
  Item d("LAYER2", 1);
  EXPECT_TRUE(a != d);
}

// Among names that differ only in case, the one added first is found. Once it is removed, the
// look-up must reach the next match.
TEST(NamedItemTable, GetIgnoresCaseFirstWins) {
  Table t;
  auto* upper = new Item("LAYER1");
  auto* a = new Item("A");
  auto* lowerA = new Item("a");
  t.add(upper);
  t.add(a);
  t.add(lowerA);
  EXPECT_EQ(t.get("layer1"), upper);
  EXPECT_EQ(t.get("a"), a);
  EXPECT_EQ(t.get("none"), nullptr);
  // Only ASCII letters fold: A grave and a grave differ.
  auto* grave = new Item("\xC0");
  t.add(grave);
  EXPECT_EQ(t.get("\xE0"), nullptr);
  EXPECT_EQ(t.get("\xC0"), grave);

  t.remove(a);
  EXPECT_EQ(t.get("A"), lowerA);
  delete a;
}

// The later items close the gap in their old order, and the removed one stays alive for the caller
// to delete.
TEST(NamedItemTable, RemoveKeepsOrderAndHandsBack) {
  Table t;
  auto* a = new Item("A");
  auto* b = new Item("B");
  auto* c = new Item("C");
  t.add(a);
  t.add(b);
  t.add(c);
  t.remove(b);
  EXPECT_EQ(names(t), (std::vector<std::string>{"A", "C"}));
  EXPECT_STREQ(b->getName().c_str(), "B");
  t.remove(b);  // absent: nothing
  EXPECT_EQ(t.size(), 2);
  EXPECT_EQ(t.get("b"), nullptr);
  delete b;
}

TEST(NamedItemTable, SamePointerAddedOnce) {
  g_deleted = 0;
  {
    Table t;
    auto* a = new Item("A");
    t.add(a);
    t.add(a);
    EXPECT_EQ(t.size(), 1);
    t.remove(a);
    EXPECT_EQ(t.size(), 0);
    EXPECT_EQ(t.get("A"), nullptr);
    // Listed again, so the table deletes the item at the end of the block; a total of 1 shows that
    // it was not listed twice.
    t.add(a);
  }
  EXPECT_EQ(g_deleted, 1);
}

TEST(NamedItemTable, ClearAllDeletesEverything) {
  g_deleted = 0;
  Table t;
  t.clearAll();
  EXPECT_EQ(t.size(), 0);
  t.add(new Item("A"));
  t.add(new Item("B"));
  t.clearAll();
  EXPECT_EQ(t.size(), 0);
  EXPECT_EQ(g_deleted, 2);
  EXPECT_EQ(t.get("A"), nullptr);
  // Names of cleared items are free again, so numbering starts over.
  EXPECT_EQ(t.getProgNum("A"), 1);
}

// The result is the smallest number from 1 up whose prefixed name is not in use. Gaps are filled,
// so "*PAT2" alone gives 1. "*PAT01" takes no number because its spelling differs from "*PAT1",
// and neither does a name with further text behind the digits.
TEST(NamedItemTable, ProgNumIsFirstFreeIgnoringCase) {
  struct Case {
    std::vector<const char*> names;
    long expected;
  };
  const Case cases[] = {
      {{}, 1},
      {{"*PAT1", "*PAT2"}, 3},
      {{"*PAT2"}, 1},
      {{"*pat1"}, 2},  // a look-up would find it: the number is taken
      {{"*PAT1", "*PAT01", "*PAT3"}, 2},
      {{"*PAT1X", "*PAT"}, 1},
  };
  for (const Case& c : cases) {
    Table t;
    for (const char* name : c.names) t.add(new Item(name));
    // The check for an empty list keeps the message from reading a first name that does not exist.
    EXPECT_EQ(t.getProgNum("*PAT"), c.expected) << (c.names.empty() ? "" : c.names[0]);
  }
}

// The number is tested after each kind of change, because an answer remembered from before would
// be wrong.
TEST(NamedItemTable, ProgNumFollowsAddsRemovesAndRenames) {
  Table t;
  std::vector<Item*> blocks;
  for (int i = 1; i <= 50; ++i) {
    long n = t.getProgNum("*PAT");
    ASSERT_EQ(n, i);
    blocks.push_back(new Item(("*PAT" + std::to_string(n)).c_str()));
    t.add(blocks.back());
  }
  t.remove(blocks[9]);  // *PAT10
  EXPECT_EQ(t.getProgNum("*PAT"), 10);
  delete blocks[9];

  // The table is not told about the rename, yet number 3 must be free at once, ahead of the free
  // 10.
  blocks[2]->setName("OTHER");  // *PAT3 renamed inside the table
  EXPECT_EQ(t.getProgNum("*PAT"), 3);
  EXPECT_EQ(t.get("other"), blocks[2]);
  EXPECT_EQ(t.get("*PAT3"), nullptr);

  // A long prefix is no problem.
  const std::string longPrefix(300, 'P');
  t.add(new Item((longPrefix + "1").c_str()));
  EXPECT_EQ(t.getProgNum(longPrefix.c_str()), 2);
}

// Assignment overwrites the name without going through setName, and look-ups must follow it all
// the same.
TEST(NamedItemTable, RenameByAssignmentIsSeen) {
  Table t;
  auto* a = new Item("A");
  t.add(a);
  Item source("Z");
  *a = source;
  EXPECT_EQ(t.get("A"), nullptr);
  EXPECT_EQ(t.get("z"), a);
}

}  // namespace
