#pragma once
// The drawing of a terrain model, headless: each call is recorded with the
// contour line it names (null for the calls on all of them).

#include <qvr3dtcl/CDtm.h>
#include <qvr4dscl/qvr4dscl_export.h>

#include <string>
#include <vector>

class QVR4DSCL_EXPORT CDisDtm {
 public:
  struct TChiamata {
    std::string nome;
    const TSngCvLv* linea;
  };

  explicit CDisDtm(CDtm& dtm) : dtm_(dtm) {}

  // Draws the whole model.
  void AddAllDtm(bool /*redraw*/) { registra("AddAllDtm", nullptr); }
  void DelAllSpez() { registra("DelAllSpez", nullptr); }
  void AddAllSpez() { registra("AddAllSpez", nullptr); }
  void DelAllCvLv() { registra("DelAllCvLv", nullptr); }
  void AddAllCvLv() { registra("AddAllCvLv", nullptr); }
  void DelAllTri() { registra("DelAllTri", nullptr); }
  void AddAllTri() { registra("AddAllTri", nullptr); }
  void DelAllVnc() { registra("DelAllVnc", nullptr); }
  void AddAllVnc() { registra("AddAllVnc", nullptr); }
  void DelAllCnt() { registra("DelAllCnt", nullptr); }
  void AddAllCnt() { registra("AddAllCnt", nullptr); }
  void DelDisSngCvLv(const TSngCvLv* line) { registra("DelDisSngCvLv", line); }
  void AddDisSngCvLv(const TSngCvLv* line) { registra("AddDisSngCvLv", line); }

  CDtm& GetDtm() { return dtm_; }
  const std::vector<TChiamata>& GetRegistro() const { return registro_; }

 private:
  void registra(const char* nome, const TSngCvLv* linea);

  CDtm& dtm_;
  std::vector<TChiamata> registro_;
};
