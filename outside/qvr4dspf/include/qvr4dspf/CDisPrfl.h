#pragma once
// The drawing of the profile set, headless: each call is recorded with the
// profile it names (null for the calls on all of them).

#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/qvr4dspf_export.h>

#include <string>
#include <vector>

class CVlaxEng;

class QVR4DSPF_EXPORT CDisPrfl {
 public:
  struct TChiamata {
    std::string nome;
    const CSngPrfl* prfl;
  };

  // The engine, when given, is the drawing the profiles go into.
  explicit CDisPrfl(CPrfl& prfl, CVlaxEng* eng = nullptr) : prfl_(prfl), eng_(eng) {}

  void AddAllPrfl(bool redraw) {
    registra(redraw ? "AddAllPrfl(true)" : "AddAllPrfl(false)", nullptr);
  }
  void DelAllPrfl() { registra("DelAllPrfl", nullptr); }
  void AddDisSngPrfl(CSngPrfl* prfl) { registra("AddDisSngPrfl", prfl); }
  void DelDisSngPrfl(CSngPrfl* prfl) { registra("DelDisSngPrfl", prfl); }

  CPrfl& GetPrfl() { return prfl_; }
  CVlaxEng* GetVlaxEng() const { return eng_; }
  const std::vector<TChiamata>& GetRegistro() const { return registro_; }
  void AzzeraRegistro() { registro_.clear(); }

 private:
  void registra(const char* nome, const CSngPrfl* prfl) { registro_.push_back({nome, prfl}); }

  CPrfl& prfl_;
  CVlaxEng* eng_;
  std::vector<TChiamata> registro_;
};
