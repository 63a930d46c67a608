#pragma once
// Small stand-ins for the drawing root's built-ins and a font with fixed
// metrics, for the drawing tests.

#include <vlaxcore/CFontTable.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CLtype.h>

#include <cstring>

// The three built-in linetypes and layer "0", as the drawing root holds them.
struct BuiltIns {
  struct Continuous : CLtypeContinuous {};
  struct ByLayer : CLtypeByLayer {};
  struct ByBlock : CLtypeByBlock {};
  struct Layer0 : CLayer0 {
    explicit Layer0(CLtype* ltype) : CLayer0(ltype, 7, 0) {}
  };

  Continuous continuous;
  ByLayer byLayer;
  ByBlock byBlock;
  Layer0 layer0{&continuous};
};

// A font with fixed metrics: capitals `height` units high, descent 3, every
// character `charWidth` units wide, top 8 and bottom -2 for any text.
class FakeFont : public ICADFont {
 public:
  explicit FakeFont(const char* name, long height = 10, long charWidth = 6)
      : ICADFont(name), height_(height), charWidth_(charWidth) {}
  long getHeight() const override { return height_; }
  long getWidth() const override { return charWidth_; }
  long getDescent() const override { return 3; }
  long getAscent() const override { return 8; }
  void getTextExtents(const char* text, bool horizontal, long* width, long* top,
                      long* bottom) const override {
    *width = charWidth_ * static_cast<long>(std::strlen(text));
    *top = 8;
    *bottom = -2;
    lastHorizontal = horizontal;
  }

  mutable bool lastHorizontal = true;

 private:
  long height_;
  long charWidth_;
};
