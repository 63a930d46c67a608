// Tests of the cadastral record: provinces, rows and vertices.

#include <gtest/gtest.h>
#include <qvr3dtct/CCts.h>

namespace {

// Checks the province lookup with exact, padded mixed-case, unknown and empty names, then row and
// vertex access by index, including indices just outside the range.
TEST(CCts, GetNomeProvSiglaKnowsASmallTable) {
  CCts cts;
  EXPECT_EQ(cts.GetNomeProvSigla("MILANO"), "MI");
  EXPECT_EQ(cts.GetNomeProvSigla(" Roma "), "RM");
  EXPECT_EQ(cts.GetNomeProvSigla("ATLANTIDE"), "");
  EXPECT_EQ(cts.GetNomeProvSigla(""), "");
}

TEST(CCts, RowsAndVerticesAreCopiedInAndReachedByIndex) {
  CCts cts;
  CRig rig;
  rig.SetTipoRiga('7');
  cts.AddRig(rig);
  cts.AddRig(CRig());
  ASSERT_EQ(cts.GetRigArSize(), 2);
  EXPECT_EQ(cts.GetRigAt(2), nullptr);
  EXPECT_EQ(cts.GetRigAt(-1), nullptr);
  // Taken after the last AddRig, since adding a row could move the others and leave this pointer
  // dangling.
  CRig* ultima = cts.GetRigAt(1);
  ultima->SetLblMater("CLS");
  // A negative count must be ignored, not converted to a huge unsigned size.
  ultima->VrtArReserve(-3);
  ultima->AddVrt(CCtsVrt());
  ultima->GetVrtAt(0)->Nome = "V1";
  EXPECT_EQ(cts.GetRigAt(0)->GetTipoRiga(), '7');
  EXPECT_EQ(cts.GetRigAt(1)->GetLblMater(), "CLS");
  EXPECT_EQ(cts.GetRigAt(1)->GetVrtAt(0)->Nome, "V1");
  EXPECT_EQ(cts.GetRigAt(1)->GetVrtAt(1), nullptr);
}

}  // namespace
