#pragma once
// Maps a world (drawing) window onto a window of pixels and back. World y
// grows upwards, pixel rows downwards: column 0 shows the window's minimum x,
// row 0 its maximum y. The scales are pixels per drawing unit, 0 until the
// pixel size is at least 2 by 2; convert only after a successful resize.

#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/vlaxcore_export.h>

class CWndVptMemento;

class VLAXCORE_EXPORT CWndVpt {
 public:
  // ratio is the required x scale / y scale (1 for equal scales); it must be
  // positive.
  CWndVpt(double ratio = 1.0);

  const RECT_2D& getWindow() const { return window; }
  void get(double& minX, double& minY, double& maxX, double& maxY) const;
  void get(long& width, long& height) const;
  double getRatioFactor() const { return ratio; }
  void getScaleFactor(double& sx, double& sy) const;
  bool isIsotropic() const { return ratio == 1.0; }

  // Shows at least the given world rectangle: the window keeps its minimum
  // corner and grows along the axis with room to spare. A zero extent is
  // widened by 0.5 on each side.
  void set(double x1, double y1, double x2, double y2);
  void set(const RECT_2D& rect);
  // Takes a new pixel size, keeping the scales and the window's minimum
  // corner once they are known; false when the size is unchanged.
  bool resize(long width, long height);
  void setScaleFactor(double ratio);
  // Multiplies both scales by the factor about the unchanged centre.
  void zoom(double factor);
  void pan(double dx, double dy);

  double getViewX(double x) const;
  double getViewY(double y) const;
  // Halves go to the larger column and to the smaller row.
  int getViewXInt(double x) const;
  int getViewYInt(double y) const;
  double getViewXDistance(double length) const;
  double getViewYDistance(double length) const;
  double getWorldX(double column) const;
  double getWorldY(double row) const;
  double getWorldXDistance(double length) const;
  double getWorldYDistance(double length) const;

  // A new memento of the centre, scales and ratio; the caller deletes it.
  CWndVptMemento* createMemento() const;
  // Takes the memento's view and rebuilds the window for the current size.
  void setMemento(const CWndVptMemento& memento);

 protected:
  // Rebuilds the window from centre, scales and pixel size.
  void CalcExtUsingCenterAndScale();

 private:
  friend class CWndVptMemento;

  // Gives the scales the ratio q from the minimum corner: the x scale from the
  // y scale, growing the window along x, or the y scale from the x scale.
  void applyRatio(double q, bool alongX);

  RECT_2D window;
  PNT_2D centre;
  double sx = 0.0;
  double sy = 0.0;
  double ratio;
  long width = -1;
  long height = -1;
};

// A saved view of a CWndVpt: centre, scales and ratio (not the window or the
// pixel size).
class VLAXCORE_EXPORT CWndVptMemento {
 public:
  CWndVptMemento(const CWndVptMemento&) = default;
  CWndVptMemento& operator=(const CWndVptMemento&) = default;
  virtual ~CWndVptMemento();

  // Scales, centre and ratio all exactly equal.
  bool operator==(const CWndVpt& view) const;
  bool operator!=(const CWndVpt& view) const;

 protected:
  friend class CWndVpt;
  explicit CWndVptMemento(const CWndVpt& view);

 private:
  double cx;
  double cy;
  double sx;
  double sy;
  double ratio;
};
