// The older main file: the field book, its settings, the drawing and the
// sheet frames, read directly at version 495 or through the converter.
#include <gmock/gmock.h>
#include <platform/Process.h>
#include <qvr6file/CFileOR1.h>
#include <qvr6file/CFileTarvelDati.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <filesystem>
#include <fstream>

#include "FileOR.h"

namespace {

using ::testing::ElementsAre;

// The tests expect 1.7e200 wherever the file leaves a number undefined. The file marks such a gap
// with the real 1e30, so the station pressure written as 1e30 at offset 74 must come back as this
// value.
constexpr double kInd = 1.7e200;

// A version-495 main file with the counts J, S, P, O, D, F and five empty
// settings records.
FileRec nuovoOR1(int J, int S, int P, int O, int D, int F) {
  FileRec f(120, false);
  // Byte 0 stays 0 and the four words before the version hold 400. The version itself is the word
  // at offset 9, and 495 is the value that is read directly, without the converter.
  f[0].u16(1, 400).u16(3, 400).u16(5, 400).u16(7, 400).u16(9, 495);
  f[0].u16(11, J).u16(13, S).u16(15, P).u16(17, O).u16(19, D).u16(21, F);
  // Naming a record without setting a field makes the file reach that far, so records 1 to 5 exist
  // even when all counts are 0. The data starts at record 6, and each group begins where the one
  // before it ends: with J 1, S 2, P 2 and O 1 the job is record 6, the stations 7 and 8, the
  // points 9 and 10, and the origin 11.
  f[5];
  return f;
}

// Writes a built file to disk, imports it with CFileOR1 and leaves the result in dati for the test
// to compare. lib and eng are references into that same dati, so they have to be declared after
// it: members are initialised in the order of their declaration.
class FileOR1 : public ProgettoTest {
 protected:
  void leggi(const FileRec& f) {
    scrivi(file("p.or1"), f.dati());
    CFileOR1(&dati).Legge(file("p.or1").c_str());
  }
  CTarvelDati dati;
  CLibCmp& lib = dati.GetLibCmp();
  CVlaxEng& eng = dati.GetVlaxEng();
};

// Coordinates are stored north first, so the value at offset 20 becomes Y and the one at 26
// becomes X. The station's pair 5000.25 and 1000.5 must therefore come back as Y 5000.25 and X
// 1000.5, and points and origins follow the same rule.
TEST_F(FileOR1, FillsTheFieldBookWithNorthFirst) {
  FileRec f = nuovoOR1(1, 2, 2, 1, 0, 0);
  f[1].u8(0, 1);
  // The job takes 2 stations starting with number 1, counted from 1 within the station group. The
  // second label is written with leading blanks and a trailing control character, and both must be
  // gone after the import.
  f[6].u16(0, 2).u16(2, 1).txt(6, "Rilievo").txt(21, "  Comune\x01").txt(36, "2026").txt(46, "B");
  f[7].txt(0, "  S1").r48(20, 5000.25).r48(26, 1000.5).r48(32, 100.125);
  // Count 2 at offset 42 and first number 1 at offset 44 tie both points to S1, in the same way as
  // the job is tied to its stations.
  f[7].u16(42, 2).u16(44, 1).txt(48, "ID1").r48(68, 20).r48(74, 1e30).r48(80, 1.5).r48(86, 12.5);
  f[7].u16(104, 1).u16(108, 7).u16(110, -3).u8(112, 10).u8(113, 4);
  // The word at offset 104 is compared with the record's place among the stations. S2 is the
  // second one but holds 5, so it counts as a duplicate, while S1 holds 1 and does not.
  f[8].txt(0, "S2").u16(104, 5);
  f[9].txt(0, "P1").r48(20, 10).r48(26, 20).r48(32, 1e30).txt(42, "OR pilastro").r48(56, 1.625);
  f[9].r48(62, 25.5).r48(68, 99.75).r48(74, 200.125).u16(80, 3);
  f[10].txt(0, "P2");
  f[11].txt(0, "O1").r48(20, 7).r48(26, 8).r48(32, 9).txt(42, "Campanile").u8(60, 2);
  leggi(f);

  ASSERT_EQ(lib.GetJobArSize(), 1);
  std::string l1, l2, l3, l4;
  lib.GetJobAt(0)->GetLabels(l1, l2, l3, l4);
  EXPECT_EQ(l1 + "|" + l2 + "|" + l3 + "|" + l4, "Rilievo|Comune|2026|B");
  EXPECT_EQ(lib.GetJobAt(0)->CdElab, 3);
  ASSERT_EQ(lib.GetStaArSize(0), 2);
  const CSta* s = lib.GetStaAt(0, 0);
  EXPECT_EQ(s->GetNome(), "S1");
  EXPECT_EQ(s->GetIden(), "ID1");
  EXPECT_EQ(s->GetCoordX(), 1000.5);
  EXPECT_EQ(s->GetCoordY(), 5000.25);
  EXPECT_EQ(s->GetCoordZ(), 100.125);
  EXPECT_EQ(s->GetTemper(), 20.0);
  EXPECT_EQ(s->GetPressi(), kInd);
  EXPECT_EQ(s->GetAltStr(), 1.5);
  EXPECT_EQ(s->GetAnCoAz(), 12.5);
  EXPECT_EQ(s->GetStCdOr(), 10);
  EXPECT_EQ(s->GetStCdQu(), 4);
  EXPECT_EQ(s->IntAgg1, 7);
  EXPECT_EQ(s->IntAgg2, -3);
  EXPECT_FALSE(s->EstDupp());  // its own position among the station records
  EXPECT_TRUE(lib.GetStaAt(0, 1)->EstDupp());
  EXPECT_TRUE(s->EstValidoXYZ());

  ASSERT_EQ(lib.GetPunArSize(0, 0), 2);
  const CPun* p = lib.GetPunAt(0, 0, 0);
  EXPECT_EQ(p->GetNome(), "P1");
  EXPECT_EQ(p->GetCode(), "OR pilastro");
  EXPECT_EQ(p->GetCoordX(), 20.0);
  EXPECT_EQ(p->GetCoordY(), 10.0);
  EXPECT_EQ(p->GetCoordZ(), kInd);
  EXPECT_EQ(p->GetAltPri(), 1.625);
  EXPECT_EQ(p->GetTipoDtInt(), CPun::DT_ANG);
  EXPECT_EQ(p->GetDato0(), 25.5);
  EXPECT_EQ(p->GetDato1(), 99.75);
  EXPECT_EQ(p->GetDato2(), 200.125);
  EXPECT_EQ(p->GetCdElPt(), 3u);
  // An undefined height does not spoil the plan position. P1 has X 20 and Y 10, so the XY check
  // holds, but the XYZ check fails because Z is undefined.
  EXPECT_TRUE(p->EstValidoXY());
  EXPECT_FALSE(p->EstValidoXYZ());
  // The code has to match although more text follows it in "OR pilastro".
  EXPECT_TRUE(p->EstCodeUgualeA(CEgn::CODE_OR));
  EXPECT_EQ(lib.GetPunAt(0, 0, 1)->GetNome(), "P2");

  ASSERT_EQ(lib.GetOriArSize(), 1);
  EXPECT_EQ(lib.GetOriAt(0)->GetComm(), "Campanile");
  EXPECT_EQ(lib.GetOriAt(0)->GetCoordX(), 8.0);
  EXPECT_EQ(lib.GetOriAt(0)->GetCoordY(), 7.0);
  EXPECT_EQ(lib.GetOriAt(0)->GetAttendib(), 2);
}

// Settings records 1 to 3 feed several objects at once: the symbol options, the calculation
// options, the terrain and profile options and the state of the drawing. One import fills them
// all, and the checks below go through them object by object.
TEST_F(FileOR1, SettingsGoToTheBookTheModelsAndTheDrawing) {
  FileRec f = nuovoOR1(0, 0, 0, 0, 0, 1);
  f[1].u8(0, 2).u8(1, 0).u8(2, 1).u8(3, 1).u8(11, 2).u8(12, 1).u8(4, 1).u8(6, 1);
  f[1].u8(7, 3).u8(8, 1).u8(9, 1).r48(52, 2.5).u8(58, 1).u8(59, 0xFF);
  f[1].r48(60, 0.125).r48(66, 6378000).r48(72, 250.5);
  f[2].u8(28, 3).u8(34, 1).u8(40, 0xFF).u8(46, 12).u8(70, 4).u8(72, 6).f32(73, 0.5f);
  // The window corners are stored north first as well: 1000 and 500 give y1 1000 and x1 500, then
  // 2000 and 1500 give y2 2000 and x2 1500.
  f[3].r48(0, 1000).r48(6, 500).r48(18, 2000).r48(24, 1500);
  f[3].u8(37, 1).u8(38, 2).u8(46, 1).u8(45, 1).u8(48, 12).u8(57, 10).u8(56, 5).u8(62, 14);
  // A frame takes two records, the second of which holds its six coordinates. Byte 0 is the number
  // of the current frame counted from 1, so 1 becomes index 0. Colours are translated: 12 at
  // offset 37 becomes 1, and 0xFF at offset 48 becomes 256.
  f[6].u8(0, 1).txt(1, "Tavola 1").r48(21, 500).u16(27, 297).u16(29, 210).u8(31, 1).u8(33, 1);
  f[6].u8(34, 2).u16(35, 5).u8(37, 12).u8(48, 0xFF).u8(49, 3).u16(50, 25).u8(52, 1);
  f[7].r48(0, 1).r48(6, 2).r48(12, 3).r48(18, 4).r48(24, 5).r48(30, 6);
  leggi(f);

  COpzListDisEtp& dis = lib.OpzListDisEtp;
  // One row of expected options for each symbol set, held by reference so that a single loop can
  // check five option objects. The column colore is compared with two members, ColSimb and
  // ColQuot. The name height is 2.5 in each set and so needs no column.
  struct Insieme {
    COpzDisEgn& o;
    int vis, nome, desc, quot, colore, tipo;
  };
  const Insieme insiemi[] = {{dis.GetOpzSta(), 1, 1, 0, 1, 134, 3},
                             {dis.GetOpzPun(), 1, 1, 0, 1, 174, 1},
                             {dis.GetOpzPunOR(), 0, 1, 0, 1, 174, 1},
                             {dis.GetOpzPunPO(), 0, 1, 0, 1, 174, 1},
                             {dis.GetOpzOri(), 3, 1, 0, 1, 256, 6}};
  for (const Insieme& i : insiemi) {
    SCOPED_TRACE(i.o.GetSezione());
    EXPECT_EQ(i.o.VisSimb, i.vis);
    EXPECT_EQ(i.o.VisNome, i.nome);
    EXPECT_EQ(i.o.VisDesc, i.desc);
    EXPECT_EQ(i.o.VisQuot, i.quot);
    EXPECT_EQ(i.o.ColSimb, i.colore);
    EXPECT_EQ(i.o.ColQuot, i.colore);
    EXPECT_EQ(i.o.TipoSimb, i.tipo);
    EXPECT_EQ(i.o.AltNome, 2.5);
  }
  EXPECT_EQ(dis.ColList, 1);
  EXPECT_TRUE(lib.CalcDsOr.SferRifr);
  EXPECT_FALSE(lib.CalcDsOr.RiduGeoi);  // a signed byte: 0xFF is not above 0
  EXPECT_EQ(lib.CalcDsOr.IndcRifr, 0.125);
  EXPECT_EQ(lib.CalcDsOr.RaggTerr, 6378000.0);
  EXPECT_EQ(lib.CalcDsOr.QuotMedi, 250.5);
  EXPECT_TRUE(lib.OpzLibCmp.File2Do3D);
  EXPECT_EQ(lib.OpzLibCmp.CdElab, 1);

  const COpzDtm& dtm = dati.GetDtm().GetOpzDtm();
  EXPECT_THAT(dtm.interruttori,
              ElementsAre(true, false, false, false, false, false, false, false, true));
  EXPECT_EQ(dtm.colori[0], 1);
  EXPECT_EQ(dtm.colori[1], 7);
  EXPECT_EQ(dtm.colori[8], 3);
  // The single 2.5 at offset 52 of record 1 serves three places: the name height of the symbol
  // sets, this text height of the terrain and the text size of the drawing.
  EXPECT_EQ(dtm.altezzaTesto, 2.5);
  EXPECT_TRUE(dati.GetPrfl().GetOpzPrfl().Interruttore);
  EXPECT_EQ(dati.GetPrfl().GetOpzPrfl().Colore, 214);

  double x1, y1, x2, y2;
  eng.GetWindowCoord(x1, y1, x2, y2);
  EXPECT_EQ(x1, 500.0);
  EXPECT_EQ(y1, 1000.0);
  EXPECT_EQ(x2, 1500.0);
  EXPECT_EQ(y2, 2000.0);
  EXPECT_EQ(eng.GetLineTypeName(eng.GetCurrentLineType()), "DASHED");
  EXPECT_EQ(eng.GetCurrentColor(), 2);
  EXPECT_EQ(eng.GetCurrentBkColor(), 14);
  EXPECT_EQ(eng.GetLengthLinTypes(), 2.0);
  EXPECT_EQ(eng.GetDimensText(), 2.5);

  const CCrn& crn = dati.GetCrn();
  ASSERT_EQ(crn.GetNuCrn(), 1);
  EXPECT_EQ(crn.GetCrnCurr(), 0);
  const TCornice& c = *crn.GetCrnAt(0);
  EXPECT_EQ(c.Nome, "Tavola 1");
  EXPECT_EQ(c.Scala, 500.0);
  EXPECT_EQ(c.SzOPagina, 297);
  EXPECT_EQ(c.SzVPagina, 210);
  EXPECT_TRUE(c.DisCrnEst && !c.DisCrnInt && c.DisCrnTxt && c.Attivo);
  EXPECT_EQ(c.TipGrigli, 2);
  EXPECT_EQ(c.DimTicGri, 5);
  EXPECT_EQ(c.ColGrigli, 1);
  EXPECT_EQ(c.ColScritt, 256);
  EXPECT_EQ(c.NuCarDeci, 3);
  EXPECT_EQ(c.DimensScr, 25);
  EXPECT_THAT(c.Coordinate, ElementsAre(1, 2, 3, 4, 5, 6));
}

// One undefined bound, the 1e30 at offset 18, is enough to reject the whole window, although the
// other three are valid. The window is taken before the import and compared afterwards, so the
// test does not depend on what the default window is.
TEST_F(FileOR1, AnUndefinedWindowLeavesTheDrawingWindow) {
  double a[4], b[4];
  eng.GetWindowCoord(a[0], a[1], a[2], a[3]);
  FileRec f = nuovoOR1(0, 0, 0, 0, 0, 0);
  f[3].r48(0, 1000).r48(6, 500).r48(18, 1e30).r48(24, 1500);
  leggi(f);
  eng.GetWindowCoord(b[0], b[1], b[2], b[3]);
  EXPECT_THAT(b, ElementsAre(a[0], a[1], a[2], a[3]));
}

// The drawing records, written to DXF and read back.
TEST_F(FileOR1, DrawingRecordsBecomeEntitiesThatSaveToDXF) {
  // The 11 drawing records are 6 to 16. They give seven entities: an insertion, a line, an arc, a
  // circle, a text, a polyline that takes three vertex records with it, and a second line. The
  // record of kind 7 gives none.
  FileRec f = nuovoOR1(0, 0, 0, 0, 11, 0);
  // The settings of layer n sit at fixed distances: its switch at offset 1 + n and its colour at
  // 12 + n in record 2, its line type at 64 + n in record 3. For layer 1 that makes 2, 13 and 65.
  f[2].u8(2, 1).u8(13, 12).u8(3, 0);  // layer 1 on, red; layer 2 off
  f[3].u8(65, 3).u8(64, 1);           // layer 1 dotted, layer 0 continuous
  f[1].r48(52, 1.25);
  // Byte 0 is the layer, byte 1 the colour and byte 2 the kind. Colour 0xFF becomes 256, the DXF
  // number for "by layer". The undefined height of 1e30 comes out as 0 in the drawing, not as kInd
  // as in the field book.
  f[6].u8(0, 1).u8(1, 0xFF).u8(2, 1).r48(3, 200).r48(9, 100).r48(15, 1e30).txt(21, "PT1");
  f[7].u8(0, 0).u8(1, 1).u8(2, 2).r48(3, 10).r48(9, 20).r48(15, 1e30);
  f[7].r48(21, 30).r48(27, 40).r48(33, 5).u8(39, 6);
  f[8].u8(0, 2).u8(2, 3).r48(3, 1).r48(9, 2).r48(33, 10).u8(39, 1).r48(21, 0.5).r48(27, 1.5);
  f[8].u8(40, 1);
  f[9].u8(2, 3).r48(3, 3).r48(9, 4).r48(33, 4).u8(39, 2);
  f[10].u8(2, 4).r48(3, 50).r48(9, 60).txt(15, "Quota").f32(35, 2.5f).f32(40, 0.5f);
  // The header announces 3 vertices at offset 3, and records 12 to 14 belong to it. The reader has
  // to step over them, or they would be taken for drawing records of their own.
  f[11].u8(2, 10).u16(3, 3).u8(6, 1).u8(8, 1);
  f[12].r48(5, 0).r48(11, 0);
  f[13].r48(5, 10).r48(11, 0);
  f[14].r48(5, 10).r48(11, 10);
  f[15].u8(2, 7);                                           // no such kind
  // A layer number of 50 does not drop the line; it falls back to layer "0".
  f[16].u8(0, 50).u8(2, 2).r48(9, 1).r48(27, 2).u8(39, 9);  // layer "0"
  leggi(f);

  std::vector<int> ids;
  CVlaxEntIterator it(eng, true);
  // The iterator yields 0 after the last entity, which ends the loop. The entities come in the
  // order of their records, so each ids[n] below can be matched with the record that made it.
  for (int id = *(it++); id != 0; id = *(it++)) ids.push_back(id);
  ASSERT_EQ(ids.size(), 7u);

  int blocco;
  double x, y, z, x2, y2, z2, r, a0, a1;
  ASSERT_TRUE(eng.GetValInsert(ids[0], blocco, x, y, z));
  EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({100, 200, 0}));
  EXPECT_EQ(eng.GetBlockName(blocco), "PuntoConNome");
  EXPECT_EQ(eng.GetLayerNameOfEnt(ids[0]), "1");
  EXPECT_EQ(eng.GetColorOfEnt(ids[0]), 256);
  std::string testo;
  ASSERT_TRUE(eng.GetValAttrib(eng.GetAttribNo(ids[0], 0), x, y, z, testo));
  EXPECT_EQ(testo, "PT1");

