#pragma once
// The drawing of the known-points book, headless: each call is recorded
// with its arguments.

#include <qvr3dtpn/CLibPnt.h>
#include <qvr4dspn/qvr4dspn_export.h>

#include <string>
#include <vector>

class CVlaxEng;

class QVR4DSPN_EXPORT CDisLibPnt {
 public:
  CDisLibPnt(CLibPnt& lib, CVlaxEng& eng) : lib_(lib), eng_(eng) {}

  void AddAllPnt(bool a, bool b) { registra("CDisLibPnt::AddAllPnt", a, b); }
  void CreaLineCodIL(bool a, bool b) { registra("CDisLibPnt::CreaLineCodIL", a, b); }

  CLibPnt& GetLibPnt() { return lib_; }
  CVlaxEng& GetEng() { return eng_; }
  // The calls as "name(0, 1)", oldest first; also appended to the shared log
  // when one is set.
  const std::vector<std::string>& GetRegistro() const { return registro_; }
  void SetRegistroComune(std::vector<std::string>* log) { comune_ = log; }

 private:
  void registra(const char* nome, bool a, bool b);

  CLibPnt& lib_;
  CVlaxEng& eng_;
  std::vector<std::string> registro_;
  std::vector<std::string>* comune_ = nullptr;
};
