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

// An MM2 line: "L" a job, "S" a station, "P" a point, fields from the fourth
// character on; a field is read only when the byte 29 follows it.
QVR5UFLC_EXPORT std::optional<TDatoConv> DecodRigaMM2(const std::string& riga,
                                                      const CConvCod& conv);

class QVR5UFLC_EXPORT CDecodMMT : public CRecordASlot {
 public:
  explicit CDecodMMT(const CConvCod& conv) : Conv(conv) {}
  // The record that the line's key completes, if it starts a new one.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  void ConvertiRecord(std::vector<TDatoConv>& out) override;

  const CConvCod& Conv;
};
