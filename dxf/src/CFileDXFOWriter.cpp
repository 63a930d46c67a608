// The DXF writer: pairs, the sections and the block definitions.

#include "vlaxcore/CFileDXFOWriter.h"

#include <number/Number.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DXFOValues.h"
#include "StdLibStream.h"
#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockGraph.h"
#include "vlaxcore/CBlockTable.h"
#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEntTable.h"
#include "vlaxcore/CFileDXFOSaver.h"
#include "vlaxcore/CFontTable.h"
#include "vlaxcore/CLayer.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/CStyle.h"
#include "vlaxcore/IFile.h"

// Writes a complete DXF file as pairs of lines, a group code and then its value. The saver opens
// the file, writes header and tables unless the flags leave them out, then blocks, entities and
// the end mark, and closes the file. Table data goes straight to the writer, while the entities of
// blocks and of the drawing pass through one shared visitor that uses the same writer. For a
// CFileStdLib the writer puts its lines directly into the stream's buffer; for other IFile types,
// or when that stream is not open for writing, it goes through writeLn.
CFileDXFOWriter::CFileDXFOWriter(IFile& file)
    : file_(file), direct_(dynamic_cast<CFileStdLib*>(&file)) {}

// The stream is tested on every call because the writer is built before save opens the file. The
// line comes without its newline, which the second path has to append itself since writeLn adds
// none.
void CFileDXFOWriter::writeLine(std::string line) {
  if (direct_ != nullptr && direct_->stream_->writing && direct_->stream_->file != nullptr) {
    // The values written never hold a NUL byte: the length is writeLn's.
    direct_->stream_->putLine(line.data(), line.size());
    return;
  }
  line += '\n';
  file_.writeLn(line.c_str());
}

namespace {

// The group code lines of the codes below 1100, made once.
constexpr long kCodeLines = 1100;
// The index is the group code itself. The entries already end in a newline, so they go out with
// put and not putLine. The table is built at the first call and uses the same format as the
// fallback in writeGroup, so both paths give the same text.
const std::vector<std::string>& codeLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> all;
    for (long code = 0; code < kCodeLines; ++code) all.push_back(num::formatInt(code, 3) + '\n');
    return all;
  }();
  return lines;
}

}  // namespace

void CFileDXFOWriter::writeGroup(long code) {
  if (direct_ != nullptr && direct_->stream_->writing && direct_->stream_->file != nullptr &&
      code >= 0 && code < kCodeLines) {
    const std::string& line = codeLines()[static_cast<std::size_t>(code)];
    direct_->stream_->put(line.data(), line.size());
    return;
  }
  // Reached for other file types and for codes outside 0 to 1099, which have no entry in the
  // table.
  writeLine(num::formatInt(code, 3));
}

void CFileDXFOWriter::write(long code, bool value) { write(code, value ? 1L : 0L); }

void CFileDXFOWriter::write(long code, long value) {
  writeGroup(code);
  writeLine(num::formatInt(value));
}

void CFileDXFOWriter::write(long code, double value) {
  writeGroup(code);
  // A value that is not finite has no form a reader could parse, so 0 is written in its place; the
  // others get six decimals.
  writeLine(num::formatFixed(std::isfinite(value) ? value : 0.0, 6));
}

// The value must not be null. A raw line break would split it in two and shift the pairing of
// codes and values for the rest of the file, so breaks are escaped: A, carriage return, line feed,
// B becomes A^M^JB.
void CFileDXFOWriter::write(long code, const char* value) {
  writeGroup(code);
  const char* end = value;
  while (*end != '\0' && *end != '\r' && *end != '\n') ++end;
  if (*end == '\0') {
    // No line break inside: the text as it is.
    if (direct_ != nullptr && direct_->stream_->writing && direct_->stream_->file != nullptr) {
      // The common case, written from the caller's memory without building a string.
      direct_->stream_->putLine(value, static_cast<std::size_t>(end - value));
    } else {
      writeLine(std::string(value, end));
    }
    return;
  }
  std::string line;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c == '\r') {
      line += "^M";
    } else if (*c == '\n') {
      line += "^J";
    } else {
      line += *c;
    }
  }
  writeLine(std::move(line));
}

void CFileDXFOWriter::writeHex(long code, long value) {
  writeGroup(code);
  // The cast keeps the low 32 bits, so a negative value is written as its unsigned pattern and
  // without a minus sign.
  writeLine(num::formatHex(static_cast<uint32_t>(value)));
}

namespace {

// A block definition: header, entities, end.
void writeBlockHeader(CFileDXFOWriter& writer, const CBlock& block, long flags, const PNT_3D& base,
                      const char* path) {
  // The name is written twice, under groups 2 and 3. The path is empty for an ordinary block and
  // names the drawing for an external reference. The definition is left open: the caller must
  // write the ENDBLK.
  writer.write(0, "BLOCK");
  writer.write(8, "0");
  writer.write(2, block.getName().c_str());
  writer.write(70, flags);
  writer.write(10, base.getX());
  writer.write(20, base.getY());
  writer.write(30, base.getZ());
  writer.write(3, block.getName().c_str());
  writer.write(1, path);
}

}  // namespace

