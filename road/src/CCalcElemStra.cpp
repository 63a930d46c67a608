// Choosing and drawing the elements of a road, and renaming its sections.

#include <qvr4dgsr/DlgStrada.h>
#include <qvr4dspf/CDisElemStra.h>
#include <qvr4ucpf/CCalcPrfl.h>
#include <qvr5ucsr/CCalcElemStra.h>

#include <string>

// Lets the user pick which elements of one road are drawn: ScegliElementi takes the options from
// the road, passes them through a dialog, stores them back and then renames and draws accordingly.
CCalcElemStra::CCalcElemStra(CPrfl& prfl, int indice, CVlaxEng& eng)
    : strada_(prfl.GetSngPrflAt(indice)), eng_(&eng), prfl_(&prfl), indice_(indice) {}

CCalcElemStra::~CCalcElemStra() = default;

void CCalcElemStra::ScegliElementi() {
  if (!strada_) return;
  // 1.-2. The options, stored on OK.
  std::string nome = strada_->GetNome();
  // The dialog works on a copy, so cancelling it leaves the road's options as they were.
  COpzCalcSez opz = *strada_->GetOpzCalcSez();
  if (!FDlgStrOpzElem(opz)) return;
  strada_->SetOpzCalcSez(opz);
  prfl_->SetModifiedFlag(true);
  // 3. Renaming.
  if (opz.RinominaSez) {
    // Choice 0 reaches RinominaSez as true. Renaming comes before the drawing, so the elements are
    // drawn with the sections already renamed, and cancelling this second dialog skips only the
    // renaming.
    int scelta = 0;
    if (FDlgStrGenNom(scelta, nome)) {
      strada_->RinominaSez(scelta == 0, nome);
      prfl_->SetModifiedFlag(true);
    }
  }
  // 4. The chosen elements, in this order.
  if (opz.DisPtSez) CDisPtSez(prfl_, eng_).Disegna(indice_);
  if (opz.DisRagRac) CDisRagRac(prfl_, eng_).Disegna(indice_);
  if (opz.DisTabSez) CDisTabSez(prfl_, eng_).Disegna(indice_);
  if (opz.DisNomSez) CDisNomSez(prfl_, eng_).Disegna(indice_);
  if (opz.DisNomRac) {
    // The curve names are regenerated first, because CDisNomRac is to draw the current ones.
    CRigenNomiRacStra(strada_).Rigenera();
    CDisNomRac(prfl_, eng_).Disegna(indice_);
  }
  if (opz.DisCarreggiata) CDisIngStra(prfl_, eng_).DisCarreggiata(indice_);
  if (opz.DisBanchina) CDisIngStra(prfl_, eng_).DisBanchina(indice_);
  if (opz.DisScarpata) CDisIngStra(prfl_, eng_).DisScarpata(indice_);
  if (opz.AddScriPrfl) CAddScriPrflSez(prfl_, eng_).Aggiungi(indice_);
}
