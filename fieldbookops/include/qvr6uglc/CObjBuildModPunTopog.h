#pragma once
// Editing drawn field-book points.

#include <qvr6uglc/CObjBuildLibCmp.h>

#include <vector>

// Picks points one at a time (refusing those the deletion refuses) and
// edits each in a dialog: name, code, prism height and polar observation.
// An accepted edit recomputes the point from its station, draws it again,
// marks the book modified and notifies it.
class QVR6UGLC_EXPORT CObjBuildModPunTopog : public CObjBuildLibCmp {
 public:
  CObjBuildModPunTopog(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildModPunTopog(const CObjBuildModPunTopog& other) = default;
  ~CObjBuildModPunTopog() override;

 protected:
  void operationInit(CVlaxOpState* op) override;
  void operationProgress(CVlaxOpState* op, short step) override;
  bool entitySelect(CVlaxOpState* op, int id) override;

 private:
  bool PuntoSelIsOK(CPun* pun);
  void ProcessAllPtSel();
  bool ModSngPtSel(int id);
  // The coordinates from the station and the reduced observation.
  void CalcolaCoord(CPun& pun, const CSta& sta) const;

  std::vector<int> PuntiSel;
  bool InAttesa = false;
};
