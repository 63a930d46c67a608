#pragma once
// A document over a book, a tree with the project's node and the book node
// under it; the document's events and the suite's notifications recorded.

#include <gtest/gtest.h>
#include <qvr0util/Stringhe.h>
#include <qvr3dtpn/NotifyDataLibPnt.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr8vspn/DataNodes.h>
#include <qvr8vspn/Module.h>

#include <memory>
#include <string>
#include <vector>

// One document event: node kind, code, group, point.
struct Ev {
  int kind, code, grp, pnt;
  bool operator==(const Ev&) const = default;
};

class EventLog : public CTarvelinaView {
 public:
  std::vector<Ev> events;
  void OnUpdateView(CTarvelinaDocEvent* e) override {
    if (e->GetKind() == CTarvelinaDocEvent::kNode)
      events.push_back({e->GetNodeKind(), e->GetCode(), e->m_nGrp, e->m_nPtn});
  }
  bool has(const Ev& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// The suite's side: code, param, payload (group, point) and the point count
// of the payload's group when the notification came.
struct SuiteCall {
  int code;
  long param;
  int grp, pnt, count;
  bool operator==(const SuiteCall&) const = default;
};

class SuiteLog : public QVRNotifyTarget {
 public:
  CLibPnt* book = nullptr;
  std::vector<SuiteCall> calls;
  bool OnNotify(QVRNotifySource*, int code, long param, CNotifyData* data) override {
    if (code < 0) return true;
    auto* p = dynamic_cast<CNotifyDataLibPnt*>(data);
    calls.push_back(
        {code, param, p ? p->Grp : -1, p ? p->Pnt : -1, p ? book->GetPtnArSize(p->Grp) : -1});
    FreeNotifyData(data);
    return true;
  }
};

class NodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Qvr8vspnEntry(Qvr8vspnInstance(), DLL_PROCESS_ATTACH, nullptr));
    data = std::make_unique<CTarvelDati>();
    doc.SetData(data.get());
    doc.AddView(&log);
    suite.book = &book();
    data->GetNotifySource().SetNotifyTarget(&suite);
    root = new CTarvelinaNode(&tree, &doc);
    ASSERT_TRUE(root->Notify(2, 0, new QVRTreeNode::CNotifyDataCreaNodo));
  }
  void TearDown() override {
    delete root;
    QVRNotifyTarget::DeliverPosted();
    doc.RemoveView(&log);
    data->GetNotifySource().SetNotifyTarget(nullptr);
    Qvr8vspnEntry(Qvr8vspnInstance(), DLL_PROCESS_DETACH, nullptr);
  }
  CLibPnt& book() { return data->GetLibPnt(); }
  // Groups named as given, group g holding g + 1 points "gP1"...
  void fill(const std::vector<std::string>& names) {
    for (size_t g = 0; g < names.size(); ++g) {
      book().AddGrp()->SetLabels(names[g], "d" + names[g], "", "");
      for (size_t p = 0; p <= g; ++p) {
        CPunPnt* pt = book().AddPtn(static_cast<int>(g));
        pt->SetNome(names[g] + "P" + std::to_string(p + 1));
        pt->SetCoordX(1000.0 + static_cast<double>(p));
        pt->SetCoordY(2000.0 + static_cast<double>(p));
        pt->SetCoordZ(10.0);
      }
    }
  }
  CTarvelinaDataNode_Book_Ptn* create(const std::vector<std::string>& names) {
    fill(names);
    bookNode = new CTarvelinaDataNode_Book_Ptn(root);
    EXPECT_TRUE(bookNode->Create(&book()));
    QVRNotifyTarget::DeliverPosted();
    return bookNode;
  }
  CTarvelinaDataNode_Grp* child(int i) const {
    return dynamic_cast<CTarvelinaDataNode_Grp*>(bookNode->GetChildAt(i));
  }
  // Every child i is the node of group i, with its index.
  void expectBound() const {
    ASSERT_EQ(bookNode->GetChildCount(), data->GetLibPnt().GetGrpArSize());
    for (int i = 0; i < bookNode->GetChildCount(); ++i) {
      ASSERT_NE(child(i), nullptr);
      EXPECT_EQ(child(i)->GetIndex(), i);
      EXPECT_EQ(data->GetLibPnt().GetGrpAt(i)->GetNotifyTarget(), child(i)) << i;
    }
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out{bookNode->GetLabel()};
    for (int i = 0; i < bookNode->GetChildCount(); ++i)
      out.push_back(bookNode->GetChildAt(i)->GetItemText());
    return out;
  }

  CWinApp app{"host"};
  std::unique_ptr<CTarvelDati> data;
  CTarvelinaDoc doc;
  EventLog log;
  SuiteLog suite;
  QVRTreeWnd tree;
  CTarvelinaNode* root = nullptr;
  CTarvelinaDataNode_Book_Ptn* bookNode = nullptr;
};
