// Known-points book views: a book of 300 groups, one of 20,000 points, with
// two group views open.
#include <benchmark/benchmark.h>
#include <mfc/Clipboard.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr8vspn/DataViews.h>
#include <qvr8vspn/Module.h>

#include <memory>
#include <string>

namespace {

// Times two edits of a points book while group views are open: inserting 1,000 clipboard rows into
// the large group, and inserting a group at the front of the book. Host builds the application,
// document, tree and book once, then posts the opening of groups 1 and 2 and pumps until their
// views exist. Both benchmarks share it, so each one undoes its edit with the timer paused and
// leaves the book at its former size.
struct Host {
  CWinApp app{"host"};
  CMDIFrameWnd* main = nullptr;
  std::unique_ptr<CTarvelDati> data = std::make_unique<CTarvelDati>();
  CTarvelinaDoc doc;
  QVRTreeWnd tree;
  CTarvelinaNode* root = nullptr;
  CTarvelinaDataNode_Book_Ptn* book = nullptr;

  Host() {
    Qvr8vspnEntry(Qvr8vspnInstance(), DLL_PROCESS_ATTACH, nullptr);
    main = new CMDIFrameWnd;
    main->LoadFrame(0, platform::WS_VISIBLE, nullptr, nullptr);
    app.m_pMainWnd = main;
    // Both view templates are registered before any node is asked to open its view.
    CTarvelinaDataView_Book_Ptn::RegisterTemplate(RUNTIME_CLASS(QVRMDIChildWnd), nullptr);
    CTarvelinaDataView_Grp::RegisterTemplate(RUNTIME_CLASS(QVRMDIChildWnd), nullptr);
    doc.SetData(data.get());
    CLibPnt& lib = data->GetLibPnt();
    for (int g = 0; g < 300; ++g) {
      lib.AddGrp()->SetLabels("G" + std::to_string(g), "", "", "");
      // Only group 1 is large; the other 299 get 10 points each, 22,990 points in all.
      for (int p = 0, n = g == 1 ? 20000 : 10; p < n; ++p) {
        CPunPnt* pt = lib.AddPtn(g);
        pt->SetNome("P" + std::to_string(p));
        pt->SetCoordX(1000.0 + p);
        pt->SetCoordY(2000.0 + p);
        pt->SetCoordZ(10.0);
      }
    }
    root = new CTarvelinaNode(&tree, &doc);
    root->Notify(2, 0, new QVRTreeNode::CNotifyDataCreaNodo);
    book = new CTarvelinaDataNode_Book_Ptn(root);
    book->Create(&lib);
    // The openings are only posted here; the views that page() relies on come into being during
    // pump().
    for (int g : {1, 2}) tree.PostOpenNode(book->GetChildAt(g), 0);
    pump();
  }
  void pump() {
    for (int i = 0; i < 10; ++i) {
      // Delivering one notification may post others, so rounds repeat until one delivers nothing,
      // with a limit of ten. Window messages are pumped even in that last round, before the count
      // is tested.
      const int n = tree.DeliverPosted() + QVRNotifyTarget::DeliverPosted();
      app.PumpMessages();
      if (n == 0) break;
    }
  }
  CGrpPnt_SheetPage1& page(int child) {
    // Requires a child whose view is already open; the constructor opens only 1 and 2. The casts
    // are unchecked.
    auto* view = static_cast<CTarvelinaDataNode_Grp*>(book->GetChildAt(child))->GetView();
    return static_cast<CGrpPnt_Sheet*>(view->GetSheet())->m_Page1;
  }
};

Host& host() {
  static Host* h = new Host;  // lives to the end of the process
  return *h;
}

void BM_InsertCopiedCells(benchmark::State& state) {
  Host& h = host();
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "N" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  // Drops the final newline, so the text ends with the 1,000th row and not with an empty one.
  text.pop_back();
  afxclip::setText(text);
  CGrpPnt_SheetPage1& page = h.page(1);
  auto* node = static_cast<CTarvelinaDataNode_Grp*>(h.book->GetChildAt(1));
  for (auto _ : state) {
    // The insertion starts from the focused cell, so focus and selection are put back before each
    // command.
    page.grid().SetFocusCell(2, 1);
    page.grid().SetSelectedRange(2, 1, 2, 1);
    page.GetView()->GetParentFrame()->RunCommand(ID_INSERISCI_CELLE);
    state.PauseTiming();
    // Takes out the 1,000 rows just inserted; otherwise the group would grow with every iteration.
    node->DeleteRow(1, 1000);
    state.ResumeTiming();
  }
  state.counters["rows"] = page.grid().GetRowCount() - 1;
}
BENCHMARK(BM_InsertCopiedCells)->Unit(benchmark::kMillisecond);

void BM_InsertGroupAtZero(benchmark::State& state) {
  Host& h = host();
  // Both pages are fetched before the loop, because an insertion at 0 moves the open groups from
  // children 1 and 2 to 2 and 3.
  CGrpPnt_SheetPage1& large = h.page(1);
  CGrpPnt_SheetPage1& small = h.page(2);
  // The counters are running totals, so an insertion's share is the difference between two
  // readings.
  auto rewrites = [&] { return large.refresh().rewrites() + small.refresh().rewrites(); };
  int64_t inserts = 0, caused = 0;
  for (auto _ : state) {
    const int before = rewrites();
    h.book->InsertRow(0, 1);
    state.PauseTiming();
    // Read before DeleteRow, so that rewrites caused by the undoing are not counted.
    caused += rewrites() - before;
    ++inserts;
    h.book->DeleteRow(0, 1);
    state.ResumeTiming();
  }
  // Rewrites of the two open points pages per insertion.
  state.counters["page_rewrites"] = static_cast<double>(caused) / static_cast<double>(inserts);
}
BENCHMARK(BM_InsertGroupAtZero)->Unit(benchmark::kMillisecond);

}  // namespace
