#pragma once
// Helpers of the road volume reports: rounding and the report file's end.

#include <platform/MessageBox.h>
#include <qvr0util/Stringhe.h>
#include <qvr3dtpf/CSngPrfl.h>
#include <qvr4stam/CFileOutTmp.h>

namespace reportstrada {

// The report file of both reports and the name they are printed under.
inline constexpr const char* kFile = "rpt\\Text.jxt";
inline constexpr const char* kStampa = "volstra";

inline double Arrotondato2Dec(double v) {
  return static_cast<double>(LongRound(v * 100.0)) / 100.0;
}
inline double Arrotondato3Dec(double v) {
  return static_cast<double>(LongRound(v * 1000.0)) / 1000.0;
}

// Opens the report; null when the file cannot be opened.
inline CFileOutTmp* Apri() {
  auto* r = new CFileOutTmp;
  if (r->IsFileAperto(kFile, false, 2)) return r;
  delete r;
  return nullptr;
}

// Closes and deletes the report, if any.
inline void Chiudi(CFileOutTmp*& r) {
  if (!r) return;
  r->ChiudeFile();
  delete r;
  r = nullptr;
}

// Begins a report on the road's sections: an empty line, the header lines,
// an empty line. A road without sections gets the warning on the window and
// the report is closed and deleted; false then.
template <std::size_t N>
bool Inizia(CFileOutTmp*& r, platform::HWND wnd, const CSngPrfl* strada, const char* titolo,
            const char* const (&intestazione)[N]) {
  if (!strada || !strada->IsStrada() || strada->GetNuSezioni() == 0) {
    Chiudi(r);
    platform::MessageBoxA(wnd,
                          "Per il profilo selezionato non sono state create le sezioni !\n\n"
                          "Impossibile continuare !",
                          titolo, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }
  r->SaltaRiga(1);
  for (const char* riga : intestazione) r->ScriviStringaLn(riga, 0);
  r->SaltaRiga(1);
  return true;
}

}  // namespace reportstrada
