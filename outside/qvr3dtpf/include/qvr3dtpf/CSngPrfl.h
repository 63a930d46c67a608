#pragma once
// One profile of the profile set: a longitudinal profile (a road when marked
// so, with its alignment, template, section options and sections) or a cross
// section linked to its road. It holds its vertices, its projects (grade
// line, road template, road bed), its final texts, height jumps and
// comments, and its drawing settings.
//
// Indices are 0-based; an index out of range gives null or -1 and changes
// nothing. A road does not own its sections: the profile set does.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr3dtpf/COpzCalcSez.h>
#include <qvr3dtpf/CSagomaStra.h>
#include <qvr3dtpf/RecordPrfl.h>
#include <qvr3dtpf/TVrtPrfl.h>
#include <qvr3dtpf/qvr3dtpf_export.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CVlaxEng;

// Project kinds.
enum : int16_t {
  PROGET_LIVELLETTA = 0,  // grade line of a longitudinal profile
  PROGET_SAGOMA = 1,      // road template of a section
  PROGET_CASSONETTO = 2,  // road bed of a section
};

// A project: a line of project vertices with its drawing flag, value and
// code, and its kind (the second 16-bit field).
struct TProgett {
  bool Flag = true;
  double Valore = 0.0;
  int16_t Codice = 1;
  int16_t Tipo = PROGET_LIVELLETTA;
  std::vector<TVrtProg> Vrt;
};

// Drawing and computation settings of a profile, in the groups the older
// profile files give them; the caller decides their meaning beyond the
// named ones.
struct TOpzSngPrfl {
  double ScalaOriz = 1000.0;         // horizontal scale denominator
  double ScalaVert = 100.0;          // vertical scale denominator
  double QuotaRif = 0.0;             // reference height of the drawing
  int16_t NuIntervRif = 0;           // the reference height lies this many
  double IntervRif = 1.0;            // intervals below the least height
  std::array<int16_t, 40> Car{};     // character settings
  std::array<bool, 80> Interr{};     // switches
  std::array<uint8_t, 40> Byte{};    // byte settings
  std::array<int16_t, 52> Interi{};  // integer settings
  std::array<int16_t, 10> Colori{};  // colours
  std::array<int16_t, 80> Voci{};    // table entries, in pairs
  std::array<double, 32> Reali{};    // real settings
};

class QVR3DTPF_EXPORT CSngPrfl : public QVRNotifySource {
 public:
  CSngPrfl() = default;
  CSngPrfl(const CSngPrfl&) = delete;
  CSngPrfl& operator=(const CSngPrfl&) = delete;
  ~CSngPrfl() override;

  // Kind given by the set when the profile was made.
  int GetTipo() const { return tipo_; }
  void SetTipo(int tipo) { tipo_ = tipo; }
  const std::string& GetNome() const { return nome_; }
  void SetNome(const std::string& nome) { nome_ = nome; }
  // The second text (a section's label).
  const std::string& GetNome2() const { return nome2_; }
  void SetNome2(const std::string& testo) { nome2_ = testo; }
  static constexpr int kNuTitoli = 10;
  // Title strings 0 .. 9; the empty text out of range.
  std::string GetTitolo(int k) const;
  void SetTitolo(int k, const std::string& testo);
  // Additional titles; setting title k beyond the count adds empty ones.
  int GetNuTitoliAgg() const { return static_cast<int>(titoliAgg_.size()); }
  std::string GetTitoloAgg(int k) const;
  void SetTitoloAgg(int k, const std::string& testo);

