// Tests of the edit, scroll bar, list box and combo box models.

#include <gtest/gtest.h>
#include <platform/Controls.h>
#include <platform/Dialog.h>
#include <platform/Gdi.h>
#include <platform/Resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestWindows.h"

using namespace platform;

namespace {

// Sends messages to edit, scroll bar, list box and combo box windows and checks their answers,
// their text and what they tell their parent. The controls are children of a popup whose procedure
// writes commands, measure requests and draw requests to g_parent. Tests compare that log as a
// whole or look at its end, so they clear it where earlier entries would interfere. The height
// answered to a measure request comes from g_measuredHeight, which SetUp does not reset; a test
// that changes it must put 13 back.
std::vector<std::string> g_parent;
UINT g_measuredHeight = 13;

LRESULT modelParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
      g_parent.push_back("command " + std::to_string(HIWORD(w)));
      return 0;
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      g_parent.push_back("measure " + std::to_string(mi->itemID));
      // The answer travels back in the caller's structure; the list takes the row's height from
      // here.
      mi->itemHeight = g_measuredHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // Logs the row, whether a device context came with it, and its top edge: "draw 1 dc 13" is
      // row 1 drawn 13 pixels down.
      g_parent.push_back("draw " + std::to_string(d->itemID) + (d->hDC ? " dc" : "") + " " +
                         std::to_string(d->rcItem.top));
      return TRUE;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

class ControlModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_parent.clear();
    instance = registerModule("control_models_test");
    parent = testwin::makeParent(instance, "ModelParent", &modelParentProc);
  }
  // Destroying the parent destroys the controls made under it, so tests need not do it themselves.
  void TearDown() override { DestroyWindow(parent); }
  HWND make(const char* cls, DWORD style, const char* text = "", int height = 60) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, height, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), instance, nullptr);
  }
  static void type(HWND h, const std::string& text) {
    // Going through unsigned char keeps bytes above 127 from being sign-extended into huge WPARAM
    // values.
    for (unsigned char c : text) SendMessageA(h, WM_CHAR, c, 1);
  }
  static std::pair<DWORD, DWORD> sel(HWND h) {
    DWORD s = 0, e = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;
};

TEST_F(ControlModelsTest, EditTypesWithinItsLimitAndUndoesOnce) {
  HWND e = make("edit", 0);
  SendMessageA(e, EM_LIMITTEXT, 4, 0);
  type(e, "12345");
  EXPECT_EQ(windowText(e), "1234");
  EXPECT_EQ(SendMessageA(e, EM_GETMODIFY, 0, 0), TRUE);
  // The fifth character exceeds the limit of 4: it is dropped and the parent hears EN_MAXTEXT.
  EXPECT_NE(std::find(g_parent.begin(), g_parent.end(), "command " + std::to_string(EN_MAXTEXT)),
            g_parent.end());
  SendMessageA(e, EM_SETSEL, 1, 3);
  // Backspace over a selection removes just the selection: "1234" without positions 1 to 3 leaves
  // "14". The undo below brings back the selection as well as the text.
  type(e, "\b");
  EXPECT_EQ(windowText(e), "14");
  SendMessageA(e, EM_UNDO, 0, 0);
  EXPECT_EQ(windowText(e), "1234");
  EXPECT_EQ(sel(e), (std::pair<DWORD, DWORD>{1, 3}));
  SendMessageA(e, EM_SETREADONLY, TRUE, 0);
  type(e, "x");
  EXPECT_EQ(windowText(e), "1234");
  // Read-only stops typing but not the program: setting the text also clears the modified flag and
  // the undo step.
  SendMessageA(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("quota"));
  EXPECT_EQ(SendMessageA(e, EM_GETMODIFY, 0, 0), FALSE);
  EXPECT_EQ(SendMessageA(e, EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, 0),
            static_cast<LRESULT>(DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS));
  SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 4));
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), static_cast<LRESULT>(MAKELONG(3, 4)));
}

