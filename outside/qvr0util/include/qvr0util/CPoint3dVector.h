#pragma once
// A list of named 3D points of the utility library.

#include <qvr0util/qvr0util_export.h>

#include <string>
#include <vector>

// Indices are 0-based; an index out of range gives 1.7e200.
class QVR0UTIL_EXPORT CPoint3dVector {
 public:
  int GetNoPoits() const { return static_cast<int>(pts_.size()); }
  double GetXcoordAt(int i) const;
  double GetYcoordAt(int i) const;
  double GetZcoordAt(int i) const;
  void AddPoint(double x, double y, double z, const char* name, const char* code);
  void DeleteAllPoints() { pts_.clear(); }
  // Nothing for an index out of range.
  void SetZcoordAt(int i, double z);
  // The empty text for an index out of range.
  std::string GetNameAt(int i) const;
  std::string GetCodeAt(int i) const;

 private:
  struct TPunto {
    double x, y, z;
    std::string nome, codice;
  };
  bool valido(int i) const { return i >= 0 && i < GetNoPoits(); }
  std::vector<TPunto> pts_;
};
