// The viewport between world and pixels: ratio, conversions, zoom, memento.

#include <vlaxcore/CWndVpt.h>
#include <vlaxcore/Numeric.h>

#include <cmath>

#include "RectCorners.h"

// Maps a world window onto a pixel area with one scale per axis, in pixels per world unit. Fitting
// derives the scales and the centre from a window; zooming and restoring a memento go the other
// way and rebuild the window from centre and scales. World y grows upwards and rows grow
// downwards, so rows are measured from the top edge. Conversions to world units divide by the
// scales and need them to be non-zero.
CWndVpt::CWndVpt(double ratio) : ratio(ratio) {}

void CWndVpt::get(double& minX, double& minY, double& maxX, double& maxY) const {
  window.get(minX, minY, maxX, maxY);
}

void CWndVpt::get(long& w, long& h) const {
  w = width;
  h = height;
}

void CWndVpt::getScaleFactor(double& x, double& y) const {
  x = sx;
  y = sy;
}

void CWndVpt::set(double x1, double y1, double x2, double y2) {
  // 1. Widen a degenerate extent.
  double w = std::fabs(x2 - x1);
  double h = std::fabs(y2 - y1);
  // A zero extent would be a zero divisor for the scale below; 5 to 5 becomes 4.5 to 5.5.
  if (w == 0.0) {
    w = 1;
    x1 -= 0.5;
    x2 += 0.5;
  }
  if (h == 0.0) {
    h = 1;
    y1 -= 0.5;
    y2 += 0.5;
  }
  // 2. Store the window; 3. no scales before the pixel size is known.
  window.set(x1, y1, x2, y2);
  if (width < 2 || height < 2) {
    sx = 0.0;
    sy = 0.0;
    return;
  }
  // 4.-5. The scales that fit, then the ratio by growing one axis.
  sx = (width - 1) / w;
  sy = (height - 1) / h;
  // The axis chosen is the one whose scale gets smaller, so the window grows and the requested
  // extent stays visible. With sx 10, sy 5 and ratio 1, sx drops to 5 and the x extent doubles.
  applyRatio(ratio, sy * ratio <= sx);
  // 6. The centre is the middle of the window.
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  centre.set((minX + maxX) * 0.5, (minY + maxY) * 0.5);
}

void CWndVpt::set(const RECT_2D& rect) {
  double minX, minY, maxX, maxY;
  rect.get(minX, minY, maxX, maxY);
  set(minX, minY, maxX, maxY);
}

// Keeps the scales and the lower left corner: the new right and top edges are computed from the
// old window and scales before set stores anything. Returns false when the size is unchanged.
bool CWndVpt::resize(long w, long h) {
  long oldWidth = width;
  long oldHeight = height;
  width = w;
  height = h;
  if (w == oldWidth && h == oldHeight) return false;
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  if (oldWidth < 2 || oldHeight < 2) {
    // No scales yet: fit the current window.
    set(minX, minY, maxX, maxY);
  } else {
    set(minX, minY, getWorldX(w - 1), getWorldY(oldHeight - h));
  }
  return true;
}

void CWndVpt::setScaleFactor(double q) {
  // A smaller q lowers sx and widens x, a larger one lowers sy and extends y. The comparison needs
  // the old ratio, so the new one is stored last.
  if (sx != 0.0 && sy != 0.0) applyRatio(q, q <= ratio);
  ratio = q;
}

void CWndVpt::applyRatio(double q, bool alongX) {
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  if (alongX) {
    sx = sy * q;
    maxX = (width - 1) / sx + minX;
  } else {
    sy = sx / q;
    maxY = (height - 1) / sy + minY;
  }
  RectCorners::set(window, minX, minY, maxX, maxY);
}

void CWndVpt::zoom(double factor) {
  sx *= factor;
  sy *= factor;
  CalcExtUsingCenterAndScale();
}

void CWndVpt::pan(double dx, double dy) {
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  RectCorners::set(window, minX + dx, minY + dy, maxX + dx, maxY + dy);
  // The centre moves along because zoom rebuilds the window from it.
  centre.set(centre.getX() + dx, centre.getY() + dy);
}

double CWndVpt::getViewX(double x) const {
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  return (x - minX) * sx;
}

double CWndVpt::getViewY(double y) const {
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  return (maxY - y) * sy;
}

int CWndVpt::getViewXInt(double x) const { return iround(getViewX(x)); }

// Halves go down here but up for columns, so with positive scales a tie goes to the larger world
// coordinate on both axes.
int CWndVpt::getViewYInt(double y) const { return iround_down(getViewY(y)); }

double CWndVpt::getViewXDistance(double length) const { return length * sx; }

double CWndVpt::getViewYDistance(double length) const { return length * sy; }

double CWndVpt::getWorldX(double column) const {
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  return column / sx + minX;
}

double CWndVpt::getWorldY(double row) const {
  double minX, minY, maxX, maxY;
  window.get(minX, minY, maxX, maxY);
  return maxY - row / sy;
}

double CWndVpt::getWorldXDistance(double length) const { return length / sx; }

double CWndVpt::getWorldYDistance(double length) const { return length / sy; }

// The caller owns the returned object and must delete it.
CWndVptMemento* CWndVpt::createMemento() const { return new CWndVptMemento(*this); }

void CWndVpt::setMemento(const CWndVptMemento& memento) {
  centre.set(memento.cx, memento.cy);
  sx = memento.sx;
  sy = memento.sy;
  ratio = memento.ratio;
  // The memento holds no window, so it is rebuilt for the current pixel size, which may differ
  // from the one at saving.
  CalcExtUsingCenterAndScale();
}

void CWndVpt::CalcExtUsingCenterAndScale() {
  // With width 101, sx 10 and centre x 50, hw is 50 and the window runs from 45 to 55.
  double hw = (width - 1) / 2.0;
  double hh = (height - 1) / 2.0;
  double minX = centre.getX() - hw / sx;
  double minY = centre.getY() - hh / sy;
  RectCorners::set(window, minX, minY, (width - 1) / sx + minX, (height - 1) / sy + minY);
}

// ---- CWndVptMemento ----

CWndVptMemento::CWndVptMemento(const CWndVpt& view)
    : cx(view.centre.getX()), cy(view.centre.getY()), sx(view.sx), sy(view.sy), ratio(view.ratio) {}

CWndVptMemento::~CWndVptMemento() = default;

bool CWndVptMemento::operator==(const CWndVpt& view) const {
  return sx == view.sx && sy == view.sy && cx == view.centre.getX() && cy == view.centre.getY() &&
         ratio == view.ratio;
}

bool CWndVptMemento::operator!=(const CWndVpt& view) const { return !(*this == view); }
