#pragma once
// Deleting drawn field-book points, and the two point-creating operations
// that do nothing.

#include <qvr6uglc/CObjBuildLibCmp.h>

#include <vector>

// Picks points (stations, orientation points and drawing entities are
// refused; so are OR, QU, PO points, those of codes 8 and 32 and duplicated
// ones, with a warning); the right button and a yes delete the picked
// points from the book and the drawing and notify the book once.
class QVR6UGLC_EXPORT CObjBuildCancPunTopog : public CObjBuildLibCmp {
 public:
  CObjBuildCancPunTopog(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildCancPunTopog(const CObjBuildCancPunTopog& other) = default;
  ~CObjBuildCancPunTopog() override;

 protected:
  bool entitySelect(CVlaxOpState* op, int id) override;
  void Lavora() override;

 private:
  bool PuntoSelIsOK();
  void RitrovaPuntiSel();
  void CancellaPunti();

  CPun* Punto = nullptr;
  std::vector<int> PuntiSel;
};

// Kept for the host's menus: neither starts an operation.
class QVR6UGLC_EXPORT CObjBuildCreaPunOR : public CObjectBuilder {
 public:
  CObjBuildCreaPunOR(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildCreaPunOR(const CObjBuildCreaPunOR& other) = default;
  ~CObjBuildCreaPunOR() override;

  // Does nothing: the host deletes the object.
  void Esegui() {}

  void operationInit(CVlaxOpState*) override {}
  void operationProgress(CVlaxOpState*, short) override {}
  void operationEnd(CVlaxOpState* op) override;
  // True for a point.
  bool entitySelect(CVlaxOpState* op, int id) override;

 private:
  bool PuntoSelIsOK() { return false; }
  void ChiedeNuoviValori(int) {}

  CVlaxEng& Eng;
  CLibCmp& Lib;
  CDisLibCmp& Dis;
};

class QVR6UGLC_EXPORT CObjBuildCreaPunPO : public CObjBuildCreaPunOR {
 public:
  using CObjBuildCreaPunOR::CObjBuildCreaPunOR;
  CObjBuildCreaPunPO(const CObjBuildCreaPunPO& other) = default;
  ~CObjBuildCreaPunPO() override;
};