void CFileDXFOBlockWriter::doOperation(CBlock& block) {
  // A block keeps its entities relative to its base point.
  writeBlockHeader(writer_, block, block.getFlags() & 255, PNT_3D(0.0, 0.0, 0.0), "");
  // The entities use the same visitor as the ENTITIES section, so flat output applies inside
  // blocks too.
  for (long i = 0; i < block.size(); ++i) block[static_cast<int>(i)]->accept(visitor_);
  writer_.write(0, "ENDBLK");
  // Recorded only once the definition is complete; writeBlocks relies on this to avoid writing a
  // block twice.
  written_.insert(&block);
}

// Only the flat flag goes to the visitor; the others are kept and read while saving.
CFileDXFOSaver::CFileDXFOSaver(const CData& data, IFile& file, unsigned flags)
    : data_(data),
      file_(file),
      writer_(file),
      visitor_(data, writer_, (flags & kSaveDXFFlat) != 0),
      flags_(flags) {}

void CFileDXFOSaver::save() {
  // Opened outside the try block: if this fails there is nothing to close.
  file_.open();
  try {
    if ((flags_ & kSaveDXFNoTables) == 0) {
      writeHeaders();
      writeTables();
    }
    writeBlocks();
    writeEntities();
    write(0, "EOF");
  } catch (...) {
    try {
      file_.close();
    } catch (...) {
      // The first failure is the one reported.
    }
    // Rethrows the failure that ended the writing, not one from close, whose handler has already
    // finished.
    throw;
  }
  // Kept outside the try block so that an error found on closing, such as a full disk, reaches the
  // caller without a second close.
  file_.close();
}

// Each variable is a group 9 name followed by its values, whose codes depend on the variable.
void CFileDXFOSaver::writeHeaders() {
  const CDataVariables& vars = data_.getVars();
  write(0, "SECTION");
  write(2, "HEADER");
  write(9, "$ACADVER");
  write(1, "AC1009");
  write(9, "$LIMMIN");
  write(10, vars.getLimMin().getX());
  write(20, vars.getLimMin().getY());
  write(9, "$LIMMAX");
  write(10, vars.getLimMax().getX());
  write(20, vars.getLimMax().getY());
  write(9, "$LTSCALE");
  write(40, vars.getLtypeScale());
  write(9, "$TEXTSTYLE");
  // Without a current style, layer or linetype a standard name is written, so the variable never
  // lacks its value.
  write(7, vars.getCurStyle() != nullptr ? vars.getCurStyle()->getName().c_str() : "STANDARD");
  write(9, "$CLAYER");
  write(8, vars.getCurLayer() != nullptr ? vars.getCurLayer()->getFullName().c_str() : "0");
  write(9, "$CELTYPE");
  write(6, vars.getCurLtype() != nullptr ? vars.getCurLtype()->getFullName().c_str() : "BYLAYER");
  write(9, "$ORTHOMODE");
  write(70, vars.isOrtho());
  write(9, "$PLINEGEN");
  write(70, vars.isPLineGen());
  write(9, "$PLINEWID");
  write(40, vars.getPLineWid());
  write(9, "$AUNITS");
  write(70, static_cast<long>(vars.getAngFormat()));
  write(9, "$ANGBASE");
  write(50, vars.getAngDir() * dxfo::kRadToDeg);
  write(9, "$ANGDIR");
  write(70, vars.isAngClockWise());
  write(0, "ENDSEC");
}

void CFileDXFOSaver::writeTables() {
  write(0, "SECTION");
  write(2, "TABLES");
  writeTableLtypes();
  writeTableLayers();
  writeTableStyles();
  write(0, "ENDSEC");
}

void CFileDXFOSaver::writeTableLtypes() {
  write(0, "TABLE");
  write(2, "LTYPE");
  // The count comes from an iterator built with the same arguments as the loop's. Change both
  // together, or the count will disagree with the entries.
  write(70, CData::CLtypeIterator(data_, true, false).size());
  for (CData::CLtypeIterator it(data_, true, false); *it != nullptr; ++it) {
    const CLtype& ltype = **it;
    write(0, "LTYPE");
    write(2, ltype.getFullName().c_str());
    write(70, ltype.getFlags());
    write(3, ltype.getDesc().c_str());
    write(72, 65);
    // The number of group 49 lines below must equal this count.
    write(73, ltype.getNoDashes());
    write(40, ltype.getPatternLen());
    for (long i = 0; i < ltype.getNoDashes(); ++i) write(49, ltype.getDashLenArray()[i]);
  }
  write(0, "ENDTAB");
}

