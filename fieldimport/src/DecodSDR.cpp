// Decoding of SDR station and observation records.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodSDR.h>
#include <qvr5uflc/LettoreRighe.h>

#include <algorithm>

namespace {

long lungo(std::size_t n) { return static_cast<long>(n); }

// The text of `testo` from column `da` on.
std::string daColonna(const std::string& testo, long da) {
  return EstraiCampo(testo, da, lungo(testo.size()));
}

// Cuts a value of `n` characters off `testo`, which is then trimmed on the
// left and loses a run of zeros that reaches the next blank.
std::string valoreSDR16(std::string& testo, std::size_t n) {
  std::string valore;
  // A text of n characters or fewer is all value, and the swap leaves testo empty for the calls
  // that follow.
  if (testo.size() <= n) {
    valore.swap(testo);
  } else {
    valore = testo.substr(0, n);
    testo.erase(0, n);
    StringTrimLeft(testo);
    // From "0001 0000 P1" with n = 4 the value is "0001". The rest is trimmed to "0000 P1" and
    // loses its zeros, so the next call returns "P1". Zeros followed by another character before
    // the blank, as in "0012", stay.
    const std::size_t blank = std::min(testo.find(' '), testo.size());
    if (blank > 0 &&
        std::all_of(testo.begin(), testo.begin() + lungo(blank), [](char c) { return c == '0'; }))
      testo.erase(0, blank);
  }
  return Rifilato(valore);
}

}  // namespace

std::optional<TDatoConv> CDecodSDR::ConvertiRiga(const std::string& riga) {
  const std::string codice = Rifilato(EstraiCampo(riga, 0, 4));
  const std::string testo = daColonna(riga, 4);
  // The name only waits here. The job is written by the next "13TS" line, which adds the last
  // field; clearing HaNomeJob there gives one job for each name, and other "13TS" lines give
  // nothing.
  if (codice == "10NM") {
    NomeJob = Rifilato(testo);
    HaNomeJob = true;
  } else if (codice == "13TS") {
    const bool job = HaNomeJob;
    HaNomeJob = false;
    if (job) return TDatoConv::Job(NomeJob, "", "", Rifilato(testo));
  } else if (codice == "02TP" || codice == "02IC") {
    return Stazione(testo);
  } else if (codice == "03NM" || codice == "03IC") {
    // The height holds for all the observations that follow, until another such line changes it.
    AltPri = DoubleDaString(Rifilato(testo));
  } else if (codice == "09F1") {
    return Osservazione(testo);
  }
  return std::nullopt;
}

TDatoConv CDecodSDR::Stazione(std::string testo) const {
  std::string nome, iden;
  double altStr = VALORE_INDEFINITO;
  if (!Sedici) {
    StringTrimLeft(testo);
    nome = EstraiCampo(testo, 0, 4);
    // Columns are counted after the left trim: name in 0 to 3, height in 34 to 43, identifier from
    // 44 on.
    altStr = DoubleDaString(EstraiCampo(testo, 34, 10));
    iden = daColonna(testo, 44);
    StringTrimRight(iden);
  } else {
    // The wide layout is known by its leading blank and a length of at least 74, so the text must
    // not be trimmed before this test. Under 44 characters there is just a name and the height
    // stays undefined; the rest follows the narrow columns.
    if (!testo.empty() && testo[0] == ' ' && testo.size() >= 74) {
      nome = EstraiCampo(testo, 0, 16);
      altStr = DoubleDaString(EstraiCampo(testo, 64, 10));
      iden = daColonna(testo, 74);
    } else if (testo.size() < 44) {
      nome = EstraiCampo(testo, 0, 16);
    } else {
      nome = EstraiCampo(testo, 0, 4);
      altStr = DoubleDaString(EstraiCampo(testo, 34, 10));
      iden = daColonna(testo, 44);
    }
    StringTrimBoth(nome);
    StringTrimBoth(iden);
  }
  return TDatoConv::Sta(nome, iden, altStr, VALORE_INDEFINITO, VALORE_INDEFINITO);
}

TDatoConv CDecodSDR::Osservazione(std::string testo) const {
  std::string nome, dist, zenit, direz;
  if (!Sedici) {
    // Station (not used) and point in four characters each, then three
    // values of ten characters, the text trimmed after the first two.
    StringTrimLeft(testo);
    nome = EstraiCampo(testo, 4, 4);
    testo = daColonna(testo, 8);
    dist = EstraiCampo(testo, 0, 10);
    testo = Rifilato(daColonna(testo, 10));
    zenit = EstraiCampo(testo, 0, 10);
    testo = Rifilato(daColonna(testo, 10));
    direz = EstraiCampo(testo, 0, 10);
    testo = Rifilato(daColonna(testo, 10));
  } else {
    StringTrimBoth(testo);
    // The station is not used, but the call is needed to move testo on to the point name.
    valoreSDR16(testo, 4);
    nome = valoreSDR16(testo, 4);
    dist = valoreSDR16(testo, 10);
    zenit = valoreSDR16(testo, 10);
    direz = valoreSDR16(testo, 10);
  }
  // What is left of testo after the values is the code.
  return TDatoConv::Pun(nome, Conv.CodeConvertito(testo), AltPri,
                        DistanzaSeNonZero(DoubleDaString(dist)), DoubleDaString(zenit),
                        DoubleDaString(direz));
}
