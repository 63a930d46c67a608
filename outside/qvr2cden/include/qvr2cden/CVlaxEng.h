#pragma once
// Headless CAD engine facade as the terrain computations see it: layers and
// lines are kept in lists that tests read, the user data of the entities a
// test declares is answered, and the other calls are recorded; nothing is
// shown.

#include <qvr2cden/qvr2cden_export.h>

#include <cstdint>
#include <map>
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

  void StopExecuteCommand() { registro_.push_back("StopExecuteCommand"); }
  void DeselectAllEnt() { registro_.push_back("DeselectAllEnt"); }
  void RedrawAllView() { registro_.push_back("RedrawAllView"); }
  // The user data of entity id; null for an unknown id.
  void* GetUserDataOfEnt(int id) const;

  // For tests: declares entity id with its user data.
  void SetUserDataOfEnt(int id, void* data) { userData_[id] = data; }
  // The names of the recorded calls, oldest first (GetUserDataOfEnt not
  // included).
  const std::vector<std::string>& GetRegistro() const { return registro_; }

 private:
  double dimensText_ = 2.0;
  std::vector<TLayer> layers_;
  std::vector<TLinea> linee_;
  std::map<int, void*> userData_;
  std::vector<std::string> registro_;
};
