#pragma once
// The drawing of the field book: each station, point and orientation point
// is an insert of "ST_TOPOG", "PT_TOPOG" or "OR_TOPOG" with three attributes
// (name, second text, height).

#include <qvr3dtlc/LibCmp.h>
#include <qvr4dslc/qvr4dslc_export.h>

#include <string>
#include <vector>

class CVlaxEng;

// Attribute 0 lies at the element plus its label offset S2, attribute 1 plus
// S1, attribute 2 plus S3. The inserts have user type 1 (station), 2 (point)
// or 3 (orientation point) and the element's CEgn* as user data; they go on
// layer "0", by layer. The blocks are defined on first use.
class QVR4DSLC_EXPORT CDisLibCmp {
 public:
  CDisLibCmp(CLibCmp& lib, CVlaxEng& eng) : lib_(lib), eng_(eng) {}

  // Draws every station, point and orientation point of the book (the two
  // flags are the host's redraw choices; the drawing is headless). Elements
  // without a defined X and Y are not drawn.
  void CreaTutto(bool a, bool b);
  // Removes what CreaTutto drew (what is still in the drawing).
  void AnnullaTutto();

  // One new element drawn as CreaTutto draws it: the id of its listed
  // insert, 0 when it is not drawn.
  int AddDisSngStaTop(CSta* sta);
  int AddDisSngPunTop(CPun* pun);
  int AddDisSngOriTop(COri* ori);
  // Draws the point again, from its present data.
  void UpdateSngPunTop(CPun* pun);
  // Removes the labels of every drawn element, and draws them again at
  // their elements' offsets (the flags as for CreaTutto).
  void DelAllEtp();
  void AddAllEtp(bool a, bool b);
  // The lines between points of the same code (recorded only).
  void AnnullaLineCodIL(bool a);
  void CreaLineCodIL(bool a, bool b);

  CLibCmp& GetLibCmp() { return lib_; }
  CVlaxEng& GetEng() { return eng_; }
  // The ids of the inserts drawn, in drawing order.
  const std::vector<int>& GetDisegnati() const { return disegnati_; }
  // The calls as "name" or "name(0, 1)", oldest first; also appended to the
  // shared log when one is set.
  const std::vector<std::string>& GetRegistro() const { return registro_; }
  void SetRegistroComune(std::vector<std::string>* log) { comune_ = log; }

 private:
  void registra(std::string voce);
  int blocco(int tipo);
  void disegna(CEgn& egn, int tipo);
  void disegnaLibretto();
  int disegnaUno(CEgn* egn, int tipo, const char* nome);

  CLibCmp& lib_;
  CVlaxEng& eng_;
  int blocchi_[3] = {0, 0, 0};
  std::vector<int> disegnati_;
  std::vector<std::string> registro_;
  std::vector<std::string>* comune_ = nullptr;
};
