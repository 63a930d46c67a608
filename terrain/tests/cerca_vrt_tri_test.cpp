// Tests of the triangulation command: points taken, layers, merges, results.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr4dgcl/CIntfcProgessCalcTri.h>
#include <qvr4dgcl/DlgSelOpzTri.h>
#include <qvr5uccl/CCercaVrtTri.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Runs the triangulation command on a small in-memory drawing and checks what it leaves behind:
// vertices, triangles, redraw calls, message boxes and progress lines. A test first lists entities
// through Aggiunge and fills opzioni, then Esegui runs the command, which gets its options and
// layers from the answer that Dialogo installed. The message box log, the progress log and the
// dialog answer are shared by the whole process, so SetUp resets them before each test.
// ResultCodes builds its own model and drawing for each row and borrows just the fixture's dialog
// answer.
enum class Tipo { Punto, Inserimento, Linea };
struct Ent {
  Tipo tipo;
  const char* layer;
  int userType;
  double x, y, z;
};

// Lists a drawing entity of the kind, with the user type, on the layer
// (made when missing).
void Aggiunge(CVlaxEng& eng, const Ent& e) {
  const int layer = eng.SetOrAddLayer(e.layer, eng.GetLineTypeContinuous(), 7, true, false, false);
  const int lt = eng.GetLineTypeByLayer();
  int id = 0;
  switch (e.tipo) {
    case Tipo::Punto:
      id = eng.CreatePoint(layer, lt, 256, e.x, e.y, e.z);
      break;
    case Tipo::Inserimento:
      id = CBloccoPuntoConNome(eng).CreaInserimentoBlocco(layer, lt, 256, e.x, e.y, e.z, "P", 1);
      break;
    case Tipo::Linea:
      // The line starts at the entity's own x, so a line taken by mistake would show up in the
      // vertex list under that x.
      id = eng.CreateLine(layer, lt, 256, e.x, e.y, e.z, e.x + 1, e.y, e.z);
      break;
  }
  // In the tests below type 0 depends on the chosen layers, 1 is a station, 2 a surveyed point, 3
  // an orientation point and 10 a named-point block.
  eng.SetUserTypeOfEnt(id, e.userType);
  eng.AddEntToList(id);
}

class CercaVrtTri : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageBoxResponder({});
    platform::clearMessageBoxLog();
    CIntfcProgessCalcTri::AzzeraRegistro();
    // The default answer is OK with one layer, the same one that Punto uses when no layer is
    // given.
    Dialogo(true, {"TERRENO"}, 1);
  }
  // The installed answer captures the fixture's address, so it must be removed before the fixture
  // is destroyed.
  void TearDown() override { dlgselopztri::SetRisposta({}); }

  // The options dialog answers ok, choosing the layers and the count.
  void Dialogo(bool ok, std::vector<std::string> scelti, int n) {
    // The fixture is captured by pointer and the arguments by value: opzioni is read when the
    // dialog opens, so a test may still change it after calling Dialogo, while the layers and the
    // count are fixed here.
    dlgselopztri::SetRisposta([this, ok, scelti, n](COpzTri& o, const std::vector<std::string>&,
                                                    std::vector<std::string>& sel, int& count) {
      o = opzioni;
      sel = scelti;
      // The count is passed apart from the list, so a test can choose fewer layers than it lists.
      count = n;
      return ok;
    });
  }

  void Punto(double x, double y, double z, const char* layer = "TERRENO", int tipo = 0) {
    Aggiunge(eng, {Tipo::Punto, layer, tipo, x, y, z});
  }

  // Vertices keep the order they have in the TIN, so comparing the whole list also checks the
  // command's vertex order.
  std::vector<std::array<double, 3>> Vertici() {
    std::vector<std::array<double, 3>> v;
    for (int i = 0; i < dtm.GetTri().GetNuVrt(); ++i) {
      const TCoVrt* p = dtm.GetTri().GetVrtAt(i);
      v.push_back({p->x, p->y, p->z});
    }
    return v;
  }

  std::vector<std::array<int, 3>> Triangoli() const {
    // The cast lets a const method reach the TIN; the TIN is just read here.
    CTri& t = const_cast<CDtm&>(dtm).GetTri();
    std::vector<std::array<int, 3>> v;
    for (int k = 0; k < t.GetNuTri(); ++k) {
      std::array<int, 3> a{t.GetVrtDiTri(k, 0), t.GetVrtDiTri(k, 1), t.GetVrtDiTri(k, 2)};
      // Sorting the three indices, and then the list, makes the comparison ignore winding, first
      // vertex and triangle order: a triangle stored as 3, 4, 1 is compared as 1, 3, 4.
      std::sort(a.begin(), a.end());
      v.push_back(a);
    }
    std::sort(v.begin(), v.end());
    return v;
  }

  std::vector<std::string> ChiamateDis() const {
    std::vector<std::string> v;
    for (const auto& c : dis.GetRegistro()) v.push_back(c.nome);
    return v;
  }

  void Esegui() { FCercaVrtTri(dtm, dis, eng, 0); }

  // The TIN of a model that already has one triangle.
  void TriangoloEsistente() {
    dtm.GetTri().AggiungeVrt({0, 0, 0});
    dtm.GetTri().AggiungeVrt({1, 0, 0});
    dtm.GetTri().AggiungeVrt({0, 1, 0});
    dtm.GetTri().AggiungeTri(0, 1, 2);
  }

  COpzTri opzioni;
  CDtm dtm;
  // Built from dtm, so it must stay declared after it: members are initialised in declaration
  // order.
  CDisDtm dis{dtm};
  CVlaxEng eng;
};

