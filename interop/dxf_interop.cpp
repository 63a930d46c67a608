// The C++ side of the DXF interoperability tests.
//   dxf_interop save FILE   builds a drawing with every entity kind, saves
//                           it to FILE and prints it
//   dxf_interop dump FILE   loads FILE and prints the drawing
// One record a line, fields separated by tabs; names and texts are last or
// never hold tabs. Angles in degrees.

#include <number/Number.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/Circle.h>
#include <vlaxcore/Core.h>
#include <vlaxcore/DrawingFunctions.h>
#include <vlaxcore/HatchType.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Text3D.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Turns a drawing into text that can be compared line by line. main registers the fonts and calls
// run, which either fills a drawing with build and saves it, or loads one from a file; Printer
// then walks the tables, the blocks and the entities. After a save the printed drawing is the one
// in memory, not the file read back, so a later dump of that file shows what the DXF form
// preserved. The drawing is deleted in run, before main shuts the library down.
constexpr double kDegrees = angles::kDxfRadToDeg;

// A font with fixed metrics: the host's fonts are not needed here.
class FixedFont : public ICADFont {
 public:
  explicit FixedFont(const char* name) : ICADFont(name) {}
  long getHeight() const override { return 10; }
  long getWidth() const override { return 6; }
  long getDescent() const override { return 3; }
  long getAscent() const override { return 8; }
  // Six units for each byte, whatever the flag says: "Stazione 1" has ten bytes and is 60 wide.
  void getTextExtents(const char* text, bool, long* width, long* top, long* bottom) const override {
    *width = 6 * static_cast<long>(std::strlen(text));
    *top = 8;
    *bottom = -2;
  }
};

// Twelve digits hide the last-bit noise of conversions, such as 30 degrees turned into radians and
// back.
std::string number(double value) { return num::formatGeneral(value, 12); }

// Builds one record at a time in line_: begin or a direct assignment starts it, field appends a
// tab and a value, and end prints it. end does not clear line_, so each record must start by
// assigning it. Whole numbers go through num::formatInt, because a bare integer would convert to
// double and take the general format.
class Printer {
 public:
  void field(const std::string& text) {
    line_ += '\t';
    line_ += text;
  }
  void field(double value) { field(number(value)); }
  void point(const PNT_3D& p) {
    field(p.getX());
    field(p.getY());
    field(p.getZ());
  }
  void begin(const char* kind, const CEnt* ent) {
    line_ = kind;
    // The full layer name comes right after the kind, so it has the same place in all entity
    // records.
    if (ent != nullptr) field(ent->getLayer()->getFullName().c_str());
  }
  void end() {
    std::fputs(line_.c_str(), stdout);
    std::fputc('\n', stdout);
  }

  // Height, rotation, width factor, oblique, justification, style, point.
  void text(const TEXT_3D& text) {
    const CTextContext& c = text.getContext();
    field(c.getHeight());
    field(c.getRotate() * kDegrees);
    field(c.getWidthScale());
    field(c.getOblique() * kDegrees);
    field(num::formatInt(text.getHorizAlign()));
    field(num::formatInt(text.getVertAlign()));
    // A missing style still gives an empty field, so the fields after it keep their position.
    field(text.getStyle() != nullptr ? text.getStyle()->getName().c_str() : "");
    // The text itself serves as the point: TEXT_3D is accepted where a PNT_3D is expected.
    point(text);
  }

