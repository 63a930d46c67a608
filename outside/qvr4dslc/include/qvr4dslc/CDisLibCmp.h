#pragma once
// The drawing of the field book.

#include <qvr3dtlc/LibCmp.h>
#include <qvr4dslc/qvr4dslc_export.h>

#include <string>
#include <vector>

class CVlaxEng;

class QVR4DSLC_EXPORT CDisLibCmp {
 public:
  CDisLibCmp(CLibCmp& lib, CVlaxEng& eng) : lib_(lib), eng_(eng) {}

  // Draws every station, point and orientation point of the book.
  void CreaTutto(bool a, bool b);
  // Removes what CreaTutto drew.
  void AnnullaTutto();

  CLibCmp& GetLibCmp() { return lib_; }
  CVlaxEng& GetEng() { return eng_; }
  // The calls as "name" or "name(0, 1)", oldest first; also appended to the
  // shared log when one is set.
  const std::vector<std::string>& GetRegistro() const { return registro_; }
  void SetRegistroComune(std::vector<std::string>* log) { comune_ = log; }

 private:
  void registra(std::string voce);

  CLibCmp& lib_;
  CVlaxEng& eng_;
  std::vector<std::string> registro_;
  std::vector<std::string>* comune_ = nullptr;
};
