#pragma once
// The drawing of the sheet frames, headless: each call is recorded.

#include <qvr3dtcr/CCrn.h>
#include <qvr4dscr/qvr4dscr_export.h>

#include <string>
#include <vector>

class CVlaxEng;

class QVR4DSCR_EXPORT CDisCrn {
 public:
  CDisCrn(CCrn& crn, CVlaxEng& eng) : crn_(crn), eng_(eng) {}

  void AddAllEgrCrn() { registra("CDisCrn::AddAllEgrCrn"); }

  CCrn& GetCrn() { return crn_; }
  CVlaxEng& GetEng() { return eng_; }
  // The calls, oldest first; also appended to the shared log when one is set.
  const std::vector<std::string>& GetRegistro() const { return registro_; }
  void SetRegistroComune(std::vector<std::string>* log) { comune_ = log; }

 private:
  void registra(const char* nome);

  CCrn& crn_;
  CVlaxEng& eng_;
  std::vector<std::string> registro_;
  std::vector<std::string>* comune_ = nullptr;
};
