#pragma once
// The attribute entity, its memento, and the placement of an attribute
// between the coordinates of its block and the world.

#include <vlaxcore/CEntText.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntAttdef;
class CEntAttrib;
class CEntInsert;

// Undo state of an attribute: the text, tag and flags.
class VLAXCORE_EXPORT CEntAttribMemento : public CEntTextMemento {
 public:
  // The text as for a text, then exact tag and equal flags.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }

 private:
  friend class CEntAttrib;
  explicit CEntAttribMemento(const CEntAttrib& ent);

  String tag_;
  int32_t flags_;
};

// The filled-in field of an insert, in the coordinates of the insert's
// block; kind 9. The text's string is the value.
class VLAXCORE_EXPORT CEntAttrib : public CEntText {
 public:
  // The text part as for a text, then tag and flags.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  short getType() const override { return 9; }
  IEntDerivedMemento* createDerivedMemento() const override;
  void accept(IEntVisitor& visitor) override;

  const String& getValue() const { return getText().getContext().getString(); }
  // Recomputes the box.
  void setValue(const String& value) { setString(value); }
  const String& getTag() const { return tag_; }
  void setTag(const String& tag) { tag_ = tag; }
  int32_t getFlags() const { return flags_; }
  void setFlags(int32_t flags) { flags_ = flags; }

 protected:
  friend class CEntFactory;
  // `text` holds the value.
  CEntAttrib(int32_t handle, CLayer* layer, CLtype* ltype, short color, const TEXT_3D& text,
             const String& tag, int32_t flags);
  // Placement, style, layer, linetype, colour, user type, user data, tag
  // and flags of the definition, with the value as string; it stays in
  // block coordinates where the definition stands (the insert is not read).
  CEntAttrib(const String& value, const CEntAttdef& attdef, const CEntInsert& insert,
             int32_t handle);
  CEntAttrib(const CEntAttrib& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;

 private:
  String tag_;
  int32_t flags_;
};

// The overloads on a CEntInsert read its insertion point, rotation and
// scales and are defined with the insert.

// What the attribute placement reads of an insert: insertion point,
// rotation in radians and the three scale factors.
struct VLAXCORE_EXPORT CInsertPlacement {
  PNT_3D point;
  double rotation = 0;
  double xScale = 1;
  double yScale = 1;
  double zScale = 1;
};

// The world placement of an attribute of an insert: position, height,
// rotation (in [0, 2*pi]), oblique angle and width factor. With an x or y
// scale of 0 the attribute's own height, oblique and width factor are
// given, and its rotation turned by the insert's.
VLAXCORE_EXPORT void transform_attrib_logic_2_phisic(const CInsertPlacement& insert,
                                                     const CEntAttrib& attrib, PNT_3D& pnt,
                                                     double& height, double& rotation,
                                                     double& oblique, double& widthFactor);
VLAXCORE_EXPORT void transform_attrib_logic_2_phisic(const CEntInsert& insert,
                                                     const CEntAttrib& attrib, PNT_3D& pnt,
                                                     double& height, double& rotation,
                                                     double& oblique, double& widthFactor);
// Turns a world placement (point, height, rotation, oblique, width factor)
// into block coordinates in place; a scale factor of 0 leaves it
// unchanged.
VLAXCORE_EXPORT void transform_attrib_phisic_2_logic(const CInsertPlacement& insert, TEXT_3D& text);
VLAXCORE_EXPORT void transform_attrib_phisic_2_logic(const CEntInsert& insert, TEXT_3D& text);
// The same on the attribute's text; the box is not recomputed.
VLAXCORE_EXPORT void transform_attrib_phisic_2_logic(const CEntInsert& insert, CEntAttrib& attrib);
