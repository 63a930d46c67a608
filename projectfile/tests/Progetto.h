#pragma once
// A small project of every kind of data, files in a folder of the test's own,
// and byte access to the files.

#include <fpstream/FpStream.h>
#include <gtest/gtest.h>
#include <qvr5dati/CTarvelDati.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Byte = std::vector<unsigned char>;

class ProgettoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("qvr6file_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string file(const char* nome) const { return (dir / nome).string(); }

  static Byte leggi(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Byte(std::istreambuf_iterator<char>(in), {});
  }
  static void scrivi(const std::string& path, const Byte& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // The int16 at offset 12 of a project file.
  static void poniVersione(Byte& b, int16_t v) {
    b[12] = static_cast<unsigned char>(v & 0xFF);
    b[13] = static_cast<unsigned char>((v >> 8) & 0xFF);
  }

  std::filesystem::path dir;
};

// Fills every data model of the root with a little data.
inline void riempi(CTarvelDati& d) {
  CLibCmp& lib = d.GetLibCmp();
  lib.CalcDsOr.IndcRifr = 0.13;
  CJob* job = lib.AddJob();
  job->SetLabels("Rilievo", "Comune", "2026", "");
  CSta* sta = lib.AddSta(0);
  sta->SetNome("S1");
  sta->SetCoordX(100.0);
  sta->SetCoordY(200.0);
  sta->SetCoordZ(10.0);
  CPun* pun = lib.AddPun(0, 0);
  pun->SetNome("P1");
  pun->SetDtIntAng(12.5, 99.5, 33.25);
  COri* ori = lib.AddOri();
  ori->SetNome("O1");
  ori->SetCoordX(150.0);

  CCrn& crn = d.GetCrn();
  crn.AggiungiAtFine();
  crn.SetNome(0, "Tavola 1");
  crn.SetScala(0, 500.0);
  crn.SetCoordinate(0, 0.0, 0.0, 100.0, 0.0, 100.0, 80.0);
  crn.SetCrnCurr(0);

  CCts& cts = d.GetCts();
  cts.SetFogl("12");
  CRig rig;
  rig.SetTipoRiga('1');
  rig.SetDatoRea1(45.5);
  rig.AddVrt(CCtsVrt{"V1", 'C', 'N'});
  cts.AddRig(rig);

  CDtm& dtm = d.GetDtm();
  dtm.GetTri().GetOpzTri().conPunti = true;
  dtm.GetCvLv().GetOpzCvLv().equidistanza = 0.5;
  dtm.GetOpzDtm().decimali = 3;
  dtm.GetVnc().AggiungeVnc(TVrtVnc{{{0, 0, 1}, {10, 0, 2}}});
  dtm.GetCntBuchi().AggiungeSngCnt({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}});
  dtm.GetCntBordi().AggiungeSngCnt({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}});
  CTri& tri = dtm.GetTri();
  tri.AggiungeVrt({0, 0, 1});
  tri.AggiungeVrt({10, 0, 2});
  tri.AggiungeVrt({0, 10, 3});
  tri.AggiungeTri(0, 2, 1);
  CCvLv& cv = dtm.GetCvLv();
  cv.NuovoCvLv(1.5, 1.0, 0.25);
  TVrtPol v;
  v.x = 1.0;
  v.y = 2.0;
  v.dxMax = 0.5f;
  cv.AddVrtAdUlt(v);

  CLibPnt& pnt = d.GetLibPnt();
  pnt.AddGrp()->SetLabels("Capisaldi", "", "", "");
  CPunPnt* p = pnt.AddPtn(0);
  p->SetNome("CS1");
  p->SetCoordX(1000.0);
  p->SetCoordY(2000.0);
  p->SetCoordZ(30.0);
}

// A project file written section by section in the order of the file
// layout, at any version; a marker of 0 ends it after the cadastral record.
inline void scriviJX1(const std::string& path, CTarvelDati& d, int16_t version, int32_t marker) {
  ofpstream os(path.c_str());
  os << std::string("ZQN") << version;
  os << int32_t(0);  // the empty drawing block
  if (version < 602) return;
  d.GetLibCmp().SalvaInFile(os, version);
  d.GetCrn().SalvaLeCornici(os);
  d.GetCts().SalvaInFile(os, version);
  os << marker;
  if (marker != 0) {
    CDtm& t = d.GetDtm();
    t.GetTri().GetOpzTri().SalvaInFile(os, version);
    t.GetCvLv().GetOpzCvLv().SalvaInFile(os);
    t.GetOpzDtm().SalvaInFile(os);
    t.GetVnc().SalvaInFile(os);
    t.GetCntBuchi().SalvaInFile(os);
    t.GetCntBordi().SalvaInFile(os);
    t.GetTri().SalvaInFile(os);
    t.GetCvLv().SalvaInFile(os);
    if (version > 680) d.GetLibPnt().SalvaInFile(os, version);
  }
  os << int32_t(0);
}
