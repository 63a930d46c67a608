// Tests of window objects: binding, subclassing, reflection, destruction.

#include <gtest/gtest.h>
#include <nzk/GDC.h>
#include <nzk/GWnd.h>
#include <platform/Dialog.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The destructors of Frame and Button write here too, so the log has to outlive the window
// objects. What a test reads from a living frame goes to Frame::cracked instead.
std::vector<std::string> g_log;

// The module is registered on first use and then shared, so window classes registered for it by
// one test are still there for the next.
GModule& testModule() {
  static GModule m(registerModule("nzk_window_test"));
  return m;
}

// A top-level window of the library's own class, or a child of one.
class Frame : public GWnd {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  Frame(GWnd* parentWnd, GThread* threadState, const char* name)
      : GWnd(parentWnd, &testModule(), threadState) {
    attrs->windowName = name;
    if (!parentWnd) attrs->style = WS_POPUP;
    attrs->x = attrs->y = 0;
    attrs->width = 200;
    attrs->height = 100;
  }
  // This body runs before the destructor of GWnd, so "deleted" is logged before the base destroys
  // the window and the children.
  ~Frame() override { g_log.push_back(std::string(attrs->windowName) + " deleted"); }
  using GWnd::attrs;

  // Handlers write their decoded arguments here as text, so one comparison checks both the values
  // and the order of the calls.
  std::vector<std::string> cracked;
  GWnd* wrapperSeen = nullptr;
  // Windows made directly with CreateWindowExA, which have no permanent object. foreign2Proc keeps
  // the procedure that foreign2 had before any wrapper subclassed it.
  HWND foreign = nullptr, foreign2 = nullptr;
  WNDPROC foreign2Proc = nullptr;

  bool refuse = false;
  // A 0 in answer to WM_NCCREATE makes the system give up creating the window. The log entry tells
  // whether the handle was already mapped to this object, which shows that binding comes before
  // the handler is called.
  int OnNcCreate(CREATESTRUCTA*) {
    g_log.push_back(std::string(attrs->windowName) + " NCCREATE, mapped " +
                    (FromHandlePermanent(handle) == this ? "yes" : "no"));
    return refuse ? 0 : static_cast<int>(Default());
  }
  // This entry is found before those of the base map and ends the lookup, so the inherited
  // handling has to be called by hand.
  void OnDestroyHere() {
    g_log.push_back(std::string(attrs->windowName) + " window destroyed");
    OnDestroy();
  }
  void onClicked() { g_log.push_back(std::string(attrs->windowName) + " got BN_CLICKED"); }
  void onHScroll(int code, int pos, GWnd* bar) {
    g_log.push_back("parent scroll " + std::to_string(code) + "," + std::to_string(pos) +
                    (bar && bar->getHandle() ? " from bar" : ""));
  }
  void onMove(int x, int y) {
    cracked.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void onChar(UINT ch, UINT repeat, UINT keyFlags) {
    cracked.push_back("char " + std::to_string(ch) + "," + std::to_string(repeat) + "," +
                      std::to_string(keyFlags));
  }
  // The message carries a window handle in wParam. Comparing the decoded pointer with this shows
  // that the frame's own handle leads to the permanent object and not to a wrapper.
  void onContext(GWnd* w, POINTS p) {
    cracked.push_back(std::string("context ") + (w == this ? "self " : "other ") +
                      std::to_string(p.x) + "," + std::to_string(p.y));
  }
  int onSetCursor(GWnd* w, int hit, UINT message) {
    cracked.push_back("cursor " + std::string(w == this ? "self " : "other ") +
                      std::to_string(hit) + "," + std::to_string(message));
    // An unusual value, so that the test can see the handler's result come back through
    // SendMessageA.
    return 9;
  }
  int onWheel(UINT keys, UINT delta, POINTS p) {
    cracked.push_back("wheel " + std::to_string(keys) + "," + std::to_string(delta) + "," +
                      std::to_string(p.x));
    return keys == 0 ? 0 : 1;  // 0: left to the default procedure
  }
  void onPosChanged(LPARAM) { cracked.push_back("poschanged"); }
  // The 22 differs from the 11 that Button writes, so the result shows whose answer stood.
  // Returning 1 marks the notification as handled.
  int onNotify(UINT id, NMHDR*, LRESULT* result) {
    g_log.push_back("frame notify from " + std::to_string(id));
    *result = 22;
    return 1;
  }
  // Entered in the map with a signature code that window messages do not use. A "called" in
  // cracked would mean that the dispatch ran it all the same.
  void neverCalled() { cracked.push_back("called"); }
  LRESULT onRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w + 100); }
  // Wrappers: the outer message makes one and nests a second message that makes another.
  LRESULT onOuter(WPARAM, LPARAM) {
    // The foreign window has no permanent object, so FromHandle makes a temporary wrapper that
    // belongs to the dispatch of this message. Subclassing it leaves a trace in the window's
    // procedure, which is put back when the wrapper is deleted.
    GWnd* w = FromHandle(foreign);
    w->subclassWindowFunction();
    wrapperSeen = w;
    // The nested dispatch may delete only the wrappers made within it. If it deleted all temporary
    // ones, w would dangle when it is used below.
    sendMessage(WM_USER + 2);
    // The nested message's wrapper is gone (its procedure is back), ours lives.
    cracked.push_back(reinterpret_cast<WNDPROC>(GetWindowLongA(foreign2, GWL_WNDPROC)) ==
                              foreign2Proc
                          ? "inner wrapper deleted"
                          : "inner wrapper alive");
    cracked.push_back(w->getHandle() == foreign ? "outer wrapper alive" : "?");
    return 1;
  }
  // The wrapper is not kept: it ends with this dispatch, which onOuter sees because foreign2 has
  // its former procedure back.
  LRESULT onInner(WPARAM, LPARAM) {
    FromHandle(foreign2)->subclassWindowFunction();
    return 1;
  }
};

