#pragma once
// Headless GDI. Objects are records counted while they live (so tests see
// leaks); stock objects are never deleted. Device contexts of windows, of the
// screen, of paint cycles and memory contexts each keep a lock and a log of
// the drawing calls made on them. A window may be given a 32-bit raster
// (enableRaster) and a memory context draws into its selected bitmap; there
// SetPixel, LineTo (without its end point), rectangles and fills are drawn
// with R2_COPYPEN or R2_XORPEN, pixel by pixel as GDI does. Pens draw one
// pixel wide, hatched brushes fill solid, round rectangles have square
// corners, polygons are outlined only and text is logged, not drawn.

#include <platform/Types.h>
#include <platform/platform_export.h>

#include <string>
#include <vector>

namespace platform {

// Stock objects.
enum : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  SYSTEM_FONT = 13,
  DEFAULT_PALETTE = 15,
  DEFAULT_GUI_FONT = 17,
};

// System colour indices.
enum : int {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
};

enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5, PS_GEOMETRIC = 0x00010000 };
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_CROSS = 4 };
enum : int { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_COPYPEN = 13, R2_WHITE = 16 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { BLACKONWHITE = 1, COLORONCOLOR = 3 };
enum : int { MM_TEXT = 1 };
enum : DWORD { SRCCOPY = 0x00CC0020 };
enum : UINT { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7 };
enum : int { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum : UINT { DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_SINGLELINE = 0x20 };
enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};
struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  ULONG_PTR lbHatch = 0;
};
struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};
struct LOGFONTA {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
};
struct PALETTEENTRY {
  BYTE peRed = 0;
  BYTE peGreen = 0;
  BYTE peBlue = 0;
  BYTE peFlags = 0;
};
struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
};
struct RGBTRIPLE {
  BYTE rgbtBlue = 0;
  BYTE rgbtGreen = 0;
  BYTE rgbtRed = 0;
};
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};

using GOBJENUMPROC = int (*)(void* object, LPARAM data);
using GRAYSTRINGPROC = BOOL (*)(HDC, LPARAM, int);

// Colours and stock objects (both usable before main).
PLATFORM_EXPORT COLORREF GetSysColor(int index);
PLATFORM_EXPORT HBRUSH GetSysColorBrush(int index);
PLATFORM_EXPORT HGDIOBJ GetStockObject(int index);

// Objects.
PLATFORM_EXPORT HPEN CreatePen(int style, int width, COLORREF color);
PLATFORM_EXPORT HPEN CreatePenIndirect(const LOGPEN* pen);
PLATFORM_EXPORT HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD count,
                                  const DWORD* styles);
PLATFORM_EXPORT HBRUSH CreateSolidBrush(COLORREF color);
PLATFORM_EXPORT HBRUSH CreateHatchBrush(int hatch, COLORREF color);
PLATFORM_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
PLATFORM_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* font);
PLATFORM_EXPORT HPALETTE CreateHalftonePalette(HDC hdc);
PLATFORM_EXPORT HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// A stock object is left alone (answers TRUE); a selected object is refused.
PLATFORM_EXPORT BOOL DeleteObject(HGDIOBJ object);
// Copies the object's record (LOGPEN, LOGBRUSH, BITMAP); answers the bytes written.
PLATFORM_EXPORT int GetObjectA(HGDIOBJ object, int size, void* out);
PLATFORM_EXPORT DWORD GetObjectType(HGDIOBJ object);
// Live objects that are not stock objects, and device contexts not released.
PLATFORM_EXPORT int gdiObjectCount();
PLATFORM_EXPORT int dcCount();

// Device contexts.
PLATFORM_EXPORT HDC GetDC(HWND hwnd);
PLATFORM_EXPORT HDC GetWindowDC(HWND hwnd);
PLATFORM_EXPORT int ReleaseDC(HWND hwnd, HDC hdc);
PLATFORM_EXPORT HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
PLATFORM_EXPORT BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
PLATFORM_EXPORT HDC CreateCompatibleDC(HDC hdc);
PLATFORM_EXPORT BOOL DeleteDC(HDC hdc);
// Every call made on the context since it was obtained, one text each
// ("LineTo 10,5"); empty for a bad handle.
PLATFORM_EXPORT std::vector<std::string> dcLog(HDC hdc);
// The drawing calls of every context of the window (kept after release).
PLATFORM_EXPORT std::vector<std::string> windowDrawLog(HWND hwnd);
PLATFORM_EXPORT void clearWindowDrawLog(HWND hwnd);
// Gives the window a raster of its client size, white; its contexts draw there.
PLATFORM_EXPORT void enableRaster(HWND hwnd);
// A pixel of the window's raster (CLR_INVALID without raster or outside).
PLATFORM_EXPORT COLORREF rasterPixel(HWND hwnd, int x, int y);

