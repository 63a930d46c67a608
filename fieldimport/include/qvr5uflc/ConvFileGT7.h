#pragma once
// The converter of GT7 keyword files: a job, stations and their targets with
// observations and offset corrections.

#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

class QVR5UFLC_EXPORT CConvFileGT7 : public CConvGen {
 public:
  CConvFileGT7(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened; a file whose first
  // keyword does not begin with "GT", "AP" or "QV" adds nothing and gives
  // true.
  bool Esegui();
};