// The map entry holds the address of this variable, because the number of a registered message is
// known only at run time. The value lies in the range 0xC000 to 0xFFFF that Windows uses for such
// messages.
UINT g_registered = 0xC123;

// The WM_USER + 9 entry is written out by hand because signature 4 does not belong to its void
// handler. nzkMessage<12> is used there only to convert the member pointer to the stored handler
// type.
NZK_BEGIN_MESSAGE_MAP(Frame, GWnd)
nzkMessage<9>(WM_NCCREATE, &Frame::OnNcCreate), nzkMessage<12>(WM_DESTROY, &Frame::OnDestroyHere),
    nzkCommand<12>(BN_CLICKED, 50, 50, &Frame::onClicked),
    nzkMessage<29>(WM_HSCROLL, &Frame::onHScroll), nzkMessage<15>(WM_MOVE, &Frame::onMove),
    nzkMessage<16>(WM_CHAR, &Frame::onChar), nzkMessage<25>(WM_CONTEXTMENU, &Frame::onContext),
    nzkMessage<3>(WM_SETCURSOR, &Frame::onSetCursor),
    nzkMessage<46>(WM_MOUSEWHEEL, &Frame::onWheel),
    nzkMessage<36>(WM_WINDOWPOSCHANGED, &Frame::onPosChanged),
    nzkNotify<41>(-2, 50, 50, &Frame::onNotify),
    {WM_USER + 9, 0, 0, 0, 4, nullptr, nzkMessage<12>(0, &Frame::neverCalled).handler},
    nzkRegistered(&g_registered, &Frame::onRegistered),
    nzkMessage<33>(WM_USER + 1, &Frame::onOuter), nzkMessage<33>(WM_USER + 2, &Frame::onInner),
    NZK_END_MESSAGE_MAP();

