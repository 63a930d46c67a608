#pragma once
// Headless progress window of the horizontal curve insertion: it shows
// nothing and records every call, in order, in one log of the process that
// tests read. Consecutive calls on the second line (one per triangle
// scanned) are kept as one entry with the last number and their count.

#include <qvr4dgsr/qvr4dgsr_export.h>

#include <cstdint>
#include <vector>

class QVR4DGSR_EXPORT CProgessCalcRaccO {
 public:
  struct TChiamata {
    enum TTipo : int32_t { Create, ScriviRiga1, ScriviRiga2, Destroy };
    TTipo tipo;
    int32_t valore;
    int32_t volte;
  };

  CProgessCalcRaccO() = default;
  CProgessCalcRaccO(const CProgessCalcRaccO&) = delete;
  CProgessCalcRaccO& operator=(const CProgessCalcRaccO&) = delete;

  void Create();
  void ScriviRiga1(int value);
  void ScriviRiga2(int value);
  void Destroy();

  static std::vector<TChiamata> GetRegistro();
  static void AzzeraRegistro();
};
