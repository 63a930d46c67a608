// The field book's own options: ini keys and the file block.

#include <qvr1inif/IniFile.h>
#include <qvr3dtlc/OpzLibCmp.h>

namespace {
constexpr const char* kSezione = "OPZ-VARIE";

// Switches are stored in the block as 32-bit integers, which is how LeggeDaFile reads them back.
int32_t comeIntero(bool flag) { return flag ? 1 : 0; }
}  // namespace

COpzLibCmp::COpzLibCmp() { GetDaIni(); }

// Only these two options have ini keys; CdElab and the other flags are saved in the file block
// alone.
void COpzLibCmp::GetDaIni() {
  const CIniFile ini;
  File2Do3D = ini.GetBool(kSezione, "File2Do3D", true);
  WriFilSto = ini.GetBool(kSezione, "WriFilSto", false);
}

void COpzLibCmp::SetInIni() const {
  CIniFile ini;
  ini.WriteBool(kSezione, "File2Do3D", File2Do3D);
  ini.WriteBool(kSezione, "WriFilSto", WriFilSto);
}

void COpzLibCmp::SalvaInFile(ofpstream& os, short /*version*/) const {
  os << CdElab << comeIntero(File2Do3D) << comeIntero(WriFilSto) << comeIntero(FlagAgg1)
     << comeIntero(FlagAgg2) << comeIntero(FlagAgg3) << comeIntero(ShiftMod);
}

// The order of f must match SalvaInFile. Reading into locals leaves every option untouched if a
// read fails or apply is false, and any value above 0 means true.
void COpzLibCmp::LeggeDaFile(ifpstream& is, bool apply, short /*version*/) {
  int16_t cd = CdElab;
  int32_t f[6] = {File2Do3D, WriFilSto, FlagAgg1, FlagAgg2, FlagAgg3, ShiftMod};
  is >> cd;
  for (int32_t& v : f) is >> v;
  if (!apply || is.fail()) return;
  CdElab = cd;
  File2Do3D = f[0] > 0;
  WriFilSto = f[1] > 0;
  FlagAgg1 = f[2] > 0;
  FlagAgg2 = f[3] > 0;
  FlagAgg3 = f[4] > 0;
  ShiftMod = f[5] > 0;
}