// A push button of the system class, created and subclassed by its object,
// that handles its own reflected clicks and scroll messages.
class Button : public GWnd {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  // The class name can be replaced, so that a test can ask for a class that does not exist. The
  // thread state is left null and comes from the parent.
  Button(GWnd* parentWnd, int id, const char* text, const char* cls = "button")
      : GWnd(parentWnd, id, nullptr, nullptr) {
    attrs->className = cls;
    attrs->windowName = text;
    attrs->style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    attrs->width = 40;
    attrs->height = 12;
  }
  ~Button() override { g_log.push_back(std::string(attrs->windowName) + " deleted"); }
  void OnRefBNClicked() {
    g_log.push_back(std::string(attrs->windowName) + " reflected BN_CLICKED");
  }
  void HScroll(int code, int pos) {
    g_log.push_back("bar scroll " + std::to_string(code) + "," + std::to_string(pos));
  }
  void onDestroyHere() {
    g_log.push_back(std::string(attrs->windowName) + " window destroyed");
    OnDestroy();
  }
  int refNotifyAnswer = 0;
  // The 11 is written even when the answer is 0, so the test can see that the parent's own result
  // then replaces it.
  int onRefNotify(NMHDR*, LRESULT* result) {
    g_log.push_back(std::string(attrs->windowName) + " reflected notify");
    *result = 11;
    return refNotifyAnswer;
  }
  void DrawItem(DRAWITEMSTRUCT* d) {
    g_log.push_back(std::string(attrs->windowName) + " draws item " + std::to_string(d->itemID));
  }
};

// The reflected entries name messages that the system sends to the parent window. The parent's
// dispatch offers them to the child that they concern, which looks them up here.
NZK_BEGIN_MESSAGE_MAP(Button, GWnd)
nzkReflected<12>(WM_COMMAND, BN_CLICKED, &Button::OnRefBNClicked),
    nzkReflected<30>(WM_HSCROLL, 0, &Button::HScroll),
    nzkMessage<12>(WM_DESTROY, &Button::onDestroyHere),
    nzkReflected<39>(WM_NOTIFY, -2, &Button::onRefNotify),
    nzkReflected<31>(WM_DRAWITEM, 0, &Button::DrawItem), NZK_END_MESSAGE_MAP();

// Most frames are locals of the test body, so they are gone before TearDown destroys the thread
// state they were made with.
class WndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    thread = createThread();
  }
  void TearDown() override { destroyThread(thread); }
  GThread* thread = nullptr;
};

TEST_F(WndTest, RegisteredClassBindsAtTheFirstMessage) {
  Frame frame(nullptr, thread, "frame");
  EXPECT_EQ(frame.create(), 1);
  EXPECT_EQ(g_log.front(), "frame NCCREATE, mapped yes");
  EXPECT_EQ(GWnd::FromHandlePermanent(frame.getHandle()), &frame);
  // The library's own class has NzkWndProc as its procedure from the start, so nothing is
  // subclassed. The button of the system class has the same procedure later, but with wfSubclassed
  // set.
  EXPECT_EQ(frame.getWindowProc(), &NzkWndProc);
  EXPECT_TRUE(frame.isFlagSet(GWnd::wfExists));
  EXPECT_FALSE(frame.isFlagSet(GWnd::wfSubclassed));
  // m_pWndInit is empty again once the window is bound. If it stayed set, the next window created
  // could be taken for this object.
  EXPECT_EQ(GWnd::m_pWndInit, nullptr);

  // The same arguments register once and answer the same atom.
  const char* cls = NzkRegisterWndClass(&testModule(), 0xB, LoadCursor(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
  // EXPECT_EQ compares the two pointers here, not the text, so the second registration must return
  // the very name that the frame holds.
  EXPECT_EQ(cls, frame.attrs->className);
  char name[80];
  GetClassNameA(frame.getHandle(), name, sizeof name);
  char expected[80];
  // The name is made of the module handle, the style, the cursor, the brush and the icon, the
  // numbers in hex. COLOR_WINDOW is 5, so the brush gives 6, and the missing icon gives 0.
  std::snprintf(
      expected, sizeof expected, "Nzk:%lx:b:%lx:6:0",
      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(testModule().operator HINSTANCE())),
      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(LoadCursor(nullptr, IDC_ARROW))));
  EXPECT_STREQ(name, expected);
  EXPECT_STREQ(NzkRegisterWndClass(&testModule(), 0, nullptr, nullptr, nullptr) ==
                       NzkRegisterWndClass(&testModule(), 0, nullptr, nullptr, nullptr)
                   ? "same"
                   : "other",
               "same");
}

