// Colours, pens, brushes and device contexts that restore what they displace.

#include <nzk/GDC.h>

#include <cstring>

using namespace platform;

// Wraps GDI colours, pens, brushes and device contexts so that handles are freed and contexts are
// left as they were found. Pens and brushes record whether they own their handle and delete it
// only then. A GDC remembers the first object of each kind that a selection displaces and puts it
// back in restoreObjects(). The window and paint contexts acquire their handle in the constructor,
// and their destructors must restore the objects before giving the handle back. Most other methods
// forward to the GDI call of the same name.
const GColor GColor::Black(0, 0, 0);
const GColor GColor::LtGray(192, 192, 192);
const GColor GColor::Gray(128, 128, 128);
const GColor GColor::LtRed(255, 0, 0);
const GColor GColor::LtGreen(0, 255, 0);
const GColor GColor::LtYellow(255, 255, 0);
const GColor GColor::LtBlue(0, 0, 255);
const GColor GColor::LtMagenta(255, 0, 255);
const GColor GColor::LtCyan(0, 255, 255);
const GColor GColor::White(255, 255, 255);
const GColor GColor::None;
const GColor GColor::Transparent;
// The system colours are read once, when the program starts; a colour scheme changed later does
// not show up in these constants.
const GColor GColor::SysScrollbar(GetSysColor(COLOR_SCROLLBAR));
const GColor GColor::SysDesktop(GetSysColor(COLOR_BACKGROUND));
const GColor GColor::SysActiveCaption(GetSysColor(COLOR_ACTIVECAPTION));
const GColor GColor::SysInactiveCaption(GetSysColor(COLOR_INACTIVECAPTION));
const GColor GColor::SysMenu(GetSysColor(COLOR_MENU));
const GColor GColor::SysWindow(GetSysColor(COLOR_WINDOW));
const GColor GColor::SysWindowFrame(GetSysColor(COLOR_WINDOWFRAME));
const GColor GColor::SysMenuText(GetSysColor(COLOR_MENUTEXT));
const GColor GColor::SysWindowText(GetSysColor(COLOR_WINDOWTEXT));
const GColor GColor::SysCaptionText(GetSysColor(COLOR_CAPTIONTEXT));
const GColor GColor::SysActiveBorder(GetSysColor(COLOR_ACTIVEBORDER));
const GColor GColor::SysInactiveBorder(GetSysColor(COLOR_INACTIVEBORDER));
const GColor GColor::SysAppWorkspace(GetSysColor(COLOR_APPWORKSPACE));
const GColor GColor::SysHighlight(GetSysColor(COLOR_HIGHLIGHT));
const GColor GColor::SysHighlightText(GetSysColor(COLOR_HIGHLIGHTTEXT));
const GColor GColor::Sys3dFace(GetSysColor(COLOR_BTNFACE));
const GColor GColor::Sys3dShadow(GetSysColor(COLOR_BTNSHADOW));
const GColor GColor::SysGrayText(GetSysColor(COLOR_GRAYTEXT));
const GColor GColor::SysBtnText(GetSysColor(COLOR_BTNTEXT));
const GColor GColor::SysInactiveCaptionText(GetSysColor(COLOR_INACTIVECAPTIONTEXT));
const GColor GColor::Sys3dHilight(GetSysColor(COLOR_BTNHIGHLIGHT));
const GColor GColor::Sys3dDkShadow(GetSysColor(COLOR_3DDKSHADOW));
const GColor GColor::Sys3dLight(GetSysColor(COLOR_3DLIGHT));
const GColor GColor::SysInfoText(GetSysColor(COLOR_INFOTEXT));
const GColor GColor::SysInfoBk(GetSysColor(COLOR_INFOBK));

// Pens.

GPen::GPen(HPEN pen, bool owned) : m_handle(pen), m_owned(owned) {}

