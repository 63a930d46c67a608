// The tree nodes of the known-points book and its groups, and their rows.

#include <number/Number.h>
#include <qvr0util/Stringhe.h>
#include <qvr3dtpn/NotifyDataLibPnt.h>
#include <qvr8vspn/DataNodes.h>
#include <qvr8vspn/GridPage.h>
#include <qvr8vspn/NodeView.h>

namespace {

// Coordinates at or above this limit show as an empty cell, and coordOf maps an empty cell back to
// DOUBLE_DA_STRING_INDEFINITO.
constexpr double kUndefinedBelow = 8.5e199;

std::string coordText(double v) { return v < kUndefinedBelow ? num::formatFixed(v, 3) : ""; }

double coordOf(const CString& text) {
  return text.IsEmpty() ? DOUBLE_DA_STRING_INDEFINITO : DoubleDaString(text.str());
}

// Tells the rest of the suite through the document's notification source.
void notifySuite(const CTarvelinaNode* node, long param, QVRNotifyObject::CNotifyData* payload) {
  // The payload changes hands with this call: it goes to the notification source or, without a
  // document or its data, is freed here, so callers must not touch it afterwards.
  CTarvelinaDoc* doc = node->GetDocument();
  if (doc && doc->GetData())
    doc->GetData()->GetNotifySource().Notify(1, param, payload);
  else
    QVRNotifyObject::FreeNotifyData(payload);
}

// Code 7 with parameter 2: the tree opens the node's view, then shows the
// point that the payload carries.
void askToOpen(CTarvelinaNode* node, long param, QVRNotifyObject::CNotifyData* data) {
  auto* p = dynamic_cast<CNotifyDataLibPnt*>(data);
  // The point is copied out before the payload is freed, since p points into it; a null payload or
  // one of another type gives -1.
  const long point = p ? p->Pnt : -1;
  QVRNotifyObject::FreeNotifyData(data);
  if (param == 2 && node->GetTree()) node->GetTree()->PostOpenNode(node, point);
}

void ensureSize(CStringArray& texts) {
  // GetRow, PutRow, Get and Put index cells 0 to 5 directly, so short arrays are padded first;
  // longer ones stay as they are.
  if (texts.size() < 6) texts.resize(6);
}

// Rows inserted in one batch on `node`: insert(index) for index first,
// first + 1, ... (-1 each time when first is no row, to append) until one
// fails; answers the growth of size().
template <class Size, class Insert>
int insertRows(QVRNotifyTarget& node, int first, int count, Size size, Insert insert) {
  // The answer is measured, not counted. With 5 rows, first 2 and count 3 insert at 2, 3 and 4 and
  // answer 3; first 5 or -1 appends. A batch that stops early reports what was really added.
  const int before = size();
  const bool append = first < 0 || first >= before;
  node.BeginNotify();
  for (int k = 0; k < count; ++k)
    if (!insert(append ? -1 : first + k)) break;
  node.EndNotify(true);
  return size() - before;
}

}  // namespace

CNotifyDataCreaNodo::~CNotifyDataCreaNodo() = default;

// The book node.

CTarvelinaDataNode_Book_Ptn::CTarvelinaDataNode_Book_Ptn(CTarvelinaNode* parent)
    : CTarvelinaNode(parent) {}

// A copy shares the book pointer but does not become the book's notify target; that stays with the
// node that received code 2.
CTarvelinaDataNode_Book_Ptn::CTarvelinaDataNode_Book_Ptn(const CTarvelinaDataNode_Book_Ptn& other)
    : CTarvelinaNode(other), book_(other.book_), flags_(other.flags_) {}

CTarvelinaDataNode_Book_Ptn::~CTarvelinaDataNode_Book_Ptn() {
  // Only the node the book is bound to may clear the link; a copy that goes away must leave it
  // alone.
  if (book_ && book_->GetNotifyTarget() == this) book_->SetNotifyTarget(nullptr);
}