  // The first cast that succeeds decides the record. Attribute definitions are tried before texts,
  // so an entity that passed both tests would print as ATTDEF. Most branches only fill line_ and
  // share the end call at the bottom; the insert branch prints its own records and returns.
  void entity(CEnt* ent) {
    if (CEntPnt* p = castPnt(ent)) {
      begin("POINT", ent);
      point(p->getPnt());
    } else if (CEntLine* l = castLine(ent)) {
      begin("LINE", ent);
      double x1, y1, z1, x2, y2, z2;
      l->getLine(x1, y1, z1, x2, y2, z2);
      point(PNT_3D(x1, y1, z1));
      point(PNT_3D(x2, y2, z2));
    } else if (CEntCircle* c = castCircle(ent)) {
      begin("CIRCLE", ent);
      double x, y, z, r;
      c->getCircle(x, y, z, r);
      point(PNT_3D(x, y, z));
      field(r);
    } else if (CEntArc* a = castArc(ent)) {
      begin("ARC", ent);
      double x, y, z, r, s, e;
      a->getArc().get(x, y, z, r, s, e);
      point(PNT_3D(x, y, z));
      field(r);
      // Angles are held in radians and printed in degrees: the arc made by build, from 0.5 to 2.0,
      // shows about 28.648 and 114.592.
      field(s * kDegrees);
      field(e * kDegrees);
    } else if (CEntPolyline* pl = castPolyline(ent)) {
      begin("POLYLINE", ent);
      field(num::formatInt(pl->getFlags()));
      field(pl->getWidth());
      // The count comes before the points because the length of the record depends on it.
      field(num::formatInt(pl->getNoCtrlPnts()));
      for (int i = 0; i < pl->getNoCtrlPnts(); ++i) point((*pl)[i].getPnt());
    } else if (CEntAttdef* d = castAttdef(ent)) {
      begin("ATTDEF", ent);
      text(d->getText());
      field(d->getValue().c_str());
      field(d->getPrompt().c_str());
      field(d->getTag().c_str());
    } else if (CEntText* t = castText(ent)) {
      begin("TEXT", ent);
      text(t->getText());
      field(t->getText().getContext().getString().c_str());
    } else if (CEntHatch* h = castHatch(ent)) {
      begin("HATCH", ent);
      field(h->getBlock() != nullptr ? h->getBlock()->getName().c_str() : "");
      field(h->getHatchScale());
      // Only the number of boundary points is printed, so a change in their coordinates would not
      // show here.
      field(num::formatInt(h->getNoPnts()));
    } else if (CEnt3DFace* f = cast3DFace(ent)) {
      begin("3DFACE", ent);
      for (int i = 0; i < 4; ++i) point(f->getVertex(i));
    } else if (CEntInsert* in = ent->getEntInsert()) {
      begin("INSERT", ent);
      field(in->getBlock()->getName().c_str());
      point(in->getPnt());
      double sx, sy, sz;
      in->getScale(sx, sy, sz);
      field(sx);
      field(sy);
      field(sz);
      field(in->getRotate() * kDegrees);
      long rows, columns;
      double columnSpacing, rowSpacing;
      in->getArray(rows, columns, columnSpacing, rowSpacing);
      field(num::formatInt(rows));
      field(num::formatInt(columns));
      // The number of attributes tells the reader how many ATTRIB records follow this one.
      field(num::formatInt(in->size()));
      // The INSERT record must go out before the loop, which reuses line_ for the attributes.
      end();
      for (int i = 0; i < in->size(); ++i) {
        const CEntAttrib& attrib = (*in)[i];
        line_ = "ATTRIB";
        field(attrib.getLayer()->getFullName().c_str());
        text(attrib.getText());
        field(attrib.getTag().c_str());
        field(attrib.getValue().c_str());
        end();
      }
      // Falling through to the shared end would print the last record a second time.
      return;
    } else {
      begin("UNKNOWN", ent);
    }
    end();
  }

  // Prints the tables first, then the blocks with their contents, and last the drawing's own
  // entities. The records keep the order of the tables, so two drawings compare equal only if
  // their order agrees too.
  void drawing(const CData& data) {
    for (CData::CLtypeIterator it(data, false, false); *it != nullptr; ++it) {
      line_ = "LTYPE";
      field(num::formatInt((*it)->getNoDashes()));
      field((*it)->getName().c_str());
      end();
    }
    for (CData::CLayerIterator it(data, true); *it != nullptr; ++it) {
      line_ = "LAYER";
      field(num::formatInt((*it)->getColor()));
      field((*it)->getLtype()->getName().c_str());
      field((*it)->getFullName().c_str());
      end();
    }
    const CStyleTable& styles = data.getStyleTable();
    for (int i = 0; i < styles.size(); ++i) {
      const CStyle* style = static_cast<const CStyle*>(styles[i]);
      line_ = "STYLE";
      field(style->getWidthScale());
      field(style->getFont() != nullptr ? style->getFont()->getName().c_str() : "");
      field(style->getName().c_str());
      end();
    }
    const CBlockXRefTable& xrefs = data.getBlockXRefTable();
    for (int i = 0; i < xrefs.size(); ++i) {
      const CBlockXRef* xref = static_cast<const CBlockXRef*>(xrefs[i]);
      line_ = "XREF";
      point(xref->getPnt());
      field(xref->getName().c_str());
      field(xref->getPath().c_str());
      end();
    }
    const CBlockTable& blocks = data.getBlockTable();
    for (int i = 0; i < blocks.size(); ++i) {
      CBlock* block = static_cast<CBlock*>(blocks[i]);
      line_ = "BLOCK";
      point(block->getPnt());
      field(block->getName().c_str());
      end();
      // Block contents use the same records as the drawing's entities; only the enclosing BLOCK
      // and ENDBLK lines tell them apart.
      for (int j = 0; j < block->size(); ++j) entity((*block)[j]);
      line_ = "ENDBLK";
      end();
    }
    for (CEnt* ent : data.getEntTable().getEntityTbl()) entity(ent);
  }

 private:
  std::string line_;
};

