#pragma once
// An orientation point or a common point of the field book.

#include <qvr2dtgn/Egn.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <string>

// An orientation or common point (its second text is a comment), with its
// reliability (1 when made).
class QVR3DTLC_EXPORT COri : public CEgn {
 public:
  COri();
  COri(const COri& other) = default;
  COri& operator=(const COri& other) = default;
  ~COri() override;

  void AnnullaLeVarOri() { Attendib = 1; }
  void AnnullaTutteLeVar();

  void SetAttendib(int16_t v) { Attendib = v; }
  int16_t GetAttendib() const { return Attendib; }
  void SetComm(const std::string& comm) { SetSecScri(comm); }
  std::string GetComm() const { return GetSecScri(); }

  bool operator==(const COri& other) const { return GetNome() == other.GetNome(); }

 private:
  int16_t Attendib;
};
