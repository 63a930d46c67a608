/*
 * Builds the smallest host in which grid pages can be driven and watched. SetRowData copies a row
 * of a RowSource into the grid and GetRowData carries edited cells back, while the source and the
 * page record which calls came. The view is created from its runtime class and takes no arguments,
 * which is why SetUp leaves both sources in statics of TestView before open() runs. The accessors
 * view(), sheet(), page() and grid() go through the frame that open() makes, so they are valid
 * only after it has returned true.
 */
#pragma once
// A host with one main frame, the library loaded, a document over a project
// and a node view whose sheet holds two grid pages over an in-memory table.

#include <gtest/gtest.h>
#include <mfc/Clipboard.h>
#include <qvr0util/Stringhe.h>
#include <qvr5view/QVRView.h>
#include <qvr7vdoc/TarvelinaDoc.h>
#include <qvr8vspn/GridPage.h>
#include <qvr8vspn/Module.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Records every notification and batch bracket it receives.
class TestNode : public QVRNotifyTarget {
 public:
  // The receiver owns the payload here: it is freed once the code is noted, so tests can compare
  // codes but must not reach for the data afterwards.
  bool OnNotify(QVRNotifySource*, int code, long, CNotifyData* data) override {
    codes.push_back(code);
    FreeNotifyData(data);
    return true;
  }
  std::vector<int> codes;
};

// The rows of a table: name, north, height and a note that no column shows.
struct RowSource {
  std::vector<std::vector<std::string>> rows;
  std::set<int> refusedRows;  // validation refuses these
  int maxRows = 1000;         // inserting beyond refuses
  std::vector<int> changed;   // OnRowChanged
  std::vector<std::string> log;
};

inline constexpr UINT kHeaderId = 9001;

// Grid column 0 holds the running number and columns 1 to 4 hold entries 0 to 3 of a source row,
// hence the c - 1 below. The grid keeps its header in row 0, so data row r is grid row r + 1.
class TestGridPage : public CGrid_SheetPage_Ptn {
 public:
  TestGridPage(UINT templateId, RowSource* source) : CGrid_SheetPage_Ptn(templateId), src(source) {
    ON_COMMAND(50001, OnReenter);
    ON_COMMAND(50002, OnThrow);
    ON_COMMAND(ID_OPERAZIONI_SELEZIONE, OnModiSpecial);
  }
  RowSource* src;
  int rebuilt = 0;  // SetRowData calls
  BOOL reentryAnswer = TRUE;

  int GetRowCount() const override { return static_cast<int>(src->rows.size()); }
  int GetColumnCount() const override { return 5; }
  bool IsColumnVisible(int c) const override { return c != 4; }
  UINT GetHeaderStrID() const override { return kHeaderId; }
  CGrid_ItemFormat* GetHeaderFormat() override { return formats; }
  // One array serves both: entries 0 to 4 format the header, 5 to 9 the columns. A change of
  // GetColumnCount has to move this offset and resize the array.
  CGrid_ItemFormat* GetColumnFormat() override { return formats + 5; }
  bool OnRowValidation(int r) override {
    return r >= 0 && r < GetRowCount() && !src->refusedRows.count(r);
  }
  void SetRowData(int r) override {
    ++rebuilt;
    CStringArray texts(5);
    texts[0] = std::to_string(r + 1);
    for (int c = 1; c < 5; ++c) texts[c] = src->rows[r][c - 1];
    SetRowText(r, texts);
  }
  // The data's own texts, with the visible cells over them; numbers are kept
  // with three decimals.
  void GetRowData(int r) override {
    if (r < 0 || r >= GetRowCount()) return;
    CStringArray texts(5);
    // Seeding with the stored texts protects the hidden note in column 4, which would otherwise be
    // written back empty.
    for (int c = 1; c < 5; ++c) texts[c] = src->rows[r][c - 1];
    GetRowText(r, texts);
    for (int c = 1; c < 5; ++c) {
      std::string t = texts[c].str();
      // Columns 2 and 3 are north and height. Typing 100.5 stores 100.500, while a text that does
      // not parse as a number is stored as typed.
      if ((c == 2 || c == 3) && DoubleDaString(t) != DOUBLE_DA_STRING_INDEFINITO)
        t = StringDaDouble(DoubleDaString(t), 0, 3);
      src->rows[r][c - 1] = t;
    }
  }
  void OnRowChanged(int r) override { src->changed.push_back(r); }
  int InsertRowData(int r) override {
    // The count is tested before inserting, so the table can reach maxRows rows and the next
    // insertion gets -1.
    if (GetRowCount() >= src->maxRows) return -1;
    if (r > GetRowCount()) r = GetRowCount();
    src->rows.insert(src->rows.begin() + r, std::vector<std::string>(4));
    grid_.InsertRow("", r + 1);
    FormatRow(r);
    // Rows from r down have moved and carry a new number in column 0. Inserting at 1 into four
    // rows rewrites rows 1 to 4, so this loop adds 4 to rebuilt.
    for (int i = r; i < GetRowCount(); ++i) SetRowData(i);
    return r;
  }
  int DeleteRowData(int r) override {
    if (r < 0 || r >= GetRowCount() || src->refusedRows.count(r)) return -1;
    src->rows.erase(src->rows.begin() + r);
    grid_.DeleteRow(r + 1);
    return r;
  }
  BOOL OnInitDialog() override {
    // Logged before the base call, so entries triggered by the base come after this one. Each page
    // writes to its own source's log.
    src->log.push_back("page init");
    return CGrid_SheetPage_Ptn::OnInitDialog();
  }
  BOOL OnSetActive() override {
    src->log.push_back("page active");
    return CGrid_SheetPage_Ptn::OnSetActive();
  }

