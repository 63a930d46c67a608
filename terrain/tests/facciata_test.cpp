// A TIN and its contour lines drawn, through DXF, and removed again.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <qvr4dgcl/DlgCvLv.h>
#include <qvr4dgcl/DlgSelOpzTri.h>
#include <qvr5uccl/CCalcCvLv.h>
#include <qvr5uccl/CCercaVrtTri.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Drawing points on a cone, triangulated and contoured into the real
// drawing, written as DXF and read into a new engine.
TEST(TerrenoNelDisegno, TrianglesAndContourLinesSurviveDXF) {
  CVlaxEng eng;
  CDtm dtm;
  CDisDtm dis(dtm, eng);
  const int layer = eng.AddLayer("PUNTI", eng.GetLineTypeContinuous(), 3, true, false, false);
  // The 49 points fall from 100 in the middle to 100 - sqrt(18) = 95.76 at the corners, so a step
  // of 1 has levels to trace between them.
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      eng.AddEntToList(eng.CreatePoint(layer, eng.GetLineTypeByLayer(), 256, i * 10.0, j * 10.0,
                                       100.0 - std::hypot(i, j)));
  platform::setMessageBoxResponder({});
  dlgselopztri::SetRisposta(
      [](COpzTri&, const std::vector<std::string>&, std::vector<std::string>& sel, int& count) {
        sel = {"PUNTI"};
        count = 1;
        return true;
      });
  dlgcvlv::SetRisposte(
      [](double& eq, double& passo, double& t) {
        eq = 1.0;
        passo = 5.0;
        t = 1.0;
        return true;
      },
      {}, {});

  FCercaVrtTri(dtm, dis, eng, 0);
  ASSERT_GT(dtm.GetTri().GetNuTri(), 0);
  CCalcCvLv(dtm, dis, eng, 0).Esegui();
  ASSERT_GT(dtm.GetCvLv().GetNuCvLv(), 0);
  // The model's own entities are never taken as points: a second run finds
  // the same vertices.
  const int vertici = dtm.GetTri().GetNuVrt();
  const int triangoli = dtm.GetTri().GetNuTri();
  // The second run finds an existing model and asks once whether to go on, hence the yes and the
  // single message expected below. By now the drawing also holds triangles and contour lines, so
  // equal counts show that their entities were not read as new points.
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDYES; });
  platform::clearMessageBoxLog();
  FCercaVrtTri(dtm, dis, eng, 0);
  EXPECT_EQ(platform::messageBoxLog().size(), 1u);
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), vertici);
  EXPECT_EQ(dtm.GetTri().GetNuTri(), triangoli);
  // These answers are shared by the whole test program, so they are reset here before anything
  // else can pick them up.
  dlgselopztri::SetRisposta({});
  dlgcvlv::SetRisposte({}, {}, {});
  platform::setMessageBoxResponder({});

  // The contour lines' entities carry their lines.
  int curve = 0;
  CVlaxEntIterator it(eng, true);
  // The iterator returns 0 once the drawing is exhausted. Each contour entity must point to a line
  // that the model still holds, and the total must match, so neither a leftover entity nor an
  // undrawn line goes unnoticed.
  for (int id = *(it++); id != 0; id = *(it++)) {
    if (eng.GetUserTypeOfEnt(id) != CDisDtm::kCurva) continue;
    ++curve;
    const auto* linea = static_cast<const TSngCvLv*>(eng.GetUserDataOfEnt(id));
    bool delModello = false;
    for (int i = 0; i < dtm.GetCvLv().GetNuCvLv(); ++i)
      delModello |= dtm.GetCvLv().GetSngCvLvAt(i) == linea;
    EXPECT_TRUE(delModello);
  }
  EXPECT_EQ(curve, dtm.GetCvLv().GetNuCvLv());

  // The process id keeps test programs that run at the same time from sharing a file.
  const std::string nome = ::testing::TempDir() + "terreno" + std::to_string(::getpid()) + ".dxf";
  CFileStdLib out(String(nome.c_str()), IFile::kWrite);
  SaveDXF(eng.GetData(), out, 0);
  CVlaxEng letto;
  CFileStdLib in(String(nome.c_str()), IFile::kRead);
  loadDXF(letto.GetData(), in);
  std::remove(nome.c_str());

  // Entities are counted by layer name, because the new engine has only what the file carried. The
  // 49 points must come back along with one entity per triangle, and each contour line must have
  // one entity on both the kLayerCurve and the kLayerSpezzate layer.
  std::map<std::string, int> perLayer;
  CVlaxEntIterator it2(letto, true);
  for (int id = *(it2++); id != 0; id = *(it2++)) ++perLayer[letto.GetLayerNameOfEnt(id)];
  EXPECT_EQ(perLayer["PUNTI"], 49);
  EXPECT_EQ(perLayer[CDisDtm::kLayerTriangoli], dtm.GetTri().GetNuTri());
  EXPECT_EQ(perLayer[CDisDtm::kLayerCurve], dtm.GetCvLv().GetNuCvLv());
  EXPECT_EQ(perLayer[CDisDtm::kLayerSpezzate], dtm.GetCvLv().GetNuCvLv());
}

// Deleting the drawing of one contour line removes its entity only.
TEST(TerrenoNelDisegno, EachDelRemovesWhatItsAddDrew) {
  CVlaxEng eng;
  CDtm dtm;
  CDisDtm dis(dtm, eng);
  dtm.GetTri().AggiungeVrt({0, 0, 0});
  dtm.GetTri().AggiungeVrt({1, 0, 0});
  dtm.GetTri().AggiungeVrt({0, 1, 0});
  dtm.GetTri().AggiungeTri(0, 1, 2);
  dtm.GetCvLv().NuovoCvLv(1.0, 1.0, 1.0);
  dtm.GetCvLv().NuovoCvLv(2.0, 1.0, 1.0);
  TSngCvLv* a = dtm.GetCvLv().GetSngCvLvAt(0);
  TSngCvLv* b = dtm.GetCvLv().GetSngCvLvAt(1);
  // This counts everything in the drawing, so an entity left behind by any call shows up. One
  // triangle and two lines make 3.
  auto conta = [&] {
    int n = 0;
    CVlaxEntIterator it(eng, true);
    while (*(it++) != 0) ++n;
    return n;
  };
  dis.AddAllTri();
  dis.AddAllCvLv();
  EXPECT_EQ(conta(), 3);
  dis.DelDisSngCvLv(a);
  EXPECT_EQ(conta(), 2);
  // Line a is drawn again after its removal and b is then removed, which leaves the triangle and
  // a. DelAllCvLv therefore meets one line that is drawn and one that is not.
  dis.AddDisSngCvLv(a);
  dis.DelDisSngCvLv(b);
  EXPECT_EQ(conta(), 2);
  dis.DelAllCvLv();
  dis.DelAllTri();
  EXPECT_EQ(conta(), 0);
}

}  // namespace
