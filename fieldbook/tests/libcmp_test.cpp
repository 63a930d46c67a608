// Tests of the field book's lists: adding, inserting, deleting, indices.

#include <fpstream/Quota.h>
#include <qvr3dtlc/LibCmp.h>

#include "TestFiles.h"

namespace {

// Elements are addressed by job, station and point index, and an index out of range is answered
// with null, zero or no action. The book owns its elements: deleting one takes everything below it
// along and moves later ones down, so indices, unlike pointers, do not survive a deletion.
class LibCmpTest : public FileTest {};

// Jobs labelled by index, each with `sta` stations of `pun` points named
// "P<job>.<sta>.<pun>".
void Riempi(CLibCmp& b, int job, int sta, int pun) {
  for (int j = 0; j < job; ++j) {
    CJob* jb = b.AddJob();
    jb->SetLabels("J" + std::to_string(j), "", "", "");
    // Taking the index from the current size lets this work on a book that already has jobs. The
    // labels and names, however, count from 0 in every call.
    const int jj = b.GetJobArSize() - 1;
    for (int k = 0; k < sta; ++k) {
      b.AddSta(jj)->SetNome("S" + std::to_string(j) + "." + std::to_string(k));
      for (int m = 0; m < pun; ++m)
        b.AddPun(jj, k)->SetNome("P" + std::to_string(j) + "." + std::to_string(k) + "." +
                                 std::to_string(m));
    }
  }
}

TEST_F(LibCmpTest, NewBookIsEmptyAndUnmodified) {
  CLibCmp b;
  EXPECT_EQ(b.GetJobArSize(), 0);
  EXPECT_EQ(b.GetOriArSize(), 0);
  EXPECT_EQ(b.GetOcmArSize(), 0);
  EXPECT_FALSE(b.IsModified());
  b.SetModifiedFlag(true);
  EXPECT_TRUE(b.IsModified());
  b.AddJob();
  b.SetModifiedFlag(false);
  EXPECT_FALSE(b.IsModified());
}

TEST_F(LibCmpTest, AddLinksElementsToTheirParents) {
  CLibCmp b;
  CJob* j = b.AddJob();
  EXPECT_EQ(j->CdElab, 0);
  EXPECT_FALSE(j->IsCdElabValid());
  // The strings start filled so that the check proves GetLabels overwrites all four with empty
  // text.
  std::string l[4] = {"x", "x", "x", "x"};
  j->GetLabels(l[0], l[1], l[2], l[3]);
  for (const auto& s : l) EXPECT_EQ(s, "");
  CSta* s = b.AddSta(0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetJob(), j);
  CPun* p = b.AddPun(0, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetSta(), s);
  EXPECT_EQ(b.GetJobAt(0), j);
  EXPECT_EQ(b.GetStaAt(0, 0), s);
  EXPECT_EQ(b.GetPunAt(0, 0, 0), p);
  // With a single job, index 1 equals the count. Adding needs an existing parent, so this gives
  // null and creates nothing, as the station count at the end confirms.
  EXPECT_EQ(b.AddSta(1), nullptr);
  EXPECT_EQ(b.AddSta(-1), nullptr);
  EXPECT_EQ(b.AddPun(0, 1), nullptr);
  EXPECT_EQ(b.AddPun(1, 0), nullptr);
  EXPECT_EQ(b.GetStaArSize(0), 1);
}

TEST_F(LibCmpTest, BadIndicesGiveNullZeroOrNothing) {
  CLibCmp b;
  Riempi(b, 1, 1, 1);
  EXPECT_EQ(b.GetStaArSize(-1), 0);
  EXPECT_EQ(b.GetStaArSize(1), 0);
  EXPECT_EQ(b.GetPunArSize(0, 99), 0);
  EXPECT_EQ(b.GetPunArSize(-1, 0), 0);
  // Each row has one bad index, either -1 or the count, at one of the three levels, while the
  // other two stay valid. Every level must therefore be checked by itself.
  const int bad[][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (const auto& i : bad) EXPECT_EQ(b.GetPunAt(i[0], i[1], i[2]), nullptr);
  EXPECT_EQ(b.GetJobAt(-1), nullptr);
  EXPECT_EQ(b.GetStaAt(0, 1), nullptr);
  EXPECT_EQ(b.GetOriAt(0), nullptr);
  EXPECT_EQ(b.GetOcmAt(-1), nullptr);
  // The same rows go to the delete call, which must ignore them; the point at 0, 0, 0 is still
  // counted afterwards.
  for (const auto& i : bad) b.DelPunAt(i[0], i[1], i[2]);
  b.DelStaAt(0, 1);
  b.DelJobAt(1);
  b.DelOriAt(0);
  b.DelOcmAt(0);
  EXPECT_EQ(b.GetPunArSize(0, 0), 1);
  EXPECT_EQ(b.StaArAddReserve(5, 3), 0);
  EXPECT_EQ(b.PunArAddReserve(0, 5, 3), 0);
  // The call returns the number of places asked for, or 0 when the parent does not exist.
  EXPECT_EQ(b.PunArAddReserve(0, 0, 3), 3);
  b.StaArReserve(-1, 10);
  // A negative size is ignored and the point stays.
  b.PunArReserve(0, 0, -1);
  EXPECT_EQ(b.GetPunArSize(0, 0), 1);
}

TEST_F(LibCmpTest, InsertAtBoundsOfEveryList) {
  CLibCmp b;
  CJob* j0 = b.AddJob();
  EXPECT_EQ(b.InsJobAt(-1), nullptr);
  EXPECT_EQ(b.InsJobAt(2), nullptr);
  // An index equal to the count is allowed and appends. After the insertion at 0 the order is jf,
  // j0, j1, so job 1 in the calls below is j0.
  CJob* j1 = b.InsJobAt(b.GetJobArSize());
  CJob* jf = b.InsJobAt(0);
  ASSERT_EQ(b.GetJobArSize(), 3);
  EXPECT_EQ(b.GetJobAt(0), jf);
  EXPECT_EQ(b.GetJobAt(1), j0);
  EXPECT_EQ(b.GetJobAt(2), j1);

  CSta* s1 = b.AddSta(1);
  EXPECT_EQ(b.InsStaAt(1, 2), nullptr);
  // The new station moves s1 to index 1, so the points added below at station 0 belong to s0.
  CSta* s0 = b.InsStaAt(1, 0);
  EXPECT_EQ(s0->GetJob(), j0);
  EXPECT_EQ(b.GetStaAt(1, 1), s1);
  CPun* p1 = b.AddPun(1, 0);
  EXPECT_EQ(b.InsPunAt(1, 0, 2), nullptr);
  EXPECT_EQ(b.InsPunAt(1, 0, -1), nullptr);
  CPun* p0 = b.InsPunAt(1, 0, 0);
  EXPECT_EQ(p0->GetSta(), s0);
  EXPECT_EQ(b.GetPunAt(1, 0, 1), p1);

  // Orientation and common lists bound by their own counts.
  b.AddOri();
  b.AddOri();
  // There are two orientation points but no common point yet. A bound taken from the wrong list
  // would let this index through.
  EXPECT_EQ(b.InsOcmAt(1), nullptr);
  EXPECT_NE(b.InsOcmAt(b.GetOcmArSize()), nullptr);
  EXPECT_EQ(b.InsOcmAt(b.GetOcmArSize() + 1), nullptr);
  EXPECT_NE(b.InsOriAt(2), nullptr);
  EXPECT_EQ(b.InsOriAt(4), nullptr);
  EXPECT_EQ(b.GetOriArSize(), 3);
  EXPECT_EQ(b.GetOcmArSize(), 1);
}

TEST_F(LibCmpTest, DeletingAJobShiftsTheRestAndTakesItsElements) {
  CLibCmp b;
  Riempi(b, 2, 2, 2);
  CSta* s = b.GetStaAt(0, 1);
  CPun* p = b.GetPunAt(0, 1, 0);
  CJob* j1 = b.GetJobAt(1);
  b.DelJobAt(0);
  EXPECT_EQ(b.GetJobArSize(), 1);
  EXPECT_EQ(b.GetJobAt(0), j1);
  // Both pointers dangle after the deletion, so the search may compare their addresses but not
  // read through them. The sevens show that a failed search leaves its outputs alone.
  int j = 7, k = 7, m = 7;
  // The deleted elements are no longer known to the book.
  EXPECT_FALSE(b.GetIndiciDiSta(s, j, k));
  EXPECT_FALSE(b.GetIndiciDiPun(p, j, k, m));
  EXPECT_EQ(j, 7);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(m, 7);
  // The former job 1 now answers at index 0, though its names still carry the old number.
  EXPECT_EQ(b.GetPunAt(0, 1, 1)->GetNome(), "P1.1.1");
}

TEST_F(LibCmpTest, IndicesFollowDeletionsAndRefuseForeignElements) {
  CLibCmp b, altro;
  Riempi(b, 2, 3, 3);
  Riempi(altro, 1, 1, 1);
  CSta* s = b.GetStaAt(1, 2);
  CPun* p = b.GetPunAt(1, 2, 2);
  // Deleting station 0 moves s from index 2 to 1. Deleting the first point of that station, now
  // addressed as 1, moves p from 2 to 1 as well.
  b.DelStaAt(1, 0);
  b.DelPunAt(1, 1, 0);
  int j = -1, k = -1, m = -1;
  ASSERT_TRUE(b.GetIndiciDiSta(s, j, k));
  EXPECT_EQ(j, 1);
  EXPECT_EQ(k, 1);
  ASSERT_TRUE(b.GetIndiciDiPun(p, j, k, m));
  EXPECT_EQ(m, 1);

  CSta fuori(b.GetJobAt(0));  // names a job of the book, but is not in it
  // The parent pointer alone proves nothing: this point names a station of the book without being
  // in its list, so the search must look in the list itself.
  CPun vagante(b.GetStaAt(0, 0));
  j = k = m = 9;
  EXPECT_FALSE(b.GetIndiciDiSta(nullptr, j, k));
  EXPECT_FALSE(b.GetIndiciDiSta(&fuori, j, k));
  EXPECT_FALSE(b.GetIndiciDiSta(altro.GetStaAt(0, 0), j, k));
  EXPECT_FALSE(b.GetIndiciDiPun(nullptr, j, k, m));
  EXPECT_FALSE(b.GetIndiciDiPun(&vagante, j, k, m));
  EXPECT_FALSE(b.GetIndiciDiPun(altro.GetPunAt(0, 0, 0), j, k, m));
  EXPECT_EQ(j, 9);
  EXPECT_EQ(k, 9);
  EXPECT_EQ(m, 9);
}

TEST_F(LibCmpTest, StationDestructionDeletesItsPointsAndLeavesTheSets) {
  CLibCmp b;
  Riempi(b, 1, 2, 3);
  CSta* s = b.GetStaAt(0, 0);
  for (int m = 0; m < 3; ++m) {
    s->InsInPunSetNor(b.GetPunAt(0, 0, m));
    s->InsInPunSetSpc(b.GetPunAt(0, 0, m));
  }
  // Deleting the point also takes it out of the sets of its station; otherwise the loop below
  // would walk over a freed entry. Two of the three remain.
  b.DelPunAt(0, 0, 1);
  int n = 0;
  for (auto it = s->GetPunSetNorBegin(); it != s->GetPunSetNorEnd(); IncrPunItr(it)) ++n;
  EXPECT_EQ(n, 2);
  b.DelStaAt(0, 0);  // its points go with it (the sanitizer sees any leak)
  EXPECT_EQ(b.GetStaArSize(0), 1);
  EXPECT_EQ(b.GetStaAt(0, 0)->GetNome(), "S0.1");
}

TEST_F(LibCmpTest, ReservationsChangeNoCount) {
  CLibCmp b;
  b.AddJob();
  EXPECT_EQ(b.JobArAddReserve(5), 5);
  b.JobArReserve(10);
  EXPECT_EQ(b.GetJobArSize(), 1);
  EXPECT_EQ(b.StaArAddReserve(0, 4), 4);
  EXPECT_EQ(b.OriArAddReserve(3), 3);
  EXPECT_EQ(b.OcmArAddReserve(3), 3);
  EXPECT_EQ(b.GetOriArSize(), 0);
  b.AddOcm();
  b.AddOcm();
  // Unlike JobArReserve, which kept its job above, this call empties the list whatever size is
  // asked for: two points are gone with 0, and one more with 8.
  b.OcmArReserve(0);
  EXPECT_EQ(b.GetOcmArSize(), 0);
  b.AddOcm();
  b.OcmArReserve(8);
  EXPECT_EQ(b.GetOcmArSize(), 0);
}

TEST_F(LibCmpTest, JobsCompareByFirstLabel) {
  CJob a, c;
  a.SetLabels("L", "1", "2", "3");
  // Only the first label counts: the other three differ here and the jobs are still equal. The
  // comparison respects case, as L and l show.
  c.SetLabels("L", "x", "y", "z");
  EXPECT_TRUE(a == c);
  c.SetLabels("l", "1", "2", "3");
  EXPECT_FALSE(a == c);
  a.CdElab = 3;
  EXPECT_TRUE(a.IsCdElabValid());
}

}  // namespace
