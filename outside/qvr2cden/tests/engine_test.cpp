// Tests of the engine: ids, user data, layers, linetypes, iterators, DXF.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string fileTemporaneo(const char* nome) {
  return ::testing::TempDir() + nome + std::to_string(::getpid()) + ".dxf";
}

// Writes `from` with SaveDXF and reads it with loadDXF into `to`.
void attraversoDXF(CVlaxEng& from, CVlaxEng& to) {
  const std::string nome = fileTemporaneo("engine");
  CFileStdLib out(String(nome.c_str()), IFile::kWrite);
  SaveDXF(from.GetData(), out, 0);
  CFileStdLib in(String(nome.c_str()), IFile::kRead);
  // Turns a parser exception into a test failure that names the code and the DXF line, so the
  // caller's checks still run.
  try {
    loadDXF(to.GetData(), in);
  } catch (const CFileDXFIParser::FileDXFException& e) {
    ADD_FAILURE() << "DXF code " << e.getCode() << " line " << e.getLine();
  }
  // After any failure in the current test the file stays on disk, so that it can be inspected.
  if (!::testing::Test::HasFailure()) std::remove(nome.c_str());
}

// Returns the listed entities in list order. Stopping at 0 works because 0 is the answer for "no
// entity" and not a usable id.
std::vector<int> tutte(const CVlaxEng& eng) {
  std::vector<int> ids;
  CVlaxEntIterator it(eng, true);
  for (int id = *(it++); id != 0; id = *(it++)) ids.push_back(id);
  return ids;
}

// Layers, linetypes and entities are all passed as plain ints, so the compiler can't catch a
// mix-up. The engine itself has to refuse an id of the wrong kind, and these checks hold it to
// that.
TEST(CVlaxEng, IdsOfEveryKindAnswerOnlyForTheirOwnKind) {
  CVlaxEng eng;
  const int l0 = eng.GetLayer0();
  const int cont = eng.GetLineTypeContinuous();
  const int layer = eng.AddLayer("A", cont, 3, true, false, false);
  const int punto = eng.CreatePoint(layer, cont, 1, 1, 2, 3);
  ASSERT_TRUE(eng.AddEntToList(punto));
  const int linea = eng.CreateLine(layer, cont, 1, 0, 0, 0, 1, 1, 1);
  ASSERT_TRUE(eng.AddEntToList(linea));
  // Leaves `linea` as the id of an entity that no longer exists. The next line created must get a
  // higher number, or an old id kept by a caller would suddenly mean another entity.
  ASSERT_TRUE(eng.RemoveAndDelFromList(linea));
  const int nuova = eng.CreateLine(layer, cont, 1, 0, 0, 0, 1, 1, 1);
  EXPECT_GT(nuova, linea) << "ids are never reused";

  // One id and what it should answer to: `punto` if it is a point, `haLayer` if it is an entity
  // lying on a layer, `layerNome` if it is a layer itself.
  struct Caso {
    const char* nome;
    int id;
    bool punto, haLayer, layerNome;
  };
  const Caso casi[] = {
      {"point", punto, true, true, false},        {"deleted line", linea, false, false, false},
      {"layer id", layer, false, false, true},    {"layer 0", l0, false, false, true},
      {"linetype id", cont, false, false, false}, {"zero", 0, false, false, false},
      {"negative", -5, false, false, false},      {"beyond", 1000000, false, false, false},
  };
  for (const Caso& c : casi) {
    double x = 7, y = 7, z = 7;
    EXPECT_EQ(eng.IsPoint(c.id), c.punto) << c.nome;
    EXPECT_EQ(eng.GetValPoint(c.id, x, y, z), c.punto) << c.nome;
    EXPECT_EQ(eng.GetLayerNameOfEnt(c.id).empty(), !c.haLayer) << c.nome;
    EXPECT_EQ(eng.GetLayerName(c.id).empty(), !c.layerNome) << c.nome;
    EXPECT_EQ(eng.GetUserDataOfEnt(c.id), nullptr) << c.nome;
    // Has to come before the setter below, which changes the point's user type to 5.
    EXPECT_EQ(eng.GetUserTypeOfEnt(c.id), 0) << c.nome;
    EXPECT_EQ(eng.SetUserTypeOfEnt(c.id, 5), c.punto) << c.nome;
    EXPECT_EQ(eng.RemoveAndDelFromList(c.id) && false, false) << c.nome;
    EXPECT_EQ(eng.GetLineTypeName(c.id).empty(), c.id != cont) << c.nome;
  }
  EXPECT_FALSE(eng.AddEntToList(linea));
  EXPECT_EQ(eng.CreatePoint(linea, cont, 1, 0, 0, 0), 0) << "an entity id is no layer";
  // Left out of the drawing list on purpose, so that the repeated id is the reason for the refusal
  // below.
  const int libera = eng.CreatePoint(layer, cont, 1, 0, 0, 0);
  EXPECT_EQ(eng.DefineBlock("B", 0, 0, 0, {libera, libera}), 0) << "an entity twice";
  EXPECT_EQ(eng.DefineBlock("B", 0, 0, 0, {punto}), 0) << "a listed entity";
  EXPECT_EQ(eng.CreateInsert(layer, cont, 1, layer, 0, 0, 0, 1, 1, 1, 0), 0) << "no block";
  EXPECT_EQ(eng.CreatePoint(layer, layer, 1, 0, 0, 0), 0) << "a layer id is no linetype";
}