TEST_F(WndTest, SystemClassesAreSubclassedAndReflectedClicksReachChildThenParent) {
  Frame frame(nullptr, thread, "frame");
  auto* button = new Button(&frame, 50, "ok");
  frame.create();  // creates the auto-create child during WM_CREATE
  ASSERT_NE(button->getHandle(), nullptr);
  EXPECT_TRUE(button->isFlagSet(GWnd::wfSubclassed));
  EXPECT_EQ(button->getWindowProc(), &NzkWndProc);
  EXPECT_EQ(button->getThread(), thread);  // taken from the parent
  g_log.clear();
  SendMessageA(button->getHandle(), BM_CLICK, 0, 0);
  // The reflected handler is void and does not use up the click, so the parent's own entry for id
  // 50 runs after it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"ok reflected BN_CLICKED", "frame got BN_CLICKED"}));
  // The subclassed default processing is the button's own.
  button->checkDlgButton(50, BST_CHECKED);  // not a check box: no state
  EXPECT_EQ(SendMessageA(button->getHandle(), WM_GETDLGCODE, 0, 0),
            static_cast<LRESULT>(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));

  g_log.clear();
  // The low word 1 is the scroll code and the high word 7 the position. The handle in lParam names
  // the bar, which gets the message first without the parent losing it.
  SendMessageA(frame.getHandle(), WM_HSCROLL, MAKEWPARAM(1, 7),
               reinterpret_cast<LPARAM>(button->getHandle()));
  EXPECT_EQ(g_log, (std::vector<std::string>{"bar scroll 1,7", "parent scroll 1,7 from bar"}));
}

TEST_F(WndTest, NotificationsAndOwnerDrawAreOfferedToTheChildFirst) {
  Frame frame(nullptr, thread, "frame");
  auto* button = new Button(&frame, 50, "ok");
  frame.create();
  NMHDR header;
  header.hwndFrom = button->getHandle();
  header.idFrom = 50;
  header.code = static_cast<UINT>(-2);
  // The child answers 0: the parent's entry runs and its result stands.
  g_log.clear();
  EXPECT_EQ(frame.sendMessage(WM_NOTIFY, 50, reinterpret_cast<LPARAM>(&header)), 22);
  EXPECT_EQ(g_log, (std::vector<std::string>{"ok reflected notify", "frame notify from 50"}));
  // The child takes it: the parent's map is not asked.
  g_log.clear();
  button->refNotifyAnswer = 1;
  EXPECT_EQ(frame.sendMessage(WM_NOTIFY, 50, reinterpret_cast<LPARAM>(&header)), 11);
  EXPECT_EQ(g_log, (std::vector<std::string>{"ok reflected notify"}));
  // A header without sender is left to the default procedure.
  header.hwndFrom = nullptr;
  g_log.clear();
  EXPECT_EQ(frame.sendMessage(WM_NOTIFY, 50, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_TRUE(g_log.empty());

  DRAWITEMSTRUCT d;
  d.CtlType = ODT_BUTTON;
  d.CtlID = 50;
  d.itemID = 3;
  d.hwndItem = button->getHandle();
  frame.sendMessage(WM_DRAWITEM, 50, reinterpret_cast<LPARAM>(&d));
  // Only the type changes, while the item and its window stay the same. A second "draws item 3"
  // would mean that the type was not looked at before reflecting.
  d.CtlType = ODT_MENU;  // menus go to the default procedure
  frame.sendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d));
  EXPECT_EQ(g_log, (std::vector<std::string>{"ok draws item 3"}));
}