// The full refresh in its expected order: the three deletions come first, then the three
// additions.
const std::vector<std::string> kRidisegno{"DelAllTri", "DelAllVnc", "DelAllCnt",
                                          "AddAllTri", "AddAllVnc", "AddAllCnt"};

TEST_F(CercaVrtTri, SmallDrawingWithBreaklineAndBoundaryGivesItsTin) {
  Punto(10, 10, 3);
  Punto(0, 0, 1);
  Aggiunge(eng, {Tipo::Inserimento, "TERRENO", 0, 10, 0, 2});
  // This layer is not among the chosen ones; the point gets in as a station, through user type 1
  // and conStazioni.
  Punto(0, 10, 4, "STAZIONI", 1);
  Punto(3, 5, 5);
  Punto(20, 0, 9);  // outside the boundary
  TVrtVnc v;
  // The breakline joins the points that become vertices 3 and 1, and the expected triangles 1-2-3
  // and 1-3-4 share that side.
  v.pt[0] = {10, 0, 2};
  v.pt[1] = {0, 10, 4};
  dtm.GetVnc().AggiungeVnc(v);
  dtm.GetCntBordi().AggiungeSngCnt({{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}});
  opzioni.conStazioni = true;
  opzioni.usaLineeVincolo = true;
  opzioni.filtraPuntiBordo = true;
  opzioni.usaBordi = true;

  Esegui();

  // The expected order is by rising x, then rising y, not the order of insertion: (10, 10) was
  // added first and comes last.
  const std::vector<std::array<double, 3>> attesi{
      {0, 0, 1}, {0, 10, 4}, {3, 5, 5}, {10, 0, 2}, {10, 10, 3}};
  EXPECT_EQ(Vertici(), attesi);
  // The breakline 3-1 is a side though 0-4 would be the shorter diagonal.
  const std::vector<std::array<int, 3>> tri{{0, 1, 2}, {0, 2, 3}, {1, 2, 3}, {1, 3, 4}};
  EXPECT_EQ(Triangoli(), tri);
  EXPECT_TRUE(platform::messageBoxLog().empty());
  EXPECT_EQ(ChiamateDis(), kRidisegno);
  EXPECT_TRUE(dtm.IsModified());
  EXPECT_TRUE(dtm.GetOpzDtm().mostraTriangoli);
  EXPECT_EQ(eng.GetScreenLog(), std::vector<std::string>{"RedrawAllView"});
  const auto prog = CIntfcProgessCalcTri::GetRegistro();
  ASSERT_FALSE(prog.empty());
  EXPECT_EQ(prog.front().tipo, CIntfcProgessCalcTri::TChiamata::Create);
  EXPECT_EQ(prog.front().titolo, "Considero il punto");
}

TEST_F(CercaVrtTri, QuestionBeforeReplacingTriangles) {
  TriangoloEsistente();
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDNO; });
  Esegui();
  ASSERT_EQ(platform::messageBoxLog().size(), 1u);
  const auto box = platform::messageBoxLog()[0];
  EXPECT_EQ(box.text, "Creazione Triangoli già eseguita\n\nContinuo ugualmente ?");
  EXPECT_EQ(box.caption, "CREAZIONE TRIANGOLI");
  EXPECT_EQ(box.type, platform::MB_YESNO | platform::MB_ICONQUESTION);
  EXPECT_EQ(dtm.GetTri().GetNuTri(), 1);
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), 3);
  EXPECT_TRUE(dis.GetRegistro().empty());
  EXPECT_FALSE(dtm.IsModified());
  // The dialog was not opened, so the question comes before it and No ends the command there.
  EXPECT_EQ(dlgselopztri::GetConteggio(), 0);

  // Yes, then a cancelled dialog: the TIN stays as it was.
  platform::setMessageBoxResponder({});
  Dialogo(false, {}, 0);
  Esegui();
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), 3);
  EXPECT_EQ(dtm.GetTri().GetNuTri(), 1);
  EXPECT_TRUE(dis.GetRegistro().empty());
  EXPECT_FALSE(dtm.IsModified());
  EXPECT_TRUE(eng.GetScreenLog().empty());
}

