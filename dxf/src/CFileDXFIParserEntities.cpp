// Entity reading: the dispatch, the common groups and the simple kinds.

#include <cstdint>
#include <iterator>

#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEnt3DFace.h"
#include "vlaxcore/CEntArc.h"
#include "vlaxcore/CEntCircle.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/CLayer.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/Circle.h"
#include "vlaxcore/IFileDXFISemantor.h"
#include "vlaxcore/Line.h"
#include "vlaxcore/Point.h"

namespace {

// Kind numbers reported with a missing required group.
constexpr long kKindPoint = 1;
constexpr long kKindLine = 2;
constexpr long kKindCircle = 3;
constexpr long kKindArc = 4;
constexpr long kKind3DFace = 11;

}  // namespace

// Expects the group 0 pair with the entity's name to be current, and leaves the next group 0 pair
// current, so callers loop without reading in between. Null means that the entity was skipped, not
// that reading failed.
CEnt* CFileDXFIParser::readAnEntity() {
  if (value_ == "POINT") return readEntityPoint();
  if (value_ == "LINE") return readEntityLine();
  if (value_ == "CIRCLE") return readEntityCircle();
  if (value_ == "ARC") return readEntityArc();
  if (value_ == "POLYLINE") return readEntityPolyline();
  if (value_ == "TEXT") return readEntityText();
  if (value_ == "ATTDEF") return readEntityAttdef();
  if (value_ == "INSERT") return readEntityInsert();
  if (value_ == "3DFACE") return readEntity3DFace();
  // Every other kind, known or not, is skipped.
  readEntityOther();
  return nullptr;
}

void CFileDXFIParser::readEntityBase(TEntBaseParam_tag& base) {
  switch (getGroupValue()) {
    case 5:
      // When the semantor does not respect handles, the handle stays 0 whatever the file says.
      if (semantor_.shouldRespectHandles()) base.handle = static_cast<int32_t>(getHex());
      break;
    case 6: {
      if (value_.size() == 0) throw UndefinedVarParserError();
      CLtype* ltype = semantor_.getLtype(String(value_.c_str()));
      // An unknown linetype is not an error; the entity falls back to the linetype of its layer.
      // Only an empty name is refused.
      base.ltype = ltype != nullptr ? ltype : semantor_.getLtypeByLayer();
      break;
    }
    case 8: {
      if (value_.size() == 0) throw UndefinedVarParserError();
      // Runs of entities on one layer are common, so the last name and its layer are kept to save
      // the lookup. The pointer must be dropped whenever layers may have been replaced, as
      // readGlobal and readBlocks do.
      if (lastLayer_ != nullptr && lastLayerName_ == value_.c_str()) {
        base.layer = lastLayer_;
        break;
      }
      const String name(value_.c_str());
      base.layer = semantor_.getLayer(name);
      lastLayerName_ = value_.c_str();
      lastLayer_ = base.layer;
      if (base.layer != nullptr) break;
      // A layer that no table entry defined.
      CLtype* continuous = semantor_.getLtype("continuous");
      String xref;
      String item;
      // A name that splits into a reference and an item becomes a layer of that reference; any
      // other becomes a plain layer. Both get the continuous linetype and color 7.
      if (scomposeName(name, xref, item)) {
        semantor_.createLayerXRef(xref, item, continuous, 7, 16);
      } else {
        semantor_.createLayer(name, continuous, 7, 0);
      }
      // The create methods return nothing, hence the second lookup by the full name. If it still
      // finds no layer, requireLayer refuses the entity at its end.
      base.layer = semantor_.getLayer(name);
      lastLayer_ = base.layer;
      break;
    }
    case 62: {
      const long color = getInt();
      // Both ends are allowed: 0 and 256 pass, while -1 and 257 end the load with
      // kValueOutOfRange.
      if (color < 0 || color > 256) throw BadValueParserError();
      base.color = static_cast<short>(color);
      break;
    }
    default:
      break;
  }
}

// Turns a table of slots into a handler for the general form below. Each slot names a group code,
// where its number goes and its mask bit; a bit of 0 marks the group as optional. Codes without a
// slot are ignored.
void CFileDXFIParser::readEntityGroups(TEntBaseParam_tag& base, const TGroupSlot* slots,
                                       std::size_t count, long kind, long fullMask) {
  const auto handler = [&](long code, bool&) -> long {
    for (const TGroupSlot* slot = slots; slot != slots + count; ++slot) {
      if (slot->code != code) continue;
      if (slot->real != nullptr) *slot->real = getDouble();
      if (slot->integer != nullptr) *slot->integer = getInt();
      return slot->bit;
    }
    return 0;
  };
  readEntityGroups(base, handler, kind, fullMask);
}

