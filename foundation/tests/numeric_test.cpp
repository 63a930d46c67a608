// Tests of rounding, the solvers, the projectors and the reference count.

#include <gtest/gtest.h>
#include <vlaxcore/IProjector.h>
#include <vlaxcore/IRefCounter.h>
#include <vlaxcore/Numeric.h>

namespace {

// Checks rounding, two quadratic solvers, the projectors and the reference count. The solvers
// return a code that tells which output roots are valid. The projectors map space to a plane, and
// the way back needs the lost coordinate as an extra argument. The reference count is watched from
// outside through an int that outlives the objects, since an object deletes itself when its last
// holder lets go.
TEST(Numeric, RoundingBreaksTiesBothWays) {
  struct Case {
    double x;
    int up, down;
  } cases[] = {{2.5, 3, 2}, {-2.5, -2, -3}, {2.49, 2, 2}, {2.51, 3, 3}, {-0.5, 0, -1}, {0.5, 1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(iround(c.x), c.up) << c.x;
    EXPECT_EQ(fround(c.x), c.up) << c.x;
    EXPECT_EQ(iround_down(c.x), c.down) << c.x;
    EXPECT_EQ(fround_down(c.x), c.down) << c.x;
  }
}

TEST(Numeric, SolverCodesAndRoots) {
  struct Case {
    double a, b, c;
    int code;
    double x1, x2;
  } cases[] = {
      {1, -3, 2, 2, 2, 1}, {1, 2, 1, 2, -1, -1}, {1, 0, 1, 0, 0, 0},   {0, 2, -4, 1, 2, 0},
      {0, 0, 3, -1, 0, 0}, {0, 0, 0, -2, 0, 0},  {2, 4, -6, 2, -3, 1},
  };
  for (const Case& c : cases) {
    // The value 99 marks a root that was not written. Code 1 is a linear equation, 0 has no real
    // root, -1 is a contradiction such as 3 = 0, and -2 is 0 = 0. Two roots aren't sorted by
    // value: 2, 4, -6 gives -3 before 1.
    double x1 = 99, x2 = 99;
    EXPECT_EQ(risolvi(c.a, c.b, c.c, x1, x2), c.code) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(x1, c.code >= 1 ? c.x1 : 99);
    EXPECT_EQ(x2, c.code == 2 ? c.x2 : 99);
  }
}

TEST(Numeric, HalfCoefficientSolver) {
  double x1 = 99, x2 = 99;
  // The second argument is half the linear coefficient: 1, -2, 3 stands for x^2 - 4x + 3, with
  // roots 3 and 1.
  EXPECT_EQ(risolvi_2(1, -2, 3, x1, x2), 2);
  EXPECT_EQ(x1, 3);
  EXPECT_EQ(x2, 1);
  EXPECT_EQ(risolvi_2(1, 1, 1, x1, x2), 2);  // (x + 1)^2
  EXPECT_EQ(x1, -1);
  EXPECT_EQ(x2, -1);
  EXPECT_EQ(risolvi_2(0, 2, -8, x1, x2), 1);
  EXPECT_EQ(x1, 2);
  EXPECT_EQ(risolvi_2(1, 0, 1, x1, x2), 0);
  EXPECT_EQ(risolvi_2(0, 0, 1, x1, x2), -1);
  EXPECT_EQ(risolvi_2(0, 0, 0, x1, x2), -2);
}

TEST(Projector, ViewsMapPointsAndBoxes) {
  CPLProjector side;
  const IProjector& proj = side;
  PNT_2D uv;
  proj.to2D(PNT_3D(1, 2, 3), uv);
  // This view takes u = -y and v = z; x is the depth that to3D gets back.
  EXPECT_EQ(uv, PNT_2D(-2, 3));
  PNT_3D back;
  proj.to3D(uv, 1, back);
  EXPECT_EQ(back, PNT_3D(1, 2, 3));
  RECT_2D box;
  proj.to2D(RECT_3D(0, 1, 0, 5, 4, 2), box);
  // Negating y swaps the bounds: y from 1 to 4 becomes u from -4 to -1.
  EXPECT_EQ(box, RECT_2D(-4, 0, -1, 2));

  CPVProjector front;
  front.to2D(PNT_3D(1, 2, 3), uv);
  EXPECT_EQ(uv, PNT_2D(1, 3));
  front.to3D(uv, 2, back);
  EXPECT_EQ(back, PNT_3D(1, 2, 3));
  front.to2D(RECT_3D(0, 1, 0, 5, 4, 2), box);
  EXPECT_EQ(box, RECT_2D(0, 0, 5, 2));

  CPOProjector plan;
  double u, v, x, y, z;
  plan.to2D(1, 2, 3, u, v);
  plan.to3D(u, v, 3, x, y, z);
  EXPECT_EQ(PNT_3D(x, y, z), PNT_3D(1, 2, 3));
  // An empty box stays empty.
  RECT_3D empty;
  empty.initRegion();
  plan.to2D(empty, box);
  EXPECT_FALSE(box.validRegion());
}

TEST(Projector, ParallelProjectionInverts) {
  CParalProjector par(1, 0.5, 0, 1);
  CParalProjector copy(par);
  PNT_2D uv;
  copy.to2D(PNT_3D(2, 4, 1), uv);
  // The first two values place the x axis and the last two the y axis, while z is added to v: u =
  // 2 and v = 2 * 0.5 + 4 + 1 = 6.
  EXPECT_EQ(uv, PNT_2D(2, 6));
  PNT_3D back;
  copy.to3D(uv, 1, back);
  EXPECT_EQ(back, PNT_3D(2, 4, 1));
  RECT_2D box;
  par.to2D(RECT_3D(0, 0, 0, 2, 2, 0), box);
  EXPECT_EQ(box, RECT_2D(0, 0, 2, 3));
  par.to2D(RECT_3D(0, 0, -1, 2, 2, 5), box);
  EXPECT_EQ(box, RECT_2D(0, -1, 2, 8));
}

// Counts how many of its objects are alive.
class Counted : public IRefCounter {
 public:
  explicit Counted(int& alive) : alive(alive) { ++alive; }
  Counted(const Counted& other) : IRefCounter(other), alive(other.alive) { ++alive; }
  // A reference member rules out the default assignment. The number of living objects doesn't
  // change here, so only the base is assigned.
  Counted& operator=(const Counted& other) {
    IRefCounter::operator=(other);
    return *this;
  }
  using IRefCounter::addRef;
  using IRefCounter::decRef;

 protected:
  // The protected destructor keeps objects on the heap and leaves their deletion to decRef.
  ~Counted() override { --alive; }

 private:
  int& alive;
};

TEST(RefCounter, LastDecRefDeletes) {
  int alive = 0;
  Counted* obj = new Counted(alive);
  // A new object already has one holder, so this makes two, and the second decRef below deletes
  // it.
  obj->addRef();
  obj->decRef();
  EXPECT_EQ(alive, 1);
  obj->decRef();
  EXPECT_EQ(alive, 0);
}

TEST(RefCounter, CopiesCountTheirOwnReferences) {
  int alive = 0;
  Counted* shared = new Counted(alive);
  shared->addRef();
  shared->addRef();  // three holders

  Counted* copy = new Counted(*shared);  // a new object: one holder
  copy->decRef();
  EXPECT_EQ(alive, 1);

  Counted* target = new Counted(alive);
  *target = *shared;  // keeps its single holder
  // Had the assignment copied the count of three, this single decRef would not delete the target
  // and alive would be 2.
  target->decRef();
  EXPECT_EQ(alive, 1);

  shared->decRef();
  shared->decRef();
  EXPECT_EQ(alive, 1);
  shared->decRef();
  EXPECT_EQ(alive, 0);
}

}  // namespace
