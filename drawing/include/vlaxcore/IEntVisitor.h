#pragma once
// Double dispatch over the entity kinds: every entity's accept calls the
// visit for its own class. Two ready-made bases (one that ignores every
// kind, one that forwards along the class hierarchy), the getter visitors
// and the casts built on them.

#include <vlaxcore/vlaxcore_export.h>

class CEnt;
class CEnt3DFace;
class CEntArc;
class CEntAttdef;
class CEntAttrib;
class CEntCircle;
class CEntHatch;
class CEntInsert;
class CEntInsertXRef;
class CEntLine;
class CEntPnt;
class CEntPolyline;
class CEntText;

// One visit per entity class; an attribute definition reaches the visit for
// CEntAttdef, never the one for CEntText, a hatch the one for CEntHatch.
class VLAXCORE_EXPORT IEntVisitor {
 public:
  virtual void visit(CEnt3DFace& ent) = 0;
  virtual void visit(CEntHatch& ent) = 0;
  virtual void visit(CEntAttrib& ent) = 0;
  virtual void visit(CEntInsertXRef& ent) = 0;
  virtual void visit(CEntInsert& ent) = 0;
  virtual void visit(CEntAttdef& ent) = 0;
  virtual void visit(CEntText& ent) = 0;
  virtual void visit(CEntPolyline& ent) = 0;
  virtual void visit(CEntArc& ent) = 0;
  virtual void visit(CEntCircle& ent) = 0;
  virtual void visit(CEntLine& ent) = 0;
  virtual void visit(CEntPnt& ent) = 0;

 protected:
  IEntVisitor() = default;
  IEntVisitor(const IEntVisitor&) = default;
  IEntVisitor& operator=(const IEntVisitor&) { return *this; }
  ~IEntVisitor() = default;
};

// The overrides of all twelve visits, for visitors that handle every kind.
#define VLAXCORE_ENT_VISITS                 \
  void visit(CEnt3DFace& ent) override;     \
  void visit(CEntHatch& ent) override;      \
  void visit(CEntAttrib& ent) override;     \
  void visit(CEntInsertXRef& ent) override; \
  void visit(CEntInsert& ent) override;     \
  void visit(CEntAttdef& ent) override;     \
  void visit(CEntText& ent) override;       \
  void visit(CEntPolyline& ent) override;   \
  void visit(CEntArc& ent) override;        \
  void visit(CEntCircle& ent) override;     \
  void visit(CEntLine& ent) override;       \
  void visit(CEntPnt& ent) override;

// Every visit does nothing: the base of visitors that handle a few kinds.
class VLAXCORE_EXPORT IEntFooVisitor : public IEntVisitor {
 public:
  VLAXCORE_ENT_VISITS
};

// Each kind's visit forwards to the visit of its base class: attribute
// definitions and attributes to CEntText, hatches and external-reference
// inserts to CEntInsert, the others to CEnt, whose visit does nothing.
class VLAXCORE_EXPORT IEntInheritVisitor : public IEntVisitor {
 public:
  VLAXCORE_ENT_VISITS
  virtual void visit(CEnt& ent);
};

// Getter visitors: get(ent) is the entity itself when its class is exactly
// the getter's kind, otherwise null (null for a null entity).
#define VLAXCORE_ENT_GETTER(Visitor, Kind, getter)        \
  class VLAXCORE_EXPORT Visitor : public IEntFooVisitor { \
   public:                                                \
    Kind* getter(CEnt* ent);                              \
                                                          \
   protected:                                             \
    using IEntFooVisitor::visit;                          \
    void visit(Kind& ent) override;                       \
                                                          \
   private:                                               \
    Kind* ent_;                                           \
  };

VLAXCORE_ENT_GETTER(CGetPntVisitor, CEntPnt, getPnt)
VLAXCORE_ENT_GETTER(CGetLineVisitor, CEntLine, getLine)
VLAXCORE_ENT_GETTER(CGetCircleVisitor, CEntCircle, getCircle)
VLAXCORE_ENT_GETTER(CGetArcVisitor, CEntArc, getArc)
VLAXCORE_ENT_GETTER(CGetPolylineVisitor, CEntPolyline, getPolyline)
VLAXCORE_ENT_GETTER(CGetTextVisitor, CEntText, getText)
VLAXCORE_ENT_GETTER(CGetAttdefVisitor, CEntAttdef, getAttdef)
VLAXCORE_ENT_GETTER(CGetAttribVisitor, CEntAttrib, getAttrib)
VLAXCORE_ENT_GETTER(CGetHatchVisitor, CEntHatch, getHatch)
VLAXCORE_ENT_GETTER(CGet3DFaceVisitor, CEnt3DFace, get3DFace)

#undef VLAXCORE_ENT_GETTER

// The entity as its exact kind, or null (inserts are reached through
// CEnt::getEntInsert).
VLAXCORE_EXPORT CEntPnt* castPnt(CEnt* ent);
VLAXCORE_EXPORT CEntLine* castLine(CEnt* ent);
VLAXCORE_EXPORT CEntCircle* castCircle(CEnt* ent);
VLAXCORE_EXPORT CEntArc* castArc(CEnt* ent);
VLAXCORE_EXPORT CEntPolyline* castPolyline(CEnt* ent);
VLAXCORE_EXPORT CEntText* castText(CEnt* ent);
VLAXCORE_EXPORT CEntAttdef* castAttdef(CEnt* ent);
VLAXCORE_EXPORT CEntAttrib* castAttrib(CEnt* ent);
VLAXCORE_EXPORT CEntHatch* castHatch(CEnt* ent);
VLAXCORE_EXPORT CEnt3DFace* cast3DFace(CEnt* ent);
