// Insert reading: INSERT with its ATTRIB entities and SEQEND, and the hatch
// data that an INSERT of a pattern block carries.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntHatch.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/Hatch.h"
#include "vlaxcore/HatchType.h"
#include "vlaxcore/IFileDXFISemantor.h"
#include "vlaxcore/Point.h"
#include "vlaxcore/String.h"

namespace {

constexpr long kKindInsert = 8;
constexpr double kTwoPi = 6.283185307179586;

bool startsWithAsc(const char* text) {
  static const char kAsc[] = "asc";
  // Stops at the first difference, so a text shorter than three characters is not read past its
  // terminating NUL.
  for (int i = 0; i < 3; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kAsc[i]) return false;
  }
  return true;
}

// Into [0, 2pi], 2pi itself kept.
double hatchAngle(double angle) {
  // Far outside, the remainder first: the steps below stay few.
  if (std::fabs(angle) > 64.0 * kTwoPi) angle = std::fmod(angle, kTwoPi);
  while (angle < 0.0) angle += kTwoPi;
  while (angle > kTwoPi) angle -= kTwoPi;
  // For example, -pi/2 gives 3pi/2 and 5pi gives pi.
  return angle;
}

}  // namespace

// The hatch data is extended data, whose group codes start at 1000. A lower code means that it
// broke off before its closing brace.
long CFileDXFIParser::read_for_hatch() {
  const long code = read();
  if (code < 1000) throw BadFileFormatParserError();
  return code;
}

