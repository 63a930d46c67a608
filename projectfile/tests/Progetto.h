/*
 * Gives the tests a folder of their own, whole-file byte access, a project filled with known
 * values and a writer that lays a project file down section by section at a chosen version. riempi
 * puts data into a CTarvelDati, scriviJX1 streams that data in file order, and leggi and parti
 * turn the written file into bytes that can be compared or cut; poniVersione and scrivi alter
 * bytes and put them back. The offsets used here count the 5 leading stream bytes, the 4-byte
 * length and 3 characters of "ZQN", and the 2-byte version, so the drawing block starts at byte
 * 14.
 */
#pragma once
// A small project of every kind of data, files in a folder of the test's own,
// and byte access to the files.

#include <fpstream/FpStream.h>
#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr5dati/CTarvelDati.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BloccoVecchio.h"

using Byte = std::vector<unsigned char>;

class ProgettoTest : public ::testing::Test {
 protected:
  // Suite and test name together make the path, so two tests do not share files. The folder is
  // removed before it is created, because a run that was broken off may have left files that would
  // be read as this run's.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("qvr6file_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string file(const char* nome) const { return (dir / nome).string(); }

  // A file that cannot be opened gives an empty vector, the same as an empty file.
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
    // Low byte first: 690 is 0x02B2, so byte 12 becomes 0xB2 and byte 13 becomes 0x02. The vector
    // must already hold 14 bytes, since the index is not checked.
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
  ori->SetCoordY(250.0);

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
  dtm.GetOpzDtm().interruttori[8] = true;
  dtm.GetOpzDtm().colori[0] = 174;
  dtm.GetOpzDtm().valoreCvLv = 0.25;
  dtm.GetVnc().AggiungeVnc(TVrtVnc{{{0, 0, 1}, {10, 0, 2}}});
  dtm.GetCntBuchi().AggiungeSngCnt({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}});
  dtm.GetCntBordi().AggiungeSngCnt({{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}});
  CTri& tri = dtm.GetTri();
  tri.AggiungeVrt({0, 0, 1});
  tri.AggiungeVrt({10, 0, 2});
  tri.AggiungeVrt({0, 10, 3});
  // The numbers name the three vertices added just above; a triangle block that names a missing
  // vertex is refused when read.
  tri.AggiungeTri(0, 2, 1);
  CCvLv& cv = dtm.GetCvLv();
  cv.SetValori(2.0, 0.5, 3.0, 1.0);
  cv.NuovoCvLv(1.5, 1.0, 0.25);
  TVrtPol v;
  v.x = 1.0;
  v.y = 2.0;
  v.dxMax = 0.5f;
  cv.AddVrtAdUlt(v);

  CPrfl& prfl = d.GetPrfl();
  prfl.GetOpzPrfl().IntervQuote = 2.0;
  prfl.GetOpzPrfl().Colore = 54;
  // This reference is used again after the second profile is added further down, so it relies on
  // adding a profile not moving the earlier ones.
  CSngPrfl& strada = *prfl.GetSngPrflAt(prfl.AggiungeSngPrfl(1));
  strada.SetNome("Strada 1");
  strada.SetTitolo(2, "Titolo");
  strada.GetOpzSngPrfl().Interi[51] = 9;
  strada.GetOpzSngPrfl().Reali[31] = 0.5;
  strada.ForceStrada();
  // The points (0,0), (100,50) and (200,0) make a corner at vertex 1, which is where the
  // horizontal curve is set.
  for (double x : {0.0, 100.0, 200.0}) {
    TVrtPrfl vrt;
    vrt.Nome = "V";
    vrt.X = x;
    vrt.Y = x == 100.0 ? 50.0 : 0.0;
    strada.AddVrt(vrt);
  }
  TDefRaccO def;
  def.Num[0] = 80.0;
  strada.SetRaccOrizInVrt(1, def);
  // The grade line climbs 10 over 50, then falls 10 over 50. Its vertical curve of length 20 sits
  // on vertex 1 at distance 60 and so begins at 50, a value the block tests check.
  const int g = strada.AddProget(true, 0.0, 1, PROGET_LIVELLETTA);
  TVrtProg vp;
  vp.Tipo = VRT_PROG_SEMPLICE;
  vp.Dist = 10.0;
  vp.Quota = 100.0;
  strada.AddVrtAdProget(g, vp);
  vp.Dist = 60.0;
  vp.Quota = 110.0;
  strada.AddVrtAdProget(g, vp);
  vp.Dist = 110.0;
  vp.Quota = 100.0;
  strada.AddVrtAdProget(g, vp);
  strada.SetRaccVertInProg(g, 1, TDefRaccV{RACC_V_LUNGHEZZA, 20.0});
  strada.AddComment(TComment{1, 5.0, 10.0, "Ponte"});
  strada.AddSaltQuo(TSaltQuo{20.0, 1.0, 2.0});
  strada.AddScriFin(TScriFin{9, 1.0, 2.0, 3, 4, "Fine"});
  strada.GetSagomaStra().Nome = "Tipo B";
  strada.GetOpzCalcSez()->Passo = 25.0;
  CSngPrfl& sez = *prfl.GetSngPrflAt(prfl.AggiungeSngPrfl(2));
  sez.SetNome("Sez 1");
  // The link is made in both directions: the section points to its road here, and the road lists
  // the section below.
  sez.SetPrtStrada(&strada);
  sez.SetNuIndiceSez(1);
  strada.AddSezione(&sez);

  CVlaxEng& eng = d.GetVlaxEng();
  const int lt = eng.GetLineTypeContinuous();
  const int layer = eng.AddLayer("RILIEVO", lt, 3, true, false, false);
  eng.AddEntToList(eng.CreateLine(layer, lt, 256, 0, 0, 0, 10, 5, 0));
  eng.AddEntToList(eng.CreateCircle(layer, lt, 2, 5, 5, 0, 2.5));
  eng.AddEntToList(eng.CreateText(layer, lt, 256, 1, 2, 0, "Casa", 0, 1.5, 0, 1, 0.5, 0));
  eng.SetWindowCoord(-10.0, -20.0, 110.0, 80.0);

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
  // Below 671 a default older block is written in place of the drawing of `d`, so its entities do
  // not reach the file.
  if (version < 671)
    BloccoVecchio{}.Scrivi(os, version);
  else
    d.GetVlaxEng().SalvaInFile(os, version);
  // Files below 602 end with the drawing block, whatever the marker is.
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
    d.GetPrfl().GetOpzPrfl().SalvaInFile(os);
    t.GetVnc().SalvaInFile(os);
    t.GetCntBuchi().SalvaInFile(os);
    t.GetCntBordi().SalvaInFile(os);
    t.GetTri().SalvaInFile(os);
    t.GetCvLv().SalvaInFile(os);
    d.GetPrfl().SalvaInFile(os, version);
    if (version > 680) d.GetLibPnt().SalvaInFile(os, version);
  }
  os << int32_t(0);
}

// A file of version 671 or above cut into its header (signature, mark,
// version), its drawing block and the rest.
struct PartiJX1 {
  // Joined in this order the three pieces give the original bytes again.
  Byte testa, disegno, resto;
};
// The block length is the int32 at bytes 14 to 17, low byte first, and does not count itself. With
// a length of 100 the drawing piece is bytes 14 to 117 and the rest starts at 118. The input must
// hold at least 18 + n bytes, or the iterators run past its end.
inline PartiJX1 parti(const Byte& b) {
  const std::size_t n = b[14] | (b[15] << 8) | (b[16] << 16) | (std::size_t(b[17]) << 24);
  const auto inizio = b.begin() + 14, fine = inizio + 4 + std::ptrdiff_t(n);
  return {Byte(b.begin(), inizio), Byte(inizio, fine), Byte(fine, b.end())};
}
