#pragma once
// The converters of two-letter tag files: upper-case tags (kind 4) and
// mixed-case tags with the job named after the file (kind 6).

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileSigle : public CConvTesto {
 public:
  CConvFileSigle(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class CConvFileSigleMiste : public CConvTesto {
 public:
  CConvFileSigleMiste(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  bool Esegui();
};