TEST_F(WndTest, DestroyingAParentDestroysAndDeletesChildrenFirst) {
  auto* frame = new Frame(nullptr, thread, "frame");
  auto* a = new Button(frame, 1, "a");
  // The pointer is not kept, because the frame owns its children and deletes this button as well.
  new Button(frame, 2, "b");
  frame->create();
  // Taken before the delete, since the objects cannot be asked for their handles afterwards.
  const HWND top = frame->getHandle(), first = a->getHandle();
  g_log.clear();
  delete frame;
  // There is no "frame window destroyed": the Frame part is already gone when the base destructor
  // destroys the window, so its map no longer applies. The children are still whole at that point,
  // and each logs its window before its own deletion, in the order they were made.
  EXPECT_EQ(g_log, (std::vector<std::string>{"frame deleted", "a window destroyed", "a deleted",
                                             "b window destroyed", "b deleted"}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(GWnd::FromHandlePermanent(top), nullptr);
}

TEST_F(WndTest, CreateWithoutAWindowAnswersZeroAndBindsNothing) {
  Frame frame(nullptr, thread, "frame");
  frame.create();
  // Made after frame.create, so the automatic creation of children has passed and the explicit
  // create below is the first attempt. The class is not registered, so no window comes into being
  // and no message arrives.
  auto* missing = new Button(&frame, 3, "missing", "NoSuchClass");
  const size_t mapped = GWnd::m_HandleMap.size();
  EXPECT_EQ(missing->create(), 0);
  EXPECT_EQ(missing->getHandle(), nullptr);
  EXPECT_FALSE(missing->isFlagSet(GWnd::wfExists));
  EXPECT_EQ(GWnd::m_pWndInit, nullptr);
  EXPECT_EQ(GWnd::m_HandleMap.size(), mapped);

  // Refused at its first message: bound then, unbound again.
  Frame refused(nullptr, thread, "refused");
  // The refusal comes from the WM_NCCREATE handler, when the object is already bound. The failed
  // create therefore has to take the handle out of the map, or the size would be one more than
  // before.
  refused.refuse = true;
  EXPECT_EQ(refused.create(), 0);
  EXPECT_EQ(refused.getHandle(), nullptr);
  EXPECT_EQ(GWnd::m_HandleMap.size(), mapped);
}

TEST_F(WndTest, MessagesAreCrackedBySignatureCode) {
  Frame frame(nullptr, thread, "frame");
  frame.create();
  const HWND h = frame.getHandle();
  frame.cracked.clear();
  // The word for -3 is 0xFFFD, so the coordinate has to be widened with its sign, or the handler
  // would see 65533. Key flags in WM_CHAR are unsigned instead, and 0x8001 arrives as 32769.
  SendMessageA(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(-3), 4));
  SendMessageA(h, WM_CHAR, 'a', MAKELPARAM(2, 0x8001));
  SendMessageA(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h),
               MAKELPARAM(static_cast<WORD>(-1), 9));
  EXPECT_EQ(SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h),
                         MAKELPARAM(static_cast<WORD>(-2), 0x200)),
            9);
  LRESULT result = 77;
  // The handler does run, as "wheel 0,120,5" in the log shows. Its 0 means that the message is
  // left unhandled, so the result keeps its 77.
  EXPECT_EQ(frame.OnWndMsg(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 5, &result), 0);  // zero: not handled
  EXPECT_EQ(result, 77);
  EXPECT_EQ(frame.OnWndMsg(WM_MOUSEWHEEL, MAKEWPARAM(8, 120), 5, &result), 1);
  EXPECT_EQ(result, 1);
  // An entry with a code that windows do not use: handled, result 0, not called.
  result = 77;
  EXPECT_EQ(frame.OnWndMsg(WM_USER + 9, 0, 0, &result), 1);
  EXPECT_EQ(result, 0);
  // The handler adds 100 to wParam, so 105 shows that both the argument and the result got
  // through. The number 0xC124 below matches no entry.
  EXPECT_EQ(SendMessageA(h, g_registered, 5, 0), 105);
  EXPECT_EQ(frame.OnWndMsg(0xC124, 5, 0, &result), 0);
  EXPECT_EQ(frame.cracked,
            (std::vector<std::string>{"move -3,4", "char 97,2,32769", "context self -1,9",
                                      "cursor self -2,512", "wheel 0,120,5", "wheel 8,120,5"}));
}

