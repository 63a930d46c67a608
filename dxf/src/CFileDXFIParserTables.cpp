// The HEADER and TABLES sections of the DXF reader.

#include <cstdint>
#include <vector>

#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/CFontTable.h"
#include "vlaxcore/IFileDXFISemantor.h"

namespace {

// What the last group of a header variable held.
enum class VarKind { none, text, reals, integer };

// Codes 10 to 59 and 210 to 239 carry reals. The caller tests for codes below 10 first, so those
// never reach this check.
bool isRealGroup(long code) { return (code >= 10 && code <= 59) || (code >= 210 && code <= 239); }

bool isIntegerGroup(long code) { return code >= 60 && code <= 79; }

}  // namespace

// Handles one variable per pass. A group 9 gives the name, and the groups up to the next 9 or 0
// give the value. The last of these decides which handler is called. For $LIMMAX followed by
// groups 10 and 20, kind ends as reals with count 2. The inner loop stops on the next name, so the
// following pass takes it from value_ without another read.
void CFileDXFIParser::readHeader() {
  CDataVariables* vars = semantor_.getVars();
  // Set before the ENDSEC test, so that an empty header also leaves usable names for the current
  // layer, linetype and style.
  curLayer_ = "0";
  curLtype_ = "ByLayer";
  curStyle_ = "Standard";
  read();
  if (at("ENDSEC")) return;
  expectGroup(9);
  for (;;) {
    // Copied, because the read below replaces value_.
    const String name(value_.c_str());
    // A name followed at once by group 0 is an error. A name followed by another 9 passes: the
    // inner loop does not run, kind stays none and no handler is called.
    if (read() == 0) throw BadFileFormatParserError();
    VarKind kind = VarKind::none;
    String text;
    double reals[3] = {0.0, 0.0, 0.0};
    long count = 0;
    long integer = 0;
    for (long code = getGroupValue(); code != 9 && code != 0; code = read()) {
      if (code < 10) {
        kind = VarKind::text;
        text = value_.c_str();
      } else if (isRealGroup(code)) {
        kind = VarKind::reals;
        const double value = getDouble();
        // Reals after the third are read but dropped, which keeps the index inside the array and
        // count at 3 or less.
        if (count < 3) reals[count++] = value;
      } else if (isIntegerGroup(code)) {
        kind = VarKind::integer;
        integer = getInt();
      } else {
        // A code outside the known ranges cancels what came before it, so the whole variable is
        // passed over.
        kind = VarKind::none;
      }
    }
    // Without variables no handler runs, not even readHeaderString, which needs none. The three
    // current names then keep their defaults.
    if (vars != nullptr) {
      if (kind == VarKind::text) readHeaderString(*vars, name, SmartString(text.c_str()));
      if (kind == VarKind::reals) readHeaderDouble(*vars, name, reals, count);
      if (kind == VarKind::integer) readHeaderLong(*vars, name, integer);
    }
    if (getGroupValue() == 0) {
      if (value_ != "ENDSEC") throw BadFileFormatParserError();
      return;
    }
  }
}

// Stores names in the parser's own fields and leaves the drawing's variables alone.
void CFileDXFIParser::readHeaderString(CDataVariables&, const String& name,
                                       const SmartString& value) {
  if (name == "$CELTYPE") {
    curLtype_ = value.c_str();
  } else if (name == "$CLAYER") {
    curLayer_ = value.c_str();
  } else if (name == "$TEXTSTYLE") {
    curStyle_ = value.c_str();
  }
}

void CFileDXFIParser::readHeaderDouble(CDataVariables& vars, const String& name, double* values,
                                       long count) {
  if (count < 1) return;
  if (name == "$LIMMAX") {
    // A limit needs both coordinates; with only one read, the earlier limit stays.
    if (count >= 2) vars.setLimMax(PNT_2D(values[0], values[1]));
  } else if (name == "$LIMMIN") {
    if (count >= 2) vars.setLimMin(PNT_2D(values[0], values[1]));
  } else if (name == "$LTSCALE") {
    vars.setLtypeScale(values[0]);
  } else if (name == "$PLINEWID") {
    vars.setPLineWid(values[0]);
  } else if (name == "$ANGBASE") {
    // The file's degrees become radians: 90 is stored as about 1.5708.
    vars.setAngDir(values[0] * kDegToRad);
  }
}

