// Tests of the GDI layer: lines, rectangles, object counts, context logs.

#include <gtest/gtest.h>
#include <platform/Gdi.h>
#include <platform/Resource.h>
#include <platform/Window.h>

using namespace platform;

namespace {

// Draws on small bitmaps and on a window, then reads back pixels, logs and object counts. Canvas
// supplies a white memory context, and its row() turns a line of pixels into text, so that a
// drawing can be compared with a string. The window test reads its results after the context has
// been released, as the pixels and the log stay with the window. Counts are compared with a value
// taken at the start of the test, because other objects may exist already.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory context on a white bitmap of w x h, deleted with the object.
struct Canvas {
  // Declared before bitmap because members are initialised in this order and the bitmap is created
  // from dc.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ oldBitmap;
  Canvas(int w, int h) : bitmap(CreateCompatibleBitmap(dc, w, h)) {
    oldBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    // The bitmap has to be out of the context before it is deleted, since a selected object cannot
    // be deleted.
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  std::string row(int y, int w) {
    std::string s;
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // Black is 0, and '?' marks a colour that the tests do not expect.
      s += c == kWhite ? '.' : c == 0 ? '#' : c == kRed ? 'r' : '?';
    }
    return s;
  }
};

TEST(Gdi, LineToLeavesOutItsEndPointAndXorUndoes) {
  Canvas c(6, 3);
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, 4, 1);
  // The line from 0 to 4 covers pixels 0 to 3.
  EXPECT_EQ(c.row(1, 6), "####..");
  SetROP2(c.dc, R2_XORPEN);
  HPEN white = static_cast<HPEN>(GetStockObject(WHITE_PEN));
  HGDIOBJ old = SelectObject(c.dc, white);
  MoveToEx(c.dc, 2, 1, nullptr);
  LineTo(c.dc, 6, 1);  // white XOR black is white, white XOR white is black
  // Pixels 2 and 3 were black and turn white, 4 and 5 were white and turn black; drawing the same
  // line again restores them.
  EXPECT_EQ(c.row(1, 6), "##..##");
  MoveToEx(c.dc, 2, 1, nullptr);
  LineTo(c.dc, 6, 1);
  EXPECT_EQ(c.row(1, 6), "####..");
  SelectObject(c.dc, old);
  POINT at;
  GetCurrentPositionEx(c.dc, &at);
  // The position moves to the end point itself, although that pixel is not drawn.
  EXPECT_EQ(at.x, 6);
}

TEST(Gdi, RectangleFramesWithThePenAndFillsWithTheBrush) {
  Canvas c(6, 5);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(c.dc, red);
  Rectangle(c.dc, 0, 0, 5, 4);
  // Right and bottom are exclusive: 0,0,5,4 covers columns 0 to 4 and rows 0 to 3, so column 5 and
  // row 4 stay white.
  EXPECT_EQ(c.row(0, 6), "#####.");
  EXPECT_EQ(c.row(1, 6), "#rrr#.");
  EXPECT_EQ(c.row(3, 6), "#####.");
  EXPECT_EQ(c.row(4, 6), "......");
  EXPECT_FALSE(DeleteObject(red));  // still selected
  SelectObject(c.dc, old);
  EXPECT_TRUE(DeleteObject(red));
}

TEST(Gdi, ObjectsAreCountedAndStockObjectsStay) {
  const int before = gdiObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 2, kRed);
  EXPECT_EQ(gdiObjectCount(), before + 1);
  LOGPEN record;
  EXPECT_EQ(GetObjectA(pen, sizeof record, &record), static_cast<int>(sizeof(LOGPEN)));
  EXPECT_EQ(record.lopnWidth.x, 2);
  EXPECT_EQ(record.lopnColor, kRed);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(gdiObjectCount(), before);
  HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success but has no effect, as the type query after it shows.
  EXPECT_TRUE(DeleteObject(stock));
  EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
}

TEST(Gdi, WindowContextsLogTheirCallsAndAreReleased) {
  HINSTANCE h = registerModule("gdi_test");
  HWND w = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 20, 10, nullptr, nullptr, h, nullptr);
  // Gives the window a pixel store, which rasterPixel reads after the context is gone.
  enableRaster(w);
  const int dcs = dcCount();
  HDC dc = GetDC(w);
  TextOutA(dc, 1, 2, "Quota", 5);
  SetPixel(dc, 3, 4, kRed);
  // Red is the low byte of a COLORREF, so RGB(255, 0, 0) is logged as 255.
  EXPECT_EQ(dcLog(dc), (std::vector<std::string>{"TextOut 1,2 \"Quota\"", "SetPixel 3,4,255"}));
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  EXPECT_EQ(dcCount(), dcs);
  EXPECT_EQ(rasterPixel(w, 3, 4), kRed);
  EXPECT_EQ(windowDrawLog(w).size(), 2u);
  DestroyWindow(w);
}

}  // namespace
