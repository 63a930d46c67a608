#pragma once
// Drawers of a road's elements in the engine's drawing, each on a layer of its
// own (colour by layer, continuous linetype):
// - CDisPtSez: a point at every trace point of every section (the section's
//   terrain vertices of type 1), layer "STR-PUNTI-SEZ";
// - CDisRagRac: for every curve with an arc, the text "R=<radius>" (2
//   decimals) at the arc's middle, layer "STR-RAGGI";
// - CDisTabSez: for every section, its table as texts at its axis point:
//   the name, "Progr. <progressive>" and "Dist. <distance from the previous>"
//   (2 decimals), layer "STR-TABELLE";
// - CDisNomSez: every section's name at its axis point, layer "STR-NOMI-SEZ";
// - CDisNomRac: every curve vertex's name at the vertex, layer "STR-NOMI-RAC";
// - CDisIngStra: plan polylines through the template points of successive
//   sections: the carriageway (codes 104 and 106), layer "STR-CARREGGIATA";
//   the shoulders (103 and 107), layer "STR-BANCHINA"; the side slopes' ends
//   on the terrain (102 and 108), layer "STR-SCARPATA"; one polyline for each
//   side and run of at least two sections that have the point;
// - CAddScriPrflSez: adds to the road profile, for every section, a final
//   text of type 9 at its progressive with its name (once per section).
// Texts are 1 m high, left-justified. Every call is recorded, with the road
// index, in one log of the process that tests read; made without an engine
// a drawer only records. Each returns the number of entities it drew (or
// texts it added).

#include <qvr3dtpf/CPrfl.h>
#include <qvr4dspf/qvr4dspf_export.h>

#include <string>
#include <vector>

class CVlaxEng;

namespace diselemstra {

inline constexpr const char* kLayerPtSez = "STR-PUNTI-SEZ";
inline constexpr const char* kLayerRaggi = "STR-RAGGI";
inline constexpr const char* kLayerTabelle = "STR-TABELLE";
inline constexpr const char* kLayerNomiSez = "STR-NOMI-SEZ";
inline constexpr const char* kLayerNomiRac = "STR-NOMI-RAC";
inline constexpr const char* kLayerCarreggiata = "STR-CARREGGIATA";
inline constexpr const char* kLayerBanchina = "STR-BANCHINA";
inline constexpr const char* kLayerScarpata = "STR-SCARPATA";

struct TChiamata {
  std::string nome;
  int indice;
};
QVR4DSPF_EXPORT std::vector<TChiamata> GetRegistro();
QVR4DSPF_EXPORT void AzzeraRegistro();

}  // namespace diselemstra

// What the drawers share: the set, the engine and the drawing helpers.
class QVR4DSPF_EXPORT CDisElemBase {
 public:
  CDisElemBase(CPrfl* prfl, CVlaxEng* eng) : prfl_(prfl), eng_(eng) {}

 protected:
  static void registra(const char* chiamata, int indice);
  // The road at the index, recorded under the call's name; null when there
  // is nothing to draw.
  CSngPrfl* strada(const char* chiamata, int indice) const;
  int layer(const char* nome) const;
  int testo(int layer, double x, double y, const std::string& t) const;
  int punto(int layer, double x, double y, double z) const;
  // A plan polyline through the points of the code in successive sections.
  int linee(const CSngPrfl* strada, const char* nomeLayer, int16_t codiceSx,
            int16_t codiceDx) const;

  CPrfl* prfl_;
  CVlaxEng* eng_;
};

class QVR4DSPF_EXPORT CDisPtSez : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int Disegna(int indice);
};

class QVR4DSPF_EXPORT CDisRagRac : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int Disegna(int indice);
};

class QVR4DSPF_EXPORT CDisTabSez : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int Disegna(int indice);
};

class QVR4DSPF_EXPORT CDisNomSez : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int Disegna(int indice);
};

class QVR4DSPF_EXPORT CDisNomRac : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int Disegna(int indice);
};

class QVR4DSPF_EXPORT CDisIngStra : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int DisCarreggiata(int indice);
  int DisBanchina(int indice);
  int DisScarpata(int indice);
};

class QVR4DSPF_EXPORT CAddScriPrflSez : public CDisElemBase {
 public:
  using CDisElemBase::CDisElemBase;
  int Aggiungi(int indice);
};
