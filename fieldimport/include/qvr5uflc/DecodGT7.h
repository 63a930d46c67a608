#pragma once
// GT7 keyword files: lines of a keyword, a blank and comma-separated fields,
// collected into jobs, stations and points that are given out when a record
// of another kind begins or the file ends.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <initializer_list>
#include <string>
#include <vector>

// A GT7 line cut into its keyword (the text before the first blank) and its
// field text (the rest, trimmed).
struct QVR5UFLC_EXPORT TRigaGT7 {
  std::string Chiave;
  std::string Campi;
  explicit TRigaGT7(const std::string& riga);
  // Cuts off the next field: the text before the next "," (not trimmed), or
  // all that is left.
  std::string SeparaCampo();
};

// True when the first line's keyword begins with "GT", "AP" or "QV": only
// then are the following lines read.
QVR5UFLC_EXPORT bool IntestazioneGT7(const std::string& primaRiga);

// Calls the member of `t` that handles the keyword `chiave` (exact,
// case-sensitive); false for a keyword with none.
template <class T>
bool SmistaCampoGT7(T& t, const std::string& chiave) {
  using Campo = void (T::*)();
  static constexpr struct {
    const char* Chiave;
    Campo Passo;
  } campi[] = {
      {"JOB", &T::CampoJOB},   {"DATE", &T::CampoDATE},   {"NAME", &T::CampoNAME},
      {"INST", &T::CampoINST}, {"ATMOS", &T::CampoATMOS}, {"STN", &T::CampoSTN},
      {"BKB", &T::CampoBKB},   {"BS", &T::CampoBS},       {"FS", &T::CampoFS},
      {"SS", &T::CampoSS},     {"CTL", &T::CampoCTL},     {"HV", &T::CampoHV},
      {"SD", &T::CampoSD},     {"HD", &T::CampoHD},       {"OFFSET", &T::CampoOFFSET},
  };
  for (const auto& c : campi)
    if (chiave == c.Chiave) {
      (t.*c.Passo)();
      return true;
    }
  return false;
}

// Each step handles the current line (set by LeggeRiga) and gathers the
// records it completes, which Uscite() gives out.
class QVR5UFLC_EXPORT CDecodGT7 {
 public:
  explicit CDecodGT7(const CConvCod& conv) : Conv(conv) {}
  // The records that the line completes, in order.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);
  // The records still pending at the end of the file: job, station, point.
  std::vector<TDatoConv> Fine();

  // Makes `riga` the current line.
  void LeggeRiga(const std::string& riga) { Corrente = TRigaGT7(riga); }
  // The keyword of the current line.
  const std::string& Chiave() const { return Corrente.Chiave; }
  // Cuts off the current line's next field.
  std::string SeparaCampo() { return Corrente.SeparaCampo(); }
  // The records gathered since the last call.
  std::vector<TDatoConv> Uscite();

  void AnnullaCampi();
  // Give out the job, station, point of the slots, which are emptied.
  void SalvaRigaL();
  void SalvaRigaS();
  void SalvaRigaP();

  // The keywords of the current line. "JOB", "DATE", "NAME" and "INST" fill
  // a job label, a filled one first giving the job out.
  void CampoJOB() { CampoJob(0); }
  void CampoDATE() { CampoJob(3); }
  void CampoNAME() { CampoJob(1); }
  void CampoINST() { CampoJob(2); }
  // Station name, instrument height, identifier.
  void CampoSTN();
  // Point name, target height; FS and SS then the code.
  void CampoBS() { CampoPun({0, 2}); }
  void CampoFS() { CampoPun({0, 2, 1}); }
  void CampoSS() { CampoPun({0, 2, 1}); }
  // Direction, zenith; SD then the slope distance.
  void CampoHV() { CampoPun({3, 4}); }
  void CampoSD() { CampoPun({3, 4, 5}); }
  // Corrects the last point added by three offsets and adds the result.
  void CampoOFFSET();
  // Read and ignored.
  void CampoATMOS() {}
  void CampoBKB() {}
  void CampoCTL() {}
  void CampoHD() {}

 private:
  void FlushJob();
  void FlushSta();
  void FlushPun();
  bool Pieno(std::initializer_list<int> slot) const;
  void RiempieSlot(std::initializer_list<int> slot);
  void CampoJob(int slot);
  void CampoPun(std::initializer_list<int> slot);

  const CConvCod& Conv;
  TRigaGT7 Corrente{std::string()};
  std::vector<TDatoConv> Out;
  std::string S[6];
  bool JobInSospeso = false, StaInSospeso = false, PunInSospeso = false;
  bool HaUltimoPun = false;
  std::string UltNome, UltCode;
  double UltAltPri = VALORE_INDEFINITO;
  double UltDirez = VALORE_INDEFINITO;
  double UltZenit = VALORE_INDEFINITO;
  double UltDistInc = VALORE_INDEFINITO;
};