  ASSERT_TRUE(eng.GetValLine(ids[1], x, y, z, x2, y2, z2));
  EXPECT_EQ(std::vector<double>({x, y, z, x2, y2, z2}),
            std::vector<double>({20, 10, 0, 40, 30, 5}));
  EXPECT_EQ(eng.GetLayerNameOfEnt(ids[1]), "0");
  EXPECT_EQ(eng.GetColorOfEnt(ids[1]), 174);
  EXPECT_EQ(eng.GetLineTypeName(eng.GetLtypeOfEnt(ids[1])), "DASHED");

  ASSERT_TRUE(eng.GetValArc(ids[2], x, y, z, r, a0, a1));
  EXPECT_EQ(std::vector<double>({x, y, r, a0, a1}), std::vector<double>({2, 1, 10, 0.5, 1.5}));
  EXPECT_EQ(eng.GetLayerNameOfEnt(ids[2]), "2");
  ASSERT_TRUE(eng.GetValCircle(ids[3], x, y, z, r));
  EXPECT_EQ(std::vector<double>({x, y, r}), std::vector<double>({4, 3, 4}));
  ASSERT_TRUE(eng.GetValText(ids[4], x, y, z, testo));
  EXPECT_EQ(testo, "Quota");
  EXPECT_EQ(std::vector<double>({x, y}), std::vector<double>({60, 50}));
  double h, rot;
  ASSERT_TRUE(eng.GetParamText(ids[4], h, rot));
  EXPECT_EQ(h, 2.5);
  EXPECT_EQ(rot, 0.5);
  ASSERT_TRUE(eng.IsPolyline(ids[5]));
  EXPECT_TRUE(eng.IsPolylineClosed(ids[5]));
  EXPECT_EQ(eng.GetNoVertex(ids[5]), 3);
  ASSERT_TRUE(eng.GetValVertex(ids[5], 2, x, y, z));
  EXPECT_EQ(std::vector<double>({x, y}), std::vector<double>({10, 10}));
  EXPECT_EQ(eng.GetLayerNameOfEnt(ids[6]), "0");