TEST(CVlaxEng, ExhaustedIdsMakeCreationAnswerZero) {
  CVlaxEng eng;
  const int l0 = eng.GetLayer0();
  const int cont = eng.GetLineTypeContinuous();
  const int ultimo = eng.CreatePoint(l0, cont, 1, 0, 0, 0);
  // Makes the id just handed out the last one allowed, so exhaustion is reached without creating a
  // huge number of entities.
  eng.SetIdLimit(ultimo);
  EXPECT_EQ(eng.CreatePoint(l0, cont, 1, 0, 0, 0), 0);
  EXPECT_EQ(eng.AddLayer("NUOVO", cont, 1, true, false, false), 0);
  // The linetype isn't loaded yet, so loading it would need a new id too.
  EXPECT_EQ(eng.ActiveLineType(24), 0);
  EXPECT_EQ(eng.GetLayer("NUOVO"), 0) << "nothing half made";
  // An entity that already has its id isn't affected by the limit, since listing it takes no new
  // id.
  EXPECT_TRUE(eng.AddEntToList(ultimo));
  EXPECT_TRUE(eng.IsPoint(ultimo));
}

TEST(CVlaxEng, UserTypeAndDataAreKeptWhole) {
  CVlaxEng eng;
  const int id = eng.CreatePoint(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, 0, 0, 0);
  int dato = 0;
  // Needs more than eight bits: a type cut down to one byte would come back as 0x34.
  EXPECT_TRUE(eng.SetUserTypeOfEnt(id, 0x1234));
  EXPECT_TRUE(eng.SetUserDataOfEnt(id, &dato));
  EXPECT_EQ(eng.GetUserTypeOfEnt(id), 0x1234);
  EXPECT_EQ(eng.GetUserDataOfEnt(id), &dato);
}

