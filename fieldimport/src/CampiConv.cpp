#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/UnitaConv.h>

std::string SeparaCampoAl(std::string& resto, char sep, bool interoSenza) {
  const std::size_t pos = resto.find(sep);
  std::string campo;
  if (pos != std::string::npos) {
    campo = resto.substr(0, pos);
    resto.erase(0, pos + 1);
  } else if (interoSenza) {
    campo.swap(resto);
  }
  return campo;
}

std::string Rifilato(std::string testo) {
  StringTrimBoth(testo);
  return testo;
}

std::string SenzaPrimo(const std::string& testo) {
  return testo.empty() ? std::string() : testo.substr(1);
}

double DistanzaSeNonZero(double distanza) { return distanza == 0 ? VALORE_INDEFINITO : distanza; }

void PolareDaComponenti(double h, double v, double& zenit, double& distanza) {
  if (QuotaDefinita(h) && QuotaDefinita(v)) {
    zenit = ZenitDaComponenti(h, v);
    distanza = DistanzaDaComponenti(h, v);
  } else {
    zenit = distanza = VALORE_INDEFINITO;
  }
}

std::vector<TDatoConv> CRecordASlot::Fine() {
  std::vector<TDatoConv> out;
  ConvertiRecord(out);
  Tipo = 0;
  return out;
}

void CRecordASlot::IniziaRecord(int tipo, std::vector<TDatoConv>& out) {
  ConvertiRecord(out);
  Tipo = tipo;
  for (std::string& s : S) s.clear();
}
