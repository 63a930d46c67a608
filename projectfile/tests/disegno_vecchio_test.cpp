// The older drawing block of project files below version 671.
#include <gmock/gmock.h>
#include <qvr6file/CFileTarvelDati.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntTable.h>
#include <vlaxcore/HatchType.h>

#include <cmath>
#include <cstring>

#include "CFileDisVecchio.h"
#include "Progetto.h"

namespace {

using ::testing::ElementsAre;

// A rounded value that the degree checks depend on: converted with full pi, half of it would be
// about 90.000000012 degrees, outside the tolerance of 1e-9 used below.
constexpr double kPi = 3.141592654;

class DisegnoVecchio : public ProgettoTest {
 protected:
  // A project file of `version` holding `blocco` and nothing more (below
  // 602) or an empty project behind it.
  void scriviFile(const BloccoVecchio& blocco, int16_t version) {
    ofpstream os(file("v.jx1").c_str());
    os << std::string("ZQN") << version;
    blocco.Scrivi(os, version);
    if (version < 602) return;
    CTarvelDati vuoto;
    vuoto.GetLibCmp().SalvaInFile(os, version);
    vuoto.GetCrn().SalvaLeCornici(os);
    vuoto.GetCts().SalvaInFile(os, version);
    os << int32_t(0);
  }
  bool apri(CTarvelDati& d) { return CFileTarvelDati(&d).LeggeFileJX1(file("v.jx1").c_str()); }
  // The curve flags of the polylines of the drawing, in order.
  static std::vector<short> curve(const CVlaxEng& eng) {
    std::vector<short> v;
    // The cast only serves to reach the table's iterator; nothing is changed through it.
    CEntTable::CEntIterator it(const_cast<CData&>(eng.GetData()).getEntTable(), true);
    for (; *it; ++it)
      if (const auto* p = dynamic_cast<const CEntPolyline*>(*it)) v.push_back(p->getCurve());
    return v;
  }
  // The ids of the plain entities of the drawing.
  static std::vector<int> ids(const CVlaxEng& eng) {
    // Opening a project also draws its field book, and those inserts have a user type other than
    // 0. Leaving them out makes the positions in the result match the order in which plain
    // entities were written.
    std::vector<int> v;
    CVlaxEntIterator it(eng, true);
    for (int id = *(it++); id != 0; id = *(it++))
      if (eng.GetUserTypeOfEnt(id) == 0) v.push_back(id);
    return v;
  }
};

TEST_F(DisegnoVecchio, LayerZeroIsWrittenFirstAndAgainAmongTheLayers) {
  CTarvelDati d;
  CVlaxEng& eng = d.GetVlaxEng();
  const int lt = eng.GetLineTypeContinuous();
  eng.AddLayer("RILIEVO", lt, 3, true, false, false);
  // A private layer is not written, so the count below stays at 3 and the name is unknown after
  // reading.
  eng.SetLayerPrivate(eng.AddLayer("PRIVATO", lt, 4, true, false, false), true);
  ASSERT_TRUE(CFileTarvelDati(&d).SalvaFileJX1ZQN(file("v.jx1").c_str()));
  const Byte b = leggi(file("v.jx1"));
  // Count 3, current index 0, then "0", "0", "RILIEVO".
  EXPECT_EQ(Byte(b.begin() + 14, b.begin() + 23), (Byte{3, 0, 0, 0, 1, 0, 0, 0, '0'}));
  CTarvelDati r;
  ASSERT_TRUE(apri(r));
  EXPECT_EQ(r.GetVlaxEng().GetCurrentLayer(), r.GetVlaxEng().GetLayer0());
  EXPECT_EQ(r.GetVlaxEng().GetColorOfLayer(r.GetVlaxEng().GetLayer("RILIEVO")), 3);
  EXPECT_EQ(r.GetVlaxEng().GetLayer("PRIVATO"), 0);
}

TEST_F(DisegnoVecchio, LinetypeCodes) {
  struct Caso {
    int riga;           // of the predefined table; -1 for the built-in
    int16_t codice;     // written
    const char* letto;  // name of the linetype read back
  };
  // Row 16 and the built-in linetype both read back as Continuous, so the difference between them
  // does not survive this format.
  const Caso casi[] = {
      {21, 7, "DASHDOT"}, {22, 8, "DASHDOT2"}, {24, 10, "DASHED"},    {25, 11, "DASHED2"},
      {30, 13, "DOT"},    {31, 14, "DOT2"},    {16, 0, "Continuous"}, {-1, 0, "Continuous"},
  };
  CTarvelDati d;
  CVlaxEng& eng = d.GetVlaxEng();
  for (const Caso& c : casi) {
    const int lt = c.riga < 0 ? eng.GetLineTypeContinuous() : eng.ActiveLineType(c.riga);
    ASSERT_NE(lt, 0);
    // The row number in the layer name lets the check below find the layer again and test its
    // linetype apart from that of the line.
    const int layer = eng.SetOrAddLayer("L" + std::to_string(c.riga), lt, 1, true, false, false);
    eng.AddEntToList(eng.CreateLine(layer, lt, 1, 0, 0, 0, 1, 1, 0));
  }
  ASSERT_TRUE(CFileTarvelDati(&d).SalvaFileJX1ZQN(file("v.jx1").c_str()));
  CTarvelDati r;
  ASSERT_TRUE(apri(r));
  const CVlaxEng& e = r.GetVlaxEng();
  const std::vector<int> linee = ids(e);
  ASSERT_EQ(linee.size(), std::size(casi));
  // Lines come back in the order they were added, so line i belongs to case i.
  for (std::size_t i = 0; i < linee.size(); ++i) {
    SCOPED_TRACE(casi[i].riga);
    EXPECT_EQ(e.GetLineTypeName(e.GetLtypeOfEnt(linee[i])), casi[i].letto);
    EXPECT_EQ(e.GetLtypeOfEnt(linee[i]), e.GetLineType(casi[i].letto));
    const int layer = e.GetLayer("L" + std::to_string(casi[i].riga));
    EXPECT_EQ(e.GetLineTypeName(e.GetLtypeOfLayer(layer)), casi[i].letto);
  }
  // Any other code reads as BYLAYER.
  BloccoVecchio b;
  b.entita.push_back([](ofpstream& os) {
    // Kind 2 is a line, on layer index 0 with linetype code 99; the six numbers after it are its
    // two end points.
    intestazione(os, 2, 1, 0, 99);
    for (int i = 0; i < 6; ++i) os << double(i);
  });
  scriviFile(b, 613);
  CTarvelDati r2;
  ASSERT_TRUE(apri(r2));
  EXPECT_EQ(r2.GetVlaxEng().GetLineTypeName(r2.GetVlaxEng().GetLtypeOfEnt(ids(r2.GetVlaxEng())[0])),
            "BYLAYER");
}

TEST_F(DisegnoVecchio, PlainEntitiesRoundTripAt613) {
  CTarvelDati d;
  riempi(d);
  CVlaxEng& eng = d.GetVlaxEng();
  const int lt = eng.GetLineTypeContinuous();
  const int layer = eng.GetLayer("RILIEVO");
  eng.AddEntToList(eng.CreateArc(layer, lt, 5, 1, 1, 0, 3, 0.0, kPi / 2));
  const int poly = eng.CreatePolyline(layer, lt, 6, 0, 0.0, 0);
  eng.AddVertex(poly, 0, 0, 0);
  eng.AddVertex(poly, 4, 0, 0);
  eng.AddVertex(poly, 4, 3, 0);
  // Closing sets a flag and adds no vertex, hence the count of 3 further down.
  eng.ClosePolyline(poly);
  eng.AddEntToList(poly);
  eng.AddEntToList(eng.CreatePoint(layer, lt, 7, 8, 9, 10));
  eng.AddEntToList(CBloccoPuntoConNome(eng).CreaInserimentoBlocco(layer, lt, 1, 2, 3, 4, "P7", 1));
  const int marcato = eng.CreateLine(layer, lt, 1, 0, 0, 0, 1, 1, 1);
  eng.SetUserTypeOfEnt(marcato, 2);  // a surveyed element's: not written
  eng.AddEntToList(marcato);
  ASSERT_TRUE(CFileTarvelDati(&d).SalvaFileJX1ZQN(file("v.jx1").c_str()));

  CTarvelDati r;
  ASSERT_TRUE(apri(r));
  const CVlaxEng& e = r.GetVlaxEng();
  const std::vector<int> v = ids(e);
  // Three entities come from riempi and four from here: arc, polyline, point and named-point
  // block. The positions used below follow that order.
  ASSERT_EQ(v.size(), 7u);
  double x, y, z, x2, y2, z2, rr, a1, a2;
  ASSERT_TRUE(e.GetValLine(v[0], x, y, z, x2, y2, z2));
  EXPECT_EQ(x2, 10.0);
  EXPECT_EQ(e.GetLayerNameOfEnt(v[0]), "RILIEVO");
  ASSERT_TRUE(e.GetValCircle(v[1], x, y, z, rr));
  EXPECT_EQ(rr, 2.5);
  EXPECT_EQ(e.GetColorOfEnt(v[1]), 2);
  std::string testo;
  double h, rot;
  ASSERT_TRUE(e.GetValText(v[2], x, y, z, testo));
  ASSERT_TRUE(e.GetParamText(v[2], h, rot));
  EXPECT_EQ(testo, "Casa");
  EXPECT_EQ(h, 1.5);
  EXPECT_NEAR(rot, 0.5, 1e-12);
  ASSERT_TRUE(e.GetValArc(v[3], x, y, z, rr, a1, a2));
  EXPECT_EQ(a1, 0.0);
  // The angle goes through degrees in the file and back, so it is compared with a tolerance.
  EXPECT_NEAR(a2, kPi / 2, 1e-12);
  EXPECT_TRUE(e.IsPolylineClosed(v[4]));
  EXPECT_EQ(e.GetNoVertex(v[4]), 3);
  // Points and named-point blocks come back as named-point blocks.
  for (int k : {5, 6}) {
    ASSERT_TRUE(e.IsInsert(v[std::size_t(k)]));
    int block = 0;
    e.GetValInsert(v[std::size_t(k)], block, x, y, z);
    EXPECT_EQ(e.GetBlockName(block), "PuntoConNome");
  }
  double ax, ay, az;
  ASSERT_TRUE(e.GetValAttrib(e.GetAttribNo(v[6], 0), ax, ay, az, testo));
  // The insert keeps its name, while the plain point, which had none, gets an empty one.
  EXPECT_EQ(testo, "P7");
  ASSERT_TRUE(e.GetValAttrib(e.GetAttribNo(v[5], 0), ax, ay, az, testo));
  EXPECT_EQ(testo, "");
  double w[4] = {};
  e.GetWindowCoord(w[0], w[1], w[2], w[3]);
  EXPECT_THAT(w, ElementsAre(-10.0, -20.0, 110.0, 80.0));
}

TEST_F(DisegnoVecchio, ArcAnglesAreWrittenInDegrees) {
  CTarvelDati d;
  CVlaxEng& eng = d.GetVlaxEng();
  eng.AddEntToList(
      eng.CreateArc(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, 0, 0, 0, 1, 0.0, kPi / 2));
  ASSERT_TRUE(CFileTarvelDati(&d).SalvaFileJX1ZQN(file("v.jx1").c_str()));
  const Byte b = leggi(file("v.jx1"));
  // Two layer records of "0" (13 bytes each), settings of 70 bytes (no
  // block definitions below 650), the entity count, the header, x, y, z.
  const std::size_t arco = 14 + 4 + 2 * 13 + 70 + 4 + 8 + 24;
  double a[2];
  // Copied out because byte 150 of the buffer need not be aligned for a double.
  std::memcpy(a, b.data() + arco, sizeof a);
  EXPECT_EQ(a[0], 0.0);
  EXPECT_NEAR(a[1], 90.0, 1e-9);
}

TEST_F(DisegnoVecchio, BlockRoundTripsAt650And613) {
  CTarvelDati d;
  riempi(d);
  Byte blocchi[2];
  // The same drawing is saved at both versions, so the sizes can be compared at the end.
  const int16_t versioni[2] = {650, 613};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(versioni[k]);
    {
      ofpstream os(file("b").c_str());
      qvr6file::CFileDisVecchio(d.GetVlaxEng()).Salva(os, versioni[k]);
    }
    blocchi[k] = leggi(file("b"));
    CVlaxEng letto;
    {
      ifpstream is(file("b").c_str());
      qvr6file::CFileDisVecchio(letto).Legge(is, versioni[k], false, true);
      EXPECT_FALSE(is.fail());
      char resto;
      // Reading one more byte must fail; otherwise the reader stopped short, and the sections
      // behind the block would be read from the wrong place.
      EXPECT_FALSE(is.read(&resto, 1));  // the whole block, nothing more
    }
    EXPECT_EQ(ids(letto).size(), 3u);
    // Written again, the block is the same.
    {
      ofpstream os(file("c").c_str());
      qvr6file::CFileDisVecchio(letto).Salva(os, versioni[k]);
    }
    // Comparing bytes covers the layers, settings and entities at once, without a check for each
    // field.
    EXPECT_EQ(leggi(file("c")), blocchi[k]);
  }
  // 650 adds only the empty list of block definitions.
  EXPECT_EQ(blocchi[0].size(), blocchi[1].size() + 4);
}