  const int l1 = eng.GetLayer("1"), l2 = eng.GetLayer("2");
  EXPECT_TRUE(eng.IsLayerOn(l1));
  EXPECT_FALSE(eng.IsLayerOn(l2));
  EXPECT_EQ(eng.GetColorOfLayer(l1), 1);
  EXPECT_EQ(eng.GetLineTypeName(eng.GetLtypeOfLayer(l1)), "DOT");

  const std::string dxf = file("disegno.dxf");
  {
    // The inner block destroys the writer before the same path is opened for reading.
    CFileStdLib out(String(dxf.c_str()), IFile::kWrite);
    SaveDXF(eng.GetData(), out, 0);
  }
  CVlaxEng letto;
  CFileStdLib in(String(dxf.c_str()), IFile::kRead);
  loadDXF(letto.GetData(), in);
  int linee = 0, archi = 0, cerchi = 0, testi = 0, polilinee = 0, inserimenti = 0;
  CVlaxEntIterator it2(letto, true);
  // The entities read back are counted by kind, not matched by id. Two lines lie on layer "0", and
  // colour 174 picks out the one whose coordinates are compared.
  for (int id = *(it2++); id != 0; id = *(it2++)) {
    linee += letto.IsLine(id);
    archi += letto.IsArc(id);
    cerchi += letto.IsCircle(id);
    testi += letto.IsText(id);
    polilinee += letto.IsPolyline(id);
    inserimenti += letto.IsInsert(id);
    if (letto.IsLine(id) && letto.GetLayerNameOfEnt(id) == "0" && letto.GetColorOfEnt(id) == 174) {
      ASSERT_TRUE(letto.GetValLine(id, x, y, z, x2, y2, z2));
      EXPECT_EQ(std::vector<double>({x, y, x2, y2, z2}), std::vector<double>({20, 10, 40, 30, 5}));
    }
  }
  EXPECT_EQ(linee, 2);
  EXPECT_EQ(archi, 1);
  EXPECT_EQ(cerchi, 1);
  EXPECT_EQ(testi, 1);
  EXPECT_EQ(polilinee, 1);
  EXPECT_EQ(inserimenti, 1);
}

