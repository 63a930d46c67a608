// The DXF entity writer.

#include "vlaxcore/CFileDXFOVisitor.h"

#include "DXFOValues.h"
#include "vlaxcore/CBlock.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEnt3DFace.h"
#include "vlaxcore/CEntArc.h"
#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntCircle.h"
#include "vlaxcore/CEntHatch.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CEntLine.h"
#include "vlaxcore/CEntPnt.h"
#include "vlaxcore/CEntPolyline.h"
#include "vlaxcore/CEntText.h"
#include "vlaxcore/CFileDXFOWriter.h"
#include "vlaxcore/CLayer.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/CStyle.h"
#include "vlaxcore/Circle.h"
#include "vlaxcore/HatchType.h"
#include "vlaxcore/IHandleGestor.h"
#include "vlaxcore/Line.h"
#include "vlaxcore/Point.h"
#include "vlaxcore/Text3D.h"

// Turns drawing entities into DXF group code and value pairs, passed one by one to the borrowed
// writer. Each visit writes the entity's type name under group 0, lets def_visit add handle,
// layer, linetype and colour, and then writes its own geometry. The order of the calls is the
// order in the file, so nothing may be written between the parts of one entity. Inserts and
// polylines are followed by their attributes or vertices and end through seq_visit, whose booked
// handles the visitor holds until it is destroyed.
CFileDXFOVisitor::CFileDXFOVisitor(const CData& data, CFileDXFOWriter& writer, bool flat)
    : data_(data), writer_(writer), flat_(flat) {}

// The SEQEND handles stay booked until here, so that no other one booked during the save can be
// the same. data_ is a reference and must outlive the visitor.
CFileDXFOVisitor::~CFileDXFOVisitor() {
  for (const int32_t handle : handles_) data_.getHandleGestor().unbook(handle);
}

void CFileDXFOVisitor::write(long code, bool value) { writer_.write(code, value); }
void CFileDXFOVisitor::write(long code, int value) { writer_.write(code, value); }
void CFileDXFOVisitor::write(long code, long value) { writer_.write(code, value); }
void CFileDXFOVisitor::write(long code, double value) { writer_.write(code, value); }
void CFileDXFOVisitor::write(long code, const char* value) { writer_.write(code, value); }
void CFileDXFOVisitor::writeHex(long code, long value) { writer_.writeHex(code, value); }

// The base picks the point of the entity: base 0 gives the codes 10, 20 and 30, base 1 gives 11,
// 21 and 31. Flat output replaces z here, so coordinates that are to obey it must go through this
// method.
void CFileDXFOVisitor::writePoint(long base, const PNT_3D& point) {
  write(base + 10, point.getX());
  write(base + 20, point.getY());
  write(base + 30, flat_ ? 0.0 : point.getZ());
}

// Expects the group 0 line to be written already. The entity must have a layer, as the pointer is
// used unchecked, while a missing linetype is treated like by layer and leaves group 6 out.
void CFileDXFOVisitor::def_visit(const CEnt& ent) {
  writeHex(5, ent.getHandle());
  write(8, ent.getLayer()->getFullName().c_str());
  const CLtype* ltype = ent.getLtype();
  if (ltype != nullptr && !ltype->isByLayer()) write(6, ltype->getFullName().c_str());
  // The reader takes colours 0 to 256; any other is written as by layer.
  const short color = ent.getColor();
  // Colour 0 is written, whereas 256 or a negative colour leaves group 62 out altogether.
  if (color >= 0 && color < 256) write(62, static_cast<long>(color));
}

// A SEQEND has no entity behind it and so no handle of its own; one is booked from the drawing and
// remembered for the destructor. The layer is that of the insert or polyline being closed.
void CFileDXFOVisitor::seq_visit(const CEnt& owner) {
  write(0, "SEQEND");
  const int32_t handle = data_.getHandleGestor().bookNext();
  handles_.push_back(handle);
  writeHex(5, handle);
  write(8, owner.getLayer()->getFullName().c_str());
}

