// Moving element labels, the drawn book's display options, the label reset.

#include <qvr4dggn/DlgOpzEgnDispl.h>
#include <qvr6uglc/CObjBuildMoveScriEtp.h>

// Lets the user drag the labels of a station, point or orientation and records the displacement in
// the book element. It runs on the engine's attribute-move command, so it has no pick strategy and
// redefines Mia and Avvia. entitySelect stores the label positions before the move, and
// operationEnd adds the difference to the element's shifts. The two free functions redraw the book
// after a change of display options and clear all the shifts.
CObjBuildMoveScriEtp::CObjBuildMoveScriEtp(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
    : CObjBuildLibCmp(eng, lib, dis, nullptr, 20184, 20185) {}

CObjBuildMoveScriEtp::~CObjBuildMoveScriEtp() = default;

bool CObjBuildMoveScriEtp::Mia(CVlaxOpState* op) const {
  return CVlaxOperation(op).IsOperationMoveAttrib();
}

bool CObjBuildMoveScriEtp::Avvia() { return Eng.ModifyMoveAttrib(); }

void CObjBuildMoveScriEtp::OnMouseRButtonDown(CVlaxOpState* op) {
  // The base handler is bypassed on purpose of the move command: a click here neither sets
  // Conferma nor finishes, and operationEnd does not ask for it.
  CObjectBuilder::OnMouseRButtonDown(op);
}

void CObjBuildMoveScriEtp::operationInit(CVlaxOpState* op) {
  if (Mia(op)) CVlaxOperation(op).dontCreateUndo();
  CObjBuildLibCmp::operationInit(op);
}

bool CObjBuildMoveScriEtp::entitySelect(CVlaxOpState* op, int id) {
  if (!Mia(op)) return CObjBuildLibCmp::entitySelect(op, id);
  const int tipo = TipoDi(id);
  if (tipo != TIPO_ENT_STA && tipo != TIPO_ENT_PUN && tipo != TIPO_ENT_ORI) return false;
  // Elemento works from IdSel, so it is set before the check and put back to 0 on failure, which
  // operationEnd takes as nothing picked.
  IdSel = id;
  if (!Elemento()) {
    IdSel = 0;
    return false;
  }
  LeggeCoordAttrib(X, Y);
  return true;
}

void CObjBuildMoveScriEtp::LeggeCoordAttrib(double* x3, double* y3) const {
  for (int i = 0; i < 3; ++i) {
    double x, y, z;
    std::string testo;
    if (Eng.GetValAttrib(Eng.GetAttribNo(IdSel, i), x, y, z, testo)) {
      x3[i] = x;
      y3[i] = y;
    } else {
      // An attribute that cannot be read before or after the move counts as 0 both times, leaving
      // its shift unchanged.
      x3[i] = y3[i] = 0.0;
    }
  }
}

CEgn* CObjBuildMoveScriEtp::Elemento() const {
  int j, k;
  switch (TipoDi(IdSel)) {
    case TIPO_ENT_STA:
      return StaDi(IdSel, j, k);
    case TIPO_ENT_PUN:
      return PunDi(IdSel);
    case TIPO_ENT_ORI:
      return OriDi(IdSel);
    default:
      return nullptr;
  }
}

void CObjBuildMoveScriEtp::operationEnd(CVlaxOpState* op) {
  if (!Mia(op)) return CObjBuildLibCmp::operationEnd(op);
  CEgn* e = IdSel != 0 ? Elemento() : nullptr;
  if (e) {
    double x[3], y[3];
    LeggeCoordAttrib(x, y);
    // Shifts accumulate over moves: an old shift of 1.5 and a label dragged from 10 to 12.5 give
    // 4.0.
    auto nuovo = [](float vecchio, double dopo, double prima) {
      return static_cast<float>(static_cast<double>(vecchio) + (dopo - prima));
    };
    // Attribute order and shift numbers differ: attribute 0 belongs to S2, 1 to S1 and 2 to S3.
    e->SetShiftS2x(nuovo(e->GetShiftS2x(), x[0], X[0]));
    e->SetShiftS2y(nuovo(e->GetShiftS2y(), y[0], Y[0]));
    e->SetShiftS1x(nuovo(e->GetShiftS1x(), x[1], X[1]));
    e->SetShiftS1y(nuovo(e->GetShiftS1y(), y[1], Y[1]));
    e->SetShiftS3x(nuovo(e->GetShiftS3x(), x[2], X[2]));
    e->SetShiftS3y(nuovo(e->GetShiftS3y(), y[2], Y[2]));
    Lib.OpzLibCmp.ShiftMod = true;
    Lib.SetModifiedFlag(true);
  }
  Chiudi();
}

bool FModOpzEtpDispl(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, int page) {
  eng.StopExecuteCommand();
  eng.DeselectAllEnt();
  if (!FDlgOpzEgnDispl(lib.OpzListDisEtp, &eng, &page, true)) return false;
  dis.AnnullaTutto();
  dis.CreaTutto(false, false);
  eng.RedrawAllView();
  lib.SetModifiedFlag(true);
  return true;
}

void FRipristScriEtp(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, int) {
  for (int j = 0; j < lib.GetJobArSize(); ++j)
    for (int k = 0; k < lib.GetStaArSize(j); ++k) {
      lib.GetStaAt(j, k)->AnnullaShiftS();
      for (int m = 0; m < lib.GetPunArSize(j, k); ++m) lib.GetPunAt(j, k, m)->AnnullaShiftS();
    }
  for (int i = 0; i < lib.GetOriArSize(); ++i) lib.GetOriAt(i)->AnnullaShiftS();
  lib.OpzLibCmp.ShiftMod = false;
  lib.SetModifiedFlag(true);
  // The labels are recreated only after every shift is cleared.
  dis.DelAllEtp();
  dis.AddAllEtp(false, false);
  eng.RedrawAllView();
}
