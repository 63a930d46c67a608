#pragma once
// The converters of SDR files: 4-character identifiers (kind 9) and station
// records of 16-character identifiers as well (kind 10). Neither names a job
// after the file.

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileSDR : public CConvTesto {
 public:
  CConvFileSDR(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();

 protected:
  bool Esegui(bool sedici);
};

class CConvFileSDR16 : public CConvFileSDR {
 public:
  CConvFileSDR16(CLibCmp& book, std::string* path) : CConvFileSDR(book, path) {}
  bool Esegui() { return CConvFileSDR::Esegui(true); }
};