// Counts larger than the file, first records outside their group and a
// record cut short: what the file validly holds is imported.
TEST_F(FileOR1, CountsAndRecordNumbersAreChecked) {
  // Jobs are records 6 to 9, stations 10 and 11, the point 12 and the first origin 13, where the
  // whole records end. Nothing is left for the other 8 origins or for the 60000 drawing records
  // and frames.
  FileRec f = nuovoOR1(4, 2, 1, 9, 60000, 60000);
  f[6].u16(0, 1).u16(2, 0).txt(6, "primo 0");  // first station 0: none
  f[7].u16(0, 1).u16(2, 3).txt(6, "primo 3");  // outside the 2 stations
  f[8].u16(0, 5).u16(2, 2).txt(6, "da 2");     // runs past the last: one
  // This job could claim both stations, but the jobs together may read no more station records
  // than the group holds. Job 3 has already taken one of the 2, so one read is left and yields S1.
  // Its own count of 30000 points is cut to the one point there is.
  f[9].u16(0, 30000).u16(2, 1).txt(6, "tutte");
  f[10].txt(0, "S1").u16(42, 30000).u16(44, 1).u16(104, 1);
  f[11].txt(0, "S2").u16(42, 1).u16(44, 2).u16(104, 2);  // point 2 of 1: none
  f[12].txt(0, "P1");
  f[13].txt(0, "O1");
  Byte b = f.dati();
  // These 60 bytes are half a record and stand where a second origin would be. A partial record
  // must not count, so O1 stays alone.
  b.resize(b.size() + 60, 'x');  // a record cut short
  scrivi(file("p.or1"), b);
  CFileOR1(&dati).Legge(file("p.or1").c_str());

  ASSERT_EQ(lib.GetJobArSize(), 4);
  EXPECT_EQ(lib.GetStaArSize(0), 0);
  EXPECT_EQ(lib.GetStaArSize(1), 0);
  ASSERT_EQ(lib.GetStaArSize(2), 1);
  EXPECT_EQ(lib.GetStaAt(2, 0)->GetNome(), "S2");
  EXPECT_EQ(lib.GetPunArSize(2, 0), 0);
  ASSERT_EQ(lib.GetStaArSize(3), 1);  // the two station records are used up
  EXPECT_EQ(lib.GetPunArSize(3, 0), 1);
  ASSERT_EQ(lib.GetOriArSize(), 1);
  EXPECT_EQ(lib.GetOriAt(0)->GetNome(), "O1");
  EXPECT_EQ(dati.GetCrn().GetNuCrn(), 0);
}