// Shared by TEXT, ATTRIB and ATTDEF, which differ in the group of the string (1, or 2 for ATTDEF)
// and of the vertical alignment (73 for TEXT, 74 for the others). Values equal to the default are
// left out.
void CFileDXFOVisitor::txt_visit(const TEXT_3D& text, long stringGroup, long vertGroup) {
  const CTextContext& context = text.getContext();
  write(40, context.getHeight());
  write(stringGroup, context.getString().c_str());
  const double rotation = context.getRotate() * dxfo::kRadToDeg;
  if (rotation != 0.0) write(50, rotation);
  // The factor is brought into range before the comparison: 250 is written as 100, and a value
  // that is not finite becomes 1 and is left out.
  const double widthFactor = dxfo::widthFactor(context.getWidthScale());
  if (widthFactor != 1.0) write(41, widthFactor);
  // An angle of 100 degrees wraps to -80, and one of 88 is cut to 85.
  const double oblique = dxfo::obliqueDegrees(context.getOblique());
  if (oblique != 0.0) write(51, oblique);
  const CStyle* style = text.getStyle();
  if (style != nullptr && !style->isStandard()) write(7, style->getName().c_str());
  const long h = text.getHorizAlign();
  const long v = text.getVertAlign();
  // Text with default alignment needs only its own point, as point 10, and no alignment groups.
  if (h == 0 && v == 0) {
    writePoint(0, text);
    return;
  }
  // Without a font the offset is 0: point 10 equals point 11.
  double dx = 0.0;
  double dy = 0.0;
  // For aligned text the stored point is the alignment point, written below as point 11. Point 10
  // is that point moved by the offset computed here.
  text.getDeltaXY(dx, dy);
  writePoint(0, PNT_3D(text.getX() + dx, text.getY() + dy, text.getZ()));
  if (h != 0) write(72, h);
  if (v != 0) write(vertGroup, v);
  writePoint(1, text);
}

// The caller works out the flags, since they depend on the whole polyline and not on the vertex.
// The layer is also passed in, so a vertex always lands on the layer of its polyline.
void CFileDXFOVisitor::vertex_visit(const CVertex& vertex, const CLayer& layer, long flags) {
  write(0, "VERTEX");
  writeHex(5, vertex.getHandle());
  write(8, layer.getFullName().c_str());
  writePoint(0, vertex.getPnt());
  if (flags != 0) write(70, flags);
}

// The attribute's placement is computed together with its insert, and a temporary text carries the
// result. Style and alignment are taken over from the attribute's own text.
void CFileDXFOVisitor::attrib_visit(const CEntInsert& insert, const CEntAttrib& attrib) {
  PNT_3D pnt;
  double height = 0.0;
  double rotation = 0.0;
  double oblique = 0.0;
  double widthFactor = 1.0;
  transform_attrib_logic_2_phisic(insert, attrib, pnt, height, rotation, oblique, widthFactor);
  const TEXT_3D& own = attrib.getText();
  const TEXT_3D world(attrib.getValue(), own.getStyle(), height, oblique, widthFactor, rotation,
                      pnt.getX(), pnt.getY(), pnt.getZ(), own.getAlign());
  write(0, "ATTRIB");
  def_visit(attrib);
  write(70, static_cast<long>(attrib.getFlags()));
  write(2, attrib.getTag().c_str());
  txt_visit(world, 1, 74);
}

void CFileDXFOVisitor::visit(CEnt3DFace& ent) {
  write(0, "3DFACE");
  def_visit(ent);
  // Corner i uses base i, so the fourth one gets the codes 13, 23 and 33.
  for (int i = 0; i < 4; ++i) writePoint(i, ent.getVertex(i));
  if (ent.getFlags() != 0) write(70, static_cast<long>(ent.getFlags()));
}

void CFileDXFOVisitor::visit(CEntAttrib&) {
  // Attributes are written with their insert.
}

// The cast selects the CEntInsert overload; without it the method would call itself without end.
void CFileDXFOVisitor::visit(CEntInsertXRef& ent) { visit(static_cast<CEntInsert&>(ent)); }

void CFileDXFOVisitor::visit(CEntInsert& ent) {
  write(0, "INSERT");
  def_visit(ent);
  // The name links the insert to its definition in the BLOCKS section, so it must be the same
  // getName that the block header writes.
  write(2, ent.getBlock()->getName().c_str());
  writePoint(0, ent.getPnt());
  double xScale = 1.0;
  double yScale = 1.0;
  double zScale = 1.0;
  ent.getScale(xScale, yScale, zScale);
  // Scales of 1, a rotation of 0 and a single row or column are defaults and are left out. A
  // mirrored insert with an x scale of -1 still gets its group 41.
  if (xScale != 1.0) write(41, xScale);
  if (yScale != 1.0) write(42, yScale);
  if (zScale != 1.0) write(43, zScale);
  if (ent.getRotate() != 0.0) write(50, ent.getRotate() * dxfo::kRadToDeg);
  long rows = 1;
  long columns = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
  ent.getArray(rows, columns, columnSpacing, rowSpacing);
  if (columns != 1) write(70, columns);
  if (rows != 1) write(71, rows);
  if (columnSpacing != 0.0) write(44, columnSpacing);
  if (rowSpacing != 0.0) write(45, rowSpacing);
  if (ent.size() == 0) return;
  // Group 66 announces the attributes, and the SEQEND after them ends the list. The two belong
  // together, so an insert without attributes returns before either is written.
  write(66, 1);
  for (int i = 0; i < ent.size(); ++i) attrib_visit(ent, ent[i]);
  seq_visit(ent);
}