TEST_F(ControlModelsTest, EditClipboardKeepsPasswordsAndSingleLines) {
  HWND e = make("edit", 0, "stazione");
  SendMessageA(e, EM_SETSEL, 0, 4);
  SendMessageA(e, WM_CUT, 0, 0);
  EXPECT_EQ(clipboardText(), "staz");
  EXPECT_EQ(windowText(e), "ione");
  SendMessageA(e, EM_SETSEL, 0, 0);
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(windowText(e), "stazione");
  setClipboardText("12\r\n34");
  SendMessageA(e, EM_SETSEL, 0, -1);
  SendMessageA(e, WM_PASTE, 0, 0);
  EXPECT_EQ(windowText(e), "12");  // a single line takes the first line only
  SendMessageA(e, EM_SETPASSWORDCHAR, '*', 0);
  EXPECT_EQ(SendMessageA(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  SendMessageA(e, EM_SETSEL, 0, -1);
  // With a password character set, copy must leave the clipboard alone and cut must also leave the
  // text, so both keep their earlier values.
  SendMessageA(e, WM_COPY, 0, 0);
  SendMessageA(e, WM_CUT, 0, 0);
  EXPECT_EQ(clipboardText(), "12\r\n34");  // nothing given away
  EXPECT_EQ(windowText(e), "12");
}

TEST_F(ControlModelsTest, MultiLineEditReadsLinesByThePlatformRules) {
  HWND e = make("edit", ES_MULTILINE, "uno\r\ndue\r\ntre");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  const WORD max = 2;
  // EM_GETLINE reads the buffer's capacity from its first WORD, so the count goes in after the
  // fill. The 'x' filling then shows that nothing was written past two characters.
  std::memcpy(buffer, &max, sizeof max);
  EXPECT_EQ(SendMessageA(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_EQ(std::string(buffer, 3), "dux");  // the count from the first WORD, no terminator
  SendMessageA(e, EM_SETSEL, 1, 6);          // "no\r\nd" over lines 0 and 1
  EXPECT_EQ(SendMessageA(e, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 1 + 2);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 5);  // the caret's line
  EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 11, 0), 2);
  EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 3, 0), -1);
  // The caret stands at the start of "due", so backspace has to take both "\r" and "\n"; the "\r"
  // typed afterwards puts the pair back.
  SendMessageA(e, EM_SETSEL, 5, 5);
  type(e, "\b");  // a line break goes as a whole
  EXPECT_EQ(windowText(e), "unodue\r\ntre");
  type(e, "\r");
  EXPECT_EQ(windowText(e), "uno\r\ndue\r\ntre");
  // Scrolling by 5 stops at the last of the three lines, index 2.
  EXPECT_EQ(SendMessageA(e, EM_LINESCROLL, 0, 5), TRUE);
  EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
}

TEST_F(ControlModelsTest, ScrollBarClampsItsPositionToThePage) {
  HWND bar = make("scrollbar", SBS_HORZ, "", 16);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 100;
  info.nPage = 10;
  info.nPos = 200;
  // The last position still shows a full page: 100 - 10 + 1 = 91, so 200 is cut to 91.
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 91);
  SCROLLINFO read;
  read.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &read));
  EXPECT_EQ(read.nPos, 91);
  EXPECT_EQ(read.nPage, 10u);
  // A scroll bar control answers to SB_CTL; SB_HORZ names a window's own bar, which this one
  // lacks.
  EXPECT_FALSE(GetScrollInfo(bar, SB_HORZ, &read));
  for (int index : {SM_CXVSCROLL, SM_CYHSCROLL, SM_CYVSCROLL})
    EXPECT_EQ(GetSystemMetrics(index), GetSystemMetrics(SM_CXHSCROLL));
}

