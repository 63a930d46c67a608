#pragma once
// The converters of plain text layouts: fixed columns (kind 5), groups of
// blank-separated lines (kind 8) and comma-separated lines (kind 13). Each
// adds a job named after the file first.

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileColonne : public CConvTesto {
 public:
  CConvFileColonne(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class CConvFileSpazi : public CConvTesto {
 public:
  CConvFileSpazi(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // Reads up to the "END" line or the end of the file.
  bool Esegui();
};

class CConvFileVirgole : public CConvTesto {
 public:
  CConvFileVirgole(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  bool Esegui();
};
