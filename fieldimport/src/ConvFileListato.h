#pragma once
// The converters of files printed for people: a survey listing (kind 2) and
// an instrument's text report (kind 12). Each adds a job named after the
// file first.

#include <qvr5uflc/ConvGen.h>

#include <string>

class CConvFileListato : public CConvGen {
 public:
  CConvFileListato(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class CConvFileRapporto : public CConvGen {
 public:
  CConvFileRapporto(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  bool Esegui();
};