GPen::GPen(const GColor& color, int width, int style) {
  // Plain black and white pens of width 1 exist as stock objects. They belong to the system, so
  // m_owned stays false and no new handle is made. Black with width 2 or a dashed style goes the
  // other way and gets a pen of its own.
  if (width == 1 && style == PS_SOLID && (color == GColor::Black || color == GColor::White)) {
    m_handle = static_cast<HPEN>(GetStockObject(color == GColor::Black ? BLACK_PEN : WHITE_PEN));
    m_owned = false;
  } else {
    m_handle = CreatePen(style, width, color);
    m_owned = true;
  }
}

GPen::GPen(const GColor& color, int width, int penStyle, int styleCount, const DWORD* styles) {
  // lbHatch stays unset, as a BS_SOLID brush ignores it.
  LOGBRUSH brush;
  brush.lbStyle = BS_SOLID;
  brush.lbColor = color;
  // The styles array holds dash and gap lengths and counts only with PS_USERSTYLE; otherwise
  // styleCount must be 0 and styles null.
  m_handle = ExtCreatePen(static_cast<DWORD>(penStyle), static_cast<DWORD>(width), &brush,
                          static_cast<DWORD>(styleCount), styles);
  m_owned = true;
}

GPen::GPen(const LOGPEN* pen) : m_handle(CreatePenIndirect(pen)), m_owned(true) {}

// Builds a second pen from the description of the first rather than sharing the handle, so each
// destructor deletes its own. A copy of a stock pen is therefore an owned pen.
GPen::GPen(const GPen& other) {
  LOGPEN record;
  other.getObject(record);
  m_handle = CreatePenIndirect(&record);
  m_owned = true;
}

GPen& GPen::operator=(const GPen& other) {
  if (this == &other) return *this;
  LOGPEN record;
  // The description is read before the old handle is deleted, and self-assignment has already
  // left, so the source is still intact here.
  other.getObject(record);
  if (m_owned && m_handle) DeleteObject(m_handle);
  m_handle = CreatePenIndirect(&record);
  m_owned = true;
  return *this;
}

// A pen must not be deleted while a device context has it selected, so the pen has to outlive its
// selection or restorePen() must run first.
GPen::~GPen() {
  if (m_owned && m_handle) DeleteObject(m_handle);
}

// True only if the whole record was filled in; after false, out holds nothing usable.
bool GPen::getObject(LOGPEN& out) const {
  return GetObjectA(m_handle, sizeof(LOGPEN), &out) == sizeof(LOGPEN);
}

// Brushes.

const GBrush GBrush::Null(static_cast<long>(NULL_BRUSH));
// The cast to long picks the stock object constructor, not one of those that take a colour or a
// handle.
const GBrush GBrush::Gray(static_cast<long>(GRAY_BRUSH));
const GBrush GBrush::LtGray(static_cast<long>(LTGRAY_BRUSH));
const GBrush GBrush::White(static_cast<long>(WHITE_BRUSH));
const GBrush GBrush::Black(static_cast<long>(BLACK_BRUSH));

// Stock brushes belong to the system, so the destructor leaves them alone.
GBrush::GBrush(long stockId)
    : m_handle(static_cast<HBRUSH>(GetStockObject(static_cast<int>(stockId)))), m_owned(false) {}

// With owned set, this object takes over the handle and deletes it; otherwise the caller keeps
// that duty.
GBrush::GBrush(HBRUSH brush, bool owned) : m_handle(brush), m_owned(owned) {}

GBrush::GBrush(const GColor& color) : m_handle(CreateSolidBrush(color)), m_owned(true) {}

GBrush::GBrush(const GColor& color, int hatch)
    : m_handle(CreateHatchBrush(hatch, color)), m_owned(true) {}

GBrush::GBrush(const LOGBRUSH* brush) : m_handle(CreateBrushIndirect(brush)), m_owned(true) {}

// As with pens, the copy is a new brush that it owns, even if the source was a stock brush.
GBrush::GBrush(const GBrush& other) {
  LOGBRUSH record;
  other.getObject(record);
  m_handle = CreateBrushIndirect(&record);
  m_owned = true;
}

