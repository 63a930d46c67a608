#pragma once
// The converters of two-letter tag files: upper-case tags (kind 4) and
// mixed-case tags with the job named after the file (kind 6).

#include <qvr5uflc/ConvGen.h>

#include <string>

class CConvFileSigle : public CConvGen {
 public:
  CConvFileSigle(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class CConvFileSigleMiste : public CConvGen {
 public:
  CConvFileSigleMiste(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  bool Esegui();
};
