#pragma once
// Road templates: the carriageway, shoulders, side slopes, ditches and road
// bed of a road's cross sections, and the set of defined templates.

#include <qvr3dtpf/qvr3dtpf_export.h>

#include <string>
#include <vector>

// Offsets from the axis are signed (left negative); slopes in percent; the
// cross slopes rise outwards when positive; widths and depths in metres.
// Index [0] of the pairs is the cut ditch, [1] the toe ditch.
struct QVR3DTPF_EXPORT CSagomaStra {
  std::string Nome;
  double LarghSx = -3.5;         // left carriageway offset
  double LarghDx = 3.5;          // right carriageway offset
  double PendSx = -2.5;          // left cross slope
  double PendDx = -2.5;          // right cross slope
  double PendScavo = 100.0;      // cut slope
  double PendRiporto = 66.7;     // fill slope
  double BanchinaSx = 0.0;       // left shoulder width
  double BanchinaDx = 0.0;       // right shoulder width
  double Berma[2] = {0.0, 0.0};  // [0] after the cut ditch, [1] before the toe ditch
  double PendFosso[2] = {100.0, 100.0};
  double ProfFosso[2] = {0.5, 0.5};
  double LarghFosso[2] = {0.5, 0.5};  // bottom widths
  double CassSx = 0.0;                // road-bed width to the left of the axis
  double CassDx = 0.0;                // road-bed width to the right
  double ProfCass = 0.0;              // road-bed depth
  bool ConScarpataScavo = true;
  bool ConScarpataRiporto = true;
  bool ConFossoScavo = false;
  bool ConFossoPiede = false;
};

// The road templates defined in the suite, as a copy taken at construction.
// The host (or a test) defines them with SetSagomeDefinite.
class QVR3DTPF_EXPORT CSagomeAr {
 public:
  CSagomeAr();

  int GetNuSag() const { return static_cast<int>(sagome_.size()); }
  // Null for an index out of range.
  const CSagomaStra* GetSagAt(int i) const;
  // The template of that name (compared as it stands) and its index; null
  // and -1 when there is none.
  const CSagomaStra* GetSag(std::string nome, int& indice) const;

  static void SetSagomeDefinite(std::vector<CSagomaStra> sagome);

 private:
  std::vector<CSagomaStra> sagome_;
};
