// Headless dialogs of the contour-line commands and their responders.

#include <qvr4dgcl/DlgCvLv.h>

#include <mutex>
#include <utility>

namespace {

// Each dialog counts itself and copies its responder under the lock, then calls the copy with the
// lock released. The three responders and the counts form one static state, which SetRisposte
// replaces as a whole.
struct Stato {
  std::mutex lock;
  dlgcvlv::RispostaOpzCreaz opzCreaz;
  dlgcvlv::RispostaNewTens newTens;
  dlgcvlv::RispostaScrAut scrAut;
  dlgcvlv::TConteggi conteggi;
};

Stato& stato() {
  static Stato s;
  return s;
}

}  // namespace

bool FDlgOpzCreazCvLv(double& equidistanza, double& passoNotevoli, double& tensione) {
  dlgcvlv::RispostaOpzCreaz risposta;
  {
    // The mutex is not recursive, so the block ends before the responder runs; a responder may
    // then call GetConteggi or SetRisposte without blocking itself.
    std::lock_guard<std::mutex> guard(stato().lock);
    ++stato().conteggi.opzCreaz;
    risposta = stato().opzCreaz;
  }
  // The responder works on the caller's own variables, so its changes stay even when it answers
  // false.
  return risposta ? risposta(equidistanza, passoNotevoli, tensione) : true;
}

bool FDlgNewTensSpline(double& tensione) {
  dlgcvlv::RispostaNewTens risposta;
  {
    std::lock_guard<std::mutex> guard(stato().lock);
    ++stato().conteggi.newTens;
    risposta = stato().newTens;
  }
  return risposta ? risposta(tensione) : true;
}

bool FDlgScrAutSpl(bool& soloNotevoli, bool& azzeraTutte, double& primaDistanza,
                   double& interdistanza) {
  dlgcvlv::RispostaScrAut risposta;
  {
    std::lock_guard<std::mutex> guard(stato().lock);
    ++stato().conteggi.scrAut;
    risposta = stato().scrAut;
  }
  return risposta ? risposta(soloNotevoli, azzeraTutte, primaDistanza, interdistanza) : true;
}

namespace dlgcvlv {

// Changing one responder means passing the other two again, as an empty argument clears the one
// held.
void SetRisposte(RispostaOpzCreaz opzCreaz, RispostaNewTens newTens, RispostaScrAut scrAut) {
  std::lock_guard<std::mutex> guard(stato().lock);
  stato().opzCreaz = std::move(opzCreaz);
  stato().newTens = std::move(newTens);
  stato().scrAut = std::move(scrAut);
  stato().conteggi = {};
}

TConteggi GetConteggi() {
  std::lock_guard<std::mutex> guard(stato().lock);
  return stato().conteggi;
}

}  // namespace dlgcvlv