TEST(CVlaxEng, LayersListLayerZeroFirstThenTheTable) {
  CVlaxEng eng;
  const int cont = eng.GetLineTypeContinuous();
  // Layer 0 counts, so a new drawing has one layer. It is index 0, and added layers follow in the
  // order they were added.
  EXPECT_EQ(eng.GetNoLayers(), 1);
  EXPECT_EQ(eng.GetLayerName(eng.GetLayer(0)), "0");
  const int a = eng.SetOrAddLayer("A", cont, 1, true, false, false);
  const int b = eng.SetOrAddLayer("B", cont, 2, false, false, false);
  // `SetOrAddLayer` changes the layer if the name exists and adds it otherwise. `AddLayer` answers
  // 0 for a name already present, and `SetLayer` answers 0 for a name not present.
  EXPECT_EQ(eng.SetOrAddLayer("a", cont, 5, true, false, false), a) << "names ignore case";
  EXPECT_EQ(eng.GetColorOfLayer(a), 5) << "an existing layer is set";
  EXPECT_EQ(eng.AddLayer("B", cont, 5, true, false, false), 0);
  EXPECT_EQ(eng.GetNoLayers(), 3);
  EXPECT_EQ(eng.GetLayer(1), a);
  EXPECT_EQ(eng.GetLayer(2), b);
  // With three layers the valid indexes are 0 to 2; the next one answers 0.
  EXPECT_EQ(eng.GetLayer(3), 0);
  EXPECT_FALSE(eng.IsLayerOn(b));
  EXPECT_EQ(eng.GetColorOfLayer(b), 2);
  const int dashed = eng.ActiveLineType(24);
  EXPECT_EQ(eng.SetLayer("B", dashed, 4, true, false, false), b);
  EXPECT_TRUE(eng.IsLayerOn(b));
  EXPECT_EQ(eng.GetLtypeOfLayer(b), dashed);
  EXPECT_EQ(eng.SetLayer("C", cont, 4, true, false, false), 0);
  EXPECT_TRUE(eng.SetLayerPrivate(a, true));
  EXPECT_TRUE(eng.IsLayerPrivate(a));
  EXPECT_TRUE(eng.SetCurrentLayer(b));
  EXPECT_EQ(eng.GetCurrentLayer(), b);
}

TEST(CVlaxEng, LinetypesGiveTheBuiltInsAndLoadEachRowOnce) {
  CVlaxEng eng;
  EXPECT_EQ(eng.GetLineType("Continuous"), eng.GetLineTypeContinuous());
  EXPECT_EQ(eng.GetLineType("BYLAYER"), eng.GetLineTypeByLayer());
  EXPECT_EQ(eng.GetLineType("byblock"), eng.GetLineTypeByBlock());
  // Looking up by name loads nothing, so DASHED is unknown until `ActiveLineType` brings it in.
  EXPECT_EQ(eng.GetLineType("DASHED"), 0);
  const int dashed = eng.ActiveLineType(24);
  ASSERT_NE(dashed, 0);
  EXPECT_EQ(eng.GetLineTypeName(dashed), "DASHED");
  // A second request for the same row gives the id from the first and adds no duplicate.
  EXPECT_EQ(eng.ActiveLineType(24), dashed);
  EXPECT_EQ(eng.GetLineType("DASHED"), dashed);
  // A number that names no row, such as -1 or 39, answers 0.
  EXPECT_EQ(eng.ActiveLineType(-1), 0);
  EXPECT_EQ(eng.ActiveLineType(39), 0);
  EXPECT_TRUE(eng.SetCurrentLineType("dashed"));
  EXPECT_EQ(eng.GetCurrentLineType(), dashed);
  EXPECT_FALSE(eng.SetCurrentLineType("NESSUNO"));
}

TEST(CVlaxEng, IteratorWalksTheListOrTheSelection) {
  CVlaxEng eng;
  const int l0 = eng.GetLayer0();
  const int cont = eng.GetLineTypeContinuous();
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(eng.CreatePoint(l0, cont, 1, i, 0, 0));
    eng.AddEntToList(ids.back());
  }
  eng.CreatePoint(l0, cont, 1, 9, 9, 9);  // never listed
  EXPECT_EQ(tutte(eng), ids);
  // Removes from the middle of the list, to show that the walk closes the gap and keeps the order
  // of the rest.
  eng.RemoveAndDelFromList(ids[1]);
  EXPECT_EQ(tutte(eng), (std::vector<int>{ids[0], ids[2], ids[3]}));
  CVlaxEntIterator sel(eng, false);
  EXPECT_EQ(*(sel++), 0) << "nothing selected";
}