TEST_F(ControlModelsTest, ListBoxSortsFindsAndSelectsByStyle) {
  HWND list = make("listbox", LBS_SORT | LBS_NOTIFY);
  for (const char* text : {"punto", "Alfa", "beta", "Punto 2"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    char buffer[16];
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
    order.push_back(buffer);
  }
  // The order ignores case; by byte values "Punto 2" would come before "beta".
  EXPECT_EQ(order, (std::vector<std::string>{"Alfa", "beta", "punto", "Punto 2"}));
  const auto find = [&](int start, const char* text) {
    return SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(start),
                        reinterpret_cast<LPARAM>(text));
  };
  EXPECT_EQ(find(-1, "PUN"), 2);
  EXPECT_EQ(find(2, "pun"), 3);  // from the item after start
  EXPECT_EQ(find(3, "pun"), 2);  // wrapping
  EXPECT_EQ(find(-1, "gamma"), LB_ERR);
  EXPECT_EQ(SendMessageA(list, LB_SETSEL, TRUE, -1), LB_ERR);  // single selection
  // Rows are 13 pixels high, so a click at y = 15 falls in row 1. LBS_NOTIFY is what lets the
  // parent hear of it.
  SendMessageA(list, WM_LBUTTONDOWN, 1, MAKELPARAM(5, 13 + 2));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(g_parent.back(), "command " + std::to_string(LBN_SELCHANGE));

  HWND multi = make("listbox", LBS_MULTIPLESEL);
  for (const char* text : {"a", "b", "c"})
    SendMessageA(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(SendMessageA(multi, LB_SETSEL, TRUE, -1), LB_OKAY);  // every item
  EXPECT_EQ(SendMessageA(multi, LB_GETSELCOUNT, 0, 0), 3);
  // LB_SETCURSEL belongs to single-selection lists, just as selecting every item with -1 belongs
  // to multiple-selection ones.
  EXPECT_EQ(SendMessageA(multi, LB_SETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ControlModelsTest, OwnerDrawnListMeasuresEachRowAndDrawsTheVisibleOnes) {
  HWND list = make("listbox", LBS_OWNERDRAWVARIABLE, "", 30);
  int records[3] = {};
  // Without LBS_HASSTRINGS the list keeps the pointer itself as item data, so it is never read as
  // text and its text length is the size of a pointer.
  for (int& r : records) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(g_parent, (std::vector<std::string>{"measure 0", "measure 1", "measure 2"}));
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(&records[1]));
  EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(&records[2])),
            2);  // item data compared without strings
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 0, 0), static_cast<LRESULT>(sizeof(ULONG_PTR)));
  g_parent.clear();
  enableRaster(list);
  UpdateWindow(list);
  // The third row starts at 26 in a window 30 high, so it is drawn although only partly visible.
  EXPECT_EQ(g_parent, (std::vector<std::string>{"draw 0 dc 0", "draw 1 dc 13", "draw 2 dc 26"}));
  g_parent.clear();
  g_measuredHeight = 20;
  SendMessageA(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(&records[0]));
  // The new row was measured when it was inserted and keeps its 20, so the shared height can be
  // restored before painting. The next row starts at 20, and the one after it would start at 33,
  // below the edge.
  g_measuredHeight = 13;
  UpdateWindow(list);  // 30 pixels: rows of 20 and 13 show
  EXPECT_EQ(g_parent, (std::vector<std::string>{"measure 0", "draw 0 dc 0", "draw 1 dc 20"}));
}

TEST_F(ControlModelsTest, DropDownListComboRefusesEditing) {
  HWND combo = make("combobox", CBS_DROPDOWNLIST);
  for (const char* text : {"Leica", "Topcon"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // A drop-down list shows only its own items, so foreign text and an edit selection are both
  // refused.
  EXPECT_EQ(SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Nikon")), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, 2)), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(-1), 0), CB_ERR);
  g_parent.clear();
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(windowText(combo), "Topcon");
  // The search matches the beginning of an item without regard to case, selects it and answers its
  // index.
  EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("lei")),
            0);
  EXPECT_EQ(windowText(combo), "Leica");
  EXPECT_TRUE(g_parent.empty());  // selecting by program notifies nothing
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
}

}  // namespace
