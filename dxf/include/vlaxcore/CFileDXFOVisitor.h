#pragma once
// Writes the entities of a drawing as DXF release-12 records.

#include <vlaxcore/IEntVisitor.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <list>

class CData;
class CEnt;
class CFileDXFOWriter;
class CLayer;
class CVertex;
class PNT_3D;
class TEXT_3D;

// The entity writer: each visit writes one entity with its records (the
// vertices of a polyline, the attributes of an insert, the closing SEQEND).
// The handles booked for SEQEND records stay booked while the visitor lives,
// so that no two records of a file share one, and are given back to the
// drawing's handle manager by the destructor. Flat writes every z as 0.
class VLAXCORE_EXPORT CFileDXFOVisitor : public IEntVisitor {
 public:
  CFileDXFOVisitor(const CData& data, CFileDXFOWriter& writer, bool flat);
  ~CFileDXFOVisitor();
  CFileDXFOVisitor(const CFileDXFOVisitor&) = delete;
  CFileDXFOVisitor& operator=(const CFileDXFOVisitor&) = delete;

  VLAXCORE_ENT_VISITS

 protected:
  void write(long code, bool value);
  void write(long code, int value);
  void write(long code, long value);
  void write(long code, double value);
  void write(long code, const char* value);
  void writeHex(long code, long value);
  // Groups base + 10, base + 20 and base + 30.
  void writePoint(long base, const PNT_3D& point);
  // Handle, layer, linetype and colour.
  void def_visit(const CEnt& ent);
  void seq_visit(const CEnt& owner);
  void txt_visit(const TEXT_3D& text, long stringGroup, long vertGroup);
  void vertex_visit(const CVertex& vertex, const CLayer& layer, long flags);
  void attrib_visit(const CEntInsert& insert, const CEntAttrib& attrib);

 private:
  const CData& data_;
  CFileDXFOWriter& writer_;
  std::list<int32_t> handles_;
  bool flat_;
};