// Reads the hatch data between its braces. The result is true once pattern, scale and angle are
// known, even if a later part is malformed and skipped; boundary then holds the points gathered up
// to there. On false, the pattern, scale and angle of the caller are untouched.
bool CFileDXFIParser::readEntityHatch(long handle, std::vector<PNT_3D>& boundary, double& scale,
                                      double& angle, const HATCH_TYPE** pattern) {
  // The next pair must have this group code.
  const auto expect = [this](long code) {
    if (read_for_hatch() != code) throw BadFileFormatHatchParserError();
  };
  const auto real = [&](long code) {
    expect(code);
    return getDouble();
  };
  // 1. The opening brace.
  if (read_for_hatch() != 1002) throw BadFileFormatHatchParserError();
  // Still outside the try: without an opening brace there is no closing one to skip to, so this
  // error ends the load.
  if (!(value_ == "{")) throw BadValueParserError();
  bool result = false;
  try {
    // 2. Marker, pattern, scale and angle.
    expect(1070);
    if (getInt() != 19) throw BadValueParserError();
    expect(1000);
    const HATCH_TYPE* type = getHatch(String(value_.c_str()));
    // A pattern name that is not known falls back to pattern 0; the hatch is given up only if that
    // is missing too.
    if (type == nullptr) type = getHatch(0L);
    if (type == nullptr) throw BadValueParserError();
    const double readScale = real(1040);
    // Written as a negation so that a scale that is not a number is refused along with zero and
    // negative ones.
    if (!(readScale > 0.0)) throw BadValueParserError();
    const double readAngle = hatchAngle(real(1040));
    *pattern = type;
    scale = readScale;
    angle = readAngle;
    result = true;
    // 3. The optional rows; a wrong group code here goes on with the handle.
    try {
      expect(1000);
      expect(1070);
      expect(1070);
      const long kind = getInt();
      // A wrong value, unlike a wrong group code, is not caught by the inner handler and gives up
      // the rest of the hatch.
      if (kind != 1 && kind != 2) throw BadValueParserError();
      if (read_for_hatch() == 1070) {
        const long count = getInt();
        for (long i = 0; i < count; ++i) expect(1005);
        // Moves past the listed handles, so that the test below sees the pair after them, just as
        // it does when there is no list.
        read_for_hatch();
      }
      if (getGroupValue() != 1000) throw BadFileFormatHatchParserError();
      if (startsWithAsc(value_.c_str())) {
        for (const long code : {1011L, 1021L, 1031L, 1021L, 1031L, 1000L}) expect(code);
      }
      expect(1000);
    } catch (BadFileFormatHatchParserError&) {
      expect(1000);
    }
    // 4. The handle, which must be the INSERT's own.
    const long own = getHex();
    // Compared only when both are known. The entity's handle is 0 if handles are not respected or
    // if group 5 has not been read yet.
    if (own != 0 && handle != 0 && own != handle) throw BadValueParserError();
    while (read_for_hatch() != 1000) {
    }
    expect(1070);
    expect(1070);
    expect(1071);
    expect(1071);
    const long path = getInt();
    if (path == 1) {
      // Edges: lines, circular and elliptic arcs.
      expect(1071);
      const long edges = getInt();
      for (long i = 0; i < edges; ++i) {
        expect(1070);
        const long edge = getInt();
        if (edge == 1) {
          double v[4];
          for (double& value : v) value = real(1040);
          // Both ends of each line are added, so neighbouring edges repeat their shared corner: a
          // square of four lines gives eight points.
          boundary.emplace_back(v[0], v[1], 0.0);
          boundary.emplace_back(v[2], v[3], 0.0);
        } else if (edge == 2) {
          double v[5];
          for (double& value : v) value = real(1040);
          expect(1070);
          if (getInt() != 1) throw BadValueParserError();
          hatch_add_arc(PNT_3D(v[0], v[1], 0.0), v[2], v[3], v[4], boundary);
        } else if (edge == 3) {
          double v[7];
          for (double& value : v) value = real(1040);
          expect(1070);
          if (getInt() != 1) throw BadValueParserError();
          hatch_add_ellipse(PNT_3D(v[0], v[1], 0.0), v[2], v[3], v[4], v[5], v[6], boundary);
        } else {
          throw BadValueParserError();
        }
      }
    } else if (path == 7) {
      // A closed polyline, with bulges or without.
      expect(1070);
      const long bulged = getInt();
      if (bulged != 0 && bulged != 1) throw BadValueParserError();
      expect(1070);
      if (getInt() != 1) throw BadValueParserError();
      expect(1071);
      const long count = getInt();
      std::vector<PNT_3D> vertices;
      std::vector<double> bulges;
      // With a count below 2 no vertex is read, and reading goes on with the source objects.
      for (long i = 0; count >= 2 && i < count; ++i) {
        const double x = real(1040);
        const double y = real(1040);
        vertices.emplace_back(x, y, 0.0);
        // The bulge is a third number that is present only in a bulged polyline; reading it
        // otherwise would take the x of the next vertex.
        bulges.push_back(bulged == 1 ? real(1040) : 0.0);
      }
      for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The remainder closes the outline: with four vertices, the segment from index 3 goes to
        // (3 + 1) % 4 = 0.
        const PNT_3D& to = vertices[(i + 1) % vertices.size()];
        hatch_add_segment_bulge(vertices[i], to, bulges[i], boundary);
      }
    } else {
      throw BadValueParserError();
    }
    // Source objects, the pattern definition and seed, the closing brace.
    expect(1071);
    const long sources = getInt();
    for (long i = 0; i < sources; ++i) expect(1005);
    while (read_for_hatch() != 1002) {
    }
    if (!(value_ == "}")) throw BadValueParserError();
  } catch (BadFileFormatHatchParserError&) {
    skipHatch();
  } catch (BadValueParserError&) {
    skipHatch();
  }
  return result;
}

void CFileDXFIParser::skipHatch() {
  while (getGroupValue() != 1002 && !(value_ == "}")) read_for_hatch();
}