// Hand-made records of version 650 with a block definition.
TEST_F(DisegnoVecchio, HandMadeRecordsAt650) {
  BloccoVecchio b;
  // This layer follows "0", so it has index 1, the one the text entity below names; linetype code
  // 10 is DASHED.
  b.layer.push_back({"STRADE", true, 4, 10});
  // The line inside the definition belongs to the block and must not appear among the entities of
  // the drawing.
  b.blocchi.push_back({[](ofpstream& os) {
    intestazione(os, 2);
    for (int i = 0; i < 6; ++i) os << 1.0;
  }});
  const auto cerchio = [](ofpstream& os) {
    intestazione(os, 3);
    os << 10.0 << 20.0 << 0.0 << 2.0;
  };
  b.entita = {
      tratteggio(9040, 1, cerchio),
      tratteggio(9001, 0, nullptr),  // no boundary: nothing
      // Control vertices with the curve's own vertex (flag 8) on one of them.
      polilinea(
          5,
          {{0, 0, 0, 8}, {5, 5, 0, 8}, {9, 9, 0, 8}, {0, 0, 0, 16}, {5, 5, 0, 16}, {10, 0, 0, 16}}),
      polilinea(5, {{1, 1, 0, 8}, {2, 2, 0, 8}, {3, 3, 0, 8}, {0, 0, 0, 16}, {10, 0, 0, 16}}),
      polilinea(0, {{0, 0, 0, 0}, {1, 0, 0, 0}}, 7),  // layer index past the list
      [](ofpstream& os) { intestazione(os, 99); },    // unknown kind: nothing
      [](ofpstream& os) {
        intestazione(os, 7, 1, 1, 10);
        os << 1.0 << 2.0 << 3.0 << std::string("Via") << 2.0 << 90.0;
      },
  };
  scriviFile(b, 650);
  CTarvelDati r;
  ASSERT_TRUE(apri(r));
  const CVlaxEng& e = r.GetVlaxEng();
  const std::vector<int> v = ids(e);
  // Seven records give five entities: the hatch without a boundary and the unknown kind leave
  // nothing, and what follows them must still be read correctly.
  ASSERT_EQ(v.size(), 5u);

  ASSERT_TRUE(e.IsHatch(v[0]));
  const CEntHatch* hatch = nullptr;
  CEntTable::CEntIterator it(const_cast<CData&>(e.GetData()).getEntTable(), true);
  // The cast gives null for entities of other kinds, so after a search without success `hatch` is
  // null and the assertion below catches it.
  for (; *it; ++it)
    if ((hatch = dynamic_cast<const CEntHatch*>(*it))) break;
  ASSERT_NE(hatch, nullptr);
  // Code 9040 stands for pattern 54, as the ranges in the pattern test further down give it.
  EXPECT_EQ(&hatch->getHatchType(), getHatch(54));
  EXPECT_EQ(hatch->getNoPnts() >= 63, true);
  // The circle has become a ring of boundary points starting at angle 0: centre 10 plus radius 2
  // gives 12.
  EXPECT_NEAR(hatch->getPnt(0).getX(), 12.0, 1e-12);
  EXPECT_EQ(hatch->getHatchScale(), 1.0);

  EXPECT_TRUE(e.IsPolylineClosed(v[1]));
  EXPECT_TRUE(e.IsPolylineClosed(v[2]));
  // The first is fitted, the second approximated, as the engine makes them.
  CVlaxEng atteso;
  // In the first record (5, 5) is both a curve vertex (flag 8) and a control vertex (flag 16), so
  // the curve passes through it and counts as fitted. In the second no curve vertex meets a
  // control vertex, so it counts as approximated. The engine makes the expected flags from the
  // same three control vertices.
  for (bool fit : {true, false}) {
    const int p =
        atteso.CreatePolyline(atteso.GetLayer0(), atteso.GetLineTypeContinuous(), 1, 0, 0.0, 0);
    atteso.AddVertex(p, 0, 0, 0);
    atteso.AddVertex(p, 5, 5, 0);
    atteso.AddVertex(p, 10, 0, 0);
    atteso.ClosePolyline(p);
    fit ? atteso.SetPolySplFit(p) : atteso.SetPolySplAppr(p);
    atteso.AddEntToList(p);
  }
  const std::vector<short> c = curve(e), ca = curve(atteso);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0], ca[0]);
  EXPECT_EQ(c[1], ca[1]);
  // If both flags were equal, the two checks above could not tell the kinds apart.
  EXPECT_NE(c[0], c[1]);
  EXPECT_EQ(c[2], 0);
  // Layer index 7 lies past the two layers, so the entity falls back to layer 0 and is not lost.
  EXPECT_EQ(e.GetLayerOfEnt(v[3]), e.GetLayer0());
  EXPECT_TRUE(e.IsText(v[4]));
  EXPECT_EQ(e.GetLayerNameOfEnt(v[4]), "STRADE");
  EXPECT_EQ(e.GetLineTypeName(e.GetLtypeOfEnt(v[4])), "DASHED");
  double h, rot;
  e.GetParamText(v[4], h, rot);
  // The record holds 90 degrees, while the engine gives radians.
  EXPECT_NEAR(rot, kPi / 2, 1e-9);
}

