#pragma once
// The flat interface over a drawing: current items, built-ins, adding,
// finding and removing layers, linetypes and styles, the effective colour of
// an entity, and the creation of entities with the drawing's current layer,
// linetype and colour, its handle manager and its entity factory. No creator
// adds the entity to a table: the caller adds it or deletes it. Creators pass
// on IHandleGestor::HandleAlreadyUsedException (a requested handle already
// taken) and HandleExaustedException; nothing is made then.

#include <vlaxcore/Point.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <vector>

class ARC_3D;
class CBlock;
class CData;
class CEnt;
class CEnt3DFace;
class CEntArc;
class CEntAttdef;
class CEntAttrib;
class CEntCircle;
class CEntHatch;
class CEntInsert;
class CEntLine;
class CEntPnt;
class CEntPolyline;
class CEntText;
class CIRCLE_3D;
class CLayer;
class CLtype;
class CStyle;
class CVertex;
class IHandleGestor;
class LINE_3D;
class TEXT_3D;
struct HATCH_TYPE;

// deleteData is declared with the drawing (CData.h).

// The current items; the setters store their argument unchecked.
VLAXCORE_EXPORT CLtype* getCurLtype(const CData& data);
VLAXCORE_EXPORT void setCurLtype(CData& data, CLtype* ltype);
VLAXCORE_EXPORT CLayer* getCurLayer(const CData& data);
VLAXCORE_EXPORT void setCurLayer(CData& data, CLayer* layer);
VLAXCORE_EXPORT CStyle* getCurStyle(const CData& data);
VLAXCORE_EXPORT void setCurStyle(CData& data, CStyle* style);
VLAXCORE_EXPORT short getCurColor(const CData& data);
VLAXCORE_EXPORT void setCurColor(CData& data, short color);
VLAXCORE_EXPORT double getLtypeScale(const CData& data);
VLAXCORE_EXPORT void setLtypeScale(CData& data, double scale);
VLAXCORE_EXPORT IHandleGestor& getHandleGestor(const CData& data);
VLAXCORE_EXPORT CLtype* getLtypeByLayer(CData& data);
VLAXCORE_EXPORT CLtype* getLtypeByBlock(CData& data);
VLAXCORE_EXPORT CLayer* getLayer0(CData& data);
VLAXCORE_EXPORT CStyle* getStyleStandard(CData& data);

// The tables own what is added; removal hands the item back to the caller.
// The built-ins that are not listed (Continuous, BYLAYER, BYBLOCK, layer 0)
// are never removed.
VLAXCORE_EXPORT void addLtype(CData& data, CLtype* ltype);
// Counts the layer on its linetype.
VLAXCORE_EXPORT void addLayer(CData& data, CLayer* layer);
VLAXCORE_EXPORT void addStyle(CData& data, CStyle* style);
// Null when no item has the name.
VLAXCORE_EXPORT CLtype* getLtype(CData& data, const String& name);
VLAXCORE_EXPORT CLayer* getLayer(CData& data, const String& name);
VLAXCORE_EXPORT CStyle* getStyle(CData& data, const String& name);
VLAXCORE_EXPORT void removeLtype(CData& data, CLtype* ltype);
VLAXCORE_EXPORT void removeLayer(CData& data, CLayer* layer);
VLAXCORE_EXPORT void removeStyle(CData& data, CStyle* style);
// Nothing when no item has the name.
VLAXCORE_EXPORT void removeLtype(CData& data, const String& name);
VLAXCORE_EXPORT void removeLayer(CData& data, const String& name);
VLAXCORE_EXPORT void removeStyle(CData& data, const String& name);

// 0 (by block) gives blockColour, 256 (by layer) the layer's colour (the
// layer must then be non-null), anything else itself.
VLAXCORE_EXPORT short getColor(short color, const CLayer* layer, short blockColour);

// Handle 0 books the next free number, another value exactly that one.
VLAXCORE_EXPORT CEntPnt* createEntPnt(CData& data, const PNT_3D& pnt, int32_t handle);
VLAXCORE_EXPORT CEntLine* createEntLine(CData& data, const LINE_3D& line, int32_t handle);
VLAXCORE_EXPORT CEntCircle* createEntCircle(CData& data, const CIRCLE_3D& circle, int32_t handle);
VLAXCORE_EXPORT CEntArc* createEntArc(CData& data, const ARC_3D& arc, int32_t handle);
VLAXCORE_EXPORT CEntPolyline* createEntPolyline(CData& data, long flags, double width, short degree,
                                                int32_t handle);
VLAXCORE_EXPORT CVertex* createVertex(CData& data, const PNT_3D& pnt, int32_t handle);
// With the text's own style.
VLAXCORE_EXPORT CEntText* createEntText(CData& data, const TEXT_3D& text, int32_t handle);
// The text holds the tag.
VLAXCORE_EXPORT CEntAttdef* createEntAttdef(CData& data, const TEXT_3D& text, const String& value,
                                            const String& prompt, long flags, int32_t handle);
VLAXCORE_EXPORT CEntInsert* createEntInsert(CData& data, CBlock& block, const PNT_3D& pnt,
                                            double xScale, double yScale, double zScale,
                                            double rotate, long rows, long columns,
                                            double columnSpacing, double rowSpacing,
                                            int32_t handle);
// Layer, linetype, colour and text from the definition.
VLAXCORE_EXPORT CEntAttrib* createEntAttrib(CData& data, const String& value,
                                            const CEntAttdef& attdef, const CEntInsert& insert,
                                            int32_t handle);
VLAXCORE_EXPORT CEnt3DFace* createEnt3DFace(CData& data, const PNT_3D& p0, const PNT_3D& p1,
                                            const PNT_3D& p2, const PNT_3D& p3, long flags,
                                            int32_t handle);
// The hatch with its generated "*PAT" block, which is added to the block
// table; null, with nothing left booked, when no block can be generated.
VLAXCORE_EXPORT CEntHatch* createEntHatch(CData& data, const HATCH_TYPE& type, double scale,
                                          double angle, const std::vector<PNT_3D>& boundary,
                                          int32_t handle);
// A copy with a newly booked handle (a hatch with its own pattern block).
VLAXCORE_EXPORT CEnt* cloneEnt(CData& data, const CEnt& ent);
