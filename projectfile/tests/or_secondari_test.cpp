// The companion files .OR2 to .OR6, and the import of a whole older project.
#include <gmock/gmock.h>
#include <qvr6file/CFileOR1.h>
#include <qvr6file/CFileORSec.h>
#include <qvr6file/CFileTarvelDati.h>

#include <cmath>
#include <limits>

#include "FileOR.h"

namespace {

using ::testing::ElementsAre;

// Provides an empty project and writes the companion files. scriviFile returns the path, so a file
// can be written and read in one expression. CFileOR2 is given the whole project, while the other
// readers get the containers they fill, most of them reached through dtm.
class FileSec : public ProgettoTest {
 protected:
  std::string scriviFile(const char* nome, const FileRec& f) {
    scrivi(file(nome), f.dati());
    return file(nome);
  }
  CTarvelDati dati;
  CDtm& dtm = dati.GetDtm();
};

// OR2: heading, surveyor, rows and the vertex names of lines and areas.
TEST_F(FileSec, CadastralRecordWithRowsAndVertexNames) {
  FileRec f(81, true);
  // Record 0 holds the number of rows, 4, and of vertex names, 10. The surveyor is record 1, the
  // rows start at record 2, and the names follow them at record 2 + 4 = 6.
  f[0].u16(0, 4).u16(2, 10).txt(4, "12").txt(6, "05").txt(8, "98").txt(10, "PR0001");
  f[0].txt(16, "H501").txt(21, "  7 ").txt(25, "12 13\0ignorato");
  // Both words, at offsets 44 and 46, hold 490 here. The second half of the test changes the one
  // at 46, which is enough to lose the second name and the stored letters.
  f[1].txt(0, "Rossi Mario").txt(20, "GE").txt(22, "RM").txt(24, "Collegio").u16(44, 490);
  f[1].u16(46, 490);
  // The count is at offset 1 and the first name at offset 3, numbered from 1, so this row asks for
  // names 9, 10 and 11. The eleventh does not exist, but its vertex is kept with an empty name and
  // the row still has three.
  f[2].u8(0, '3').u16(1, 3).u16(3, 9).txt(5, "R").txt(14, "T").r48(23, 12.5).txt(35, "muro");
  f[3].u8(0, '5').u16(1, 4).u16(3, 1);  // type 5: no vertices
  f[4].u8(0, '7').u16(1, 0).u16(3, 1);  // count 0: none
  // The count is a signed word. Taken as unsigned, -2 would ask for 65534 vertices.
  f[5].u8(0, '7').u16(1, -2).u16(3, 1);
  // Nine names of 9 bytes fill a record of 81. The tenth, with k 9, goes to record 6 + 9 / 9 = 7
  // at offset 0.
  for (int k = 0; k < 10; ++k)
    f[std::size_t(6 + k / 9)].txt(9 * (k % 9), "V" + std::to_string(k + 1));
  CFileOR2().Legge(scriviFile("p.or2", f), &dati);

  CCts& cts = dati.GetCts();
  EXPECT_EQ(cts.GetGior() + cts.GetMese() + cts.GetAnno(), "120598");
  EXPECT_EQ(cts.GetProt(), "PR0001");
  EXPECT_EQ(cts.GetCdCm(), "H501");
  EXPECT_EQ(cts.GetFogl(), "7");
  EXPECT_EQ(cts.GetMapp(), "12 13");
  EXPECT_EQ(cts.GetTcnC(), "Rossi Mario");
  EXPECT_EQ(cts.GetQual(), "GE");
  EXPECT_EQ(cts.GetProv(), "RM");
  EXPECT_EQ(cts.GetTcnN(), "Collegio");
  ASSERT_EQ(cts.GetRigArSize(), 4);
  CRig& rig = *cts.GetRigAt(0);
  EXPECT_EQ(rig.GetTipoRiga(), '3');
  EXPECT_EQ(rig.GetDatoRea1(), 12.5);
  EXPECT_EQ(rig.GetLblMater(), "muro");
  ASSERT_EQ(rig.GetVrtArSize(), 3);
  // Names 9, 10 and one past the ten names.
  EXPECT_EQ(rig.GetVrtAt(0)->Nome, "V9");
  EXPECT_EQ(rig.GetVrtAt(1)->Nome, "V10");
  EXPECT_EQ(rig.GetVrtAt(2)->Nome, "");
  EXPECT_EQ(rig.GetVrtAt(0)->Colore, 'R');
  EXPECT_EQ(rig.GetVrtAt(0)->TpLinea, 'T');
  for (int i = 1; i < 4; ++i) EXPECT_EQ(cts.GetRigAt(i)->GetVrtArSize(), 0) << i;

  // Without the 490 marks: no surveyor's second name, letters N and C.
  f[1].u16(46, 491);
  CTarvelDati d2;
  CFileOR2().Legge(scriviFile("q.or2", f), &d2);
  EXPECT_EQ(d2.GetCts().GetTcnN(), "");
  EXPECT_EQ(d2.GetCts().GetRigAt(0)->GetVrtAt(0)->Colore, 'N');
  EXPECT_EQ(d2.GetCts().GetRigAt(0)->GetVrtAt(0)->TpLinea, 'C');
}

// OR3: a kind-1 group consumes three records, an unknown kind one, and
// kinds 2 and 3 go to the first and second contour set.
TEST_F(FileSec, BreaklinesAndContoursByKind) {
  FileRec f(18, true);
  // The 9 counts the records behind the header, group heads and points together. Reading ends with
  // record 9, so the group at record 10 is left out.
  f[0].u16(2, 9);
  f[1].u16(0, 1);
  f[2].r48(0, 1).r48(6, 2).r48(12, 3);
  f[3].r48(0, 4).r48(6, 5).r48(12, 6);
  // Following the count of 7 would jump over the valid groups at records 5 and 9. Passing over
  // this one record keeps the reader in step with them.
  f[4].u16(0, 9).u16(4, 7);  // unknown: its count is not followed
  f[5].u16(0, 2).u16(4, 3);
  f[6].r48(0, 10);
  f[7].r48(0, 20);
  f[8].r48(0, 30);
  // A contour without points is still added, so the second set must hold one.
  f[9].u16(0, 3).u16(4, 0);
  f[10].u16(0, 2).u16(4, 5);  // past the count: not read
  CFileOR3().Legge(scriviFile("p.or3", f), dtm.GetVnc(), dtm.GetCntBuchi(), dtm.GetCntBordi());
  ASSERT_EQ(dtm.GetVnc().GetNuVnc(), 1);
  // X is stored first here, unlike in the main file, so the values come back in the order in which
  // they were written.
  const TVrtVnc& v = *dtm.GetVnc().GetVrtVncAt(0);
  EXPECT_EQ(std::vector<double>({v.pt[0].x, v.pt[0].y, v.pt[0].z, v.pt[1].x}),
            std::vector<double>({1, 2, 3, 4}));
  ASSERT_EQ(dtm.GetCntBuchi().GetNuSngCnt(), 1);
  // Three points become five vertices. The first point is at index 1 and the last at index 3, so
  // there is one extra vertex at each end, and an index into the contour has to allow for that
  // shift.
  EXPECT_EQ(dtm.GetCntBuchi().GetNuVrtDiCnt(0), 5);
  EXPECT_EQ(dtm.GetCntBuchi().GetDaCntIlVrt(0, 1)->x, 10.0);
  EXPECT_EQ(dtm.GetCntBuchi().GetDaCntIlVrt(0, 3)->x, 30.0);
  EXPECT_EQ(dtm.GetCntBordi().GetNuSngCnt(), 1);
}

// OR4: triangles as vertex numbers from 1, reversed and made clockwise;
// a number 0 or above V leaves the triangle out; the vertices go behind
// those already held.
TEST_F(FileSec, TrianglesAddressTheirOwnVertices) {
  CTri& tri = dtm.GetTri();
  // A vertex held beforehand shows whether the numbers of the file are shifted. With index 0
  // taken, vertex n of the file lands at index n: the fourth, with Z 4, is at index 4.
  tri.AggiungeVrt({99, 99, 99});
  FileRec f(18, true);
  // Offset 2 holds V and offset 4 the number of triangles. Vertices start at record 4, triangles
  // at record 4 + V = 8, three to a record with three words each.
  f[0].u16(2, 4).u16(4, 4);
  f[4].r48(0, 0).r48(6, 0).r48(12, 1);
  f[5].r48(0, 10).r48(6, 0).r48(12, 2);
  f[6].r48(0, 0).r48(6, 10).r48(12, 3);
  f[7].r48(0, 10).r48(6, 10).r48(12, 4);
  // Of the three triangles begun here the first is kept. The second contains 0 and, on the next
  // line, the third contains 5 while V is 4. The triangle of record 9 therefore gets index 1.
  f[8].u16(0, 1).u16(2, 2).u16(4, 3).u16(6, 0).u16(8, 1).u16(10, 2);
  f[8].u16(12, 2).u16(14, 5).u16(16, 3);
  f[9].u16(0, 2).u16(2, 3).u16(4, 4);
  CFileOR4().Legge(scriviFile("p.or4", f), tri);
  ASSERT_EQ(tri.GetNuVrt(), 5);
  EXPECT_EQ(tri.GetVrtAt(4)->z, 4.0);
  ASSERT_EQ(tri.GetNuTri(), 2);
  // 1, 2, 3 becomes (2, 1, 0) behind the vertex already held: (3, 2, 1),
  // which runs clockwise already.
  EXPECT_EQ(tri.GetVrtDiTri(0, 0), 3);
  EXPECT_EQ(tri.GetVrtDiTri(0, 1), 2);
  EXPECT_EQ(tri.GetVrtDiTri(0, 2), 1);
  // 2, 3, 4 becomes (3, 2, 1), behind it (4, 3, 2), counter-clockwise on
  // the map: turned to (4, 2, 3).
  EXPECT_EQ(tri.GetVrtDiTri(1, 0), 4);
  EXPECT_EQ(tri.GetVrtDiTri(1, 1), 2);
  EXPECT_EQ(tri.GetVrtDiTri(1, 2), 3);
}

// OR5: the contour lines of kind 4 and 5; another kind reads nothing.
TEST_F(FileSec, ContourLinesOfKindFourAndFive) {
  CCvLv& cv = dtm.GetCvLv();
  FileRec f(40, true);
  f[0].u16(0, 5).u16(2, 1).r48(6, 2).r48(12, 0.5).r48(18, 3).r48(24, 4).r48(30, 0.25).u16(36, 7);
  f[1].u16(2, 2).r48(4, 105).r48(10, 1.5).r48(16, 0.75);
  // A vertex of the line headed by record 1, which announces two. Byte 1 is signed, so 0xFF
  // becomes -1. The float 1e30 at offset 36 becomes infinity, whereas an undefined real becomes
  // 1.7e200 elsewhere.
  f[2].u8(0, 2).u8(1, 0xFF).r48(2, 10).r48(8, 20).r48(14, 1).r48(20, 2).r48(26, 3);
  f[2].f32(32, 0.5f).f32(36, 1e30f);
  f[3].u8(0, 1).r48(2, 11);
  // Changes the kind in the same header, so that one set of records can serve kinds 3, 5 and 4 in
  // turn. Kind 3 goes first, while the values still have their initial 1 and an unwanted read
  // would show.
  f[0].u16(0, 3);
  CFileOR5().Legge(scriviFile("k3.or5", f), cv, dtm.GetOpzDtm());
  EXPECT_EQ(cv.GetNuCvLv(), 0);
  EXPECT_EQ(cv.GetValore(0), 1.0);

  f[0].u16(0, 5);
  CFileOR5().Legge(scriviFile("k5.or5", f), cv, dtm.GetOpzDtm());
  EXPECT_EQ(
      std::vector<double>({cv.GetValore(0), cv.GetValore(1), cv.GetValore(2), cv.GetValore(3)}),
      std::vector<double>({2, 0.5, 3, 4}));
  EXPECT_EQ(dtm.GetOpzDtm().valoreCvLv, 0.25);
  EXPECT_EQ(dtm.GetOpzDtm().datoCvLv, 7);
  ASSERT_EQ(cv.GetNuCvLv(), 1);
  const TSngCvLv& l = *cv.GetSngCvLvAt(0);
  EXPECT_EQ(std::vector<double>({l.z, l.tension, l.sigmaP}), std::vector<double>({105, 1.5, 0.75}));
  ASSERT_EQ(l.vrt.size(), 2u);
  const TVrtPol& v = *l.vrt[0];
  EXPECT_EQ(v.tipoVrt, 2);
  EXPECT_EQ(v.posScritta, -1);
  EXPECT_EQ(std::vector<double>({v.x, v.y, v.XP, v.YP, v.lungSeg}),
            std::vector<double>({10, 20, 1, 2, 3}));
  EXPECT_EQ(v.dxMax, 0.5f);
  EXPECT_EQ(v.dyMax, std::numeric_limits<float>::infinity());

  f[0].u16(0, 4);
  CFileOR5().Legge(scriviFile("k4.or5", f), cv, dtm.GetOpzDtm());
  // Kind 4 takes fewer header values. The 4, the 0.25 and the 7 are still in the file but are not
  // used, and the options change from 0.25 and 7 to 1 and 0. Its line is added to the one from
  // kind 5, which makes two.
  EXPECT_EQ(cv.GetValore(3), 1.0);
  EXPECT_EQ(dtm.GetOpzDtm().valoreCvLv, 1.0);
  EXPECT_EQ(dtm.GetOpzDtm().datoCvLv, 0);
  EXPECT_EQ(cv.GetNuCvLv(), 2);
}

// One profile's records from `r`: its settings, in version s, then its data.
void profilo(FileRec& f, std::size_t r, int s, int V, int P, int F, int H, int A, int C,
             int tipoScriFin) {
  f[r].r48(1, 12.3456).r48(7, 2).f32(13, 1000).f32(17, 100).u8(21, 3);
  f[r + 1].u8(0, 5);
  // Switches are counted from bit 1, so 0x06 sets the first two and bit 0 stands for none. The
  // project flags work the same way: the 0x02 further down marks project 1.
  f[r + 2].u8(0, 0x06);  // switches 1 and 2
  f[r + 3].u8(0, 9);
  std::size_t k = r + 4;
  for (int t = 0; t < (s == 8 ? 5 : 1); ++t)
    f[k++].txt(0, "Titolo " + std::to_string(t)).txt(20, "Sotto");
  f[k++].u8(0, 1);
  f[k++].u16(0, 42).u8(20, 12);
  for (int v = 0; v < (s == 8 ? 2 : 1); ++v) f[k++].u8(0, 3).u8(1, 4);
  // Holds the size of each group that follows: V, P, the vertices of projects 1 and 2, then F, H,
  // A and C. The loops below must write the groups in the order in which they are read, since
  // records carry no mark of their group.
  f[k++].u16(24, V).u8(26, P).u16(27, 2).u16(29, 1).u16(35, F).u8(37, H).u8(38, A).u8(39, C);
  f[k++].u16(0, 1);
  f[k++].f32(16, 1.5f).f32(20, 0.0f).u8(32, 4).u8(33, 6).u8(36, 0x02);
  for (int i = 0; i < V; ++i)
    f[k++]
        .u8(1, 8)
        .r48(2, 100 + i)
        .r48(8, 200)
        .txt(14, "V" + std::to_string(i))
        .f32(34, 5.0f * i)
        .f32(38, 50);
  f[k++].u8(1, 51).f32(2, 0).f32(6, 10).f32(10, 1);  // project 1: two vertices
  f[k++].u8(1, 58).f32(2, 20).f32(6, 12).f32(10, 2);
  if (P > 1) f[k++].u8(1, 51).f32(2, 5).f32(6, 11);  // project 2: one
  // The length of 40 is more than the record can hold: the text starts at offset 13 of 42 bytes,
  // which leaves 29.
  for (int i = 0; i < F; ++i) f[k++].u8(1, tipoScriFin).f32(2, 7).u8(12, 40).txt(13, "Fine");
  for (int i = 0; i < H; ++i) f[k++].f32(2, 3).f32(6, 4).r48(10, 5);
  for (int i = 0; i < A; ++i) f[k++].u8(2, 0xFF).txt(3, "nascosto");
  for (int i = 0; i < C; ++i) f[k++].u8(1, 2).f32(2, 9).u8(10, 4).txt(11, "Nota lunga");
}

// OR6: pointer records from the last, settings by version, and the data.
TEST_F(FileSec, ProfilesFromTheLastPointerFirst) {
  FileRec f(42, true);
  f[0].u16(0, 8).u16(2, 3);
  // Each pointer record starts with the number of the profile's first record. The profile at 4
  // takes 16 records of settings and 9 of data, so it ends at record 28 and leaves the one at 40
  // untouched.
  f[1].u16(0, 4).u16(26, 8).u16(28, 8);
  f[2].u16(0, 40).u16(26, 7).u16(28, 7);
  f[3].u16(0, 60000);  // outside the file: an empty profile
  profilo(f, 4, 8, 2, 2, 1, 1, 1, 1, 101);
  profilo(f, 40, 7, 1, 1, 1, 0, 0, 0, 101);
  CPrfl& prfl = dati.GetPrfl();
  CFileOR6().Legge(scriviFile("p.or6", f), prfl);
  ASSERT_EQ(prfl.GetNuSngPrfl(), 3);
  // Pointer record 3 is read first. Its start lies outside the file, yet the profile keeps its
  // place, and the names follow the new order, not the pointer numbers.
  EXPECT_EQ(prfl.GetSngPrflAt(0)->GetNome(), "1");
  EXPECT_EQ(prfl.GetSngPrflAt(0)->GetNuVrt(), 0);

  const CSngPrfl& b = *prfl.GetSngPrflAt(1);  // pointer record 2, version 7
  EXPECT_EQ(b.GetNome(), "2");
  ASSERT_EQ(b.GetNuScriFin(), 1);
  // The same stored type, 101, gives 70 in version 7 and 10 in version 8.
  EXPECT_EQ(b.GetScriFinAt(0)->Tipo, 70);
  ASSERT_EQ(b.GetNuProget(), 1);
  EXPECT_EQ(b.GetProgAt(0)->Codice, 4);

  const CSngPrfl& a = *prfl.GetSngPrflAt(2);  // pointer record 1, version 8
  const TOpzSngPrfl& o = a.GetOpzSngPrfl();
  EXPECT_EQ(o.Reali[0], 12.35);  // rounded to 2 decimals
  EXPECT_EQ(o.Reali[2], 1000.0);
  EXPECT_EQ(o.Car[0], 4);
  EXPECT_TRUE(o.Interr[0] && o.Interr[1] && !o.Interr[2]);
  EXPECT_EQ(o.Byte[0], 9);
  EXPECT_EQ(o.Interi[31], 42);
  EXPECT_EQ(o.Colori[0], 1);
  EXPECT_EQ(o.Voci[0], 2);
  // The stored 3 becomes 2, while the 4 next to it stays 4, so the entries are not all shifted
  // alike.
  EXPECT_EQ(o.Voci[1], 4);
  EXPECT_EQ(o.Voci[40], 2);  // the second entries record of version 8
  // Each title record gives two texts, so the fifth record, number 4, fills titles 8 and 9.
  EXPECT_EQ(a.GetTitolo(8), "Titolo 4");
  EXPECT_EQ(a.GetTitolo(9), "Sotto");
  ASSERT_EQ(a.GetNuVrt(), 2);
  EXPECT_EQ(a.GetVrtAt(1)->Nome, "V1");
  EXPECT_EQ(a.GetVrtAt(1)->Tipo, 8);
  EXPECT_EQ(a.GetVrtAt(1)->X, 101.0);
  EXPECT_EQ(a.GetVrtAt(1)->DistProgr, 5.0);
  ASSERT_EQ(a.GetNuProget(), 2);
  EXPECT_EQ(a.GetProgAt(0)->Valore, 1.5);
  EXPECT_EQ(a.GetProgAt(0)->Codice, 4);
  EXPECT_TRUE(a.GetProgAt(0)->Flag);
  EXPECT_FALSE(a.GetProgAt(1)->Flag);
  ASSERT_EQ(a.GetNuVrtDiProg(0), 2);
  EXPECT_EQ(a.GetDaProgIlVrt(0, 1)->Tipo, 58);
  EXPECT_EQ(a.GetDaProgIlVrt(0, 1)->Dist, 20.0);
  // These records hold a distance but no X, so X must come back as undefined.
  EXPECT_EQ(a.GetDaProgIlVrt(0, 1)->X, 1.7e200);
  EXPECT_EQ(a.GetNuVrtDiProg(1), 1);
  ASSERT_EQ(a.GetNuScriFin(), 1);
  EXPECT_EQ(a.GetScriFinAt(0)->Tipo, 10);
  EXPECT_EQ(a.GetScriFinAt(0)->Testo, "Fine");  // length 40 clamped to the record
  ASSERT_EQ(a.GetNuSaltQuo(), 1);
  EXPECT_EQ(a.GetSaltQuoAt(0)->Quota2, 5.0);
  EXPECT_EQ(a.GetTitoloAgg(0), "");  // negative length
  ASSERT_EQ(a.GetNuComment(), 1);
  EXPECT_EQ(a.GetCommentAt(0)->Testo, "Nota");
}

TEST_F(FileSec, ProjectCodesOfOlderSettingsAndFinalTextTypes) {
  struct Caso {
    int versione, tipo, atteso;
  };
  // The numbering depends on the version: 101 gives 10 in version 8, but in version 7 it gives 70
  // and 103 gives 10. An expected -1 means that the text is left out altogether, not that it is
  // stored with that type.
  const Caso casi[] = {{8, 100, 9},  {8, 101, 10}, {8, 111, 70}, {8, 51, 10},  {8, 50, 9},
                       {8, 120, 79}, {8, 121, -1}, {7, 100, 9},  {7, 101, 70}, {7, 102, 71},
                       {7, 103, 10}, {7, 75, 75},  {7, 11, -1},  {6, 9, 9},    {5, 80, -1}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.versione) + " " + std::to_string(c.tipo));
    FileRec f(42, true);
    // The header stays at 6 while the profile carries its own version. That way version 5 settings
    // can be tested inside a file that is accepted.
    f[0].u16(0, 6).u16(2, 1);
    f[1].u16(0, 2).u16(26, c.versione).u16(28, c.versione == 5 ? 0 : c.versione);
    profilo(f, 2, c.versione, 0, 2, 1, 0, 0, 0, c.tipo);
    CPrfl prfl;
    CFileOR6().Legge(scriviFile("p.or6", f), prfl);
    ASSERT_EQ(prfl.GetNuSngPrfl(), 1);
    const CSngPrfl& p = *prfl.GetSngPrflAt(0);
    ASSERT_EQ(p.GetNuScriFin(), c.atteso < 0 ? 0 : 1);
    if (c.atteso >= 0) {
      EXPECT_EQ(p.GetScriFinAt(0)->Tipo, c.atteso);
    }
    // Below version 7 the code follows the value: 3 for 1.5, 1 for 0.
    EXPECT_EQ(p.GetProgAt(0)->Codice, c.versione < 7 ? 3 : 4);
    EXPECT_EQ(p.GetProgAt(1)->Codice, c.versione < 7 ? 1 : 6);
  }
}