TEST_F(DisegnoVecchio, PatternCodesGiveThePatternIndex) {
  // The codes are the ends of three runs: up to 9038 the index is the code less 9000, from 9039 to
  // 9052 less 8986, and from 9053 to 9066 less 9014. So 9039 gives 53 but 9053 gives 39. The codes
  // just outside, 8999 and 9067, give 0.
  const std::pair<int16_t, long> casi[] = {{9000, 0},  {9038, 38}, {9039, 53}, {9052, 66},
                                           {9053, 39}, {9066, 52}, {8999, 0},  {9067, 0}};
  BloccoVecchio b;
  for (const auto& c : casi)
    b.entita.push_back(tratteggio(c.first, 1, [](ofpstream& os) {
      // Each hatch needs a boundary, as one without it is dropped and would shift the positions
      // compared below.
      intestazione(os, 3);
      os << 0.0 << 0.0 << 0.0 << 1.0;
    }));
  scriviFile(b, 613);
  CTarvelDati r;
  ASSERT_TRUE(apri(r));
  std::vector<long> indici;
  CEntTable::CEntIterator it(r.GetVlaxEng().GetData().getEntTable(), true);
  for (; *it; ++it)
    if (const auto* h = dynamic_cast<const CEntHatch*>(*it))
      indici.push_back(getHatch(h->getHatchType()));
  ASSERT_EQ(indici.size(), std::size(casi));
  for (std::size_t i = 0; i < indici.size(); ++i)
    EXPECT_EQ(indici[i], casi[i].second) << casi[i].first;
}

