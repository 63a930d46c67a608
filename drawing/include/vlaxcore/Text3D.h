#pragma once
// Text placement: the text with its proportions (CTextContext) and the placed
// line of text (TEXT_3D) that the text entities hold, with its justification
// and the offsets and box measured by the style's font.

#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CStyle;

// A text and its proportions: height in drawing units, oblique angle and
// rotation in radians, width factor.
class VLAXCORE_EXPORT CTextContext {
 public:
  CTextContext();
  // Stores the values unchanged (the rotation is not brought into range).
  CTextContext(const String& text, double height, double oblique, double widthFactor,
               double rotation);

  // Exact text, height, rotation, width factor and oblique.
  bool operator==(const CTextContext& other) const;
  bool operator!=(const CTextContext& other) const { return !(*this == other); }

  const String& getString() const { return text_; }
  void setString(const String& text) { text_ = text; }
  double getHeight() const { return height_; }
  void setHeight(double height) { height_ = height; }
  double getOblique() const { return oblique_; }
  void setOblique(double oblique) { oblique_ = oblique; }
  double getWidthScale() const { return widthFactor_; }
  void setWidthScale(double factor) { widthFactor_ = factor; }
  double getRotate() const { return rotation_; }
  // Brought into [0, 2pi], 2pi itself kept.
  void setRotate(double rotation);

 private:
  double height_;
  double oblique_;
  double widthFactor_;
  double rotation_;
  String text_;
};

// One placed line of text: its point (the justification point), context,
// style (not owned; its font gives the metrics) and justification row 0 to
// 11 of the tables below. Without a style, a font or a font height the text
// measures width 0 and height h with offsets 0.
class VLAXCORE_EXPORT TEXT_3D : public PNT_3D {
 public:
  // Horizontal code of each row: 0 left, 1 centre, 2 right (DXF group 72).
  static const short s_hAlign[12];
  // Vertical code of each row: 0 baseline, 1 bottom, 2 middle, 3 top (DXF
  // group 73).
  static const short s_vAlign[12];
  static const char* const s_lpszAlignNames[12];

  // Empty text, no style, row 0; the point and the numbers are set later.
  TEXT_3D();
  TEXT_3D(const CTextContext& context, CStyle* style, double x, double y, double z,
          long justification);
  TEXT_3D(const String& text, CStyle* style, double height, double oblique, double widthFactor,
          double rotation, double x, double y, double z, long justification);

  // Context, justification and exact point; the style is not compared.
  bool operator==(const TEXT_3D& other) const;
  bool operator!=(const TEXT_3D& other) const { return !(*this == other); }

  const CTextContext& getContext() const { return context_; }
  CTextContext& getContext() { return context_; }
  void setContext(const CTextContext& context) { context_ = context; }
  CStyle* getStyle() const { return style_; }
  void setStyle(CStyle* style) { style_ = style; }
  long getAlign() const { return justification_; }
  // Stored unchanged; rows outside 0 to 11 read as row 0.
  void setAlign(long justification) { justification_ = justification; }
  long getHorizAlign() const;
  long getVertAlign() const;
  void setHorizAlign(long h);
  void setVertAlign(long v);
  // The first row with those codes; 0 when none.
  static long findJustify(long h, long v);
  static const char* getAlignName(long row);

  // Offset from the point to the start of the baseline, rotated with the
  // text; (0, 0) for row 0.
  void getDeltaXY(double& dx, double& dy) const;
  // The four corners of the text box: bottom left, bottom right, top right,
  // top left in the text's own frame, slanted and rotated about the point.
  void getExtremes(double xs[4], double ys[4]) const;
  // The box of the four corners at the point's height.
  void calc_bdry(RECT_3D& box) const;
  // Point scaled about the centre, height times f.
  void scale(const PNT_3D& centre, double f);
  // Point rotated about the centre, rotation turned by a.
  void rotate(const PNT_3D& centre, double a);

 private:
  struct Metrics;
  Metrics measure() const;

  CTextContext context_;
  CStyle* style_;
  long justification_;
};
