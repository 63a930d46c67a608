// Writes the seed corpus of project_file_fuzz into the folder it is given: a
// small project of every kind of data saved at version 690 and at 613, both
// without their 5-byte signature (the fuzz target adds it).

#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileTarvelDati.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Fills one project in memory and saves it in two formats through the same temporary file.
// Progetto supplies the data, and Copia takes each saved file to its final name without the first
// five bytes. Since the second save replaces the first, each copy has to be made before the next
// save.
void Progetto(CTarvelDati& d) {
  CLibCmp& lib = d.GetLibCmp();
  lib.AddJob()->SetLabels("Rilievo", "", "", "");
  CSta* s = lib.AddSta(0);
  s->SetNome("S1");
  s->SetCoordX(100.0);
  s->SetCoordY(200.0);
  // Job 0 and its station 0 must already exist, as the point is attached to them by index.
  CPun* p = lib.AddPun(0, 0);
  p->SetNome("1");
  p->SetDtIntAng(25.0, 99.5, 12.0);
  lib.AddOri()->SetNome("O1");
  d.GetCrn().AggiungiAtFine();
  d.GetCrn().SetNome(0, "Tavola");
  CRig rig;
  rig.AddVrt(CCtsVrt{"V", 'C', 'N'});
  d.GetCts().AddRig(rig);
  CDtm& t = d.GetDtm();
  t.GetVnc().AggiungeVnc(TVrtVnc{{{0, 0, 1}, {5, 0, 1}}});
  t.GetCntBordi().AggiungeSngCnt({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}});
  t.GetTri().AggiungeVrt({0, 0, 1});
  t.GetTri().AggiungeVrt({9, 0, 2});
  t.GetTri().AggiungeVrt({0, 9, 3});
  // The triangle names its vertices by index, so all three are added first. The order 0, 2, 1 runs
  // (0,0), (0,9), (9,0), clockwise in plan.
  t.GetTri().AggiungeTri(0, 2, 1);
  t.GetCvLv().NuovoCvLv(1.5, 1.0, 0.5);
  t.GetCvLv().AddVrtAdUlt(TVrtPol{});
  d.GetLibPnt().AddGrp();
  d.GetLibPnt().AddPtn(0)->SetNome("CS1");
  CVlaxEng& eng = d.GetVlaxEng();
  const int lt = eng.GetLineTypeContinuous();
  const int layer = eng.AddLayer("RILIEVO", eng.ActiveLineType(24), 3, true, false, false);
  eng.AddEntToList(eng.CreateLine(layer, lt, 256, 0, 0, 0, 10, 5, 0));
  eng.AddEntToList(eng.CreateCircle(layer, lt, 2, 5, 5, 0, 2.5));
  eng.AddEntToList(eng.CreateArc(layer, lt, 2, 5, 5, 0, 3, 0.0, 1.5));
  eng.AddEntToList(eng.CreateText(layer, lt, 256, 1, 2, 0, "Casa", 0, 1.5, 0, 1, 0.5, 0));
  eng.AddEntToList(eng.CreatePoint(layer, lt, 1, 7, 7, 7));
  const int poly = eng.CreatePolyline(layer, lt, 4, 0, 0.0, 0);
  // The vertices are (0,0), (4,16) and (8,64). The polyline is filled and closed before it enters
  // the entity list.
  for (double x : {0.0, 4.0, 8.0}) eng.AddVertex(poly, x, x * x, 0);
  eng.ClosePolyline(poly);
  eng.AddEntToList(poly);
}

// The file without its signature.
void Copia(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> b{std::istreambuf_iterator<char>(in), {}};
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  // A file of five bytes or fewer leaves an empty seed.
  if (b.size() > 5) out.write(b.data() + 5, std::streamsize(b.size() - 5));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: project_file_seeds <folder>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  CTarvelDati d;
  Progetto(d);
  CFileTarvelDati f(&d);
  const std::string tmp = (dir / "tmp.jx1").string();
  // A failed save ends the run with 1 before anything is copied from it.
  if (!f.SalvaFileJX1(tmp.c_str())) return 1;
  Copia(tmp, (dir / "v690.jx1").string());
  if (!f.SalvaFileJX1ZQN(tmp.c_str())) return 1;
  Copia(tmp, (dir / "v613.jx1").string());
  std::filesystem::remove(tmp);
  return 0;
}
