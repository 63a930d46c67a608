// Tests of the progress window's log.

#include <gtest/gtest.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>

// Drives one window through its three calls and checks their order, title and number in the log,
// then that clearing empties it.
TEST(ProgressWindow, RecordsItsCallsInOrder) {
  // The log is shared by the process, so earlier entries must go first.
  CIntfcProgessCalcTri::AzzeraRegistro();
  {
    CIntfcProgessCalcTri w("Controllo il punto");
    w.Create();
    w.ScriviRiga(11);
    w.Destroy();
  }
  const auto log = CIntfcProgessCalcTri::GetRegistro();
  // ASSERT stops here on a wrong size, before the entries are indexed.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].tipo, CIntfcProgessCalcTri::TChiamata::Create);
  EXPECT_EQ(log[0].titolo, "Controllo il punto");
  EXPECT_EQ(log[1].tipo, CIntfcProgessCalcTri::TChiamata::ScriviRiga);
  EXPECT_EQ(log[1].valore, 11);
  EXPECT_EQ(log[2].tipo, CIntfcProgessCalcTri::TChiamata::Destroy);
  CIntfcProgessCalcTri::AzzeraRegistro();
  EXPECT_TRUE(CIntfcProgessCalcTri::GetRegistro().empty());
}
