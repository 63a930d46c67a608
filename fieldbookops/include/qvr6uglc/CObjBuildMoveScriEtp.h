#pragma once
// Moving the labels of drawn field-book elements, the display options of
// the drawn book and the reset of its labels.

#include <qvr6uglc/CObjBuildLibCmp.h>

// Lets the user drag a text of a drawn station, point or orientation point
// with the engine's attribute move, and stores the dragged distance in the
// element's label offsets (attribute 0: S2, 1: S1, 2: S3), so that a redraw
// puts the labels where they were dropped.
class QVR6UGLC_EXPORT CObjBuildMoveScriEtp : public CObjBuildLibCmp {
 public:
  CObjBuildMoveScriEtp(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildMoveScriEtp(const CObjBuildMoveScriEtp& other) = default;
  ~CObjBuildMoveScriEtp() override;

 protected:
  void OnMouseRButtonDown(CVlaxOpState* op) override;
  void operationInit(CVlaxOpState* op) override;
  void operationEnd(CVlaxOpState* op) override;
  bool entitySelect(CVlaxOpState* op, int id) override;
  bool Mia(CVlaxOpState* op) const override;
  bool Avvia() override;

 private:
  // The x and y of attributes 0, 1 and 2 of the picked entity (0 and 0 for
  // one that cannot be read).
  void LeggeCoordAttrib(double* x3, double* y3) const;
  // The picked element, when it is still one of the book's.
  CEgn* Elemento() const;

  int IdSel = 0;
  double X[3] = {0, 0, 0};
  double Y[3] = {0, 0, 0};
};

// Edits the book's display options in their dialog and, when confirmed,
// draws the book again; true when confirmed. `page` goes to the dialog.
QVR6UGLC_EXPORT bool FModOpzEtpDispl(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, int page);
// Puts every label of the book back at its default place and draws the
// labels again; the int is not used.
QVR6UGLC_EXPORT void FRipristScriEtp(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, int unused);
