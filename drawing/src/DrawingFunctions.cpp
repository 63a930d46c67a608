// The flat drawing interface: current items, tables and entity creators.

#include "vlaxcore/DrawingFunctions.h"

#include <memory>

#include "vlaxcore/CData.h"
#include "vlaxcore/CEnt3DFace.h"
#include "vlaxcore/CEntArc.h"
#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntCircle.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntHatch.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/CEntText.h"
#include "vlaxcore/Hatch.h"

// Offers a drawing's contents as plain functions that take a CData and hold no state of their own.
// Reads and writes of the current items go to the drawing's variables, and named items go to the
// table of their kind. Most creators read the current layer, linetype and colour at the call and
// pass them with the handle gestor to the entity factory, so changing the current items affects
// later entities and not earlier ones.
CLtype* getCurLtype(const CData& data) { return data.getVars().getCurLtype(); }
void setCurLtype(CData& data, CLtype* ltype) { data.getVars().setCurLtype(ltype); }
CLayer* getCurLayer(const CData& data) { return data.getVars().getCurLayer(); }
void setCurLayer(CData& data, CLayer* layer) { data.getVars().setCurLayer(layer); }
CStyle* getCurStyle(const CData& data) { return data.getVars().getCurStyle(); }
void setCurStyle(CData& data, CStyle* style) { data.getVars().setCurStyle(style); }
short getCurColor(const CData& data) { return data.getVars().getCurColor(); }
void setCurColor(CData& data, short color) { data.getVars().setCurColor(color); }
double getLtypeScale(const CData& data) { return data.getVars().getLtypeScale(); }
void setLtypeScale(CData& data, double scale) { data.getVars().setLtypeScale(scale); }
IHandleGestor& getHandleGestor(const CData& data) { return data.getHandleGestor(); }
CLtype* getLtypeByLayer(CData& data) { return &data.getLtypeByLayer(); }
CLtype* getLtypeByBlock(CData& data) { return &data.getLtypeByBlock(); }
CLayer* getLayer0(CData& data) { return &data.getLayer0(); }
CStyle* getStyleStandard(CData& data) { return data.getStyleTable().getStyleStandard(); }

void addLtype(CData& data, CLtype* ltype) { data.getLtypeTable().add(ltype); }
// The layer table also books the layer on its linetype, so a layer has to be added here to be
// counted.
void addLayer(CData& data, CLayer* layer) { data.getLayerTable().add(layer); }
void addStyle(CData& data, CStyle* style) { data.getStyleTable().add(style); }
// The names of the three built-in linetypes are answered by the table before its stored items.
CLtype* getLtype(CData& data, const String& name) { return data.getLtypeTable().get(name); }
CLayer* getLayer(CData& data, const String& name) { return data.getLayerTable().get(name); }
CStyle* getStyle(CData& data, const String& name) { return data.getStyleTable().get(name); }
void removeLtype(CData& data, CLtype* ltype) { data.getLtypeTable().remove(ltype); }
// The layer is not deleted; its linetype loses one layer if the layer was in the table.
void removeLayer(CData& data, CLayer* layer) { data.getLayerTable().remove(layer); }
// The standard style is left in place by its table, whoever asks.
void removeStyle(CData& data, CStyle* style) { data.getStyleTable().remove(style); }

void removeLtype(CData& data, const String& name) {
  // An unknown name gives null and leaves the table as it is.
  if (CLtype* ltype = getLtype(data, name)) removeLtype(data, ltype);
}

void removeLayer(CData& data, const String& name) {
  if (CLayer* layer = getLayer(data, name)) removeLayer(data, layer);
}

void removeStyle(CData& data, const String& name) {
  // Passing the name of the standard style changes nothing, because the overload for pointers ends
  // in the table's own check.
  if (CStyle* style = getStyle(data, name)) removeStyle(data, style);
}

// Resolves a stored colour to the one to draw with: 0 means by block and 256 by layer. With a
// layer of colour 3 and a block colour of 5, 256 gives 3, 0 gives 5 and 7 stays 7. The layer is
// read for 256 alone, so it may be null for other colours.
short getColor(short color, const CLayer* layer, short blockColour) {
  if (color == 0) return blockColour;
  if (color == 256) return layer->getColor();
  return color;
}

namespace {

// The drawing's current layer, linetype and colour, read at the call.
struct Current {
  // Copies the three values, so a creator works with one set even if the drawing's variables
  // change during the call.
  explicit Current(const CData& data)
      : layer(data.getVars().getCurLayer()),
        ltype(data.getVars().getCurLtype()),
        color(data.getVars().getCurColor()) {}
  // Points at the drawing's own layer and doesn't own it; the same goes for the linetype.
  CLayer* layer;
  CLtype* ltype;
  short color;
};

}  // namespace

// Pattern for the simple creators: take the current properties, then let the factory build the
// entity with the geometry and handle given.
CEntPnt* createEntPnt(CData& data, const PNT_3D& pnt, int32_t handle) {
  const Current c(data);
  return data.getEntFactory().createEntPnt(data.getHandleGestor(), c.layer, c.ltype, c.color, pnt,
                                           handle);
}

