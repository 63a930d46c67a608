#pragma once
// The field book's own options, read and written directly by the other
// libraries.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>

// Ini section "OPZ-VARIE": keys "File2Do3D" (default true) and "WriFilSto"
// (default false).
// File block (every version): CdElab as int16, then as int32 0/1 (read true
// when > 0) in this order, which is not the member order: File2Do3D,
// WriFilSto, FlagAgg1, FlagAgg2, FlagAgg3, ShiftMod: 26 bytes.
class QVR3DTLC_EXPORT COpzLibCmp {
 public:
  // CdElab 0, the further flags and ShiftMod false, then the ini file.
  COpzLibCmp();
  COpzLibCmp(const COpzLibCmp&) = default;
  COpzLibCmp& operator=(const COpzLibCmp&) = default;

  // Reads File2Do3D and WriFilSto; nothing else changes.
  void GetDaIni();
  void SetInIni() const;

  void SalvaInFile(ofpstream& os, short version) const;
  // With apply false, or when the block is cut short, the members stay.
  void LeggeDaFile(ifpstream& is, bool apply, short version);

  int16_t CdElab = 0;     // elaboration code: 0 not valid, 1 computed in 2D, 3 in 3D
  bool File2Do3D = true;  // the book works in 3D
  bool FlagAgg1 = false;
  bool FlagAgg2 = false;
  bool FlagAgg3 = false;
  bool ShiftMod = false;  // label offsets moved in the drawing
  bool WriFilSto = false;
};
