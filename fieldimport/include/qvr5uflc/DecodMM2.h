#pragma once
// One family of field files in two layouts: MM2 lines of a record letter and
// fields each ended by the byte 29, and MMT lines of a three-letter key and
// one value, a run of lines one job, station or point record.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>
#include <vector>

// The field separator of MM2 lines.
inline constexpr char SEPARATORE_MM2 = '\x1D';

// The record kind of an MM2 letter: "L" 1 job, "S" 2 station, "P" 3 point,
// 0 for any other.
QVR5UFLC_EXPORT int TipoRigaMM2(char lettera);

// Calls the conversion of `t` for the record kind `tipo` (1 job, 2 station,
// 3 point); R() for any other kind.
template <class R, class T>
R SmistaRecordMM2(T& t, int tipo) {
  switch (tipo) {
    case 1:
      return t.ConversioneRigaL();
    case 2:
      return t.ConversioneRigaS();
    case 3:
      return t.ConversioneRigaP();
    default:
      return R();
  }
}

// An MM2 line: its record letter and the fields from the fourth character
// on, cut off in order by the conversions.
class QVR5UFLC_EXPORT CRigaMM2 {
 public:
  explicit CRigaMM2(const CConvCod& conv) : Conv(conv) {}
  void LeggeRiga(const std::string& riga);
  char GetLettera() const { return Lettera; }
  // The next field, trimmed, when the byte 29 follows it; otherwise empty,
  // nothing cut.
  std::string SeparaCampo();
  // The job of fields 1, 2, 3 and 5; the station; the point, a slope
  // distance of exactly 0 undefined.
  TDatoConv ConversioneRigaL();
  TDatoConv ConversioneRigaS();
  TDatoConv ConversioneRigaP();

 private:
  const CConvCod& Conv;
  std::string Resto;
  char Lettera = '\0';
};

// An MM2 line: "L" a job, "S" a station, "P" a point, fields from the fourth
// character on; a field is read only when the byte 29 follows it.
QVR5UFLC_EXPORT std::optional<TDatoConv> DecodRigaMM2(const std::string& riga,
                                                      const CConvCod& conv);

class QVR5UFLC_EXPORT CDecodMMT : public CRecordASlot {
 public:
  explicit CDecodMMT(const CConvCod& conv) : Conv(conv) {}
  // The record that the line's key completes, if it starts a new one.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);

  // Takes the line's key (its first three characters) and value (from the
  // twelfth character on, trimmed).
  void LeggeRiga(const std::string& riga);
  // A slot key writes the value into its slot, whatever record is pending,
  // and gives 0; a record key gives the kind it starts, writing nothing;
  // any other key gives 0.
  int RegistraValore();
  // Gives the pending record out and makes `tipo` pending with the value in
  // s0.
  std::vector<TDatoConv> IniziaRiga(int tipo);
  // The pending kind: 0 none, 1 job, 2 station, 3 point.
  int GetTipo() const { return Tipo; }
  // The pending job; the station and the point, numbers in thousandths and
  // angles in ten-thousandths of a gon.
  TDatoConv ConversioneRigaL() const;
  TDatoConv ConversioneRigaS() const;
  TDatoConv ConversioneRigaP() const;

 private:
  void ConvertiRecord(std::vector<TDatoConv>& out) override;

  const CConvCod& Conv;
  std::string Chiave, Valore;
};