GBrush& GBrush::operator=(const GBrush& other) {
  if (this == &other) return *this;
  LOGBRUSH record;
  // Read first, since the new brush is made after this object's old handle has gone.
  other.getObject(record);
  if (m_owned && m_handle) DeleteObject(m_handle);
  m_handle = CreateBrushIndirect(&record);
  m_owned = true;
  return *this;
}

GBrush::~GBrush() {
  if (m_owned && m_handle) DeleteObject(m_handle);
}

bool GBrush::getObject(LOGBRUSH& out) const {
  return GetObjectA(m_handle, sizeof(LOGBRUSH), &out) == sizeof(LOGBRUSH);
}

// Device contexts.

GDC::GDC(HDC hdc) : m_hdc(hdc) {}
GDC::GDC() = default;
// For derived contexts this is the second restore, after their handle has been released. It does
// nothing then, because the first one cleared the remembered objects.
GDC::~GDC() { restoreObjects(); }

// Forgets the displaced objects without selecting them back, so a later restore has nothing to
// undo.
void GDC::init() {
  m_oldBrush = nullptr;
  m_oldPen = nullptr;
  m_oldFont = nullptr;
  m_oldPalette = nullptr;
}

HPEN GDC::selectObject(const GPen& pen) {
  HPEN old = static_cast<HPEN>(SelectObject(m_hdc, static_cast<HPEN>(pen)));
  // Only the first displaced pen is kept. If the context came with pen A and then gets B and C,
  // m_oldPen stays A, and A is what restorePen() selects. The return value is the pen displaced by
  // this call, here B for the second one.
  if (old && !m_oldPen) m_oldPen = old;
  return old;
}

HBRUSH GDC::selectObject(const GBrush& brush) {
  HBRUSH old = static_cast<HBRUSH>(SelectObject(m_hdc, static_cast<HBRUSH>(brush)));
  if (old && !m_oldBrush) m_oldBrush = old;
  return old;
}

HFONT GDC::selectObject(const HFONT& font) {
  // The font is a bare handle with no owner here; the caller deletes it, and only after it is no
  // longer selected.
  HFONT old = static_cast<HFONT>(SelectObject(m_hdc, font));
  if (old && !m_oldFont) m_oldFont = old;
  return old;
}

HPALETTE GDC::selectObject(const HPALETTE& palette, bool forceBackground) {
  // SelectObject() does not accept palettes, so they have their own call here and in
  // restorePalette().
  HPALETTE old = SelectPalette(m_hdc, palette, forceBackground ? TRUE : FALSE);
  if (old && !m_oldPalette) m_oldPalette = old;
  return old;
}

void GDC::restorePen() {
  if (m_oldPen) SelectObject(m_hdc, m_oldPen);
  // Cleared so that the next selection records its displaced pen afresh and a second restore has
  // no effect.
  m_oldPen = nullptr;
}

void GDC::restoreBrush() {
  if (m_oldBrush) SelectObject(m_hdc, m_oldBrush);
  m_oldBrush = nullptr;
}

void GDC::restoreFont() {
  if (m_oldFont) SelectObject(m_hdc, m_oldFont);
  m_oldFont = nullptr;
}

void GDC::restorePalette() {
  if (m_oldPalette) SelectPalette(m_hdc, m_oldPalette, FALSE);
  m_oldPalette = nullptr;
}

void GDC::restoreObjects() {
  // Without a handle, for example when GetDC() failed, there is nothing to restore.
  if (!m_hdc) return;
  restorePen();
  restoreBrush();
  restoreFont();
  restorePalette();
}