// Vertices without triangles do not raise the question, hence the empty message log.
TEST_F(CercaVrtTri, CancelWithoutTrianglesLeavesTheVertices) {
  dtm.GetTri().AggiungeVrt({1, 2, 3});
  Dialogo(false, {}, 0);
  Esegui();
  EXPECT_TRUE(platform::messageBoxLog().empty());
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), 1);
  EXPECT_TRUE(dis.GetRegistro().empty());
  EXPECT_FALSE(dtm.IsModified());
  EXPECT_TRUE(eng.GetScreenLog().empty());
}

TEST_F(CercaVrtTri, LayerListStartsWithLayerZeroAndSkipsPrivateLayers) {
  const int lt = eng.GetLineTypeContinuous();
  eng.SetOrAddLayer("A", lt, 256, true, false, false);
  eng.SetLayerPrivate(eng.SetOrAddLayer("NASCOSTO", lt, 256, true, false, false), true);
  eng.SetOrAddLayer("B", lt, 256, true, false, false);
  // Cancelling is enough here, because the test looks at the layer list handed to the dialog and
  // not at any result.
  Dialogo(false, {}, 0);
  Esegui();
  // "0" is expected twice, so code that removed the repeated name would fail this test.
  const std::vector<std::string> attesi{"0", "0", "A", "B"};
  EXPECT_EQ(dlgselopztri::GetUltimiLayer(), attesi);
}

// Each entity sits at its own x; the TIN's vertices tell which were taken
// (fewer than four: result 90, the vertices stay).
TEST_F(CercaVrtTri, WhichEntitiesAreTaken) {
  struct Caso {
    const char* nome;
    Ent ent;
    bool preso;
  };
  // No case sits at x = 5, because the line at 4 ends there and a vertex taken from that end would
  // be mistaken for another case.
  const Caso casi[] = {
      {"point on a chosen layer", {Tipo::Punto, "TERRENO", 0, 1, 0, 0}, true},
      {"insert on a chosen layer", {Tipo::Inserimento, "TERRENO", 0, 2, 0, 0}, true},
      {"point on another layer", {Tipo::Punto, "ALTRO", 0, 3, 0, 0}, false},
      {"line on a chosen layer", {Tipo::Linea, "TERRENO", 0, 4, 0, 0}, false},
      {"beyond the count of chosen layers", {Tipo::Punto, "FUORI", 0, 6, 0, 0}, false},
      {"station, any layer", {Tipo::Punto, "ALTRO", 1, 7, 0, 0}, true},
      {"surveyed point, option off", {Tipo::Punto, "TERRENO", 2, 8, 0, 0}, false},
      {"orientation point", {Tipo::Punto, "ALTRO", 3, 9, 0, 0}, true},
      {"named-point block", {Tipo::Inserimento, "ALTRO", 10, 10, 0, 0}, true},
      {"user type 4", {Tipo::Punto, "TERRENO", 4, 11, 0, 0}, false},
      {"station that is a line", {Tipo::Linea, "TERRENO", 1, 12, 0, 0}, false},
  };
  opzioni.conStazioni = true;
  opzioni.conOrientamenti = true;
  opzioni.conPuntiConNome = true;
  // Two layers are listed but the count is 1, so "FUORI" must be ignored although it is in the
  // list.
  Dialogo(true, {"TERRENO", "FUORI"}, 1);
  for (const Caso& c : casi) Aggiunge(eng, c.ent);
  Esegui();
  std::vector<double> xs;
  for (const auto& v : Vertici()) xs.push_back(v[0]);
  // The count must be exactly 1 for a taken entity, so one that entered twice would fail too.
  for (const Caso& c : casi)
    EXPECT_EQ(std::count(xs.begin(), xs.end(), c.ent.x) == 1, c.preso) << c.nome;
}

// The drawing's layer names ignore case, so this drawing has only the other
// spelling.
TEST_F(CercaVrtTri, LayerNamesMatchWithRegardToCase) {
  // The points zigzag between y = 0 and y = 1, so they are not aligned; the empty result comes
  // from the layer name.
  for (int i = 0; i < 4; ++i) Punto(i, i % 2, 0, "terreno");
  Esegui();
  EXPECT_TRUE(Vertici().empty());
}

