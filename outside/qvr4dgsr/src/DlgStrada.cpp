// Headless road dialogs: curves, elements to draw and section names.

#include <qvr4dgsr/DlgStrada.h>

#include <mutex>
#include <tuple>
#include <utility>

namespace {

// Runs the four road dialogs through one template, which is told by member pointers which
// responder and which count of the shared state to use. The curve dialogs pack their six
// coordinates into one value and pass it along with the definition. One lock guards the responders
// and the counts.
struct Stato {
  std::mutex lock;
  dlgstrada::RispostaRaccOriz oriz;
  dlgstrada::RispostaRaccVert vert;
  dlgstrada::RispostaOpzElem elem;
  dlgstrada::RispostaGenNom nom;
  dlgstrada::TConteggi conteggi;
};

Stato& stato() {
  static Stato s;
  return s;
}

// Shows a copy to the responder and writes it back on OK.
template <class R, class... A>
bool mostra(R Stato::*risposta, int dlgstrada::TConteggi::*conteggio, A&... args) {
  // Held as a copy so that the responder runs with the lock released and may open another dialog
  // or read the counts.
  R r;
  {
    std::lock_guard<std::mutex> guard(stato().lock);
    ++(stato().conteggi.*conteggio);
    r = stato().*risposta;
  }
  if (!r) return true;
  auto copie = std::make_tuple(args...);
  const bool ok = std::apply([&r](auto&... c) { return r(c...); }, copie);
  // The tie refers to the caller's arguments, so this one assignment writes all the copies back.
  // For the curve dialogs that includes the points, which are a local value and go no further.
  if (ok) std::tie(args...) = copie;
  return ok;
}

}  // namespace

bool FDlgStraRaccOriz(TDefRaccO& def, double xPrec, double yPrec, double xVrt, double yVrt,
                      double xSucc, double ySucc) {
  dlgstrada::TPunti p{{xPrec, yPrec, xVrt, yVrt, xSucc, ySucc}};
  return mostra(&Stato::oriz, &dlgstrada::TConteggi::raccOriz, def, p);
}

bool FDlgStraRaccVert(TDefRaccV& def, double dPrec, double zPrec, double dVrt, double zVrt,
                      double dSucc, double zSucc) {
  dlgstrada::TPunti p{{dPrec, zPrec, dVrt, zVrt, dSucc, zSucc}};
  return mostra(&Stato::vert, &dlgstrada::TConteggi::raccVert, def, p);
}

bool FDlgStrOpzElem(COpzCalcSez& opz) {
  return mostra(&Stato::elem, &dlgstrada::TConteggi::opzElem, opz);
}

bool FDlgStrGenNom(int& scelta, std::string& nome) {
  return mostra(&Stato::nom, &dlgstrada::TConteggi::genNom, scelta, nome);
}

namespace dlgstrada {

void SetRisposte(RispostaRaccOriz oriz, RispostaRaccVert vert, RispostaOpzElem elem,
                 RispostaGenNom nom) {
  // Responders and counts change under one lock, so a dialog shown from another thread meets
  // either the old set or the new one, not a mixture.
  std::lock_guard<std::mutex> guard(stato().lock);
  stato().oriz = std::move(oriz);
  stato().vert = std::move(vert);
  stato().elem = std::move(elem);
  stato().nom = std::move(nom);
  stato().conteggi = {};
}

void Azzera() { SetRisposte(nullptr, nullptr, nullptr, nullptr); }

TConteggi GetConteggi() {
  std::lock_guard<std::mutex> guard(stato().lock);
  return stato().conteggi;
}

}  // namespace dlgstrada
