#pragma once
// A companion file opened as the suite's input stream, read as fixed records.

#include <fpstream/FpStream.h>
#include <qvr6file/DecodOR.h>

#include <string>

namespace qvr6file {

struct CFileSecondario {
  CFileSecondario(const std::string& name, int size)
      : is(name.c_str(), FP_IN | FP_NOCREATE | FP_BINARY), lr(is, size) {}

  ifpstream is;
  CLettoreRecord lr;
};

}  // namespace qvr6file