CEntLine* createEntLine(CData& data, const LINE_3D& line, int32_t handle) {
  const Current c(data);
  return data.getEntFactory().createEntLine(data.getHandleGestor(), c.layer, c.ltype, c.color, line,
                                            handle);
}

CEntCircle* createEntCircle(CData& data, const CIRCLE_3D& circle, int32_t handle) {
  const Current c(data);
  return data.getEntFactory().createEntCircle(data.getHandleGestor(), c.layer, c.ltype, c.color,
                                              circle, handle);
}

CEntArc* createEntArc(CData& data, const ARC_3D& arc, int32_t handle) {
  const Current c(data);
  return data.getEntFactory().createEntArc(data.getHandleGestor(), c.layer, c.ltype, c.color, arc,
                                           handle);
}

CEntPolyline* createEntPolyline(CData& data, long flags, double width, short degree,
                                int32_t handle) {
  const Current c(data);
  // The flags are narrowed to a short, so bits above the lowest 16 are lost: 65537 would arrive as
  // 1.
  return data.getEntFactory().createEntPolyline(data.getHandleGestor(), c.layer, c.ltype, c.color,
                                                static_cast<short>(flags), width, degree, handle);
}

CVertex* createVertex(CData& data, const PNT_3D& pnt, int32_t handle) {
  // A vertex is built from its point and handle without the current layer, linetype or colour.
  return data.getEntFactory().createVertex(data.getHandleGestor(), pnt, handle);
}

CEntText* createEntText(CData& data, const TEXT_3D& text, int32_t handle) {
  const Current c(data);
  return data.getEntFactory().createEntText(data.getHandleGestor(), c.layer, c.ltype, c.color, text,
                                            handle);
}

CEntAttdef* createEntAttdef(CData& data, const TEXT_3D& text, const String& value,
                            const String& prompt, long flags, int32_t handle) {
  const Current c(data);
  // Flags go in as 32 bits here, not as a short as for polylines.
  return data.getEntFactory().createEntAttdef(data.getHandleGestor(), c.layer, c.ltype, c.color,
                                              text, value, prompt, static_cast<int32_t>(flags),
                                              handle);
}

CEntInsert* createEntInsert(CData& data, CBlock& block, const PNT_3D& pnt, double xScale,
                            double yScale, double zScale, double rotate, long rows, long columns,
                            double columnSpacing, double rowSpacing, int32_t handle) {
  const Current c(data);
  // The block is passed by address, so the call needs an existing block and doesn't look one up by
  // name.
  return data.getEntFactory().createEntInsert(data.getHandleGestor(), c.layer, c.ltype, c.color,
                                              &block, pnt, xScale, yScale, zScale, rotate, rows,
                                              columns, columnSpacing, rowSpacing, handle);
}

CEntAttrib* createEntAttrib(CData& data, const String& value, const CEntAttdef& attdef,
                            const CEntInsert& insert, int32_t handle) {
  // Works from the definition and the insert that are passed in and doesn't read the drawing's
  // current properties.
  return data.getEntFactory().createEntAttrib(data.getHandleGestor(), value, attdef, insert,
                                              handle);
}

CEnt3DFace* createEnt3DFace(CData& data, const PNT_3D& p0, const PNT_3D& p1, const PNT_3D& p2,
                            const PNT_3D& p3, long flags, int32_t handle) {
  const Current c(data);
  return data.getEntFactory().createEnt3DFace(data.getHandleGestor(), c.layer, c.ltype, c.color, p0,
                                              p1, p2, p3, static_cast<int32_t>(flags), handle);
}

CEntHatch* createEntHatch(CData& data, const HATCH_TYPE& type, double scale, double angle,
                          const std::vector<PNT_3D>& boundary, int32_t handle) {
  // 1. and 2. The current properties and a free hatch name.
  const Current c(data);
  // The name is fetched before the hatch is built, because the factory takes it as an argument.
  const String name = getHatchName(data.getBlockTable());
  // 3. The hatch with its block.
  CEntFactory& factory = data.getEntFactory();
  // The unique_ptr holds the hatch until release, so it is deleted on the early return or if a
  // later step throws.
  std::unique_ptr<CEntHatch> hatch(factory.createEntHatch(data.getHandleGestor(), c.layer, c.ltype,
                                                          c.color, name, type, scale, angle,
                                                          boundary, data, handle));
  // 5. No block: nothing stays booked.
  if (hatch->getBlock() == nullptr) {
    // Must run while the hatch still exists, since the unique_ptr deletes it on return.
    factory.unbookHandle(data.getHandleGestor(), hatch.get());
    return nullptr;
  }
  // 4. The block goes into the drawing's table.
  data.getBlockTable().add(hatch->getBlock());
  // Ownership passes to the caller here, after the block has been put into the table.
  return hatch.release();
}

CEnt* cloneEnt(CData& data, const CEnt& ent) {
  // The factory receives the block factory and block table as well, which CEnt::clone takes as
  // parameters; the current properties are not read.
  return data.getEntFactory().clone(data.getHandleGestor(), data.getBlockFactory(),
                                    data.getBlockTable(), ent);
}
