#pragma once
// The converter of the field booklet (kind 7), in its plain layout or the
// cadastral one of files whose name holds ".PRE". It names no job after the
// file.

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileLibretto : public CConvTesto {
 public:
  CConvFileLibretto(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};
