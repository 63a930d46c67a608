#pragma once
// Hand-made older drawing blocks: layers, settings, block definitions,
// entity records and window, written as the suite's older files hold them.

#include <fpstream/FpStream.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BloccoVecchio {
  struct Layer {
    std::string nome;
    bool acceso;
    int16_t colore;
    int16_t codice;
  };
  using Record = std::function<void(ofpstream&)>;

  std::vector<Layer> layer{{"0", true, 7, 0}};
  int16_t corrente = 0;
  int16_t codiceCorrente = 0;
  int16_t colore = 256;
  int16_t sfondo = 0;
  double scalaLinee = 1.0;
  double altezzaTesto = 2.5;
  double finestra[6] = {0.0, 100.0, 0.0, 50.0, 0.0, 0.0};  // x1, x2, y1, y2, 0, 0
  // Each block definition: its entity records (the 264 bytes are zeros).
  std::vector<std::vector<Record>> blocchi;
  std::vector<Record> entita;
  // The entity count as written; INT32_MIN: the number of records.
  int32_t contoEntita = INT32_MIN;

  void Scrivi(ofpstream& os, int16_t version) const {
    os << static_cast<int16_t>(layer.size()) << corrente;
    for (const Layer& l : layer) os << l.nome << l.acceso << l.colore << l.codice;
    os << codiceCorrente << colore << sfondo << scalaLinee << altezzaTesto;
    for (double v : finestra) os << v;
    if (version >= 650) {
      os << static_cast<int32_t>(blocchi.size());
      for (const auto& b : blocchi) {
        for (int i = 0; i < 264; ++i) os << char(0);
        os << static_cast<int32_t>(b.size());
        for (const Record& r : b) r(os);
      }
    }
    os << (contoEntita != INT32_MIN ? contoEntita : static_cast<int32_t>(entita.size()));
    for (const Record& r : entita) r(os);
    for (double v : finestra) os << v;
  }
};

// Entity records: the header, then the data of the kind.
inline void intestazione(ofpstream& os, int16_t tipo, int16_t colore = 1, int16_t layer = 0,
                         int16_t codice = 0) {
  os << tipo << colore << layer << codice;
}

struct TVertice {
  double x, y, z;
  int16_t flag;
};

inline BloccoVecchio::Record polilinea(int16_t flags, std::vector<TVertice> v, int16_t layer = 0) {
  return [=](ofpstream& os) {
    intestazione(os, 13, 1, layer);
    os << flags << static_cast<int16_t>(v.size());
    for (const TVertice& p : v) os << p.x << p.y << p.z << p.flag;
  };
}

// A hatch of that pattern code over a boundary record written by `bordo`
// (none when the boundary count is 0).
inline BloccoVecchio::Record tratteggio(int16_t codice, int16_t bordi,
                                        BloccoVecchio::Record bordo) {
  return [=](ofpstream& os) {
    intestazione(os, 23);
    os << int32_t(0);
    for (int i = 0; i < 32; ++i) os << char(0);
    for (int i = 0; i < 7; ++i) os << 0.0;
    os << int32_t(0) << int32_t(0) << 0.0 << 0.0 << int32_t(0) << bordi;
    if (bordi > 0) {
      os << codice << 25.4 << 0.0;
      bordo(os);
    }
  };
}