void CFileDXFOVisitor::visit(CEntAttdef& ent) {
  write(0, "ATTDEF");
  def_visit(ent);
  write(70, static_cast<long>(ent.getFlags()));
  write(1, ent.getValue().c_str());
  write(3, ent.getPrompt().c_str());
  // The string of the text goes to group 2 here, because group 1 above already holds the default
  // value.
  txt_visit(ent.getText(), 2, 74);
}

void CFileDXFOVisitor::visit(CEntText& ent) {
  write(0, "TEXT");
  def_visit(ent);
  txt_visit(ent.getText(), 1, 73);
}

void CFileDXFOVisitor::visit(CEntPolyline& ent) {
  // A spline-fit polyline needs two control vertices to read back.
  const bool spline = (ent.getCurve() & 2) != 0 && ent.getNoCtrlPnts() >= 2;
  // Spline wins when both bits are set. A polyline with the spline bit but fewer than two control
  // vertices is still tested for the curve bit, and is otherwise written as a plain one.
  const bool curve = !spline && (ent.getCurve() & 4) != 0;
  const bool fitted = spline || curve;
  // 1. and 2. Polyline and vertex flags.
  long flags = 0;
  if (ent.isClosed()) flags |= 1;
  if ((ent.getFlags() & 128) != 0) flags |= 128;
  // The bits are swapped against getCurve: there 2 means spline and 4 curve, while the file uses 4
  // for spline and 2 for curve.
  if (spline) flags |= 4;
  if (curve) flags |= 2;
  // Control vertices and generated vertices carry different flags. For a spline whose z varies,
  // the steps below end with 48 (16 and 32) for control vertices, 40 (8 and 32) for generated ones
  // and at least 12 (4 and 8) for the polyline.
  long ctrlFlags = fitted ? 16 : 0;
  long genFlags = spline ? 8 : (curve ? 1 : 0);
  // 3. Elevation, or a three-dimensional polyline, flat or not. A single
  // vertex keeps its z through the elevation.
  const int count = ent.getNoTotalVertexes();
  double elevation = 0.0;
  if (count > 0) {
    elevation = ent[0].getPnt().getZ();
    // All vertices are compared exactly with the first. Heights 2, 2, 2 give elevation 2; heights
    // 2, 2, 5 reset the elevation to 0 and set the three-dimensional bits in all three flag words.
    for (int i = 1; i < count; ++i) {
      if (ent[i].getPnt().getZ() == elevation) continue;
      elevation = 0.0;
      flags |= 8;
      ctrlFlags |= 32;
      genFlags |= 32;
      break;
    }
  }
  write(0, "POLYLINE");
  def_visit(ent);
  // 4. to 6.
  writePoint(0, PNT_3D(0.0, 0.0, elevation));
  if (flags != 0) write(70, flags);
  // Group 75 names the smooth curve type: 5 for degree 2, and 6 for any other degree.
  if (spline) write(75, ent.getDegree() == 2 ? 5 : 6);
  // One width serves as both the default start width and the default end width.
  if (ent.getWidth() != 0.0) {
    write(40, ent.getWidth());
    write(41, ent.getWidth());
  }
  // 7. Always announced and closed, so that the reader finds its end.
  write(66, 1);
  const CLayer& layer = *ent.getLayer();
  if (!fitted) {
    for (int i = 0; i < count; ++i) vertex_visit(ent[i], layer, ctrlFlags);
  } else if (ent.getNoCtrlPnts() > 0) {
    // A fitted polyline is written as its first control vertex, then the generated vertices, then
    // the remaining control vertices. The last loop starts at 1 because vertex 0 has been written
    // already, and both upper bounds are exclusive.
    vertex_visit(ent[0], layer, ctrlFlags);
    for (int i = ent.getFirstVisibleVertex(); i < ent.getLastVisibleVertex(); ++i) {
      vertex_visit(ent[i], layer, genFlags);
    }
    for (int i = 1; i < ent.getLastCtrlPnt(); ++i) vertex_visit(ent[i], layer, ctrlFlags);
  }
  seq_visit(ent);
}

