#pragma once
// The drawing of the profile set in the engine's drawing: each profile's
// terrain line and each of its projects as polylines of (distance, height),
// on layers of their own; DelDisSngPrfl removes what AddDisSngPrfl drew.
// Every call is recorded with the profile it names (null for the calls on
// all of them); made without an engine, it only records.

#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/qvr4dspf_export.h>

#include <map>
#include <string>
#include <vector>

class CVlaxEng;

class QVR4DSPF_EXPORT CDisPrfl {
 public:
  struct TChiamata {
    std::string nome;
    const CSngPrfl* prfl;
  };

  // User types of the drawn entities (their low four bits are none of the
  // surveyed elements' kinds); their user data is the profile.
  enum TTipoUtente : int { kTerreno = 11, kProgetto = 12 };
  static constexpr const char* kLayerTerreno = "PRF-TERRENO";
  static constexpr const char* kLayerProgetti = "PRF-PROGETTI";

  explicit CDisPrfl(CPrfl& prfl, CVlaxEng* eng = nullptr) : prfl_(prfl), eng_(eng) {}
  CDisPrfl(CPrfl& prfl, CVlaxEng& eng) : prfl_(prfl), eng_(&eng) {}
  CDisPrfl(const CDisPrfl&) = delete;
  CDisPrfl& operator=(const CDisPrfl&) = delete;

  // Draws every profile of the set (each drawn again when it was).
  void AddAllPrfl(bool redraw);
  void DelAllPrfl();
  // Draws one profile, replacing its earlier drawing.
  void AddDisSngPrfl(CSngPrfl* prfl);
  void DelDisSngPrfl(CSngPrfl* prfl);

  CPrfl& GetPrfl() { return prfl_; }
  CVlaxEng* GetVlaxEng() const { return eng_; }
  // The ids drawn for a profile (none when it is not drawn).
  std::vector<int> GetIdDi(const CSngPrfl* prfl) const;
  const std::vector<TChiamata>& GetRegistro() const { return registro_; }
  void AzzeraRegistro() { registro_.clear(); }

 private:
  void registra(const char* nome, const CSngPrfl* prfl) { registro_.push_back({nome, prfl}); }
  void disegna(CSngPrfl* prfl);
  void cancella(const CSngPrfl* prfl);

  CPrfl& prfl_;
  CVlaxEng* eng_;
  std::vector<TChiamata> registro_;
  std::map<const CSngPrfl*, std::vector<int>> disegnati_;
};
