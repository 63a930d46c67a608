// Object builders, pick strategies, running operations and scripted events.

#include <qvr2cden/CObjectBuilder.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntInsert.h>

#include <algorithm>

#include "OpState.h"

// --- Pick strategies ---

CVlaxPickPriorStrat::CVlaxPickPriorStrat(int code) : code_(code) {}

// The array reference fixes the length at 12, so the copy fills table_ exactly. GetCode answers 0
// for a strategy made this way.
CVlaxPickPriorStrat::CVlaxPickPriorStrat(const short (&table)[12]) : code_(0) {
  std::copy(std::begin(table), std::end(table), table_.begin());
}

// --- The builder's defaults ---

CObjectBuilder::~CObjectBuilder() = default;
void CObjectBuilder::OnMouseMove(CVlaxOpState*, double, double) {}
// Only raises the finish flag; the engine calls operationEnd after this hook has returned.
void CObjectBuilder::OnMouseRButtonDown(CVlaxOpState* op) { CVlaxOperation(op).finish(); }
void CObjectBuilder::OnChar(CVlaxOpState*, int) {}
void CObjectBuilder::operationInit(CVlaxOpState*) {}
void CObjectBuilder::operationProgress(CVlaxOpState*, short) {}
// An override that skips this call still loses its place as current builder, because
// terminaOperazione clears builder_ itself.
void CObjectBuilder::operationEnd(CVlaxOpState*) { eng_.RestoreDefaultOB(); }
void CObjectBuilder::operationTerminated(CVlaxOpState*) {}
bool CObjectBuilder::entityCreate(CVlaxOpState*, int) { return true; }
bool CObjectBuilder::entitySelect(CVlaxOpState*, int) { return true; }
bool CObjectBuilder::entityDelete(CVlaxOpState*, int) { return true; }
bool CObjectBuilder::entityModify(CVlaxOpState*, int) { return true; }
void CObjectBuilder::entityModified(CVlaxOpState*, int) {}
void CObjectBuilder::OnUndoRedoEntityCreate(int) {}
void CObjectBuilder::OnUndoRedoEntityModified(int) {}
void CObjectBuilder::OnUndoRedoEntityDelete(int) {}
void CObjectBuilder::setHelpText(const char* text) {
  eng_.LogScreen(std::string("help ") + (text ? text : ""));
}
void CObjectBuilder::setHelpTextNoOper() { eng_.LogScreen("help-no-oper"); }

// --- The running operation ---

bool CVlaxOperation::IsOperationSelection() const {
  return op_ && op_->kind == CVlaxOpState::TKind::Selezione;
}
bool CVlaxOperation::IsOperationMoveAttrib() const {
  return op_ && op_->kind == CVlaxOpState::TKind::SpostaAttributo;
}
// The count grows with each kept pick even when multi-select is off: after two kept picks this
// gives 3, though only the last may be selected.
short CVlaxOperation::getNoState() const { return op_ ? static_cast<short>(1 + op_->accepted) : 0; }
void CVlaxOperation::allowMultiSelect(bool allow) {
  if (op_) op_->multiSelect = allow;
}
void CVlaxOperation::dontCreateUndo() {
  if (op_) op_->noUndo = true;
}
// The hook still holds the state behind op_, so the request is only noted here; dopoHook acts on
// it.
void CVlaxOperation::finish() {
  if (op_) op_->finishAsked = true;
}

// --- The engine's side ---

void CVlaxEng::SetNewOB(CObjectBuilder* builder) { builder_ = builder; }
void CVlaxEng::RestoreDefaultOB() { builder_ = nullptr; }
bool CVlaxEng::SelectAnEnt(CVlaxPickPriorStrat* strategy) { return avviaOperazione(0, strategy); }
bool CVlaxEng::ModifyMoveAttrib() { return avviaOperazione(1, nullptr); }

// Refuses to start without a builder or while another operation runs. operationInit may itself ask
// to finish, so true can come back with the operation already over.
bool CVlaxEng::avviaOperazione(int kind, CVlaxPickPriorStrat* strategy) {
  if (builder_ == nullptr || op_ != nullptr) return false;
  op_ = std::make_unique<CVlaxOpState>(
      *builder_, strategy,
      kind == 0 ? CVlaxOpState::TKind::Selezione : CVlaxOpState::TKind::SpostaAttributo);
  // While the depth is above zero, a finish request or StopExecuteCommand from inside the hook is
  // deferred, which keeps the state alive until the hook returns.
  ++hookDepth_;
  op_->builder->operationInit(op_.get());
  --hookDepth_;
  dopoHook();
  return true;
}