  // Vertices. Inserting or deleting a vertex of type 1, 4 or 8, and giving
  // one a curve, recompute every curve of the alignment on its new
  // neighbours; added vertices (type 2) change no curve.
  int GetNuVrt() const { return static_cast<int>(vrt_.size()); }
  TVrtPrfl* GetVrtAt(int i);
  const TVrtPrfl* GetVrtAt(int i) const;
  // Returns the new vertex's index.
  int AddVrt(const TVrtPrfl& vrt);
  // i may equal the count (appends); false otherwise out of range.
  bool InsVrtAt(int i, const TVrtPrfl& vrt);
  void DelVrtAt(int i);
  void VrtArReserve(int n);
  // Makes vertex i a curve vertex (type 8) with that definition, placed on
  // the neighbouring significant vertices, and computes it. False when the
  // index is out of range; a definition that gives no curve leaves a curve
  // that is not valid (the vertex then acts as a plain corner).
  bool SetRaccOrizInVrt(int i, const TDefRaccO& def);

  // Projects. AddProget returns the new project's index.
  int GetNuProget() const { return static_cast<int>(prog_.size()); }
  TProgett* GetProgAt(int p);
  const TProgett* GetProgAt(int p) const;
  int AddProget(bool flag, double valore, int16_t codice, int16_t tipo);
  void DelProgetAt(int p);
  // 0 for a project out of range.
  int GetNuVrtDiProg(int p) const;
  TVrtProg* GetDaProgIlVrt(int p, int i);
  const TVrtProg* GetDaProgIlVrt(int p, int i) const;
  // Returns the vertex's index, -1 for a project out of range.
  int AddVrtAdProget(int p, const TVrtProg& vrt);
  // Inserts before vertex i (i may equal the count); false out of range.
  bool InsVrtAdProget(int p, int i, const TVrtProg& vrt);
  void DelVrtDiProget(int p, int i);
  // Gives vertex i of project p a vertical curve with that definition,
  // placed on the grades to the nearest vertices on each side that are not
  // terrain points, and computes it: the vertex becomes kind 58. A
  // definition that gives no curve, or a curve longer than either grade
  // allows, leaves the vertex plain (kind 51) and returns false, as does
  // an index out of range or a first or last vertex.
  bool SetRaccVertInProg(int p, int i, const TDefRaccV& def);
  // Removes from project p the terrain points that ControlliEtInserPtPrfInPrgt
  // inserted (their integer is VRT_PROG_DA_TERRENO).
  void EliminaCodiciSuperfluiDaPrgt(int p);

  int GetNuScriFin() const { return static_cast<int>(scriFin_.size()); }
  const TScriFin* GetScriFinAt(int i) const;
  int AddScriFin(const TScriFin& s);
  int GetNuSaltQuo() const { return static_cast<int>(saltQuo_.size()); }
  const TSaltQuo* GetSaltQuoAt(int i) const;
  int AddSaltQuo(const TSaltQuo& s);
  int GetNuComment() const { return static_cast<int>(comment_.size()); }
  const TComment* GetCommentAt(int i) const;
  int AddComment(const TComment& c);

  TOpzSngPrfl& GetOpzSngPrfl() { return opz_; }
  const TOpzSngPrfl& GetOpzSngPrfl() const { return opz_; }

  // Distance limits: the computed range and the drawn range (metres).
  double GetDistIni() const { return distIni_; }
  double GetDistFin() const { return distFin_; }
  void SetDistLimiti(double ini, double fin) {
    distIni_ = ini;
    distFin_ = fin;
  }
  double GetDistIniDis() const { return distIniDis_; }
  double GetDistFinDis() const { return distFinDis_; }
  void SetDistLimitiDis(double ini, double fin) {
    distIniDis_ = ini;
    distFinDis_ = fin;
  }
  double GetQuotaMin() const { return quotaMin_; }
  double GetQuotaMax() const { return quotaMax_; }
  void SetQuoteLimiti(double qMin, double qMax) {
    quotaMin_ = qMin;
    quotaMax_ = qMax;
  }
  // The greatest progressive distance of the vertices (0 without any).
  double GetDistMax() const;

