// Text styles: the style, "STANDARD", memento, factory and table.

#include "vlaxcore/CStyle.h"

#include "vlaxcore/CFontTable.h"

// ---- CStyle ----

CStyle::CStyle(const String& name, const ICADFont* font, double fixedHeight, double widthFactor,
               double oblique, double lastHeight, long flags)
    : CNamedItem(name, flags),
      fixedHeight_(fixedHeight),
      widthFactor_(widthFactor),
      oblique_(oblique),
      lastHeight_(lastHeight),
      font_(font) {}

CStyle::CStyle(const CStyle& other) = default;

CStyle::~CStyle() = default;

CStyle& CStyle::operator=(const CStyle& other) {
  if (this == &other) return *this;
  CNamedItem::operator=(other);
  fixedHeight_ = other.fixedHeight_;
  widthFactor_ = other.widthFactor_;
  oblique_ = other.oblique_;
  lastHeight_ = other.lastHeight_;
  // Copies the pointer only; the font belongs to CFontTable and is shared between styles.
  font_ = other.font_;
  return *this;
}

// The last height is left out, so two styles that differ just in the height last used count as
// equal.
bool CStyle::operator==(const CStyle& other) const {
  return CNamedItem::operator==(other) && font_ == other.font_ &&
         fixedHeight_ == other.fixedHeight_ && widthFactor_ == other.widthFactor_ &&
         oblique_ == other.oblique_;
}

void CStyle::accept(IStyleVisitor& visitor) { visitor.visit(*this); }

void CStyle::updateLastHeight(double height) {
  // With a fixed height the last height stays untouched: a style fixed at 5 ignores an update to
  // 3, while one with fixed height 0 remembers it.
  if (fixedHeight_ == 0) lastHeight_ = height;
}

// The bit is inverted: 4 set means not horizontal. Flags of 0 become 4 for false and go back to 0
// for true.
void CStyle::setHoriz(bool horizontal) { setFlags(horizontal ? getFlags() & ~4L : getFlags() | 4); }

CStyleMemento* CStyle::createMemento() const { return new CStyleMemento(*this); }

void CStyle::setMemento(const CStyleMemento& memento) {
  // Uses setName so that the tables notice the restored name.
  setName(memento.name_);
  fixedHeight_ = memento.fixedHeight_;
  widthFactor_ = memento.widthFactor_;
  oblique_ = memento.oblique_;
  lastHeight_ = memento.lastHeight_;
  font_ = memento.font_;
  setFlags(memento.flags_);
}

// ---- CStyleStandard ----

CStyleStandard::CStyleStandard(const ICADFont* font, double fixedHeight, double widthFactor,
                               double oblique, double lastHeight, long flags)
    : CStyle("STANDARD", font, fixedHeight, widthFactor, oblique, lastHeight, flags) {}

// Needed so that the visitor gets the overload for the standard style instead of the one for
// CStyle.
void CStyleStandard::accept(IStyleVisitor& visitor) { visitor.visit(*this); }

// ---- CStyleMemento ----

CStyleMemento::CStyleMemento(const CStyle& style)
    : name_(style.getName()),
      fixedHeight_(style.getFixedHeight()),
      widthFactor_(style.getWidthScale()),
      oblique_(style.getOblique()),
      lastHeight_(style.getLastHeight()),
      font_(style.getFont()),
      flags_(style.getFlags()) {}

CStyleMemento::~CStyleMemento() = default;

bool CStyleMemento::operator==(const CStyle& style) const {
  // Stricter than comparing two styles, as the last height counts here too.
  return name_ == style.getName() && fixedHeight_ == style.getFixedHeight() &&
         widthFactor_ == style.getWidthScale() && oblique_ == style.getOblique() &&
         lastHeight_ == style.getLastHeight() && font_ == style.getFont() &&
         flags_ == style.getFlags();
}

// ---- CStyleFactory ----

CStyleFactory::~CStyleFactory() = default;

CStyle* CStyleFactory::create(const CStyle& style) const { return new CStyle(style); }

CStyle* CStyleFactory::create(const String& name, const ICADFont* font, double fixedHeight,
                              double widthFactor, double oblique, double lastHeight,
                              long flags) const {
  return new CStyle(name, font, fixedHeight, widthFactor, oblique, lastHeight, flags);
}

// ---- CStyleTable ----

CStyleTable::CStyleTable()
    : standard_(new CStyleStandard(CFontTable::getInstance().getDefault(), 0, 1.0, 0, 2.5, 0)) {
  // The standard style is stored like any other, so the base table owns and deletes it. Its font
  // was read from the font table when it was built; a default chosen later doesn't reach it
  // through this table.
  CNamedItemTableImp::add(standard_);
}

CStyleTable::~CStyleTable() = default;

void CStyleTable::remove(CStyle* style) {
  // The standard style can't be taken out. Other styles leave the table without being deleted, so
  // they pass to the caller.
  if (style != standard_) CNamedItemTableImp::remove(style);
}

void CStyleTable::clearAll() {
  CNamedItemTableImp::clearAll();
  // The base clearAll has just deleted the standard style with the rest, so the pointer would
  // dangle if it were kept.
  standard_ = nullptr;
}
