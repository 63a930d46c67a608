#pragma once
// The converter of the field booklet (kind 7), in its plain layout or the
// cadastral one of files whose name holds ".PRE". It names no job after the
// file.

#include <qvr5uflc/ConvGen.h>

#include <string>

class CConvFileLibretto : public CConvGen {
 public:
  CConvFileLibretto(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};
