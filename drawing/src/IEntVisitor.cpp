// The ignoring and inheriting entity visitors, the getters and the casts.

#include "vlaxcore/IEntVisitor.h"

#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEnt3DFace.h"
#include "vlaxcore/CEntArc.h"
#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntCircle.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/CEntText.h"

// ---- IEntFooVisitor ----

void IEntFooVisitor::visit(CEnt3DFace&) {}
// An empty body for a kind lets a visitor derived from this one override just the kinds it cares
// about; visiting any other entity then does nothing.
void IEntFooVisitor::visit(CEntHatch&) {}
void IEntFooVisitor::visit(CEntAttrib&) {}
void IEntFooVisitor::visit(CEntInsertXRef&) {}
void IEntFooVisitor::visit(CEntInsert&) {}
void IEntFooVisitor::visit(CEntAttdef&) {}
void IEntFooVisitor::visit(CEntText&) {}
void IEntFooVisitor::visit(CEntPolyline&) {}
void IEntFooVisitor::visit(CEntArc&) {}
void IEntFooVisitor::visit(CEntCircle&) {}
void IEntFooVisitor::visit(CEntLine&) {}
void IEntFooVisitor::visit(CEntPnt&) {}

// ---- IEntInheritVisitor ----

void IEntInheritVisitor::visit(CEnt3DFace& ent) { visit(static_cast<CEnt&>(ent)); }
// CEntAttrib, and CEntAttdef on the next line, go first to the text overload, which passes them on
// as CEnt, so overriding visit(CEntText&) alone catches all three. The cast picks the overload:
// without it the call would match this same function and recurse without end.
void IEntInheritVisitor::visit(CEntAttrib& ent) { visit(static_cast<CEntText&>(ent)); }
void IEntInheritVisitor::visit(CEntAttdef& ent) { visit(static_cast<CEntText&>(ent)); }
void IEntInheritVisitor::visit(CEntText& ent) { visit(static_cast<CEnt&>(ent)); }
void IEntInheritVisitor::visit(CEntPolyline& ent) { visit(static_cast<CEnt&>(ent)); }
void IEntInheritVisitor::visit(CEntArc& ent) { visit(static_cast<CEnt&>(ent)); }
void IEntInheritVisitor::visit(CEntCircle& ent) { visit(static_cast<CEnt&>(ent)); }
void IEntInheritVisitor::visit(CEntLine& ent) { visit(static_cast<CEnt&>(ent)); }
void IEntInheritVisitor::visit(CEntPnt& ent) { visit(static_cast<CEnt&>(ent)); }
// The end of the chain: a kind whose own overload is not overridden arrives here and is ignored.
// Overriding this one gives a derived visitor a common handler for the kinds forwarded above.
void IEntInheritVisitor::visit(CEnt&) {}

// Inserts: with the insert (CEntInsert.cpp); hatches: with the hatch
// (CEntHatch.cpp).

// ---- Getter visitors and casts ----

#define VLAXCORE_ENT_GETTER_IMPL(Visitor, Kind, getter, cast) \
  Kind* Visitor::getter(CEnt* ent) {                          \
    ent_ = nullptr;                                           \
    if (ent != nullptr) ent->accept(*this);                   \
    return ent_;                                              \
  }                                                           \
  void Visitor::visit(Kind& ent) { ent_ = &ent; }             \
  Kind* cast(CEnt* ent) {                                     \
    Visitor visitor;                                          \
    return visitor.getter(ent);                               \
  }

// The getter clears ent_ before it asks, so a visitor used again does not hand back the entity of
// an earlier call, and null in gives null out. The cast's visitor lives on the stack, but its
// result outlasts it because it points at the caller's entity.
VLAXCORE_ENT_GETTER_IMPL(CGetPntVisitor, CEntPnt, getPnt, castPnt)
VLAXCORE_ENT_GETTER_IMPL(CGetLineVisitor, CEntLine, getLine, castLine)
VLAXCORE_ENT_GETTER_IMPL(CGetCircleVisitor, CEntCircle, getCircle, castCircle)
VLAXCORE_ENT_GETTER_IMPL(CGetArcVisitor, CEntArc, getArc, castArc)
VLAXCORE_ENT_GETTER_IMPL(CGetPolylineVisitor, CEntPolyline, getPolyline, castPolyline)
VLAXCORE_ENT_GETTER_IMPL(CGetTextVisitor, CEntText, getText, castText)
VLAXCORE_ENT_GETTER_IMPL(CGetAttdefVisitor, CEntAttdef, getAttdef, castAttdef)
VLAXCORE_ENT_GETTER_IMPL(CGetAttribVisitor, CEntAttrib, getAttrib, castAttrib)
VLAXCORE_ENT_GETTER_IMPL(CGetHatchVisitor, CEntHatch, getHatch, castHatch)
VLAXCORE_ENT_GETTER_IMPL(CGet3DFaceVisitor, CEnt3DFace, get3DFace, cast3DFace)

#undef VLAXCORE_ENT_GETTER_IMPL
