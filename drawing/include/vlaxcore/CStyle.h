#pragma once
// Text styles: font and default proportions of texts, the built-in
// "STANDARD" style, their undo memento, factory and table.

#include <vlaxcore/CNamedItem.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CStyle;
class CStyleFactory;
class CStyleMemento;
class CStyleStandard;
class CStyleTable;
class ICADFont;

// Implemented by the library's callers; each style calls the visit of its
// own class.
class VLAXCORE_EXPORT IStyleVisitor {
 public:
  virtual ~IStyleVisitor() = default;
  virtual void visit(CStyleStandard& style) = 0;
  virtual void visit(CStyle& style) = 0;
};

// A text style: a font (not owned, may be null), a fixed height (0: none),
// a width factor, an oblique angle in radians and the last height used.
// Flag 4 marks vertical text. The base counts the texts that use it.
class VLAXCORE_EXPORT CStyle : public CNamedItem {
 public:
  ~CStyle() override;

  CStyle& operator=(const CStyle& other);
  // Names ignoring case, flags, the same font, exactly equal fixed height,
  // width factor and oblique; the last height is not compared.
  bool operator==(const CStyle& other) const;
  bool operator!=(const CStyle& other) const { return !(*this == other); }

  virtual void accept(IStyleVisitor& visitor);
  virtual bool isStandard() const { return false; }

  const ICADFont* getFont() const { return font_; }
  void setFont(const ICADFont* font) { font_ = font; }
  double getFixedHeight() const { return fixedHeight_; }
  void setFixedHeight(double height) { fixedHeight_ = height; }
  double getWidthScale() const { return widthFactor_; }
  void setWidthScale(double factor) { widthFactor_ = factor; }
  double getOblique() const { return oblique_; }
  void setOblique(double oblique) { oblique_ = oblique; }
  double getLastHeight() const { return lastHeight_; }
  void setLastHeight(double height) { lastHeight_ = height; }
  // Only when the style fixes no height.
  void updateLastHeight(double height);
  bool isHoriz() const { return (getFlags() & 4) == 0; }
  void setHoriz(bool horizontal);

  // The caller owns the memento.
  CStyleMemento* createMemento() const;
  void setMemento(const CStyleMemento& memento);

 protected:
  CStyle(const String& name, const ICADFont* font, double fixedHeight, double widthFactor,
         double oblique, double lastHeight, long flags);
  // Entity use count 0.
  CStyle(const CStyle& other);

 private:
  friend class CStyleFactory;

  double fixedHeight_;
  double widthFactor_;
  double oblique_;
  double lastHeight_;
  const ICADFont* font_;
};

// The built-in "STANDARD" style, made and owned by its style table.
class VLAXCORE_EXPORT CStyleStandard : public CStyle {
 public:
  void accept(IStyleVisitor& visitor) override;
  bool isStandard() const override { return true; }

 protected:
  friend class CStyleTable;
  CStyleStandard(const ICADFont* font, double fixedHeight, double widthFactor, double oblique,
                 double lastHeight, long flags);
};

// Undo state of a style: name, the four sizes, font and flags.
class VLAXCORE_EXPORT CStyleMemento {
 public:
  virtual ~CStyleMemento();
  // Exact name, exactly equal sizes, the same font, equal flags.
  bool operator==(const CStyle& style) const;
  bool operator!=(const CStyle& style) const { return !(*this == style); }

 private:
  friend class CStyle;
  explicit CStyleMemento(const CStyle& style);

  String name_;
  double fixedHeight_;
  double widthFactor_;
  double oblique_;
  double lastHeight_;
  const ICADFont* font_;
  long flags_;
};

// Makes styles; the caller owns what it returns.
class VLAXCORE_EXPORT CStyleFactory {
 public:
  virtual ~CStyleFactory();
  virtual CStyle* create(const CStyle& style) const;
  virtual CStyle* create(const String& name, const ICADFont* font, double fixedHeight,
                         double widthFactor, double oblique, double lastHeight, long flags) const;
};

// The drawing's styles, all owned. The constructor makes STANDARD with the
// font table's default font as the first entry.
class VLAXCORE_EXPORT CStyleTable : public CNamedItemTableImp {
 public:
  CStyleTable();
  ~CStyleTable();

  // Null only after clearAll.
  CStyleStandard* getStyleStandard() const { return standard_; }
  // A listed style is not added again.
  void add(CStyle* style) { CNamedItemTableImp::add(style); }
  // Takes the style out without deleting it; STANDARD stays, like every
  // built-in item.
  void remove(CStyle* style);
  // The first style of that name ignoring case; null when none.
  CStyle* get(const String& name) const {
    return static_cast<CStyle*>(CNamedItemTableImp::get(name));
  }
  // Deletes every style, STANDARD included.
  void clearAll();
  CStyle* operator[](int index) const {
    return static_cast<CStyle*>(CNamedItemTableImp::operator[](index));
  }

 private:
  CStyleStandard* standard_;
};
