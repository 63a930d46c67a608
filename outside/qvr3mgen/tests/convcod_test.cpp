// Tests of code conversion: the identity, then the host's tables.

#include <gtest/gtest.h>
#include <qvr3mgen/CConvCod.h>

namespace {

// Checks that texts pass unchanged through empty tables, then that each table translates only its
// own kind of text.
TEST(CConvCod, IsTheIdentityByDefault) {
  CConvCod conv;
  EXPECT_EQ(conv.CodeConvertito("12"), "12");
  EXPECT_EQ(conv.CodeConvertito(""), "");
  EXPECT_EQ(conv.IdenConvertito("ST"), "ST");
}

TEST(CConvCod, TranslatesThroughTheTablesTheHostSets) {
  CConvCod::SetTabellaCodici({{"12", "SPIGOLO"}, {"", "NC"}});
  CConvCod::SetTabellaIden({{"A", "STAZ-A"}});
  CConvCod conv;
  EXPECT_EQ(conv.CodeConvertito("12"), "SPIGOLO");
  EXPECT_EQ(conv.CodeConvertito(""), "NC");
  EXPECT_EQ(conv.CodeConvertito("13"), "13");
  EXPECT_EQ(conv.IdenConvertito("A"), "STAZ-A");
  // "12" is a key in the code table only.
  EXPECT_EQ(conv.IdenConvertito("12"), "12");  // the tables are separate
  // The tables outlive the test, so they are emptied to leave the identity for other tests in the
  // process.
  CConvCod::SetTabellaCodici({});
  CConvCod::SetTabellaIden({});
  EXPECT_EQ(conv.CodeConvertito("12"), "12");
}

}  // namespace