// Nothing is bound here: the record travels as code 2 to OnNotify, which stores the book and
// creates the group nodes. The answer tells whether that succeeded.
bool CTarvelinaDataNode_Book_Ptn::Create(CLibPnt* book) {
  auto* record = new ::CNotifyDataCreaNodo;
  record->templateId = 192;
  CString title("Libretto Punti noti");
  title.LoadString(4220);
  record->title = title.str();
  record->data = book;
  return Notify(2, 0, record);
}

int CTarvelinaDataNode_Book_Ptn::GetGrpCount() const { return book_ ? book_->GetGrpArSize() : 0; }

CTarvelinaDataNode_Grp* CTarvelinaDataNode_Book_Ptn::GetGrp(int g) const {
  CGrpPnt* grp = GetGrpData(g);
  // A group's node is found through the group's notify target, not by child position, so a group
  // without a node gives null.
  return grp ? dynamic_cast<CTarvelinaDataNode_Grp*>(grp->GetNotifyTarget()) : nullptr;
}

int CTarvelinaDataNode_Book_Ptn::GetPtnCount(int g) const {
  return book_ ? book_->GetPtnArSize(g) : 0;
}

CGrpPnt* CTarvelinaDataNode_Book_Ptn::GetGrpData(int g) const {
  return book_ ? book_->GetGrpAt(g) : nullptr;
}

CPunPnt* CTarvelinaDataNode_Book_Ptn::GetPtnData(int g, int p) const {
  return book_ ? book_->GetPtnAt(g, p) : nullptr;
}

bool CTarvelinaDataNode_Book_Ptn::PutRow(int g, CStringArray& texts) {
  CTarvelinaDataNode_Grp* node = GetGrp(g);
  return node && node->Put(texts);
}

bool CTarvelinaDataNode_Book_Ptn::GetRow(int g, CStringArray& texts) {
  CTarvelinaDataNode_Grp* node = GetGrp(g);
  return node && node->Get(texts);
}

// Called from the group node's code 2, and covers two cases. An index that holds a group without a
// node binds to that group; an index already bound inserts a new group there, and one out of range
// appends. With 3 bound groups, -1 becomes 3, while 1 inserts and moves the old 1 and 2 to 2 and
// 3.
int CTarvelinaDataNode_Book_Ptn::OnInsertGrp(CTarvelinaDataNode_Grp* node) {
  if (!node || !book_) return -1;
  int i = node->index_;
  CGrpPnt* grp = nullptr;
  if (i < 0 || i >= book_->GetGrpArSize()) {
    i = book_->GetGrpArSize();
    grp = book_->AddGrp();
  } else {
    grp = book_->GetGrpAt(i);
    if (grp && grp->GetNotifyTarget()) grp = book_->InsGrpAt(i);
  }
  if (!grp) return -1;
  BeginNotify();
  // Index and target are set before the later nodes are renumbered, because GetGrp and the views
  // find this node through them.
  node->index_ = i;
  grp->SetNotifyTarget(node);
  PostNotify(5, i, nullptr);
  // Groups behind the new one have moved up by one, so each of their nodes is given its present
  // position; after an append the loop does nothing.
  for (int k = i + 1; k < book_->GetGrpArSize(); ++k)
    if (CTarvelinaDataNode_Grp* later = GetGrp(k)) later->Attach(k);
  EndNotify(true);
  return i;
}

int CTarvelinaDataNode_Book_Ptn::OnRemoveGrp(CTarvelinaDataNode_Grp* node) {
  if (!node || !book_) return -1;
  const int i = node->index_;
  // A node with index -1 holds no group, so it can be destroyed without changing the book.
  if (i < 0) return i;
  BeginNotify();
  book_->DelGrpAt(i);
  PostNotify(6, i, nullptr);
  notifySuite(this, 5, nullptr);
  // The group is already gone, so k counts new positions: deleting 1 of 4 groups leaves 3, and the
  // nodes now at 2 and 1 take those indexes.
  for (int k = book_->GetGrpArSize() - 1; k >= i; --k)
    if (CTarvelinaDataNode_Grp* later = GetGrp(k)) later->Attach(k);
  EndNotify(true);
  return i;
}

