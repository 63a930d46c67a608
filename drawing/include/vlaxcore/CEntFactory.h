#pragma once
// The factory through which every entity and polyline vertex comes into
// being, with its handle booked first.

#include <vlaxcore/IEntVisitor.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <vector>

class ARC_3D;
class CBlockFactory;
class CBlockTable;
class CEnt;
class CEnt3DFace;
class CEntArc;
class CEntAttdef;
class CEntAttrib;
class CEntCircle;
class CEntHatch;
class CData;
struct HATCH_TYPE;
class CBlock;
class CBlockXRef;
class CBlockXRefDepend;
class CEntInsert;
class CEntInsertXRef;
class CEntLine;
class CEntPnt;
class CEntPolyline;
class CEntText;
class CIRCLE_3D;
class CLayer;
class CLtype;
class CVertex;
class IHandleGestor;
class LINE_3D;
class PNT_3D;
class TEXT_3D;

// Every operation books with the handle manager given first and returns a
// new object owned by the caller, not yet registered. Creation from data
// books the requested handle (0: the next free one) and so throws
// IHandleGestor::HandleAlreadyUsedException for a handle already taken, or
// HandleExaustedException, before anything is made; copies book a fresh
// number for themselves and for each sub-object they copy. Layers and
// linetypes are not owned and never null.
class VLAXCORE_EXPORT CEntFactory {
 public:
  // Gives back the handles of the sub-objects of an entity being unbooked:
  // a polyline's vertices, an insert's attributes, last to first.
  class VLAXCORE_EXPORT CEntUnbookVisitor : public IEntFooVisitor {
   public:
    CEntUnbookVisitor() : handles_(nullptr) {}

    using IEntFooVisitor::visit;
    void visit(CEntPolyline& ent) override;
    void visit(CEntInsert& ent) override;
    void visit(CEntInsertXRef& ent) override;
    void visit(CEntHatch& ent) override;

   private:
    friend class CEntFactory;
    // The manager of the current unbookHandle call.
    IHandleGestor* handles_;
  };

  CEntFactory();
  CEntFactory(const CEntFactory&) = default;
  CEntFactory& operator=(const CEntFactory&) = default;
  virtual ~CEntFactory();

