#pragma once
// Field cutting and polar values shared by the text formats of the tagged,
// column, listing, booklet, SDR, label and MM2/MMT files.

#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <cstddef>
#include <string>
#include <vector>

// The field of `testo` from `pos` up to the next separator `sep`, not
// trimmed, `pos` moving past the separator. With no further separator,
// `interoSenza` gives the whole rest as the field (`pos` moves to the end);
// otherwise the field is empty and `pos` stays.
QVR5UFLC_EXPORT std::string SeparaCampoDa(const std::string& testo, std::size_t& pos, char sep,
                                          bool interoSenza);
// The same rule cutting the field off the front of `resto`.
QVR5UFLC_EXPORT std::string SeparaCampoAl(std::string& resto, char sep, bool interoSenza);
// `testo` trimmed on both sides.
QVR5UFLC_EXPORT std::string Rifilato(std::string testo);
// `testo` without its first character (empty stays empty).
QVR5UFLC_EXPORT std::string SenzaPrimo(const std::string& testo);
// A slope distance of exactly 0 becomes the undefined value.
QVR5UFLC_EXPORT double DistanzaSeNonZero(double distanza);
// Zenith (gon) and slope distance of a sight given by its horizontal distance
// `h` and height difference `v`; both undefined when either is.
QVR5UFLC_EXPORT void PolareDaComponenti(double h, double v, double& zenit, double& distanza);

// A key of the files of one value per line: the record it starts (0 none,
// 1 job, 2 station, 3 point), the slot of the record its value fills and the
// observation mode it sets (0 none).
struct TChiaveRecord {
  const char* Chiave;
  int Tipo;
  int Slot;
  int Modo;
};
// The entry of `chiave` in `tabella`, compared exactly; null when none.
template <std::size_t N>
const TChiaveRecord* TrovaChiave(const TChiaveRecord (&tabella)[N], const std::string& chiave) {
  for (const TChiaveRecord& voce : tabella)
    if (chiave == voce.Chiave) return &voce;
  return nullptr;
}

// The record being gathered from the lines of one value each: its kind and
// six text slots, given out when the next record starts or the file ends.
class QVR5UFLC_EXPORT CRecordASlot {
 public:
  virtual ~CRecordASlot() = default;
  // The record pending at the end of the file.
  std::vector<TDatoConv> Fine();

 protected:
  // Gives the pending record out, then starts an empty one of `tipo`.
  void IniziaRecord(int tipo, std::vector<TDatoConv>& out);
  // Gives the pending record (of kind Tipo) out.
  virtual void ConvertiRecord(std::vector<TDatoConv>& out) = 0;

  // 0 none, 1 job, 2 station, 3 point.
  int Tipo = 0;
  std::string S[6];
};