PLATFORM_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
PLATFORM_EXPORT HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
PLATFORM_EXPORT UINT RealizePalette(HDC hdc);
PLATFORM_EXPORT BOOL UpdateColors(HDC hdc);
PLATFORM_EXPORT UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* out);
PLATFORM_EXPORT UINT GetSystemPaletteUse(HDC hdc);
PLATFORM_EXPORT UINT SetSystemPaletteUse(HDC hdc, UINT use);
PLATFORM_EXPORT HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
PLATFORM_EXPORT int SaveDC(HDC hdc);
PLATFORM_EXPORT BOOL RestoreDC(HDC hdc, int saved);
PLATFORM_EXPORT int GetDeviceCaps(HDC hdc, int index);
PLATFORM_EXPORT BOOL GetBrushOrgEx(HDC hdc, POINT* out);
PLATFORM_EXPORT BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);
PLATFORM_EXPORT int EnumObjects(HDC hdc, int type, GOBJENUMPROC proc, LPARAM data);
PLATFORM_EXPORT COLORREF GetNearestColor(HDC hdc, COLORREF color);
PLATFORM_EXPORT COLORREF GetBkColor(HDC hdc);
PLATFORM_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF color);
PLATFORM_EXPORT int GetBkMode(HDC hdc);
PLATFORM_EXPORT int SetBkMode(HDC hdc, int mode);
PLATFORM_EXPORT COLORREF GetTextColor(HDC hdc);
PLATFORM_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF color);
PLATFORM_EXPORT int GetPolyFillMode(HDC hdc);
PLATFORM_EXPORT int SetPolyFillMode(HDC hdc, int mode);
PLATFORM_EXPORT int GetROP2(HDC hdc);
PLATFORM_EXPORT int SetROP2(HDC hdc, int mode);
PLATFORM_EXPORT int GetStretchBltMode(HDC hdc);
PLATFORM_EXPORT int SetStretchBltMode(HDC hdc, int mode);
PLATFORM_EXPORT int GetMapMode(HDC hdc);
PLATFORM_EXPORT int SetMapMode(HDC hdc, int mode);
PLATFORM_EXPORT BOOL DPtoLP(HDC hdc, POINT* points, int count);
PLATFORM_EXPORT BOOL LPtoDP(HDC hdc, POINT* points, int count);
PLATFORM_EXPORT BOOL GetCurrentPositionEx(HDC hdc, POINT* out);
PLATFORM_EXPORT BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
PLATFORM_EXPORT BOOL LineTo(HDC hdc, int x, int y);
PLATFORM_EXPORT BOOL Polyline(HDC hdc, const POINT* points, int count);
PLATFORM_EXPORT BOOL Polygon(HDC hdc, const POINT* points, int count);
PLATFORM_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_EXPORT BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width,
                               int height);
PLATFORM_EXPORT COLORREF GetPixel(HDC hdc, int x, int y);
PLATFORM_EXPORT COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
PLATFORM_EXPORT BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
PLATFORM_EXPORT int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
PLATFORM_EXPORT int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
PLATFORM_EXPORT BOOL InvertRect(HDC hdc, const RECT* rect);
PLATFORM_EXPORT BOOL DrawFocusRect(HDC hdc, const RECT* rect);
PLATFORM_EXPORT int DrawTextA(HDC hdc, const char* text, int length, RECT* rect, UINT format);
PLATFORM_EXPORT BOOL GrayStringA(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data,
                                 int length, int x, int y, int width, int height);
PLATFORM_EXPORT BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length);
PLATFORM_EXPORT BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect,
                                 const char* text, UINT length, const int* dx);
PLATFORM_EXPORT BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx,
                            int sy, DWORD rop);

}  // namespace platform
