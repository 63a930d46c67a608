#pragma once
// Further computation settings, kept only in the project file.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>

// File block, only from version 661 on (written when the version is above
// 660, read when it is at least 661; otherwise nothing is written or read):
// the thirteen OpzInt as int32, the five OpzReal as doubles, OpzIntAgg as
// int32, OpzFlag as a boolean (read true only when 1): 100 bytes.
class QVR3DTLC_EXPORT COpzElaVarie {
 public:
  // Every member to its default.
  COpzElaVarie();
  COpzElaVarie(const COpzElaVarie&) = default;
  COpzElaVarie& operator=(const COpzElaVarie&) = default;

  void SalvaInFile(ofpstream& os, short version) const;
  // With apply false, or when the block is cut short, the members stay.
  void LeggeDaFile(ifpstream& is, bool apply, short version);

  int32_t OpzInt[13];  // 0, 0, 2, 0, 2, 1, 1, 1, 2, 1, 1, 0, 1
  double OpzReal[5];   // 0.001, 0.02, 0.02, 0.002, 1000
  int32_t OpzIntAgg;   // 10
  bool OpzFlag;        // false
};
