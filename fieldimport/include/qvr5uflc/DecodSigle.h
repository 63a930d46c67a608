#pragma once
// Two-letter tag files: every line a tag and one value, a run of lines one
// job, station or point record that is given out when the next record starts
// or the file ends. Kind 4 has upper-case tags; kind 6 mixed-case tags, the
// job named after the file or its first "In" line and identifiers that may
// come before their station or point.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>
#include <vector>

class QVR5UFLC_EXPORT CDecodSigle : public CRecordASlot {
 public:
  // `miste` selects kind 6, whose job is named `nomeJob` (the file's name)
  // unless an "In" line names it first.
  CDecodSigle(const CConvCod& conv, bool miste, std::string nomeJob);
  // The record that the line's tag completes, if it starts a new one.
  std::vector<TDatoConv> ConvertiRiga(const std::string& riga);

 private:
  void ConvertiRecord(std::vector<TDatoConv>& out) override;

  const CConvCod& Conv;
  bool Miste;
  std::string NomeJob;
  bool NomeJobDaIn = false;
  std::string IdenInSospeso;
  // 1 zenith and slope distance, 2 height difference and horizontal distance.
  int Modo = 1;
};