 protected:
  int OnCreate(platform::CREATESTRUCTA* cs) override {
    src->log.push_back("page create");
    return CGrid_SheetPage_Ptn::OnCreate(cs);
  }
  // Routes another command through the view from inside a page command.
  void OnReenter() {
    reentryAnswer = GetView()->OnCmdMsg(ID_AGGIUNGE_RIGA, CN_COMMAND, nullptr, nullptr);
  }
  void OnThrow() { throw std::runtime_error("handler failed"); }

  CGrid_ItemFormat formats[10] = {
      {0x18, 0, 0x8025, 0x111111, 0x222222, 0, false},
      {0x10, 0, 0x8025, 0x111111, 0x222222, 0, false},
      {0x10, 0, 0x8025, 0x111111, 0x222222, 0, false},
      {0x10, 0, 0x8025, 0x111111, 0x222222, 0, false},
      {0x10, 0, 0x8025, 0x111111, 0x222222, 0, false},
      {0x18, 0x08, 0x24, 0xAAAAAA, 0, 0, false},
      {0x30, 0, 0x24, 0xBBBBBB, 0x123456, 0, false},
      {0x70, 0, 0x22, 0xBBBBBB, 0x123456, 0, true},
      {0x30, 0, 0x22, 0xBBBBBB, 0x123456, 0, true},
      {0x30, 0, 0x22, 0xBBBBBB, 0x123456, 0, false},
  };
};

class TestSheet : public CTarvelinaNodeSheet_Ptn {
 public:
  TestSheet(CWnd* parent, RowSource* first, RowSource* second)
      : CTarvelinaNodeSheet_Ptn(191, parent, 0), points(4231, first), summary(4232, second) {
    AddPage(&points);
    AddPage(&summary);
  }
  BOOL OnInitDialog() override {
    // The sheet has no source of its own and logs into that of its first page, which puts the
    // entries of both in one ordered list.
    points.src->log.push_back("sheet init");
    return CTarvelinaNodeSheet_Ptn::OnInitDialog();
  }
  TestGridPage points;
  TestGridPage summary;

 protected:
  int OnCreate(platform::CREATESTRUCTA* cs) override {
    points.src->log.push_back("sheet create");
    return CTarvelinaNodeSheet_Ptn::OnCreate(cs);
  }
  void OnActivate(UINT state, CWnd* other, BOOL minimized) override {
    points.src->log.push_back("sheet activate " + std::to_string(state));
    CTarvelinaNodeSheet_Ptn::OnActivate(state, other, minimized);
  }
};

class TestView : public CTarvelinaNodeView_Ptn {
  DECLARE_DYNCREATE(TestView)
 public:
  static RowSource* first;
  static RowSource* second;
  CTarvelinaNodeSheet_Ptn* CreateSheetObject() override {
    return new TestSheet(this, first, second);
  }
};

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clearMessageBoxLog();
    platform::clearBeepLog();
    platform::setMessageBoxResponder({});
    ASSERT_TRUE(Qvr8vspnEntry(Qvr8vspnInstance(), DLL_PROCESS_ATTACH, nullptr));
    platform::addStrings(Qvr8vspnInstance(), {{kHeaderId, "N.\nNome\nNord"}});
    main = new CMDIFrameWnd;
    ASSERT_TRUE(main->LoadFrame(0, platform::WS_VISIBLE, nullptr, nullptr));
    app.m_pMainWnd = main;
    source.rows = {{"P1", "100.000", "10.000", "a"},
                   {"P2", "200.000", "20.000", "b"},
                   {"P3", "300.000", "30.000", "c"},
                   {"P4", "400.000", "40.000", "d"}};
    TestView::first = &source;
    TestView::second = &other;
    data = std::make_unique<CTarvelDati>();
    doc.SetData(data.get());
    doc.SetPathName("C:\\lavori\\rilievo.jx1");
    tmpl = new QVRMDITemplate(192, RUNTIME_CLASS(CTarvelinaDoc), RUNTIME_CLASS(QVRMDIChildWnd),
                              RUNTIME_CLASS(TestView));
    app.AddDocTemplate(tmpl);
    afxclip::clear();
    afxclip::setUnattachable(false);
  }
  void TearDown() override {
    // Lifts a limit that a test may have set, since it is static and would reach the next one.
    CGridCtrl::setCountLimit(INT_MAX);
    // The child frame goes before the main frame it was created in, and the library is detached
    // last, when the windows are gone. A test that never called open() deletes a null pointer
    // here, which does nothing.
    delete frame;
    delete main;
    app.m_pMainWnd = nullptr;
    Qvr8vspnEntry(Qvr8vspnInstance(), DLL_PROCESS_DETACH, nullptr);
  }
  // Opens the node view in a child frame of the main frame.
  bool open() {
    frame = tmpl->CreateNewFrame(&doc, main, &node);
    return frame != nullptr;
  }
  TestView* view() const { return static_cast<TestView*>(frame->GetActiveView()); }
  TestSheet* sheet() const { return static_cast<TestSheet*>(view()->GetSheet()); }
  TestGridPage& page() const { return sheet()->points; }
  CGridCtrl& grid() const { return page().grid(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& r : source.rows) out.push_back(r[0]);
    return out;
  }
  void select(int r0, int c0, int r1, int c1) {
    grid().SetFocusCell(r0, c0);
    grid().SetSelectedRange(r0, c0, r1, c1);
  }

  CWinApp app{"host"};
  CMDIFrameWnd* main = nullptr;
  CFrameWnd* frame = nullptr;
  QVRMDITemplate* tmpl = nullptr;
  // Declared before doc, so that the document is destroyed first and does not outlive the data it
  // points to.
  std::unique_ptr<CTarvelDati> data;
  CTarvelinaDoc doc;
  TestNode node;
  RowSource source;
  RowSource other;
};