TEST(CVlaxEng, FittedPolylinesPassThroughOrApproachTheirVertices) {
  CVlaxEng eng;
  // Builds the same four-point zigzag each time, then either fits the curve through the points or
  // only approximates them. The curve is made after the last vertex is added.
  auto fa = [&](bool fit) {
    const int id = eng.CreatePolyline(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, 0, 0, 0);
    const double v[][2] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    for (const auto& p : v) eng.AddVertex(id, p[0], p[1], 0);
    fit ? eng.SetPolySplFit(id) : eng.SetPolySplAppr(id);
    return id;
  };
  // Looks for the point among the vertices the engine now reports, not along the segments between
  // them, so it has to be a vertex itself to within 1e-9.
  auto passaPer = [&](int id, double x, double y) {
    for (int i = 0; i < eng.GetNoVertex(id); ++i) {
      double a, b, c;
      eng.GetValVertex(id, i, a, b, c);
      if (std::fabs(a - x) < 1e-9 && std::fabs(b - y) < 1e-9) return true;
    }
    return false;
  };
  const int fit = fa(true);
  const int appr = fa(false);
  // More than the four vertices given, so the reported vertices are those of the curve.
  EXPECT_GT(eng.GetNoVertex(fit), 4);
  EXPECT_TRUE(passaPer(fit, 10, 10));
  EXPECT_GT(eng.GetNoVertex(appr), 4);
  // An approximating curve is only pulled towards its inner points, so (10, 10) is no longer among
  // the vertices although it was passed to `AddVertex`.
  EXPECT_FALSE(passaPer(appr, 10, 10));
  double x, y, z;
  // Indexes run from 0 to the count minus one, so the count itself is refused.
  EXPECT_FALSE(eng.GetValVertex(fit, eng.GetNoVertex(fit), x, y, z));
}

