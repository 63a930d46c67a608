// Blocks written before the terrain options and the contour lines kept the
// settings of the older program family leave those settings as they are.
#include <fpstream/FpStream.h>

#include "Progetto.h"

namespace {

class BlocchiPrecedenti : public ProgettoTest {};

TEST_F(BlocchiPrecedenti, ReadWithoutTheOlderSettings) {
  {
    ofpstream os(file("b").c_str());
    // The length of 32 comes out only if a bool takes 4 bytes in the stream: five bools, a double
    // and an int32 are 20 + 8 + 4.
    os << int32_t(32) << true << false << true << false << 2.5 << int32_t(4) << true;
    // The sum counts the number of curves, one curve head, then one vertex of two int16, five
    // doubles and two floats: 84 bytes.
    os << int32_t(4 + 28 + 2 * 2 + 5 * 8 + 2 * 4) << int32_t(1) << 7.0 << 1.0 << 0.5 << int32_t(1);
    os << int16_t(1) << int16_t(-1) << 1.0 << 2.0 << 0.0 << 0.0 << 0.0 << 0.0f << 0.0f;
  }
  CTarvelDati d;
  // Values other than the defaults are set first, so that a reader that reset them would be
  // noticed.
  d.GetDtm().GetOpzDtm().interruttori[0] = true;
  d.GetDtm().GetCvLv().SetValori(9, 9, 9, 9);
  ifpstream is(file("b").c_str());
  COpzDtm& opz = d.GetDtm().GetOpzDtm();
  opz.LeggeDaFile(is, true);
  CCvLv& cv = d.GetDtm().GetCvLv();
  // Both blocks share one stream, so the first must stop exactly at its end for this one to start
  // right.
  cv.LeggeDaFile(is, true);
  ASSERT_FALSE(is.fail());
  EXPECT_TRUE(opz.mostraCvLv3);
  EXPECT_EQ(opz.decimali, 4);
  EXPECT_TRUE(opz.interruttori[0]);
  EXPECT_EQ(opz.colori, COpzDtm().colori);
  ASSERT_EQ(cv.GetNuCvLv(), 1);
  EXPECT_EQ(cv.GetSngCvLvAt(0)->z, 7.0);
  EXPECT_EQ(cv.GetValore(0), 9.0);
}

TEST_F(BlocchiPrecedenti, ProfileOptionsWithoutTheOlderSwitch) {
  {
    ofpstream os(file("b").c_str());
    os << int32_t(32) << 500.0 << 50.0 << 0.5 << int16_t(3) << int16_t(4) << false;
  }
  COpzPrfl opz;
  opz.Colore = 54;
  ifpstream is(file("b").c_str());
  opz.LeggeDaFile(is, true);
  ASSERT_FALSE(is.fail());
  EXPECT_EQ(opz.ScalaOriz, 500.0);
  EXPECT_FALSE(opz.ConSezioni);
  EXPECT_EQ(opz.Colore, 54);
}

}  // namespace
