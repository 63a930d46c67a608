#pragma once
// The known-points book: groups of named points with their X, Y, Z.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr2dtgn/Egn.h>
#include <qvr3dtpn/qvr3dtpn_export.h>

#include <memory>
#include <string>
#include <vector>

class ofpstream;
class ifpstream;

// A known point: a named element whose second text is its code.
class QVR3DTPN_EXPORT CPunPnt : public CEgn {
 public:
  std::string GetCode() const { return GetSecScri(); }
  void SetCode(const std::string& code) { SetSecScri(code); }
};

// A group of known points, with four labels; it owns its points.
class QVR3DTPN_EXPORT CGrpPnt : public QVRNotifySource {
 public:
  void SetLabels(const std::string& nome, const std::string& descr, const std::string& comm,
                 const std::string& data);
  void GetLabels(std::string& nome, std::string& descr, std::string& comm, std::string& data) const;

 private:
  friend class CLibPnt;
  std::string labels_[4];
  std::vector<std::unique_ptr<CPunPnt>> ptn_;
};

// The book owns its groups. Indices are 0-based; a null result or a count of
// 0 means an index out of range.
class QVR3DTPN_EXPORT CLibPnt : public QVRNotifySource {
 public:
  int GetGrpArSize() const { return static_cast<int>(grp_.size()); }
  CGrpPnt* GetGrpAt(int g) const;
  CGrpPnt* AddGrp();
  int GetPtnArSize(int g) const;
  CPunPnt* GetPtnAt(int g, int p) const;
  // Appends a point to group g; null for a bad group.
  CPunPnt* AddPtn(int g);
  // A new group or point before index g or p (0 to the count); null for an
  // index out of range.
  CGrpPnt* InsGrpAt(int g);
  CPunPnt* InsPtnAt(int g, int p);
  // Deletes a group or point; false for an index out of range.
  bool DelGrpAt(int g);
  bool DelPtnAt(int g, int p);

  // Project-file block: the groups with their labels and points (name, code,
  // X, Y, Z). The book has no options, so `replace` changes nothing; with
  // `data` the groups are appended behind those held, otherwise the block is
  // skipped. A damaged block fails the stream and adds nothing.
  void SalvaInFile(ofpstream& os, short version) const;
  void LeggeDaFile(ifpstream& is, bool replace, bool data, short version);

 private:
  std::vector<std::unique_ptr<CGrpPnt>> grp_;
};
