// Polyline reading: POLYLINE, its VERTEX entities and the SEQEND.

#include <cstdint>
#include <iterator>
#include <vector>

#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/IFileDXFISemantor.h"
#include "vlaxcore/IHandleGestor.h"
#include "vlaxcore/Point.h"

namespace {

constexpr long kKindPolyline = 5;
constexpr long kKindVertex = 40;

// DXF vertex flags.
constexpr long kVertexCurveFit = 1;
constexpr long kVertexControl = 16;
constexpr long kVertex3D = 32;
constexpr long kVertexMesh = 64;
constexpr long kVertexFace = 128;

// DXF polyline flag of a polyface mesh.
constexpr long kPolyface = 64;

// A vertex read and the flags of its VERTEX; owned until attached.
struct ReadVertex {
  CVertex* vertex;
  long flags;
  bool attached;
};

// Gives back and deletes the vertices not attached to the polyline.
class VertexList {
 public:
  explicit VertexList(IHandleGestor& handles) : handles_(handles) {}
  VertexList(const VertexList&) = delete;
  VertexList& operator=(const VertexList&) = delete;
  ~VertexList() {
    for (ReadVertex& item : items_) drop(item);
  }

  void drop(ReadVertex& item) {
    if (item.attached || item.vertex == nullptr) return;
    handles_.unbook(item.vertex->getHandle());
    delete item.vertex;
    item.vertex = nullptr;
  }

  std::vector<ReadVertex>& items() { return items_; }

 private:
  IHandleGestor& handles_;
  std::vector<ReadVertex> items_;
};

}  // namespace

CVertex* CFileDXFIParser::readEntityVertex(double elevation, long& flags) {
  flags = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  int32_t handle = 0;
  long mask = 0;
  while (read() != 0) {
    switch (getGroupValue()) {
      case 5:
        if (semantor_.shouldRespectHandles()) handle = static_cast<int32_t>(getHex());
        break;
      case 8:
        mask |= 0x1;
        break;
      case 10:
        x = getDouble();
        mask |= 0x10;
        break;
      case 20:
        y = getDouble();
        mask |= 0x20;
        break;
      case 30:
        z = getDouble();
        break;
      case 70:
        flags = getInt();
        break;
      default:
        break;
    }
  }
  if (mask != 0x31) throw ReqAttrNotSpecifiedParserError(kKindVertex, mask);
  // A mesh vertex (polygon or polyface) keeps its own height, as a 3D one.
  if ((flags & (kVertex3D | kVertexMesh)) == 0) z = elevation;
  return factory_.createVertex(semantor_.getHandleGestor(), PNT_3D(x, y, z), handle);
}

CEnt* CFileDXFIParser::readEntityPolyline() {
  // 1. and 2. The POLYLINE entity.
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  double elevation = 0.0;
  double width = 0.0;
  long dxfFlags = 0;
  long smooth = 0;
  const TGroupSlot slots[] = {{30, &elevation, nullptr, 0},
                              {40, &width, nullptr, 0},
                              {66, nullptr, nullptr, 0x10},
                              {70, nullptr, &dxfFlags, 0},
                              {75, nullptr, &smooth, 0}};
  readEntityGroups(base, slots, std::size(slots), kKindPolyline, 0x11);

  // 3. The polyline.
  short flags = 0;
  if ((dxfFlags & 1) != 0) flags |= 1;
  if ((dxfFlags & 128) != 0) flags |= 128;
  if ((dxfFlags & 4) != 0) flags |= 2;
  if ((dxfFlags & 2) != 0) flags |= 4;
  short degree = 0;
  if ((dxfFlags & 4) != 0) degree = smooth == 6 ? 3 : (smooth == 5 ? 2 : 0);
  IHandleGestor& handles = semantor_.getHandleGestor();
  CEntPolyline* polyline = factory_.createEntPolyline(handles, base.layer, base.ltype, base.color,
                                                      flags, width, degree, base.handle);
  try {
    VertexList list(handles);
    auto& items = list.items();
    // 4. The vertices in file order.
    while (value_ == "VERTEX") {
      long vertexFlags = 0;
      CVertex* vertex = readEntityVertex(elevation, vertexFlags);
      items.push_back({vertex, vertexFlags, false});
    }
    const auto attach = [&](ReadVertex& item, bool visible) {
      if (visible) {
        polyline->addVisibleVertex(item.vertex);
      } else {
        polyline->addVertex(item.vertex);
      }
      item.attached = true;
    };
    if ((flags & 2) != 0) {
      // 6. Spline-fit: control vertices, then the curve's own.
      for (ReadVertex& item : items) {
        if ((item.flags & kVertexControl) != 0 || item.flags == 0) attach(item, false);
      }
      if (polyline->getNoCtrlPnts() < 2) throw BadFileFormatParserError();
      for (ReadVertex& item : items) {
        if ((item.flags & kVertexControl) != 0) continue;
        if (item.flags == 0) {
          // Both control point and curve point: the curve gets a copy.
          polyline->addVisibleVertex(factory_.createVertex(handles, *item.vertex));
        } else {
          attach(item, true);
        }
      }
      polyline->calcBdry();
    } else if ((flags & 4) != 0) {
      // 7. Curve-fit: the curve is made anew from the control vertices.
      for (ReadVertex& item : items) {
        if ((item.flags & kVertexCurveFit) == 0) attach(item, false);
      }
      for (ReadVertex& item : items) list.drop(item);
      polyline->regen(handles, factory_, false);
    } else {
      // 5. Plain. The face records of a polyface mesh hold vertex numbers,
      // not a position: they add no vertex and their handles go back.
      const bool polyface = (dxfFlags & kPolyface) != 0;
      for (ReadVertex& item : items) {
        if (polyface && (item.flags & (kVertexFace | kVertexMesh)) == kVertexFace) {
          list.drop(item);
        } else {
          attach(item, false);
        }
      }
    }
    // 9. The SEQEND.
    if (!at("SEQEND")) throw BadFileFormatParserError();
    readEntityOther();
  } catch (...) {
    factory_.unbookHandle(handles, polyline);
    delete polyline;
    throw;
  }
  return polyline;
}
