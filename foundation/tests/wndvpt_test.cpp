// Tests of the viewport: ratio, resizing, conversions, zoom and memento.

#include <gtest/gtest.h>
#include <vlaxcore/CWndVpt.h>

#include <memory>

namespace {

// Checks the arithmetic of CWndVpt by giving it a world window and a pixel size, then comparing
// the scales and window that result. A scale is pixels per world unit, counted over size minus
// one: 100 units across 101 pixels give 1. viewOf sets the window before the size, so each view
// starts with both known, and windowOf reads the outcome back.
RECT_2D windowOf(const CWndVpt& v) { return v.getWindow(); }

// A view of size w by h showing the given window.
CWndVpt viewOf(double x1, double y1, double x2, double y2, long w, long h, double ratio = 1.0) {
  CWndVpt v(ratio);
  v.set(x1, y1, x2, y2);
  v.resize(w, h);
  return v;
}

// Height allows only 50 / 100 = 0.5, width 100 / 100 = 1. The smaller scale serves both axes, so x
// grows to 100 / 0.5 = 200 units from its lower edge.
TEST(WndVpt, SetKeepsRatioByGrowingOneAxis) {
  CWndVpt v = viewOf(0, 0, 100, 100, 101, 51);
  double sx, sy;
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 0.5);
  EXPECT_EQ(sy, 0.5);
  EXPECT_EQ(windowOf(v), RECT_2D(0, 0, 200, 100));
  EXPECT_TRUE(v.isIsotropic());
  std::unique_ptr<CWndVptMemento> m(v.createMemento());
  v.set(50, 0, 150, 100);
  EXPECT_EQ(windowOf(v), RECT_2D(50, 0, 250, 100));

  // Anisotropic: x scale twice the y scale.
  CWndVpt a = viewOf(0, 0, 100, 100, 101, 101, 2.0);
  a.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 0.5);
  EXPECT_EQ(windowOf(a), RECT_2D(0, 0, 100, 200));
  EXPECT_FALSE(a.isIsotropic());
}

TEST(WndVpt, DegenerateExtentIsWidened) {
  CWndVpt v;
  v.set(5, 5, 5, 7);
  EXPECT_EQ(windowOf(v), RECT_2D(4.5, 5, 5.5, 7));
  double sx, sy;
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 0);
  long w, h;
  v.get(w, h);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);
}

// From the first size on, the window follows the pixels: at scale 1, 201 by 51 pixels show 200 by
// 50 units. Repeating a size returns false.
TEST(WndVpt, ResizeKeepsScalesOnceKnown) {
  CWndVpt v;
  v.set(0, 0, 100, 100);
  EXPECT_TRUE(v.resize(101, 101));
  EXPECT_FALSE(v.resize(101, 101));
  double sx, sy;
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_TRUE(v.resize(201, 51));
  EXPECT_EQ(windowOf(v), RECT_2D(0, 0, 200, 50));
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
}

TEST(WndVpt, OnePixelViewRecoversOnResize) {
  CWndVpt v = viewOf(0, 0, 100, 100, 101, 101);
  EXPECT_TRUE(v.resize(1, 101));
  double sx, sy;
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_TRUE(v.resize(101, 101));
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  // The one-pixel width left a zero-width window, widened by 0.5 each side.
  EXPECT_EQ(windowOf(v), RECT_2D(-0.5, 0, 99.5, 100));
}

TEST(WndVpt, WorldAndPixelConversions) {
  CWndVpt v = viewOf(0, 0, 100, 100, 101, 101);
  EXPECT_EQ(v.getViewX(0), 0);
  EXPECT_EQ(v.getViewY(100), 0);
  EXPECT_EQ(v.getViewY(0), 100);
  // Both halves go to the larger world coordinate: 2.5 gives column 3, and 97.5 counts as 98,
  // hence row 100 - 98 = 2.
  EXPECT_EQ(v.getViewXInt(2.5), 3);
  EXPECT_EQ(v.getViewYInt(97.5), 2);
  EXPECT_EQ(v.getWorldX(30), 30);
  EXPECT_EQ(v.getWorldY(30), 70);
  v.zoom(2);
  EXPECT_EQ(v.getViewXDistance(3), 6);
  EXPECT_EQ(v.getViewYDistance(3), 6);
  EXPECT_EQ(v.getWorldXDistance(6), 3);
  EXPECT_EQ(v.getWorldYDistance(6), 3);
}

TEST(WndVpt, ZoomAndPanAboutTheCentre) {
  CWndVpt v = viewOf(0, 0, 100, 100, 101, 101);
  v.zoom(2);
  EXPECT_EQ(windowOf(v), RECT_2D(25, 25, 75, 75));
  // The offset is in world units: at scale 2 the window still moves by 10, not 5.
  v.pan(10, 0);
  EXPECT_EQ(windowOf(v), RECT_2D(35, 25, 85, 75));
  v.zoom(0.5);
  EXPECT_EQ(windowOf(v), RECT_2D(10, 0, 110, 100));
}

TEST(WndVpt, ScaleFactorAdaptsOneScale) {
  CWndVpt v = viewOf(0, 0, 100, 100, 101, 101);
  v.setScaleFactor(0.5);
  double sx, sy;
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 0.5);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(windowOf(v), RECT_2D(0, 0, 200, 100));
  // The ratio is x scale over y scale. Reaching 2 from 0.5 and 1 lowers y to 0.25 instead of
  // raising x, so the window only grows.
  v.setScaleFactor(2);
  v.getScaleFactor(sx, sy);
  EXPECT_EQ(sx, 0.5);
  EXPECT_EQ(sy, 0.25);
  EXPECT_EQ(windowOf(v), RECT_2D(0, 0, 200, 400));
  EXPECT_EQ(v.getRatioFactor(), 2);
}

TEST(WndVpt, MementoRestoresTheView) {
  CWndVpt v = viewOf(0, 0, 100, 100, 101, 101);
  std::unique_ptr<CWndVptMemento> m(v.createMemento());
  EXPECT_TRUE(*m == v);
  v.zoom(4);
  v.pan(3, 7);
  EXPECT_TRUE(*m != v);
  v.setMemento(*m);
  EXPECT_TRUE(*m == v);
  EXPECT_EQ(windowOf(v), RECT_2D(0, 0, 100, 100));
  v.pan(10, 0);
  EXPECT_FALSE(*m == v);

  // A copied memento also restores another view, here one that starts out panned by 10.
  CWndVptMemento copy(*m);
  CWndVpt other = v;
  other.setMemento(copy);
  EXPECT_TRUE(copy == other);
}

}  // namespace
