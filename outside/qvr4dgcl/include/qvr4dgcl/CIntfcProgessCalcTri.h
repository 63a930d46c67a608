#pragma once
// Headless progress window of the terrain computations: it shows nothing and
// records every call, in order, in one log of the process that tests read.

#include <qvr4dgcl/qvr4dgcl_export.h>

#include <cstdint>
#include <string>
#include <vector>

class QVR4DGCL_EXPORT CIntfcProgessCalcTri {
 public:
  // One recorded call: the title goes with Create, the number with
  // ScriviRiga.
  struct TChiamata {
    enum TTipo : int32_t { Create, ScriviRiga, Destroy };
    TTipo tipo;
    std::string titolo;
    int32_t valore;
  };

  explicit CIntfcProgessCalcTri(const char* title);
  CIntfcProgessCalcTri(const CIntfcProgessCalcTri&) = delete;
  CIntfcProgessCalcTri& operator=(const CIntfcProgessCalcTri&) = delete;

  void Create();
  // Shows the number on the window's line.
  void ScriviRiga(int value);
  void Destroy();

  static std::vector<TChiamata> GetRegistro();
  static void AzzeraRegistro();

 private:
  std::string titolo_;
};
