// Finding a detail point of the book by name or code, locally or globally.

#include <qvr3dtlc/FindInLibCmp.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr3dtlc/NotifyDataLibCmp.h>

CFindInLibCmp::~CFindInLibCmp() = default;

CNotifyDataLibCmp::~CNotifyDataLibCmp() = default;

int CFindInLibCmp::TrovaPunLocal(std::string name, int mode, int job, int sta, int& pun) {
  if (LibCmp == nullptr) return -1;
  const int n = LibCmp->GetPunArSize(job, sta);
  // The search includes the point at pun itself, so a caller looking for the next match must pass
  // the last hit plus one. Without a match pun is unchanged.
  for (int k = pun < 0 ? 0 : pun; k < n; ++k) {
    const CPun* p = LibCmp->GetPunAt(job, sta, k);
    if (((mode & 1) && p->GetNome() == name) || ((mode & 2) && p->GetCode() == name)) {
      pun = k;
      return k;
    }
  }
  return -1;
}

int CFindInLibCmp::TrovaPunGlobal(std::string name, int mode, int& job, int& sta, int& pun) {
  if (LibCmp == nullptr) return -1;
  const int j0 = job, s0 = sta;
  int j = job, s = sta, k = pun;
  bool primo = true;
  for (;;) {
    const int r = TrovaPunLocal(name, mode, j, s, k);
    if (r != -1) {
      job = j;
      sta = s;
      pun = k;
      return r;
    }
    // The starting station is searched a second time, from its point 0, to cover the points before
    // pun, and then the search ends.
    if (!primo && j == j0 && s == s0) return -1;
    ++s;
    k = 0;
    if (s >= LibCmp->GetStaArSize(j)) {
      ++j;
      s = 0;
      if (j >= LibCmp->GetJobArSize()) {
        // The search wraps to the first job once. A second arrival at the end stops it even when
        // the starting indices match no station.
        if (!primo) return -1;
        primo = false;
        j = s = 0;
      }
    }
  }
}
