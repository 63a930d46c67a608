// The blocks of the data models in the project file: each reads back what it
// wrote, is skipped whole when not taken, and a damaged one fails the stream
// and changes nothing.
#include <fpstream/FpStream.h>

#include <functional>

#include "Progetto.h"

namespace {

// One block of the project file with its writer and reader; a false last argument of the reader
// asks it to pass over the block without taking it.
struct Blocco {
  const char* nome;
  std::function<void(CTarvelDati&, ofpstream&)> salva;
  std::function<void(CTarvelDati&, ifpstream&, bool)> legge;
};

// The order counts: tests below pick CTri as entry 7 and CPrfl as entry 10, so a new entry belongs
// at the end. Version 690 is used wherever a block needs one.
const Blocco kBlocchi[] = {
    {"CCrn", [](CTarvelDati& d, ofpstream& os) { d.GetCrn().SalvaLeCornici(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetCrn().LeggeLeCornici(is, r); }},
    {"CCts", [](CTarvelDati& d, ofpstream& os) { d.GetCts().SalvaInFile(os, 690); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetCts().LeggeDaFile(is, r, 690); }},
    {"COpzTri",
     [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetTri().GetOpzTri().SalvaInFile(os, 690); },
     [](CTarvelDati& d, ifpstream& is, bool r) {
       d.GetDtm().GetTri().GetOpzTri().LeggeDaFile(is, r, 690);
     }},
    {"COpzCvLv",
     [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetCvLv().GetOpzCvLv().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) {
       d.GetDtm().GetCvLv().GetOpzCvLv().LeggeDaFile(is, r);
     }},
    {"COpzDtm", [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetOpzDtm().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetDtm().GetOpzDtm().LeggeDaFile(is, r); }},
    {"CVnc", [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetVnc().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetDtm().GetVnc().LeggeDaFile(is, r); }},
    {"CCnt", [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetCntBordi().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetDtm().GetCntBordi().LeggeDaFile(is, r); }},
    {"CTri", [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetTri().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetDtm().GetTri().LeggeDaFile(is, r); }},
    {"CCvLv", [](CTarvelDati& d, ofpstream& os) { d.GetDtm().GetCvLv().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetDtm().GetCvLv().LeggeDaFile(is, r); }},
    {"COpzPrfl", [](CTarvelDati& d, ofpstream& os) { d.GetPrfl().GetOpzPrfl().SalvaInFile(os); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetPrfl().GetOpzPrfl().LeggeDaFile(is, r); }},
    {"CPrfl", [](CTarvelDati& d, ofpstream& os) { d.GetPrfl().SalvaInFile(os, 690); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetPrfl().LeggeDaFile(is, r, 690); }},
    {"CLibPnt", [](CTarvelDati& d, ofpstream& os) { d.GetLibPnt().SalvaInFile(os, 690); },
     [](CTarvelDati& d, ifpstream& is, bool r) { d.GetLibPnt().LeggeDaFile(is, false, r, 690); }},
};

class Blocchi : public ProgettoTest {
 protected:
  // The block of `d` as bytes (signature included).
  Byte blocco(const Blocco& b, CTarvelDati& d) {
    {
      // The inner scope closes the stream before the file is read back, so that no bytes are still
      // held in its buffer.
      ofpstream os(file("blocco").c_str());
      b.salva(d, os);
    }
    return leggi(file("blocco"));
  }
  // Reads `bytes` followed by a sentinel int32; whether the stream is still
  // good and the sentinel came next.
  bool legge(const Blocco& b, CTarvelDati& d, Byte bytes, bool replace) {
    // Low byte first these make 0x12345678. A reader that stops too early or too late picks up
    // other bytes, which shows even when the stream itself has not failed. `bytes` is a copy, so
    // the caller's block stays as it was.
    for (unsigned char c : {0x78, 0x56, 0x34, 0x12}) bytes.push_back(c);
    scrivi(file("lettura"), bytes);
    ifpstream is(file("lettura").c_str());
    b.legge(d, is, replace);
    int32_t sentinella = 0;
    is >> sentinella;
    return !is.fail() && sentinella == 0x12345678;
  }
  // The length follows the 5 signature bytes, low byte first; -1 becomes four bytes of 0xFF.
  static void poniLunghezza(Byte& b, int32_t n) {
    for (int i = 0; i < 4; ++i) b[5 + std::size_t(i)] = static_cast<unsigned char>(n >> (8 * i));
  }
};

TEST_F(Blocchi, ReadBackWhatTheyWroteOrSkipTheBlock) {
  CTarvelDati pieno;
  riempi(pieno);
  for (const Blocco& b : kBlocchi) {
    SCOPED_TRACE(b.nome);
    const Byte scritto = blocco(b, pieno);
    CTarvelDati vuoto;
    const Byte prima = blocco(b, vuoto);
    // If the filled and the empty project wrote the same bytes, the comparisons below would prove
    // nothing for this block.
    EXPECT_NE(scritto, prima);
    // Passing over the block must still land on the sentinel, yet leave the project writing the
    // same bytes as before.
    EXPECT_TRUE(legge(b, vuoto, scritto, false));
    EXPECT_EQ(blocco(b, vuoto), prima);
    EXPECT_TRUE(legge(b, vuoto, scritto, true));
    EXPECT_EQ(blocco(b, vuoto), scritto);
  }
}

TEST_F(Blocchi, DamagedBlockFailsTheStreamAndChangesNothing) {
  CTarvelDati pieno;
  riempi(pieno);
  for (const Blocco& b : kBlocchi) {
    SCOPED_TRACE(b.nome);
    const Byte scritto = blocco(b, pieno);
    // Takes off 5 signature and 4 length bytes, leaving the content: a block of 109 bytes has a
    // content of 100.
    const int32_t n = int32_t(scritto.size() - 9);
    Byte oltre = scritto;  // a length past the end of the file (a cut file)
    // Only the 4 sentinel bytes follow the content, so this length passes the end of the file by
    // 96.
    poniLunghezza(oltre, n + 100);
    Byte corto = scritto;  // the content runs past its length
    poniLunghezza(corto, n - 1);
    Byte lungo = scritto;  // the content ends before its length
    poniLunghezza(lungo, n + 4);
    // The added zeros keep the longer length inside the file, so the mismatch between content and
    // length is the only damage.
    for (int i = 0; i < 4; ++i) lungo.push_back(0);
    Byte negativo = scritto;
    poniLunghezza(negativo, -1);
    for (const Byte& danno : {oltre, corto, lungo, negativo}) {
      // Each damage gets a fresh project, so that one bad read cannot hide or cause the result of
      // the next. Its bytes before and after are compared to show that nothing was taken.
      CTarvelDati vuoto;
      const Byte prima = blocco(b, vuoto);
      EXPECT_FALSE(legge(b, vuoto, danno, true));
      EXPECT_EQ(blocco(b, vuoto), prima);
    }
  }
}

TEST_F(Blocchi, ProfilesKeepTheirCurvesAndTheLinksOfRoadAndSections) {
  CTarvelDati pieno;
  riempi(pieno);
  const Blocco& b = kBlocchi[10];
  CTarvelDati vuoto;
  ASSERT_TRUE(legge(b, vuoto, blocco(b, pieno), true));
  CPrfl& p = vuoto.GetPrfl();
  ASSERT_EQ(p.GetNuSngPrfl(), 2);
  CSngPrfl* strada = p.GetSngPrflAt(0);
  CSngPrfl* sez = p.GetSngPrflAt(1);
  // The pointers must lead to the profiles of the project just read, not to those of the one that
  // was saved.
  EXPECT_EQ(sez->GetPrtStrada(), strada);
  ASSERT_EQ(strada->GetNuSezioni(), 1);
  EXPECT_EQ(strada->GetSezioneAt(0), sez);
  const CRaccOriz* racc = strada->GetVrtAt(1)->GetRaccOriz();
  ASSERT_NE(racc, nullptr);
  // The expected radius is taken from the source project, so the test shows that the curve
  // survives without fixing how it is computed.
  EXPECT_EQ(racc->GetRaggio(),
            pieno.GetPrfl().GetSngPrflAt(0)->GetVrtAt(1)->GetRaccOriz()->GetRaggio());
  EXPECT_EQ(strada->GetCommentAt(0)->Testo, "Ponte");
  const TVrtProg* v = strada->GetDaProgIlVrt(0, 1);
  ASSERT_EQ(v->Tipo, VRT_PROG_RACC_V);
  EXPECT_TRUE(v->RaccV.Valido);
  // The curve of length 20 is centred on the vertex at distance 60, hence its start at 50.
  EXPECT_EQ(v->RaccV.DistIni, 50.0);
  EXPECT_EQ(v->RaccV.QuotaA(60.0),
            pieno.GetPrfl().GetSngPrflAt(0)->GetDaProgIlVrt(0, 1)->RaccV.QuotaA(60.0));
}

TEST_F(Blocchi, TriangleNamingAMissingVertexIsDamage) {
  CTarvelDati d;
  d.GetDtm().GetTri().AggiungeVrt({0, 0, 0});
  // Vertex 0 is the only one, so corner 1 does not exist. Adding and writing accept this; the
  // reader is the one that must refuse it.
  d.GetDtm().GetTri().AggiungeTri(0, 0, 1);
  const Byte scritto = blocco(kBlocchi[7], d);
  CTarvelDati vuoto;
  EXPECT_FALSE(legge(kBlocchi[7], vuoto, scritto, true));
  // Vertex 0 was readable on its own, but a refused block must not leave even that behind.
  EXPECT_EQ(vuoto.GetDtm().GetTri().GetNuVrt(), 0);
}

}  // namespace
