// Colour names: Italian names for 0 to 7 and 256, the number for the rest.

#include "vlaxcore/CColors.h"

// Turns colour numbers into names through one shared instance, made on first use and freed by
// shutdown(), which also ends the life of the references handed out. Names are kept once made.
CColors* CColors::_instance = nullptr;

CColors::CColors() : names_{} {
  names_[0] = new String("DABLOCCO");
  names_[1] = new String("rosso");
  names_[2] = new String("giallo");
  names_[3] = new String("verde");
  names_[4] = new String("cyan");
  names_[5] = new String("blu");
  names_[6] = new String("magenta");
  names_[7] = new String("bianco");
  names_[256] = new String("DAPIANO");
}

CColors::~CColors() {
  for (String* name : names_) delete name;
}

CColors& CColors::getInstance() {
  if (_instance == nullptr) _instance = new CColors();
  return *_instance;
}

void CColors::shutdown() {
  delete _instance;
  _instance = nullptr;
}

const String& CColors::operator[](int color) {
  // Colour 8 fills its empty array slot on first request; -1 or 300 would fall outside the array
  // and goes to the map.
  if (color < 0 || color > 256) {
    auto found = outside_.find(color);
    if (found == outside_.end()) {
      found = outside_.emplace(color, String()).first;
      found->second = color;
    }
    return found->second;
  }
  String*& name = names_[color];
  if (name == nullptr) {
    name = new String();
    *name = color;
  }
  return *name;
}