// Jobs of a damaged file that all point to the same stations: the station
// records are read once over all jobs, not once per job.
TEST_F(FileOR1, RecordsSharedByManyJobsAreNotReadOverAndOver) {
  constexpr int kJ = 200, kS = 100;
  // Each of the 200 jobs asks for the same 100 stations, which would be 20000 reads. The first job
  // uses up the 100 records, the others stay empty, and the sum over all jobs is 100.
  FileRec f = nuovoOR1(kJ, kS, 0, 0, 0, 0);
  for (int j = 0; j < kJ; ++j) f[std::size_t(6 + j)].u16(0, kS).u16(2, 1);
  // Extends the file to record 305, the last station: 200 jobs from record 6 and 100 stations from
  // record 206.
  f[std::size_t(5 + kJ + kS)];
  leggi(f);
  ASSERT_EQ(lib.GetJobArSize(), kJ);
  int stazioni = 0;
  for (int j = 0; j < kJ; ++j) stazioni += lib.GetStaArSize(j);
  EXPECT_EQ(lib.GetStaArSize(0), kS);
  EXPECT_EQ(stazioni, kS);
}

TEST_F(FileOR1, TooShortOrMissingFilesImportNothing) {
  FileRec f = nuovoOR1(1, 0, 0, 0, 0, 0);
  f[6].txt(6, "J");
  Byte b = f.dati();
  // Leaves 410 bytes, three whole records and part of a fourth, so the settings are incomplete.
  // The header still announces one job, and that count alone must not add an empty one.
  b.resize(3 * 120 + 50);
  scrivi(file("p.or1"), b);
  CFileOR1(&dati).LeggeFilePrincipale(file("p.or1"));
  CFileOR1(&dati).LeggeFilePrincipale(file("assente.or1"));
  EXPECT_EQ(lib.GetJobArSize(), 0);
  EXPECT_EQ(dati.GetCrn().GetNuCrn(), 0);
}

