// Texts, messages and headless dialogs of the drawn field-book operations.

#include <qvr4dglc/DlgPunTopog.h>

#include <utility>

namespace {

// Stands in for the messages and dialogs of the drawing operations. A message or dialog call is
// first appended to one process-wide record, then answered from the settings that the SetRisp
// functions keep in the same state. Texts are built from their id alone and are not recorded. A
// dialog writes its reference arguments only when its responder confirms. Nothing here takes a
// lock, so calls, settings and readings of the record must not overlap between threads.
struct TStato {
  std::vector<TChiamataDglc> registro;
  bool trasfEnt = false;
  std::function<bool(const TChiamataDglc&)> mostra;
  std::function<bool(TDatiModPunTopog&)> modPun;
  std::function<bool(int&)> tipoTrasf;
};

TStato& stato() {
  static TStato s;
  return s;
}

// The returned reference points into the record's vector, so it holds only until the next call is
// recorded or the record is emptied.
const TChiamataDglc& registra(std::string nome, std::vector<std::string> testi,
                              std::vector<double> valori) {
  auto& r = stato().registro;
  r.push_back({std::move(nome), std::move(testi), std::move(valori)});
  return r.back();
}

bool mostra(const TChiamataDglc& c) { return stato().mostra ? stato().mostra(c) : true; }

}  // namespace

const std::vector<TChiamataDglc>& DglcRegistro() { return stato().registro; }
void DglcAzzera() { stato() = TStato(); }

void SetRispMessageTrasfEnt(bool yes) { stato().trasfEnt = yes; }
void SetRispMostraTop(std::function<bool(const TChiamataDglc&)> r) {
  stato().mostra = std::move(r);
}
void SetRispDlgModPunTopog(std::function<bool(TDatiModPunTopog&)> r) {
  stato().modPun = std::move(r);
}
void SetRispDlgTipoTrasfSta(std::function<bool(int&)> r) { stato().tipoTrasf = std::move(r); }

std::string DglcGetString(int id) { return "<" + std::to_string(id) + ">"; }

void DglcMessageBoxOkExclam(platform::HWND, int textId, int captionId) {
  registra("DglcMessageBoxOkExclam", {}, {double(textId), double(captionId)});
}

bool DglcMessageTrasfEnt(platform::HWND, int textId, int captionId, int count) {
  registra("DglcMessageTrasfEnt", {}, {double(textId), double(captionId), double(count)});
  return stato().trasfEnt;
}

bool FMostraPunTop(const std::string& name, const std::string& code, const std::string& station,
                   double x, double y, double z) {
  return mostra(registra("FMostraPunTop", {name, code, station}, {x, y, z}));
}

bool FMostraStaTop(const std::string& name, const std::string& iden, double x, double y, double z) {
  return mostra(registra("FMostraStaTop", {name, iden}, {x, y, z}));
}

bool FDlgModPunTopog(std::string& name, std::string& code, double& prism, double& slope,
                     double& zenith, double& horizontal, bool is3D) {
  // Recorded before the responder runs, so the entry holds the values the dialog opened with, even
  // when it is cancelled.
  registra("FDlgModPunTopog", {name, code}, {prism, slope, zenith, horizontal, is3D ? 1.0 : 0.0});
  TDatiModPunTopog d{name, code, prism, slope, zenith, horizontal, is3D};
  // The responder edits the copy, and having no responder counts as a cancel; either way the
  // caller's values stay as they were.
  if (!stato().modPun || !stato().modPun(d)) return false;
  name = d.Nome;
  code = d.Code;
  prism = d.AltPri;
  slope = d.Dato0;
  zenith = d.Dato1;
  horizontal = d.Dato2;
  return true;
}

bool FDlgTipoTrasfSta(int& mode) {
  registra("FDlgTipoTrasfSta", {}, {double(mode)});
  int m = mode;
  if (!stato().tipoTrasf || !stato().tipoTrasf(m)) return false;
  mode = m;
  return true;
}
