// Writes the seed corpus of fieldbook_block_fuzz: valid blocks of a small
// book (jobs, stations, points, orientation points, stored results) at the
// versions whose layouts differ, in the input layout of FieldbookInput.h.
//
//   fieldbook_block_seeds <folder>

#include <fpstream/FpStream.h>
#include <fpstream/Quota.h>
#include <qvr3dtlc/LibCmp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FieldbookInput.h"

namespace {

// Builds one empty and one filled book, writes them with SalvaInFile at several versions and
// stores each block behind the header that the fuzz target parses. Elemento fills the fields
// common to stations, points and orientation points, and Libretto joins them into a book. Blocco
// passes each block through a temporary file and reads it back before main accepts it, so a seed
// that fails to read stops the run.
void Elemento(CEgn& e, const char* nome, const char* sec, double x, double y, double z) {
  e.SetNome(nome);
  e.SetSecScri(sec);
  e.SetCoordX(x);
  e.SetCoordY(y);
  e.SetCoordZ(z);
  e.SetShiftS1x(1.5f);
  e.SetShiftS3y(-2.0f);
  // These run last, once the name, code, coordinates and shifts are in place.
  e.CalcolaValiditaXYZ();
  e.CalcolaCodeEgn();
}

// Two jobs, three stations, four points, two orientation points and one
// record of each stored result.
void Libretto(CLibCmp& b) {
  for (int j = 0; j < 2; ++j) {
    b.AddJob()->SetLabels("Rilievo", j ? "Secondo" : "Primo", "", "note");
    b.GetJobAt(j)->CdElab = static_cast<int16_t>(j + 1);
  }
  CSta* s1 = b.AddSta(0);
  Elemento(*s1, "S1", "ID1", 100.5, 200.25, 12.0);
  s1->SetTemper(20);
  s1->SetPressi(1013);
  s1->SetAltStr(1.5);
  s1->SetDupp(true);
  Elemento(*b.AddSta(0), "S2", "", 110, 210, VALORE_INDEFINITO);
  Elemento(*b.AddSta(1), "S3", "ID3", 0, 0, 0);
  const char* codici[] = {"OR", "PO", "", "OR"};
  for (int m = 0; m < 4; ++m) {
    // P0 to P2 go under the first station and P3 under the second, which the GetPunAt calls below
    // count on.
    CPun* p = b.AddPun(0, m < 3 ? 0 : 1);
    Elemento(*p, ("P" + std::to_string(m)).c_str(), codici[m], VALORE_INDEFINITO, VALORE_INDEFINITO,
             VALORE_INDEFINITO);
    p->SetDtIntAng(12.5 * m, 99.5, 150 + m);
    p->SetAltPri(1.3);
    p->SetHasPtDup(m == 1);
  }
  for (int i = 0; i < 2; ++i) {
    COri* o = b.AddOri();
    Elemento(*o, i ? "O2" : "O1", "c", 1 + i, 2, 3);
    o->SetAttendib(static_cast<int16_t>(i + 1));
  }
  // The stored results point at stations and points of the book, so those must exist by now. s1 is
  // still used after later AddSta calls, which therefore must not move it.
  b.GetMemEdSta().AddArInfOr({s1, {1, 2, 3}});
  b.GetMemEdSta().AddArInfQu({b.GetStaAt(1, 0), 4.5});
  const int r = b.GetMemOrSta().AddArInf({s1, {}});
  // r is the record that AddArInf has just returned; the null third slot puts an incomplete
  // combination into the corpus.
  b.GetMemOrSta().AddCombPerSta(r, {{b.GetPunAt(0, 0, 0), b.GetPunAt(0, 0, 1), nullptr}, 7});
  b.GetMemRoTra().AddArInf();
  TInfSngRt rt;
  rt.ArSta = {s1, b.GetStaAt(0, 1)};
  rt.Pun = b.GetPunAt(0, 0, 2);
  rt.Info = 5;
  rt.Flag = true;
  rt.ArPtRt.push_back({9, s1, b.GetPunAt(0, 1, 0), 2, true});
  b.GetMemRoTra().ConfrontaEtAgg(0, 0, rt);
  b.SetNomeFileOcm("C:\\lavori\\Comuni.jxc");
}

// The block of `b` at `version`, checked to read back whole.
std::vector<uint8_t> Blocco(CLibCmp& b, short version, uint8_t flags, const std::string& temp) {
  {
    // The inner scope closes the stream, so the file is complete before it is opened for reading.
    ofpstream os(temp.c_str());
    b.SalvaInFile(os, version);
  }
  {
    ifpstream is(temp.c_str());
    CLibCmp r;
    r.LeggeDaFile(is, flags & fuzzinput::kOpts, flags & fuzzinput::kData, version);
    // Bytes left over count as failure too: even with a flag off, the reader must consume the
    // whole block. An empty result tells main that the check failed.
    if (is.fail() || is.peek() != EOF) return {};
  }
  std::ifstream in(temp, std::ios::binary);
  std::vector<uint8_t> all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The signature is dropped because the fuzz target writes its own in front of the block.
  return {all.begin() + sizeof FP_FIRMA, all.end()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const std::string temp = (dir / "seed.tmp").string();
  CLibCmp vuoto;
  CLibCmp pieno;
  Libretto(pieno);
  struct Seme {
    const char* nome;
    CLibCmp& book;
    short version;
    uint8_t flags;
  };
  const uint8_t tutto = fuzzinput::kOpts | fuzzinput::kData;
  // Version 602 lies below 603, where fieldbook_block.cpp starts to compare rewritten bytes. The
  // last three rows change only the flags.
  const Seme semi[] = {
      {"v602_empty", vuoto, 602, tutto},
      {"v690_empty", vuoto, 690, tutto},
      {"v613_book", pieno, 613, tutto},
      {"v660_book", pieno, 660, tutto},
      {"v661_book", pieno, 661, tutto},
      {"v671_book", pieno, 671, tutto},
      {"v681_book", pieno, 681, tutto},
      {"v690_book", pieno, 690, tutto},
      {"v690_book_opts", pieno, 690, fuzzinput::kOpts},
      {"v690_book_data", pieno, 690, fuzzinput::kData},
      {"v690_book_none", pieno, 690, 0},
  };
  for (const Seme& s : semi) {
    const auto block = Blocco(s.book, s.version, s.flags, temp);
    if (block.empty()) {
      std::fprintf(stderr, "%s does not read back\n", s.nome);
      return 1;
    }
    // 690 is 0x02B2, so a seed with both flags starts with the bytes B2 02 03.
    const auto bytes = fuzzinput::Componi(s.version, s.flags, block);
    std::ofstream out(dir / (std::string(s.nome) + ".bin"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::remove(temp);
  return 0;
}