// The import goes behind what the project holds: a frame is filled at its
// own index and the current frame counts from the new ones.
TEST_F(FileOR1, ImportKeepsWhatTheProjectHolds) {
  dati.GetCrn().AggiungiAtFine();
  dati.GetCrn().SetNome(0, "Esistente");
  lib.AddJob();
  lib.AddSta(0)->SetNome("vecchia");
  FileRec f = nuovoOR1(1, 1, 0, 0, 0, 2);
  f[6].u16(0, 1).u16(2, 1);
  f[7].txt(0, "nuova").u16(104, 1);
  // The file names its frame 2 as the current one. One frame is already held, so the index becomes
  // 1 + 2 - 1 = 2, which is "Seconda".
  f[8].u8(0, 2).txt(1, "Prima");
  f[10].u8(0, 2).txt(1, "Seconda");
  // Creates the second record of the last frame, since a frame needs both to be complete.
  f[11];
  leggi(f);
  ASSERT_EQ(lib.GetJobArSize(), 2);
  EXPECT_EQ(lib.GetStaAt(0, 0)->GetNome(), "vecchia");
  EXPECT_EQ(lib.GetStaArSize(0), 1);
  // Station numbers count within the file, not within the project. Number 1 therefore means
  // "nuova", which goes to the new job 1, and "vecchia" stays alone in job 0.
  EXPECT_EQ(lib.GetStaAt(1, 0)->GetNome(), "nuova");
  const CCrn& crn = dati.GetCrn();
  ASSERT_EQ(crn.GetNuCrn(), 3);
  EXPECT_EQ(crn.GetCrnAt(0)->Nome, "Esistente");
  EXPECT_EQ(crn.GetCrnAt(1)->Nome, "Prima");
  EXPECT_EQ(crn.GetCrnAt(2)->Nome, "Seconda");
  EXPECT_EQ(crn.GetCrnCurr(), 2);
}

