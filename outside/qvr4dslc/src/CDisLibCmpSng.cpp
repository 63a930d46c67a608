// Drawing single stations, points and orientations, and the label calls.

#include <qvr2cden/CVlaxEng.h>
#include <qvr4dslc/CDisLibCmp.h>

#include <algorithm>

// Draws one element and gives the id of its insert (0 when not drawn).
int CDisLibCmp::disegnaUno(CEgn* egn, int tipo, const char* nome) {
  // The call is logged before the null test, so a request for a missing element still shows up in
  // the log.
  registra(std::string("CDisLibCmp::") + nome);
  if (!egn) return 0;
  // The count before the draw is the success test: if disegna takes the list from 4 ids to 5, the
  // new last id is returned; if the list stays at 4, the result is 0.
  const std::size_t prima = disegnati_.size();
  disegna(*egn, tipo);
  return disegnati_.size() > prima ? disegnati_.back() : 0;
}

int CDisLibCmp::AddDisSngStaTop(CSta* sta) { return disegnaUno(sta, 1, "AddDisSngStaTop"); }
int CDisLibCmp::AddDisSngPunTop(CPun* pun) { return disegnaUno(pun, 2, "AddDisSngPunTop"); }
int CDisLibCmp::AddDisSngOriTop(COri* ori) { return disegnaUno(ori, 3, "AddDisSngOriTop"); }

void CDisLibCmp::UpdateSngPunTop(CPun* pun) {
  registra("CDisLibCmp::UpdateSngPunTop");
  // The search compares CEgn addresses with the entity's user data, so the pointer is converted to
  // that type first.
  CEgn* egn = pun;
  const auto it = std::find_if(disegnati_.begin(), disegnati_.end(), [&](int id) {
    return eng_.GetUserTypeOfEnt(id) == 2 && eng_.GetUserDataOfEnt(id) == egn;
  });
  // A point that was not drawn before stays undrawn; this call only refreshes.
  if (it == disegnati_.end()) return;
  // The id is read through the iterator, so the engine removal has to precede the erase.
  eng_.RemoveAndDelFromList(*it);
  disegnati_.erase(it);
  disegna(*pun, 2);
}

void CDisLibCmp::DelAllEtp() {
  registra("CDisLibCmp::DelAllEtp");
  for (int id : disegnati_) eng_.RemoveAndDelFromList(id);
  disegnati_.clear();
}

void CDisLibCmp::AddAllEtp(bool a, bool b) {
  // The two flags reach only the log entry; the drawing is the same for each combination.
  registra(std::string("CDisLibCmp::AddAllEtp(") + (a ? "1" : "0") + ", " + (b ? "1" : "0") + ")");
  disegnaLibretto();
}

void CDisLibCmp::AnnullaLineCodIL(bool a) {
  registra(std::string("CDisLibCmp::AnnullaLineCodIL(") + (a ? "1" : "0") + ")");
}

void CDisLibCmp::CreaLineCodIL(bool a, bool b) {
  registra(std::string("CDisLibCmp::CreaLineCodIL(") + (a ? "1" : "0") + ", " + (b ? "1" : "0") +
           ")");
}
