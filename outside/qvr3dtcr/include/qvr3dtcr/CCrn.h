#pragma once
// The sheet frames of a project: each frame a named sheet at a scale with its
// page size, margins, grid and colours, and six coordinates that place it.

#include <qvr3dtcr/qvr3dtcr_export.h>

#include <cstdint>
#include <string>
#include <vector>

class ofpstream;
class ifpstream;

// One frame's values, as the setters of CCrn give them.
struct TCornice {
  bool Attivo = false;
  std::string Nome;
  double Scala = 1000.0;
  int16_t SzOPagina = 0;
  int16_t SzVPagina = 0;
  bool DisCrnEst = false;
  bool DisCrnInt = false;
  bool DisCrnTxt = false;
  int16_t TipGrigli = 0;
  int16_t DimTicGri = 0;
  int16_t ColGrigli = 0;
  int16_t ColCrnEst = 0;
  int16_t ColCrnInt = 0;
  int16_t MrgCrnInO = 0;
  int16_t MrgCrnInV = 0;
  int16_t MrgDisAlt = 0;
  int16_t MrgDisBas = 0;
  int16_t MrgDisOsn = 0;
  int16_t MrgDisOds = 0;
  int16_t ColScritt = 0;
  int16_t NuCarDeci = 0;
  int16_t DimensScr = 0;
  double Coordinate[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

// Frames are addressed by their 0-based index: an index out of range changes
// nothing and reads as a frame of default values.
class QVR3DTCR_EXPORT CCrn {
 public:
  // Appends a frame of default values; false when no more can be held.
  bool AggiungiAtFine();
  int GetNuCrn() const { return static_cast<int>(crn_.size()); }
  // The current frame's index (-1 with none); any value is kept.
  void SetCrnCurr(int i) { crnCurr_ = i; }
  int GetCrnCurr() const { return crnCurr_; }
  // The frame, or null for an index out of range.
  const TCornice* GetCrnAt(int i) const;

  void SetAttivo(int i, bool v) {
    if (TCornice* c = crn(i)) c->Attivo = v;
  }
  void SetNome(int i, const std::string& v) {
    if (TCornice* c = crn(i)) c->Nome = v;
  }
  void SetScala(int i, double v) {
    if (TCornice* c = crn(i)) c->Scala = v;
  }
  void SetSzOPagina(int i, short v) {
    if (TCornice* c = crn(i)) c->SzOPagina = v;
  }
  void SetSzVPagina(int i, short v) {
    if (TCornice* c = crn(i)) c->SzVPagina = v;
  }
  void SetDisCrnEst(int i, bool v) {
    if (TCornice* c = crn(i)) c->DisCrnEst = v;
  }
  void SetDisCrnInt(int i, bool v) {
    if (TCornice* c = crn(i)) c->DisCrnInt = v;
  }
  void SetDisCrnTxt(int i, bool v) {
    if (TCornice* c = crn(i)) c->DisCrnTxt = v;
  }
  void SetTipGrigli(int i, short v) {
    if (TCornice* c = crn(i)) c->TipGrigli = v;
  }
  void SetDimTicGri(int i, short v) {
    if (TCornice* c = crn(i)) c->DimTicGri = v;
  }
  void SetColGrigli(int i, short v) {
    if (TCornice* c = crn(i)) c->ColGrigli = v;
  }
  void SetColCrnEst(int i, short v) {
    if (TCornice* c = crn(i)) c->ColCrnEst = v;
  }
  void SetColCrnInt(int i, short v) {
    if (TCornice* c = crn(i)) c->ColCrnInt = v;
  }
  void SetMrgCrnInO(int i, short v) {
    if (TCornice* c = crn(i)) c->MrgCrnInO = v;
  }
  void SetMrgCrnInV(int i, short v) {
    if (TCornice* c = crn(i)) c->MrgCrnInV = v;
  }
  void SetMrgDisAlt(int i, short v) {
    if (TCornice* c = crn(i)) c->MrgDisAlt = v;
  }
  void SetMrgDisBas(int i, short v) {
    if (TCornice* c = crn(i)) c->MrgDisBas = v;
  }
  void SetMrgDisOsn(int i, short v) {
    if (TCornice* c = crn(i)) c->MrgDisOsn = v;
  }
  void SetMrgDisOds(int i, short v) {
    if (TCornice* c = crn(i)) c->MrgDisOds = v;
  }
  void SetColScritt(int i, short v) {
    if (TCornice* c = crn(i)) c->ColScritt = v;
  }
  void SetNuCarDeci(int i, short v) {
    if (TCornice* c = crn(i)) c->NuCarDeci = v;
  }
  void SetDimensScr(int i, short v) {
    if (TCornice* c = crn(i)) c->DimensScr = v;
  }
  void SetCoordinate(int i, double c0, double c1, double c2, double c3, double c4, double c5);

  // The clip window of the current frame: the box of its three coordinate
  // pairs (x, y); an empty box (all 0) without a current frame.
  void DeterminaClip();
  void GetClip(double& xMin, double& yMin, double& xMax, double& yMax) const;

  // Project-file block: the current index and the frames. Reading with
  // `replace` replaces the frames; without it the block is skipped. A
  // damaged block fails the stream and changes nothing.
  void SalvaLeCornici(ofpstream& os) const;
  void LeggeLeCornici(ifpstream& is, bool replace);

 private:
  TCornice* crn(int i);

  std::vector<TCornice> crn_;
  int crnCurr_ = -1;
  double clip_[4] = {0.0, 0.0, 0.0, 0.0};
};
