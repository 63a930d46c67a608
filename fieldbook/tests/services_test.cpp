// Tests of point search, the notification payload and the 2D/3D adapting.

#include <fpstream/Quota.h>
#include <qvr3dtlc/FindInLibCmp.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr3dtlc/NotifyDataLibCmp.h>

#include <cmath>

#include "TestFiles.h"

namespace {

// The tests search this book, send a notification from it, or give it heights and observations and
// let ModDimens2d3d adapt them. SetUp rebuilds it before each test, so changes do not carry over.
class ServicesTest : public FileTest {
 protected:
  // Job 0: stations of 2 and 1 points; job 1: one station of 3 points.
  // Points are named "N<j><k><m>" with code "C<j><k><m>"; point (1,0,1) is "X".
  void SetUp() override {
    FileTest::SetUp();
    b = std::make_unique<CLibCmp>();
    // A zero count ends the station loop, so job 1 gets a single station.
    const int forma[2][2] = {{2, 1}, {3, 0}};
    for (int j = 0; j < 2; ++j) {
      b->AddJob();
      for (int k = 0; k < 2 && forma[j][k] > 0; ++k) {
        b->AddSta(j);
        for (int m = 0; m < forma[j][k]; ++m) {
          CPun* p = b->AddPun(j, k);
          const std::string id = std::to_string(j) + std::to_string(k) + std::to_string(m);
          p->SetNome("N" + id);
          p->SetCode("C" + id);
        }
      }
    }
    // Point (0, 0, 0) has the code "X" in place of "C000" and keeps the name "N000".
    b->GetPunAt(0, 0, 0)->SetCode("X");
  }
  std::unique_ptr<CLibCmp> b;
};

TEST_F(ServicesTest, LocalSearchByNameOrCode) {
  CFindInLibCmp f(b.get());
  int pun = 0;
  // pun is both the start and the result. Mode 1 compares names and mode 2 codes; mode 3 also
  // finds a code, and mode 0 finds nothing.
  EXPECT_EQ(f.TrovaPunLocal("N001", 1, 0, 0, pun), 1);
  EXPECT_EQ(pun, 1);
  pun = 0;
  EXPECT_EQ(f.TrovaPunLocal("C001", 1, 0, 0, pun), -1);
  EXPECT_EQ(f.TrovaPunLocal("C001", 2, 0, 0, pun), 1);
  pun = 0;
  EXPECT_EQ(f.TrovaPunLocal("N001", 0, 0, 0, pun), -1);
  EXPECT_EQ(f.TrovaPunLocal("X", 3, 0, 0, pun), 0);
  pun = 1;
  EXPECT_EQ(f.TrovaPunLocal("X", 2, 0, 0, pun), -1);  // the search starts at pun
  EXPECT_EQ(pun, 1);
  EXPECT_EQ(f.TrovaPunLocal("N001", 1, 5, 0, pun), -1);
}

TEST_F(ServicesTest, GlobalSearchWrapsAroundOnce) {
  CFindInLibCmp f(b.get());
  // On a hit r equals the point index; on a miss it is -1 and the position stays as it was. "N100"
  // from (1, 0, 1) is not among points 1 and 2, so the search wraps through job 0 and ends at (1,
  // 0, 0).
  const struct {
    const char* name;
    int mode, job, sta, pun;  // start
    int r, fj, fs, fp;        // result and position afterwards
  } casi[] = {
      {"N102", 1, 1, 0, 2, 2, 1, 0, 2},  // the start point itself
      {"N000", 1, 1, 0, 2, 0, 0, 0, 0},  // last point: found in the second pass
      {"N010", 1, 0, 0, 1, 0, 0, 1, 0},  // the next station
      {"X", 2, 0, 0, 1, 0, 0, 0, 0},     // behind the start, same station
      {"nessuno", 3, 0, 1, 0, -1, 0, 1, 0},
      {"N101", 1, 7, 0, 0, 1, 1, 0, 1},  // a start beyond the book
      {"N100", 1, 1, 0, 1, 0, 1, 0, 0},  // the start station again, from point 0
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.name);
    // The search overwrites its position arguments, so it works on copies of the row's start.
    int j = c.job, s = c.sta, p = c.pun;
    EXPECT_EQ(f.TrovaPunGlobal(c.name, c.mode, j, s, p), c.r);
    EXPECT_EQ(j, c.fj);
    EXPECT_EQ(s, c.fs);
    EXPECT_EQ(p, c.fp);
  }
}

TEST_F(ServicesTest, NotifyPayloadCarriesThreeIndices) {
  // Allocated on the heap because Notify takes charge of it; d must not be used after that call.
  // The 103 follows the "point + 100" form that CObjBuildFindPunTopog describes.
  CNotifyDataLibCmp* d = new CNotifyDataLibCmp(1, 2, 103);
  CNotifyDataLibCmp c(*d);
  EXPECT_EQ(c.Job, 1);
  EXPECT_EQ(c.Sta, 2);
  EXPECT_EQ(c.Pun, 103);
  // Without a target the source frees the payload.
  EXPECT_FALSE(b->GetStaAt(0, 0)->Notify(7, 1, d));
}

