// Tests of the MFC layer: classes, formats, routing, menus, clipboard.

#include <gtest/gtest.h>
#include <mfc/Afx.h>
#include <mfc/Clipboard.h>

using namespace platform;

// Run-time classes live outside the unnamed namespace: their tables are used
// through pointers only.
class Base : public CCmdTarget {
  DECLARE_DYNCREATE(Base)
};
IMPLEMENT_DYNCREATE(Base, CCmdTarget)
class Derived : public Base {
  // This macro gives type information without a way to create objects, which is why CreateObject
  // on Derived is expected to return null below.
  DECLARE_DYNAMIC(Derived)
};
IMPLEMENT_DYNAMIC(Derived, Base)

namespace {

TEST(RuntimeClass, DerivationAndCreation) {
  EXPECT_TRUE(RUNTIME_CLASS(Derived)->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_FALSE(RUNTIME_CLASS(Base)->IsDerivedFrom(RUNTIME_CLASS(Derived)));
  EXPECT_EQ(RUNTIME_CLASS(Derived)->CreateObject(), nullptr);
  std::unique_ptr<CObject> made(RUNTIME_CLASS(Base)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(Derived)));
}

TEST(CStringFormat, LocaleFreeDirectives) {
  CString s;
  // Four arguments serve %s, %d, %u and %c. The unhandled %x must stay in the output as written
  // and consume nothing.
  s.Format("%s=%d (%u) %c%% %x", "n", -12, 7u, 'z');
  EXPECT_EQ(s.str(), "n=-12 (7) z% %x");
  // A start beyond the end gives an empty string instead of an exception.
  EXPECT_EQ(CString("abc").Mid(5).str(), "");
  EXPECT_EQ(CString("abc").Find('c'), 2);
}

// A dialog whose commands fall back to its owner.
class Owner : public CWnd {
 public:
  Owner() {
    ON_COMMAND(100, OnHundred);
    ON_UPDATE_COMMAND_UI(101, OnUpdate101);
  }
  int hundred = 0;
  void OnHundred() { ++hundred; }
  void OnUpdate101(CCmdUI* ui) { ui->Enable(FALSE); }
};

class Child : public CDialog {
 public:
  Child() { ON_COMMAND(101, OnHundredOne); }
  int hundredOne = 0;
  void OnHundredOne() { ++hundredOne; }
};

TEST(CommandRouting, DialogFallsBackToItsOwnerAndDisabledCommandsDoNotRun) {
  CWinApp app("mfc_test_host");
  AfxAddDialogResource(app.m_hInstance, 77, "Prova");
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
  Child child;
  ASSERT_TRUE(child.Create(77, &owner));
  EXPECT_EQ(windowText(child.m_hWnd), "Prova");
  // Child maps 101 but not 100, so this command has to travel on to the owner, whose counter shows
  // that it ran once.
  child.SendMessage(WM_COMMAND, 100, 0);
  EXPECT_EQ(owner.hundred, 1);
  // The owner's update of 101, reached through the fallback, disables the
  // child's command.
  CCmdUI ui;
  ui.m_nID = 101;
  EXPECT_FALSE(ui.DoUpdate(&owner));
  child.SendMessage(WM_COMMAND, 101, 0);
  EXPECT_EQ(child.hundredOne, 0);
  CCmdUI none;
  // No handler for 555 exists in Child or Owner, and such a command counts as disabled too.
  none.m_nID = 555;
  EXPECT_FALSE(none.DoUpdate(&child));

  Child missing;
  // No template 78 was registered, so creation must fail rather than give an empty dialog.
  EXPECT_FALSE(missing.Create(78, &owner));
}

TEST(Menus, TrackPopupRecordsStatesAndSendsTheChoice) {
  CWinApp app("mfc_test_menus");
  AfxAddMenuResource(
      app.m_hInstance, 5,
      {AfxMenuItem{0,
                   "&Edit",
                   false,
                   {AfxMenuItem{100, "Cento", false, {}}, AfxMenuItem{101, "Centouno", false, {}},
                    AfxMenuItem{102, "Grigio", true, {}}}}});
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(5));
  // The choice is set before tracking because TrackPopupMenu returns it at once. Item 101 is in
  // the menu, but the owner's update handler disables it, so the result is 0.
  CMenu::setChoice(101);
  EXPECT_EQ(menu.GetSubMenu(0).TrackPopupMenu(0, 0, 0, &owner), 0);
  auto states = CMenu::lastStates();
  ASSERT_EQ(states.size(), 3u);
  // Item 100 has a command handler and no update handler, which is enough to enable it. Item 102
  // is marked true in the resource and has no handler in Owner.
  EXPECT_TRUE(states[0].enabled);
  EXPECT_FALSE(states[1].enabled);
  EXPECT_FALSE(states[2].enabled);
  CMenu::setChoice(100);
  // Tracking starts at the top menu here, and the choice is still found one level down. The
  // counter then proves that the command was sent as well as returned.
  EXPECT_EQ(menu.TrackPopupMenu(0, 0, 0, &owner), 100);
  EXPECT_EQ(owner.hundred, 1);
  EXPECT_FALSE(menu.LoadMenu(6));
}

TEST(Clipboard, TextUpToItsFirstZeroAndUnattachable) {
  // The explicit length keeps the zero and what follows it; built from the literal alone, the
  // string would end after "ab".
  afxclip::setText(std::string("ab\0cd", 5));
  CString text;
  ASSERT_TRUE(AfxReadClipboardText(text));
  EXPECT_EQ(text.str(), "ab");
  afxclip::setUnattachable(true);
  EXPECT_FALSE(AfxReadClipboardText(text));
  // The flag is process-wide, so it is put back for later tests. It also makes the last failure
  // come from the cleared text and not from a refused attach.
  afxclip::setUnattachable(false);
  afxclip::clear();
  EXPECT_FALSE(AfxReadClipboardText(text));
}

TEST(MemoryException, IsABadAllocReportedInABox) {
  clearMessageBoxLog();
  try {
    throw CMemoryException();
  } catch (const std::bad_alloc& e) {
    static_cast<const CMemoryException&>(e).ReportError();
  }
  ASSERT_EQ(messageBoxLog().size(), 1u);
  EXPECT_EQ(messageBoxLog()[0].type, MB_OK | MB_ICONERROR);
}

}  // namespace
