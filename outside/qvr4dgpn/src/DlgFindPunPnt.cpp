// The dialog asking for a point to find, and the last search.

#include <qvr4dgpn/DlgFindPunPnt.h>

namespace {
// Asks the installed responder for a point to find and keeps the last confirmed search, which
// later queries copy out. A cancelled dialog leaves the earlier search in place.
struct LastFind {
  bool made = false;
  std::string name;
  bool option1 = false;
  bool option2 = false;
};
LastFind& last() {
  static LastFind l;
  return l;
}
FindDialogResponder& responder() {
  static FindDialogResponder r;
  return r;
}
}  // namespace

bool FDlgFindPunPnt(std::string& name, bool& option1, bool& option2) {
  // The responder works directly on the caller's arguments, so its edits stay there whatever it
  // answers.
  if (!responder() || !responder()(name, option1, option2)) return false;
  last() = {true, name, option1, option2};
  return true;
}

bool FDatiFindPnt(std::string& name, bool& option1, bool& option2) {
  if (!last().made) return false;
  name = last().name;
  option1 = last().option1;
  option2 = last().option2;
  return true;
}

void setFindDialogResponder(FindDialogResponder r) { responder() = std::move(r); }
void clearLastFind() { last() = {}; }