void GDC::drawBitmap(HBITMAP bitmap, int x, int y) {
  // BitBlt() copies between contexts, so the bitmap is first selected into a temporary one in
  // memory.
  HDC memory = CreateCompatibleDC(m_hdc);
  SelectObject(memory, bitmap);
  // Both contexts need the same mapping mode, or the one width and height passed to BitBlt() would
  // mean different sizes in source and target.
  SetMapMode(memory, GetMapMode(m_hdc));
  platform::BITMAP bm;
  GetObjectA(bitmap, sizeof(bm), &bm);
  // The bitmap's size is in pixels but BitBlt() expects logical units, hence the conversion. In
  // MM_TEXT with default settings a 32 by 16 bitmap stays 32 by 16.
  POINT size{bm.bmWidth, bm.bmHeight};
  ::platform::DPtoLP(m_hdc, &size, 1);
  POINT origin{0, 0};
  ::platform::DPtoLP(memory, &origin, 1);
  BitBlt(m_hdc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
  DeleteDC(memory);
}

// The result identifies the saved state and is what restoreDC() expects; 0 means failure.
int GDC::saveDC() { return SaveDC(m_hdc); }
// Brings back the objects selected at the time of saving too, but the remembered m_old handles do
// not change with it.
BOOL GDC::restoreDC(int saved) { return RestoreDC(m_hdc, saved); }
int GDC::getDeviceCaps(int index) const { return GetDeviceCaps(m_hdc, index); }
HGDIOBJ GDC::getCurrentObject(UINT type) const { return GetCurrentObject(m_hdc, type); }
BOOL GDC::getBrushOrg(POINT& out) const { return GetBrushOrgEx(m_hdc, &out); }
// old receives the previous origin and may be null.
BOOL GDC::setBrushOrg(const POINT& org, POINT* old) {
  return SetBrushOrgEx(m_hdc, org.x, org.y, old);
}
int GDC::enumObjects(int type, GOBJENUMPROC proc, LPARAM data) {
  return EnumObjects(m_hdc, type, proc, data);
}
GColor GDC::getNearestColor(const GColor& color) const { return GetNearestColor(m_hdc, color); }
// Takes effect for the palette selected into this context, so call selectObject() with the palette
// first.
UINT GDC::realizePalette() { return RealizePalette(m_hdc); }
BOOL GDC::updateColors() { return UpdateColors(m_hdc); }
UINT GDC::getSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* out) const {
  return GetSystemPaletteEntries(m_hdc, start, count, out);
}
UINT GDC::getSystemPaletteUse() const { return GetSystemPaletteUse(m_hdc); }
UINT GDC::setSystemPaletteUse(UINT use) { return SetSystemPaletteUse(m_hdc, use); }
GColor GDC::getBkColor() const { return GetBkColor(m_hdc); }
// Returns the previous colour, so that a caller can put it back; setTextColor() does the same.
// These settings are not covered by restoreObjects().
GColor GDC::setBkColor(const GColor& color) { return SetBkColor(m_hdc, color); }
int GDC::getBkMode() const { return GetBkMode(m_hdc); }
int GDC::setBkMode(int mode) { return SetBkMode(m_hdc, mode); }
GColor GDC::getTextColor() const { return GetTextColor(m_hdc); }
GColor GDC::setTextColor(const GColor& color) { return SetTextColor(m_hdc, color); }
int GDC::getPolyFillMode() const { return GetPolyFillMode(m_hdc); }
int GDC::setPolyFillMode(int mode) { return SetPolyFillMode(m_hdc, mode); }
int GDC::getROP2() const { return GetROP2(m_hdc); }
int GDC::setROP2(int mode) { return SetROP2(m_hdc, mode); }
int GDC::getStretchBltMode() const { return GetStretchBltMode(m_hdc); }
int GDC::setStretchBltMode(int mode) { return SetStretchBltMode(m_hdc, mode); }
BOOL GDC::DPtoLP(POINT* points, int count) const {
  return ::platform::DPtoLP(m_hdc, points, count);
}
BOOL GDC::LPtoDP(POINT* points, int count) const {
  return ::platform::LPtoDP(m_hdc, points, count);
}
POINT GDC::getCurrentPosition() const {
  POINT p;
  GetCurrentPositionEx(m_hdc, &p);
  return p;
}
BOOL GDC::moveTo(int x, int y) { return MoveToEx(m_hdc, x, y, nullptr); }
BOOL GDC::moveTo(const POINT& p) { return MoveToEx(m_hdc, p.x, p.y, nullptr); }
BOOL GDC::moveTo(const POINT& p, POINT& old) { return MoveToEx(m_hdc, p.x, p.y, &old); }
// Draws from the current position up to, but not including, the end point, then makes that point
// the current position.
BOOL GDC::lineTo(int x, int y) { return LineTo(m_hdc, x, y); }
BOOL GDC::lineTo(const POINT& p) { return LineTo(m_hdc, p.x, p.y); }
BOOL GDC::polyline(const POINT* points, int count) { return Polyline(m_hdc, points, count); }
// Closes the figure from the last point to the first and fills it with the current brush, unlike
// polyline().
BOOL GDC::polygon(const POINT* points, int count) { return Polygon(m_hdc, points, count); }
// The right and bottom edges are excluded: 0, 0, 10, 10 covers pixels 0 to 9 in MM_TEXT.
BOOL GDC::rectangle(int l, int t, int r, int b) { return Rectangle(m_hdc, l, t, r, b); }
BOOL GDC::rectangle(const POINT& a, const POINT& b) { return Rectangle(m_hdc, a.x, a.y, b.x, b.y); }
BOOL GDC::rectangle(const RECT& r) { return Rectangle(m_hdc, r.left, r.top, r.right, r.bottom); }
BOOL GDC::roundRect(int l, int t, int r, int b, int w, int h) {
  return RoundRect(m_hdc, l, t, r, b, w, h);
}
BOOL GDC::roundRect(const POINT& a, const POINT& b, const POINT& c) {
  return RoundRect(m_hdc, a.x, a.y, b.x, b.y, c.x, c.y);
}
BOOL GDC::roundRect(const RECT& r, const POINT& c) {
  return RoundRect(m_hdc, r.left, r.top, r.right, r.bottom, c.x, c.y);
}
// A point outside the clipping region yields CLR_INVALID, not a real colour.
GColor GDC::getPixel(int x, int y) const { return GetPixel(m_hdc, x, y); }
GColor GDC::getPixel(const POINT& p) const { return GetPixel(m_hdc, p.x, p.y); }
GColor GDC::setPixel(int x, int y, const GColor& c) { return SetPixel(m_hdc, x, y, c); }
GColor GDC::setPixel(const POINT& p, const GColor& c) { return SetPixel(m_hdc, p.x, p.y, c); }
BOOL GDC::drawIcon(int x, int y, HICON icon) { return DrawIcon(m_hdc, x, y, icon); }
BOOL GDC::drawIcon(const POINT& p, HICON icon) { return DrawIcon(m_hdc, p.x, p.y, icon); }
// Windows lets DrawIcon() draw cursors as well, so no separate call is needed.
BOOL GDC::drawCursor(int x, int y, HICON cursor) { return DrawIcon(m_hdc, x, y, cursor); }
BOOL GDC::drawCursor(const POINT& p, HICON cursor) { return DrawIcon(m_hdc, p.x, p.y, cursor); }
// Draws a border one logical unit wide using the brush, not the current pen.
int GDC::frameRect(int l, int t, int r, int b, const GBrush& brush) {
  const RECT rc{l, t, r, b};
  return FrameRect(m_hdc, &rc, brush);
}
int GDC::frameRect(const RECT& rc, const GBrush& brush) { return FrameRect(m_hdc, &rc, brush); }
int GDC::fillRect(int l, int t, int r, int b, const GBrush& brush) {
  const RECT rc{l, t, r, b};
  return FillRect(m_hdc, &rc, brush);
}
int GDC::fillRect(const RECT& rc, const GBrush& brush) { return FillRect(m_hdc, &rc, brush); }
int GDC::invertRect(int l, int t, int r, int b) {
  const RECT rc{l, t, r, b};
  return invertRect(rc);
}
int GDC::invertRect(const RECT& rc) {
  // Inverting the same rectangle twice brings back the original pixels.
  InvertRect(m_hdc, &rc);
  // A constant, not a success flag; the result of the GDI call is dropped.
  return 1;
}
int GDC::drawFocusRect(int l, int t, int r, int b) {
  const RECT rc{l, t, r, b};
  return drawFocusRect(rc);
}
int GDC::drawFocusRect(const RECT& rc) {
  // Drawn by XOR, so a second call with the same rectangle removes it.
  DrawFocusRect(m_hdc, &rc);
  return 1;
}
int GDC::drawText(const char* text, int length, RECT& rect, UINT format) {
  // Only the low 16 format bits pass: DT_END_ELLIPSIS (0x8000) works, DT_WORD_ELLIPSIS (0x40000)
  // is dropped. With DT_CALCRECT the text is not drawn and rect is changed to its size.
  return DrawTextA(m_hdc, text, length, &rect, format & 0xFFFF);
}
BOOL GDC::grayString(const GBrush& brush, GRAYSTRINGPROC output, LPARAM data, int length,
                     RECT& rect) {
  // A length of 0 makes Windows measure data as a string itself, so a negative length is mapped to
  // that.
  return GrayStringA(m_hdc, brush, output, data, length < 0 ? 0 : length, rect.left, rect.top,
                     rect.right - rect.left, rect.bottom - rect.top);
}

