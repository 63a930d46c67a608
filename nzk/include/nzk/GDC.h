/*
 * Wraps GDI colours, pens, brushes and device contexts in objects that convert implicitly to the
 * raw values and handles the system calls take. GPen and GBrush pair a handle with an ownership
 * flag, while GDC's m_old fields link its selectObject overloads to the restore methods. A
 * selected pen or brush must outlive its selection, because GDI does not delete an object that is
 * still selected. Declare it before the GDC in the same scope, so that it is destroyed after the
 * context. The derived contexts differ in how they obtain the handle and give it back.
 */
#pragma once
// Colours, pens, brushes and device contexts. A GDC remembers the first pen,
// brush, font and palette that selections displaced and puts them back when
// it goes away, so a handler may select objects freely.

#include <nzk/NzkTypes.h>
#include <nzk/nzk_export.h>
#include <platform/Gdi.h>
#include <platform/Window.h>

using platform::LOGBRUSH;
using platform::LOGPEN;
using platform::PAINTSTRUCT;

// A colour value: red in bits 0-7, green 8-15, blue 16-23, flags 24-31.
class NZK_EXPORT GColor {
 public:
  constexpr GColor() = default;
  constexpr GColor(COLORREF value) : m_color(value) {}
  constexpr GColor(int r, int g, int b) : m_color(pack(r, g, b, 0)) {}
  constexpr GColor(int r, int g, int b, int flags) : m_color(pack(r, g, b, flags)) {}
  // Components are taken by field name, so the differing byte orders of these structures do not
  // matter. A palette entry's peFlags are dropped and the flags byte becomes 0.
  GColor(const platform::PALETTEENTRY& e) : GColor(e.peRed, e.peGreen, e.peBlue) {}
  GColor(const platform::RGBQUAD& q) : GColor(q.rgbRed, q.rgbGreen, q.rgbBlue) {}
  GColor(const platform::RGBTRIPLE& t) : GColor(t.rgbtRed, t.rgbtGreen, t.rgbtBlue) {}

  void setColor(const COLORREF& value) { m_color = value; }
  void setColor(int r, int g, int b) { m_color = pack(r, g, b, 0); }
  // For 0x00336699 the three getters answer 0x99, 0x66 and 0x33.
  int getRed() const { return m_color & 0xFF; }
  int getGreen() const { return (m_color >> 8) & 0xFF; }
  int getBlue() const { return (m_color >> 16) & 0xFF; }
  operator unsigned long() const { return m_color; }
  // Compares the flags byte too: GColor(1, 2, 3) differs from GColor(1, 2, 3, 1).
  bool operator==(const GColor& o) const { return m_color == o.m_color; }
  bool operator!=(const GColor& o) const { return m_color != o.m_color; }
  // Without this overload, comparing with a raw value would be ambiguous between converting the
  // value to GColor and converting this object to unsigned long.
  bool operator==(COLORREF c) const { return m_color == c; }
  bool operator!=(COLORREF c) const { return m_color != c; }

  static const GColor Black, LtGray, Gray, LtRed, LtGreen, LtYellow, LtBlue, LtMagenta, LtCyan,
      White, None, Transparent;
  // System colours, read once when the library loads.
  static const GColor SysScrollbar, SysDesktop, SysActiveCaption, SysInactiveCaption, SysMenu,
      SysWindow, SysWindowFrame, SysMenuText, SysWindowText, SysCaptionText, SysActiveBorder,
      SysInactiveBorder, SysAppWorkspace, SysHighlight, SysHighlightText, Sys3dFace, Sys3dShadow,
      SysGrayText, SysBtnText, SysInactiveCaptionText, Sys3dHilight, Sys3dDkShadow, Sys3dLight,
      SysInfoText, SysInfoBk;

 private:
  // Keeps the low 8 bits of each part without clamping, so 300 becomes 44 and -1 becomes 255. The
  // cast comes before the shift so that flags of 0x80 and up do not shift into an int's sign bit.
  // pack(0x12, 0x34, 0x56, 2) gives 0x02563412.
  static constexpr COLORREF pack(int r, int g, int b, int f) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16) |
           (COLORREF(f & 0xFF) << 24);
  }
  COLORREF m_color = 0;
};

