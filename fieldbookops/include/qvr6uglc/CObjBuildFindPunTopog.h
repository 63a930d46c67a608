#pragma once
// Finding a drawn point in the field book, and showing the coordinates of
// picked entities.

#include <qvr6uglc/CObjBuildLibCmp.h>

// Picks one point; when the operation has ended, the point's station is
// notified (code 7, parameter 1, a CNotifyDataLibCmp of job, station and
// point + 100) so that the book's viewers show it.
class QVR6UGLC_EXPORT CObjBuildFindPunTopog : public CObjBuildLibCmp {
 public:
  CObjBuildFindPunTopog(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildFindPunTopog(const CObjBuildFindPunTopog& other) = default;
  // Sends the notification of a picked point.
  ~CObjBuildFindPunTopog() override;

 protected:
  void operationInit(CVlaxOpState* op) override;
  void operationProgress(CVlaxOpState* op, short step) override;
  bool entitySelect(CVlaxOpState* op, int id) override;

 private:
  void EvidenziaPtInLibCmp();

  int IdSel = 0;
  bool Selezionato = false;
};

// Shows after each pick, in the coordinate dialogs, every selected entity:
// field-book points and stations with their names, drawing points, lines,
// arcs, circles, texts, polylines and inserts with their geometry.
class QVR6UGLC_EXPORT CObjBuildShowCoord : public CObjBuildLibCmp {
 public:
  CObjBuildShowCoord(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildShowCoord(const CObjBuildShowCoord& other) = default;
  ~CObjBuildShowCoord() override;

 protected:
  void operationProgress(CVlaxOpState* op, short step) override;
  bool entitySelect(CVlaxOpState* op, int id) override;

 private:
  void MostraAllEntSel();
  // False when the user wants to stop.
  bool MostraSngEntSel(int id);
  bool MostraEntGrafica(int id);

  bool Selezione = false;
};