CEnt* CFileDXFIParser::readEntityInsert() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  String name;
  double v[3] = {0.0, 0.0, 0.0};
  double xScale = 1.0;
  double yScale = 1.0;
  double zScale = 1.0;
  double rotate = 0.0;
  long columns = 1;
  long rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
  bool attribs = false;
  bool hatch = false;
  std::vector<PNT_3D> boundary;
  double hatchScale = 0.0;
  double hatchAngle = 0.0;
  const HATCH_TYPE* pattern = nullptr;
  // The required groups make up 0x71: the layer, x and y of the insertion point, and the block
  // name with 0x40. The rest keep their defaults, which describe a single, unscaled and unrotated
  // insert.
  readEntityGroups(
      base,
      [&](long code, bool& pending) -> long {
        switch (code) {
          case 2:
            name = value_.c_str();
            return 0x40;
          case 10:
            v[0] = getDouble();
            return 0x10;
          case 20:
            v[1] = getDouble();
            return 0x20;
          case 30:
            v[2] = getDouble();
            break;
          case 41:
            xScale = getDouble();
            break;
          case 42:
            yScale = getDouble();
            break;
          case 43:
            zScale = getDouble();
            break;
          case 50:
            rotate = getDouble() * kDegToRad;
            break;
          case 70:
            columns = getInt();
            break;
          case 71:
            rows = getInt();
            break;
          case 44:
            columnSpacing = getDouble();
            break;
          case 45:
            rowSpacing = getDouble();
            break;
          case 66:
            attribs = true;
            break;
          case 1001:
            // Extended data of other applications is passed over group by group.
            if (!String(value_.c_str()).equal("ACAD")) break;
            // A group 0 always ends the entity.
            if (read() != 0 && String(value_.c_str()).equal("HATCH")) {
              if (readEntityHatch(base.handle, boundary, hatchScale, hatchAngle, &pattern)) {
                hatch = true;
              }
            } else {
              // The pair read to look for HATCH was something else, perhaps the group 0 that ends
              // the entity, so the loop in readEntityGroups must still examine it.
              pending = true;
            }
            break;
          default:
            break;
        }
        return 0;
      },
      kKindInsert, 0x71);

  // 1. and 2. The block, made in haste when it is not defined yet.
  CBlock* block = semantor_.getBlock(name);
  if (block == nullptr) {
    block = semantor_.createBlockHurried(name, hatch ? 1 : 0);
    setHurried();
  }
  if (hatch && ((block->getFlags() & 1) == 0 || block->isXRef())) {
    throw BadFileFormatParserError();
  }
  // 3. The entity.
  IHandleGestor& handles = semantor_.getHandleGestor();
  const PNT_3D pnt(v[0], v[1], v[2]);
  CEntInsert* insert = nullptr;
  if (hatch) {
    // The pattern block is the one read, not generated again.
    insert = factory_.createEntHatch(handles, base.layer, base.ltype, base.color, block, *pattern,
                                     hatchScale, hatchAngle, boundary, base.handle);
  } else if (block->isXRef()) {
    // The cast relies on the isXRef test just made.
    insert = factory_.createEntInsertXRef(handles, base.layer, base.ltype, base.color,
                                          semantor_.getDepend(), static_cast<CBlockXRef*>(block),
                                          pnt, xScale, yScale, zScale, rotate, rows, columns,
                                          columnSpacing, rowSpacing, base.handle);
  } else {
    insert = factory_.createEntInsert(handles, base.layer, base.ltype, base.color, block, pnt,
                                      xScale, yScale, zScale, rotate, rows, columns, columnSpacing,
                                      rowSpacing, base.handle);
  }
  // Until it is returned, the insert belongs to this method alone, so a failure among the
  // attributes must release its handle and delete it here.
  try {
    // 4. The attributes and their SEQEND.
    if (attribs) {
      if (hatch) throw BadFileFormatParserError();
      while (value_ == "ATTRIB") insert->add(readEntityAttrib(*insert));
      if (!at("SEQEND")) throw BadFileFormatParserError();
      // Passes over the groups of SEQEND, so that the group 0 pair of the next entity is current,
      // as the callers of readAnEntity expect.
      readEntityOther();
    }
  } catch (...) {
    factory_.unbookHandle(handles, insert);
    delete insert;
    throw;
  }
  return insert;
}