int CTarvelinaDataNode_Book_Ptn::InsertRow(int first, int count) {
  return insertRows(
      *this, first, count, [this] { return GetGrpCount(); },
      [this](int index) {
        // Create leads through the group's code 2 to OnInsertGrp, which adds the group to the
        // book. The failure paths there set index_ to -1, so destroying the node removes no group.
        auto* node = new CTarvelinaDataNode_Grp(this);
        if (node->Create(index)) return true;
        node->Destroy();
        return false;
      });
}

int CTarvelinaDataNode_Book_Ptn::DeleteRow(int first, int count) {
  if (first < 0 || first >= GetGrpCount()) return -1;
  int removed = 0;
  BeginNotify();
  // The index stays at first because the following groups close up after each removal: first 1 and
  // count 2 take the old groups 1 and 2. A count that is too large stops at the end of the book.
  for (int k = 0; k < count && first < GetGrpCount(); ++k) {
    CTarvelinaDataNode_Grp* node = GetGrp(first);
    if (!node) break;
    node->Destroy();
    ++removed;
  }
  EndNotify(true);
  return removed;
}

// Brings the child nodes back in line with the book after code 1 with parameter 1: nodes no group
// points to are destroyed, the others get their present index, and groups without a node receive
// one.
void CTarvelinaDataNode_Book_Ptn::resynchronise() {
  if (!book_) return;
  const int n = book_->GetGrpArSize();
  int nodes = 0;
  // Walking backwards keeps the positions still to be visited valid when a child is destroyed.
  for (int c = GetChildCount() - 1; c >= 0; --c) {
    auto* child = dynamic_cast<CTarvelinaDataNode_Grp*>(GetChildAt(c));
    if (!child) continue;
    int found = -1;
    for (int g = n - 1; g >= 0 && found < 0; --g)
      if (book_->GetGrpAt(g)->GetNotifyTarget() == child) found = g;
    if (found < 0) {
      // Unbound: it must not take a live group or a view with it.
      child->index_ = -1;
      child->Destroy();
    } else {
      child->Attach(found);
      ++nodes;
    }
  }
  // With 3 groups and nodes for 0 and 2 only, this creates a node for 1; as that group has no
  // target, OnInsertGrp binds it instead of inserting another.
  if (nodes < n)
    for (int g = 0; g < n; ++g)
      if (!book_->GetGrpAt(g)->GetNotifyTarget()) {
        auto* node = new CTarvelinaDataNode_Grp(this);
        if (!node->Create(g)) node->Destroy();
      }
  if (QVRTreeNode* last = GetChildAt(GetChildCount() - 1)) last->Notify(1, 1, nullptr);
}

bool CTarvelinaDataNode_Book_Ptn::OnNotify(QVRNotifySource* source, int code, long param,
                                           CNotifyData* data) {
  switch (code) {
    case 1:
      FreeNotifyData(data);
      // Bit 0 marks the label as out of date. The text is rebuilt only at code -1, so several
      // changes before it cost one rewrite.
      flags_ |= 1;
      if (param == 1) resynchronise();
      return true;
    case 2: {
      auto* record = dynamic_cast<::CNotifyDataCreaNodo*>(data);
      if (!record || !record->data) {
        FreeNotifyData(data);
        return false;
      }
      // The book is taken from the record before the base class receives that record, and it must
      // be set before the group nodes are created, as they fetch it from their parent.
      book_ = record->data;
      book_->SetNotifyTarget(this);
      if (!CTarvelinaNode::OnNotify(source, code, param, data)) return false;
      for (int g = 0; g < book_->GetGrpArSize(); ++g) {
        auto* node = new CTarvelinaDataNode_Grp(this);
        if (!node->Create(g)) node->Destroy();
      }
      PostNotify(1, 0, nullptr);
      return true;
    }
    case 3:
    case 4:
      return CTarvelinaNode::OnNotify(source, code, param, data);
    case 5:
    case 6: {
      FreeNotifyData(data);
      flags_ |= 1;
      CTarvelinaDocEvent event(this, 1003, 0);
      event.m_nGrp = static_cast<int>(param);
      event.UpdateLbPn(code == 5 ? 1005 : 1007);
      return true;
    }
    case 7:
      askToOpen(this, param, data);
      return true;
    case -2: {
      CTarvelinaDocEvent event(this, 1003, 0);
      event.UpdateLbPn(-2);
      return true;
    }
    case -1: {
      if ((flags_ & 1) && HasItem()) {
        CString title("Libretto Punti noti");
        title.LoadString(4220);
        CString label;
        label.Format("%s (%d Grup.)", title.c_str(), GetGrpCount());
        SetItemText(label.str());
      }
      CTarvelinaDocEvent event(this, 1003, 0);
      event.UpdateLbPn(-1);
      // Cleared last, so the next code -1 leaves the label alone unless codes 1, 5 or 6 have come
      // in between.
      flags_ = 0;
      return true;
    }
    default:
      FreeNotifyData(data);
      return true;
  }
}