// An input file for the converter stand-in: version 300, its command at
// offset 11 and, from offset 16, the image it writes.
Byte daConvertire(const char* comando, const Byte& immagine) {
  Byte b(16, 0);
  b[0] = 1;
  // Exactly four letters are copied, without a terminator, which is why one command is spelled
  // "SLEE". They take offsets 11 to 14, inside the 16 bytes that come before the image.
  std::memcpy(b.data() + 11, comando, 4);
  b.insert(b.end(), immagine.begin(), immagine.end());
  return b;
}

// A valid version-495 file with one named job. It serves as the converter's output and also as a
// stale result, so a job in the project shows that such a file has been read.
Byte unJob() {
  FileRec f = nuovoOR1(1, 0, 0, 0, 0, 0);
  f[6].txt(6, "Convertito");
  return f.dati();
}

// A file that cannot be opened gives an empty list, so a missing argument file shows up as a
// failed comparison and not as an exception.
std::vector<std::string> righe(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> r;
  for (std::string s; std::getline(in, s);) r.push_back(s);
  return r;
}

// Guards the process time limit, which lives outside the test object. prima takes its value when
// the fixture is built, before a test body can change it, and TearDown puts it back even after a
// failed assertion.
class Convertitore : public FileOR1 {
 protected:
  void TearDown() override {
    platform::SetProcessTimeout(prima);
    FileOR1::TearDown();
  }
  bool esiste(const char* nome) const { return std::filesystem::exists(file(nome)); }
  int prima = platform::GetProcessTimeout();
};

