#pragma once
// The converters of MM2 files (a record letter and fields ended by the byte
// 29) and MMT files (a three-letter key and one value per line). Neither
// names a job after the file.

#include <qvr5uflc/ConvTesto.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

class QVR5UFLC_EXPORT CConvFileMM2 : public CConvTesto {
 public:
  CConvFileMM2(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};

class QVR5UFLC_EXPORT CConvFileMMT : public CConvTesto {
 public:
  CConvFileMMT(CLibCmp& book, std::string* path) : CConvTesto(book, path) {}
  // False, adding nothing, when the file cannot be opened.
  bool Esegui();
};