// The group node.

CTarvelinaDataNode_Grp::CTarvelinaDataNode_Grp(CTarvelinaDataNode_Book_Ptn* parent)
    : CTarvelinaNode(parent) {}

CTarvelinaDataNode_Grp::CTarvelinaDataNode_Grp(const CTarvelinaDataNode_Grp& other)
    : CTarvelinaNode(other), index_(other.index_), book_(other.book_), flags_(other.flags_) {}

CTarvelinaDataNode_Grp::~CTarvelinaDataNode_Grp() {
  CGrpPnt* grp = GetGrpData();
  // After a removal another group may stand at index_, so the link is cleared only if it still
  // points to this node.
  if (grp && grp->GetNotifyTarget() == this) grp->SetNotifyTarget(nullptr);
}

bool CTarvelinaDataNode_Grp::Create(int index) {
  auto* record = new ::CNotifyDataCreaNodo;
  record->templateId = 193;
  CTarvelinaDataNode_Book_Ptn* parent = GetParent();
  // Without a book node as parent the record carries no book, and code 2 then refuses it.
  record->data = parent ? parent->GetLibPnt() : nullptr;
  record->index = index;
  return Notify(2, 0, record);
}

// Moves the node to another position in the book. The former group's target is not cleared, since
// that group may already belong to another node. The refresh is sent even when nothing moved.
void CTarvelinaDataNode_Grp::Attach(int index) {
  CGrpPnt* grp = GetGrpData();
  if (index != index_ || !grp || grp->GetNotifyTarget() != this) {
    index_ = index;
    if (CGrpPnt* now = GetGrpData()) now->SetNotifyTarget(this);
  }
  Notify(1, 1, nullptr);
}

// The reference is to a member refilled at each call, so copy the text if it must outlive the next
// one; it is empty when there is no group.
const std::string& CTarvelinaDataNode_Grp::GetGrpName() {
  std::string descr, comm, data;
  name_.clear();
  if (CGrpPnt* grp = GetGrpData()) grp->GetLabels(name_, descr, comm, data);
  return name_;
}

int CTarvelinaDataNode_Grp::GetGrpCount() const { return book_ ? book_->GetGrpArSize() : 0; }

CTarvelinaDataNode_Grp* CTarvelinaDataNode_Grp::GetGrp(int) const {
  CGrpPnt* grp = GetGrpData();
  return grp ? dynamic_cast<CTarvelinaDataNode_Grp*>(grp->GetNotifyTarget()) : nullptr;
}

int CTarvelinaDataNode_Grp::GetPtnCount() const { return book_ ? book_->GetPtnArSize(index_) : 0; }

CGrpPnt* CTarvelinaDataNode_Grp::GetGrpData() const { return GetGrpData(index_); }

CGrpPnt* CTarvelinaDataNode_Grp::GetGrpData(int g) const {
  return book_ ? book_->GetGrpAt(g) : nullptr;
}

CPunPnt* CTarvelinaDataNode_Grp::GetPtnData(int p) const {
  return book_ ? book_->GetPtnAt(index_, p) : nullptr;
}

CTarvelinaNodeView_Ptn* CTarvelinaDataNode_Grp::GetView() const {
  return dynamic_cast<CTarvelinaNodeView_Ptn*>(CTarvelinaNode::GetView());
}

