#pragma once
// The converter of Geodimeter label files (kind 11), whose job named after
// the file waits for their labels.

#include <qvr5uflc/ConvGen.h>

#include <string>

class CConvFileEtichette : public CConvGen {
 public:
  CConvFileEtichette(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};