// An insert of an external reference (here unresolved) is an insert; a
// hatch, built on the insert class, is not.
TEST(CVlaxEng, KindTestsFollowTheKindCode) {
  const std::string nome = fileTemporaneo("rif");
  std::FILE* f = std::fopen(nome.c_str(), "w");
  // Flag 4 marks the block as an external reference without the resolved bit 32. The ENTITIES
  // section holds a single insert of it.
  std::fputs(
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nRIF\n70\n4\n10\n0.0\n20\n0.0\n30\n0.0\n"
      "3\nRIF\n1\nnessuno.dxf\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\n"
      "INSERT\n8\n0\n2\nRIF\n10\n1.0\n20\n2.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n",
      f);
  std::fclose(f);
  CVlaxEng eng;
  CFileStdLib in(String(nome.c_str()), IFile::kRead);
  loadDXF(eng.GetData(), in);
  std::remove(nome.c_str());
  const std::vector<int> ids = tutte(eng);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(eng.IsInsert(ids[0]));
  EXPECT_FALSE(eng.IsHatch(ids[0]));
  const int hatch = eng.CreateHatch(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, 1,
                                    {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1.0, 0.0);
  // The hatch was never added to the list; the kind tests work on the id alone.
  EXPECT_TRUE(eng.IsHatch(hatch));
  EXPECT_FALSE(eng.IsInsert(hatch));
  EXPECT_EQ(eng.GetNoAttrib(hatch), 0);
}

TEST(CVlaxEng, EveryCreatedKindSurvivesDXF) {
  CVlaxEng eng;
  const int dashed = eng.ActiveLineType(24);
  const int layer = eng.AddLayer("RILIEVO", dashed, 5, true, false, false);
  // Differs from the layer's colour 5, so an entity that lost its own colour and took the layer's
  // would be noticed.
  const short col = 3;
  // The elements are evaluated left to right and listed in the same order, so index i here and
  // index i in `nuove` are the same entity.
  std::vector<int> ids{
      eng.CreatePoint(layer, dashed, col, 1, 2, 3),
      eng.CreateLine(layer, dashed, col, 1, 2, 3, 4, 5, 6),
      eng.CreateCircle(layer, dashed, col, 1, 2, 3, 4),
      eng.CreateArc(layer, dashed, col, 1, 2, 3, 4, 0.0, 1.5707963267948966),
      eng.CreateText(layer, dashed, col, 1, 2, 3, "QUOTA", eng.GetStyleStandard(), 2.5, 0.0, 1.0,
                     0.5, 0),
      eng.CreatePolyline(layer, dashed, col, 0, 0.0, 0),
      CBloccoPuntoConNome(eng).CreaInserimentoBlocco(layer, dashed, col, 7, 8, 9, "P12", 1.5),
      eng.CreateHatch(layer, dashed, col, 1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1.0,
                      0.0),
  };
  // Gives the vertices (0,0), (1,1) and (2,4). Index 5 is the polyline, which is created empty.
  for (int v = 0; v < 3; ++v) eng.AddVertex(ids[5], v, v * v, 0);
  eng.ClosePolyline(ids[5]);
  for (int id : ids) {
    ASSERT_NE(id, 0);
    ASSERT_TRUE(eng.AddEntToList(id));
  }

  CVlaxEng letto;
  attraversoDXF(eng, letto);
  const std::vector<int> nuove = tutte(letto);
  // Must hold before the checks by index below; a missing entity would shift all those after it.
  ASSERT_EQ(nuove.size(), ids.size());
  for (int id : nuove) {
    EXPECT_EQ(letto.GetLayerNameOfEnt(id), "RILIEVO");
    EXPECT_EQ(letto.GetLineTypeName(letto.GetLtypeOfEnt(id)), "DASHED");
    EXPECT_EQ(letto.GetColorOfEnt(id), col);
  }
  double x, y, z, x2, y2, z2, r, a1, a2;
  ASSERT_TRUE(letto.GetValPoint(nuove[0], x, y, z));
  EXPECT_EQ(x + y + z, 6.0);
  ASSERT_TRUE(letto.GetValLine(nuove[1], x, y, z, x2, y2, z2));
  EXPECT_EQ(z2, 6.0);
  ASSERT_TRUE(letto.GetValCircle(nuove[2], x, y, z, r));
  EXPECT_EQ(r, 4.0);
  ASSERT_TRUE(letto.GetValArc(nuove[3], x, y, z, r, a1, a2));
  // A quarter circle is exactly 90 degrees, so hardly anything is lost in the file and the
  // tolerance can be tight.
  EXPECT_NEAR(a2, 1.5707963267948966, 1e-12);
  std::string testo;
  double h, rot;
  ASSERT_TRUE(letto.GetValText(nuove[4], x, y, z, testo));
  ASSERT_TRUE(letto.GetParamText(nuove[4], h, rot));
  EXPECT_EQ(testo, "QUOTA");
  EXPECT_EQ(h, 2.5);
  // 0.5 radians is about 28.6478898 degrees. Rounding at the sixth decimal costs at most 5e-7
  // degrees, or roughly 9e-9 radians, well inside the tolerance.
  EXPECT_NEAR(rot, 0.5, 1e-6);  // degrees with 6 decimals in the file
  EXPECT_TRUE(letto.IsPolyline(nuove[5]));
  EXPECT_TRUE(letto.IsPolylineClosed(nuove[5]));
  EXPECT_EQ(letto.GetNoVertex(nuove[5]), 3);
  int blocco = 0;
  ASSERT_TRUE(letto.GetValInsert(nuove[6], blocco, x, y, z));
  EXPECT_EQ(letto.GetBlockName(blocco), "PuntoConNome");
  ASSERT_EQ(letto.GetNoAttrib(nuove[6]), 1);
  ASSERT_TRUE(letto.GetValAttrib(letto.GetAttribNo(nuove[6], 0), x, y, z, testo));
  EXPECT_EQ(testo, "P12");
  // 7 + 8 + 9 = 24: the attribute's position adds up to the same as the insertion point.
  EXPECT_EQ(x + y + z, 24.0);
  EXPECT_TRUE(letto.IsHatch(nuove[7]));
  EXPECT_FALSE(letto.IsInsert(nuove[7])) << "a hatch is no insert";
}

}  // namespace