void CFileDXFIParser::readHeaderLong(CDataVariables& vars, const String& name, long value) {
  if (name == "$CECOLOR") {
    vars.setCurColor(static_cast<short>(value));
  } else if (name == "$ORTHOMODE") {
    vars.setOrtho(value != 0);
  } else if (name == "$PLINEGEN") {
    vars.setPLineGen(value != 0);
  } else if (name == "$ANGDIR") {
    vars.setAngClockWise(value != 0);
  } else if (name == "$AUNITS") {
    // Values 1 and 4 are passed over, and the format set before stays in force.
    if (value != 1 && value != 4) vars.setAngFormat(static_cast<short>(value));
  }
}

// Each pass begins with a read, so a table reader must return while standing on its ENDTAB and not
// after it. The read then brings the next TABLE or the closing ENDSEC.
void CFileDXFIParser::readTables() {
  for (;;) {
    read();
    expectGroup(0);
    if (value_ == "ENDSEC") return;
    if (value_ != "TABLE") throw BadFileFormatParserError();
    read();
    expectGroup(2);
    if (value_ == "LTYPE") {
      readTablesLtype();
    } else if (value_ == "LAYER") {
      readTablesLayer();
    } else if (value_ == "STYLE") {
      readTablesStyle();
    } else {
      readTablesOther();
    }
  }
}

// The table readers call this before their first record and then test at once for a record or
// ENDTAB, so it has to leave the reader on a group 0.
void CFileDXFIParser::readPreambolo() { readEntityOther(); }

void CFileDXFIParser::readTablesOther() { skipTo("ENDTAB"); }

// The inner loop ends on the group 0 that opens the next record or closes the table. The outer
// test therefore looks at the current group and must not read again. The layer and style readers
// work the same way.
void CFileDXFIParser::readTablesLtype() {
  readPreambolo();
  while (at("LTYPE")) {
    String name;
    String desc;
    long flags = 0;
    long count = 0;
    // Grown as the dashes come; the announced count only bounds them.
    std::vector<double> dashes;
    while (read() != 0) {
      switch (getGroupValue()) {
        case 2:
          name = value_.c_str();
          break;
        case 3:
          desc = value_.c_str();
          break;
        case 70:
          // Bit 64 is removed and the others stay: 80 becomes 16, which still selects the external
          // reference branch below.
          flags = getInt() & ~64L;
          break;
        case 72:
          if (getInt() != 65) throw BadFileFormatParserError();
          break;
        case 73: {
          const long announced = getInt();
          // The count may not be negative, nor be given again once it is above zero, as dashes may
          // already have been checked against it.
          if (announced < 0 || count > 0) throw BadFileFormatParserError();
          count = announced;
          break;
        }
        case 49:
          // Since count starts at 0, group 73 has to come before the first 49. With 73 giving 2, a
          // third dash fails here. Fewer dashes than announced are accepted, and the number really
          // read is passed on.
          if (static_cast<long>(dashes.size()) >= count) throw BadFileFormatParserError();
          dashes.push_back(getDouble());
          break;
        default:
          break;
      }
    }
    // Records with these names are read to their end and then dropped, so the file cannot redefine
    // them.
    if (name.equal("continuous") || name.equal("byblock") || name.equal("bylayer")) continue;
    const long dashCount = static_cast<long>(dashes.size());
    if ((flags & 16) != 0) {
      String xref;
      String item;
      // With bit 16 set the name must split into a reference and an item; the linetype is then
      // created under that reference.
      if (!scomposeName(name, xref, item)) throw BadFileFormatParserError();
      semantor_.createLtypeXRef(xref, item, desc, flags, dashes.data(), dashCount);
    } else {
      semantor_.createLtype(name, desc, flags, dashes.data(), dashCount);
    }
  }
  if (!at("ENDTAB")) throw BadFileFormatParserError();
}

