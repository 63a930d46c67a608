#pragma once
// The converters of Leica GSI files: lines of GSI words (kind 1) and lines of
// fixed-column GSI blocks (kind 3). Each adds a job named after the file,
// then a station or point per line.

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileGSI : public CConvTesto {
 public:
  CConvFileGSI(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class CConvFileGSIBlocchi : public CConvTesto {
 public:
  CConvFileGSIBlocchi(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  bool Esegui();
};
