#pragma once
// The tree nodes of the known-points book and of its groups: each is the
// notification target of its data, keeps its tree label and turns what it
// hears into document events.

#include <qvr3dtpn/CLibPnt.h>
#include <qvr7vdoc/TarvelinaNode.h>
#include <qvr8vspn/qvr8vspn_export.h>

class CTarvelinaDataNode_Grp;
class CTarvelinaNodeView_Ptn;

// The creation record of a book or group node.
class QVR8VSPN_EXPORT CNotifyDataCreaNodo : public QVRTreeNode::CNotifyDataCreaNodo {
 public:
  ~CNotifyDataCreaNodo() override;
  CLibPnt* data = nullptr;
  int index = -1;
};

class QVR8VSPN_EXPORT CTarvelinaDataNode_Book_Ptn : public CTarvelinaNode {
 public:
  explicit CTarvelinaDataNode_Book_Ptn(CTarvelinaNode* parent);
  CTarvelinaDataNode_Book_Ptn(const CTarvelinaDataNode_Book_Ptn& other);
  ~CTarvelinaDataNode_Book_Ptn() override;

  bool OnNotify(QVRNotifySource* source, int code, long param, CNotifyData* data) override;
  virtual int GetNodeClassID() const { return 1013; }
  // Bind a group node to a group of the book, or delete its group; both
  // answer the group index (-1 for none).
  virtual int OnRemoveGrp(CTarvelinaDataNode_Grp* node);
  virtual int OnInsertGrp(CTarvelinaDataNode_Grp* node);
  // Groups as grid rows: the number removed (-1 for a bad first row), the
  // growth of the group count.
  virtual int DeleteRow(int first, int count);
  virtual int InsertRow(int first, int count);

  bool Create(CLibPnt* book);
  CLibPnt* GetLibPnt() const { return book_; }
  int GetGrpCount() const;
  CTarvelinaDataNode_Grp* GetGrp(int g) const;
  int GetPtnCount(int g) const;
  CGrpPnt* GetGrpData(int g) const;
  CPunPnt* GetPtnData(int g, int p) const;
  // The group row of group g, through its node; false without one.
  bool PutRow(int g, CStringArray& texts);
  bool GetRow(int g, CStringArray& texts);
  bool Put(CStringArray&) { return true; }
  bool Get(CStringArray&) { return true; }

 private:
  void resynchronise();
  CLibPnt* book_ = nullptr;
  WORD flags_ = 0;
};

class QVR8VSPN_EXPORT CTarvelinaDataNode_Grp : public CTarvelinaNode {
 public:
  explicit CTarvelinaDataNode_Grp(CTarvelinaDataNode_Book_Ptn* parent);
  CTarvelinaDataNode_Grp(const CTarvelinaDataNode_Grp& other);
  ~CTarvelinaDataNode_Grp() override;

  void OnInsertChild(QVRTreeNode*) override {}
  void OnRemoveChild(QVRTreeNode*) override {}
  bool OnNotify(QVRNotifySource* source, int code, long param, CNotifyData* data) override;
  // Shows the point of grid row param - 99 in the view's points grid.
  void OnPostOpenMsg(long param) override;
  virtual int GetNodeClassID() const { return 1014; }
  // Points as grid rows, as the book node's groups.
  virtual int DeleteRow(int first, int count);
  virtual int InsertRow(int first, int count);

  // Index -1 appends a group.
  bool Create(int index);
  void Attach(int index);
  int GetIndex() const { return index_; }
  const std::string& GetGrpName();
  CLibPnt* GetGrp() const { return book_; }
  int GetGrpCount() const;
  CTarvelinaDataNode_Grp* GetGrp(int) const;
  int GetPtnCount() const;
  CGrpPnt* GetGrpData() const;
  CGrpPnt* GetGrpData(int g) const;
  CPunPnt* GetPtnData(int p) const;
  CTarvelinaNodeView_Ptn* GetView() const;
  CTarvelinaDataNode_Book_Ptn* GetParent() const;
  // Point rows; false for a point out of range.
  bool PutRow(int p, CStringArray& texts);
  bool GetRow(int p, CStringArray& texts);
  // The group row.
  bool Put(CStringArray& texts);
  bool Get(CStringArray& texts);

 private:
  friend class CTarvelinaDataNode_Book_Ptn;
  int index_ = -1;
  CLibPnt* book_ = nullptr;
  WORD flags_ = 0;
  std::string name_;
};
