// Tests of message maps: lookup order, base maps, codes, command dispatch.

#include <gtest/gtest.h>
#include <nzk/GCmdTarget.h>

#include <string>
#include <vector>

namespace {

using platform::WM_COMMAND;
using platform::WM_NOTIFY;

// The handlers append to calls, so a test can tell which entries ran and in what order. Ids 10 to
// 20 and 30 are commands, while id 5 is found only as a notification with code -2.
class Base : public GCmdTarget {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  std::vector<std::string> calls;
  void onBase() { calls.push_back("base"); }
  void onBaseNotify(NMHDR*, LRESULT* result) {
    calls.push_back("base notify");
    *result = 7;
  }
};

NZK_BEGIN_MESSAGE_MAP(Base, GCmdTarget)
nzkCommand<12>(0, 10, 20, &Base::onBase),
    nzkCommand<12>(0, 30, 30, &Base::onBase), nzkNotify<38>(-2, 5, 5, &Base::onBaseNotify),
    NZK_END_MESSAGE_MAP();

// The id ranges overlap the ones of Base on purpose: 13 lies in both entries for 12 to 14 and 13,
// and also in the base range; 30 is in both maps; 11 is in the base map alone.
class Derived : public Base {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  LRESULT answer = 0;
  void first() { calls.push_back("first"); }
  void second() { calls.push_back("second"); }
  LRESULT withResult(WPARAM id) {
    calls.push_back("result " + std::to_string(id));
    return answer;
  }
};

NZK_BEGIN_MESSAGE_MAP(Derived, Base)
nzkCommand<12>(0, 12, 14, &Derived::first), nzkCommand<12>(0, 13, 13, &Derived::second),
    nzkCommand<2>(0, 30, 30, &Derived::withResult), NZK_END_MESSAGE_MAP();

// A class whose own map is empty: its first entry ends the array.
class Empty : public Base {
  NZK_DECLARE_MESSAGE_MAP()
};

NZK_BEGIN_MESSAGE_MAP(Empty, Base)
NZK_END_MESSAGE_MAP();

TEST(MessageMap, FirstEntryOfTheArrayWinsAndDerivedMapsComeFirst) {
  Derived d;
  EXPECT_EQ(d.OnCmdMsg(13, 0, nullptr), 1);  // in both derived entries: the first
  EXPECT_EQ(d.OnCmdMsg(11, 0, nullptr), 1);  // only in the base map
  EXPECT_EQ(d.OnCmdMsg(21, 0, nullptr), 0);  // nowhere
  EXPECT_EQ(d.calls, (std::vector<std::string>{"first", "base"}));
}

// Id 30 is in both maps. If an answer of 0 were taken for "not found", the walk would go on to
// Base and calls would also hold "base".
TEST(MessageMap, AnEntryFoundEndsTheWalkEvenWhenItAnswersZero) {
  Derived d;
  d.answer = 0;
  EXPECT_EQ(d.OnCmdMsg(30, 0, nullptr), 0);
  d.answer = 5;
  EXPECT_EQ(d.OnCmdMsg(30, 0, nullptr), 5);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"result 30", "result 30"}));
}

TEST(MessageMap, EmptyMapPassesToItsBase) {
  Empty e;
  EXPECT_EQ(e.OnCmdMsg(10, 0, nullptr), 1);
  EXPECT_EQ(e.calls, (std::vector<std::string>{"base"}));
}

