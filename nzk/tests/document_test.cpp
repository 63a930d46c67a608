// Tests of documents and views: notices, deletion in either order, detach.

#include <gtest/gtest.h>
#include <nzk/GDocument.h>
#include <platform/Resource.h>

#include <string>
#include <utility>
#include <vector>

#include "TestFrame.h"

using namespace platform;

namespace {

// Each test hangs views on a document and a frame, then notifies, detaches or deletes, and
// compares the entries that views and documents wrote to one shared log. SetUp clears the log and
// makes the thread, the frame and the document in that order; TearDown deletes the frame before
// the document. A view belongs to both a frame and a document, so deleting either must also take
// it out of the other. The order of the log entries is part of the expected result.
GModule& docModule() {
  static GModule m(registerModule("nzk_document_test"));
  return m;
}

std::vector<std::string> g_log;

class Survey : public GDocument {
 public:
  // The body runs before the base destructor, so this entry precedes those of the views deleted
  // with the document.
  ~Survey() override { g_log.push_back("survey deleted"); }
};

class Frame : public TestFrame {
 public:
  explicit Frame(GThread* threadState) : TestFrame(&docModule(), threadState) {}
};

class PlanView : public GView {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  PlanView(GDocument& doc, GWnd* parentWnd, std::string viewName)
      : GView(doc, parentWnd), name(std::move(viewName)) {}
  ~PlanView() override { g_log.push_back(name + " deleted"); }
  // Logs before it deletes, so this view's entry precedes that of the view it deletes. The base
  // call invalidates the view; without it a notice would cause no repaint.
  void OnUpdate(GView* sender, long hint, void* data) override {
    g_log.push_back(name + " told " + std::to_string(hint));
    lastSender = sender;
    lastData = data;
    // The member is cleared first, so a second notice cannot delete the same view again.
    if (deletes) delete std::exchange(deletes, nullptr);
    GView::OnUpdate(sender, hint, data);
  }
  void onPaint() {
    ++paints;
    // Marks the whole client area as painted; otherwise WM_PAINT would keep coming.
    ValidateRect(handle, nullptr);
  }
  std::string name;
  PlanView* deletes = nullptr;  // deleted when this view is told
  GView* lastSender = nullptr;
  void* lastData = nullptr;
  int paints = 0;
};

NZK_BEGIN_MESSAGE_MAP(PlanView, GView)
nzkMessage<12>(WM_PAINT, &PlanView::onPaint), NZK_END_MESSAGE_MAP();

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    thread = createThread();
    frame = new Frame(thread);
    doc = new Survey;
  }
  // A test that deletes the frame or the document itself nulls the pointer, so the delete here
  // does nothing.
  void TearDown() override {
    delete frame;
    delete doc;
    destroyThread(thread);
  }
  GThread* thread = nullptr;
  Frame* frame = nullptr;
  GDocument* doc = nullptr;
};

TEST_F(DocumentTest, NotifyReachesEveryOtherViewOnceAndTheyRepaint) {
  auto* a = new PlanView(*doc, frame, "a");
  auto* b = new PlanView(*doc, frame, "b");
  auto* c = new PlanView(*doc, frame, "c");
  ASSERT_TRUE(frame->create());
  ASSERT_NE(b->getHandle(), nullptr);
  EXPECT_EQ(doc->getNoChild(), 3);
  EXPECT_EQ(a->getDocument(), doc);
  paintPendingWindows();
  // Drops the paints of creation, so the later counts come from the notice alone.
  a->paints = b->paints = c->paints = 0;
  int data = 0;
  doc->notify(a, 7, &data);
  EXPECT_EQ(g_log, (std::vector<std::string>{"b told 7", "c told 7"}));
  EXPECT_EQ(b->lastSender, a);
  EXPECT_EQ(c->lastData, &data);
  // The told views were invalidated and repaint.
  paintPendingWindows();
  EXPECT_EQ(a->paints, 0);
  EXPECT_EQ(b->paints, 1);
  EXPECT_EQ(c->paints, 1);
  g_log.clear();
  // With no sender to leave out, a is told too.
  doc->notify(nullptr, 1, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a told 1", "b told 1", "c told 1"}));
  doc->setModified(true);
  EXPECT_TRUE(doc->isModified());
}

TEST_F(DocumentTest, DeletingAViewTakesItOutOfItsDocument) {
  auto* a = new PlanView(*doc, frame, "a");
  new PlanView(*doc, frame, "b");
  delete a;
  // Only the address is left of a by now: it may be looked up but not read.
  EXPECT_FALSE(doc->isAlive(a));
  EXPECT_EQ(doc->getNoChild(), 1);
  EXPECT_EQ(frame->getChildren()->size(), 1u);
  doc->notify(nullptr, 2, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a deleted", "b told 2"}));
}

TEST_F(DocumentTest, AViewDeletedWhileViewsAreToldIsNotTold) {
  auto* a = new PlanView(*doc, frame, "a");
  auto* b = new PlanView(*doc, frame, "b");
  new PlanView(*doc, frame, "c");
  // Told first, a deletes b before b's turn; the walk must skip b and still reach c.
  a->deletes = b;
  doc->notify(nullptr, 3, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a told 3", "b deleted", "c told 3"}));
  EXPECT_EQ(doc->getNoChild(), 2);
}

TEST_F(DocumentTest, DeletingTheDocumentDeletesItsViewsOnce) {
  auto* a = new PlanView(*doc, frame, "a");
  auto* b = new PlanView(*doc, frame, "b");
  ASSERT_TRUE(frame->create());
  // Kept now, because a can no longer be asked after the delete.
  const HWND window = a->getHandle();
  delete doc;  // through the base
  doc = nullptr;
  EXPECT_EQ(g_log, (std::vector<std::string>{"survey deleted", "a deleted", "b deleted"}));
  EXPECT_TRUE(frame->getChildren() == nullptr || frame->getChildren()->empty());
  EXPECT_FALSE(IsWindow(window));
  (void)b;
}

TEST_F(DocumentTest, DeletingTheParentFirstLeavesTheDocumentEmpty) {
  new PlanView(*doc, frame, "a");
  new PlanView(*doc, frame, "b");
  ASSERT_TRUE(frame->create());
  delete frame;
  frame = nullptr;
  EXPECT_EQ(doc->getNoChild(), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a deleted", "b deleted"}));
}

TEST_F(DocumentTest, DetachIgnoresAViewOfAnotherDocument) {
  Survey other;
  auto* a = new PlanView(*doc, frame, "a");
  // The view belongs to doc, so this call must change neither document.
  other.detach(*a);
  EXPECT_EQ(a->getDocument(), doc);
  doc->detach(*a);
  EXPECT_EQ(a->getDocument(), nullptr);
  EXPECT_EQ(doc->getNoChild(), 0);
  other.attach(*a);
  EXPECT_TRUE(other.isAlive(a));
  delete a;
  EXPECT_EQ(other.getNoChild(), 0);
}

}  // namespace
