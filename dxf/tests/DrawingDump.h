/*
 * Turns a drawing into rows of text, each a kind word followed by fields with a tab before each,
 * so that two drawings can be compared as strings. The walk goes from the variables through the
 * tables, references and blocks to the free entities, and one routine writes entities in both
 * places. All rows gather in one string, while the nonzero handles met on the way are listed
 * beside it. The handle manager is questioned only at the end, when that list is complete and its
 * own probing can no longer affect the rest.
 */
#pragma once
// A full text dump of a drawing: header variables, every table item, every
// block and entity with its handle, layer, linetype, colour, box and own
// data, polylines with all their vertices, inserts with their attributes,
// and the state of the handle manager. Two drawings built alike dump alike.

#include <number/Number.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/HatchType.h>
#include <vlaxcore/IHandleGestor.h>
#include <vlaxcore/Text3D.h>

#include <string>
#include <vector>

// An object serves for a single dump: its text and its list of handles start empty and are never
// cleared, and the private constructor leaves of as the way in.
class DrawingDump {
 public:
  // Probes the handle manager (each probe books and frees again), so the
  // drawing is dumped last.
  static std::string of(CData& data) {
    DrawingDump d(data);
    d.all();
    return d.out_;
  }

 private:
  explicit DrawingDump(CData& data) : data_(data) {}

  void put(const std::string& text) {
    out_ += '\t';
    out_ += text;
  }
  // Needed for string literals: without this overload a const char* would convert to bool rather
  // than to std::string, and every text would be dumped as 1.
  void put(const char* text) { put(std::string(text)); }
  void put(const String& text) { put(std::string(text.c_str())); }
  // Seventeen significant digits tell any two different doubles apart. With fifteen, 0.1 + 0.2
  // would look the same as 0.3.
  void put(double value) { put(num::formatGeneral(value, 17)); }
  void put(long value) { put(num::formatInt(value)); }
  // Without an overload of its own an int would be ambiguous between long, double and bool.
  void put(int value) { put(static_cast<long>(value)); }
  void put(short value) { put(static_cast<long>(value)); }
  void put(bool value) { put(value ? "1" : "0"); }
  void put(const PNT_3D& p) {
    put(p.getX());
    put(p.getY());
    put(p.getZ());
  }
  void put(const PNT_2D& p) {
    put(p.getX());
    put(p.getY());
  }
  void put(const RECT_3D& r) {
    PNT_3D min, max;
    r.get(min, max);
    put(min);
    put(max);
  }
  // The newline goes before each row but the first, so the dump does not end in one, and fields
  // put later join the row started last.
  void line(const char* kind) {
    if (!out_.empty()) out_ += '\n';
    out_ += kind;
  }
  // A zero is written like any other value but not recorded, so it is not probed at the end.
  void handle(long h) {
    put(h);
    if (h != 0) handles_.push_back(h);
  }

  void text(const TEXT_3D& t) {
    const CTextContext& c = t.getContext();
    put(c.getString());
    put(c.getHeight());
    put(c.getOblique());
    put(c.getWidthScale());
    put(c.getRotate());
    put(t.getAlign());
    put(t.getStyle() != nullptr ? t.getStyle()->getName().c_str() : "-");
    // The cast picks the overload for points, so the position of the text ends its fields.
    put(static_cast<const PNT_3D&>(t));
  }

  // Writes the fields common to all entities, then those of the first branch that matches. A type
  // derived from another tested here must therefore stand before its base, or it would be dumped
  // as the base. A type matching no branch keeps the common fields only.
  void entity(CEnt& e) {
    line("ENT");
    put(e.getType());
    handle(e.getHandle());
    put(e.getLayer()->getFullName());
    put(e.getLtype()->getFullName());
    put(e.getColor());
    put(static_cast<long>(e.getUserType()));
    put(e.getBdry());
    if (auto* p = dynamic_cast<CEntPnt*>(&e)) {
      put(p->getPnt());
    } else if (auto* l = dynamic_cast<CEntLine*>(&e)) {
      double x1, y1, z1, x2, y2, z2;
      l->getLine(x1, y1, z1, x2, y2, z2);
      put(PNT_3D(x1, y1, z1));
      put(PNT_3D(x2, y2, z2));
    } else if (auto* a = dynamic_cast<CEntArc*>(&e)) {
      double x, y, z, r, s, f;
      a->getArc().get(x, y, z, r, s, f);
      put(PNT_3D(x, y, z));
      put(r);
      put(s);
      put(f);
    } else if (auto* c = dynamic_cast<CEntCircle*>(&e)) {
      double x, y, z, r;
      c->getCircle(x, y, z, r);
      put(PNT_3D(x, y, z));
      put(r);
    } else if (auto* pl = dynamic_cast<CEntPolyline*>(&e)) {
      put(pl->getFlags());
      put(pl->getWidth());
      put(pl->getDegree());
      put(pl->getNoCtrlPnts());
      put(pl->getNoTotalVertexes());
      for (int i = 0; i < pl->getNoTotalVertexes(); ++i) {
        // Each vertex gets a row of its own after that of the polyline, and its handle is recorded
        // for probing too.
        line("VTX");
        handle((*pl)[i].getHandle());
        put((*pl)[i].getPnt());
      }
    } else if (auto* d = dynamic_cast<CEntAttdef*>(&e)) {
      text(d->getText());
      put(d->getValue());
      put(d->getPrompt());
      put(static_cast<long>(d->getFlags()));
    } else if (auto* t = dynamic_cast<CEntText*>(&e)) {
      text(t->getText());
    } else if (auto* h = dynamic_cast<CEntHatch*>(&e)) {
      put(h->getBlock() != nullptr ? h->getBlock()->getName().c_str() : "-");
      put(getHatch(h->getHatchType()));
      put(h->getHatchScale());
      put(h->getHatchRotate());
      for (long i = 0; i < h->getNoPnts(); ++i) put(h->getPnt(i));
    } else if (auto* f = dynamic_cast<CEnt3DFace*>(&e)) {
      put(static_cast<long>(f->getFlags()));
      for (int i = 0; i < 4; ++i) put(f->getVertex(i));
    } else if (CEntInsert* in = e.getEntInsert()) {
      // Only the name of the block is written, not its contents: those appear once under the
      // block's own row, however many inserts use it.
      put(in->getBlock()->getName());
      put(in->getPnt());
      double sx, sy, sz;
      in->getScale(sx, sy, sz);
      put(PNT_3D(sx, sy, sz));
      put(in->getRotate());
      long rows, columns;
      double cs, rs;
      in->getArray(rows, columns, cs, rs);
      put(rows);
      put(columns);
      put(cs);
      put(rs);
      for (int i = 0; i < in->size(); ++i) {
        CEntAttrib& at = (*in)[i];
        // Attributes follow their insert as separate rows, since they have their own handle,
        // layer, linetype and colour.
        line("ATTRIB");
        handle(at.getHandle());
        put(at.getLayer()->getFullName());
        put(at.getLtype()->getFullName());
        put(at.getColor());
        put(at.getTag());
        put(static_cast<long>(at.getFlags()));
        text(at.getText());
      }
    }
  }

