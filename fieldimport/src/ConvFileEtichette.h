#pragma once
// The converter of Geodimeter label files (kind 11), whose job named after
// the file waits for their labels.

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileEtichette : public CConvTesto {
 public:
  CConvFileEtichette(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};