  // Drawing sheets: CalcDimFoglioPerPrfl computes, from the drawn range and
  // the heights at the profile's scales, the sheets across and down (A4
  // landscape, 277 x 190 mm drawable) and the first and last sheet number.
  void CalcDimFoglioPerPrfl();
  const std::array<int32_t, 4>& GetFogliCalc() const { return fogliCalc_; }
  std::array<int32_t, 4>& GetFogliCorr() { return fogliCorr_; }

  // Road data.
  bool IsStrada() const { return strada_; }
  void ForceStrada() { strada_ = true; }
  CSagomaStra& GetSagomaStra() { return sagoma_; }
  void SetSagomaStra(const CSagomaStra& sagoma) { sagoma_ = sagoma; }
  COpzCalcSez* GetOpzCalcSez() { return &opzSez_; }
  void SetOpzCalcSez(const COpzCalcSez& opz) { opzSez_ = opz; }
  int GetNuSezioni() const { return static_cast<int>(sez_.size()); }
  CSngPrfl* GetSezioneAt(int i) const;
  void AddSezione(CSngPrfl* sez);
  // Stable sort of the sections by progressive; each section's distance
  // from its predecessor is then recomputed (the first keeps its own).
  void OrdinaSezioni();
  // Renames the sections in their order, k from 1: "S<k>-<nome>" with
  // their index renumbered when `conNumero` is set, otherwise "<nome>-<k>"
  // with their index kept.
  void RinominaSez(bool conNumero, const std::string& nome);
  // Forgets a section (the set deletes it); nothing when it is not one.
  void TogliSezione(const CSngPrfl* sez);
  void TogliTutteLeSezioni() { sez_.clear(); }

  // Section data.
  CSngPrfl* GetPrtStrada() const { return strada1_; }
  void SetPrtStrada(CSngPrfl* strada) { strada1_ = strada; }
  bool IsSezione() const { return strada1_ != nullptr; }
  int GetNuIndiceSez() const { return indiceSez_; }
  void SetNuIndiceSez(int n) { indiceSez_ = n; }
  double GetDistDaSezPrec() const { return distDaSezPrec_; }
  void SetDistDaSezPrec(double d) { distDaSezPrec_ = d; }
  double GetDistProgrTot() const { return distProgrTot_; }
  void SetDistProgrTot(double d) { distProgrTot_ = d; }

  // The drawing the profile is shown in, when the host gives one.
  CVlaxEng* GetVlaxEng() const { return eng_; }
  void SetVlaxEng(CVlaxEng* eng) { eng_ = eng; }

  void SetModifiedFlag(bool modified) { modified_ = modified; }
  bool IsModified() const { return modified_; }

 private:
  void aggiornaRaccordi();
  void piazzaRaccordo(int i);

  int tipo_ = 0;
  std::string nome_;
  std::string nome2_;
  std::array<std::string, kNuTitoli> titoli_;
  std::vector<std::string> titoliAgg_;
  std::vector<TVrtPrfl> vrt_;
  std::vector<TProgett> prog_;
  std::vector<TScriFin> scriFin_;
  std::vector<TSaltQuo> saltQuo_;
  std::vector<TComment> comment_;
  TOpzSngPrfl opz_;
  double distIni_ = 0.0, distFin_ = 0.0, distIniDis_ = 0.0, distFinDis_ = 0.0;
  double quotaMin_ = 1.7e200, quotaMax_ = 1.7e200;
  std::array<int32_t, 4> fogliCalc_{};
  std::array<int32_t, 4> fogliCorr_{};

  bool strada_ = false;
  CSagomaStra sagoma_;
  COpzCalcSez opzSez_;
  std::vector<CSngPrfl*> sez_;

  CSngPrfl* strada1_ = nullptr;
  int indiceSez_ = 0;
  double distDaSezPrec_ = 0.0;
  double distProgrTot_ = 0.0;

  CVlaxEng* eng_ = nullptr;
  bool modified_ = false;
};