TEST_F(WndTest, TemporaryWrappersDieWithTheirDispatchNotBefore) {
  Frame frame(nullptr, thread, "frame");
  frame.create();
  HINSTANCE inst = testModule();
  frame.foreign =
      CreateWindowExA(0, "static", "f1", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, inst, nullptr);
  frame.foreign2 =
      CreateWindowExA(0, "static", "f2", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, inst, nullptr);
  // Read before the dispatch, while nothing has subclassed the window, so it is the procedure that
  // must be back at the end.
  const WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongA(frame.foreign, GWL_WNDPROC));
  frame.foreign2Proc = original;
  frame.cracked.clear();
  frame.sendMessage(WM_USER + 1);
  EXPECT_EQ(frame.cracked,
            (std::vector<std::string>{"inner wrapper deleted", "outer wrapper alive"}));
  // The outer wrapper was still alive inside its handler, but it ended with that dispatch and gave
  // the procedure back.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(frame.foreign, GWL_WNDPROC)), original);
  EXPECT_EQ(GWnd::FromHandlePermanent(frame.foreign), nullptr);  // wrappers are never mapped

  // Outside any dispatch a wrapper lives until its thread state goes; it keeps
  // its parent pointer but stays out of the parent's child list.
  auto* child = new Button(&frame, 4, "c");
  // The frame already has its window, so a child added now has to be created by hand.
  child->create();
  HWND foreignChild = CreateWindowExA(0, "static", "fc", WS_CHILD, 0, 0, 5, 5, frame.getHandle(),
                                      reinterpret_cast<HMENU>(5), inst, nullptr);
  GWnd* wrapper = frame.FromHandle(foreignChild);
  EXPECT_EQ(wrapper->getParentO(), &frame);
  EXPECT_TRUE(wrapper->isFlagSet(GWnd::wfForeign | GWnd::wfExists));
  // Only the button counts. The wrapper knows its parent, but listing it would make the parent
  // treat a window it does not own as its child.
  EXPECT_EQ(frame.getChildren()->size(), 1u);
  EXPECT_EQ(GWnd::getDescendantWindow(frame.getHandle(), 4), child);
  EXPECT_EQ(GWnd::getDescendantWindow(frame.getHandle(), 5), nullptr);  // no permanent object
  EXPECT_EQ(GWnd::FromHandlePermanent(reinterpret_cast<HWND>(0x123456)), nullptr);
  // No object owns these two windows, so the test destroys them itself. The foreign child needs no
  // such call, because Windows destroys it together with the frame's window.
  DestroyWindow(frame.foreign);
  DestroyWindow(frame.foreign2);
}

TEST_F(WndTest, StyleChangesAndCompareItemDefaults) {
  Frame frame(nullptr, thread, "frame");
  auto* button = new Button(&frame, 6, "cmp");
  frame.create();
  frame.cracked.clear();
  // When no style bit changes, the answer is 0 and the window is not repositioned, so no
  // WM_WINDOWPOSCHANGED arrives. The real change below answers 1 and gives exactly one
  // "poschanged".
  EXPECT_EQ(frame.modifyStyle(0, WS_POPUP, SWP_FRAMECHANGED), 0);  // already so
  EXPECT_TRUE(frame.cracked.empty());
  EXPECT_EQ(frame.modifyStyle(0, WS_BORDER, SWP_FRAMECHANGED), 1);
  EXPECT_EQ(frame.cracked, (std::vector<std::string>{"poschanged"}));
  EXPECT_TRUE(frame.getStyle() & WS_BORDER);
  EXPECT_EQ(GWnd::modifyStyleEx(frame.getHandle(), 0, WS_EX_CLIENTEDGE, 0), 1);

  COMPAREITEMSTRUCT c;
  c.CtlType = ODT_LISTBOX;
  // Button has no reflected entry for WM_COMPAREITEM, so the frame must answer just what the
  // default procedure answers.
  c.hwndItem = button->getHandle();
  EXPECT_EQ(SendMessageA(frame.getHandle(), WM_COMPAREITEM, 6, reinterpret_cast<LPARAM>(&c)),
            DefWindowProcA(frame.getHandle(), WM_COMPAREITEM, 6, reinterpret_cast<LPARAM>(&c)));
}

}  // namespace
