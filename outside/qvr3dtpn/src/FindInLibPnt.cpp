// Searching the known-points book for a point by name.

#include <qvr3dtpn/FindInLibPnt.h>

namespace {

// Walks the book group by group and returns the first point whose name passes the comparison,
// writing grp and pnt only on a hit. Only A to Z are folded, whatever the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool matches(const std::string& candidate, const std::string& name, int flags) {
  const bool whole = (flags & CFindInLibPnt::kWholeName) != 0;
  const bool sameCase = (flags & CFindInLibPnt::kSameCase) != 0;
  // Checking the length first keeps candidate[i] within bounds below.
  if (candidate.size() < name.size() || (whole && candidate.size() != name.size())) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (sameCase ? candidate[i] != name[i] : lower(candidate[i]) != lower(name[i])) return false;
  return true;
}

}  // namespace

int CFindInLibPnt::TrovaPtnGlobal(const std::string& name, int flags, int& grp, int& pnt) const {
  int g = grp, p = pnt < 0 ? 0 : pnt;
  if (g < 0 || g >= book_.GetGrpArSize()) {
    g = 0;
    p = 0;
  }
  // Only the starting group begins at pnt; resetting p makes later groups start at 0.
  for (; g < book_.GetGrpArSize(); ++g, p = 0)
    for (; p < book_.GetPtnArSize(g); ++p)
      if (matches(book_.GetPtnAt(g, p)->GetNome(), name, flags)) {
        grp = g;
        pnt = p;
        return p;
      }
  return -1;
}