void CFileDXFOSaver::writeTableLayers() {
  write(0, "TABLE");
  write(2, "LAYER");
  write(70, CData::CLayerIterator(data_, true).size());
  for (CData::CLayerIterator it(data_, true); *it != nullptr; ++it) {
    const CLayer& layer = **it;
    write(0, "LAYER");
    write(2, layer.getFullName().c_str());
    // Bit 128 is masked out because the file shows a layer that is off by the sign of its colour
    // instead.
    write(70, layer.getFlags() & 127);
    // The reader takes colours 1 to 255, negative for a layer that is off.
    long color = layer.getColor();
    // The range is checked before the sign is applied: colour 0 becomes 7, and -7 if the layer is
    // off. A 0 could not carry the sign.
    if (color < 1 || color > 255) color = 7;
    write(62, (layer.getFlags() & 128) != 0 ? -color : color);
    write(6, layer.getLtype() != nullptr ? layer.getLtype()->getFullName().c_str() : "CONTINUOUS");
  }
  write(0, "ENDTAB");
}

void CFileDXFOSaver::writeTableStyles() {
  const CStyleTable& styles = data_.getStyleTable();
  const ICADFont* defaultFont = CFontTable::getInstance().getDefault();
  write(0, "TABLE");
  write(2, "STYLE");
  write(70, styles.size());
  for (long i = 0; i < styles.size(); ++i) {
    const CStyle& style = *static_cast<const CStyle*>(styles[static_cast<int>(i)]);
    // A style without a font takes the default one; if there is none either, the name txt is
    // written below.
    const ICADFont* font = style.getFont() != nullptr ? style.getFont() : defaultFont;
    write(0, "STYLE");
    write(2, style.getName().c_str());
    write(70, style.getFlags());
    // Heights, width and oblique angle are brought into range, as a style may hold values that the
    // reader refuses.
    write(40, dxfo::nonNegative(style.getFixedHeight()));
    write(41, dxfo::widthFactor(style.getWidthScale()));
    write(50, dxfo::obliqueDegrees(style.getOblique()));
    write(71, 0);
    write(42, dxfo::nonNegative(style.getLastHeight()));
    write(3, font != nullptr ? font->getName().c_str() : "txt");
  }
  write(0, "ENDTAB");
}

void CFileDXFOSaver::writeBlocks() {
  write(0, "SECTION");
  write(2, "BLOCKS");
  const CBlockXRefTable& xrefs = data_.getBlockXRefTable();
  // External references come first, with their own base point and path but no entities, as the
  // content stays in the other drawing.
  for (long i = 0; i < xrefs.size(); ++i) {
    const CBlockXRef& xref = *xrefs[static_cast<int>(i)];
    // Flag 4 tells the reader that the definition is an external reference.
    writeBlockHeader(writer_, xref, xref.getFlags() | 4, xref.getPnt(), xref.getPath().c_str());
    write(0, "ENDBLK");
  }
  const CBlockTable& blocks = data_.getBlockTable();
  if (blocks.size() > 0) {
    // Declared outside the try block, because its record of written blocks is needed in the
    // handler.
    CFileDXFOBlockWriter blockWriter(writer_, visitor_);
    try {
      // The graph walk calls doOperation for the blocks it visits. Blocks that insert each other
      // in a ring make it throw, and the handler then adds those still missing.
      blocks.getBlockGraph().visitUndep(blockWriter);
    } catch (CBlockGraph::CCyclicGraph&) {
      // The blocks the walk did not reach, in table order.
      for (long i = 0; i < blocks.size(); ++i) {
        auto* block = static_cast<CBlock*>(blocks[static_cast<int>(i)]);
        if (!blockWriter.written(block)) blockWriter.doOperation(*block);
      }
    }
  }
  write(0, "ENDSEC");
}

void CFileDXFOSaver::writeEntities() {
  write(0, "SECTION");
  write(2, "ENTITIES");
  const CEntTable& table = data_.getEntTable();
  // Generic, so that it takes the selected list as well as the full one.
  const auto writeAll = [this](const auto& list) {
    for (CEnt* ent : list) {
      // The layer filter covers only the entities of the drawing; those inside block definitions
      // are written whatever the state of their layer.
      if ((flags_ & kSaveDXFThawed) != 0 && !ent->getLayer()->thawed()) continue;
      ent->accept(visitor_);
    }
  };
  if ((flags_ & kSaveDXFSelected) != 0) {
    writeAll(table.getSelectedEntityTbl());
  } else {
    writeAll(table.getEntityTbl());
  }
  write(0, "ENDSEC");
}

// The saver lives only for this call, so the handles its visitor booked are released on return and
// also when an exception passes through.
void SaveDXF(const CData& data, IFile& file, unsigned flags) {
  CFileDXFOSaver saver(data, file, flags);
  saver.save();
}
