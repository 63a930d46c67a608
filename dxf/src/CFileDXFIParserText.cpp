// Reading of the placed texts: TEXT, ATTDEF and ATTRIB.

#include <cmath>
#include <cstdint>

#include "vlaxcore/CEntAttdef.h"
#include "vlaxcore/CEntAttrib.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CEntText.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/CLtype.h"
#include "vlaxcore/IFileDXFISemantor.h"
#include "vlaxcore/Point.h"
#include "vlaxcore/String.h"
#include "vlaxcore/Text3D.h"

namespace {

// Reads three kinds of placed text into a TEXT_3D and passes it to the entity factory. Each reader
// starts from the same default text and gives readEntityGroups a callback, which takes the codes
// special to its entity and leaves the rest to readEntityBaseText. The callbacks return bits for
// the groups met, to be matched with a mask of required ones. The alignment point is gathered
// apart and applied once all groups are in. An attribute is finally converted into the coordinates
// of its insert.
constexpr long kKindText = 6;
constexpr long kKindAttdef = 7;
constexpr long kKindAttrib = 9;

}  // namespace

// Handles the one group the reader stands on and does not read further. Only x, y and height add a
// bit to mask: 0x10, 0x20 and 0x40. The other groups are optional and keep their starting values
// when absent.
void CFileDXFIParser::readEntityBaseText(TEXT_3D& text, PNT_3D& align, long& mask) {
  CTextContext& context = text.getContext();
  switch (getGroupValue()) {
    case 7: {
      CStyle* style = semantor_.getStyle(String(value_.c_str()));
      // An unknown style name is no error: the text falls back to the Standard style.
      text.setStyle(style != nullptr ? style : semantor_.getStyleStandard());
      break;
    }
    case 10:
      text.setX(getDouble());
      mask |= 0x10;
      break;
    case 20:
      text.setY(getDouble());
      mask |= 0x20;
      break;
    case 30:
      text.setZ(getDouble());
      break;
    // Kept out of text for now, because the justification that decides whether this point counts
    // may come in a later group.
    case 11:
      align.setX(getDouble());
      break;
    case 21:
      align.setY(getDouble());
      break;
    case 31:
      align.setZ(getDouble());
      break;
    case 40:
      context.setHeight(getDouble());
      mask |= 0x40;
      break;
    case 41: {
      const double factor = getDouble();
      if (factor < 0.01 || factor > 100.0) throw BadValueParserError();
      context.setWidthScale(factor);
      break;
    }
    case 50:
      context.setRotate(getDouble() * kDegToRad);
      break;
    case 51: {
      // Into (-180, 180]: the remainder of a whole turn, 360 read as 0.
      double degrees = std::fmod(getDouble(), 360.0);
      // An angle of 350 becomes -10 and is accepted, while -190 becomes 170 and is refused by the
      // range check. That check has to follow both corrections.
      if (degrees < 0.0) degrees += 360.0;
      if (degrees > 180.0) degrees -= 360.0;
      if (degrees < -85.0 || degrees > 85.0) throw BadValueParserError();
      context.setOblique(degrees * kDegToRad);
      break;
    }
    case 72: {
      long h = getInt();
      // Modes above 2 are reduced to 1, so 3, 4 and 5 are all placed as centred.
      if (h > 2) h = 1;
      text.setHorizAlign(h);
      break;
    }
    default:
      break;
  }
}

namespace {

// The starting text of the three readers.
TEXT_3D startText(CStyle* standard) {
  return TEXT_3D(String(""), standard, 2.5, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0);
}

// A justified text stands at its alignment point.
void placeText(TEXT_3D& text, const PNT_3D& align) {
  // With alignment 0 the point from groups 10, 20 and 30 stays.
  if (text.getAlign() != 0) text.set(align.getX(), align.getY(), align.getZ());
}

}  // namespace