void CFileDXFOVisitor::visit(CEntArc& ent) {
  double cx = 0.0;
  double cy = 0.0;
  double cz = 0.0;
  double radius = 0.0;
  double start = 0.0;
  double end = 0.0;
  ent.getArc().get(cx, cy, cz, radius, start, end);
  write(0, "ARC");
  def_visit(ent);
  writePoint(0, PNT_3D(cx, cy, cz));
  write(40, radius);
  // Angles are held in radians and written in degrees.
  write(50, start * dxfo::kRadToDeg);
  write(51, end * dxfo::kRadToDeg);
}

void CFileDXFOVisitor::visit(CEntCircle& ent) {
  double cx = 0.0;
  double cy = 0.0;
  double cz = 0.0;
  double radius = 0.0;
  ent.getCircle(cx, cy, cz, radius);
  write(0, "CIRCLE");
  def_visit(ent);
  writePoint(0, PNT_3D(cx, cy, cz));
  write(40, radius);
}

void CFileDXFOVisitor::visit(CEntLine& ent) {
  PNT_3D start;
  PNT_3D end;
  ent.getLine().get(start, end);
  write(0, "LINE");
  def_visit(ent);
  writePoint(0, start);
  writePoint(1, end);
}

void CFileDXFOVisitor::visit(CEntPnt& ent) {
  write(0, "POINT");
  def_visit(ent);
  writePoint(0, ent.getPnt());
}

void CFileDXFOVisitor::visit(CEntHatch& ent) {
  // The insert of the pattern block, then the hatch data.
  visit(static_cast<CEntInsert&>(ent));
  const HATCH_TYPE& type = ent.getHatchType();
  const double scale = ent.getHatchScale();
  const double angle = ent.getHatchRotate();
  write(1001, "ACAD");
  write(1000, "HATCH");
  write(1002, "{");
  write(1070, 19);
  write(1000, type.name);
  // Scale comes before angle here, but angle before scale further down; the two places must not be
  // made alike. The angle is written as the hatch holds it, without the conversion to degrees that
  // group 50 gets.
  write(1040, scale);
  write(1040, angle);
  write(1000, "ASC_BOUNDS");
  write(1070, 1);
  write(1070, 2);
  write(1070, 0);
  write(1000, "ASC_SEEDPOINT");
  for (const long code : {1011L, 1021L, 1031L, 1021L, 1031L}) write(code, 0.0);
  write(1000, "R14_HATCH_DATA");
  // The handle row is text.
  writer_.writeHex(1000, ent.getHandle());
  static const long kAxes[19][2] = {{1011, 1}, {1021, 0}, {1031, 0}, {1021, 0}, {1031, 0},
                                    {1011, 0}, {1021, 0}, {1031, 0}, {1021, 1}, {1031, 0},
                                    {1011, 0}, {1021, 0}, {1031, 0}, {1021, 0}, {1031, 1},
                                    {1040, 0}, {1010, 0}, {1020, 0}, {1030, 1}};
  for (const auto& pair : kAxes) write(pair[0], pair[1]);
  write(1000, type.name);
  write(1070, 0);
  write(1070, 0);
  write(1071, 1);
  write(1071, 1);
  // The boundary as line edges; none for an empty boundary.
  const long points = ent.getNoPnts();
  // Each edge joins a point to the next: four points give three edges, and a single point gives
  // none. The count goes out before the edges, so it must match the loop. No edge is added from
  // the last point back to the first.
  const long edges = points > 1 ? points - 1 : 0;
  write(1071, edges);
  for (long k = 0; k < edges; ++k) {
    write(1070, 1);
    write(1040, ent.getPnt(k).getX());
    write(1040, ent.getPnt(k).getY());
    write(1040, ent.getPnt(k + 1).getX());
    write(1040, ent.getPnt(k + 1).getY());
  }
  write(1071, 0);
  write(1070, 0);
  write(1070, 1);
  write(1040, angle);
  write(1040, scale);
  write(1070, 0);
  write(1070, type.count);
  // The line count above and the dash count inside tell how many rows follow, so loop and count
  // must change together. Offsets and dashes are multiplied by 25.4, the angle is not: a dx of
  // 0.125 is written as 3.175.
  for (long i = 0; i < type.count; ++i) {
    const HATCH_LINE& line = type.lines[i];
    write(1040, line.angle);
    write(1040, line.x * 25.4);
    write(1040, line.y * 25.4);
    write(1040, line.dx * 25.4);
    write(1040, line.dy * 25.4);
    write(1070, line.count);
    for (long d = 0; d < line.count; ++d) write(1040, line.dashes[d] * 25.4);
  }
  write(1071, 1);
  for (int i = 0; i < 3; ++i) write(1040, 0);
  // Closes the brace opened after the HATCH string; the two must stay balanced.
  write(1002, "}");
}
