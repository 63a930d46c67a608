// The headless dialog of the triangulation options and layers.

#include <qvr4dgcl/DlgSelOpzTri.h>

#include <mutex>
#include <utility>

namespace {

// Notes the count and the layer list of each showing under the lock, then runs a copy of the
// responder outside it, so the responder may call the functions below.
struct Stato {
  std::mutex lock;
  dlgselopztri::Risposta risposta;
  int conteggio = 0;
  std::vector<std::string> layers;
};

Stato& stato() {
  static Stato s;
  return s;
}

}  // namespace

bool FDlgSelOpzTri(COpzTri& options, const std::vector<std::string>& layers,
                   std::vector<std::string>& selected, int& count) {
  dlgselopztri::Risposta risposta;
  {
    std::lock_guard<std::mutex> guard(stato().lock);
    ++stato().conteggio;
    // Kept before the answer, so the list is there even if the dialog is cancelled.
    stato().layers = layers;
    risposta = stato().risposta;
  }
  // Without a responder, selected and count stay as the caller passed them.
  return risposta ? risposta(options, layers, selected, count) : true;
}

namespace dlgselopztri {

void SetRisposta(Risposta risposta) {
  std::lock_guard<std::mutex> guard(stato().lock);
  stato().risposta = std::move(risposta);
  stato().conteggio = 0;
  stato().layers.clear();
}

int GetConteggio() {
  std::lock_guard<std::mutex> guard(stato().lock);
  return stato().conteggio;
}

std::vector<std::string> GetUltimiLayer() {
  std::lock_guard<std::mutex> guard(stato().lock);
  return stato().layers;
}

}  // namespace dlgselopztri