void CFileDXFIParser::readTablesLayer() {
  readPreambolo();
  while (at("LAYER")) {
    String name;
    CLtype* ltype = nullptr;
    int64_t color = 7;
    long flags = 0;
    while (read() != 0) {
      switch (getGroupValue()) {
        case 2:
          name = value_.c_str();
          break;
        case 6:
          // Looked up as soon as it is read, so the semantor must know the linetype by now. In
          // practice the LTYPE table has to precede this one.
          ltype = semantor_.getLtype(String(value_.c_str()));
          if (ltype == nullptr) throw UndefinedVarParserError();
          break;
        case 62:
          color = getInt();
          if (color == 0) throw BadValueParserError();
          break;
        case 70:
          flags = getInt() & ~64L;
          break;
        default:
          break;
      }
    }
    // A layer always has a linetype.
    if (ltype == nullptr) ltype = semantor_.getLtype("Continuous");
    if (ltype == nullptr) throw UndefinedVarParserError();
    // The sign is a switch and not part of the colour: -7 becomes colour 7 with bit 128 set in
    // flags.
    if (color < 0) {
      color = -color;
      flags |= 128;
    }
    // Tested after the sign is gone, so -256 fails just as 256 does. What passes is 1 to 255 and
    // fits a short.
    if (color > 255) throw BadValueParserError();
    const short shortColor = static_cast<short>(color);
    String xref;
    String item;
    // Tested before bit 16, so the name "0" is never split, whatever its flags.
    if (name == "0") {
      semantor_.createLayer0(ltype, shortColor, flags);
    } else if ((flags & 16) != 0) {
      if (!scomposeName(name, xref, item)) throw BadFileFormatParserError();
      semantor_.createLayerXRef(xref, item, ltype, shortColor, flags);
    } else {
      semantor_.createLayer(name, ltype, shortColor, flags);
    }
  }
  if (!at("ENDTAB")) throw BadFileFormatParserError();
}

void CFileDXFIParser::readTablesStyle() {
  readPreambolo();
  while (at("STYLE")) {
    String name;
    const ICADFont* font = nullptr;
    double fixedHeight = 0.0;
    double widthFactor = 1.0;
    double lastHeight = 2.5;
    double oblique = 0.0;
    long flags = 0;
    while (read() != 0) {
      switch (getGroupValue()) {
        case 2:
          name = value_.c_str();
          break;
        case 3:
          font = CFontTable::getInstance().get(String(value_.c_str()), true);
          if (font == nullptr) throw UndefinedVarParserError();
          break;
        case 40:
          fixedHeight = getDouble();
          if (fixedHeight < 0.0) throw BadValueParserError();
          break;
        case 41:
          widthFactor = getDouble();
          if (widthFactor < 0.01 || widthFactor > 100.0) throw BadValueParserError();
          break;
        case 42:
          lastHeight = getDouble();
          if (lastHeight < 0.0) throw BadValueParserError();
          break;
        case 50: {
          const double degrees = getDouble();
          // The range is checked in degrees, before the conversion; 85 is stored as about 1.4835
          // radians.
          if (degrees < -85.0 || degrees > 85.0) throw BadValueParserError();
          oblique = degrees * kDegToRad;
          break;
        }
        case 70:
          flags = getInt() & ~64L;
          break;
        default:
          break;
      }
    }
    // The font has no default, so a record without group 3 is refused. Heights, width and angle
    // may be left out.
    if (font == nullptr) throw BadFileFormatParserError();
    if (name.equal("STANDARD")) {
      semantor_.createStyleStandard(font, fixedHeight, widthFactor, oblique, lastHeight, flags);
    } else {
      semantor_.createStyle(name, font, fixedHeight, widthFactor, oblique, lastHeight, flags);
    }
  }
  if (!at("ENDTAB")) throw BadFileFormatParserError();
}