// A pen handle; an owned one is deleted with the object.
class NZK_EXPORT GPen {
 public:
  // With `owned` true the handle passes to this object and the caller must not delete it.
  GPen(HPEN pen, bool owned);
  // A solid black or white pen of width 1 is the stock pen (not owned).
  GPen(const GColor& color, int width = 1, int style = platform::PS_SOLID);
  GPen(const GColor& color, int width, int penStyle, int styleCount, const DWORD* styles);
  GPen(const LOGPEN* pen);
  // Copies make an owned pen of the other's record, also of a stock pen.
  GPen(const GPen& other);
  // Declaring the copy operations leaves the class without moves, so std::move copies as well.
  GPen& operator=(const GPen& other);
  ~GPen();

  bool getObject(LOGPEN& out) const;
  // Lends the handle: it stays this object's and must not be kept longer than the object.
  operator HPEN() const { return m_handle; }
  bool isOwned() const { return m_owned; }

 private:
  HPEN m_handle = nullptr;
  bool m_owned = false;
};

// A brush handle; an owned one is deleted with the object.
class NZK_EXPORT GBrush {
 public:
  GBrush(HBRUSH brush, bool owned);
  // Not explicit, so a colour can stand for a brush, as in fillRect(rect, GColor(255, 0, 0)). The
  // temporary brush lasts until the end of the statement, which is enough for a fill but not for a
  // selection.
  GBrush(const GColor& color);
  GBrush(const GColor& color, int hatch);
  GBrush(const LOGBRUSH* brush);
  GBrush(const GBrush& other);
  GBrush& operator=(const GBrush& other);
  ~GBrush();

  bool getObject(LOGBRUSH& out) const;
  operator HBRUSH() const { return m_handle; }
  bool isOwned() const { return m_owned; }

  static const GBrush Null, Gray, LtGray, White, Black;

 private:
  // GBrush(value) with a raw COLORREF prefers this constructor to the GColor one and so does not
  // compile outside the class; write GBrush(GColor(value)).
  explicit GBrush(long stockId);
  HBRUSH m_handle = nullptr;
  bool m_owned = false;
};

// A device context that puts back what it displaced.
class NZK_EXPORT GDC {
 public:
  explicit GDC(HDC hdc);
  // Runs after a derived destructor's body, so a derived class that gives the context back must
  // restore the displaced objects first, while m_hdc is still valid.
  virtual ~GDC();
  // Two copies would both try to restore the same context.
  GDC(const GDC&) = delete;
  GDC& operator=(const GDC&) = delete;

  void init();
  operator HDC() const { return m_hdc; }

  // If P was selected at first, selecting A and then B keeps P in m_oldPen, so restorePen brings
  // back P and not A.
  HPEN selectObject(const GPen& pen);
  HBRUSH selectObject(const GBrush& brush);
  // Fonts and palettes come as raw handles that stay the caller's, to be kept alive until they are
  // restored.
  HFONT selectObject(const HFONT& font);
  HPALETTE selectObject(const HPALETTE& palette, bool forceBackground);
  void restorePen();
  void restoreBrush();
  void restoreFont();
  void restorePalette();
  void restoreObjects();

  void drawBitmap(HBITMAP bitmap, int x, int y);