namespace {

// A negative length means text is zero-terminated and gets measured; null then counts as empty.
// Other lengths pass unchanged.
int textLength(const char* text, int length) {
  return length < 0 ? (text ? static_cast<int>(std::strlen(text)) : 0) : length;
}

}  // namespace

BOOL GDC::textOut(int x, int y, const char* text, int length) {
  return TextOutA(m_hdc, x, y, text, textLength(text, length));
}
BOOL GDC::textOut(const POINT& p, const char* text, int length) {
  return textOut(p.x, p.y, text, length);
}
BOOL GDC::extTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int length,
                     const int* dx) {
  // dx gives the distance between neighbouring characters; null uses the font's own widths.
  return ExtTextOutA(m_hdc, x, y, options & 0xFFFF, rect, text,
                     static_cast<UINT>(textLength(text, length)), dx);
}
BOOL GDC::extTextOut(const POINT& p, UINT options, const RECT* rect, const char* text, int length,
                     const int* dx) {
  return extTextOut(p.x, p.y, options, rect, text, length, dx);
}

GWindowDC::GWindowDC() = default;
GWindowDC::GWindowDC(HWND hwnd) : GDC(GetWindowDC(hwnd)), m_hwnd(hwnd) {}
GWindowDC::~GWindowDC() {
  // Must come before ReleaseDC(), while the handle is still valid for selecting the old objects.
  restoreObjects();
  if (m_hdc) ReleaseDC(m_hwnd, m_hdc);
}

// A null window makes GetWindowDC() return the context of the whole screen.
GScreenDC::GScreenDC() : GWindowDC(nullptr) {}

GDesktopDC::GDesktopDC() : GWindowDC(GetDesktopWindow()) {}

GClientDC::GClientDC(HWND hwnd) {
  m_hwnd = hwnd;
  // GetDC() covers only the client area, while GetWindowDC() includes the frame and caption.
  m_hdc = GetDC(hwnd);
}

// Meant for handling WM_PAINT: BeginPaint() validates the update region, and m_ps must be kept
// unchanged for EndPaint().
GPaintDC::GPaintDC(HWND hwnd) : m_hwnd(hwnd) { m_hdc = BeginPaint(hwnd, &m_ps); }

GPaintDC::~GPaintDC() {
  // EndPaint() gives up the handle, so the old objects go back first.
  restoreObjects();
  if (m_hdc) EndPaint(m_hwnd, &m_ps);
}
