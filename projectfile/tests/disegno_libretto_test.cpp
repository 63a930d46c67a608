// Opening a project draws its field book again.
#include <gmock/gmock.h>
#include <qvr6file/CFileTarvelDati.h>

#include "Progetto.h"

namespace {

using ::testing::ElementsAre;

class DisegnoLibretto : public ProgettoTest {};

TEST_F(DisegnoLibretto, OpeningDrawsEachElementAsAnInsertWithItsLabels) {
  CTarvelDati d;
  riempi(d);
  CSta* sta = d.GetLibCmp().GetStaAt(0, 0);
  sta->SetIden("ID");
  // Each shift moves one label along one axis by its own amount, so labels that changed places
  // would show in the coordinates.
  sta->SetShiftS1x(1.0f);
  sta->SetShiftS2y(2.0f);
  sta->SetShiftS3x(-3.0f);
  ASSERT_TRUE(CFileTarvelDati(&d).SalvaFileJX1(file("a.jx1").c_str()));
  CTarvelDati r;
  ASSERT_TRUE(CFileTarvelDati(&r).LeggeFileJX1(file("a.jx1").c_str()));
  const CVlaxEng& e = r.GetVlaxEng();
  // The station (the point has no coordinates yet) and the orientation point.
  const std::vector<int>& ids = r.GetDisLibCmp().GetDisegnati();
  // The loop below pairs ids and expected elements by position, so the count must be right before
  // it runs.
  ASSERT_EQ(ids.size(), 2u);
  struct Atteso {
    const char* blocco;
    int tipo;
    const CEgn* egn;
  };
  const Atteso attesi[] = {{"ST_TOPOG", 1, r.GetLibCmp().GetStaAt(0, 0)},
                           {"OR_TOPOG", 3, r.GetLibCmp().GetOriAt(0)}};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(attesi[i].blocco);
    int block = 0;
    double x, y, z;
    ASSERT_TRUE(e.GetValInsert(ids[i], block, x, y, z));
    EXPECT_EQ(e.GetBlockName(block), attesi[i].blocco);
    EXPECT_EQ(e.GetUserTypeOfEnt(ids[i]), attesi[i].tipo);
    // The drawn entity carries the address of the element in the project that was read, so an
    // element must not move while its drawing stands.
    EXPECT_EQ(e.GetUserDataOfEnt(ids[i]), attesi[i].egn);
    EXPECT_EQ(x, attesi[i].egn->GetCoordX());
  }
  // Attribute 0 at S2, 1 at S1, 2 at S3, with name, identifier and height.
  struct Etichetta {
    double dx, dy;
    const char* testo;
  };
  // Added to the station at (100, 200) these put the labels at (100, 202), (101, 200) and (97,
  // 200). The height 10 is shown with three decimals.
  const Etichetta etichette[] = {{0.0, 2.0, "S1"}, {1.0, 0.0, "ID"}, {-3.0, 0.0, "10.000"}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    double x, y, z;
    std::string testo;
    ASSERT_TRUE(e.GetValAttrib(e.GetAttribNo(ids[0], k), x, y, z, testo));
    EXPECT_EQ(x, 100.0 + etichette[k].dx);
    EXPECT_EQ(y, 200.0 + etichette[k].dy);
    EXPECT_EQ(testo, etichette[k].testo);
  }
}

TEST_F(DisegnoLibretto, AnnullaTuttoRemovesExactlyWhatWasDrawn) {
  CTarvelDati d;
  riempi(d);
  CVlaxEng& eng = d.GetVlaxEng();
  const auto conta = [&eng] {
    int n = 0;
    CVlaxEntIterator it(eng, true);
    // An id of 0 marks the end of the list, so it cannot be counted as an entity.
    for (int id = *(it++); id != 0; id = *(it++)) ++n;
    return n;
  };
  // The entities from riempi are counted first, since removing the field book must leave them in
  // place.
  const int prima = conta();
  d.GetDisLibCmp().CreaTutto(false, false);
  // The two are the station and the orientation point; the measured point has no coordinates and
  // is not drawn.
  EXPECT_EQ(conta(), prima + 2);
  d.GetDisLibCmp().AnnullaTutto();
  EXPECT_EQ(conta(), prima);
  EXPECT_TRUE(d.GetDisLibCmp().GetDisegnati().empty());
  // The blocks stay defined and serve the next drawing.
  d.GetDisLibCmp().CreaTutto(false, false);
  EXPECT_EQ(conta(), prima + 2);
}

}  // namespace
