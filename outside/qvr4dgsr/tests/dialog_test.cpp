// Tests of the section options dialog: the options change only on OK.

#include <gtest/gtest.h>
#include <qvr4dgsr/DlgStraOpzCalcSez.h>

namespace {

TEST(SectionOptionsDialog, ChangesItsArgumentOnlyOnOk) {
  COpzCalcSez opz;
  opz.Passo = 25.0;
  dlgstraopzcalcsez::SetRisposta([](COpzCalcSez& o, double) {
    o.Passo = 5.0;
    return false;
  });
  EXPECT_FALSE(FDlgStraOpzCalcSez(&opz, 300.0));
  EXPECT_EQ(opz.Passo, 25.0);
  EXPECT_EQ(opz.DistFin, 1.7e200);

  dlgstraopzcalcsez::SetRisposta([](COpzCalcSez& o, double fine) {
    EXPECT_EQ(o.DistFin, fine);  // offered as the end of the road
    o.Passo = 5.0;
    return true;
  });
  EXPECT_TRUE(FDlgStraOpzCalcSez(&opz, 300.0));
  EXPECT_EQ(opz.Passo, 5.0);
  EXPECT_EQ(opz.DistFin, 300.0);
  EXPECT_EQ(dlgstraopzcalcsez::GetConteggio(), 1);
  dlgstraopzcalcsez::SetRisposta(nullptr);
}

}  // namespace