TEST_F(FileSec, OldVersionsAndMissingFilesReadNothing) {
  FileRec f(42, true);
  // A 5 in the header rejects the whole file, although the pointer and the profile behind it are
  // complete.
  f[0].u16(0, 5).u16(2, 1);
  f[1].u16(0, 2);
  profilo(f, 2, 5, 1, 0, 0, 0, 0, 0, 100);
  CFileOR6().Legge(scriviFile("p.or6", f), dati.GetPrfl());
  CFileOR6().Legge(file("assente.or6"), dati.GetPrfl());
  CFileOR2().Legge(file("assente.or2"), &dati);
  CFileOR4().Legge(file("assente.or4"), dtm.GetTri());
  EXPECT_EQ(dati.GetPrfl().GetNuSngPrfl(), 0);
  EXPECT_EQ(dati.GetCts().GetRigArSize(), 0);
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), 0);
}

// Huge counts over a few records, and files cut short: what they hold.
TEST_F(FileSec, HugeCountsReadWhatTheFileHolds) {
  FileRec f2(81, true);
  // The file has three records, one of them a row. That row has to arrive, and its vertices may
  // not exceed the 32767 it asks for.
  f2[0].u16(0, 65535).u16(2, 65535);
  f2[1];
  f2[2].u8(0, '3').u16(1, 32767).u16(3, 1);
  CFileOR2().Legge(scriviFile("p.or2", f2), &dati);
  ASSERT_GE(dati.GetCts().GetRigArSize(), 1);
  EXPECT_LE(dati.GetCts().GetRigAt(0)->GetVrtArSize(), 32767);

  FileRec f4(18, true);
  // With V 3 the triangles start at record 7, which is also the last one. It holds one valid
  // triangle, and the rest of the record is zeros, which name no vertex.
  f4[0].u16(2, 3).u16(4, 65535);
  f4[4];
  f4[5];
  f4[6];
  f4[7].u16(0, 1).u16(2, 2).u16(4, 3);
  CFileOR4().Legge(scriviFile("p.or4", f4), dtm.GetTri());
  ASSERT_EQ(dtm.GetTri().GetNuTri(), 1);
  EXPECT_EQ(dtm.GetTri().GetVrtDiTri(0, 0), 2);  // stored as 1, 2, 3
  EXPECT_EQ(dtm.GetTri().GetVrtDiTri(0, 1), 1);
  EXPECT_EQ(dtm.GetTri().GetVrtDiTri(0, 2), 0);

  FileRec f5(40, true);
  f5[0].u16(0, 5).u16(2, 65535);
  // Line and vertex counts are both 65535, but one record follows, so the result is one line with
  // one vertex.
  f5[1].u16(2, 65535);
  f5[2];
  CFileOR5().Legge(scriviFile("p.or5", f5), dtm.GetCvLv(), dtm.GetOpzDtm());
  ASSERT_EQ(dtm.GetCvLv().GetNuCvLv(), 1);
  EXPECT_EQ(dtm.GetCvLv().GetSngCvLvAt(0)->vrt.size(), 1u);

  FileRec f6(42, true);
  f6[0].u16(0, 8).u16(2, 65535);
  // Two records stand behind the header, so the 65535 announced profiles shrink to 2.
  f6[1].u16(0, 2);
  f6[2];
  CFileOR6().Legge(scriviFile("p.or6", f6), dati.GetPrfl());
  EXPECT_EQ(dati.GetPrfl().GetNuSngPrfl(), 2);

  // Profiles that all point to the same records read them a bounded number
  // of times.
  constexpr int kN = 300, kV = 50;
  FileRec g(42, true);
  g[0].u16(0, 8).u16(2, kN);
  // All 300 pointers lead to record 301. Read in full each time, the 50 vertices would come to
  // 15000. The file has 364 records, which makes the limit below 728, and at least one profile
  // must still arrive whole.
  for (int i = 1; i <= kN; ++i) g[std::size_t(i)].u16(0, kN + 1);
  profilo(g, kN + 1, 5, kV, 0, 0, 0, 0, 0, 100);
  CPrfl prfl;
  CFileOR6().Legge(scriviFile("q.or6", g), prfl);
  long vertici = 0;
  for (int i = 0; i < prfl.GetNuSngPrfl(); ++i) vertici += prfl.GetSngPrflAt(i)->GetNuVrt();
  EXPECT_GE(vertici, kV);
  EXPECT_LE(vertici, 2 * long(g.recs.size()));
}