// Every entity kind, the tables, blocks with attribute definitions, inserts
// with attributes, a hatch and an external reference.
void build(CData& data) {
  IHandleGestor& handles = data.getHandleGestor();
  CEntFactory& factory = data.getEntFactory();
  CLtype* byLayer = &data.getLtypeByLayer();
  // Positive lengths are dashes, negative ones gaps and zero is a dot: dash 5, gap 2.5, dot, gap
  // 2.5, a pattern 10 long.
  const double dashes[] = {5.0, -2.5, 0.0, -2.5};
  CLtype* dashed = data.getLtypeFactory().create("DASHDOT", "_ . _", 0, dashes, 4);
  data.getLtypeTable().add(dashed);
  CLayer* walls = data.getLayerFactory().create("Muri", dashed, 3, 0);
  data.getLayerTable().add(walls);
  CLayer* off = data.getLayerFactory().create("Spento", dashed, 5, 128 | 1);
  data.getLayerTable().add(off);
  // The font is looked up by name, so main must have registered "romans" before this runs.
  CStyle* romans = data.getStyleFactory().create(
      "Corsivo", CFontTable::getInstance().get("romans", true), 0.0, 0.8, 0.2, 3.0, 0);
  data.getStyleTable().add(romans);
  CStyle* standard = &data.getStyleTable().getStyleStandard()[0];

  CBlockXRef* xref = data.getBlockFactory().createXRef(
      data.getLtypeContinuous(), data.getLtypeByLayer(), data.getLtypeByBlock(), data.getLayer0(),
      "Rilievo", "rilievo.dxf", PNT_3D(1, 2, 0), 4);
  data.getBlockXRefTable().add(xref);
  xref->add(static_cast<CLayerXRef*>(
      data.getLayerFactory().createXRef(*xref, "Punti", &data.getLtypeContinuous(), 2, 16)));
  // The lookup by name finds the layer that was added to the reference just above. The point at
  // (7, 7, 0) is later drawn on it, so the output also covers a layer that belongs to a reference.
  CLayer* xrefLayer = xref->getLayer("Punti");

  CBlock* well = data.getBlockFactory().create("Pozzetto", PNT_3D(1, 1, 0), 0);
  well->add(factory.createEntCircle(handles, walls, byLayer, 256, CIRCLE_3D(1, 1, 0, 0.5), 0));
  TEXT_3D tag("QUOTA", standard, 1.5, 0.0, 1.0, 0.0, 1.5, 1.0, 0.0, 0);
  // The pointer is kept because the attribute of the insert further down is created from this
  // definition.
  CEntAttdef* attdef =
      factory.createEntAttdef(handles, walls, byLayer, 256, tag, "0.00", "Quota?", 0, 0);
  well->add(attdef);
  data.getBlockTable().add(well);
  CBlock* group = data.getBlockFactory().create("Gruppo", 0);
  // A block that contains an insert of another block covers nesting. well is already in the block
  // table, so it is also printed before the group that refers to it.
  group->add(factory.createEntInsert(handles, &data.getLayer0(), byLayer, 256, well,
                                     PNT_3D(5, 5, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0));
  group->add(factory.createEntLine(handles, walls, byLayer, 256, LINE_3D(0, 0, 0, 1, 1, 0), 0));
  data.getBlockTable().add(group);

  CEntTable& table = data.getEntTable();
  // Creates a polyline on the walls layer and appends the vertices in the order given; the caller
  // adds it to a table.
  const auto polyline = [&](short flags, double width, std::initializer_list<PNT_3D> points) {
    CEntPolyline* p = factory.createEntPolyline(handles, walls, byLayer, 256, flags, width, 0, 0);
    for (const PNT_3D& point : points) p->addVertex(factory.createVertex(handles, point, 0));
    return p;
  };
  table.add(factory.createEntPnt(handles, walls, byLayer, 1, PNT_3D(1, 2, 3), 0));
  table.add(factory.createEntLine(handles, walls, dashed, 256, LINE_3D(0, 0, 0, 10, 5, 1), 0));
  table.add(factory.createEntCircle(handles, off, byLayer, 256, CIRCLE_3D(4, 5, 6, 2.5), 0));
  table.add(factory.createEntArc(handles, walls, byLayer, 256, ARC_3D(0, 0, 0, 2, 0.5, 2.0), 0));
  table.add(factory.createEnt3DFace(handles, walls, byLayer, 256, PNT_3D(0, 0, 0), PNT_3D(1, 0, 0),
                                    PNT_3D(1, 1, 0), PNT_3D(0, 1, 1), 5, 0));
  table.add(factory.createEntPnt(handles, xrefLayer, byLayer, 256, PNT_3D(7, 7, 0), 0));
  table.add(factory.createEntText(
      handles, walls, byLayer, 256,
      TEXT_3D("Stazione 1", standard, 2.5, 0.0, 1.0, 30.0 / kDegrees, 3, 4, 0, 0), 0));
  table.add(factory.createEntText(
      handles, walls, byLayer, 7,
      TEXT_3D("riga uno", romans, 2.0, 0.0, 0.8, 0.0, 3, 4, 0, TEXT_3D::findJustify(1, 2)), 0));
  table.add(factory.createEntAttdef(handles, walls, byLayer, 256,
                                    TEXT_3D("NOTA", standard, 1.0, 0.0, 1.0, 0.0, 8, 8, 0, 0),
                                    "nessuna", "Nota?", 0, 0));
  // The three polylines differ in what has to survive: a constant height of 5, a width of 0.5, and
  // heights that change from vertex to vertex (1, 2, 3).
  table.add(polyline(1, 0.0, {PNT_3D(0, 0, 5), PNT_3D(4, 0, 5), PNT_3D(4, 3, 5)}));
  table.add(polyline(0, 0.5, {PNT_3D(10, 0, 0), PNT_3D(14, 0, 0), PNT_3D(14, 3, 0)}));
  table.add(polyline(128, 0.0, {PNT_3D(0, 0, 1), PNT_3D(4, 0, 2), PNT_3D(4, 3, 3)}));
  // The array counts 2 and 3 and the spacings 4.5 and 6.5 all differ, so exchanged fields would
  // show in the output.
  CEntInsert* insert =
      factory.createEntInsert(handles, walls, byLayer, 256, well, PNT_3D(10, 20, 0), 2, 2, 1,
                              30.0 / kDegrees, 2, 3, 4.5, 6.5, 0);
  // The attribute is made from both its definition and its insert, so the insert must exist first.
  // It belongs to the insert, not to the entity table, and its value "12.34" differs from the
  // default "0.00".
  insert->add(factory.createEntAttrib(handles, "12.34", *attdef, *insert, 0));
  table.add(insert);
  table.add(factory.createEntInsert(handles, walls, byLayer, 256, group, PNT_3D(0, 0, 0), 1, 1, 1,
                                    0, 1, 1, 0, 0, 0));
  CEntHatch* hatch =
      createEntHatch(data, *getHatch(1L), 2.0, 0.25,
                     {PNT_3D(0, 0, 0), PNT_3D(20, 0, 0), PNT_3D(20, 10, 0), PNT_3D(0, 10, 0)}, 0);
  // createEntHatch can return null; the drawing then simply has no hatch.
  if (hatch != nullptr) table.add(hatch);
  table.add(factory.createEntInsertXRef(handles, walls, byLayer, 256, data.getDepend(), xref,
                                        PNT_3D(3, 3, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0));
}

// Returns 0 on success and 2 on a DXF or file error. Any command other than "save" loads, since
// main has already limited the choice to two.
int run(const std::string& command, const char* path) {
  CData* data = CDataFactory().createData();
  int status = 0;
  try {
    if (command == "save") {
      build(*data);
      // The file object lives only within this branch, so it is destroyed before printing starts.
      CFileStdLib file(path, IFile::kWrite);
      SaveDXF(*data, file, 0);
    } else {
      CFileStdLib file(path, IFile::kRead);
      loadDXF(*data, file);
    }
    // Reached only when the save or load did not throw, so a failed run prints no partial drawing
    // to stdout.
    Printer().drawing(*data);
  } catch (CFileDXFIParser::FileDXFException& e) {
    std::fprintf(stderr, "DXF error code %ld at line %ld, entity kind %ld, mask %ld\n",
                 static_cast<long>(e.getCode()), static_cast<long>(e.getLine()),
                 static_cast<long>(e.getKind()), static_cast<long>(e.getMask()));
    status = 2;
  } catch (IFile::IFileException&) {
    std::fprintf(stderr, "file error on %s\n", path);
    status = 2;
  }
  // Placed after the handlers so that the drawing is freed both on success and after either caught
  // exception.
  deleteData(data);
  return status;
}

}  // namespace

// Wrong arguments return 1, which keeps them apart from the 2 that run returns for a faulty file.
int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "dump") != 0)) {
    std::fprintf(stderr, "usage: dxf_interop save|dump FILE\n");
    return 1;
  }
  // The fonts must be in the table before run: build asks for "romans" by name, and "txt" is the
  // default.
  auto* txt = new FixedFont("txt");
  CFontTable::getInstance().add(txt);
  CFontTable::getInstance().add(new FixedFont("romans"));
  CFontTable::getInstance().setDefault(txt);
  const int status = run(argv[1], argv[2]);
  // Comes after run has deleted the drawing, whose styles refer to the registered fonts; the
  // status is kept aside until then.
  shutdownCore();
  return status;
}