CTarvelinaDataNode_Book_Ptn* CTarvelinaDataNode_Grp::GetParent() const {
  return dynamic_cast<CTarvelinaDataNode_Book_Ptn*>(GetParentNode());
}

bool CTarvelinaDataNode_Grp::GetRow(int p, CStringArray& texts) {
  const CPunPnt* pt = GetPtnData(p);
  if (!pt) return false;
  ensureSize(texts);
  texts[0] = std::to_string(p + 1);
  texts[1] = pt->GetNome();
  // Y comes before X in the columns; PutRow must keep the same order.
  texts[2] = coordText(pt->GetCoordY());
  texts[3] = coordText(pt->GetCoordX());
  texts[4] = coordText(pt->GetCoordZ());
  texts[5] = pt->GetCode();
  return true;
}

bool CTarvelinaDataNode_Grp::PutRow(int p, CStringArray& texts) {
  CPunPnt* pt = GetPtnData(p);
  if (!pt) return false;
  ensureSize(texts);
  // Only the cells that differ from what the point shows now are taken, so
  // an untouched coordinate keeps its full precision.
  CStringArray now;
  // For example, 12.34567 shows as 12.346; if that text comes back unchanged, 12.34567 stays
  // stored. Cell 0 is the row number and is not read back.
  GetRow(p, now);
  if (texts[1] != now[1]) pt->SetNome(texts[1].str());
  if (texts[2] != now[2]) pt->SetCoordY(coordOf(texts[2]));
  if (texts[3] != now[3]) pt->SetCoordX(coordOf(texts[3]));
  if (texts[4] != now[4]) pt->SetCoordZ(coordOf(texts[4]));
  if (texts[5] != now[5]) pt->SetCode(texts[5].str());
  // The derived values are computed after the last setter and before the notifications, so that
  // listeners read a finished point.
  pt->CalcolaCodeEgn();
  pt->CalcolaValiditaXYZ();
  Notify(4, p, nullptr);
  // Points travel in the payload as index plus 100, the numbering that OnPostOpenMsg turns back
  // into a grid row.
  notifySuite(this, 3, new CNotifyDataLibPnt(index_, p + 100));
  return true;
}

bool CTarvelinaDataNode_Grp::Get(CStringArray& texts) {
  CGrpPnt* grp = GetGrpData();
  if (!grp) return false;
  ensureSize(texts);
  std::string nome, descr, comm, data;
  grp->GetLabels(nome, descr, comm, data);
  texts[0] = std::to_string(index_ + 1);
  texts[1] = nome;
  texts[2] = descr;
  texts[3] = comm;
  texts[4] = data;
  texts[5] = StringDaDouble(GetPtnCount(), 0, 0);
  return true;
}

bool CTarvelinaDataNode_Grp::Put(CStringArray& texts) {
  CGrpPnt* grp = GetGrpData();
  if (!grp) return false;
  ensureSize(texts);
  // Cells 0 and 5, the number and the point count, are derived and therefore ignored here.
  grp->SetLabels(texts[1].str(), texts[2].str(), texts[3].str(), texts[4].str());
  Notify(1, 0, nullptr);
  return true;
}

int CTarvelinaDataNode_Grp::InsertRow(int first, int count) {
  if (!GetGrpData()) return 0;
  return insertRows(
      *this, first, count, [this] { return GetPtnCount(); },
      [this](int index) {
        // The append position is read before the point is added: with 3 points, the new one is
        // announced as 3.
        const int at = index < 0 ? GetPtnCount() : index;
        if (!(index < 0 ? book_->AddPtn(index_) : book_->InsPtnAt(index_, at))) return false;
        PostNotify(5, at, nullptr);
        return true;
      });
}

int CTarvelinaDataNode_Grp::DeleteRow(int first, int count) {
  if (first < 0 || first >= GetPtnCount()) return -1;
  int removed = 0;
  BeginNotify();
  // Deleting from the end keeps the lower indexes valid: with 4 points, first 1 and count 5 delete
  // 3, 2 and 1.
  const int last = std::min(first + count, GetPtnCount()) - 1;
  for (int p = last; p >= first; --p) {
    // The suite is told while the point still exists; the node's own code 6 follows only after a
    // successful deletion.
    notifySuite(this, 4, new CNotifyDataLibPnt(index_, p + 100));
    if (!book_->DelPtnAt(index_, p)) break;
    PostNotify(6, p, nullptr);
    ++removed;
  }
  EndNotify(true);
  return removed;
}