// The whole set under lower-case names, companions missing skipped, then
// the displays in their order.
TEST_F(FileSec, LeggeFileOR1ReadsTheSetOfLowerCaseNames) {
  FileRec f1(120, false);
  f1[0].u16(1, 400).u16(3, 400).u16(5, 400).u16(7, 400).u16(9, 495).u16(11, 1);
  f1[6].txt(6, "Vecchio");
  scriviFile("prog.or1", f1);
  FileRec f2(81, true);
  f2[0].txt(21, "44");
  f2[1];
  scriviFile("prog.or2", f2);
  FileRec f4(18, true);
  f4[0].u16(2, 1);
  f4[4].r48(0, 5);
  scriviFile("prog.or4", f4);
  // A second file whose name differs only in case. It has two vertices and prog.or4 has one, so
  // the vertex count tells which was opened: the companion must follow the case of the main file's
  // extension. The file system has to keep the two names apart.
  FileRec f4maiuscolo(18, true);
  f4maiuscolo[0].u16(2, 2);
  f4maiuscolo[5];
  scriviFile("prog.OR4", f4maiuscolo);

  // Three displays write into one shared list, which makes the order among them visible. Terrain
  // and profiles keep registers of their own and are checked separately.
  std::vector<std::string> log;
  dati.GetDisLibCmp().SetRegistroComune(&log);
  dati.GetDisCrn().SetRegistroComune(&log);
  dati.GetDisLibPnt().SetRegistroComune(&log);
  CFileTarvelDati(&dati).LeggeFileOR1(file("prog.or1").c_str());
  EXPECT_EQ(dati.GetLibCmp().GetJobArSize(), 1);
  EXPECT_EQ(dati.GetCts().GetFogl(), "44");
  EXPECT_EQ(dtm.GetTri().GetNuVrt(), 1);
  EXPECT_THAT(log, ElementsAre("CDisLibCmp::CreaTutto(0, 0)", "CDisCrn::AddAllEgrCrn",
                               "CDisLibPnt::AddAllPnt(0, 0)"));
  ASSERT_FALSE(dati.GetDisDtm().GetRegistro().empty());
  EXPECT_EQ(dati.GetDisDtm().GetRegistro()[0].nome, "AddAllDtm");
  ASSERT_EQ(dati.GetDisPrfl().GetRegistro().size(), 1u);
  EXPECT_EQ(dati.GetDisPrfl().GetRegistro()[0].nome, "AddAllPrfl(false)");

  // A main file of version 493 adds nothing; its companions are still read.
  f1[0].u16(9, 493);
  scriviFile("v493.OR1", f1);
  scriviFile("v493.OR2", f2);
  CTarvelDati d493;
  CFileTarvelDati(&d493).LeggeFileOR1(file("v493.OR1").c_str());
  EXPECT_EQ(d493.GetLibCmp().GetJobArSize(), 0);
  EXPECT_EQ(d493.GetCts().GetFogl(), "44");

  // A name too short for an extension reads no companion.
  CTarvelDati d;
  // Neither this call nor the one with a null name reads anything, but both still run the
  // displays. That is why the profile register ends with two entries.
  CFileTarvelDati(&d).LeggeFileOR1("or1");
  CFileTarvelDati(&d).LeggeFileOR1(nullptr);
  EXPECT_EQ(d.GetLibCmp().GetJobArSize(), 0);
  EXPECT_EQ(d.GetDisPrfl().GetRegistro().size(), 2u);
}

}  // namespace