TEST_F(DisegnoVecchio, ShortOrDamagedBlockGivesFalse) {
  BloccoVecchio b;
  b.entita = {polilinea(0, {{0, 0, 0, 0}, {1, 0, 0, 0}})};
  // At version 600 the file ends with the drawing block, so cutting its last bytes damages the
  // block itself and no later section.
  scriviFile(b, 600);
  const Byte intero = leggi(file("v.jx1"));
  {
    CTarvelDati r;
    // The whole file must open first; otherwise a false from the cut ones would say nothing about
    // the cuts.
    ASSERT_TRUE(apri(r));
    EXPECT_EQ(ids(r.GetVlaxEng()).size(), 1u);
  }
  // Cut inside the layers, the settings, the entity and the window.
  for (std::size_t n : {std::size_t(20), std::size_t(40), intero.size() - 60, intero.size() - 1}) {
    SCOPED_TRACE(n);
    // Each cut starts from the whole file, so the cuts do not add up.
    scrivi(file("v.jx1"), Byte(intero.begin(), intero.begin() + std::ptrdiff_t(n)));
    CTarvelDati r;
    EXPECT_FALSE(apri(r));
  }
  // A negative count is read as count + 65536; counts beyond the bytes left
  // fail.
  struct Caso {
    int32_t conto;
    bool letto;
  };
  // -65535 + 65536 is 1, which matches the single entity present. -1 becomes 65535 and, like
  // 1000000, asks for more than the file holds.
  for (const Caso c : {Caso{-65535, true}, Caso{-1, false}, Caso{1000000, false}}) {
    SCOPED_TRACE(c.conto);
    // Changes only the count that is written; the one entity behind it stays the same.
    b.contoEntita = c.conto;
    scriviFile(b, 600);
    CTarvelDati r;
    EXPECT_EQ(apri(r), c.letto);
  }
}

}  // namespace