TEST_F(Convertitore, IsStartedWithTheExactArgumentsAndItsResultReadAndDeleted) {
  scrivi(file("p.or1"), daConvertire("COPY", unJob()));
  CFileOR1(&dati).Legge(file("p.or1").c_str());
  ASSERT_EQ(lib.GetJobArSize(), 1);
  std::string l1, l2, l3, l4;
  lib.GetJobAt(0)->GetLabels(l1, l2, l3, l4);
  EXPECT_EQ(l1, "Convertito");
  const std::string exe = platform::GetModuleFileName();
  // The converter is expected in the folder of the running program. It gets the absolute path of
  // the input and the suffix of the result, which it writes next to the input; the import reads
  // that file and then deletes it.
  const std::string cartella = exe.substr(0, exe.rfind('/'));
  const std::string assoluto = std::filesystem::absolute(file("p.or1")).string();
  EXPECT_THAT(righe(file("p.or1.argv")), ElementsAre(cartella + "/Zqn-Conv", assoluto, "/.ZZZ"));
  EXPECT_FALSE(esiste("p.or1.ZZZ"));
}

TEST_F(Convertitore, VersionsDecideWhetherItRuns) {
  struct Caso {
    int versione;
    bool converte;
  };
  // Versions 400 and 492 go through the converter. 493 and 494 are neither converted nor read
  // directly, so they leave the project without a job.
  for (const Caso& c : {Caso{400, true}, Caso{492, true}, Caso{493, false}, Caso{494, false}}) {
    SCOPED_TRACE(c.versione);
    Byte b = daConvertire("COPY", unJob());
    b[0] = 0;
    // Words are stored low byte first: 0x90 and 1 make 0x190, which is 400. The version at offsets
    // 9 and 10 follows the same order, so 492 is 0xEC and then 1.
    for (int k = 0; k < 4; ++k) b[std::size_t(1 + 2 * k)] = 0x90, b[std::size_t(2 + 2 * k)] = 1;
    b[9] = uint8_t(c.versione & 0xFF);
    b[10] = uint8_t(c.versione >> 8);
    scrivi(file("p.or1"), b);
    // The presence of this file is the sign that the converter has run, so the one from the
    // previous case has to go first.
    std::filesystem::remove(file("p.or1.argv"));
    CTarvelDati d;
    CFileOR1(&d).Legge(file("p.or1").c_str());
    EXPECT_EQ(esiste("p.or1.argv"), c.converte);
    EXPECT_EQ(d.GetLibCmp().GetJobArSize(), c.converte ? 1 : 0);
  }
}

// A stale result is deleted before the start; no result, an error or a
// converter killed at the limit leave nothing read and no file behind.
TEST_F(Convertitore, NothingIsReadWithoutAFreshResult) {
  platform::SetProcessTimeout(300);
  for (const char* comando : {"NONE", "FAIL", "SLEE"}) {
    SCOPED_TRACE(comando);
    scrivi(file("p.or1"), daConvertire(comando, unJob()));
    // The stale result is a complete file with one job, so reading it by mistake would show up as
    // a job count of 1. The argument file checked below proves that the converter was really
    // started.
    scrivi(file("p.or1.ZZZ"), unJob());
    CTarvelDati d;
    CFileOR1(&d).Legge(file("p.or1").c_str());
    EXPECT_EQ(d.GetLibCmp().GetJobArSize(), 0);
    EXPECT_FALSE(esiste("p.or1.ZZZ"));
    EXPECT_TRUE(esiste("p.or1.argv"));
  }
}

TEST_F(Convertitore, NoFolderOrNoExecutableStartsNothing) {
  // Two names that exist but cannot be started: a directory called Zqn-Conv and, below, a text
  // file that ofstream creates without execute permission. The last folder of the list does not
  // exist at all.
  std::filesystem::create_directories(dir / "vuota" / "Zqn-Conv");
  std::filesystem::create_directories(dir / "testo");
  std::ofstream(dir / "testo" / "Zqn-Conv") << "#!/bin/sh\n";
  scrivi(file("p.or1"), daConvertire("COPY", unJob()));
  for (const std::string& cartella : {std::string(), (dir / "vuota").string(),
                                      (dir / "testo").string(), (dir / "assente").string()}) {
    SCOPED_TRACE(cartella);
    CFileOR1 or1(&dati);
    // The folder has to be set before Legge, which is the call that looks for the converter.
    or1.SetCartellaConv(cartella);
    or1.Legge(file("p.or1").c_str());
    EXPECT_FALSE(esiste("p.or1.argv"));
    EXPECT_EQ(lib.GetJobArSize(), 0);
  }
}

}  // namespace
