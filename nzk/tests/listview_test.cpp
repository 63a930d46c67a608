// Tests of the list-view object: records per form, items, sort, find.

#include <gtest/gtest.h>
#include <nzk/GListCtrl.h>
#include <platform/Resource.h>

#include <functional>
#include <string>
#include <vector>

#include "TestFrame.h"

using namespace platform;

namespace {

// A real list view is driven through its wrapper, and the tests check both the messages it sends
// and the state it ends in. One test runs a table of calls against a log of list-view messages,
// comparing message, parameters and record for each; the others insert items and read back texts,
// data, check boxes, order and geometry. The fixture makes the list as a child of a frame before
// the frame is created, so the control's window appears with the frame's.
GModule& listModule() {
  static GModule m(registerModule("nzk_listview_test"));
  return m;
}

class Frame : public TestFrame {
 public:
  explicit Frame(GThread* threadState) : TestFrame(&listModule(), threadState) {}
};

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    thread = createThread();
    frame = new Frame(thread);
    // The size matters to the geometry test: a height of 130 holds ten rows of 13 pixels.
    list = new GListCtrl(frame, 10, "", 0, 0, 240, 130);
    ASSERT_TRUE(frame->create());
    ASSERT_NE(list->getHandle(), nullptr);
  }
  // The list has no delete of its own because it goes with its parent frame. The thread goes last,
  // since the frame was built on it.
  void TearDown() override {
    delete frame;
    destroyThread(thread);
  }
  // Reads one column from top to bottom. The buffer is shared by all rows, so getItemText must
  // write an empty string for a missing sub-item, or the text of the row before would show up
  // again.
  std::vector<std::string> texts(int subItem) {
    std::vector<std::string> out;
    char buffer[32];
    for (int i = 0; i < list->getItemCount(); ++i) {
      list->getItemText(i, subItem, buffer, sizeof buffer);
      out.push_back(buffer);
    }
    return out;
  }
  GThread* thread = nullptr;
  Frame* frame = nullptr;
  GListCtrl* list = nullptr;
};