TEST_F(ServicesTest, TwoDimensionalBookReducesObservations) {
  b->OpzLibCmp.File2Do3D = false;
  b->OpzLibCmp.CdElab = 3;
  b->GetJobAt(0)->CdElab = 3;
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < b->GetStaArSize(j); ++k) {
      b->GetStaAt(j, k)->SetAltStr(1.5);
      for (int m = 0; m < b->GetPunArSize(j, k); ++m) {
        b->GetPunAt(j, k, m)->SetAltPri(1.2);
        b->GetPunAt(j, k, m)->SetDtIntAng(50, 100, 10);
      }
    }
  // Angles are in gon. Zenith 300 is horizontal in the reversed position, so it becomes 100 and
  // the horizontal angle turns by 200, from 50 to 250; the distance stays 100.
  b->GetPunAt(0, 0, 0)->SetDtIntAng(100, 300, 50);
  // Zenith 50 is 45 degrees, so the distance shrinks to about 70.71 and the horizontal angle stays
  // 20.
  b->GetPunAt(0, 0, 1)->SetDtIntAng(100, 50, 20);
  // Both flags start opposite to the expected result, so the call has to write them.
  bool reset = true, turned = false;
  b->ModDimens2d3d(reset, turned);
  EXPECT_FALSE(reset);
  EXPECT_TRUE(turned);
  EXPECT_EQ(b->OpzLibCmp.CdElab, 1);
  EXPECT_EQ(b->GetJobAt(0)->CdElab, 1);
  EXPECT_EQ(b->GetJobAt(1)->CdElab, 0);
  const CPun* p = b->GetPunAt(0, 0, 0);
  EXPECT_EQ(p->GetDato0(), 100);
  EXPECT_EQ(p->GetDato1(), 100);
  EXPECT_EQ(p->GetDato2(), 250);
  EXPECT_EQ(p->GetAltPri(), 0);
  EXPECT_EQ(b->GetStaAt(1, 0)->GetAltStr(), 0);
  const CPun* q = b->GetPunAt(0, 0, 1);
  // Exact equality ties the stored distance to the book's own formula; the next line checks that
  // formula independently.
  EXPECT_EQ(q->GetDato0(), b->CalcDsOr.CalcDistOr(100, 50));
  EXPECT_NEAR(q->GetDato0(), 100 * std::sin(M_PI / 4), 1e-6);
  EXPECT_EQ(q->GetDato2(), 20);
  EXPECT_EQ(b->GetPunAt(1, 0, 0)->GetDato0(), 50);  // zenith 100: untouched
}

TEST_F(ServicesTest, TwoDimensionalBookWithoutHeightsResetsCodes) {
  b->OpzLibCmp.File2Do3D = false;
  b->OpzLibCmp.CdElab = 3;
  b->GetJobAt(1)->CdElab = 3;
  bool reset = false, turned = true;
  b->ModDimens2d3d(reset, turned);  // every height is undefined
  EXPECT_TRUE(reset);
  EXPECT_FALSE(turned);
  EXPECT_EQ(b->OpzLibCmp.CdElab, 0);
  EXPECT_EQ(b->GetJobAt(1)->CdElab, 0);
  EXPECT_EQ(b->GetStaAt(0, 0)->GetAltStr(), 0);
  EXPECT_EQ(b->GetPunAt(0, 0, 0)->GetAltPri(), 0);
  EXPECT_EQ(b->GetPunAt(0, 0, 0)->GetDato1(), 100);  // undefined zenith
  // An undefined distance is not reduced and must stay recognizable as undefined, although the
  // zenith is set to 100.
  EXPECT_EQ(b->GetPunAt(0, 0, 0)->GetDato0(), VALORE_INDEFINITO);
}

TEST_F(ServicesTest, ThreeDimensionalBookFlattensOnlyWhatDiffers) {
  b->OpzLibCmp.CdElab = 3;
  b->GetJobAt(0)->CdElab = 3;
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < b->GetStaArSize(j); ++k) {
      b->GetStaAt(j, k)->SetAltStr(0);
      for (int m = 0; m < b->GetPunArSize(j, k); ++m) {
        b->GetPunAt(j, k, m)->SetAltPri(0);
        // Zero heights and zenith 100 are already flat, so the first call changes nothing and code
        // 3 survives.
        b->GetPunAt(j, k, m)->SetDtIntAng(10, 100, 30);
      }
    }
  bool reset = true, turned = true;
  b->ModDimens2d3d(reset, turned);
  EXPECT_FALSE(reset);
  EXPECT_FALSE(turned);
  EXPECT_EQ(b->OpzLibCmp.CdElab, 3);

  // One zenith off by 1 gon resets the codes of the book and of job 0, although the point belongs
  // to job 1.
  b->GetPunAt(1, 0, 2)->SetDtIntAng(10, 99, 30);
  b->ModDimens2d3d(reset, turned);
  EXPECT_TRUE(reset);
  EXPECT_FALSE(turned);
  EXPECT_EQ(b->GetPunAt(1, 0, 2)->GetDato1(), 100);
  // The distance is kept, not reduced: 10 * sin(99 gon) would give about 9.9988.
  EXPECT_EQ(b->GetPunAt(1, 0, 2)->GetDato0(), 10);
  EXPECT_EQ(b->OpzLibCmp.CdElab, 0);
  EXPECT_EQ(b->GetJobAt(0)->CdElab, 0);
}

}  // namespace