TEST(MessageMap, NotificationCodesKeepTheirLowWord) {
  EXPECT_EQ(Base::_messageEntries[2].message, WM_NOTIFY);
  // The code -2 is 0xFFFFFFFE as an unsigned 32-bit value, and the entry holds only 0xFFFE. That
  // is what the low word of the code given to OnCmdMsg is compared with. Index 2 is the third
  // entry of Base's map, so reordering that map breaks these checks.
  EXPECT_EQ(Base::_messageEntries[2].code, 0xFFFEu);
  Base b;
  NMHDR header;
  LRESULT result = 0;
  NZK_NOTIFY notify{&result, &header};
  // High word 0x004E looks in the WM_NOTIFY entries, high word 0 in the WM_COMMAND ones.
  EXPECT_EQ(b.OnCmdMsg(5, 0x004EFFFE, &notify), 1);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(b.OnCmdMsg(5, 0xFFFE, &notify), 0);
  // Here the high word picks the notification entries, and none of them has id 10, although a
  // command entry does. The call before fails the other way round, as id 5 is no command.
  EXPECT_EQ(b.OnCmdMsg(10, 0x004E0000, &notify), 0);
  EXPECT_EQ(b.calls, (std::vector<std::string>{"base notify"}));
}

// Every command signature code, through dispatchCmdMsg.
class Target : public GCmdTarget {
 public:
  std::vector<std::string> calls;
  void none() { calls.push_back("()"); }
  void wl(WPARAM, LPARAM) { calls.push_back("(w, l)"); }
  // The 21 differs from the 1 that dispatch answers for a void handler, so the test sees that the
  // handler's own value is passed on. The results 35, 39 and 41 below serve the same purpose.
  LRESULT id2(WPARAM id) {
    calls.push_back("(" + std::to_string(id) + ")");
    return 21;
  }
  void id13(WPARAM id) { calls.push_back("(" + std::to_string(id) + ")"); }
  UINT code35() {
    calls.push_back("()");
    return 35;
  }
  void n38(NMHDR* h, LRESULT*) { calls.push_back(h ? "(h, r)" : "(null)"); }
  int n39(NMHDR*, LRESULT*) {
    calls.push_back("(h, r)");
    return 39;
  }
  void n40(UINT id, NMHDR*, LRESULT*) { calls.push_back("(" + std::to_string(id) + ", h, r)"); }
  int n41(UINT id, NMHDR*, LRESULT*) {
    calls.push_back("(" + std::to_string(id) + ", h, r)");
    return 41;
  }
};

// Each case hands the entry's handler and signature straight to dispatchCmdMsg, so no map walk or
// range check takes part. The 9 is the id that handlers with an id parameter must receive.
TEST(MessageMap, CommandDispatchCallsBySignatureCode) {
  struct Case {
    NZK_MSGMAP_ENTRY entry;
    int answer;
    const char* call;  // null: the handler is not called
  };
  const Case cases[] = {
      {nzkCommand<2>(0, 0, 99, &Target::id2), 21, "(9)"},
      {nzkCommand<12>(0, 0, 99, &Target::none), 1, "()"},
      {nzkCommand<13>(0, 0, 99, &Target::id13), 1, "(9)"},
      {nzkCommand<35>(0, 0, 99, &Target::code35), 35, "()"},
      {nzkNotify<38>(0, 0, 99, &Target::n38), 1, "(h, r)"},
      {nzkNotify<39>(0, 0, 99, &Target::n39), 39, "(h, r)"},
      {nzkNotify<40>(0, 0, 99, &Target::n40), 1, "(9, h, r)"},
      {nzkNotify<41>(0, 0, 99, &Target::n41), 41, "(9, h, r)"},
      // A code that commands do not use: not called, 0.
      {{WM_COMMAND, 0, 0, 99, 4, nullptr, nzkCommand<12>(0, 0, 0, &Target::none).handler},
       0,
       nullptr},
      {nzkMessage<14>(WM_COMMAND, &Target::wl), 0, nullptr},
  };
  for (const Case& c : cases) {
    // A new Target for each case keeps its calls apart, so the comparison shows exactly what this
    // one dispatch ran.
    Target t;
    NMHDR header;
    LRESULT result = 0;
    NZK_NOTIFY notify{&result, &header};
    EXPECT_EQ(dispatchCmdMsg(&t, 9, 0, c.entry.handler, &notify, c.entry.sig), c.answer)
        << "sig " << c.entry.sig;
    EXPECT_EQ(t.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>())
        << "sig " << c.entry.sig;
  }
}

}  // namespace
