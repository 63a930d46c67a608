#pragma once
// Fixtures of the volume report tests: a road with hand-built sections whose
// template and road-bed vertices carry their heights above the terrain.

#include <qvr3dtpf/CPrfl.h>
#include <qvr4stam/CFileOutTmp.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prova {

// A project vertex: distance, height, height above the terrain, code.
struct TPt {
  double d;
  double z;
  double diff;
  int16_t codice = 0;
};

// A road "A" of the set, marked as a road.
inline CSngPrfl* stradaVuota(CPrfl& set) {
  CSngPrfl* s = set.GetSngPrflAt(set.AggiungeSngPrfl(0));
  s->SetNome("A");
  s->ForceStrada();
  return s;
}

// Appends a section `passo` metres after the road's last one with the
// template (kind 1) and road-bed (kind 2) projects given; none when both
// are empty, only the template when the road bed is.
inline CSngPrfl* sezione(CPrfl& set, CSngPrfl* strada, double passo, const std::vector<TPt>& sagoma,
                         const std::vector<TPt>& cass = {}) {
  CSngPrfl* s = set.GetSngPrflAt(set.AggiungeSngPrfl(1));
  const int n = strada->GetNuSezioni();
  const double progr = n == 0 ? 0.0 : strada->GetSezioneAt(n - 1)->GetDistProgrTot() + passo;
  s->SetNome("S" + std::to_string(n + 1) + "-A");
  s->SetPrtStrada(strada);
  s->SetNuIndiceSez(n + 1);
  s->SetDistDaSezPrec(n == 0 ? 0.0 : passo);
  s->SetDistProgrTot(progr);
  auto progetto = [s](int16_t tipo, const std::vector<TPt>& punti) {
    const int p = s->AddProget(true, 0.0, 1, tipo);
    for (const TPt& q : punti) {
      TVrtProg v;
      v.Tipo = VRT_PROG_SEMPLICE;
      v.Codice = q.codice;
      v.Dist = q.d;
      v.Quota = q.z;
      v.DiffQuota = q.diff;
      s->AddVrtAdProget(p, v);
    }
  };
  if (!sagoma.empty()) progetto(PROGET_SAGOMA, sagoma);
  if (!cass.empty()) progetto(PROGET_CASSONETTO, cass);
  strada->AddSezione(s);
  return s;
}

// A fixture file of road/tests/data as bytes.
inline std::string leggiDati(const std::string& nome) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + nome, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text of the last report printed.
inline std::string ultimaStampa() {
  const auto stampe = CFileOutTmp::GetStampe();
  return stampe.empty() ? std::string() : stampe.back().testo;
}

}  // namespace prova

#include <unistd.h>

#include <filesystem>

namespace prova {

// Runs the test in a folder of its own, where "rpt\Text.jxt" is written;
// clears the printing log and lets reports open.
class CartellaReport {
 public:
  CartellaReport()
      : prima_(std::filesystem::current_path()),
        cartella_(std::filesystem::temp_directory_path() /
                  ("road_rpt_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(cartella_);
    std::filesystem::current_path(cartella_);
    CFileOutTmp::AzzeraStampe();
    CFileOutTmp::SetAperturaImpossibile(false);
  }
  ~CartellaReport() {
    CFileOutTmp::SetAperturaImpossibile(false);
    std::filesystem::current_path(prima_);
    std::error_code ec;
    std::filesystem::remove_all(cartella_, ec);
  }
  CartellaReport(const CartellaReport&) = delete;
  CartellaReport& operator=(const CartellaReport&) = delete;

 private:
  std::filesystem::path prima_;
  std::filesystem::path cartella_;
};

}  // namespace prova