TEST(ListViewCreation, ListCtrlInitialisesTheCommonControlsItself) {
  // Each test runs in a process of its own under CTest, so the classes are
  // not registered yet here.
  if (!GetClassInfoExA(nullptr, "SysListView32", nullptr)) {
    // Proves that creation fails while the class is unregistered, so the success below is due to
    // GListCtrl.
    EXPECT_EQ(CreateWindowExA(0, "SysListView32", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
  }
  GThread* thread = createThread();
  {
    // The inner block destroys the frame and its list before destroyThread runs.
    Frame frame(thread);
    auto* list = new GListCtrl(&frame, 10, "Punti", 0, 0, 100, 50);
    ASSERT_TRUE(frame.create());
    ASSERT_NE(list->getHandle(), nullptr);
    char cls[32] = {};
    GetClassNameA(list->getHandle(), cls, sizeof cls);
    EXPECT_STREQ(cls, "SysListView32");
    // The mask keeps the general window styles and drops the low word, which holds the styles
    // particular to list views.
    EXPECT_EQ(GetWindowLongA(list->getHandle(), GWL_STYLE) & 0xFFFF0000,
              WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP);
    EXPECT_EQ(list->insertItem(0, "P1"), 0);
    EXPECT_EQ(list->getItemCount(), 1);
  }
  destroyThread(thread);
}

// Compares quotients, not keys: with data 10, 31 and 35 both give 3 and count as equal, while 12
// gives 1 and comes first. data must not be 0, and the quotients must be close enough for their
// difference to fit an int.
int byKey(LPARAM a, LPARAM b, LPARAM data) { return static_cast<int>((a / data) - (b / data)); }

// One row of the table: the call to make, the message and wParam it must send, and a check of the
// lParam or the record behind it.
struct FormCase {
  const char* name;
  std::function<void(GListCtrl&)> call;
  UINT message;
  WPARAM wParam;
  std::function<void(const ListViewCall&)> check;
};

TEST_F(ListViewTest, EachFormSendsOneMessageWithItsRecord) {
  // On 64-bit builds the value needs more than 32 bits, so a cast to a narrower type on the way
  // would show up.
  const LPARAM wide = static_cast<LPARAM>(sizeof(LPARAM) > 4 ? 0x123456789LL : 0x12345678);
  // Static so that the lambda in the table can use it without a capture.
  static char url[] = "file://sfondo.bmp";
  // For messages whose lParam is a plain value and not a pointer to a record. The value is
  // captured by copy because the returned check runs later.
  const auto noRecord = [](LPARAM l) {
    return [l](const ListViewCall& c) { EXPECT_EQ(c.lParam, l); };
  };
  // The rows run in turn on one list, so items and styles set by an earlier row are still there
  // for a later one. In the getNextItem row the flags 0x10002 arrive as 2, because just their low
  // word is sent.
  const FormCase cases[] = {
      {"setBkColor", [](GListCtrl& l) { l.setBkColor(RGB(1, 2, 3)); }, LVM_SETBKCOLOR, 0,
       noRecord(0x030201)},
      {"getNextItem", [](GListCtrl& l) { l.getNextItem(3, 0x10002); }, LVM_GETNEXTITEM, 3,
       noRecord(2)},
      {"ensureVisible", [](GListCtrl& l) { l.ensureVisible(5, true); }, LVM_ENSUREVISIBLE, 5,
       noRecord(1)},
      {"setColumnWidth", [](GListCtrl& l) { l.setColumnWidth(1, 80); }, LVM_SETCOLUMNWIDTH, 1,
       noRecord(80)},
      {"setExtendedStyle", [](GListCtrl& l) { l.setExtendedStyle(LVS_EX_CHECKBOXES); },
       LVM_SETEXTENDEDLISTVIEWSTYLE, 0, noRecord(LVS_EX_CHECKBOXES)},
      {"setSelectionMark", [](GListCtrl& l) { l.setSelectionMark(3); }, LVM_SETSELECTIONMARK, 0,
       noRecord(3)},
      {"sortItems", [](GListCtrl& l) { l.sortItems(&byKey, 42); }, LVM_SORTITEMS, 42,
       noRecord(reinterpret_cast<LPARAM>(&byKey))},
      {"getCurSel", [](GListCtrl& l) { l.getCurSel(-1); }, LVM_GETNEXTITEM, WPARAM(-1),
       noRecord(LVNI_SELECTED)},
      {"getCheck", [](GListCtrl& l) { l.getCheck(0); }, LVM_GETITEMSTATE, 0, noRecord(0xF000)},
      {"setItemPosition",
       [](GListCtrl& l) {
         l.setItemPosition(0, POINT{7, 9});
       },
       LVM_SETITEMPOSITION32, 0,
       [](const ListViewCall& c) {
         EXPECT_EQ(c.as<POINT>().x, 7);
         EXPECT_EQ(c.as<POINT>().y, 9);
       }},
      {"insertItem text", [](GListCtrl& l) { l.insertItem(1, "Punto"); }, LVM_INSERTITEMA, 0,
       [](const ListViewCall& c) {
         const auto it = c.as<LVITEMA>();
         // The mask names the fields that count; without an image argument the image bit must be
         // absent.
         EXPECT_EQ(it.mask, LVIF_TEXT);
         EXPECT_EQ(it.iItem, 1);
         EXPECT_EQ(it.iSubItem, 0);
         EXPECT_EQ(c.text, "Punto");
       }},
      {"insertItem image", [](GListCtrl& l) { l.insertItem(1, "Stazione", 3); }, LVM_INSERTITEMA, 0,
       [](const ListViewCall& c) {
         EXPECT_EQ(c.as<LVITEMA>().mask, LVIF_TEXT | LVIF_IMAGE);
         EXPECT_EQ(c.as<LVITEMA>().iImage, 3);
       }},
      {"setItemData", [wide](GListCtrl& l) { l.setItemData(0, wide); }, LVM_SETITEMA, 0,
       [wide](const ListViewCall& c) {
         EXPECT_EQ(c.as<LVITEMA>().mask, LVIF_PARAM);
         EXPECT_EQ(c.as<LVITEMA>().iSubItem, 0);
         EXPECT_EQ(c.as<LVITEMA>().lParam, wide);
       }},
      {"getItemData", [](GListCtrl& l) { l.getItemData(0); }, LVM_GETITEMA, 0,
       [](const ListViewCall& c) { EXPECT_EQ(c.as<LVITEMA>().mask, LVIF_PARAM); }},
      {"setItemText", [](GListCtrl& l) { l.setItemText(0, 2, "Quota"); }, LVM_SETITEMTEXTA, 0,
       [](const ListViewCall& c) {
         EXPECT_EQ(c.as<LVITEMA>().iSubItem, 2);
         EXPECT_EQ(c.text, "Quota");
       }},
      {"setCurSel", [](GListCtrl& l) { l.setCurSel(1); }, LVM_SETITEMSTATE, 1,
       [](const ListViewCall& c) {
         EXPECT_EQ(c.as<LVITEMA>().state, LVIS_SELECTED);
         EXPECT_EQ(c.as<LVITEMA>().stateMask, LVIS_SELECTED);
       }},
      {"setCheck on", [](GListCtrl& l) { l.setCheck(0, true); }, LVM_SETITEMSTATE, 0,
       [](const ListViewCall& c) {
         // The state image index sits in bits 12 to 15: index 2, checked, gives 0x2000 and index
         // 1, unchecked, gives 0x1000. The mask 0xF000 limits the change to these bits, so
         // selection and focus stay as they are.
         EXPECT_EQ(c.as<LVITEMA>().state, 0x2000u);
         EXPECT_EQ(c.as<LVITEMA>().stateMask, 0xF000u);
       }},
      {"setCheck off", [](GListCtrl& l) { l.setCheck(0, false); }, LVM_SETITEMSTATE, 0,
       [](const ListViewCall& c) { EXPECT_EQ(c.as<LVITEMA>().state, 0x1000u); }},
      {"getItemRect",
       [](GListCtrl& l) {
         RECT r;
         l.getItemRect(0, r, LVIR_LABEL);
       },
       LVM_GETITEMRECT, 0, [](const ListViewCall& c) { EXPECT_EQ(c.as<RECT>().left, LVIR_LABEL); }},
      {"getSubItemRect",
       [](GListCtrl& l) {
         RECT r;
         l.getSubItemRect(0, 2, LVIR_ICON, r);
       },
       LVM_GETSUBITEMRECT, 0,
       [](const ListViewCall& c) {
         // The sub-item travels in top and the requested part in left, so both must be set before
         // the message is sent.
         EXPECT_EQ(c.as<RECT>().top, 2);
         EXPECT_EQ(c.as<RECT>().left, LVIR_ICON);
       }},
      {"insertColumn plain", [](GListCtrl& l) { l.insertColumn(0, "Nome"); }, LVM_INSERTCOLUMNA, 0,
       [](const ListViewCall& c) {
         // Neither width nor sub-item was given, so their bits are missing and the width stays 0.
         EXPECT_EQ(c.as<LVCOLUMNA>().mask, LVCF_FMT | LVCF_TEXT);
         EXPECT_EQ(c.as<LVCOLUMNA>().cx, 0);
         EXPECT_EQ(c.text, "Nome");
       }},
      {"insertColumn full", [](GListCtrl& l) { l.insertColumn(1, "Est", LVCFMT_RIGHT, 60, 1); },
       LVM_INSERTCOLUMNA, 1,
       [](const ListViewCall& c) {
         const auto col = c.as<LVCOLUMNA>();
         // Each further argument adds its own bit to the mask, next to the format and text bits of
         // the plain form.
         EXPECT_EQ(col.mask, LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM);
         EXPECT_EQ(col.fmt, LVCFMT_RIGHT);
         EXPECT_EQ(col.cx, 60);
         EXPECT_EQ(col.iSubItem, 1);
       }},
      {"hitTest",
       [](GListCtrl& l) {
         l.hitTest(POINT{3, 20});
       },
       LVM_HITTEST, 0, [](const ListViewCall& c) { EXPECT_EQ(c.as<LVHITTESTINFO>().pt.y, 20); }},
      {"findItem data", [wide](GListCtrl& l) { l.findItem(wide, 4); }, LVM_FINDITEMA, 4,
       [wide](const ListViewCall& c) {
         EXPECT_EQ(c.as<LVFINDINFOA>().flags, LVFI_PARAM);
         EXPECT_EQ(c.as<LVFINDINFOA>().lParam, wide);
       }},
      {"setBkImage bitmap",
       [](GListCtrl& l) { l.setBkImage(reinterpret_cast<HBITMAP>(0x50), true, 10, 20); },
       LVM_SETBKIMAGEA, 0,
       [](const ListViewCall& c) {
         // The handle is a made-up number; the test compares its value and does not need a real
         // bitmap.
         const auto img = c.as<LVBKIMAGEA>();
         EXPECT_EQ(img.ulFlags, LVBKIF_SOURCE_HBITMAP | LVBKIF_STYLE_TILE);
         EXPECT_EQ(img.hbm, reinterpret_cast<HBITMAP>(0x50));
         EXPECT_EQ(img.xOffsetPercent, 10);
         EXPECT_EQ(img.yOffsetPercent, 20);
       }},
      {"setBkImage url", [](GListCtrl& l) { l.setBkImage(url, false); }, LVM_SETBKIMAGEA, 0,
       [](const ListViewCall& c) {
         EXPECT_EQ(c.as<LVBKIMAGEA>().ulFlags, LVBKIF_SOURCE_URL);
         EXPECT_EQ(c.text, "file://sfondo.bmp");
       }},
  };
  // Many rows address item 0 or 1, so both must exist before the table runs.
  list->insertItem(0, "A");
  list->insertItem(1, "B");
  for (const FormCase& k : cases) {
    // Adds the row's name to a failure message, as all rows share the same checks.
    SCOPED_TRACE(k.name);
    // Clearing before each call makes the count below cover that call alone.
    clearListViewCalls(list->getHandle());
    k.call(*list);
    const auto calls = listViewCalls(list->getHandle());
    // Stops here on a wrong count, since the lines below read the first entry and an empty log has
    // none.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, k.message);
    EXPECT_EQ(calls[0].wParam, k.wParam);
    k.check(calls[0]);
  }
}

TEST_F(ListViewTest, ItemsKeepSubItemTextsDataAndCheckBoxes) {
  list->insertColumn(0, "Nome", LVCFMT_LEFT, 80);
  list->insertColumn(1, "Quota", LVCFMT_RIGHT, 60, 1);
  EXPECT_EQ(list->getColumnWidth(1), 60);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "P" + std::to_string(i + 1);
    ASSERT_EQ(list->insertItem(i, name.c_str()), i);
    list->setItemText(i, 1, std::to_string(100 + i).c_str());
    list->setItemData(i, 1000 + i);
  }
  EXPECT_EQ(list->insertItem(1, "Q"), 1);  // between P1 and P2
  EXPECT_EQ(texts(0), (std::vector<std::string>{"P1", "Q", "P2", "P3"}));
  EXPECT_EQ(texts(1), (std::vector<std::string>{"100", "", "101", "102"}));
  // P3 moved from index 2 to 3 when Q was inserted, and its data 1002 moved with it.
  EXPECT_EQ(list->getItemData(3), 1002);

  // Without check boxes no item has a state image.
  EXPECT_EQ(list->getCheck(0), -1);
  list->setExtendedStyle(LVS_EX_CHECKBOXES);
  EXPECT_EQ(list->getCheck(0), 0);
  list->setCheck(2, true);
  EXPECT_EQ(list->getCheck(2), 1);
  list->setCheck(2, false);
  EXPECT_EQ(list->getCheck(2), 0);
  // An item inserted after the style was set gets an unchecked box at once.
  EXPECT_EQ(list->insertItem(4, "P4"), 4);
  EXPECT_EQ(list->getCheck(4), 0);

  list->setCurSel(2);
  EXPECT_EQ(list->getCurSel(), 2);
  EXPECT_EQ(list->getSelectedCount(), 1u);
  EXPECT_EQ(list->getCheck(2), 0);  // selection leaves the state image alone
  // Index 1 is Q, so the first four names close up again.
  EXPECT_TRUE(list->deleteItem(1));
  EXPECT_EQ(texts(0), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
  // An index past the end is refused and reported as false.
  EXPECT_FALSE(list->deleteItem(9));
}

TEST_F(ListViewTest, SortItemsIsStableOverTheHostComparison) {
  // Keys sort by their tens; items of equal tens keep their order.
  const LPARAM keys[] = {31, 12, 35, 10, 33, 17};
  for (int i = 0; i < 6; ++i) {
    list->insertItem(i, std::to_string(keys[i]).c_str());
    list->setItemData(i, keys[i]);
  }
  EXPECT_TRUE(list->sortItems(&byKey, 10));
  // The tens are 3, 1, 3, 1, 3, 1. The ones come first as 12, 10, 17 and the threes follow as 31,
  // 35, 33, each group in its order of insertion.
  EXPECT_EQ(texts(0), (std::vector<std::string>{"12", "10", "17", "31", "35", "33"}));
  // The data must travel with the text: the last item shows "33" and holds 33.
  EXPECT_EQ(list->getItemData(5), 33);
}

TEST_F(ListViewTest, FindItemByDataSearchesAfterTheStart) {
  const LPARAM data[] = {7, 8, 7, 9};
  for (int i = 0; i < 4; ++i) {
    list->insertItem(i, "x");
    list->setItemData(i, data[i]);
  }
  EXPECT_EQ(list->findItem(LPARAM(7)), 0);
  // The search begins after the start index, so the match at 0 is passed over and the next, at 2,
  // is found.
  EXPECT_EQ(list->findItem(LPARAM(7), 0), 2);
  // Nothing follows index 2 with this value, and the search does not wrap round to 0.
  EXPECT_EQ(list->findItem(LPARAM(7), 2), -1);
  // A start of -1 covers the whole list, the same as leaving it out.
  EXPECT_EQ(list->findItem(LPARAM(9), -1), 3);
  EXPECT_EQ(list->findItem(LPARAM(5)), -1);
}

TEST_F(ListViewTest, GeometryFollowsRowsAndColumns) {
  list->insertColumn(0, "Nome", LVCFMT_LEFT, 50);
  list->insertColumn(1, "Est", LVCFMT_LEFT, 40, 1);
  // Twenty rows are twice what fits, so ensureVisible below has to scroll.
  for (int i = 0; i < 20; ++i) list->insertItem(i, "p");
  UINT flags = 0;
  // Row 2 covers the pixels from 26 to 38, so y = 30 falls in it.
  EXPECT_EQ(list->hitTest(POINT{10, 30}, &flags), 2);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);
  // The two columns end at 50 + 40 = 90, so x = 95 hits no item even though the row exists.
  EXPECT_EQ(list->hitTest(POINT{95, 30}, &flags), -1);
  EXPECT_EQ(flags, LVHT_NOWHERE);
  RECT r;
  ASSERT_TRUE(list->getSubItemRect(2, 1, LVIR_BOUNDS, r));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right, 90);
  EXPECT_EQ(r.top, 26);
  EXPECT_EQ(list->getCountPerPage(), 10);  // 130 pixels of 13
  EXPECT_TRUE(list->ensureVisible(15, false));
  // Scrolling stops as soon as row 15 is the last of ten visible rows, which puts row 15 - 10 + 1
  // = 6 at the top.
  EXPECT_EQ(list->getTopIndex(), 6);
}

}  // namespace
