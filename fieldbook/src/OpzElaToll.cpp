// Computation tolerances: ini defaults, divisors and the file block.

#include <qvr1inif/IniFile.h>
#include <qvr3dtlc/OpzElaToll.h>

#include <array>

namespace {

constexpr const char* kSezione = "OPZ-ELA";

// Ties an ini key to a member through a member pointer, so that reset, ini access and file block
// all loop over one table. The ini file holds the number multiplied by divisore: TlfPtDpAn is 30
// there and 30 / 10000 = 0.003 in the member.
struct Numero {
  const char* chiave;
  double COpzElaToll::*membro;
  double iniDefault;
  double divisore;
};

// The fourteen numbers in member (and block) order.
const std::array<Numero, 14> kNumeri = {{
    {"TlfPtDpDs", &COpzElaToll::TlfPtDpDs, 10, 1000},
    {"TlpPtDpDs", &COpzElaToll::TlpPtDpDs, 1, 1000000},
    {"TlfPtDpAn", &COpzElaToll::TlfPtDpAn, 30, 10000},
    {"TolPoliDs", &COpzElaToll::TolPoliDs, 6000, 1},
    {"TolPoliAn", &COpzElaToll::TolPoliAn, 1, 100},
    {"TlfPoliQu", &COpzElaToll::TlfPoliQu, 5, 1000},
    {"TlpPoliQu", &COpzElaToll::TlpPoliQu, 5, 1000},
    {"TolCalcCs", &COpzElaToll::TolCalcCs, 500, 1000},
    {"TolCalcCp", &COpzElaToll::TolCalcCp, 50, 1000},
    {"TolCalcQu", &COpzElaToll::TolCalcQu, 50, 1000},
    {"AltMinPri", &COpzElaToll::AltMinPri, 1000, 1000},
    {"AltMaxPri", &COpzElaToll::AltMaxPri, 5000, 1000},
    {"TlfPtDpQu", &COpzElaToll::TlfPtDpQu, 10, 1000},
    {"TlpPtDpQu", &COpzElaToll::TlpPtDpQu, 1, 1000000},
}};

// The last four numbers are not in blocks before version 661.
constexpr std::size_t kNumeriPrima661 = 10;

}  // namespace

COpzElaToll::COpzElaToll() {
  RisettaOpz();
  GetDaIni();
}

void COpzElaToll::RisettaOpz() {
  RicAutoOr = true;
  CalcTolle = false;
  for (const Numero& n : kNumeri) this->*n.membro = n.iniDefault / n.divisore;
}

// A missing key falls back to the same default that RisettaOpz uses, before the division.
void COpzElaToll::GetDaIni() {
  const CIniFile ini;
  RicAutoOr = ini.GetBool(kSezione, "RicAutoOr", true);
  CalcTolle = ini.GetBool(kSezione, "CalcTolle", false);
  for (const Numero& n : kNumeri)
    this->*n.membro = ini.GetDouble(kSezione, n.chiave, n.iniDefault) / n.divisore;
}

// Multiplies back to ini units, so a member of 0.003 with divisor 10000 is written as 30.
void COpzElaToll::SetInIni() const {
  CIniFile ini;
  ini.WriteBool(kSezione, "RicAutoOr", RicAutoOr);
  ini.WriteBool(kSezione, "CalcTolle", CalcTolle);
  for (const Numero& n : kNumeri) ini.WriteDouble(kSezione, n.chiave, this->*n.membro * n.divisore);
}

// The block holds the member values themselves, without the divisors, in table order. Reordering
// kNumeri would therefore change the file format.
void COpzElaToll::SalvaInFile(ofpstream& os, short /*version*/) const {
  os << int32_t(RicAutoOr ? 1 : 0) << int32_t(CalcTolle ? 1 : 0);
  for (const Numero& n : kNumeri) os << this->*n.membro;
}

// Reads into a copy, so the current settings survive a failed read or apply false. The two
// switches go through integers, and only a positive one counts as true.
void COpzElaToll::LeggeDaFile(ifpstream& is, bool apply, short version) {
  COpzElaToll r(*this);
  int32_t ric = RicAutoOr, calc = CalcTolle;
  is >> ric >> calc;
  for (const Numero& n : kNumeri) is >> r.*n.membro;
  if (!apply || is.fail()) return;
  r.RicAutoOr = ric > 0;
  r.CalcTolle = calc > 0;
  if (version < 661) {
    // A second copy is reset so that only the entries from index 10 on are taken from the
    // defaults; AltMinPri, for example, becomes 1000 / 1000 = 1.
    COpzElaToll predefinito(r);
    predefinito.RisettaOpz();
    for (std::size_t i = kNumeriPrima661; i < kNumeri.size(); ++i)
      r.*kNumeri[i].membro = predefinito.*kNumeri[i].membro;
  }
  *this = r;
}