CEnt* CFileDXFIParser::readEntityText() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  TEXT_3D text = startText(semantor_.getStyleStandard());
  PNT_3D align(0.0, 0.0, 0.0);
  // The required mask 0x71 covers x, y and height (0x70) plus 0x01, which this callback does not
  // set itself. The string has no bit, so a TEXT without group 1 keeps the empty starting string.
  readEntityGroups(
      base,
      [&](long code, bool&) -> long {
        long mask = 0;
        if (code == 1) {
          text.getContext().setString(String(value_.c_str()));
        } else if (code == 73) {
          text.setVertAlign(getInt());
        } else {
          readEntityBaseText(text, align, mask);
        }
        return mask;
      },
      kKindText, 0x71);
  placeText(text, align);
  return factory_.createEntText(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                                text, base.handle);
}

CEnt* CFileDXFIParser::readEntityAttdef() {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  TEXT_3D text = startText(semantor_.getStyleStandard());
  PNT_3D align(0.0, 0.0, 0.0);
  String value;
  String prompt;
  long flags = 0;
  // Here the tag of group 2 becomes the visible string, and group 1 is kept apart as the value;
  // readEntityAttrib does the reverse. The mask 0x7F1 also requires value, prompt, tag and flags,
  // so each of these groups must be present even if its text is empty.
  readEntityGroups(
      base,
      [&](long code, bool&) -> long {
        long mask = 0;
        switch (code) {
          case 1:
            value = value_.c_str();
            return 0x80;
          case 2:
            text.getContext().setString(String(value_.c_str()));
            return 0x200;
          case 3:
            prompt = value_.c_str();
            return 0x100;
          case 70:
            flags = getInt();
            return 0x400;
          case 74:
            // Vertical alignment comes under code 74 for attributes, whereas TEXT has it under 73.
            text.setVertAlign(getInt());
            return 0;
          default:
            readEntityBaseText(text, align, mask);
            return mask;
        }
      },
      kKindAttdef, 0x7F1);
  placeText(text, align);
  return factory_.createEntAttdef(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                                  text, value, prompt, static_cast<int32_t>(flags), base.handle);
}

CEntAttrib* CFileDXFIParser::readEntityAttrib(const CEntInsert& insert) {
  TEntBaseParam_tag base(semantor_.getLtypeByLayer());
  TEXT_3D text = startText(semantor_.getStyleStandard());
  PNT_3D align(0.0, 0.0, 0.0);
  String tag;
  long flags = 0;
  // The bits differ from those of ATTDEF: 0x100 is the tag here and 0x200 the flags. With no
  // prompt to ask for, the required mask is 0x3F1.
  readEntityGroups(
      base,
      [&](long code, bool&) -> long {
        long mask = 0;
        switch (code) {
          case 1:
            text.getContext().setString(String(value_.c_str()));
            return 0x80;
          case 2:
            tag = value_.c_str();
            return 0x100;
          case 70:
            flags = getInt();
            return 0x200;
          case 74:
            text.setVertAlign(getInt());
            return 0;
          default:
            readEntityBaseText(text, align, mask);
            return mask;
        }
      },
      kKindAttrib, 0x3F1);
  placeText(text, align);
  // From world into block coordinates; an axis of scale 0 counts as 1, so
  // that no coordinate becomes NaN.
  CInsertPlacement placement;
  placement.point = insert.getPnt();
  placement.rotation = insert.getRotate();
  insert.getScale(placement.xScale, placement.yScale, placement.zScale);
  // Only the local copy is changed; the insert keeps its scale of 0.
  if (placement.xScale == 0.0) placement.xScale = 1.0;
  if (placement.yScale == 0.0) placement.yScale = 1.0;
  if (placement.zScale == 0.0) placement.zScale = 1.0;
  // Must follow placeText, since the alignment point is in world coordinates too. Placing the text
  // afterwards would overwrite the converted position.
  transform_attrib_phisic_2_logic(placement, text);
  return factory_.createEntAttrib(semantor_.getHandleGestor(), base.layer, base.ltype, base.color,
                                  text, tag, static_cast<int32_t>(flags), base.handle);
}
