#pragma once
// Editing visitors over polylines: the exploder that turns a polyline into
// lines, and the joiner that grows a polyline by lines and open polylines
// touching its ends.

#include <vlaxcore/IEntVisitor.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

#include <list>

class CEntFactory;
class IHandleGestor;

// Appends one new line (handle 0) per drawn segment of a polyline to the
// output list, the closing segment first; the caller owns them. Every other
// kind, inserts and hatches included, gives nothing. The visited entity is
// never changed.
class VLAXCORE_EXPORT CEntExploderVisitor : public IEntFooVisitor {
 public:
  CEntExploderVisitor(IHandleGestor& handles, CEntFactory& factory, std::list<CEnt*>& output)
      : handles_(handles), factory_(factory), output_(output) {}

  // How many entities the entity appended to the output list.
  long explode(CEnt* ent);

 protected:
  using IEntFooVisitor::visit;
  void visit(CEntPolyline& ent) override;
  void visit(CEntInsert& ent) override;
  void visit(CEntInsertXRef& ent) override;
  void visit(CEntHatch& ent) override;

 private:
  IHandleGestor& handles_;
  CEntFactory& factory_;
  std::list<CEnt*>& output_;
};

// Joins lines and open polylines whose ends equal exactly an end of the
// target polyline: new vertices (handle 0) go to the target's front or end,
// and an entity touching both ends closes it. With `inTables` the target
// is in the drawing: the new vertices' handles are reserved through the
// manager. A fitted target has its curve generated again after a join. The
// visited entity is never changed.
class VLAXCORE_EXPORT CEntPolyAdderVisitor : public IEntFooVisitor {
 public:
  CEntPolyAdderVisitor(IHandleGestor& handles, CEntFactory& factory, CEntPolyline& target,
                       bool inTables);

  // What the entity joined: 0 nothing; for a line 1; for a polyline the
  // number of vertices added, plus 1 when it closed the target.
  long visit(CEnt* ent);

 protected:
  using IEntFooVisitor::visit;
  void visit(CEntLine& ent) override;
  void visit(CEntPolyline& ent) override;

 private:
  bool touchesBoth(const PNT_3D& a, const PNT_3D& b) const;
  void insertFront(const PNT_3D& pnt);
  void append(const PNT_3D& pnt);
  void open();
  void close();
  // The target's first and last control points, after vertices were added.
  void takeEnds();
  // The fitted target's curve after a join.
  void regen();

  IHandleGestor& handles_;
  CEntFactory& factory_;
  bool inTables_;
  CEntPolyline& target_;
  PNT_3D first_;
  PNT_3D last_;
  // False while the target has no control vertex.
  bool hasEnds_;
  long result_;
};
