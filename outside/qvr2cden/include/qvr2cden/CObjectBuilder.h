#pragma once
// Interactive operations of the engine: the builder whose hooks an
// operation calls, the view of a running operation, pick strategies and the
// scripted event driver that stands in for the mouse and keyboard.

#include <qvr2cden/CVlaxEng.h>
#include <qvr2cden/qvr2cden_export.h>

#include <array>

// A running operation as its hooks see it: an opaque pointer, valid until
// operationEnd returns.
class CVlaxOpState;

// What to pick first: a code or a table of 12 shorts. Kept by the operation
// that owns it; headless picking does not consult it.
class QVR2CDEN_EXPORT CVlaxPickPriorStrat {
 public:
  explicit CVlaxPickPriorStrat(int code);
  explicit CVlaxPickPriorStrat(const short (&table)[12]);
  int GetCode() const { return code_; }
  const std::array<short, 12>& GetTable() const { return table_; }

 private:
  int code_;
  std::array<short, 12> table_{};
};

// The base of every interactive operation. The engine calls the hooks of
// the builder installed with SetNewOB while its operation runs; each
// default does nothing but what its comment says. A builder usually deletes
// itself in operationEnd, after which the engine never touches it.
class QVR2CDEN_EXPORT CObjectBuilder {
 public:
  explicit CObjectBuilder(CVlaxEng& eng) : eng_(eng) {}
  CObjectBuilder(const CObjectBuilder&) = default;
  virtual ~CObjectBuilder();

  virtual void OnMouseMove(CVlaxOpState* op, double x, double y);
  // Asks the operation to finish.
  virtual void OnMouseRButtonDown(CVlaxOpState* op);
  virtual void OnChar(CVlaxOpState* op, int key);
  virtual void operationInit(CVlaxOpState* op);
  virtual void operationProgress(CVlaxOpState* op, short step);
  // Gives the drawing back to the default builder.
  virtual void operationEnd(CVlaxOpState* op);
  virtual void operationTerminated(CVlaxOpState* op);
  virtual bool entityCreate(CVlaxOpState* op, int id);
  // True keeps the pick; the default keeps every pick.
  virtual bool entitySelect(CVlaxOpState* op, int id);
  virtual bool entityDelete(CVlaxOpState* op, int id);
  virtual bool entityModify(CVlaxOpState* op, int id);
  virtual void entityModified(CVlaxOpState* op, int id);
  virtual void OnUndoRedoEntityCreate(int id);
  virtual void OnUndoRedoEntityModified(int id);
  virtual void OnUndoRedoEntityDelete(int id);
  // To the engine's screen log.
  virtual void setHelpText(const char* text);
  virtual void setHelpTextNoOper();

  CVlaxEng& GetEng() const { return eng_; }

 private:
  CVlaxEng& eng_;
};

// The view of a running operation that a hook is given.
class QVR2CDEN_EXPORT CVlaxOperation {
 public:
  explicit CVlaxOperation(CVlaxOpState* op) : op_(op) {}
  bool IsOperationSelection() const;
  bool IsOperationMoveAttrib() const;
  // 1 at the first step, then 1 + the picks kept so far.
  short getNoState() const;
  // With multi-select off a kept pick replaces the selection.
  void allowMultiSelect(bool allow);
  void dontCreateUndo();
  // Asks the engine to end the operation once the current hook returns.
  void finish();

 private:
  CVlaxOpState* op_;
};

// Stands in for the user: each event goes to the running operation of the
// engine; with no operation running an event does nothing and answers false.
class QVR2CDEN_EXPORT CVlaxEventDriver {
 public:
  explicit CVlaxEventDriver(CVlaxEng& eng) : eng_(eng) {}
  // A pick of a listed entity in a selection.
  bool pick(int id);
  bool rightButton();
  // Ends the operation unconfirmed.
  bool escape();
  // In an attribute move: picks the insert, moves its attribute k by
  // (dx, dy) in the drawing, and ends the operation.
  bool moveAttribute(int id, int k, double dx, double dy);

 private:
  CVlaxEng& eng_;
};