// Called after each hook sequence, once the depth is back down; in a nested call the depth is
// still above zero and the outer call does the ending.
void CVlaxEng::dopoHook() {
  if (hookDepth_ == 0 && op_ && op_->finishAsked) terminaOperazione();
}

void CVlaxEng::terminaOperazione() {
  if (!op_ || op_->ending) return;
  // Set before the hook so that events sent from operationEnd are refused and the ending cannot
  // start twice.
  op_->ending = true;
  CObjectBuilder* b = op_->builder;
  ++hookDepth_;
  b->operationEnd(op_.get());
  --hookDepth_;
  // The state goes after the hook, which was given a pointer to it.
  op_.reset();
  // The builder may be gone: it is never used again.
  if (builder_ == b) builder_ = nullptr;
}

void CVlaxEng::StopExecuteCommand() {
  if (!op_) return;
  if (hookDepth_ > 0)
    op_->finishAsked = true;
  else
    terminaOperazione();
}

// True means the event reached a selection, not that the pick was kept; a refused pick still
// reports progress, with the step unchanged.
bool CVlaxEng::evPick(int id) {
  if (!op_ || op_->ending || op_->kind != CVlaxOpState::TKind::Selezione || !inLista(id))
    return false;
  CVlaxOpState* op = op_.get();
  ++hookDepth_;
  const bool keep = op->builder->entitySelect(op, id);
  if (keep) {
    CEntTable& table = data_->getEntTable();
    // Clearing comes before selecting, so the new pick is the one left.
    if (!op->multiSelect) table.unselectAll();
    table.select(entita(id));
    ++op->accepted;
  }
  // The first kept pick reports step 2. A hook that asked to finish gets no progress call, but its
  // kept pick stays selected.
  if (!op->finishAsked) op->builder->operationProgress(op, CVlaxOperation(op).getNoState());
  --hookDepth_;
  dopoHook();
  return true;
}

// True even when an override of the hook does not ask to finish and the operation goes on.
bool CVlaxEng::evRightButton() {
  if (!op_ || op_->ending) return false;
  ++hookDepth_;
  op_->builder->OnMouseRButtonDown(op_.get());
  --hookDepth_;
  dopoHook();
  return true;
}

bool CVlaxEng::evEscape() {
  if (!op_ || op_->ending) return false;
  terminaOperazione();
  return true;
}

// A refused insert leaves the operation running for another try, unless the hook asked to finish;
// an accepted one ends it after a single move.
bool CVlaxEng::evMoveAttribute(int id, int k, double dx, double dy) {
  if (!op_ || op_->ending || op_->kind != CVlaxOpState::TKind::SpostaAttributo || !inLista(id))
    return false;
  CVlaxOpState* op = op_.get();
  ++hookDepth_;
  const bool keep = op->builder->entitySelect(op, id);
  if (keep && !op->finishAsked) {
    spostaAttributo(id, k, dx, dy);
    ++op->accepted;
    op->builder->operationProgress(op, CVlaxOperation(op).getNoState());
    op->finishAsked = true;
  }
  --hookDepth_;
  dopoHook();
  return true;
}

// The move is given in drawing coordinates but the attribute's position is stored in the insert's
// own. Both the old and the moved place go through the inverse matrix, and their difference is
// added to the stored point, so the insert's translation cancels out. With a plain scale of 2, a
// dx of 4 adds 2.
void CVlaxEng::spostaAttributo(int id, int k, double dx, double dy) {
  auto* ins = static_cast<CEntInsert*>(entitaDiTipo(id, 8));
  // An index outside 0 to size() - 1 changes nothing.
  if (!ins || k < 0 || k >= ins->size()) return;
  CEntAttrib& a = (*ins)[k];
  PNT_3D w;
  double height, rotation, oblique, width;
  transform_attrib_logic_2_phisic(*ins, a, w, height, rotation, oblique, width);
  const CEntInsertMatrix inverse(*ins, true);
  PNT_3D da, a2;
  inverse.transform(w, da);
  inverse.transform(PNT_3D(w.getX() + dx, w.getY() + dy, w.getZ()), a2);
  PNT_3D& p = a.getText();
  p.set(p.getX() + a2.getX() - da.getX(), p.getY() + a2.getY() - da.getY(), p.getZ());
  // The boundaries are worked out again because the text point was changed in place.
  a.calcBdry();
  ins->calcBdry();
}

// --- The scripted driver ---

bool CVlaxEventDriver::pick(int id) { return eng_.evPick(id); }
bool CVlaxEventDriver::rightButton() { return eng_.evRightButton(); }
bool CVlaxEventDriver::escape() { return eng_.evEscape(); }
bool CVlaxEventDriver::moveAttribute(int id, int k, double dx, double dy) {
  return eng_.evMoveAttribute(id, k, dx, dy);
}