// Reads up to the next group 0, collecting one bit for each required group seen. Groups may come
// in any order, and a repeated one overwrites the earlier value. The handler must return only bits
// that are in fullMask, because the final test is for equality.
void CFileDXFIParser::readEntityGroups(TEntBaseParam_tag& base, const TGroupHandler& handler,
                                       long kind, long fullMask) {
  long mask = 0;
  read();
  while (getGroupValue() != 0) {
    const long code = getGroupValue();
    if (code == 8) mask |= 0x1;
    if (code == 5 || code == 6 || code == 8 || code == 62) {
      readEntityBase(base);
    } else {
      bool pending = false;
      mask |= handler(code, pending);
      // The handler has already read one pair too many; the loop looks at that pair now instead of
      // reading past it.
      if (pending) continue;
    }
    read();
  }
  // Checked before the mask, so a missing layer is reported as a bad file format and not as a
  // missing group.
  base.requireLayer();
  // A LINE needs 0xF1: 0x1 for the layer, 0x10 and 0x20 for the first point, 0x40 and 0x80 for the
  // second. Without group 21 the mask is 0x71, which goes into the error to show what was found.
  if (mask != fullMask) throw ReqAttrNotSpecifiedParserError(kind, mask);
}

CEnt* CFileDXFIParser::readEntityPoint() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  double v[3] = {0.0, 0.0, 0.0};
  // Group 30 has no bit, so a point without z is accepted and keeps the 0.0 it started with.
  const TGroupSlot slots[] = {
      {10, &v[0], nullptr, 0x10}, {20, &v[1], nullptr, 0x20}, {30, &v[2], nullptr, 0}};
  readEntityGroups(base, slots, std::size(slots), kKindPoint, 0x31);
  return factory_.createEntPnt(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                               PNT_3D(v[0], v[1], v[2]), base.handle);
}

CEnt* CFileDXFIParser::readEntityLine() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const TGroupSlot slots[] = {{10, &v[0], nullptr, 0x10}, {20, &v[1], nullptr, 0x20},
                              {30, &v[2], nullptr, 0},    {11, &v[3], nullptr, 0x40},
                              {21, &v[4], nullptr, 0x80}, {31, &v[5], nullptr, 0}};
  readEntityGroups(base, slots, std::size(slots), kKindLine, 0xF1);
  return factory_.createEntLine(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                                LINE_3D(v[0], v[1], v[2], v[3], v[4], v[5]), base.handle);
}

CEnt* CFileDXFIParser::readEntityCircle() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  double v[4] = {0.0, 0.0, 0.0, 0.0};
  const TGroupSlot slots[] = {{10, &v[0], nullptr, 0x10},
                              {20, &v[1], nullptr, 0x20},
                              {30, &v[2], nullptr, 0},
                              {40, &v[3], nullptr, 0x40}};
  // 0x71 stands for the layer, the x and y of the center, and the radius.
  readEntityGroups(base, slots, std::size(slots), kKindCircle, 0x71);
  return factory_.createEntCircle(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                                  CIRCLE_3D(v[0], v[1], v[2], v[3]), base.handle);
}

namespace {

// An arc whose angles are taken as they are, not brought into a range.
class RawArc : public ARC_3D {
 public:
  // Sets the circle part through the base class and stores the angles directly, so an arc from 270
  // to 450 degrees keeps its end beyond a full turn.
  RawArc(double cx, double cy, double cz, double radius, double startAngle, double endAngle) {
    CIRCLE_3D::set(cx, cy, cz, radius);
    start = startAngle;
    end = endAngle;
  }
};

}  // namespace

CEnt* CFileDXFIParser::readEntityArc() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  double v[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const TGroupSlot slots[] = {{10, &v[0], nullptr, 0x10}, {20, &v[1], nullptr, 0x20},
                              {30, &v[2], nullptr, 0},    {40, &v[3], nullptr, 0x40},
                              {50, &v[4], nullptr, 0x80}, {51, &v[5], nullptr, 0x100}};
  readEntityGroups(base, slots, std::size(slots), kKindArc, 0x1F1);
  // The file gives angles in degrees and the arc takes radians: 90 becomes about 1.5708.
  const RawArc arc(v[0], v[1], v[2], v[3], v[4] * kDegToRad, v[5] * kDegToRad);
  return factory_.createEntArc(semantor_.getHandleGestor(), base.layer, base.ltype, base.color, arc,
                               base.handle);
}

CEnt* CFileDXFIParser::readEntity3DFace() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  // The four corners, x, y and z each.
  double v[12] = {};
  long flags = 0;
  const TGroupSlot slots[] = {
      {10, &v[0], nullptr, 0x10},  {20, &v[1], nullptr, 0x20},   {30, &v[2], nullptr, 0},
      {11, &v[3], nullptr, 0x40},  {21, &v[4], nullptr, 0x80},   {31, &v[5], nullptr, 0},
      {12, &v[6], nullptr, 0x100}, {22, &v[7], nullptr, 0x200},  {32, &v[8], nullptr, 0},
      {13, &v[9], nullptr, 0x400}, {23, &v[10], nullptr, 0x800}, {33, &v[11], nullptr, 0},
      {70, nullptr, &flags, 0}};
  // 0xFF1 is the layer plus x and y of all four corners, so a face that leaves out its fourth
  // corner is refused. The z values and the flags are optional and default to 0.
  readEntityGroups(base, slots, std::size(slots), kKind3DFace, 0xFF1);
  return factory_.createEnt3DFace(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                                  PNT_3D(v[0], v[1], v[2]), PNT_3D(v[3], v[4], v[5]),
                                  PNT_3D(v[6], v[7], v[8]), PNT_3D(v[9], v[10], v[11]),
                                  static_cast<int32_t>(flags), base.handle);
}
