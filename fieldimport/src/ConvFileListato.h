#pragma once
// The converters of files printed for people: a survey listing (kind 2) and
// an instrument's text report (kind 12). Each adds a job named after the
// file first.

#include <qvr5uflc/ConvTesto.h>

#include <string>

class CConvFileListato : public CConvTesto {
 public:
  CConvFileListato(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class CConvFileRapporto : public CConvTesto {
 public:
  CConvFileRapporto(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  bool Esegui();
};