// A run is measured from its first point: 0.0006 joins 0, but 0.0012 starts a new vertex although
// it is just 0.0006 from its neighbour. The means are x = 0.0003 and z = (1 + 3) / 2 = 2. The pair
// at (5, 5) differs by 0.0005 and 0.0009, about 0.00103 in a straight line, and still merges.
TEST_F(CercaVrtTri, ClosePointsMergeIntoRunsFromTheirFirstPoint) {
  Punto(5, 5, 10);
  Punto(5.0005, 5.0009, 20);
  Punto(0, 0, 1);
  Punto(0.0006, 0, 3);
  Punto(0.0012, 0, 7);
  Esegui();
  const auto v = Vertici();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_DOUBLE_EQ(v[0][0], 0.0003);
  EXPECT_DOUBLE_EQ(v[0][2], 2);
  EXPECT_EQ(v[1], (std::array<double, 3>{0.0012, 0, 7}));
  EXPECT_DOUBLE_EQ(v[2][0], 5.00025);
  EXPECT_DOUBLE_EQ(v[2][1], 5.00045);
  EXPECT_DOUBLE_EQ(v[2][2], 15);
}

TEST_F(CercaVrtTri, ProgressLineAtTheEleventhPointAndEveryTenthAfter) {
  for (int i = 0; i < 25; ++i) Punto(i, i % 2, 0);
  Esegui();
  std::vector<int> righe;
  bool chiusa = false;
  for (const auto& c : CIntfcProgessCalcTri::GetRegistro()) {
    // Lines are collected up to the first Destroy, since windows opened later write to the same
    // log.
    if (c.tipo == CIntfcProgessCalcTri::TChiamata::ScriviRiga && !chiusa) righe.push_back(c.valore);
    if (c.tipo == CIntfcProgessCalcTri::TChiamata::Destroy) chiusa = true;
  }
  EXPECT_EQ(righe, (std::vector<int>{11, 21}));
  EXPECT_TRUE(chiusa);
}

// Codes 90 to 92 say why there is no triangle; every code below 100 refreshes
// the drawing and marks the model modified.
TEST_F(CercaVrtTri, ResultCodes) {
  struct Caso {
    const char* nome;
    std::vector<std::array<double, 2>> punti;
    bool bordo;
    int nVrt;
    bool modificato;
    bool mostra;
    const char* messaggio;
  };
  // Ten points on y = 2x, from (0, 0) to (9, 18): enough in number, but without any area.
  std::vector<std::array<double, 2>> retta;
  for (int i = 0; i < 10; ++i) retta.push_back({double(i), 2.0 * i});
  const Caso casi[] = {
      {"0: triangles", {{0, 0}, {4, 0}, {2, 1}, {2, 3}}, false, 4, true, true, nullptr},
      {"90: three points",
       {{0, 0}, {4, 0}, {2, 1}},
       false,
       3,
       true,
       true,
       "Punti insufficienti: ne servono almeno 4\n\nTriangolazione non eseguita"},
      {"92: on one line", retta, false, 10, true, true,
       "I punti sono tutti allineati o hanno coordinate non valide\n\nTriangolazione non "
       "eseguita"},
      {"100: all filtered",
       {{50, 50}, {60, 50}, {50, 60}, {70, 70}},
       true,
       0,
       false,
       true,
       nullptr},
      {"no point", {}, false, 0, false, false, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CDtm d;
    CDisDtm ds(d);
    CVlaxEng e;
    platform::clearMessageBoxLog();
    for (const auto& p : c.punti) Aggiunge(e, {Tipo::Punto, "TERRENO", 0, p[0], p[1], 1});
    // Set on every row, so that a filter switched on by one row does not carry over to the next.
    opzioni.filtraPuntiBordo = c.bordo;
    // The boundary lies between 0 and 1 while the row's points start at 50, so the filter drops
    // them all.
    if (c.bordo) d.GetCntBordi().AggiungeSngCnt({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    FCercaVrtTri(d, ds, e, 0);
    const auto log = platform::messageBoxLog();
    ASSERT_EQ(log.size(), c.messaggio ? 1u : 0u);
    if (c.messaggio) {
      EXPECT_EQ(log[0].text, c.messaggio);
      EXPECT_EQ(log[0].caption, "CREAZIONE TRIANGOLI");
      EXPECT_EQ(log[0].type, platform::MB_OK | platform::MB_ICONWARNING);
    }
    EXPECT_EQ(d.GetTri().GetNuVrt(), c.nVrt);
    // Works because the one row with triangles is also the one with four vertices; a new row with
    // four vertices and no triangle would need its own field.
    EXPECT_EQ(d.GetTri().GetNuTri() > 0, c.nVrt == 4);
    EXPECT_EQ(d.IsModified(), c.modificato);
    EXPECT_EQ(d.GetOpzDtm().mostraTriangoli, c.mostra);
    std::vector<std::string> chiamate;
    for (const auto& k : ds.GetRegistro()) chiamate.push_back(k.nome);
    // When nothing was modified the drawing still gets one call, the deletion of the shown
    // triangles, and no redraw after it.
    EXPECT_EQ(chiamate, c.modificato ? kRidisegno : std::vector<std::string>{"DelAllTri"});
  }
}

}  // namespace
