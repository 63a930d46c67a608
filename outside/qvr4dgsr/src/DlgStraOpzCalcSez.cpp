// The headless dialog of the cross-section options.

#include <qvr4dgsr/DlgStraOpzCalcSez.h>

#include <mutex>
#include <utility>

namespace {

// Answers the section options dialog from a stored responder, which edits a copy that replaces the
// caller's options only on confirmation. A null pointer is refused before the dialog is counted.
struct Stato {
  std::mutex lock;
  dlgstraopzcalcsez::Risposta risposta;
  int conteggio = 0;
};

Stato& stato() {
  static Stato s;
  return s;
}

}  // namespace

bool FDlgStraOpzCalcSez(COpzCalcSez* opz, double fineStrada) {
  if (!opz) return false;
  // Copied under the lock but run after its release, so a responder may itself call SetRisposta or
  // GetConteggio without deadlock.
  dlgstraopzcalcsez::Risposta risposta;
  {
    std::lock_guard<std::mutex> guard(stato().lock);
    ++stato().conteggio;
    risposta = stato().risposta;
  }
  COpzCalcSez mostrate = *opz;
  // The negated test also takes a NaN as no distance; 1.7e200 with a road ending at 300 becomes
  // 300.
  if (!(mostrate.DistFin < 8.5e199)) mostrate.DistFin = fineStrada;
  if (risposta && !risposta(mostrate, fineStrada)) return false;
  *opz = mostrate;
  return true;
}

namespace dlgstraopzcalcsez {

void SetRisposta(Risposta risposta) {
  std::lock_guard<std::mutex> guard(stato().lock);
  stato().risposta = std::move(risposta);
  stato().conteggio = 0;
}

int GetConteggio() {
  std::lock_guard<std::mutex> guard(stato().lock);
  return stato().conteggio;
}

}  // namespace dlgstraopzcalcsez
