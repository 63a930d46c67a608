// Field cutting and the polar values shared by the text formats.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/UnitaConv.h>

#include <algorithm>

// Cuts separator-ended fields out of a text and holds polar and pending-record helpers.
// SeparaCampoAl runs SeparaCampoDa from position 0 and erases what it consumed. With "A|B" the
// first cut gives "A" and moves pos to 2; the next gives "B" only with interoSenza, otherwise an
// empty text with pos still 2.
std::string SeparaCampoDa(const std::string& testo, std::size_t& pos, char sep, bool interoSenza) {
  const std::size_t fine = testo.find(sep, pos);
  if (fine == std::string::npos && !interoSenza) return std::string();
  // A pos beyond the end would make substr throw.
  const std::size_t da = std::min(pos, testo.size());
  std::string campo = testo.substr(da, fine == std::string::npos ? std::string::npos : fine - da);
  pos = fine == std::string::npos ? testo.size() : fine + 1;
  return campo;
}

std::string SeparaCampoAl(std::string& resto, char sep, bool interoSenza) {
  std::size_t pos = 0;
  std::string campo = SeparaCampoDa(resto, pos, sep, interoSenza);
  resto.erase(0, pos);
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
  // The old record must be converted before its kind is replaced and its slots are emptied.
  ConvertiRecord(out);
  Tipo = tipo;
  for (std::string& s : S) s.clear();
}
