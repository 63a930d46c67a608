#pragma once
// The host's drawing as the terrain computations see it, headless: it keeps
// the user data of the entities a test declares and records every call.

#include <qvr2cden/qvr2cden_export.h>

#include <map>
#include <string>
#include <vector>

class QVR2CDEN_EXPORT CVlaxEng {
 public:
  void StopExecuteCommand() { registro_.push_back("StopExecuteCommand"); }
  void DeselectAllEnt() { registro_.push_back("DeselectAllEnt"); }
  void RedrawAllView() { registro_.push_back("RedrawAllView"); }
  // The user data of entity id; null for an unknown id.
  void* GetUserDataOfEnt(int id) const;

  // For tests: declares entity id with its user data.
  void SetUserDataOfEnt(int id, void* data) { userData_[id] = data; }
  // The names of the calls above, oldest first (GetUserDataOfEnt not
  // included).
  const std::vector<std::string>& GetRegistro() const { return registro_; }

 private:
  std::map<int, void*> userData_;
  std::vector<std::string> registro_;
};
