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
    bool privato = false;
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
  int SetOrAddLayer(const char* name, int lineType, int16_t colour, bool on, bool frozen,
                    bool locked);
  // The id (index) of a new line, not yet drawn.
  int CreateLine(int layer, int lineType, int16_t colour, double x1, double y1, double z1,
                 double x2, double y2, double z2);
  void AddAndDrawEntToList(int id);

  const std::vector<TLayer>& Layers() const { return layers_; }

  // Layers by index 0 .. GetNoLayers() - 1; the id of a layer is its index.
  // GetLayer0 gives the id of layer "0", created when missing.
  int GetLayer0();
  int GetNoLayers() const { return static_cast<int>(layers_.size()); }
  int GetLayer(int i) const { return i; }
  bool IsLayerPrivate(int id) const;
  // The empty name for an unknown id.
  std::string GetLayerName(int id) const;
  // For tests.
  void SetLayerPrivate(int id, bool privato);

  // Entities a test places in the drawing, visited by CVlaxEntIterator in the
  // order they were added; their ids run from kPrimaEntita upward.
  enum class TTipoEnt { Punto, Inserimento, Linea };
  struct TEntita {
    TTipoEnt tipo;
    std::string layer;
    int userType;
    double x, y, z;  // position or insertion point; a line's first end
    int block = 0;
    bool selezionata = false;
  };
  static constexpr int kPrimaEntita = 1000001;
  int AggiungeEntita(const TEntita& ent);
  bool IsPoint(int id) const { return tipoDi(id, TTipoEnt::Punto); }
  bool IsInsert(int id) const { return tipoDi(id, TTipoEnt::Inserimento); }
  bool IsLine(int id) const { return tipoDi(id, TTipoEnt::Linea); }
  // Low 4 bits as the drawing stores them; 0 for an unknown id.
  int GetUserTypeOfEnt(int id) const;
  std::string GetLayerNameOfEnt(int id) const;
  // False, with the outputs untouched, for another kind of entity.
  bool GetValPoint(int id, double& x, double& y, double& z) const;
  bool GetValInsert(int id, int& block, double& x, double& y, double& z) const;
  // The entity of that id, null when unknown.
  const TEntita* Entita(int id) const;
  int NumeroEntita() const { return static_cast<int>(entita_.size()); }
  const std::vector<TLinea>& Linee() const { return linee_; }

  void StopExecuteCommand() { registro_.push_back("StopExecuteCommand"); }
  void DeselectAllEnt();
  void RedrawAllView() { registro_.push_back("RedrawAllView"); }
  // The user data of entity id; null for an unknown id.
  void* GetUserDataOfEnt(int id) const;

  // For tests: declares entity id with its user data.
  void SetUserDataOfEnt(int id, void* data) { userData_[id] = data; }
  // The names of the recorded calls, oldest first (GetUserDataOfEnt not
  // included).
  const std::vector<std::string>& GetRegistro() const { return registro_; }

 private:
  bool tipoDi(int id, TTipoEnt tipo) const;

  double dimensText_ = 2.0;
  std::vector<TLayer> layers_;
  std::vector<TLinea> linee_;
  std::vector<TEntita> entita_;
  std::map<int, void*> userData_;
  std::vector<std::string> registro_;
};

// Walks the entities of the drawing (all of them, or the selected ones): each
// postfix ++ gives an iterator whose * is the next id, 0 after the last.
class QVR2CDEN_EXPORT CVlaxEntIterator {
 public:
  CVlaxEntIterator(const CVlaxEng& eng, bool all) : eng_(&eng), all_(all) {}
  CVlaxEntIterator operator++(int);
  int operator*() const { return id_; }

 private:
  const CVlaxEng* eng_;
  bool all_;
  int prossimo_ = 0;
  int id_ = 0;
};
