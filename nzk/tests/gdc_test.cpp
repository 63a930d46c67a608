// Tests of colours, pens, brushes and device contexts.

#include <gtest/gtest.h>
#include <nzk/GDC.h>
#include <platform/Resource.h>

using namespace platform;

namespace {

// These tests check how colours pack into a number, which pens and brushes own their GDI object,
// and how device contexts put back or release what they took. Ownership is measured by counts: a
// test notes the number of GDI objects or contexts, works in an inner block, and expects the same
// number once the wrappers have been destroyed. So all wrappers that count must live inside that
// block.
TEST(GColor, PacksChannelsAndFlags) {
  EXPECT_EQ(static_cast<unsigned long>(GColor(1, 2, 3)), 0x00030201ul);
  EXPECT_EQ(static_cast<unsigned long>(GColor(1, 2, 3, 2)), 0x02030201ul);
  EXPECT_EQ(GColor(RGBQUAD{3, 2, 1, 9}), GColor(1, 2, 3));
  EXPECT_EQ(GColor::LtCyan, RGB(0, 255, 255));
  EXPECT_EQ(GColor::None, GColor::Black);
  EXPECT_EQ(GColor::Transparent, 0u);
  EXPECT_EQ(GColor::SysWindow, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GColor::SysInfoBk, GetSysColor(COLOR_INFOBK));
  EXPECT_NE(GColor(1, 2, 3), GColor(1, 2, 3, 1));
}

TEST(GPen, BlackOrWhiteSolidThinPensAreStockOthersAreOwned) {
  const int before = gdiObjectCount();
  {
    // A black or white solid pen of width 1 borrows the stock pen and adds nothing to the object
    // count.
    GPen black(GColor::Black);
    GPen white(GColor::White, 1, PS_SOLID);
    EXPECT_FALSE(black.isOwned());
    EXPECT_EQ(static_cast<HPEN>(black), GetStockObject(BLACK_PEN));
    EXPECT_EQ(static_cast<HPEN>(white), GetStockObject(WHITE_PEN));
    EXPECT_EQ(gdiObjectCount(), before);
    GPen red(GColor::LtRed);
    EXPECT_TRUE(red.isOwned());
    EXPECT_EQ(gdiObjectCount(), before + 1);
    GPen copy(black);  // a copy owns a pen of its own, even of a stock pen
    EXPECT_TRUE(copy.isOwned());
    EXPECT_NE(static_cast<HPEN>(copy), static_cast<HPEN>(black));
    // Assignment replaces the black pen with a new red one. The total stays at two owned pens, red
    // and copy, so the former pen was deleted.
    copy = red;
    LOGPEN record;
    ASSERT_TRUE(copy.getObject(record));
    EXPECT_EQ(record.lopnColor, GColor::LtRed);
    EXPECT_NE(static_cast<HPEN>(copy), static_cast<HPEN>(red));
    EXPECT_EQ(gdiObjectCount(), before + 2);
  }
  EXPECT_EQ(gdiObjectCount(), before);  // every owned pen deleted
}

TEST(GBrush, StockBrushesAreBorrowedAndCopiesOwnTheirs) {
  EXPECT_EQ(static_cast<HBRUSH>(GBrush::White), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(static_cast<HBRUSH>(GBrush::Null), GetStockObject(NULL_BRUSH));
  EXPECT_FALSE(GBrush::Gray.isOwned());
  const int before = gdiObjectCount();
  {
    GBrush hatch(GColor::LtBlue, HS_CROSS);
    GBrush copy(hatch);
    LOGBRUSH record;
    ASSERT_TRUE(copy.getObject(record));
    // The copy is built from the pattern too, not just from the colour.
    EXPECT_EQ(record.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(record.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
    GBrush assigned(GColor::LtRed);
    assigned = GBrush::Black;
    EXPECT_TRUE(assigned.isOwned());
    // The three are hatch, copy and assigned; the last owns a brush although its source is a stock
    // one.
    EXPECT_EQ(gdiObjectCount(), before + 3);
  }
  EXPECT_EQ(gdiObjectCount(), before);
}

TEST(GDC, RestoresTheFirstObjectEachKindDisplaced) {
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ originalBrush = GetCurrentObject(hdc, OBJ_BRUSH);
  HGDIOBJ originalPen = GetCurrentObject(hdc, OBJ_PEN);
  // Declared outside the block so that they outlive the context: GDI does not delete a pen or
  // brush properly while it is selected.
  GBrush red(GColor::LtRed), blue(GColor::LtBlue);
  GPen thick(GColor::LtGreen, 3);
  {
    GDC dc(hdc);
    dc.selectObject(red);
    dc.selectObject(blue);
    // Brings back the brush that red displaced, not red itself, which blue displaced later.
    dc.restoreBrush();
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), originalBrush);
    // The restore above ended the first record. This selection starts a new one, which the
    // destructor uses to put the original brush back.
    dc.selectObject(blue);  // remembers afresh
    dc.selectObject(thick);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), static_cast<HBRUSH>(blue));
  }
  EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), originalBrush);
  EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), originalPen);
  // The wrapper has only borrowed the handle, so the test deletes it.
  DeleteDC(hdc);
  GDC none(nullptr);  // restores nothing when it goes
  none.restoreObjects();
}

TEST(GDC, WindowContextsAreGivenBackAndTextLengthDefaults) {
  HINSTANCE h = registerModule("gdc_test");
  HWND w = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 20, 10, nullptr, nullptr, h, nullptr);
  const int dcs = dcCount();
  {
    GClientDC dc(w);
    dc.textOut(0, 0, "Sezione 12");
    // A length of -1 means the whole string, here two characters. Of the options 0x10004 just the
    // low word, 4, arrives.
    dc.extTextOut(0, 0, 0x10004, nullptr, "Km", -1);
    EXPECT_EQ(dcLog(dc),
              (std::vector<std::string>{"TextOut 0,0 \"Sezione 12\"", "ExtTextOut 0,0,4 \"Km\""}));
    EXPECT_EQ(dcCount(), dcs + 1);
  }
  {
    GPaintDC paint(w);
    GWindowDC window(w);
    GScreenDC screen;
    GDesktopDC desktop;
    EXPECT_NE(static_cast<HDC>(desktop), nullptr);
  }
  EXPECT_EQ(dcCount(), dcs);
  DestroyWindow(w);
}

TEST(GDC, DrawBitmapCopiesItsPixels) {
  HDC target = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateCompatibleBitmap(target, 4, 4);
  HGDIOBJ old = SelectObject(target, canvas);
  HDC source = CreateCompatibleDC(nullptr);
  HBITMAP dot = CreateCompatibleBitmap(source, 2, 1);
  HGDIOBJ oldDot = SelectObject(source, dot);
  SetPixel(source, 1, 0, RGB(1, 2, 3));
  // A bitmap can be selected into one memory context at a time, so it is released here before it
  // is drawn.
  SelectObject(source, oldDot);
  DeleteDC(source);
  GDC dc(target);
  // Pixel (1, 0) of the 2 by 1 bitmap lands at (2 + 1, 3 + 0).
  dc.drawBitmap(dot, 2, 3);
  EXPECT_EQ(dc.getPixel(3, 3), GColor(1, 2, 3));
  EXPECT_EQ(dc.getPixel(2, 3), GColor::Black);
  SelectObject(target, old);
  DeleteDC(target);
  DeleteObject(canvas);
  DeleteObject(dot);
}

}  // namespace
