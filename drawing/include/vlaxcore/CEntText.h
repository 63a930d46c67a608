#pragma once
// The text entity and its memento.

#include <vlaxcore/CEnt.h>
#include <vlaxcore/Text3D.h>
#include <vlaxcore/vlaxcore_export.h>

class CEntText;

// Undo state of a text: the whole placed text, its style included.
class VLAXCORE_EXPORT CEntTextMemento : public IEntDerivedMemento {
 public:
  // Point, context and justification exactly; the style is not compared.
  bool operator==(const CEnt& ent) const override;
  bool operator!=(const CEnt& ent) const override;
  int32_t size() const override { return static_cast<int32_t>(sizeof(*this)); }
  const TEXT_3D& getText() const { return text_; }

 protected:
  explicit CEntTextMemento(const CEntText& ent);

 private:
  friend class CEntText;

  TEXT_3D text_;
};

// A placed line of text; kind 6. Its style (not owned, may lack a font)
// counts one use while the text is registered; a text without a style
// counts on none.
class VLAXCORE_EXPORT CEntText : public CEnt {
 public:
  void addTbls(IHandleGestor& handles) const override;
  void removeTbls(IHandleGestor& handles) const override;
  // Moves one style use from the current style to the saved one, takes the
  // saved text, then recomputes the box.
  void setMemento(CData& data, const IEntDerivedMemento* memento) override;
  using CEnt::setMemento;
  CStyle* getStyle() const override { return text_.getStyle(); }
  // Moves one use from the old style to the new, then recomputes the box.
  void setStyle(CStyle* style) override;
  short getType() const override { return 6; }
  // The box of the text as its style's font measures it.
  void calcBdry() override;
  IEntDerivedMemento* createDerivedMemento() const override;
  void accept(IEntVisitor& visitor) override;

  TEXT_3D& getText() { return text_; }
  const TEXT_3D& getText() const { return text_; }
  // Stores the text unchanged (style uses are not moved), then recomputes
  // the box.
  void setText(const TEXT_3D& text);

 protected:
  friend class CEntFactory;
  CEntText(int32_t handle, CLayer* layer, CLtype* ltype, short color, const TEXT_3D& text);
  // The box is copied, not recomputed.
  CEntText(const CEntText& other, int32_t handle);
  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& blockTable, int32_t handle) const override;
  // Sets the string, then recomputes the box.
  void setString(const String& text);

 private:
  TEXT_3D text_;
};