  void all() {
    const CDataVariables& v = data_.getVars();
    line("VARS");
    put(v.getLimMin());
    put(v.getLimMax());
    put(v.getLtypeScale());
    put(v.getPLineWid());
    put(v.getAngDir());
    // A dash stands for a pointer that is null, here and in the other rows, so the field keeps its
    // place.
    put(v.getCurLayer() ? v.getCurLayer()->getFullName().c_str() : "-");
    put(v.getCurLtype() ? v.getCurLtype()->getFullName().c_str() : "-");
    put(v.getCurStyle() ? v.getCurStyle()->getName().c_str() : "-");
    put(v.getCurColor());
    put(v.getAngFormat());
    put(v.isOrtho());
    put(v.isPLineGen());
    put(v.isAngClockWise());
    for (CData::CLtypeIterator it(data_, true, true); *it != nullptr; ++it) {
      CLtype& t = **it;
      line("LTYPE");
      put(t.getFullName());
      put(t.getDesc());
      put(t.getFlags());
      put(t.getPatternLen());
      for (long i = 0; i < t.getNoDashes(); ++i) put(t.getDashLenArray()[i]);
    }
    for (CData::CLayerIterator it(data_, true); *it != nullptr; ++it) {
      CLayer& l = **it;
      line("LAYER");
      put(l.getFullName());
      put(l.getLtype()->getFullName());
      put(l.getColor());
      put(l.getFlags());
    }
    const CStyleTable& styles = data_.getStyleTable();
    for (int i = 0; i < styles.size(); ++i) {
      const auto* s = static_cast<const CStyle*>(styles[i]);
      line("STYLE");
      put(s->getName());
      put(s->getFont() != nullptr ? s->getFont()->getName().c_str() : "-");
      put(s->getFixedHeight());
      put(s->getWidthScale());
      put(s->getOblique());
      put(s->getLastHeight());
      put(s->getFlags());
    }
    const CBlockXRefTable& xrefs = data_.getBlockXRefTable();
    for (int i = 0; i < xrefs.size(); ++i) {
      const auto* x = static_cast<const CBlockXRef*>(xrefs[i]);
      line("XREF");
      put(x->getName());
      put(x->getPath());
      put(x->getPnt());
      put(x->getFlags());
      put(x->getStatus());
      // For a reference only the number of its entities is written, whereas blocks below are
      // dumped entity by entity.
      put(static_cast<long>(x->size()));
    }
    const CBlockTable& blocks = data_.getBlockTable();
    for (int i = 0; i < blocks.size(); ++i) {
      auto* b = static_cast<CBlock*>(blocks[i]);
      line("BLOCK");
      put(b->getName());
      put(b->getPnt());
      put(b->getFlags());
      put(b->getBdry());
      for (int j = 0; j < b->size(); ++j) entity(*(*b)[j]);
      // Marks where the entities of the block end, so one that moves out of the block changes the
      // dump.
      line("ENDBLK");
    }
    line("ENTITIES");
    put(data_.getEntTable().getBdry());
    for (CEnt* e : data_.getEntTable().getEntityTbl()) entity(*e);
    IHandleGestor& handles = data_.getHandleGestor();
    line("HANDLES");
    // Read before the probes below, which book handles themselves.
    put(static_cast<long>(handles.nextseed()));
    // Which of the handles seen are taken: booking a taken one throws.
    std::string taken;
    // Gives one digit for each recorded handle, in the order of the dump. If the first of two
    // handles is booked and the second is not, the first booking throws and the second succeeds
    // and is undone, giving "10". A handle met twice gives two digits.
    for (long h : handles_) {
      try {
        handles.unbook(handles.bookHandle(static_cast<int32_t>(h)));
        taken += '0';
      } catch (IHandleGestor::HandleAlreadyUsedException&) {
        taken += '1';
      }
    }
    put(taken);
    // Shows the handle the manager really gives out next, and frees it again.
    const int32_t next = handles.bookNext();
    put(static_cast<long>(next));
    handles.unbook(next);
  }

  // Held by reference, so the drawing must outlive the dumper.
  CData& data_;
  std::string out_;
  std::vector<long> handles_;
};
