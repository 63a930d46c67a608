// The text entity, its style use and its memento.

#include "vlaxcore/CEntText.h"

#include "vlaxcore/CStyle.h"
#include "vlaxcore/IEntVisitor.h"

namespace {

// Keeps the use count of a text's style and the text's bounds in step with the TEXT_3D the entity
// holds. addTbls books the entity on its style after the base class has done its own booking, and
// removeTbls takes it off again. setMemento and setStyle move that count from the old style to the
// new one and then refresh the bounds through calcBdry.
void addUse(CStyle* style) {
  if (style != nullptr) style->addEntity();
}

void decUse(CStyle* style) {
  if (style != nullptr) style->decEntity();
}

}  // namespace

// ---- CEntTextMemento ----

CEntTextMemento::CEntTextMemento(const CEntText& ent) : text_(ent.getText()) {}

bool CEntTextMemento::operator==(const CEnt& ent) const {
  // Compares the text alone; the cast is unchecked, so the entity passed in must be a CEntText.
  return static_cast<const CEntText&>(ent).getText() == text_;
}

bool CEntTextMemento::operator!=(const CEnt& ent) const {
  return static_cast<const CEntText&>(ent).getText() != text_;
}

// ---- CEntText ----

CEntText::CEntText(int32_t handle, CLayer* layer, CLtype* ltype, short color, const TEXT_3D& text)
    : CEnt(handle, layer, ltype, color), text_(text) {
  CEntText::calcBdry();
}

CEntText::CEntText(const CEntText& other, int32_t handle)
    : CEnt(other, handle), text_(other.text_) {}

void CEntText::addTbls(IHandleGestor& handles) const {
  CEnt::addTbls(handles);
  addUse(text_.getStyle());
}

void CEntText::removeTbls(IHandleGestor& handles) const {
  CEnt::removeTbls(handles);
  decUse(text_.getStyle());
}

void CEntText::setMemento(CData&, const IEntDerivedMemento* memento) {
  if (memento == nullptr) return;
  // The old style has to be released before text_ is overwritten, since its pointer is reached
  // through text_.
  decUse(text_.getStyle());
  text_ = static_cast<const CEntTextMemento*>(memento)->getText();
  addUse(text_.getStyle());
  calcBdry();
}

void CEntText::setStyle(CStyle* style) {
  decUse(text_.getStyle());
  text_.setStyle(style);
  addUse(style);
  calcBdry();
}

void CEntText::calcBdry() { text_.calc_bdry(getBdry()); }

IEntDerivedMemento* CEntText::createDerivedMemento() const { return new CEntTextMemento(*this); }

void CEntText::accept(IEntVisitor& visitor) { visitor.visit(*this); }

CEnt* CEntText::clone(IHandleGestor&, CEntFactory&, CBlockFactory&, CBlockTable&,
                      int32_t handle) const {
  return new CEntText(*this, handle);
}

void CEntText::setText(const TEXT_3D& text) {
  text_ = text;
  calcBdry();
}

// Edits the string inside the existing text, so its style and the style's count stay as they are.
void CEntText::setString(const String& text) {
  text_.getContext().setString(text);
  calcBdry();
}