void CTarvelinaDataNode_Grp::OnPostOpenMsg(long param) {
  CTarvelinaNodeView_Ptn* view = GetView();
  CTarvelinaNodeSheet_Ptn* sheet = view ? view->GetSheet() : nullptr;
  auto* page = sheet ? dynamic_cast<CGrid_SheetPage_Ptn*>(sheet->GetPage(0)) : nullptr;
  if (!page) return;
  CGridCtrl& grid = page->grid();
  // Index plus 100 becomes a one-based row: 100 gives row 1. The -1 that stands for no point gives
  // -100 and is dropped by the range check.
  const long row = param - 99;
  if (row < 1 || row >= grid.GetRowCount()) return;
  const int r = static_cast<int>(row);
  grid.EnsureVisible(r, 1);
  grid.SetFocusCell(r, 1);
  grid.SetSelectedRange(r, 0, r, 5);
  grid.RedrawWindow();
}

bool CTarvelinaDataNode_Grp::OnNotify(QVRNotifySource* source, int code, long param,
                                      CNotifyData* data) {
  // Taken before the switch because code 3 changes the book; code 2 uses index_ instead, as its
  // index is assigned only during the handling.
  const int g = index_;
  CTarvelinaDocEvent event(this, 1003, 0);
  switch (code) {
    case 1:
      FreeNotifyData(data);
      flags_ |= 1;
      event.UpdateGrp(g, 1003);
      if (param == 1) {
        CTarvelinaDocEvent first(this, 1003, 0);
        first.UpdatePtn(g, 0, 1000);
        CTarvelinaDocEvent last(this, 1003, 0);
        last.UpdatePtn(g, GetPtnCount() - 1, 1000);
      }
      return true;
    case 2: {
      auto* record = dynamic_cast<::CNotifyDataCreaNodo*>(data);
      if (!record || !record->data) {
        FreeNotifyData(data);
        index_ = -1;
        return false;
      }
      book_ = record->data;
      index_ = record->index;
      // The position must be in the record before the base class receives it.
      record->position = GetSiblingAt(index_);
      if (!CTarvelinaNode::OnNotify(source, code, param, data)) {
        index_ = -1;
        return false;
      }
      flags_ |= 1;
      CTarvelinaDataNode_Book_Ptn* parent = GetParent();
      if (!parent || parent->OnInsertGrp(this) < 0) {
        index_ = -1;
        return false;
      }
      event.UpdateGrp(index_, 1000);
      PostNotify(1, 0, nullptr);
      return true;
    }
    case 3: {
      // The views hear of the removal first, while the index still matches their group; then the
      // book drops the group, and the base class finishes last.
      event.UpdateGrp(g, 1004);
      if (CTarvelinaDataNode_Book_Ptn* parent = GetParent()) parent->OnRemoveGrp(this);
      return CTarvelinaNode::OnNotify(source, code, param, data);
    }
    case 4:
      FreeNotifyData(data);
      event.UpdatePtn(g, static_cast<int>(param), 1003);
      return true;
    case 5:
    case 6:
      FreeNotifyData(data);
      flags_ |= 1;
      event.m_nPtn = static_cast<int>(param);
      event.UpdateGrp(g, code == 5 ? 1005 : 1007);
      return true;
    case 7:
      askToOpen(this, param, data);
      return true;
    case -2:
      event.UpdateGrp(g, -2);
      return true;
    case -1: {
      if ((flags_ & 1) && HasItem()) {
        CString label;
        label.Format("Gruppo %s (%d Pt.)", GetGrpName().c_str(), GetPtnCount());
        SetItemText(label.str());
      }
      event.UpdateGrp(g, -1);
      flags_ = 0;
      return true;
    }
    default:
      FreeNotifyData(data);
      return true;
  }
}
