#pragma once
// Finding a detail point of the field book by name or by code.

#include <qvr3dtlc/qvr3dtlc_export.h>

#include <string>

class CLibCmp;

// Searches a book it does not own. `mode` bits: 1 compares the point's name,
// 2 its code (name first when both); exact text equality.
class QVR3DTLC_EXPORT CFindInLibCmp {
 public:
  explicit CFindInLibCmp(CLibCmp* book) : LibCmp(book) {}
  CFindInLibCmp(const CFindInLibCmp&) = default;
  CFindInLibCmp& operator=(const CFindInLibCmp&) = default;
  virtual ~CFindInLibCmp();

  // From point `pun` (included) of station `sta` of job `job` to the
  // station's last point: the index found, also stored in pun; -1 with pun
  // unchanged.
  int TrovaPunLocal(std::string name, int mode, int job, int sta, int& pun);
  // From the given point to the end of the book, then once more from the
  // beginning to the start station; job, sta and pun change only when a
  // point is found (result its index, else -1).
  int TrovaPunGlobal(std::string name, int mode, int& job, int& sta, int& pun);

 private:
  CLibCmp* LibCmp;
};