  int saveDC();
  // The system's saved state includes the selected objects, but the m_old fields lie outside it.
  BOOL restoreDC(int saved);
  int getDeviceCaps(int index) const;
  platform::HGDIOBJ getCurrentObject(UINT type) const;
  BOOL getBrushOrg(POINT& out) const;
  BOOL setBrushOrg(const POINT& org, POINT* old = nullptr);
  int enumObjects(int type, platform::GOBJENUMPROC proc, LPARAM data);
  GColor getNearestColor(const GColor& color) const;
  UINT realizePalette();
  BOOL updateColors();
  UINT getSystemPaletteEntries(UINT start, UINT count, platform::PALETTEENTRY* out) const;
  UINT getSystemPaletteUse() const;
  UINT setSystemPaletteUse(UINT use);
  GColor getBkColor() const;
  // The only virtual operation here besides the destructor; the contexts below do not override it.
  virtual GColor setBkColor(const GColor& color);
  int getBkMode() const;
  int setBkMode(int mode);
  GColor getTextColor() const;
  GColor setTextColor(const GColor& color);
  int getPolyFillMode() const;
  int setPolyFillMode(int mode);
  int getROP2() const;
  int setROP2(int mode);
  int getStretchBltMode() const;
  int setStretchBltMode(int mode);
  BOOL DPtoLP(POINT* points, int count = 1) const;
  BOOL LPtoDP(POINT* points, int count = 1) const;
  POINT getCurrentPosition() const;
  BOOL moveTo(int x, int y);
  BOOL moveTo(const POINT& p);
  BOOL moveTo(const POINT& p, POINT& old);
  // The end point itself is not drawn but becomes the current position: moveTo(0, 0) and lineTo(5,
  // 0) with a one-pixel pen set pixels 0 to 4.
  BOOL lineTo(int x, int y);
  BOOL lineTo(const POINT& p);
  BOOL polyline(const POINT* points, int count);
  BOOL polygon(const POINT* points, int count);
  BOOL rectangle(int left, int top, int right, int bottom);
  BOOL rectangle(const POINT& topLeft, const POINT& bottomRight);
  BOOL rectangle(const RECT& rect);
  BOOL roundRect(int left, int top, int right, int bottom, int width, int height);
  BOOL roundRect(const POINT& topLeft, const POINT& bottomRight, const POINT& corner);
  BOOL roundRect(const RECT& rect, const POINT& corner);
  GColor getPixel(int x, int y) const;
  GColor getPixel(const POINT& p) const;
  GColor setPixel(int x, int y, const GColor& color);
  GColor setPixel(const POINT& p, const GColor& color);
  BOOL drawIcon(int x, int y, HICON icon);
  BOOL drawIcon(const POINT& p, HICON icon);
  BOOL drawCursor(int x, int y, HICON cursor);
  BOOL drawCursor(const POINT& p, HICON cursor);
  int frameRect(int left, int top, int right, int bottom, const GBrush& brush);
  int frameRect(const RECT& rect, const GBrush& brush);
  int fillRect(int left, int top, int right, int bottom, const GBrush& brush);
  int fillRect(const RECT& rect, const GBrush& brush);
  int invertRect(int left, int top, int right, int bottom);
  int invertRect(const RECT& rect);
  // Drawn by XOR, so a second call with the same rectangle erases it.
  int drawFocusRect(int left, int top, int right, int bottom);
  int drawFocusRect(const RECT& rect);
  // `rect` is not const because DT_CALCRECT writes the measured size back into it.
  int drawText(const char* text, int length, RECT& rect, UINT format);
  BOOL grayString(const GBrush& brush, platform::GRAYSTRINGPROC output, LPARAM data, int length,
                  RECT& rect);
  // A negative length takes the whole text.
  BOOL textOut(int x, int y, const char* text, int length = -1);
  BOOL textOut(const POINT& p, const char* text, int length = -1);
  BOOL extTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int length = -1,
                  const int* dx = nullptr);
  BOOL extTextOut(const POINT& p, UINT options, const RECT* rect, const char* text, int length = -1,
                  const int* dx = nullptr);

 protected:
  GDC();
  HDC m_hdc = nullptr;
  HBRUSH m_oldBrush = nullptr;
  HPEN m_oldPen = nullptr;
  HFONT m_oldFont = nullptr;
  HPALETTE m_oldPalette = nullptr;
};

// The whole-window context of a window (the screen for null); released with the object.
class NZK_EXPORT GWindowDC : public GDC {
 public:
  GWindowDC();
  explicit GWindowDC(HWND hwnd);
  ~GWindowDC() override;

 protected:
  // Kept for the release, as ReleaseDC needs the window along with the context.
  HWND m_hwnd = nullptr;
};

class NZK_EXPORT GScreenDC : public GWindowDC {
 public:
  GScreenDC();
};

class NZK_EXPORT GDesktopDC : public GWindowDC {
 public:
  GDesktopDC();
};

// The client-area context of a window.
class NZK_EXPORT GClientDC : public GWindowDC {
 public:
  // Needs no destructor of its own, since ReleaseDC serves client and whole-window contexts alike.
  explicit GClientDC(HWND hwnd);
};

// The context of one paint cycle (BeginPaint to EndPaint).
class NZK_EXPORT GPaintDC : public GDC {
 public:
  // Only for handling WM_PAINT. BeginPaint validates the update region, without which the message
  // would keep coming. The base is GDC rather than GWindowDC because this context ends with
  // EndPaint, not ReleaseDC.
  explicit GPaintDC(HWND hwnd);
  ~GPaintDC() override;
  const PAINTSTRUCT& paintStruct() const { return m_ps; }

 private:
  // Kept for the object's life because EndPaint takes the structure that BeginPaint filled.
  PAINTSTRUCT m_ps;
  HWND m_hwnd = nullptr;
};
