#pragma once
// Headless drawing of the CAD engine facade: layers and lines are kept in
// lists that tests read; nothing is shown.

#include <qvr2cden/qvr2cden_export.h>

#include <cstdint>
#include <string>
#include <vector>

class QVR2CDEN_EXPORT CVlaxEng {
 public:
  struct TLayer {
    std::string nome;
    int32_t lineType;
    int16_t colore;
  };
  struct TLinea {
    int32_t layer;
    int32_t lineType;
    int16_t colore;
    double x1, y1, z1, x2, y2, z2;
    bool disegnata;
  };

  // The current text height, metres.
  double GetDimensText() const { return dimensText_; }
  void SetDimensText(double h) { dimensText_ = h; }
  int GetLineTypeContinuous() const { return 1; }
  int16_t GetColorByLayer() const { return 256; }
  // The id (index) of the layer of that name, created when missing.
  int SetOrAddLayer(const char* name, int lineType, int16_t colour, bool on, bool frozen, bool locked);
  // The id (index) of a new line, not yet drawn.
  int CreateLine(int layer, int lineType, int16_t colour, double x1, double y1, double z1, double x2,
                 double y2, double z2);
  void AddAndDrawEntToList(int id);

  const std::vector<TLayer>& Layers() const { return layers_; }
  const std::vector<TLinea>& Linee() const { return linee_; }

 private:
  double dimensText_ = 2.0;
  std::vector<TLayer> layers_;
  std::vector<TLinea> linee_;
};