  virtual CEntPnt* createEntPnt(IHandleGestor& handles, const CEntPnt& ent);
  virtual CEntPnt* createEntPnt(IHandleGestor& handles, CLayer* layer, CLtype* ltype, short color,
                                const PNT_3D& pnt, int32_t handle);
  virtual CEntLine* createEntLine(IHandleGestor& handles, const CEntLine& ent);
  virtual CEntLine* createEntLine(IHandleGestor& handles, CLayer* layer, CLtype* ltype, short color,
                                  const LINE_3D& line, int32_t handle);
  virtual CEntCircle* createEntCircle(IHandleGestor& handles, const CEntCircle& ent);
  virtual CEntCircle* createEntCircle(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                      short color, const CIRCLE_3D& circle, int32_t handle);
  virtual CEntArc* createEntArc(IHandleGestor& handles, const CEntArc& ent);
  virtual CEntArc* createEntArc(IHandleGestor& handles, CLayer* layer, CLtype* ltype, short color,
                                const ARC_3D& arc, int32_t handle);
  // A two-vertex polyline along the line, with the line's layer, linetype,
  // colour, user data and box.
  virtual CEntPolyline* createEntPolyline(IHandleGestor& handles, const CEntLine& line);
  virtual CEntPolyline* createEntPolyline(IHandleGestor& handles, const CEntPolyline& ent);
  // An empty polyline.
  virtual CEntPolyline* createEntPolyline(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                          short color, short flags, double width, short degree,
                                          int32_t handle);
  virtual CVertex* createVertex(IHandleGestor& handles, const CVertex& vertex);
  virtual CVertex* createVertex(IHandleGestor& handles, const PNT_3D& pnt, int32_t handle);
  virtual CEntText* createEntText(IHandleGestor& handles, const CEntText& ent);
  virtual CEntText* createEntText(IHandleGestor& handles, CLayer* layer, CLtype* ltype, short color,
                                  const TEXT_3D& text, int32_t handle);
  virtual CEntAttdef* createEntAttdef(IHandleGestor& handles, const CEntAttdef& ent);
  // `text` holds the tag.
  virtual CEntAttdef* createEntAttdef(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                      short color, const TEXT_3D& text, const String& value,
                                      const String& prompt, int32_t flags, int32_t handle);
  // A copy inserting the same block, with a copy of each attribute.
  virtual CEntInsert* createEntInsert(IHandleGestor& handles, const CEntInsert& ent);
  // Array values in the order rows, columns, column spacing, row spacing.
  virtual CEntInsert* createEntInsert(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                      short color, CBlock* block, const PNT_3D& pnt, double xScale,
                                      double yScale, double zScale, double rotate, long rows,
                                      long columns, double columnSpacing, double rowSpacing,
                                      int32_t handle);
  virtual CEntAttrib* createEntAttrib(IHandleGestor& handles, const CEntAttrib& ent);
  // The attribute of a definition, holding `value`, for the insert.
  virtual CEntAttrib* createEntAttrib(IHandleGestor& handles, const String& value,
                                      const CEntAttdef& attdef, const CEntInsert& insert,
                                      int32_t handle);
  // `text` holds the value.
  virtual CEntAttrib* createEntAttrib(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                      short color, const TEXT_3D& text, const String& tag,
                                      int32_t flags, int32_t handle);
  virtual CEntInsertXRef* createEntInsertXRef(IHandleGestor& handles, const CEntInsertXRef& ent);
  // The insert counts itself in `depend` while registered.
  virtual CEntInsertXRef* createEntInsertXRef(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                              short color, CBlockXRefDepend& depend,
                                              CBlockXRef* xref, const PNT_3D& pnt, double xScale,
                                              double yScale, double zScale, double rotate,
                                              long rows, long columns, double columnSpacing,
                                              double rowSpacing, int32_t handle);
  // A copy with its own new pattern block, added to the block table.
  virtual CEntHatch* createEntHatch(IHandleGestor& handles, CBlockFactory& blocks,
                                    CBlockTable& table, const CEntHatch& ent);
  // Generates its pattern block under `name`; the hatch has no block when
  // generation refuses.
  virtual CEntHatch* createEntHatch(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                    short color, const String& name, const HATCH_TYPE& type,
                                    double scale, double angle, const std::vector<PNT_3D>& boundary,
                                    CData& data, int32_t handle);
  // On an existing pattern block.
  virtual CEntHatch* createEntHatch(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                    short color, CBlock* block, const HATCH_TYPE& type,
                                    double scale, double angle, const std::vector<PNT_3D>& boundary,
                                    int32_t handle);
  virtual CEnt3DFace* createEnt3DFace(IHandleGestor& handles, const CEnt3DFace& ent);
  virtual CEnt3DFace* createEnt3DFace(IHandleGestor& handles, CLayer* layer, CLtype* ltype,
                                      short color, const PNT_3D& p0, const PNT_3D& p1,
                                      const PNT_3D& p2, const PNT_3D& p3, int32_t flags,
                                      int32_t handle);
  // A copy of an entity of any kind, with a fresh handle.
  virtual CEnt* clone(IHandleGestor& handles, CBlockFactory& blocks, CBlockTable& blockTable,
                      const CEnt& ent);
  // Gives back the handles of an entity that was made but never registered
  // (its own, then its sub-objects'); the caller deletes it afterwards.
  virtual void unbookHandle(IHandleGestor& handles, CEnt* ent);

 protected:
  // A requested handle other than 0 is booked as it is, 0 books the next
  // free one; the booked number is written back.
  void bookHandle(IHandleGestor& handles, int32_t& handle);

 private:
  // Books the requested handle, then makes the entity from the data.
  template <class Ent, class... Data>
  Ent* make(IHandleGestor& handles, int32_t handle, const Data&... data);
  // A copy with a fresh handle.
  template <class Ent>
  Ent* copy(IHandleGestor& handles, const Ent& ent);
  // A copy that copies its sub-objects through this factory; when it is
  // interrupted, every number it booked is given back.
  template <class Ent, class Source>
  Ent* deepCopy(IHandleGestor& handles, const Source& source);

  CEntUnbookVisitor unbook_;
};
